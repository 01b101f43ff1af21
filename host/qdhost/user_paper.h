// The user-defined paper on the command line: "--custom-size 150x200mm" or "6x9in", and the
// user-size fields of "--set". They are taken into the record before the plug-ins' DEVMODE
// calls make the paper the user-defined one, so that those calls carry the size into the
// public DEVMODE, where the driver and the rendering plug-in read it. Each size is kept in
// both units of the record, as the custom paper dialog keeps it: 0.1 mm (UserPaper_Width)
// and 0.01 inch (UserPaper_WidthInch), the one given and the other converted from it.
#pragma once

#include "capability_file.h"
#include "settings_fields.h"

#include <common/doc_settings.h>

#include <string>
#include <vector>

namespace qdhost {

// Whether the field is a field of the document's or the output's user size.
bool IsUserSizeField(const std::string& field);

// The field assignments that a --custom-size value stands for: the document's user size in
// its unit. A usage error, with the capability file's limits in that unit, for a value that
// is no size or lies outside them.
std::vector<FieldAssignment> CustomSizeAssignments(const std::string& given,
                                                   const CapabilityFile& capabilities);

// Takes user-size assignments into the record, each width and length with its other unit.
// A usage error for a width or length given in both units, a value outside its limits, and
// a long paper (longer than 457.2 mm) that is not 210 to 297 mm wide.
void ApplyUserSizes(const std::vector<FieldAssignment>& assignments, const SettingsFields& fields,
                    DocSettings& record);

// The limits of a user size in 0.01 inch from those in 0.1 mm, rounded inward.
ValueRange HundredthInchRange(ValueRange tenthMm);

} // namespace qdhost
