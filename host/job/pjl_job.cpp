/*
 * Splits a PJL job stream into its header lines, its PostScript and an end-of-job flag.
 * ParsePjlJob reads the header one line at a time and passes each line the lines parsed before it,
 * because an earlier BOXHOLDTYPE line decides whether a later SET value is read as a fixed-length
 * secret. SET lines go through ParseSetLine and QuotedValue, and other @PJL lines keep their
 * command in `variable`. The header ends at ENTER LANGUAGE=POSTSCRIPT. What follows, without a
 * trailing end of job, is the PostScript.
 */
#include "pjl_job.h"

namespace qdhost {
namespace {

constexpr char kUniversalExit[] = "\x1B%-12345X";
constexpr char kJobStart[] = "\x1B%-12345X@PJL JOB\r\n";
constexpr char kEndOfJob[] = "\x1B%-12345X@PJL EOJ\r\n\x1B%-12345X";
constexpr char kEnterPostScript[] = "ENTER LANGUAGE=POSTSCRIPT";
constexpr char kSetPrefix[] = "@PJL SET ";
constexpr char kCrLf[] = "\r\n";
constexpr size_t kSecretBytes = 72;

bool StartsWith(const std::string& text, size_t at, const std::string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

// A quoted value at `at` (the opening quote): the 72 bytes of a secret when its closing
// quote and CR LF stand behind them, else the text up to the next quote.
bool QuotedValue(const std::string& stream, size_t& at, bool secret, std::string& value) {
    size_t start = at + 1;
    size_t end = std::string::npos;
    // A secret is taken as exactly 72 bytes only when a quote and CR LF follow them, so the secret
    // may hold quotes of its own. Otherwise the value runs to the next quote.
    if (secret && StartsWith(stream, start + kSecretBytes, std::string("\"") + kCrLf))
        end = start + kSecretBytes;
    else
        end = stream.find('"', start);
    if (end == std::string::npos || !StartsWith(stream, end + 1, kCrLf))
        return false;
    value = stream.substr(start, end - start);
    // Skips the closing quote and the two bytes of CR LF.
    at = end + 3;
    return true;
}

// Whether the variable's value, in a header that begins with `before`, is an enciphered
// password: the public user's key is not.
bool ExpectsEnciphered(const std::vector<PjlLine>& before, const std::string& variable) {
    if (!IsPjlSecretVariable(variable))
        return false;
    const PjlLine* kind = nullptr;
    for (const PjlLine& line : before)
        if (line.set && line.variable == "BOXHOLDTYPE")
            kind = &line;
    // The last BOXHOLDTYPE line seen decides. BQUSERKEY is plain only after a PUBLIC one, while
    // BQSECTIONKEY and HOLDKEY are always expected enciphered.
    return variable != "BQUSERKEY" || !kind || kind->value != "PUBLIC";
}

bool ParseSetLine(const std::string& stream, size_t& at, const std::vector<PjlLine>& before,
                  PjlLine& line) {
    // sizeof counts the terminating NUL, so subtracting one skips exactly "@PJL SET ".
    size_t nameStart = at + sizeof kSetPrefix - 1;
    size_t equals = stream.find(" = ", nameStart);
    size_t lineEnd = stream.find(kCrLf, nameStart);
    // A " = " found only on a later line means this line is malformed.
    if (equals == std::string::npos || lineEnd == std::string::npos || equals > lineEnd)
        return false;
    line.set = true;
    line.variable = stream.substr(nameStart, equals - nameStart);
    size_t valueStart = equals + 3;
    if (valueStart < stream.size() && stream[valueStart] == '"') {
        bool secret = ExpectsEnciphered(before, line.variable);
        line.quoted = true;
        at = valueStart;
        if (!QuotedValue(stream, at, secret, line.value))
            return false;
        // A secret that the fallback read to the next quote, and that came out shorter or longer
        // than 72 bytes, stays unmarked.
        line.enciphered = secret && line.value.size() == kSecretBytes;
        return true;
    }
    line.value = stream.substr(valueStart, lineEnd - valueStart);
    at = lineEnd + 2;
    return true;
}

bool ParseLine(const std::string& stream, size_t& at, const std::vector<PjlLine>& before,
               PjlLine& line) {
    if (StartsWith(stream, at, kSetPrefix))
        return ParseSetLine(stream, at, before, line);
    size_t lineEnd = stream.find(kCrLf, at);
    if (!StartsWith(stream, at, "@PJL ") || lineEnd == std::string::npos)
        return false;
    line.variable = stream.substr(at + 5, lineEnd - at - 5);
    at = lineEnd + 2;
    return true;
}

} // namespace

bool IsPjlSecretVariable(const std::string& variable) {
    return variable == "BQSECTIONKEY" || variable == "HOLDKEY" || variable == "BQUSERKEY";
}

bool ParsePjlJob(const std::string& stream, PjlJob& job, std::string& error) {
    job = {};
    if (!StartsWith(stream, 0, kJobStart)) {
        error = "the stream does not begin with a PJL job";
        return false;
    }
    // Parsing starts at "@PJL JOB", right after the universal exit, so the first header line is
    // the JOB command.
    size_t at = sizeof kUniversalExit - 1;
    while (true) {
        PjlLine line;
        // A stream that never switches to PostScript fails here once no CR LF is left to end a
        // line.
        if (!ParseLine(stream, at, job.header, line)) {
            error = "malformed PJL line at byte " + std::to_string(at);
            return false;
        }
        job.header.push_back(line);
        if (!line.set && line.variable == kEnterPostScript)
            break;
    }
    std::string end = kEndOfJob;
    // The size check keeps the length computed below from underflowing when the end of job would
    // overlap the header.
    job.endOfJob = stream.size() >= at + end.size() && stream.ends_with(end);
    job.postscript = stream.substr(at, stream.size() - at - (job.endOfJob ? end.size() : 0));
    return true;
}

const PjlLine* FindPjlSet(const PjlJob& job, const std::string& variable) {
    for (const PjlLine& line : job.header)
        if (line.set && line.variable == variable)
            return &line;
    return nullptr;
}

} // namespace qdhost
