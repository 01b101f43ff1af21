// The page data that the user-interface plug-in hands to the property pages of QDUIPROC as the
// lParam of each page: the PageDataBlock inside the plug-in object (document pages) or a
// DevicePageContext from the driver's heap (printer pages), with the per-sheet UiWorkArea of
// the pages and the PageCallbackBlock that an applied page passes back to the plug-in. Both
// libraries of one build share these layouts: packed to one byte, pointer-sized fields of the
// build's pointer width.
#pragma once

#include "device_options.h"
#include "doc_settings.h"
#include "job_identity.h"

#include <prcomoem.h>

#include <cstddef>
#include <cstdint>

struct EasySetList;
struct WatermarkPreview;

// The first two bytes of every page data: the host marker (1 once the plug-in built a page
// from it) and the kind.
inline constexpr uint8_t kPageDataHostMarker = 1;
inline constexpr uint8_t kPageDataDocument = 0;
inline constexpr uint8_t kPageDataDevice = 1;

// The twelve dialogs with a hint area, in the storage order of their geometry records.
inline constexpr int kHintAreaDialogs = 12;
// Bytes of the "CustomPaperData" image: a 16-bit count and ten 68-byte papers.
inline constexpr size_t kCustomPaperDataBytes = 682;
inline constexpr size_t kDeviceAddressBytes = 32;
inline constexpr int kCustomColors = 16;

#pragma pack(push, 1)

// Where a dialog's hint icon (1013) and status text (1014) sit, in its client coordinates.
struct HintAreaGeometry {
    uint32_t Measured;
    RECT IconRect;
    RECT StatusRect;
};

struct UiWorkArea {
    uint32_t SharedWatermarkCount;
    WatermarkRecord* SharedWatermarks;
    uint32_t PersonalWatermarkCount;
    WatermarkRecord* PersonalWatermarks;
    WatermarkPreview* Preview;
    COLORREF CustomColors[kCustomColors];
    char DeviceAddress[kDeviceAddressBytes]; // ANSI, zero-terminated
    BYTE CustomPaperData[kCustomPaperDataBytes];
    EasySetList* EasySets;
    uint32_t ViewFlag; // 0 page picture, 1 printer figure
    HintAreaGeometry HintAreas[kHintAreaDialogs];
    uint32_t ModeBits; // set for the sub-dialog a page opens
};

struct PageDataBlock {
    uint8_t HostMarker;
    uint8_t Kind;
    HANDLE SheetHandle;             // hComPropSheet the pages use
    LONG_PTR LastPageHandle;        // what the last page-add call returned
    PFNCOMPROPSHEET SheetFunction;  // pfnComPropSheet
    POEMCUIPPARAM CommonUiParam;    // of the latest CommonUIProp call
    IPrintOemDriverUI* DriverUi;    // the driver interface, copied by CommonUIProp
    POEMUIPSPARAM SheetParam;       // of the sheet being built; its pOEMDM is the record
    DocSettings DefaultSettings;    // the Default buttons' copy
    DocSettings ScratchSettings;    // saved by sub-dialogs, restored on Cancel
    HMODULE DialogModule;           // QDDLGRES while a sheet is open
    HMODULE ProcedureModule;        // QDUIPROC while a sheet is open
    DeviceOptions InstalledOptions; // filled from the driver's installable options
    UiWorkArea WorkArea;
};

struct DevicePageContext {
    uint8_t HostMarker;
    uint8_t Kind;
    HANDLE Printer;
    DeviceOptions InstalledOptions; // the page's working copy
    UserInfoBlock UserInfo;         // its last byte: the enhanced-security flag
    UiWorkArea WorkArea;
    PageDataBlock* Block; // the plug-in object's block
};

// What an applied page passes to the plug-in's common-UI callback in CPSUICBPARAM.UserData.
struct PageCallbackBlock {
    HANDLE SheetHandle;
    void* Reserved; // null
    POEMUIPSPARAM SheetParam;
    PFNCOMPROPSHEET SheetFunction;
    DeviceOptions* InstalledOptions; // printer pages only
    UserInfoBlock* UserInfo;         // printer pages only
};

#pragma pack(pop)

inline constexpr size_t kPointerSize = sizeof(void*);

static_assert(sizeof(HintAreaGeometry) == 36);
static_assert(offsetof(UiWorkArea, SharedWatermarks) == 4);
static_assert(offsetof(UiWorkArea, PersonalWatermarkCount) == 4 + kPointerSize);
static_assert(offsetof(UiWorkArea, PersonalWatermarks) == 8 + kPointerSize);
static_assert(offsetof(UiWorkArea, Preview) == 8 + 2 * kPointerSize);
static_assert(offsetof(UiWorkArea, CustomColors) == 8 + 3 * kPointerSize);
static_assert(offsetof(UiWorkArea, DeviceAddress) == 72 + 3 * kPointerSize);
static_assert(offsetof(UiWorkArea, CustomPaperData) == 104 + 3 * kPointerSize);
static_assert(offsetof(UiWorkArea, EasySets) == 786 + 3 * kPointerSize);
static_assert(offsetof(UiWorkArea, ViewFlag) == 786 + 4 * kPointerSize);
static_assert(offsetof(UiWorkArea, HintAreas) == 790 + 4 * kPointerSize);
static_assert(offsetof(UiWorkArea, ModeBits) == 1222 + 4 * kPointerSize);
static_assert(sizeof(UiWorkArea) == 1226 + 4 * kPointerSize);

static_assert(offsetof(PageDataBlock, Kind) == 1);
static_assert(offsetof(PageDataBlock, SheetHandle) == 2);
static_assert(offsetof(PageDataBlock, LastPageHandle) == 2 + kPointerSize);
static_assert(offsetof(PageDataBlock, SheetFunction) == 2 + 2 * kPointerSize);
static_assert(offsetof(PageDataBlock, CommonUiParam) == 2 + 3 * kPointerSize);
static_assert(offsetof(PageDataBlock, DriverUi) == 2 + 4 * kPointerSize);
static_assert(offsetof(PageDataBlock, SheetParam) == 2 + 5 * kPointerSize);
static_assert(offsetof(PageDataBlock, DefaultSettings) == 2 + 6 * kPointerSize);
static_assert(offsetof(PageDataBlock, ScratchSettings) == 3386 + 6 * kPointerSize);
static_assert(offsetof(PageDataBlock, DialogModule) == 6770 + 6 * kPointerSize);
static_assert(offsetof(PageDataBlock, ProcedureModule) == 6770 + 7 * kPointerSize);
static_assert(offsetof(PageDataBlock, InstalledOptions) == 6770 + 8 * kPointerSize);
static_assert(offsetof(PageDataBlock, WorkArea) == 6804 + 8 * kPointerSize);
static_assert(sizeof(PageDataBlock) == 6804 + 8 * kPointerSize + sizeof(UiWorkArea));

static_assert(offsetof(DevicePageContext, Printer) == 2);
static_assert(offsetof(DevicePageContext, InstalledOptions) == 2 + kPointerSize);
static_assert(offsetof(DevicePageContext, UserInfo) == 36 + kPointerSize);
static_assert(offsetof(DevicePageContext, WorkArea) == 102 + kPointerSize);
static_assert(offsetof(DevicePageContext, Block) == 102 + kPointerSize + sizeof(UiWorkArea));
static_assert(sizeof(DevicePageContext) == 102 + 2 * kPointerSize + sizeof(UiWorkArea));

static_assert(sizeof(PageCallbackBlock) == 6 * kPointerSize);
static_assert(offsetof(PageCallbackBlock, InstalledOptions) == 4 * kPointerSize);
