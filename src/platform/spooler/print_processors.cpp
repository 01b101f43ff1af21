// The print processors and their datatypes.
#include "print_processors.h"

#include <qd/platform.h>

namespace qd::spooler {
namespace {

constexpr const char16_t* kWinprintDatatypes[] = {
    u"RAW",          u"RAW [FF appended]", u"RAW [FF auto]", u"NT EMF 1.003",
    u"NT EMF 1.006", u"NT EMF 1.007",      u"NT EMF 1.008",  u"TEXT",
};

} // namespace

bool IsKnownPrintProcessor(std::u16string_view processor) {
    return EqualNoCase(processor, kDefaultPrintProcessor);
}

bool TakesDatatype(std::u16string_view processor, std::u16string_view datatype) {
    if (!IsKnownPrintProcessor(processor))
        return false;
    for (const char16_t* known : kWinprintDatatypes)
        if (EqualNoCase(datatype, known))
            return true;
    return false;
}

} // namespace qd::spooler
