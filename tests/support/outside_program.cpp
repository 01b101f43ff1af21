/*
 * Runs outside programs through posix_spawnp without a shell, either to the end with standard
 * input fed from a string and both output streams collected, or in the background with output sent
 * to a file until WaitForProgram reaps it. The Ghostscript and OpenSSL helpers only build argument
 * lists for RunProgram.
 */
#include "outside_program.h"

#include <common/des_keys.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace qdtest {
namespace {

// Retries after EINTR and gives up on any other error or a zero write, so a program that stops
// reading gets only part of the input.
void WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// Reads until end of file, which comes only once every write end of the pipe is closed; an error
// other than EINTR also ends it, keeping what was read.
std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    while (true) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return bytes;
        bytes.append(buffer, static_cast<size_t>(n));
    }
}

// The pointers borrow the strings' buffers, so `arguments` must outlive the returned vector; the
// final null ends the list as exec requires.
std::vector<char*> ArgvOf(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& input) {
    int in[2], out[2], err[2];
    // O_CLOEXEC keeps these pipe ends out of the program; the dup2 copies onto 0, 1 and 2 do not
    // carry the flag, so it still gets those.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> argv = ArgvOf(arguments);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes the program's ends at once: with out[1] or err[1] still open here, the
    // reads below would never see end of file.
    for (int fd : {in[0], out[1], err[1]})
        close(fd);
    if (spawned != 0) {
        for (int fd : {in[1], out[0], err[0]})
            close(fd);
        return {127, "", "cannot run " + arguments[0]};
    }
    // Input is written, and standard error read, on their own threads, so a program blocked on a
    // full pipe cannot stall the test waiting on another.
    std::thread feeder([&] {
        WriteAll(in[1], input);
        close(in[1]);
    });
    ProgramRun run{0, {}, {}};
    std::thread errors([&] { run.errors = ReadAll(err[0]); });
    run.output = ReadAll(out[0]);
    feeder.join();
    errors.join();
    close(out[0]);
    close(err[0]);
    run.exitCode = WaitForProgram(pid);
    return run;
}

pid_t StartProgram(const std::vector<std::string>& arguments, const std::string& outputPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Standard error copies descriptor 1, already opened on the file, so both streams share one
    // offset and interleave in order.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv = ArgvOf(arguments);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

int WaitForProgram(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal gives 128, the same as one that exited with 128.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

ProgramRun RunGhostscript(const std::string& device, const std::vector<std::string>& files) {
    std::vector<std::string> arguments = {"gs",        "-q",      "-dBATCH",
                                          "-dNOPAUSE", "-dSAFER", "-sDEVICE=" + device};
    arguments.insert(arguments.end(), files.begin(), files.end());
    return RunProgram(arguments);
}

ProgramRun DecipherDesEcb(const std::string& cipherText, const std::string& hexKey) {
    return RunProgram({"openssl", "enc", "-d", "-des-ecb", "-nopad", "-provider", "legacy",
                       "-provider", "default", "-K", hexKey},
                      cipherText);
}

ProgramRun DecipherDesEcb(const std::string& cipherText, const uint8_t (&key)[8]) {
    std::string hex;
    for (uint8_t byte : key) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        hex += digits;
    }
    return DecipherDesEcb(cipherText, hex);
}

ProgramRun DecipherWithPasswordKey(const std::string& cipherText) {
    uint8_t key[8];
    SelectDesKey(kPasswordKeyId, kPasswordKeySubId, nullptr, key);
    return DecipherDesEcb(cipherText, key);
}

std::string PasswordDeviceForm(const std::string& password) {
    // Pads to 64 bytes before the eight 0x08 bytes: a 10-byte password gets 54 '+' bytes, 72 bytes
    // in all.
    return password + std::string(64 - password.size(), '+') + std::string(8, '\x08');
}

} // namespace qdtest
