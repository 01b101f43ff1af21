// The module's COM exports: the class object of the rendering plug-in and the unload query.
#include "render_plugin.h"

#include "common/plugin_class_ids.h"

QD_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return GetPluginClassObject<RenderPlugin>(rclsid, RenderPluginClassId, riid, ppv);
}

QD_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    return CanUnloadPluginModule();
}
