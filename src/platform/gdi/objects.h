// The handle table of the gdi library: every object (bitmap, pen, brush, font, palette,
// region, DC, icon) lives behind a shared pointer whose address is its handle. One lock
// guards the whole library, FreeType included.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>

namespace qd::gdi {

// Held by every exported function for the whole call.
std::unique_lock<std::recursive_mutex> Lock();

enum class Kind { Bitmap, Pen, Brush, Font, Palette, Region, Dc, Icon };

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Object(const Object&) = default;
    Object& operator=(const Object&) = delete;

    const Kind kind;
    bool stock = false;         // a stock object: DeleteObject leaves it
    bool surface = false;       // a window surface: belongs to its window
    bool deletePending = false; // deleted while selected: goes when the last DC lets it go
};

// Enters an object into the table; its handle is its address.
void* Register(const std::shared_ptr<Object>& object);
// The handle of an object, as any handle type.
template <class H = HGDIOBJ> H HandleOf(const Object* object) {
    return reinterpret_cast<H>(const_cast<Object*>(object));
}
// Registers an object and gives its handle.
template <class H> H Publish(const std::shared_ptr<Object>& object) {
    Register(object);
    return HandleOf<H>(object.get());
}

// The object behind a handle, or null (with ERROR_INVALID_HANDLE) when the handle names no
// live object of that kind.
std::shared_ptr<Object> Find(const void* handle);
template <class T> std::shared_ptr<T> FindAs(const void* handle, Kind kind) {
    auto object = Find(handle);
    if (!object || object->kind != kind) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return std::static_pointer_cast<T>(object);
}

// Takes an object out of the table now, or, while a DC still holds it, marks it to go when
// released. False for stock objects and window surfaces and for unknown handles.
bool Delete(const void* handle);
void Unregister(const void* handle);
// Called when a DC has let go of an object (and the caller holds no reference to it any
// more): removes it when its deletion was pending.
void Released(const Object* object);

size_t LiveCount();

} // namespace qd::gdi
