// The class factory of the rendering plug-in.
#pragma once

#include "com_object.h"

#include <unknwn.h>

// QueryInterface, AddRef and Release come from ComObject, which answers for IUnknown and
// IClassFactory only; copying is deleted because the object's lifetime follows its reference
// count.
class RenderPluginFactory final
    : public ComObject<RenderPluginFactory, IClassFactory, IID_IClassFactory> {
public:
    RenderPluginFactory() = default;
    RenderPluginFactory(const RenderPluginFactory&) = delete;
    RenderPluginFactory& operator=(const RenderPluginFactory&) = delete;

    STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, void** ppv) override;
    STDMETHOD(LockServer)(BOOL fLock) override;
};
