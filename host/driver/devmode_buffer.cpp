/*
 * Lays out a DEVMODE as one zeroed byte run, public part then private part, and fills the public
 * part with the driver's defaults. The constructor only stamps the two size fields;
 * SetDriverDefaults writes the values it flags in dmFields.
 */
#include "devmode_buffer.h"

#include <algorithm>

namespace qdhost {

DevModeBuffer::DevModeBuffer(DWORD privateSize) : bytes_(sizeof(DEVMODEW) + privateSize, 0) {
    // These two fields tell readers where the public part ends and how many private bytes follow
    // it.
    publicPart()->dmSize = sizeof(DEVMODEW);
    publicPart()->dmDriverExtra = static_cast<WORD>(privateSize);
}

void SetDriverDefaults(DEVMODEW& devmode, const std::u16string& printerName) {
    std::fill(std::begin(devmode.dmDeviceName), std::end(devmode.dmDeviceName), u'\0');
    // The array is cleared first and at most CCHDEVICENAME - 1 characters are copied, so a longer
    // name is cut and the result stays null-terminated.
    std::copy_n(printerName.begin(), std::min<size_t>(printerName.size(), CCHDEVICENAME - 1),
                devmode.dmDeviceName);
    devmode.dmSpecVersion = DM_SPECVERSION;
    devmode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE |
                       DM_PRINTQUALITY | DM_COLOR | DM_DUPLEX | DM_YRESOLUTION | DM_TTOPTION |
                       DM_COLLATE | DM_FORMNAME | DM_ICMMETHOD | DM_ICMINTENT | DM_MEDIATYPE;
    devmode.dmOrientation = DMORIENT_PORTRAIT;
    devmode.dmPaperSize = DMPAPER_A4;
    // Tenths of a millimetre: A4's 210 by 297 mm.
    devmode.dmPaperWidth = 2100;
    devmode.dmPaperLength = 2970;
    devmode.dmScale = 100;
    devmode.dmCopies = 1;
    devmode.dmDefaultSource = DMBIN_FORMSOURCE;
    devmode.dmPrintQuality = 600;
    devmode.dmYResolution = 600;
    devmode.dmColor = DMCOLOR_COLOR;
    devmode.dmDuplex = DMDUP_SIMPLEX;
    devmode.dmTTOption = DMTT_DOWNLOAD;
    devmode.dmCollate = DMCOLLATE_TRUE;
    std::fill(std::begin(devmode.dmFormName), std::end(devmode.dmFormName), u'\0');
    // Only two characters are copied, into an array just cleared, so the name still ends with a
    // null.
    std::copy_n(u"A4", 2, devmode.dmFormName);
    devmode.dmICMMethod = DMICMMETHOD_SYSTEM;
    devmode.dmICMIntent = DMICM_CONTRAST;
    devmode.dmMediaType = DMMEDIA_STANDARD;
}

} // namespace qdhost
