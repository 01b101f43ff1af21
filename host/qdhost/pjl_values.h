// The texts of the record that the rendering plug-in writes into the PJL job header as they
// are stored, checked on the command line as the printer's dialogs check them before they
// store them, so that no job carries a value the printer refuses or a text that breaks its
// header line. A refusal is a usage error, in the printer's own words where its capability
// file has a message for it.
#pragma once

#include "capability_file.h"

#include <common/doc_settings.h>

#include <string>

namespace qdhost {

enum class PjlText {
    Free,      // no rule of the printer
    Device,    // identifiers, the department name, passwords: printable ASCII but + and "
    Name,      // the user name, the box file name: no +, " or control character
    BoxNumber, // a number from 1 to 999999999, in digits
};

struct PjlTextRule {
    PjlText kind = PjlText::Free;
    size_t mostBytes = 0; // in the system code page, as its dialog cuts it; 0: the field's room
};

// Refuses a text of a field that breaks the field's rule; a secret is not repeated.
void CheckPjlText(const std::string& field, PjlTextRule rule, const std::string& text, bool secret,
                  const CapabilityFile& capabilities);

// Refuses a record whose job retention or authentication lacks the identity it needs: a box
// number for a stored job, an identifier for a secured job, a user name for a named user.
void CheckJobIdentities(const DocSettings& record, const CapabilityFile& capabilities);

// Refuses a job or user name that the job header could not quote: one with a double quote or
// a control character. `what` names it in the message ("the job name").
void CheckQuotedName(const std::string& what, const std::string& name);

} // namespace qdhost
