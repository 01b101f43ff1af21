// What the pages of a job show, as the PostScript of each page drawn in the page's own
// coordinates (points, origin at the lower left of the page as the document sees it): a
// plain text laid out in lines of a fixed-pitch font, or generated sample pages.
#pragma once

#include <ps_job.h>

#include <string>
#include <vector>

namespace qdhost {

// A plain text laid out on pages, and the count of its characters that the pages' character
// set (Latin-1) lacks, which print as '?'.
struct TextPagesOf {
    std::vector<std::string> pages;
    int unprintable = 0;
};

// The text (UTF-8) in 10-point Courier with 12-point lines inside half-inch margins: long
// lines wrap, tabs stop every 8 columns, a form feed starts a new page. Characters outside
// Latin-1 print as '?'; other control characters are dropped. An empty text is one empty
// page.
TextPagesOf TextPages(const std::string& text, PageSize page);

// `count` pages that say which page of how many they are, with the title, inside a frame;
// each made as the driver reaches it.
PageSource SamplePages(int count, PageSize page, const std::string& title);

} // namespace qdhost
