/*
 * Picks the paper, and its width and length in points, for the feature block's page size. The
 * target is a half size's base, the document's paper or the output paper; a user size comes from
 * the record, a table size from ModuleTables, and otherwise FallbackPaperSize supplies it. Custom
 * sizes are limited before the tenths of a millimetre are turned into points.
 */
#include "feature_page_size.h"

#include "job_context.h"
#include "render_tables.h"
#include "target_paper.h"

#include "common/unit_conversions.h"

namespace {

// Wide papers keep their fractions of a point; the others are rounded.
int32_t ToPoints(int32_t tenthMm, bool wide) {
    // Wide papers use a truncating product, so 2100 gives 595; other papers go through
    // TenthMmToPoints.
    return wide ? tenthMm * 72 / 254 : TenthMmToPoints(tenthMm);
}

// The target's row in the paper table, and whether a row before it has the public DEVMODE's
// size. Rows whose id is 0 hold nothing and are passed over.
const PaperTableRow* FindTargetRow(int32_t target, const DEVMODEW& devmode, bool& publicInTable) {
    publicInTable = false;
    for (const PaperTableRow& row : ModuleTables.papers.Rows) {
        if (row.Id == 0)
            continue;
        if (row.Id == target)
            return &row;
        if (row.Width == devmode.dmPaperWidth && row.Length == devmode.dmPaperLength)
            publicInTable = true;
    }
    return nullptr;
}

} // namespace

FeaturePageSize ResolveFeaturePageSize(const DocSettings& settings, const DEVMODEW& devmode) {
    int32_t halfOf = HalfSizeBase(settings.OutPaperSize);
    int32_t target = halfOf                                       ? halfOf
                     : settings.OutPaperSize == kOutPaperOriginal ? settings.PaperSize
                                                                  : settings.OutPaperSize;
    int32_t width = 0, length = 0;
    bool documentSize = settings.OutPaperSize == kOutPaperOriginal;
    if (!halfOf && target == kPaperUser) {
        width = documentSize ? settings.UserPaper_Width : settings.OutUserPaper_Width;
        length = documentSize ? settings.UserPaper_Length : settings.OutUserPaper_Length;
    } else {
        bool publicInTable = false;
        if (const PaperTableRow* row = FindTargetRow(target, devmode, publicInTable)) {
            // Half sizes halve the base's length and swap the axes: a 2100 by 2970 base gives 1485
            // by 2100.
            width = halfOf ? row->Length / 2 : row->Width;
            length = halfOf ? row->Width : row->Length;
        } else {
            bool fromDevMode = false;
            FallbackPaperSize(devmode, width, length, &fromDevMode);
            // A size taken from the DEVMODE becomes custom only when no earlier table row has it.
            if (fromDevMode && !publicInTable)
                target = kPaperUser;
        }
    }
    FeaturePageSize size = {};
    size.custom = target == kPaperUser;
    size.wide = IsWidePaper(target);
    if (size.custom)
        LimitCustomSize(width, length);
    size.width = ToPoints(width, size.wide);
    size.length = ToPoints(length, size.wide);
    return size;
}
