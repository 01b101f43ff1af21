#include "xpp_info_record.h"

#include "bounded_text.h"
#include "text_cut.h"

bool JobInfoFromRecord(const void* bytes, size_t size, JobInfoBlock* block, int32_t* cutLength) {
    if (!bytes || size < kXppInfoRecordSize || !block || !cutLength)
        return false;
    const auto& record = *static_cast<const XppInfoRecord*>(bytes); // packed: any alignment
    // Each field's last byte is its terminator, whatever the file holds there.
    CopyBoundedText(block->JobName, sizeof block->JobName, record.JobName,
                    sizeof record.JobName - 1);
    CopyBoundedText(block->UserName, sizeof block->UserName, record.UserNameUtf8,
                    sizeof record.UserNameUtf8 - 1);
    CopyBoundedText(block->JobId.Text, sizeof block->JobId.Text, record.JobId.Text,
                    sizeof record.JobId.Text - 1);
    size_t nameLength = BoundedLength(block->JobName, sizeof block->JobName);
    int32_t cut = record.CutLength;
    if (cut < 0 || static_cast<size_t>(cut) > nameLength)
        *cutLength = -1;
    else
        *cutLength = static_cast<int32_t>(Utf8CutLength(block->JobName, nameLength, cut));
    return true;
}
