// The private record's header, its defaults, and the conversion of an incoming record into
// the driver's output record.
#include "devmode_handler.h"

#include "doc_settings_defaults.h"

#include <cstddef>
#include <cstring>

namespace {

constexpr size_t kHeaderBytes = offsetof(DocSettings, RgbImageMode);

// The incoming record is taken only when its header is the output record's and declares at
// least a whole record; only its header is read to decide.
bool SameHeader(const DocSettings& incoming, const DocSettings& output) {
    return std::memcmp(&incoming, &output, kHeaderBytes) == 0 && output.Size >= kDocSettingsSize;
}

void ApplyPublicCopiesAndOrientation(const DEVMODEW& in, DocSettings& record, uint16_t limit) {
    if (in.dmFields & DM_COPIES)
        record.Copies = in.dmCopies < 1 ? 1 : in.dmCopies > limit ? limit : in.dmCopies;
    if ((in.dmFields & DM_ORIENTATION) &&
        (in.dmOrientation == DMORIENT_PORTRAIT || in.dmOrientation == DMORIENT_LANDSCAPE))
        record.Orientation = static_cast<uint8_t>(in.dmOrientation);
}

// Bytes behind the record that both declare, up to the smaller declared size and never past
// the output buffer.
void CopyTrailingBytes(const DocSettings& incoming, DocSettings& output, DWORD bufferSize) {
    DWORD end = incoming.Size < output.Size ? incoming.Size : output.Size;
    if (end > bufferSize)
        end = bufferSize;
    if (end > kDocSettingsSize)
        std::memcpy(reinterpret_cast<char*>(&output) + kDocSettingsSize,
                    reinterpret_cast<const char*>(&incoming) + kDocSettingsSize,
                    end - kDocSettingsSize);
}

} // namespace

BOOL StampSettingsHeader(DocSettings* record) {
    if (!record)
        return FALSE;
    record->Size = kDocSettingsSize;
    std::memcpy(record->Signature, kDocSettingsSignature, sizeof record->Signature);
    record->Version = kDocSettingsVersion;
    return TRUE;
}

BOOL DefaultDocSettings(DocSettings* record) {
    InitDocSettingsDefaults(record);
    return TRUE;
}

BOOL ConvertPrivateSettings(POEMDMPARAM param, const DevModeTables& tables) {
    auto* incoming = static_cast<const DocSettings*>(param->pOEMDMIn);
    auto* output = static_cast<DocSettings*>(param->pOEMDMOut);
    if (!incoming || !output)
        return FALSE;
    if (!SameHeader(*incoming, *output))
        return DefaultDocSettings(output);
    CopySettingsFields(output, incoming);
    if (param->pPublicDMIn)
        ApplyPublicCopiesAndOrientation(*param->pPublicDMIn, *output, tables.copyLimit);
    output->RgbImageMode = incoming->RgbImageMode;
    output->FormWidth = incoming->FormWidth;
    output->FormLength = incoming->FormLength;
    CopyTrailingBytes(*incoming, *output, param->cbBufSize);
    output->Size = kDocSettingsSize;
    output->Version = kDocSettingsVersion;
    return TRUE;
}
