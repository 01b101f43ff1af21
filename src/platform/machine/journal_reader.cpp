// Reading a store's snapshot and journal, whole or from where this process stopped.
#include "journal_reader.h"

#include "journal_lines.h"

#include <qd/persistence.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qd/state_problems.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <tuple>
#include <vector>

namespace qd::machine {
namespace {

std::string SystemText(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && (text.size() < 2 || text[1] > 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

DWORD ReadError(int error) {
    return error == EACCES || error == EPERM ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT;
}

// Reads `size` bytes of an open file from `at`; false with errno set.
bool ReadRange(int fd, uint64_t at, uint64_t size, std::string& bytes) {
    errno = 0;
    bytes.resize(size);
    size_t done = 0;
    while (done < size) {
        ssize_t n = pread(fd, bytes.data() + done, size - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    bytes.resize(done); // a file cut since the look reads as far as it goes
    return done == size || errno == 0;
}

// Reads the first `size` bytes of a file; false with errno set. (Opened without waiting: a
// FIFO put at the path since it was looked at reads as empty.)
bool ReadFile(const std::string& path, uint64_t size, std::string& bytes) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool read = ReadRange(fd, 0, size, bytes);
    int saved = errno;
    close(fd);
    errno = saved;
    return read;
}

// Whether a bad line that starts at `at` is whole, ending in its line end: then it is
// damage. A writer that dies leaves a line cut short of its end, the torn tail.
bool WholeLine(std::string_view lines, size_t at) {
    return lines.find('\n', at) != lines.npos;
}

// The copies of a journal set aside beside it ("NAME.journal.damaged", "...damaged-2").
std::vector<std::string> SetAsideCopies(const std::string& journalPath) {
    std::filesystem::path journal(journalPath);
    std::string prefix = journal.filename().string() + ".damaged";
    std::vector<std::string> copies;
    std::error_code error;
    std::filesystem::directory_iterator entry(journal.parent_path(), error), end;
    for (; !error && entry != end; entry.increment(error)) {
        std::string name = entry->path().filename().string();
        std::string_view tail = std::string_view(name).substr(std::min(prefix.size(), name.size()));
        bool numbered =
            tail.size() > 1 && tail[0] == '-' &&
            std::all_of(tail.begin() + 1, tail.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (name.starts_with(prefix) && (tail.empty() || numbered))
            copies.push_back(entry->path().string());
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace

void MarkOf(const struct stat& info, FileMark& mark) {
    mark.exists = true;
    mark.regular = S_ISREG(info.st_mode);
    mark.device = info.st_dev;
    mark.inode = info.st_ino;
    mark.size = static_cast<uint64_t>(info.st_size);
    mark.modified = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    mark.changed = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
}

bool LookAt(const std::string& path, FileMark& mark) {
    struct stat info;
    mark = {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR;
    MarkOf(info, mark);
    return true;
}

JournalReader::JournalReader(std::string snapshotPath, StoreContent& content)
    : snapshotPath_(std::move(snapshotPath)), journalPath_(JournalPathOf(snapshotPath_)),
      content_(content) {}

JournalReader::~JournalReader() {
    CloseJournal();
}

void JournalReader::CloseJournal() {
    if (journalFd_ >= 0)
        close(journalFd_);
    journalFd_ = -1;
    journalWritable_ = false;
}

// Opens the journal for reading, and for writing where the folder may be written.
bool JournalReader::OpenJournal() {
    CloseJournal();
    journalFd_ = open(journalPath_.c_str(), O_RDWR | O_CLOEXEC);
    journalWritable_ = journalFd_ >= 0;
    if (journalFd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        journalFd_ = open(journalPath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    return journalFd_ >= 0;
}

int JournalReader::JournalForWriting() {
    if (!journalWritable_) {
        CloseJournal();
        journalFd_ = open(journalPath_.c_str(), O_RDWR | O_CLOEXEC);
        journalWritable_ = journalFd_ >= 0;
    }
    return journalFd_;
}

void JournalReader::JournalStarted(uint64_t headerBytes) {
    OpenJournal();
    position_.end = headerBytes;
    position_.lines = 1;
    LookAt(journalPath_, position_.journal);
}

// Whether the journal this process holds open is still the store's and unchanged since it
// was read, or only grew: every change of a store's files (but an outside hand's) appends to
// its journal, cuts a torn tail off it, or unlinks it. Answers the mark it found; false when
// the files must be looked at by their names.
bool JournalReader::JournalHeld(FileMark& journal) const {
    struct stat info;
    if (!read_ || journalFd_ < 0 || fstat(journalFd_, &info) != 0 || info.st_nlink == 0)
        return false;
    MarkOf(info, journal);
    return journal.size >= position_.journal.size;
}

DWORD JournalReader::Refresh(bool thorough) {
    try {
        return Look(thorough);
    } catch (const std::bad_alloc&) {
        // Read again at the next call, when the memory may be there.
        read_ = false;
        return Refuse(*reading_, "cannot be read: not enough memory", ERROR_NOT_ENOUGH_MEMORY);
    }
}

DWORD JournalReader::Look(bool thorough) {
    FileMark snapshot = position_.snapshot, journal;
    bool held = !damage_.refused && JournalHeld(journal);
    // A writer looks at the snapshot by its name too: it must not follow a journal that
    // names a snapshot no longer there (a compaction that stopped before its new journal).
    if (held && thorough && !LookAt(snapshotPath_, snapshot))
        return Refuse(snapshotPath_, "cannot be read: " + SystemText(errno), ReadError(errno));
    if (held && snapshot == position_.snapshot) {
        if (journal == position_.journal)
            return ERROR_SUCCESS;
        if (!damage_.error && position_.end)
            return CatchUp(journal);
    }
    if (!LookAt(snapshotPath_, snapshot))
        return Refuse(snapshotPath_, "cannot be read: " + SystemText(errno), ReadError(errno));
    if (!LookAt(journalPath_, journal))
        return Refuse(journalPath_, "cannot be read: " + SystemText(errno), ReadError(errno));
    if (read_ && snapshot == position_.snapshot && journal == position_.journal)
        return damage_.refused ? damage_.error : ERROR_SUCCESS;
    // Only tails past the intact end are ever cut while the snapshot stays, so the lines
    // read so far are still there: read what follows them.
    if (read_ && !damage_.error && snapshot == position_.snapshot && position_.end &&
        journalFd_ >= 0 && journal.exists && journal.inode == position_.journal.inode &&
        journal.device == position_.journal.device && journal.size >= position_.end)
        return CatchUp(journal);
    return ReadWhole(snapshot, journal);
}

void JournalReader::Started(const std::string& snapshot) {
    damage_ = {};
    present_ = true;
    position_ = {};
    position_.header = JournalHeader(&snapshot);
    position_.snapshotBytes = snapshot.size();
    LookAt(snapshotPath_, position_.snapshot);
    LookAt(journalPath_, position_.journal);
    if (position_.journal.exists)
        OpenJournal();
    else
        CloseJournal();
    read_ = true;
}

void JournalReader::Wrote(uint64_t bytes) {
    struct stat info;
    position_.end += bytes;
    ++position_.lines;
    if (fstat(journalFd_, &info) == 0)
        MarkOf(info, position_.journal);
}

DWORD JournalReader::ReadWhole(const FileMark& snapshot, const FileMark& journal) {
    read_ = true;
    damage_ = {};
    present_ = false;
    position_ = {};
    position_.snapshot = snapshot;
    position_.journal = journal;
    content_.Clear();
    CloseJournal();
    SayCopiesSetAside();
    std::string lines, text;
    for (auto [path, mark, bytes] : {std::tuple{&journalPath_, &journal, &lines},
                                     std::tuple{&snapshotPath_, &snapshot, &text}}) {
        reading_ = path;
        if (!mark->exists)
            continue;
        if (!mark->regular)
            return Refuse(*path, "is not a file", ERROR_FILE_CORRUPT);
        if (mark->size > kMostStateFileBytes)
            return RefuseTooLarge(*path);
        bool read = path == &journalPath_
                        ? OpenJournal() && ReadRange(journalFd_, 0, mark->size, *bytes)
                        : ReadFile(*path, mark->size, *bytes);
        if (!read)
            return Refuse(*path, "cannot be read: " + SystemText(errno), ReadError(errno));
    }
    return ReadFollowingSnapshot(snapshot.exists ? &text : nullptr, lines);
}

// Reads the snapshot, then the journal's changes when its first line names that snapshot.
// A journal that names a snapshot that is not there is refused, unless it ends the store.
DWORD JournalReader::ReadFollowingSnapshot(const std::string* snapshot, std::string_view lines) {
    position_.header = JournalHeader(snapshot);
    position_.snapshotBytes = snapshot ? snapshot->size() : 0;
    std::string_view first;
    size_t next = 0;
    bool hasHeader = ReadJournalLine(lines, 0, first, next);
    bool follows = hasHeader && first == position_.header;
    if (hasHeader && !follows && !snapshot && first != JournalHeader(nullptr) &&
        !lines.ends_with(JournalLine(kRemovedChange)))
        return Refuse(snapshotPath_, "is missing beside its journal " + journalPath_,
                      ERROR_FILE_CORRUPT);
    if (snapshot) {
        reading_ = &snapshotPath_;
        std::string wrong = content_.Load(*snapshot);
        if (!wrong.empty())
            return Refuse(snapshotPath_, wrong, ERROR_FILE_CORRUPT);
        present_ = true;
    }
    if (follows) {
        position_.end = next;
        position_.lines = 1;
        return ApplyLines(lines, next, 0);
    }
    if (!hasHeader && WholeLine(lines, 0))
        Damaged(1, "is damaged");
    return ERROR_SUCCESS; // an empty journal, a torn first line, or one of another snapshot
}

DWORD JournalReader::CatchUp(const FileMark& journal) {
    reading_ = &journalPath_;
    if (journal.size > kMostStateFileBytes)
        return RefuseTooLarge(journalPath_);
    std::string lines;
    if (!ReadRange(journalFd_, position_.end, journal.size - position_.end, lines))
        return Refuse(journalPath_, "cannot be read: " + SystemText(errno), ReadError(errno));
    position_.journal = journal;
    return ApplyLines(lines, 0, position_.end);
}

// Applies the intact lines from `at` (`base` is where `lines` starts in the journal) and
// moves the position past them.
DWORD JournalReader::ApplyLines(std::string_view lines, size_t at, uint64_t base) {
    reading_ = &journalPath_;
    std::string_view text;
    size_t next = 0;
    while (at < lines.size()) {
        if (!ReadJournalLine(lines, at, text, next)) {
            if (WholeLine(lines, at))
                Damaged(position_.lines + 1, "is damaged");
            break;
        }
        if (text == kRemovedChange) {
            content_.Clear();
            present_ = false;
        } else if (!content_.Apply(text)) {
            Damaged(position_.lines + 1, "is no change of this store");
            break;
        }
        if (content_.Bytes() > kMostStoreBytes)
            return Refuse(journalPath_, content_.BoundText(), ERROR_FILE_TOO_LARGE);
        position_.end = base + next;
        ++position_.lines;
        at = next;
    }
    return ERROR_SUCCESS;
}

DWORD JournalReader::Refuse(const std::string& file, const std::string& what, DWORD error) {
    content_.Clear();
    present_ = false;
    damage_ = {error, true, file + ": " + what};
    return error;
}

DWORD JournalReader::RefuseTooLarge(const std::string& file) {
    return Refuse(file, "is larger than " + std::to_string(kMostStateFileBytes >> 20) + " MiB",
                  ERROR_FILE_TOO_LARGE);
}

// A journal set aside by this process or another stays beside the store until a person has
// looked at it: it is said at every whole read, so every program that reads the store says
// it, not only the one that set it aside.
void JournalReader::SayCopiesSetAside() const {
    for (const std::string& copy : SetAsideCopies(journalPath_))
        ReportStateProblem(copy + ": is a damaged journal of " + snapshotPath_ +
                               ", set aside; the changes after its damaged line are only there",
                           false);
}

void JournalReader::Damaged(uint64_t line, const std::string& what) {
    damage_ = {ERROR_FILE_CORRUPT, false,
               journalPath_ + ": line " + std::to_string(line) + " " + what};
}

} // namespace qd::machine

namespace qd {

std::string JournalPathOf(const std::string& snapshotPath) {
    constexpr std::string_view kSnapshotEnd = ".json";
    std::string_view base = snapshotPath;
    if (base.ends_with(kSnapshotEnd))
        base.remove_suffix(kSnapshotEnd.size());
    return std::string(base) + ".journal";
}

} // namespace qd
