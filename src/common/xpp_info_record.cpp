/*
 * Reads a job-information file for one spooler job: the trailer's tag and job id decide whether
 * the record is taken, each text is copied within its field, and the stored cut length is checked
 * against the copied job name.
 */
#include "xpp_info_record.h"

#include "bounded_text.h"
#include "text_cut.h"

namespace {

// Whether the file's trailer names this job.
bool NamesJob(const XppInfoJobTrailer& trailer, uint32_t spoolerJobId) {
    for (size_t i = 0; i < sizeof kXppJobTag; ++i) {
        if (trailer.Tag[i] != kXppJobTag[i])
            return false;
    }
    // Id 0 never matches, even when the trailer holds 0.
    return spoolerJobId != 0 && trailer.SpoolerJobId == spoolerJobId;
}

} // namespace

bool JobInfoFromRecord(const void* bytes, size_t size, uint32_t spoolerJobId, JobInfoBlock* block,
                       int32_t* cutLength) {
    if (!bytes || size < sizeof(XppInfoFile) || !block || !cutLength)
        return false;
    const auto& file = *static_cast<const XppInfoFile*>(bytes); // packed: any alignment
    if (!NamesJob(file.Job, spoolerJobId))
        return false;
    const XppInfoRecord& record = file.Record;
    // Each field's last byte is its terminator, whatever the file holds there.
    CopyBoundedText(block->JobName, sizeof block->JobName, record.JobName,
                    sizeof record.JobName - 1);
    CopyBoundedText(block->UserName, sizeof block->UserName, record.UserNameUtf8,
                    sizeof record.UserNameUtf8 - 1);
    CopyBoundedText(block->JobId.Text, sizeof block->JobId.Text, record.JobId.Text,
                    sizeof record.JobId.Text - 1);
    size_t nameLength = BoundedLength(block->JobName, sizeof block->JobName);
    int32_t cut = record.CutLength;
    // A negative cut, or one past the copied name (such as 10 for a 6-byte name), gives -1;
    // otherwise Utf8CutLength turns it into the returned length.
    if (cut < 0 || static_cast<size_t>(cut) > nameLength)
        *cutLength = -1;
    else
        *cutLength = static_cast<int32_t>(Utf8CutLength(block->JobName, nameLength, cut));
    return true;
}
