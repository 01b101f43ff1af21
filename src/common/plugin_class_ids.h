// The class identifiers under which the PostScript driver creates the plug-ins.
#pragma once

#include <windef.h>

// The rendering plug-in (QDRENDU, QDRENDK).
DEFINE_GUID(RenderPluginClassId, 0x6D6ABF26, 0x9F38, 0x11D1, 0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9,
            0x61, 0xEC);
// The user-interface plug-in (QDUIPLUG).
DEFINE_GUID(UiPluginClassId, 0xABCE80D7, 0x9F46, 0x11D1, 0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61,
            0xEC);
