#include "ps_job.h"

#include "device_space.h"
#include "driver_prolog.h"
#include "page_layout.h"
#include "printer_description.h"

#include <qd/platform.h>

#include <utility>

namespace qdhost {
namespace {

class JobWriter {
public:
    JobWriter(const PsDriver& driver, HostDevice& device, std::vector<Injection>* injections,
              JobSpool* spool)
        : driver_(driver), original_(device), device_(&device), injections_(injections),
          spool_(spool) {
        TakeSpace();
    }

    // The stream and the journal go back to the caller's device, whichever device the job
    // ended on.
    ~JobWriter() {
        if (device_ == &original_)
            return;
        original_.stream = std::move(device_->stream);
        original_.calls = std::move(device_->calls);
        driver_.DisableDevice(*device_);
    }

    const HostDevice& device() const { return *device_; }
    // The current device's page matrix and imageable extent (see device_space.h), which
    // every page and sheet writes.
    const std::string& pageMatrix() const { return pageMatrix_; }
    const std::string& imageableExtent() const { return imageableExtent_; }

    void Write(const std::string& text) { device_->stream += text; }

    // The content of a page from the document's source; false when it has none.
    bool WriteContent(const PageSource& source, int page) {
        return source && source(page, device_->stream);
    }

    // A page's part of the job begins: the part before it goes to the spool, which takes
    // the new page.
    void StartPagePart() {
        if (!spool_)
            return;
        EndPart();
        spool_->StartPage();
        pageOpen_ = true;
    }

    // The rest of the job goes to the spool.
    void EndJob() {
        if (spool_)
            EndPart();
    }

    // Whether the job went on in another device since the last call.
    bool TakeReset() { return std::exchange(reset_, false); }

    // The current device's option of the printer description's Duplex feature, in a feature
    // bracket, unless it is the option in effect: the job starts one-sided, the printer's
    // default, so a one-sided job selects nothing and a reset selects the option it changes.
    void SelectDuplex() {
        LONG option = DuplexOptionIndex(device_->devmode.publicPart()->dmDuplex);
        if (option == duplex_)
            return;
        duplex_ = option;
        const DuplexOption& chosen = DuplexOptions()[option];
        WriteFeature("Duplex " + qd::ToUtf8(chosen.keyword), chosen.invocation);
    }

    // The current device's custom page size when its paper is the user-defined one, in a
    // feature bracket, unless it is the size in effect.
    void SelectCustomPageSize() {
        const DevModeBuffer& devmode = device_->devmode;
        std::string size;
        if (!devmode.empty() && devmode.publicPart()->dmPaperSize == DMPAPER_USER) {
            PageLayout layout = PageLayoutOf(devmode);
            size = std::to_string(layout.sheetWidth) + " " + std::to_string(layout.sheetHeight) +
                   " 0 0 0";
        }
        if (size == customSize_)
            return;
        customSize_ = size;
        if (!size.empty())
            WriteFeature("CustomPageSize True", size + "\n" + CustomPageSizeInvocation());
    }

    void Inject(DWORD point) {
        DWORD pluginResult = 0xFFFFFFFF;
        size_t before = device_->stream.size();
        HRESULT result =
            driver_.plugin()->Command(&device_->devobj, point, nullptr, 0, &pluginResult);
        if (injections_)
            injections_->push_back({point, result, pluginResult, device_->stream.substr(before)});
    }

    // The engine's call of a document function through the plug-in's hook or the driver.
    template <typename Function, typename... Args> bool Call(ULONG index, Args... args) {
        auto function = driver_.Graphics<Function>(*device_, index);
        return function && function(&device_->surface, args...);
    }

    // The application's ResetDC: a device for the new DEVMODE takes the place of the current
    // one through ResetPDEV, and the job goes on in it.
    bool Reset(const DevModeBuffer& devmode) {
        auto next = driver_.EnableDevice(devmode, {}, nullptr);
        if (!next)
            return false;
        driver_.ResetDevice(*device_, *next);
        next->stream = std::move(device_->stream);
        next->calls = std::move(device_->calls);
        driver_.DisableDevice(*device_);
        replacements_.push_back(std::move(next));
        device_ = replacements_.back().get();
        TakeSpace();
        reset_ = true;
        return true;
    }

private:
    void WriteFeature(const std::string& feature, const std::string& invocation) {
        Write("featurebegin{\n%%BeginFeature: *" + feature + "\n" + invocation +
              "\n%%EndFeature\n}featurecleanup\n");
    }

    void TakeSpace() {
        pageMatrix_ = PageMatrix(*device_);
        imageableExtent_ = ImageableExtent(*device_);
    }

    // Hands the stream written since the last part to the spool and ends the open page.
    void EndPart() {
        spool_->Write(device_->stream);
        device_->stream.clear();
        if (std::exchange(pageOpen_, false))
            spool_->EndPage();
    }

    const PsDriver& driver_;
    HostDevice& original_;
    HostDevice* device_;
    std::vector<std::unique_ptr<HostDevice>> replacements_;
    std::vector<Injection>* injections_;
    JobSpool* spool_;
    std::string pageMatrix_;
    std::string imageableExtent_;
    bool pageOpen_ = false;
    bool reset_ = false;
    LONG duplex_ = DuplexOptionIndex(DMDUP_SIMPLEX);
    std::string customSize_; // the custom page size in effect, empty for none
};

// A document name in a comment line: characters that would end the line become blanks.
std::string CommentText(const std::u16string& text) {
    std::string utf8 = qd::ToUtf8(text);
    for (char& c : utf8)
        if (static_cast<unsigned char>(c) < 0x20)
            c = ' ';
    return utf8;
}

// The device space of the job's current device as mysetup in userdict.
void WriteDeviceSpace(JobWriter& job) {
    job.Write("userdict /mysetup " + DeviceMatrix(job.device()) + " put\n");
}

void WriteHeader(JobWriter& job, const JobDescription& description, const PageLayout& layout) {
    job.Inject(PSINJECT_BEGINSTREAM);
    job.Write("%!PS-Adobe-3.0\n");
    job.Inject(PSINJECT_PSADOBE);
    job.Write("%%Title: " + CommentText(description.documentName) + "\n%%Creator: qdhost\n");
    job.Inject(PSINJECT_BOUNDINGBOX);
    job.Write("%%BoundingBox: 0 0 " + std::to_string(layout.sheetWidth) + " " +
              std::to_string(layout.sheetHeight) + "\n");
    job.Inject(PSINJECT_ORIENTATION);
    job.Write(layout.landscape ? "%%Orientation: Landscape\n" : "%%Orientation: Portrait\n");
    job.Inject(PSINJECT_PAGES);
    job.Write("%%Pages: (atend)\n");
    job.Inject(PSINJECT_PAGEORDER);
    job.Write("%%PageOrder: Ascend\n");
    for (DWORD point : {PSINJECT_DOCUMENTPROCESSCOLORS, PSINJECT_DOCNEEDEDRES})
        job.Inject(point);
    job.Write("%%DocumentNeededResources: font Helvetica\n");
    for (DWORD point : {PSINJECT_DOCSUPPLIEDRES, PSINJECT_COMMENTS})
        job.Inject(point);
    job.Write("%%EndComments\n%%BeginDefaults\n");
    job.Inject(PSINJECT_BEGINDEFAULTS);
    job.Inject(PSINJECT_ENDDEFAULTS);
    job.Write("%%EndDefaults\n%%BeginProlog\n");
    job.Inject(PSINJECT_BEGINPROLOG);
    job.Write(DriverProcSet());
    job.Inject(PSINJECT_ENDPROLOG);
    job.Write("QDNup begin nupclean end\n%%EndProlog\n%%BeginSetup\n");
    job.Inject(PSINJECT_BEGINSETUP);
    job.SelectCustomPageSize();
    job.SelectDuplex();
    job.Write("/Helvetica findfont 12 scalefont setfont\n");
    WriteDeviceSpace(job);
    if (layout.pagesPerSheet > 1)
        job.Write("QDNup begin\n");
    job.Inject(PSINJECT_ENDSETUP);
    job.Write("%%EndSetup\n");
}

bool StartsSheet(const PageLayout& layout, int page) {
    return layout.pagesPerSheet > 1 && (page - 1) % layout.pagesPerSheet == 0;
}

// The driver's own page setup, in the sheet's default user space: on the first page of a
// sheet of several pages, the end of the sheet before (unless the plug-in ended it already
// and made this line a comment), after a reset the device space again and the new device's
// duplex option when it changed, and the start of the sheet, whose pages N-up lays out in the
// device space.
void WriteSheetStart(JobWriter& job, const PageLayout& layout, int page) {
    if (StartsSheet(layout, page) && page > 1)
        job.Write("/finalpage where {pop finalpage} if\n");
    if (job.TakeReset()) {
        WriteDeviceSpace(job);
        job.SelectCustomPageSize();
        job.SelectDuplex();
    }
    if (StartsSheet(layout, page))
        job.Write(std::to_string(layout.angle) + " " + job.imageableExtent() + " " +
                  std::to_string(layout.columns) + " " + std::to_string(layout.rows) +
                  " nupsheet\n");
}

// The document draws its page in points (see JobDescription); the driver maps the page into
// its device space.
void WriteContent(JobWriter& job, const JobDescription& description, int page) {
    job.Write(job.pageMatrix() + " concat\n");
    if (job.WriteContent(description.pageContents, page))
        return;
    std::string top = std::to_string(PageSizeOf(job.device().devmode).height - 72);
    job.Write("newpath 72 " + top + " moveto 144 0 rlineto stroke\n72 " + top +
              " 24 sub moveto (Page " + std::to_string(page) + ") show\n");
}

bool WritePage(JobWriter& job, const JobDescription& description, const PageLayout& layout,
               int page) {
    std::string number = std::to_string(page);
    job.Inject(PSINJECT_PAGENUMBER);
    job.StartPagePart();
    job.Write("%%Page: " + number + " " + number + "\n");
    for (DWORD point : {PSINJECT_PAGEBBOX, PSINJECT_PLATECOLOR, PSINJECT_ENDPAGECOMMENTS})
        job.Inject(point);
    if (!job.Call<PFN_DrvStartPage>(INDEX_DrvStartPage))
        return false;
    job.Write("%%BeginPageSetup\n");
    job.Inject(PSINJECT_BEGINPAGESETUP);
    WriteSheetStart(job, layout, page);
    job.Inject(PSINJECT_VMSAVE);
    job.Write("/pgsave save def\nmysetup concat\n");
    job.Inject(PSINJECT_ENDPAGESETUP);
    job.Write("%%EndPageSetup\n");
    WriteContent(job, description, page);
    job.Inject(PSINJECT_VMRESTORE);
    job.Write("pgsave restore\n");
    job.Inject(PSINJECT_SHOWPAGE);
    job.Write("LH\n%%PageTrailer\n");
    job.Inject(PSINJECT_PAGETRAILER);
    return job.Call<PFN_DrvSendPage>(INDEX_DrvSendPage);
}

void WriteTrailer(JobWriter& job, const PageLayout& layout, int pages) {
    job.Write("%%Trailer\n");
    job.Inject(PSINJECT_TRAILER);
    if (layout.pagesPerSheet > 1)
        job.Write("/finalpage where {pop finalpage} if\nend\n");
    job.Inject(PSINJECT_PAGESATEND);
    job.Write("%%Pages: " + std::to_string(pages) + "\n");
    job.Inject(PSINJECT_DOCUMENTPROCESSCOLORSATEND);
    job.Inject(PSINJECT_EOF);
    job.Write("%%EOF\n");
    job.Inject(PSINJECT_ENDSTREAM);
}

} // namespace

PageSource ListedPages(std::vector<std::string> pages) {
    return [pages = std::move(pages)](int page, std::string& stream) {
        if (page < 1 || static_cast<size_t>(page) > pages.size())
            return false;
        stream += pages[page - 1];
        return true;
    };
}

bool PrintJob(const PsDriver& driver, HostDevice& device, const JobDescription& description,
              std::vector<Injection>* injections, JobSpool* spool) {
    JobWriter job(driver, device, injections, spool);
    PageLayout layout = PageLayoutOf(device.devmode);
    std::u16string name = description.documentName;
    if (!job.Call<PFN_DrvStartDoc>(INDEX_DrvStartDoc, name.data(), description.jobId))
        return false;
    WriteHeader(job, description, layout);
    for (int page = 1; page <= description.pages; ++page) {
        auto reset = description.resets.find(page);
        if (reset != description.resets.end() && !job.Reset(reset->second))
            return false;
        if (!WritePage(job, description, layout, page))
            return false;
    }
    WriteTrailer(job, layout, description.pages);
    if (!job.Call<PFN_DrvEndDoc>(INDEX_DrvEndDoc, FLONG{0}))
        return false;
    job.EndJob();
    return true;
}

int PagesPerSheet(const DevModeBuffer& devmode) {
    return PageLayoutOf(devmode).pagesPerSheet;
}

PageSize PageSizeOf(const DevModeBuffer& devmode) {
    PageLayout layout = PageLayoutOf(devmode);
    if (layout.pagesPerSheet > 1)
        return {layout.pageWidth, layout.pageHeight};
    return layout.landscape ? PageSize{layout.sheetHeight, layout.sheetWidth}
                            : PageSize{layout.sheetWidth, layout.sheetHeight};
}

} // namespace qdhost
