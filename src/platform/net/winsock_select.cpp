// select over the Windows fd_set (a counted array of sockets), on top of poll, so that
// sockets of any descriptor number can be waited for.
#include "posix_calls.h"
#include "winsock_state.h"

#include <vector>

using namespace qd::net;

namespace {

enum SetKind { kRead, kWrite, kExcept };

// Adds the sockets of one set to the entries, merging a socket named in several sets.
bool Collect(fd_set* set, SetKind kind, std::vector<PollEntry>& entries) {
    if (!set)
        return true;
    if (set->fd_count > FD_SETSIZE) {
        Fail(WSAEINVAL);
        return false;
    }
    for (u_int i = 0; i < set->fd_count; ++i) {
        int fd = DescriptorOf(set->fd_array[i]);
        if (fd < 0)
            return false;
        PollEntry* entry = nullptr;
        for (auto& existing : entries)
            if (existing.fd == fd)
                entry = &existing;
        if (!entry)
            entry = &entries.emplace_back(PollEntry{fd});
        (kind == kRead    ? entry->wantRead
         : kind == kWrite ? entry->wantWrite
                          : entry->wantExcept) = true;
    }
    return true;
}

// Keeps in the set only the sockets found ready for its kind.
void Reduce(fd_set* set, SetKind kind, const std::vector<PollEntry>& entries) {
    if (!set)
        return;
    u_int kept = 0;
    for (u_int i = 0; i < set->fd_count; ++i) {
        for (auto& entry : entries) {
            bool ready = kind == kRead ? entry.read : kind == kWrite ? entry.write : entry.except;
            if (entry.fd == static_cast<int>(set->fd_array[i]) && ready) {
                set->fd_array[kept++] = set->fd_array[i];
                break;
            }
        }
    }
    set->fd_count = kept;
}

} // namespace

extern "C" {

int WINAPI select(int, fd_set* readfds, fd_set* writefds, fd_set* exceptfds,
                  const timeval* timeout) {
    if (!RequireStarted())
        return SOCKET_ERROR;
    std::vector<PollEntry> entries;
    if (!Collect(readfds, kRead, entries) || !Collect(writefds, kWrite, entries) ||
        !Collect(exceptfds, kExcept, entries))
        return SOCKET_ERROR;
    if (entries.empty())
        return Fail(WSAEINVAL);
    long limit = -1;
    if (timeout) {
        if (timeout->tv_sec < 0 || timeout->tv_usec < 0)
            return Fail(WSAEINVAL);
        limit = timeout->tv_sec * 1000000L + timeout->tv_usec;
    }
    int ready = PollSockets(entries, limit);
    if (ready < 0)
        return FailFromErrno();
    Reduce(readfds, kRead, entries);
    Reduce(writefds, kWrite, entries);
    Reduce(exceptfds, kExcept, entries);
    return ready;
}

int WINAPI __WSAFDIsSet(SOCKET s, fd_set* set) {
    if (!set)
        return 0;
    for (u_int i = 0; i < set->fd_count && i < FD_SETSIZE; ++i)
        if (set->fd_array[i] == s)
            return 1;
    return 0;
}

} // extern "C"
