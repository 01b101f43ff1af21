// Building DEVMODEs through a plug-in's DevMode calls, as the PostScript driver does for both
// its rendering and its user-interface plug-in.
#pragma once

#include "devmode_buffer.h"

#include <prcomoem.h>

#include <string>

namespace qdhost {

// A DEVMODE with the driver's defaults for the printer and the plug-in's default private
// part; empty with a message when the plug-in refuses.
DevModeBuffer PluginDefaultDevMode(IPrintOemCommon* plugin, const std::u16string& printerName,
                                   std::string& error);
// The driver's DEVMODE for an incoming one (OEMDM_MERGE or OEMDM_CONVERT): the incoming public
// part, and the plug-in's private part merged from the incoming one. The incoming private part
// is handed on only when its header declares no more bytes than it has.
DevModeBuffer PluginMergeDevMode(IPrintOemCommon* plugin, const std::u16string& printerName,
                                 const DevModeBuffer& incoming, DWORD mode, std::string& error);

} // namespace qdhost
