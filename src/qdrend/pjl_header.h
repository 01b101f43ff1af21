// The PJL job header at the beginning of the job stream: the job and user names, the
// device's user authentication, department management and job retention with their
// passwords, N-up information, the driver job identifier and a quantity of one for a single
// copy, then the switch into PostScript.
#pragma once

#include "job_context.h"
#include "spool_writer.h"

#include "common/job_identity.h"

#include <cstdint>

// Size of the device form of a password: the password, '+' up to 64 bytes, eight 0x08 bytes.
inline constexpr uint32_t kSecretBytes = 72;

// Writes the header. The names are UTF-8 (at most 192 and 240 bytes); `cutLength` is the
// length of the job name's leading part that serves as the default box file name, or -1 for
// the whole name; the job identifier may be empty. Every value in a quoted PJL line is
// written without the bytes that would end the line or its quotes (the bytes below 0x20 and
// the double quote); the enciphered passwords are written as the device expects them, raw.
void EmitPjlJobHeader(const JobContext& job, SpoolWriter& out, const char* userName,
                      const char* jobName, const UserInfoBlock& userInfo, int32_t cutLength,
                      const DriverJobId& jobId);

// One secret line: the prefix, then in double quotes the device form of an enciphered field
// (`field` of `fieldSize` bytes) or, without a field, the plain text.
void EmitPjlSecretLine(SpoolWriter& out, const char* prefix, const uint8_t* field,
                       uint32_t fieldSize, const char* plainText);

// The device form of a stored password field (9 or 65 bytes): the deciphered password, '+'
// up to 64 bytes and eight 0x08 bytes, enciphered with the password key; 72 bytes and a
// terminating zero into `out` (at least 73 bytes). FALSE for a null field or output.
BOOL ReencryptSecret(const uint8_t* field, uint8_t* out, uint32_t fieldSize);
