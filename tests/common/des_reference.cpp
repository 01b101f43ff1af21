/*
 * Converts bytes to and from hex text, and enciphers bytes with DES-ECB by running the openssl
 * command-line program on temporary files. OpensslDesEcb writes the plaintext to a file and passes
 * the key to openssl as hex from ToHex. It then runs the command, reads the cipher file back and
 * removes both files.
 */
#include "des_reference.h"

#include <temp_root.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace qdtest {

Bytes FromHex(const std::string& hex) {
    // Each pair of hex digits becomes one byte, so "3B38" gives {0x3B, 0x38}; an odd trailing
    // digit is dropped.
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

Bytes OpensslDesEcb(const Bytes& key, const Bytes& plain, bool pad) {
    const char* base = std::getenv("QD_TEST_TMP");
    // QD_TEST_TMP replaces the system temporary directory only when it is set and not empty.
    fs::path dir = base && *base ? fs::path(base) : fs::temp_directory_path();
    fs::create_directories(dir);
    // The process id in the file names keeps test processes that run at the same time apart.
    std::string stem = (dir / ("des-" + std::to_string(getpid()) + "-")).string();
    std::string in = stem + "plain.bin", out = stem + "cipher.bin";
    WriteHostFile(in, std::string(plain.begin(), plain.end()));
    // The key goes in as raw hex with -K and -nosalt, so openssl derives no key from a password.
    std::string command = "openssl enc -des-ecb -provider legacy -provider default -nosalt -K " +
                          ToHex(key) + (pad ? "" : " -nopad") + " -in '" + in + "' -out '" + out +
                          "' 2>&1";
    int status = std::system(command.c_str());
    // A non-zero status fails the test, but the output file is still read and both files are still
    // removed.
    EXPECT_EQ(status, 0) << command;
    std::string cipher = ReadHostFile(out);
    fs::remove(in);
    fs::remove(out);
    return Bytes(cipher.begin(), cipher.end());
}

} // namespace qdtest
