// Any bytes read as a .bmp file, a packed DIB (a bitmap resource) or an icon image give a
// picture or a refusal, never a read outside them.
#include "dib.h"
#include "images.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qd::gdi;
    auto guard = Lock();
    DibFormat format;
    const BYTE* bits = nullptr;
    if (ReadBmpFile(data, size, format, bits))
        BitmapFromDib(format, bits, 0, 0, LR_CREATEDIBSECTION);
    if (ReadPackedDib(data, size, format, bits))
        BitmapFromDib(format, bits, 7, 5, 0);
    IconFromImage(data, size);
    return 0;
}
