/*
 * Writes and checks the fixed header that marks a stored favourite record, and blanks or copies
 * the three password fields inside its settings.
 */
#include "easyset_record.h"

#include <cstring>

void SetEasySetHeader(EasySetRecord* record) {
    // The settings are placed at byte 600, matching the offset the layout's static_asserts fix.
    std::memcpy(record->Magic, kEasySetMagic, sizeof record->Magic);
    record->Version = 1;
    record->Revision = 1;
    record->SettingsOffset = kEasySetSettingsOffset;
    record->SettingsSize = kDocSettingsSize;
}

BOOL IsValidEasySetRecord(const EasySetRecord* record) {
    if (!record)
        return FALSE;
    const DocSettings& settings = record->Settings;
    // Both headers must match: the record's own and the settings' size, signature and version, so
    // a record built on any other layout of either is refused.
    return std::memcmp(record->Magic, kEasySetMagic, sizeof record->Magic) == 0 &&
           record->Version == 1 && record->Revision == 1 &&
           record->SettingsOffset == kEasySetSettingsOffset &&
           record->SettingsSize == kDocSettingsSize && settings.Size == kDocSettingsSize &&
           std::memcmp(settings.Signature, kDocSettingsSignature, sizeof settings.Signature) == 0 &&
           settings.Version == kDocSettingsVersion;
}

void BlankPasswordFields(DocSettings* settings) {
    // Each field is zeroed over its whole size, not only up to its first zero.
    std::memset(settings->UserPassword, 0, sizeof settings->UserPassword);
    std::memset(settings->DepartmentPassword, 0, sizeof settings->DepartmentPassword);
    std::memset(settings->SecuredJobPassword, 0, sizeof settings->SecuredJobPassword);
}

void CopyPasswordFields(DocSettings* to, const DocSettings* from) {
    // Whole fields are copied, including any bytes after a terminator.
    std::memcpy(to->UserPassword, from->UserPassword, sizeof to->UserPassword);
    std::memcpy(to->DepartmentPassword, from->DepartmentPassword, sizeof to->DepartmentPassword);
    std::memcpy(to->SecuredJobPassword, from->SecuredJobPassword, sizeof to->SecuredJobPassword);
}
