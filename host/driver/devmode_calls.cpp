/*
 * Gets a plug-in's DevMode private part in two calls, first its size and then its contents, and
 * builds on that result to merge an incoming DEVMODE. Any failed call leaves an empty buffer and a
 * message naming the call.
 */
#include "devmode_calls.h"

#include "plugin_module.h"

namespace qdhost {
namespace {

// The plug-in's private part of an incoming DEVMODE, when its header fits what it has.
void* IncomingPrivatePart(const DevModeBuffer& incoming) {
    // With too few bytes to hold even the header there is no usable private part, so the plug-in
    // is given null.
    if (incoming.empty() || incoming.privateSize() < sizeof(OEM_DMEXTRAHEADER))
        return nullptr;
    auto* header = reinterpret_cast<const OEM_DMEXTRAHEADER*>(incoming.privatePart());
    if (header->dwSize > incoming.privateSize())
        return nullptr;
    // OEMDMPARAM's input pointer is not const, so the const is cast away here.
    return const_cast<BYTE*>(incoming.privatePart());
}

} // namespace

DevModeBuffer PluginDefaultDevMode(IPrintOemCommon* plugin, const std::u16string& printerName,
                                   std::string& error) {
    OEMDMPARAM param = {};
    param.cbSize = sizeof param;
    // For OEMDM_SIZE the plug-in answers, in cbBufSize, how many private bytes it needs; that
    // number sizes the buffer.
    HRESULT result = plugin->DevMode(OEMDM_SIZE, &param);
    if (FAILED(result)) {
        error = CallFailure("DevMode(OEMDM_SIZE)", result);
        return {};
    }
    DevModeBuffer devmode(param.cbBufSize);
    SetDriverDefaults(*devmode.publicPart(), printerName);
    // The input and output public parts are the same defaults, so the plug-in reads them while it
    // writes its own default private part.
    param.pPublicDMIn = param.pPublicDMOut = devmode.publicPart();
    param.pOEMDMOut = devmode.privatePart();
    param.cbBufSize = devmode.privateSize();
    result = plugin->DevMode(OEMDM_DEFAULT, &param);
    if (FAILED(result)) {
        error = CallFailure("DevMode(OEMDM_DEFAULT)", result);
        return {};
    }
    return devmode;
}

DevModeBuffer PluginMergeDevMode(IPrintOemCommon* plugin, const std::u16string& printerName,
                                 const DevModeBuffer& incoming, DWORD mode, std::string& error) {
    DevModeBuffer output = PluginDefaultDevMode(plugin, printerName, error);
    // If the defaults failed, error already holds the message and the empty buffer is returned.
    // With no incoming DEVMODE, the defaults are the answer.
    if (output.empty() || incoming.empty())
        return output;
    DEVMODEW* out = output.publicPart();
    *out = *incoming.publicPart();
    // The incoming sizes describe its own layout; they are set back to this buffer's sizes so the
    // result describes itself.
    out->dmSize = sizeof(DEVMODEW);
    out->dmDriverExtra = static_cast<WORD>(output.privateSize());
    OEMDMPARAM param = {};
    param.cbSize = sizeof param;
    param.pPublicDMIn = const_cast<DEVMODEW*>(incoming.publicPart());
    param.pPublicDMOut = out;
    param.pOEMDMIn = IncomingPrivatePart(incoming);
    param.pOEMDMOut = output.privatePart();
    param.cbBufSize = output.privateSize();
    if (HRESULT result = plugin->DevMode(mode, &param); FAILED(result)) {
        error = CallFailure("DevMode(merge)", result);
        return {};
    }
    return output;
}

} // namespace qdhost
