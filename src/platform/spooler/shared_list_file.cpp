// List files of the spooler shared by processes.
#include "shared_list_file.h"

#include <qd/persistence.h>
#include <qd/state_problems.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace qd::spooler {
namespace {

constexpr int kFormat = 1;
// The largest list file read: far more than any machine's drivers, forms or processors.
constexpr uint64_t kMostListBytes = uint64_t{16} << 20;
// The deepest nesting of a list: the list, its items, and a list of texts in an item.
constexpr size_t kMostListNesting = 4;

machine::JsonShape HandedOver(const machine::JsonShape& item) {
    return machine::JsonShape::Object(item.members, true);
}

// Hands each item of a list to the list's reader as it is read.
class ItemTaker final : public machine::JsonTaker {
public:
    explicit ItemTaker(const std::function<bool(const nlohmann::json&)>& take) : take_(take) {}
    bool Begin(const machine::JsonShape&) override { return true; }
    bool Take(const machine::JsonShape&, nlohmann::json& item) override { return take_(item); }

private:
    const std::function<bool(const nlohmann::json&)>& take_;
};

} // namespace

SharedListFile::SharedListFile(std::string path, const machine::JsonShape& item,
                               std::function<void()> clear,
                               std::function<bool(const nlohmann::json& item)> take)
    : path_(std::move(path)), item_(HandedOver(item)), items_(machine::JsonShape::Array(&item_)),
      list_(machine::JsonShape::Object({{"format", nullptr}, {"items", &items_}})),
      clear_(std::move(clear)), take_(std::move(take)), lock_(LockPathOf(path_), {path_}) {}

// Runs a call on the list: memory that cannot be had fails it with ERROR_NOT_ENOUGH_MEMORY,
// said with the file's name, and the file is read again at the next call.
template <typename Call> DWORD SharedListFile::Guarded(Call call) {
    try {
        return call();
    } catch (const std::bad_alloc&) {
        read_ = false;
        clear_();
        ReportStateProblem(path_ + ": cannot be read: not enough memory", true,
                           ExistingFiles({path_}));
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

DWORD SharedListFile::Read() {
    return Guarded([&] {
        StoreLockHold hold(lock_, false);
        if (hold.error())
            return hold.error();
        return Refresh();
    });
}

DWORD SharedListFile::Change(const std::function<DWORD(nlohmann::json& items)>& items,
                             const std::function<void()>& commit) {
    return Guarded([&] { return ChangeNow(items, commit); });
}

DWORD SharedListFile::ChangeNow(const std::function<DWORD(nlohmann::json& items)>& items,
                                const std::function<void()>& commit) {
    StoreLockHold hold(lock_, true);
    if (hold.error())
        return hold.error();
    if (DWORD read = Refresh())
        return read;
    nlohmann::json list = nlohmann::json::array();
    if (DWORD refused = items(list))
        return refused;
    RemoveLeftTemporaries(path_);
    if (DWORD written = ReplaceStateFile(
            path_, nlohmann::json{{"format", kFormat}, {"items", std::move(list)}}.dump(1)))
        return written;
    commit();
    machine::LookAt(path_, mark_);
    return ERROR_SUCCESS;
}

DWORD SharedListFile::Refresh() {
    machine::FileMark mark;
    if (!machine::LookAt(path_, mark))
        return Refuse(std::string("cannot be read: ") + std::strerror(errno), ERROR_BADDB);
    if (read_ && mark == mark_)
        return error_;
    mark_ = mark;
    read_ = true;
    error_ = ERROR_SUCCESS;
    clear_();
    if (!mark.exists)
        return ERROR_SUCCESS;
    if (!mark.regular)
        return Refuse("is not a file", ERROR_BADDB);
    std::string text;
    DWORD read = ReadStateFile(path_, text, kMostListBytes);
    if (read == ERROR_FILE_TOO_LARGE)
        return Refuse("is larger than " + std::to_string(kMostListBytes >> 20) + " MiB",
                      ERROR_BADDB);
    if (read == ERROR_FILE_CORRUPT)
        return Refuse("is not a file", ERROR_BADDB);
    if (read != ERROR_SUCCESS)
        return Refuse(std::string("cannot be read: ") + std::strerror(errno), ERROR_BADDB);
    return ReadList(text);
}

// Takes the items of the list's text as they are read.
DWORD SharedListFile::ReadList(const std::string& text) {
    ItemTaker taker(take_);
    nlohmann::json kept;
    size_t byte = 0;
    machine::JsonRead read =
        machine::ReadShapedJson(text, list_, kMostListNesting, kept, &taker, byte);
    if (read == machine::JsonRead::kStopped)
        return Refuse("holds an item that is not one of its list's", ERROR_BADDB);
    if (read != machine::JsonRead::kRead)
        return Refuse(machine::JsonReadText(read, byte, kMostListNesting), ERROR_BADDB);
    auto format = kept.find("format");
    auto items = kept.find("items");
    if (format == kept.end() || *format != kFormat || items == kept.end() || !items->is_array())
        return Refuse("is not a list of the spooler's", ERROR_BADDB);
    if (!items->empty())
        return Refuse("holds an item that is not one of its list's", ERROR_BADDB);
    return ERROR_SUCCESS;
}

DWORD SharedListFile::Refuse(const std::string& what, DWORD error) {
    clear_();
    error_ = error;
    ReportStateProblem(path_ + ": " + what, true, ExistingFiles({path_}));
    return error;
}

} // namespace qd::spooler
