/*
 * Fills a DeviceOptions record from the driver's installable-option answers. Each feature is asked
 * through the driver interface into one shared buffer and then turned into a value by a keyword
 * table, a string comparison or a leading-number parse. The duplex unit and the hard disk come
 * from their own queries. The two printer-data values are read only when a parameter block
 * supplies a printer.
 */
#include "device_options_reader.h"

#include "printer_values.h"

#include "common/installable_options.h"

#include <ps_driver_features.h>

#include <cstdlib>
#include <cstring>

namespace {

struct KeywordValue {
    const char* keyword;
    uint16_t value;
};

// Keywords mapped to model codes; several keywords share the same code.
constexpr KeywordValue kModels[] = {
    {kPrnModelT840P, 1}, {kPrnModelT610P, 1}, {kPrnModelT735P, 1}, {kPrnModelT720, 2}};

constexpr KeywordValue kFinishers[] = {
    {kFinisherWX308, 1}, {kFinisherNB902, 2}, {kFinisherWX404, 3},   {kFinisherWX302, 1},
    {kFinisherWX319, 1}, {kFinisherYR902, 2}, {kFinisherWX319CB, 4}, {kFinisherYR902CB, 5}};

// The value of the first row whose keyword equals the driver's answer; 0 for none.
template <size_t N> uint16_t Lookup(const char* answer, const KeywordValue (&rows)[N]) {
    for (const KeywordValue& row : rows)
        if (std::strcmp(answer, row.keyword) == 0)
            return row.value;
    return 0;
}

// The leading decimal digits of the text as a number kept in 16 bits; 0 without digits.
uint16_t LeadingNumber(const char* text) {
    uint32_t value = 0;
    // Masking at each step keeps the value in 16 bits, so "65537" wraps to 1.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = (value * 10 + static_cast<uint32_t>(*text - '0')) & 0xFFFF;
    return static_cast<uint16_t>(value);
}

} // namespace

void ReadDeviceOptions(POEMCUIPPARAM param, IPrintOemDriverUI* driver, DeviceOptions* options) {
    PVOID context = param ? param->poemuiobj : nullptr;
    char answer[kDriverSettingBytes];
    // Every answer overwrites the same buffer, so each result has to be used before the next call
    // to ask.
    auto ask = [&](const char* feature) -> const char* {
        ReadDriverSetting(context, driver, feature, answer);
        return answer;
    };
    options->OpMemory = 0;
    options->PrnModel = Lookup(ask(kFeaturePrnModel), kModels);
    options->OpInTray = static_cast<uint16_t>(PaperSourceClassOf(ask(kFeaturePaperSources)));
    options->OpOutTray = Lookup(ask(kFeatureFinisher), kFinishers);
    options->OpPunchKit = std::strcmp(ask(kFeaturePunchUnit), kPunchUnitInstalled) == 0;
    options->OpMailBinKit = std::strcmp(ask(kFeatureMailBinKit), kOptionTrue) == 0;
    options->OpSaddleKit = std::strcmp(ask(kFeatureSaddleKit), kOptionTrue) == 0;
    uint16_t holes = LeadingNumber(ask(kFeaturePunchHole));
    options->PunchHoleBits = holes;
    // Bits 0 to 2 of the punch-hole number become the 2-, 3- and 4-hole flags; for example, "6"
    // sets the 3- and 4-hole flags.
    options->OptPunchHole2 = holes & 1;
    options->OptPunchHole3 = (holes >> 1) & 1;
    options->OptPunchHole4 = (holes >> 2) & 1;
    options->OpDuplex = QueryOptionalDuplexer(context, driver) ? 1 : 0;
    options->OpHDD = QueryHardDisk(context, driver) ? 1 : 0;
    if (!param)
        return;
    ReadAutoFitMsg(options, param->hPrinter);
    ReadUseServerPaper(options, param->hPrinter);
}
