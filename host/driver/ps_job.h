// A print job through the host's driver: the document through the engine's calls (StartDoc,
// StartPage and SendPage per page, EndDoc) and a DSC-conforming PostScript job written into
// the device's stream, with the plug-in's Command at every injection point, in the order the
// driver reaches them:
//
//   header comments; prolog (the driver's procedure set, DriverProcSet()); document setup
//   (for the user-defined paper the description's custom page size of the DEVMODE's width
//   and length, for a two-sided job the option of the printer description's Duplex feature
//   that dmDuplex chooses, and mysetup, the device space of device_space.h); each page: its
//   page setup in the sheet's default user space (after a reset the device space again, and
//   the custom page size and duplex option when they changed; the sheet's N-up start),
//   "save" and "mysetup concat", so
//   that the end of the page setup and the page's content are in device units with y going
//   down from the top left corner of the imageable area; the content (the document's page,
//   mapped into the device space, or a short line and the page number near the upper left
//   corner), "restore" and the end of the page through LH; trailer (the last N-up sheet);
//   end of file.
//
// The driver's own N-up setting follows the plug-in's settings in the device's DEVMODE, as
// the user-interface plug-in keeps the two equal: with the record's N-up code 1..5 the driver
// lays 2, 4, 6, 9 or 16 pages on a sheet. Whatever the plug-in writes lands in the stream
// where the driver calls it; for N-up the driver relies on the plug-in's N-up procedures
// (see driver_prolog.h).
#pragma once

#include "ps_driver.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qdhost {

// What the pages of a document show: appends the PostScript of a page (from 1), drawn in the
// page's own coordinates (PageSizeOf), to the stream and answers true; answers false, adding
// nothing, for a page that shows the driver's sample line and page number instead. The driver
// asks for each page once, in order, as it reaches the page.
using PageSource = std::function<bool(int page, std::string& stream)>;

// The pages of a list, page 1 first; the pages beyond it show the driver's sample.
PageSource ListedPages(std::vector<std::string> pages);

// Where the driver hands a job's bytes while it prints, as the spooler takes them: the part
// before the first page, then each page between StartPage and EndPage. A page's part runs
// from its "%%Page:" comment to the next page's, the last page's to the end of the job. A
// failure throws, which ends the job.
class JobSpool {
public:
    virtual void StartPage() = 0;
    virtual void Write(std::string_view bytes) = 0;
    virtual void EndPage() = 0;

protected:
    ~JobSpool() = default;
};

struct JobDescription {
    std::u16string documentName = u"Document";
    DWORD jobId = 1;
    int pages = 1;
    // The DEVMODEs the application switches to (ResetDC) before a page, by page number from
    // 1: the driver enables a device for it, hands the plug-in the change (ResetPDEV) and
    // goes on with the job there. The N-up layout stays the first DEVMODE's.
    std::map<int, DevModeBuffer> resets;
    // What the pages show; without a source every page shows the driver's sample line and
    // page number.
    PageSource pageContents;
};

// One Command call: the injection point, the result the plug-in reported and the bytes it
// wrote into the stream there.
struct Injection {
    DWORD point;
    HRESULT result;
    DWORD pluginResult;
    std::string output;
};

// Prints the job on the device; the stream and the journal of driver calls end in the
// device's, also after resets (the devices made for them are disabled when the job ends,
// the device given here when it is reset). With a spool the stream goes to the spool part by
// part as the job is printed, and the device's stream holds no more than the part being
// written; without one it holds the whole job. The injections are listed in the order they
// were made. False when a graphics call of the document fails or a reset's device cannot be
// enabled.
bool PrintJob(const PsDriver& driver, HostDevice& device, const JobDescription& job,
              std::vector<Injection>* injections = nullptr, JobSpool* spool = nullptr);

// The pages the driver lays on one sheet for a DEVMODE: 1, or 2, 4, 6, 9 or 16 when the
// plug-in's settings in it ask for N-up.
int PagesPerSheet(const DevModeBuffer& devmode);

// The size of a page in points as the document sees it (a landscape page is wider than
// high), whether or not several pages share a sheet.
struct PageSize {
    int width;
    int height;
};
PageSize PageSizeOf(const DevModeBuffer& devmode);

} // namespace qdhost
