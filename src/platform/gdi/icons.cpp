// Icons from icon groups of a module's resources, stock icons, and the icon calls.
#include "blit.h"
#include "images.h"
#include "journal.h"
#include "raster_op.h"
#include "stock_icons.h"

#include <cstdlib>
#include <cstring>

namespace qd::gdi {
namespace {

// Stands in for any width or height given as zero where a default size applies.
constexpr int kDefaultIconSize = 32;

#pragma pack(push, 2)
// Packed to 2-byte alignment so the structs match the resource bytes they are copied from.
struct GroupHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
struct GroupEntry {
    BYTE width;
    BYTE height;
    BYTE colorCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)
// Guards the layout that the memcpy reads below depend on.
static_assert(sizeof(GroupHeader) == 6 && sizeof(GroupEntry) == 14);

// The group entry closest to the wanted width, the deepest colours among equals.
bool PickEntry(const std::string& group, int wanted, GroupEntry& best) {
    GroupHeader header;
    // Too few bytes for the header means no entry can be chosen.
    if (group.size() < sizeof header)
        return false;
    std::memcpy(&header, group.data(), sizeof header);
    // A count of zero, or an entry array that does not fit in the resource, is refused before any
    // entry is read.
    if (header.count == 0 || group.size() < sizeof header + size_t(header.count) * sizeof best)
        return false;
    // -1 marks that no entry has been taken yet, so the first one always is.
    int bestDistance = -1;
    for (WORD i = 0; i < header.count; ++i) {
        GroupEntry entry{};
        std::memcpy(&entry, group.data() + sizeof header + i * sizeof entry, sizeof entry);
        // A width byte of 0 stands for 256 pixels.
        int width = entry.width ? entry.width : 256;
        int distance = std::abs(width - wanted);
        // Wanting 32 among 16, 32 at 4 bits, 32 at 8 bits and 48 picks the 8-bit 32; equal
        // distance and depth keep the earlier entry.
        if (bestDistance < 0 || distance < bestDistance ||
            (distance == bestDistance && entry.bitCount > best.bitCount)) {
            best = entry;
            bestDistance = distance;
        }
    }
    return true;
}

// Hands back the same bitmap when it is null or already that size, otherwise a new one of its
// format scaled with COLORONCOLOR; null if the new bitmap cannot be made.
std::shared_ptr<Bitmap> Stretched(const std::shared_ptr<Bitmap>& from, int width, int height) {
    if (!from || (from->width == width && from->height == height))
        return from;
    auto to = NewBitmapLike(*from, width, height);
    if (!to)
        return nullptr;
    BlitSource source;
    source.bitmap = from.get();
    source.area = Extent{0, 0, from->width, from->height};
    Blit(CanvasOf(*to), Extent{0, 0, width, height}, &source, Ink{}, RopIndex(SRCCOPY),
         COLORONCOLOR);
    return to;
}

// A pixel-by-pixel copy in the same format, so the icon's bitmaps stay apart from the caller's;
// null when allocation fails.
std::shared_ptr<Bitmap> CopyOf(const Bitmap& from) {
    auto to = NewBitmapLike(from, from.width, from.height);
    if (to)
        for (int y = 0; y < from.height; ++y)
            for (int x = 0; x < from.width; ++x)
                to->Put(x, y, from.Get(x, y));
    return to;
}

// Draws one bitmap of an icon (rows [top, top + icon height) of it) onto the extent.
void DrawIconPart(const Canvas& canvas, const Extent& target, const Bitmap& bitmap, int top,
                  int height, DWORD rop) {
    BlitSource source;
    source.bitmap = &bitmap;
    // The source rows start at top, which is how the image half of a monochrome mask is reached.
    source.area = Extent{0, top, bitmap.width, height};
    Blit(canvas, target, &source, Ink{}, RopIndex(rop), COLORONCOLOR);
}

void DrawIcon(DeviceContext& dc, const Icon& icon, const Extent& target, UINT flags) {
    Canvas canvas = CanvasOf(dc);
    // Black and white are fixed for the blit so 1-bit sources do not take the DC's own text and
    // background colours.
    canvas.textColor = RGB(0, 0, 0);
    canvas.bkColor = RGB(255, 255, 255);
    // With both flag bits the mask is ANDed and then the image XORed, so the background shows
    // where the mask is white; with one bit, that part is copied outright.
    bool both = (flags & DI_NORMAL) == DI_NORMAL;
    int h = icon.Height();
    if (flags & DI_MASK)
        DrawIconPart(canvas, target, *icon.mask, 0, h, both ? SRCAND : SRCCOPY);
    if (flags & DI_IMAGE) {
        // A monochrome icon keeps its image below its mask: a 32x64 mask gives Height 32, mask
        // rows 0-31 and image rows 32-63.
        const Bitmap& image = icon.color ? *icon.color : *icon.mask;
        DrawIconPart(canvas, target, image, icon.color ? 0 : h, h, both ? SRCINVERT : SRCCOPY);
    }
}

} // namespace

// An icon image: a DIB twice as high as the icon, its colour rows then a 1-bit AND mask.
std::shared_ptr<Icon> IconFromImage(const BYTE* data, size_t size) {
    DibFormat format;
    // format.height counts colour and mask rows together; under 2 would leave an empty half.
    if (!ReadDibFormat(data, size, DIB_RGB_COLORS, nullptr, format) || format.height < 2)
        return nullptr;
    DibFormat colorPart = format;
    colorPart.height = format.height / 2;
    DibFormat maskPart = colorPart;
    // The mask is always 1-bit with a black-and-white palette, whatever the colour part's depth.
    maskPart.bpp = 1;
    maskPart.bitfields = false;
    maskPart.stride = DibStride(format.width, 1);
    maskPart.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
    size_t colorBytes = colorPart.ImageBytes(), maskBytes = maskPart.ImageBytes();
    // The header, then the colour rows, then the mask rows must all lie within size.
    if (format.infoBytes > size || size - format.infoBytes < colorBytes + maskBytes)
        return nullptr;
    auto icon = std::make_shared<Icon>();
    // The colour part goes to the screen's format, the mask to a 1-bit bitmap of the same size.
    icon->color = NewScreenBitmap(colorPart.width, colorPart.height);
    icon->mask = NewBitmap(colorPart.width, colorPart.height, 1);
    if (!icon->color || !icon->mask ||
        !DrawDib(*icon->color, 0, colorPart, data + format.infoBytes, nullptr) ||
        !DrawDib(*icon->mask, 0, maskPart, data + format.infoBytes + colorBytes, nullptr))
        return nullptr;
    // An icon image gives no hotspot, so its centre is used.
    icon->hotspot = POINT{colorPart.width / 2, colorPart.height / 2};
    return icon;
}

HICON LoadIconImage(HINSTANCE module, LPCWSTR name, int width, int height, UINT flags) {
    std::shared_ptr<Icon> icon;
    // With no module, only integer ids of stock icons are looked up; a string name fails with
    // ERROR_RESOURCE_NAME_NOT_FOUND.
    if (!module) {
        icon =
            IS_INTRESOURCE(name) ? StockIcon(LOWORD(reinterpret_cast<ULONG_PTR>(name))) : nullptr;
        if (!icon)
            SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return icon ? HandleOf<HICON>(icon.get()) : nullptr;
    }
    std::string group = ResourceBytes(module, name, RT_GROUP_ICON);
    GroupEntry entry{};
    // The entry is picked by width alone; height plays no part.
    int wanted = width ? width : kDefaultIconSize;
    if (group.empty() || !PickEntry(group, wanted, entry))
        return nullptr;
    // The chosen entry's id names the RT_ICON resource that holds its image.
    std::string image = ResourceBytes(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
    icon = IconFromImage(reinterpret_cast<const BYTE*>(image.data()), image.size());
    if (!icon) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    // Sizing happens when either size is given or LR_DEFAULTSIZE is set; a zero side becomes 32,
    // so width 48 and height 0 give 48x32.
    bool resize = width || height || (flags & LR_DEFAULTSIZE);
    if (resize) {
        int w = width ? width : kDefaultIconSize, h = height ? height : kDefaultIconSize;
        icon->color = Stretched(icon->color, w, h);
        icon->mask = Stretched(icon->mask, w, h);
    }
    // Only integer names are kept; DrawIconEx puts this id in its journal record.
    if (IS_INTRESOURCE(name))
        icon->resourceId = LOWORD(reinterpret_cast<ULONG_PTR>(name));
    return Publish<HICON>(icon);
}

} // namespace qd::gdi

using namespace qd::gdi;

extern "C" {

BOOL WINAPI DrawIconEx(HDC handle, int x, int y, HICON iconHandle, int width, int height, UINT,
                       HBRUSH flickerFreeBrush, UINT flags) {
    auto guard = Lock();
    auto dc = FindDc(handle);
    auto icon = dc ? FindAs<Icon>(iconHandle, Kind::Icon) : nullptr;
    if (!icon)
        return FALSE;
    // The DC needs a selected bitmap to draw on, and the flags need at least one of DI_MASK or
    // DI_IMAGE.
    if (!dc->state.bitmap || !(flags & DI_NORMAL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // An explicit size wins, then DI_DEFAULTSIZE's 32, then the icon's own size.
    int w = width ? width : (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Width();
    int h = height ? height : (flags & DI_DEFAULTSIZE) ? kDefaultIconSize : icon->Height();
    // Position and size are logical and mapped to the device; box is that extent normalized.
    Extent target = DeviceExtent(dc->state.mapping, x, y, w, h);
    RECT box = Normalized(target);
    // A flicker-free brush fills the icon's box with PATCOPY, clipped to the canvas, before the
    // icon is drawn over it.
    if (auto brush = flickerFreeBrush ? FindAs<Brush>(flickerFreeBrush, Kind::Brush) : nullptr) {
        Canvas canvas = CanvasOf(*dc);
        Spans area;
        area.AddRect(box, canvas.area);
        PaintSpans(canvas, area, BrushInk(canvas, *dc, *brush), RopIndex(PATCOPY));
    }
    DrawIcon(*dc, *icon, target, flags);
    // The record keeps the device box, the icon's resource id (0 when it was not loaded by integer
    // id) and the flags.
    DrawRecord record = RecordFor("DrawIconEx", *dc);
    record.rect = box;
    record.sourceId = icon->resourceId;
    record.flags = flags;
    Journal(std::move(record));
    return TRUE;
}

HICON WINAPI CreateIconIndirect(PICONINFO info) {
    auto guard = Lock();
    auto mask = info ? FindAs<Bitmap>(info->hbmMask, Kind::Bitmap) : nullptr;
    auto color = info && info->hbmColor ? FindAs<Bitmap>(info->hbmColor, Kind::Bitmap) : nullptr;
    // A mask is required; a colour handle, when one is given, must also name a bitmap.
    if (!mask || (info->hbmColor && !color)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto icon = std::make_shared<Icon>();
    // Copies, so later changes to or deletion of the caller's bitmaps leave the icon as it was.
    icon->mask = CopyOf(*mask);
    icon->color = color ? CopyOf(*color) : nullptr;
    icon->isIcon = info->fIcon != FALSE;
    // Icons are centred; cursors take the hotspot passed in.
    icon->hotspot = info->fIcon ? POINT{icon->Width() / 2, icon->Height() / 2}
                                : POINT{LONG(info->xHotspot), LONG(info->yHotspot)};
    if (!icon->mask || (color && !icon->color))
        return nullptr;
    return Publish<HICON>(icon);
}

BOOL WINAPI GetIconInfo(HICON handle, PICONINFO info) {
    auto guard = Lock();
    auto icon = FindAs<Icon>(handle, Kind::Icon);
    if (!icon || !info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Fresh copies are published as new bitmap handles, apart from the icon's own bitmaps.
    auto mask = CopyOf(*icon->mask);
    auto color = icon->color ? CopyOf(*icon->color) : nullptr;
    if (!mask || (icon->color && !color))
        return FALSE;
    info->fIcon = icon->isIcon;
    info->xHotspot = DWORD(icon->hotspot.x);
    info->yHotspot = DWORD(icon->hotspot.y);
    info->hbmMask = Publish<HBITMAP>(mask);
    info->hbmColor = color ? Publish<HBITMAP>(color) : nullptr;
    return TRUE;
}

BOOL WINAPI DestroyIcon(HICON handle) {
    auto guard = Lock();
    // Checking the kind first keeps DestroyIcon from deleting a handle of another object type.
    if (!FindAs<Icon>(handle, Kind::Icon))
        return FALSE;
    return Delete(handle) ? TRUE : FALSE;
}

} // extern "C"
