/*
 * Builds the PJL job header that opens the job stream. EmitPjlJobHeader writes the job and user
 * names, the department, the retention and the authentication lines in a fixed order, and PjlValue
 * filters each quoted value. Every password goes through EmitPjlSecretLine, which uses
 * ReencryptSecret to decipher the stored field, pad it to 72 bytes and encipher it again. When the
 * user info suppresses secrets, the BQCOE line and every key line are left out.
 */
#include "pjl_header.h"

#include "common/bounded_text.h"
#include "common/password_field.h"

#include <cstring>

namespace {

// The deciphered password is padded with kFillByte up to this length. kTailByte bytes then fill
// the rest up to kSecretBytes.
constexpr uint32_t kPasswordFill = 64;
constexpr uint8_t kFillByte = '+';
constexpr uint8_t kTailByte = 0x08;
constexpr uint32_t kWorkFieldSize = kLargestPasswordFieldSize;

// Writes at most `capacity` bytes of a text, up to its terminator, leaving out the bytes that
// would end a PJL line or its quoted value: those below 0x20 and the double quote. The
// bytes of UTF-8 characters are all 0x80 or above, so every character stays whole.
void PjlValue(SpoolWriter& out, const char* text, size_t capacity) {
    // Writes each run of allowed bytes between the excluded ones. For example, with "a\"b\x01c"
    // and length 5, the quote at 1 writes "a", the 0x01 at 3 writes "b", and the pass at i = 5
    // writes "c", giving "abc".
    size_t length = BoundedLength(text, capacity);
    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        auto byte = static_cast<unsigned char>(i < length ? text[i] : 0);
        if (i < length && byte >= 0x20 && byte != '"')
            continue;
        out.Bytes(text + start, i - start);
        start = i + 1;
    }
}

// Writes the value, at most `capacity` bytes, between double quotes, and ends the line with CR LF.
void QuotedLine(SpoolWriter& out, const char* prefix, const char* value, size_t capacity) {
    out.Text(prefix);
    out.Text("\"");
    PjlValue(out, value, capacity);
    out.Text("\"\r\n");
}

void EmitRetention(const JobContext& job, SpoolWriter& out, const char* jobName, int32_t cutLength,
                   bool secrets) {
    const DocSettings& settings = *job.settings;
    switch (settings.JobRetention) {
    case 1:
    case 2: {
        out.Format("@PJL SET BOXHOLD = %s\r\n",
                   settings.JobRetention == 1 ? "STORE" : "STOREANDPRINT");
        out.Text("@PJL SET BOXNUM = ");
        PjlValue(out, settings.BoxNumber, sizeof settings.BoxNumber);
        out.Text("\r\n");
        // A box file name from the settings takes precedence. Without one, the job name serves
        // instead, cut to cutLength bytes when that is non-negative and shorter: a 20-byte name
        // with cutLength 8 gives its first 8 bytes, and -1 gives all 20.
        if (BoundedLength(settings.BoxFileName, sizeof settings.BoxFileName) > 0) {
            QuotedLine(out, "@PJL SET BOXFILENAME = ", settings.BoxFileName,
                       sizeof settings.BoxFileName);
        } else {
            size_t length = std::strlen(jobName);
            if (cutLength >= 0 && static_cast<size_t>(cutLength) < length)
                length = static_cast<size_t>(cutLength);
            QuotedLine(out, "@PJL SET BOXFILENAME = ", jobName, length);
        }
        break;
    }
    // Code 3 holds the job privately with its identifier and, unless secrets are suppressed, its
    // password. Codes 1 and 2 store the job in a box, and any other code turns holding off.
    case 3:
        out.Format("@PJL SET HOLD = %s\r\n", "ON");
        out.Text("@PJL SET HOLDTYPE = PRIVATE\r\n");
        QuotedLine(out, "@PJL SET BQJOBID = ", settings.SecuredJobId, sizeof settings.SecuredJobId);
        if (secrets)
            EmitPjlSecretLine(out, "@PJL SET HOLDKEY = ", settings.SecuredJobPassword,
                              sizeof settings.SecuredJobPassword, nullptr);
        break;
    default:
        out.Format("@PJL SET HOLD = %s\r\n", "OFF");
        break;
    }
}

void EmitAuthentication(const DocSettings& settings, SpoolWriter& out, bool secrets) {
    if (!settings.Authentication)
        return;
    bool named = settings.UserKind != 0;
    out.Format("@PJL SET BOXHOLDTYPE = %s\r\n", named ? "PRIVATE" : "PUBLIC");
    // An unnamed user is written as Public, with the capacity of that literal including its
    // terminator. Its key line then carries that plain text instead of an enciphered field.
    const char* user = named ? settings.UserName : "Public";
    size_t capacity = named ? sizeof settings.UserName : sizeof "Public";
    QuotedLine(out, "@PJL SET BQUSERNAME = ", user, capacity);
    if (!secrets)
        return;
    if (named)
        EmitPjlSecretLine(out, "@PJL SET BQUSERKEY = ", settings.UserPassword,
                          sizeof settings.UserPassword, nullptr);
    else
        EmitPjlSecretLine(out, "@PJL SET BQUSERKEY = ", nullptr, 0, "Public");
}

} // namespace

// Deciphers the field into a zeroed work buffer and cuts the text at 64 bytes. A 3-byte password
// then gives 3 bytes, 61 '+' bytes and 8 0x08 bytes, 72 in all, which are enciphered in place. The
// terminator at byte 72 is set both before and after enciphering, since the encipher call works
// over kWorkFieldSize bytes.
BOOL ReencryptSecret(const uint8_t* field, uint8_t* out, uint32_t fieldSize) {
    if (!field || !out)
        return FALSE;
    char text[kWorkFieldSize] = {};
    DecipherField(field, text, fieldSize);
    size_t length = BoundedLength(text, kPasswordFill);
    std::memcpy(out, text, length);
    std::memset(out + length, kFillByte, kPasswordFill - length);
    std::memset(out + kPasswordFill, kTailByte, kSecretBytes - kPasswordFill);
    out[kSecretBytes] = 0;
    EncipherField(reinterpret_cast<const char*>(out), out, kWorkFieldSize);
    out[kSecretBytes] = 0;
    return TRUE;
}

void EmitPjlSecretLine(SpoolWriter& out, const char* prefix, const uint8_t* field,
                       uint32_t fieldSize, const char* plainText) {
    out.Text(prefix);
    out.Text("\"");
    if (field) {
        // Only the 72 bytes of the device form are written, and unfiltered, since enciphered bytes
        // can take any value.
        uint8_t secret[kWorkFieldSize + 8] = {};
        ReencryptSecret(field, secret, fieldSize);
        out.Bytes(secret, kSecretBytes);
    } else if (plainText) {
        out.Text(plainText);
    }
    out.Text("\"\r\n");
}

void EmitPjlJobHeader(const JobContext& job, SpoolWriter& out, const char* userName,
                      const char* jobName, const UserInfoBlock& userInfo, int32_t cutLength,
                      const DriverJobId& jobId) {
    const DocSettings& settings = *job.settings;
    // A nonzero SuppressSecrets leaves out BQCOE and every key line, while the names and hold
    // settings are still written.
    bool secrets = userInfo.SuppressSecrets == 0;
    out.Text("\x1B%-12345X@PJL JOB\r\n");
    out.Text("@PJL SET STRINGCODESET = UTF8\r\n");
    QuotedLine(out, "@PJL SET JOBNAME = ", jobName, kJobNameUtf8Max);
    QuotedLine(out, "@PJL SET USERNAME = ", userName, kUserNameUtf8Max);
    if (secrets)
        out.Text("@PJL SET BQCOE = 72\r\n");
    if (settings.DepartmentManagement) {
        QuotedLine(out, "@PJL SET BQSECTIONNAME = ", settings.DepartmentName,
                   sizeof settings.DepartmentName);
        if (secrets)
            EmitPjlSecretLine(out, "@PJL SET BQSECTIONKEY = ", settings.DepartmentPassword,
                              sizeof settings.DepartmentPassword, nullptr);
    }
    EmitRetention(job, out, jobName, cutLength, secrets);
    EmitAuthentication(settings, out, secrets);
    // N-up codes 1..5 announce their pages per side, from N2 to N16; every other code writes
    // nothing.
    if (uint32_t pages = NupPagesPerSide(job.pdev->NupCode))
        out.Format("@PJL SET INFONIN1 = N%u\r\n", pages);
    if (jobId.Text[0])
        QuotedLine(out, "@PJL SET DRIVERJOBID = ", jobId.Text, sizeof jobId.Text);
    if (settings.Copies == 1)
        out.Format("@PJL SET QTY = %d\r\n", 1);
    out.Text("@PJL ENTER LANGUAGE=POSTSCRIPT\r\n");
}
