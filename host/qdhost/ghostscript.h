// Ghostscript as the host runs it: PostScript files rendered, in the safe mode, to a PDF file
// or to one PNG file per page, written beside the target first and moved into place only
// when Ghostscript succeeded.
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

// Runs Ghostscript over the files in order; answers the files written. Throws a failure
// naming the package to install when Ghostscript is missing, and Ghostscript's first error
// when it cannot render; nothing is left behind then.
std::vector<std::string> RenderWithGhostscript(const std::vector<std::string>& files,
                                               const RenderTarget& target);

} // namespace qdhost
