// The process's kernel objects (open files, file searches) behind their handles. Handles
// are dropped with the process state, as a restart closes them.
#pragma once

#include <windows.h>

#include <memory>

namespace qd::kernel {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Whether CloseHandle closes it (file searches have FindClose instead).
    virtual bool ClosedByCloseHandle() const { return true; }
};

HANDLE AddObject(std::shared_ptr<KernelObject> object);
std::shared_ptr<KernelObject> FindObject(HANDLE handle);
// The object of the kind asked for behind a handle, or null with ERROR_INVALID_HANDLE.
template <typename T> std::shared_ptr<T> ObjectFromHandle(HANDLE handle) {
    auto object = std::dynamic_pointer_cast<T>(FindObject(handle));
    if (!object)
        SetLastError(ERROR_INVALID_HANDLE);
    return object;
}
// Takes an object of the kind asked for out of the table (closing it unless it is still in
// use); false with ERROR_INVALID_HANDLE.
bool RemoveAnyObject(HANDLE handle, bool (*isKind)(const KernelObject&));
template <typename T> bool RemoveObject(HANDLE handle) {
    return RemoveAnyObject(handle, [](const KernelObject& object) {
        return dynamic_cast<const T*>(&object) != nullptr;
    });
}

} // namespace qd::kernel
