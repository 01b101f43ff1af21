// The machine's ANSI code page: a process-wide setting that outlives a reset of the cached
// process state, as a machine's setting outlives a restart of a program.
#include "code_page_tables.h"

#include <atomic>

namespace qd::machine {
namespace {

constexpr UINT kDefaultCodePage = 1252;
std::atomic<UINT> ansiCodePage{kDefaultCodePage};

} // namespace

UINT AnsiCodePage() {
    return ansiCodePage.load();
}

bool SetAnsiCodePage(UINT codePage) {
    if (!IsConvertibleCodePage(codePage))
        return false;
    ansiCodePage.store(codePage);
    return true;
}

void ResetAnsiCodePage() {
    ansiCodePage.store(kDefaultCodePage);
}

} // namespace qd::machine
