// List files of the spooler shared by processes.
#include "shared_list_file.h"

#include <machine/change_json.h>

#include <qd/persistence.h>
#include <qd/state_problems.h>

#include <cerrno>
#include <cstring>

namespace qd::spooler {
namespace {

constexpr int kFormat = 1;
// The largest list file read: far more than any machine's drivers, forms or processors.
constexpr uint64_t kMostListBytes = uint64_t{16} << 20;

} // namespace

SharedListFile::SharedListFile(std::string path, std::function<void()> clear,
                               std::function<bool(const nlohmann::json& item)> take)
    : path_(std::move(path)), clear_(std::move(clear)), take_(std::move(take)),
      lock_(LockPathOf(path_), {path_}) {}

DWORD SharedListFile::Read() {
    StoreLockHold hold(lock_, false);
    if (hold.error())
        return hold.error();
    return Refresh();
}

DWORD SharedListFile::Change(const std::function<DWORD(nlohmann::json& items)>& items,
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
    std::string text, wrong;
    DWORD read = ReadStateFile(path_, text, kMostListBytes);
    if (read == ERROR_FILE_TOO_LARGE)
        return Refuse("is larger than " + std::to_string(kMostListBytes >> 20) + " MiB",
                      ERROR_BADDB);
    if (read == ERROR_FILE_CORRUPT)
        return Refuse("is not a file", ERROR_BADDB);
    if (read != ERROR_SUCCESS)
        return Refuse(std::string("cannot be read: ") + std::strerror(errno), ERROR_BADDB);
    nlohmann::json json = machine::ParseSnapshotText(text, wrong);
    if (json.is_discarded())
        return Refuse(wrong, ERROR_BADDB);
    if (!json.is_object() || json.value("format", 0) != kFormat || !json.contains("items") ||
        !json["items"].is_array())
        return Refuse("is not a list of the spooler's", ERROR_BADDB);
    for (auto& item : json["items"])
        if (!take_(item))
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
