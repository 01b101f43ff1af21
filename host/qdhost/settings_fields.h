// The fields of the private settings record by name, for "--set FIELD=VALUE": a number, an
// option keyword where the field has an option list (from the capability file, or the
// keywords built into the plug-ins where the file names only the texts), or the text of a
// text or password field. Passwords are enciphered as the pages store them.
#pragma once

#include "capability_file.h"

#include <common/doc_settings.h>

#include <string>
#include <vector>

namespace qdhost {

// One "FIELD=VALUE" of the command line.
struct FieldAssignment {
    std::string field;
    std::string value;
};

// The field and value of "FIELD=VALUE"; a usage error without the '='.
FieldAssignment ParseAssignment(const std::string& assignment);

class SettingsFields {
public:
    explicit SettingsFields(const CapabilityFile& capabilities) : capabilities_(capabilities) {}

    // Takes the value into the field of the record; throws a usage error naming the nearest
    // fields or option keywords, the field's list, range or room, or the printer's rule for
    // the value.
    void Set(const std::string& field, const std::string& value, DocSettings& record) const;

    // The option keywords of a field with their values; empty for a field without options.
    std::vector<OptionValue> Options(const std::string& field) const;

    static std::vector<std::string> FieldNames();

private:
    const CapabilityFile& capabilities_;
};

} // namespace qdhost
