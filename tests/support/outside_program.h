// Real outside programs in the tests: Ghostscript runs PostScript, OpenSSL deciphers DES.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qdtest {

struct ProgramRun {
    int exitCode;
    std::string output; // standard output
    std::string errors; // standard error
};

// Runs a program with its arguments (no shell), optionally feeding `input` to it.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& input = {});

// Starts a program with its arguments (no shell) without waiting for it, its standard input
// empty and its standard output and errors both written to the file `outputPath`: for
// programs that run at once. Its process id, or -1 when it cannot start.
pid_t StartProgram(const std::vector<std::string>& arguments, const std::string& outputPath);
// Waits for the end of a started program; its exit code, 128 when it ended otherwise.
int WaitForProgram(pid_t pid);

// Runs Ghostscript without pauses, in its safe mode, on the device ("bbox", "nullpage"), over
// the files in order.
ProgramRun RunGhostscript(const std::string& device, const std::vector<std::string>& files);

// Deciphers bytes with DES in electronic-codebook mode without padding (OpenSSL, with its
// legacy provider); the key in hexadecimal. Empty output with a non-zero code on failure.
ProgramRun DecipherDesEcb(const std::string& cipherText, const std::string& hexKey);
// The same with the key's eight bytes in order.
ProgramRun DecipherDesEcb(const std::string& cipherText, const uint8_t (&key)[8]);
// The same with the plug-ins' password key, the DES key table's own (no machine setting).
ProgramRun DecipherWithPasswordKey(const std::string& cipherText);

// What a secret line of the job header carries, deciphered: the password, '+' up to 64 bytes,
// eight 0x08 bytes.
std::string PasswordDeviceForm(const std::string& password);

} // namespace qdtest
