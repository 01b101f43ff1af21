#include "ps_job.h"

#include <qd/platform.h>

namespace qdhost {
namespace {

class JobWriter {
public:
    JobWriter(const PsDriver& driver, HostDevice& device, std::vector<Injection>* injections)
        : driver_(driver), device_(device), injections_(injections) {}

    void Write(const std::string& text) { device_.stream += text; }

    void Inject(DWORD point) {
        DWORD pluginResult = 0xFFFFFFFF;
        HRESULT result =
            driver_.plugin()->Command(&device_.devobj, point, nullptr, 0, &pluginResult);
        if (injections_)
            injections_->push_back({point, result, pluginResult});
    }

    // The engine's call of a document function through the plug-in's hook or the driver.
    template <typename Function, typename... Args> bool Call(ULONG index, Args... args) {
        auto function = driver_.Graphics<Function>(device_, index);
        return function && function(&device_.surface, args...);
    }

private:
    const PsDriver& driver_;
    HostDevice& device_;
    std::vector<Injection>* injections_;
};

void WriteHeader(JobWriter& job, const JobDescription& description) {
    job.Inject(PSINJECT_BEGINSTREAM);
    job.Write("%!PS-Adobe-3.0\n");
    job.Inject(PSINJECT_PSADOBE);
    job.Write("%%Title: " + qd::ToUtf8(description.documentName) + "\n%%Creator: qdhost\n");
    for (DWORD point : {PSINJECT_BOUNDINGBOX, PSINJECT_ORIENTATION, PSINJECT_PAGES,
                        PSINJECT_PAGEORDER, PSINJECT_DOCUMENTPROCESSCOLORS, PSINJECT_DOCNEEDEDRES,
                        PSINJECT_DOCSUPPLIEDRES, PSINJECT_COMMENTS})
        job.Inject(point);
    job.Write("%%EndComments\n%%BeginDefaults\n");
    job.Inject(PSINJECT_BEGINDEFAULTS);
    job.Inject(PSINJECT_ENDDEFAULTS);
    job.Write("%%EndDefaults\n%%BeginProlog\n");
    job.Inject(PSINJECT_BEGINPROLOG);
    job.Inject(PSINJECT_ENDPROLOG);
    job.Write("%%EndProlog\n%%BeginSetup\n");
    job.Inject(PSINJECT_BEGINSETUP);
    job.Inject(PSINJECT_ENDSETUP);
    job.Write("%%EndSetup\n");
}

bool WritePage(JobWriter& job, int page) {
    std::string number = std::to_string(page);
    job.Inject(PSINJECT_PAGENUMBER);
    job.Write("%%Page: " + number + " " + number + "\n");
    for (DWORD point : {PSINJECT_PAGEBBOX, PSINJECT_PLATECOLOR, PSINJECT_ENDPAGECOMMENTS})
        job.Inject(point);
    if (!job.Call<PFN_DrvStartPage>(INDEX_DrvStartPage))
        return false;
    job.Write("%%BeginPageSetup\n");
    job.Inject(PSINJECT_BEGINPAGESETUP);
    job.Inject(PSINJECT_VMSAVE);
    job.Write("save\n");
    job.Inject(PSINJECT_ENDPAGESETUP);
    job.Write("%%EndPageSetup\nnewpath 72 72 moveto 144 0 rlineto stroke\n");
    job.Inject(PSINJECT_VMRESTORE);
    job.Write("restore\n");
    job.Inject(PSINJECT_SHOWPAGE);
    job.Write("showpage\n%%PageTrailer\n");
    job.Inject(PSINJECT_PAGETRAILER);
    return job.Call<PFN_DrvSendPage>(INDEX_DrvSendPage);
}

void WriteTrailer(JobWriter& job, int pages) {
    job.Write("%%Trailer\n");
    job.Inject(PSINJECT_TRAILER);
    job.Inject(PSINJECT_PAGESATEND);
    job.Write("%%Pages: " + std::to_string(pages) + "\n");
    job.Inject(PSINJECT_DOCUMENTPROCESSCOLORSATEND);
    job.Inject(PSINJECT_EOF);
    job.Write("%%EOF\n");
    job.Inject(PSINJECT_ENDSTREAM);
}

} // namespace

bool PrintJob(const PsDriver& driver, HostDevice& device, const JobDescription& description,
              std::vector<Injection>* injections) {
    JobWriter job(driver, device, injections);
    std::u16string name = description.documentName;
    if (!job.Call<PFN_DrvStartDoc>(INDEX_DrvStartDoc, name.data(), description.jobId))
        return false;
    WriteHeader(job, description);
    for (int page = 1; page <= description.pages; ++page)
        if (!WritePage(job, page))
            return false;
    WriteTrailer(job, description.pages);
    return job.Call<PFN_DrvEndDoc>(INDEX_DrvEndDoc, FLONG{0});
}

} // namespace qdhost
