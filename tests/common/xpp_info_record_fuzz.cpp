// Any bytes as a job-information file: the block read from them holds terminated texts and
// a cut length inside the job name.
#include <common/xpp_info_record.h>

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    JobInfoBlock block{};
    int32_t cut = -1;
    if (!JobInfoFromRecord(data, size, &block, &cut))
        return 0;
    size_t nameLength = strnlen(block.JobName, sizeof block.JobName);
    if (nameLength == sizeof block.JobName ||
        strnlen(block.UserName, sizeof block.UserName) == sizeof block.UserName ||
        strnlen(block.JobId.Text, sizeof block.JobId.Text) == sizeof block.JobId.Text || cut < -1 ||
        (cut >= 0 && static_cast<size_t>(cut) > nameLength))
        std::abort();
    return 0;
}
