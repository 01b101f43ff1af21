// Any bytes as a job-information file read for job 7: the block read from them holds
// terminated texts and a cut length inside the job name. Where the first byte is odd, the
// trailer is made to name job 7, so that the record's fields are read from any bytes;
// otherwise the file is read as it is, trailer and all.
#include <common/xpp_info_record.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr uint32_t kJob = 7;
    std::vector<uint8_t> file(data, data + size);
    if (size >= sizeof(XppInfoFile) && data[0] & 1) {
        XppInfoJobTrailer trailer;
        std::memcpy(trailer.Tag, kXppJobTag, sizeof trailer.Tag);
        trailer.SpoolerJobId = kJob;
        std::memcpy(file.data() + offsetof(XppInfoFile, Job), &trailer, sizeof trailer);
    }
    JobInfoBlock block{};
    int32_t cut = -1;
    if (!JobInfoFromRecord(file.data(), file.size(), kJob, &block, &cut))
        return 0;
    size_t nameLength = strnlen(block.JobName, sizeof block.JobName);
    if (nameLength == sizeof block.JobName ||
        strnlen(block.UserName, sizeof block.UserName) == sizeof block.UserName ||
        strnlen(block.JobId.Text, sizeof block.JobId.Text) == sizeof block.JobId.Text || cut < -1 ||
        (cut >= 0 && static_cast<size_t>(cut) > nameLength))
        std::abort();
    return 0;
}
