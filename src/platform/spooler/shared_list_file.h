// The spooler's list files ({"format": 1, "items": [...]}: installed drivers, user forms,
// print processors), shared by processes as the spooler service shares them: read again
// whenever another process changed the file since this one read it, and changed under the
// lock processes share (qd/store_lock.h) from what the file holds then, so no process's
// change erases another's. A file that cannot be read is refused and reported (named, see
// qd/state_problems.h), and nothing writes over it.
#pragma once

#include <machine/journal_reader.h>
#include <machine/shaped_json.h>
#include <qd/store_lock.h>

#include <windows.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace qd::spooler {

class SharedListFile {
public:
    // `clear` empties the records kept from the file; `take` adds the record of one item of
    // the shape `item` (false for a malformed item). The items are taken as they are read,
    // and what their shape does not hold is skipped unread (machine/shaped_json.h).
    SharedListFile(std::string path, const machine::JsonShape& item, std::function<void()> clear,
                   std::function<bool(const nlohmann::json& item)> take);

    // Brings the records up to date: ERROR_SUCCESS (no records without a file) or the error
    // of a file that cannot be read (ERROR_NOT_ENOUGH_MEMORY when memory cannot be had).
    DWORD Read();
    // With the records up to date, under the lock alone: `items` gives the file's new items
    // (or an error to refuse), which replace the file, once the temporary files that
    // writers of it left when their processes died are removed; `commit` then takes them.
    // One persisted write.
    DWORD Change(const std::function<DWORD(nlohmann::json& items)>& items,
                 const std::function<void()>& commit);

private:
    template <typename Call> DWORD Guarded(Call call);
    DWORD ChangeNow(const std::function<DWORD(nlohmann::json& items)>& items,
                    const std::function<void()>& commit);
    DWORD Refresh();
    DWORD ReadList(const std::string& text);
    DWORD Refuse(const std::string& what, DWORD error);

    std::string path_;
    machine::JsonShape item_, items_, list_;
    std::function<void()> clear_;
    std::function<bool(const nlohmann::json&)> take_;
    StoreLock lock_;
    machine::FileMark mark_;
    bool read_ = false;
    DWORD error_ = ERROR_SUCCESS;
};

// A list file with the records kept from it, each item of the shape `item` read by
// `fromJson`.
template <typename Record> struct SharedList {
    SharedList(std::string path, const machine::JsonShape& item,
               bool (*fromJson)(const nlohmann::json&, Record&))
        : file(
              std::move(path), item, [this] { records.clear(); },
              [this, fromJson](const nlohmann::json& item) {
                  Record record;
                  bool taken = fromJson(item, record);
                  records.push_back(std::move(record));
                  return taken;
              }) {}
    std::vector<Record> records;
    SharedListFile file;
};

} // namespace qd::spooler
