// The class factory and the module's COM exports.
#include "class_factory.h"

#include "module_state.h"
#include "object_memory.h"
#include "render_plugin.h"

#include "common/plugin_class_ids.h"

STDMETHODIMP RenderPluginFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (pUnkOuter)
        return CLASS_E_NOAGGREGATION;
    return CreateObjectFor<RenderPlugin>(riid, ppv);
}

STDMETHODIMP RenderPluginFactory::LockServer(BOOL fLock) {
    if (fLock)
        IncrementCount(&ServerLockCount);
    else
        DecrementCount(&ServerLockCount);
    return S_OK;
}

QD_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (rclsid != RenderPluginClassId)
        return CLASS_E_CLASSNOTAVAILABLE;
    return CreateObjectFor<RenderPluginFactory>(riid, ppv);
}

QD_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    return ReadCount(&ObjectCount) == 0 && ReadCount(&ServerLockCount) == 0 ? S_OK : S_FALSE;
}
