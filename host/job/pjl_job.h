// A job stream as the printer receives it, taken apart: the PJL job header in front of the
// PostScript, the PostScript itself, and the PJL end of job behind it. The values of the
// secret lines (the enciphered passwords) are 72 raw bytes that may hold any byte, CR, LF and
// the double quote included; the parser knows them by their variable names.
#pragma once

#include <string>
#include <vector>

namespace qdhost {

// One line of the header, without its CR LF. For "@PJL SET <variable> = <value>" lines the
// variable and the value (without its quotes when quoted); for other lines the command
// ("JOB", "ENTER LANGUAGE=POSTSCRIPT") in `variable` and an empty value. `enciphered` marks
// the 72 bytes of an enciphered password; the public user's key (BQUSERKEY after
// "BOXHOLDTYPE = PUBLIC") is its name in plain text.
struct PjlLine {
    std::string variable;
    std::string value;
    bool set = false;
    bool quoted = false;
    bool enciphered = false;
};

struct PjlJob {
    std::vector<PjlLine> header; // from "@PJL JOB" to "@PJL ENTER LANGUAGE=POSTSCRIPT"
    std::string postscript;      // what follows, up to the end of job
    bool endOfJob = false;       // the stream ends with the PJL end of job
};

// The variables whose values are passwords, enciphered in 72 bytes each but for the public
// user's key.
bool IsPjlSecretVariable(const std::string& variable);

// Takes a stream apart. False, with a message in `error`, when it does not begin with the
// universal exit and "@PJL JOB", when a header line is malformed, or when the header never
// switches to PostScript.
bool ParsePjlJob(const std::string& stream, PjlJob& job, std::string& error);

// The first SET line of a variable, or null.
const PjlLine* FindPjlSet(const PjlJob& job, const std::string& variable);

} // namespace qdhost
