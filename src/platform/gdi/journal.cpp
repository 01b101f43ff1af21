// The draw journal and its control calls.
#include "journal.h"

#include "font_faces.h"

#include <vector>

namespace qd::gdi {
namespace {

// Never destroyed, so records can still be read or added while other statics are torn down.
std::vector<DrawRecord>& Records() {
    static auto* records = new std::vector<DrawRecord>;
    return *records;
}

} // namespace

// window is set only for window DCs; target is the handle of the DC's selected bitmap.
DrawRecord RecordFor(const char* call, const DeviceContext& dc) {
    DrawRecord record;
    record.call = call;
    record.dc = const_cast<DeviceContext&>(dc).Handle();
    record.window = dc.type == DeviceContext::Type::Window ? dc.window : nullptr;
    record.target = HandleOf<HBITMAP>(dc.state.bitmap.get());
    record.textColor = dc.state.textColor;
    record.bkColor = dc.state.bkColor;
    return record;
}

// Reads the selected font through its pointer, so the DC must have one.
void AddFont(DrawRecord& record, const DeviceContext& dc) {
    const LOGFONTW& log = dc.state.font->log;
    record.face = FaceNameOf(log);
    record.fontHeight = log.lfHeight;
    record.escapement = log.lfEscapement;
}

void Journal(DrawRecord record) {
    Records().push_back(std::move(record));
}

} // namespace qd::gdi

namespace qd {

// Returns a copy taken under the lock, so the caller can read it while drawing goes on.
std::vector<DrawRecord> DrawJournal() {
    auto guard = gdi::Lock();
    return gdi::Records();
}

void ClearDrawJournal() {
    auto guard = gdi::Lock();
    gdi::Records().clear();
}

} // namespace qd
