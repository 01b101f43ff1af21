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

class SettingsFields {
public:
    explicit SettingsFields(const CapabilityFile& capabilities) : capabilities_(capabilities) {}

    // Takes "FIELD=VALUE" into the record; throws a usage error naming the nearest fields or
    // option keywords, or the range or room of the field.
    void Assign(const std::string& assignment, DocSettings& record) const;
    void Set(const std::string& field, const std::string& value, DocSettings& record) const;

    // The option keywords of a field with their values; empty for a field without options.
    std::vector<OptionValue> Options(const std::string& field) const;

    static std::vector<std::string> FieldNames();

private:
    const CapabilityFile& capabilities_;
};

} // namespace qdhost
