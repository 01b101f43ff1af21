// The COM side of the plug-in modules: the IUnknown part of their objects (a reference count
// that starts at 1 and changes through the module's counting, the two interfaces an object
// answers for, and the object freed where its count reaches zero), the class factory that
// makes a module's plug-in object, and the bodies of the module's two COM exports.
#pragma once

#include "com_module.h"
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
// receives it) and drops the creation's reference, so the caller holds the only one; a
// refused interface destroys the object again.
template <typename T> HRESULT CreateObjectFor(REFIID riid, void** ppv) {
    T* object = NewObject<T>();
    if (!object)
        return E_OUTOFMEMORY;
    HRESULT result = object->QueryInterface(riid, ppv);
    object->Release();
    return result;
}

// The class factory of a module's plug-in object: no aggregation; server locks counted in
// the module's ServerLockCount.
template <typename Plugin>
class PluginFactory final
    : public ComObject<PluginFactory<Plugin>, IClassFactory, IID_IClassFactory> {
public:
    PluginFactory() = default;
    PluginFactory(const PluginFactory&) = delete;
    PluginFactory& operator=(const PluginFactory&) = delete;

    STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppv) override {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        return CreateObjectFor<Plugin>(riid, ppv);
    }

    STDMETHOD(LockServer)(BOOL fLock) override {
        if (fLock)
            IncrementCount(&ServerLockCount);
        else
            DecrementCount(&ServerLockCount);
        return S_OK;
    }
};

// PublishDriverInterface of a plug-in: keeps the driver's service interface. A held one stays
// (S_OK); otherwise the given object is asked for it, and E_FAIL leaves none held.
template <typename Services>
HRESULT HoldDriverInterface(Services*& held, IUnknown* given, REFIID servicesId) {
    if (held)
        return S_OK;
    void* services = nullptr;
    if (!given || FAILED(given->QueryInterface(servicesId, &services)) || !services) {
        held = nullptr;
        return E_FAIL;
    }
    held = static_cast<Services*>(services);
    return S_OK;
}

// DllGetClassObject of a module whose one class is `classId`: a new factory for it.
template <typename Plugin>
HRESULT GetPluginClassObject(REFCLSID rclsid, REFCLSID classId, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (rclsid != classId)
        return CLASS_E_CLASSNOTAVAILABLE;
    return CreateObjectFor<PluginFactory<Plugin>>(riid, ppv);
}

// DllCanUnloadNow: S_OK once no object lives and no server lock is held.
inline HRESULT CanUnloadPluginModule() {
    return ReadCount(&ObjectCount) == 0 && ReadCount(&ServerLockCount) == 0 ? S_OK : S_FALSE;
}
