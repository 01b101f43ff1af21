// Ghostscript as the host runs it: a job's PostScript rendered, in the safe mode, to a PDF
// file or to one PNG file per page, in grey when the job asks for grey, written beside the
// target first and moved into place only when Ghostscript succeeded.
#pragma once

#include <string>
#include <vector>

namespace qdhost {

struct RenderTarget {
    bool png;            // one PNG file per page; else one PDF file
    std::string pattern; // the PDF's path, or the PNG paths with one %d for the page number
};

// The target a path asks for: "X.pdf", or "X-%d.png" (the page number may be padded,
// "%03d"); a usage error for anything else.
RenderTarget ParseRenderTarget(const std::string& path);

struct Rendering {
    std::vector<std::string> files; // written
    int pages;                      // the sides Ghostscript printed
    bool gray;                      // rendered in grey, as the job asks
};

// Runs Ghostscript over the job's PostScript, behind the stand-in for the printer's resident
// procedures. Throws a failure naming the package to install when Ghostscript is missing, and
// Ghostscript's first error when it cannot render; nothing is left behind then.
Rendering RenderWithGhostscript(const std::string& postscript, const RenderTarget& target);

} // namespace qdhost
