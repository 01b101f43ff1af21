// The IUnknown part of the module's COM objects: a reference count that starts at 1 and
// changes through the module's counting, the two interfaces an object answers for, and the
// object freed where its count reaches zero.
#pragma once

#include "module_state.h"
#include "object_memory.h"

#include <unknwn.h>

template <typename Derived, typename Interface, const IID& InterfaceId>
class ComObject : public Interface {
public:
    STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == InterfaceId) {
            *ppv = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }

    STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(IncrementCount(&refs_)); }

    STDMETHOD_(ULONG, Release)() override {
        LONG refs = DecrementCount(&refs_);
        if (refs == 0)
            DeleteObject(static_cast<Derived*>(this));
        return static_cast<ULONG>(refs);
    }

protected:
    ComObject() = default;
    ~ComObject() = default;

private:
    LONG refs_ = 1;
};

// Creates an object with its count of 1, asks it for an interface (the caller's pointer
// receives it) and drops the creation's reference, so the caller holds the only one.
template <typename T> HRESULT CreateObjectFor(REFIID riid, void** ppv) {
    T* object = NewObject<T>();
    if (!object)
        return E_OUTOFMEMORY;
    HRESULT result = object->QueryInterface(riid, ppv);
    object->Release();
    return result;
}
