// The module's COM exports: the class object of the user-interface plug-in and the unload
// query.
#include "ui_plugin.h"

#include "common/plugin_class_ids.h"

QD_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return GetPluginClassObject<UiPlugin>(rclsid, UiPluginClassId, riid, ppv);
}

QD_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
    return CanUnloadPluginModule();
}
