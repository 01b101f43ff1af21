// The stand-in for what the printer has resident and Ghostscript's devices lack, for
// running a job stream's PostScript in Ghostscript: the option procedure set BQOptions with
// setBQoptions, and the page device entries of a printer with a duplex unit and a collating
// output (Duplex, Tumble, Collate), kept as requested. Every call of setBQoptions and every
// sheet is reported on standard output, one line each:
//   BQ /Key value /Key value ...
//   SHEET size <width> <height> duplex <bool> collate <bool> tumble <bool>
#pragma once

#include <string>

namespace qdhost {

// The procedure set as a PostScript file's text, run before the job.
const std::string& DeviceProcSet();

} // namespace qdhost
