// ResolveBindingEdge: the automatic edge from paper, orientation and N-up, explicit edges,
// and the corner codes that follow.
#include <common/binding_edge.h>
#include <common/doc_settings_defaults.h>

#include <gmock/gmock.h>

namespace {

struct Case {
    const char* name;
    int edge;        // record's BindingEdge
    int orientation; // 1 portrait, 2 landscape
    int nup;
    int paper;
    int outPaper;
    // *corner holds a requested edge on entry, with -1 meaning none, and the corner code on
    // return.
    int requested; // value in *corner before the call
    int expectEdge;
    int expectCorner;
};

// With edge 0, paper, output paper, orientation and N-up choose the edge. An OutPaperSize of 357
// lets PaperSize decide, while 9, 294 and 356 decide in its place. A requested value of 0 or an
// edge overrides the record's edge.
const Case kCases[] = {
    {"auto portrait A4 1up", 0, 1, 0, 9, 357, -1, 1, 0},
    {"auto portrait A3 1up", 0, 1, 0, 8, 357, -1, 2, 6},
    {"auto landscape A4 2up", 0, 2, 1, 9, 357, -1, 1, 0},
    {"auto landscape A4 1up", 0, 2, 0, 9, 357, -1, 2, 2},
    {"auto portrait A3 6up", 0, 1, 3, 8, 357, -1, 1, 4},
    {"auto output paper decides", 0, 1, 0, 8, 9, -1, 1, 0},
    {"auto half sheet output", 0, 1, 0, 8, 294, -1, 1, 0},
    {"auto output 356 is not the original code", 0, 1, 0, 9, 356, -1, 2, 6},
    {"booklet landscape any paper", 0, 2, 6, 8, 357, -1, 2, 2},
    {"booklet portrait any paper", 0, 1, 6, 8, 357, -1, 1, 0},
    {"right portrait", 3, 1, 0, 9, 357, -1, 3, 1},
    {"right landscape", 3, 2, 0, 9, 357, -1, 3, 5},
    {"top portrait", 2, 1, 0, 9, 357, -1, 2, 6},
    {"left landscape", 1, 2, 0, 9, 357, -1, 1, 4},
    {"requested edge overrides the record", 1, 1, 0, 9, 357, 3, 3, 1},
    {"requested auto overrides the record", 3, 1, 0, 8, 357, 0, 2, 6},
    {"unknown edge gives the left corner", 7, 2, 0, 9, 357, -1, 7, 4},
};

TEST(ResolveBindingEdgeTest, EdgeAndCornerByCase) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DocSettings record;
        // Starts from the defaults, so only the five fields set below differ between cases.
        InitDocSettingsDefaults(&record);
        record.BindingEdge = static_cast<uint8_t>(c.edge);
        record.Orientation = static_cast<uint8_t>(c.orientation);
        record.Nup = static_cast<uint8_t>(c.nup);
        record.PaperSize = static_cast<int16_t>(c.paper);
        record.OutPaperSize = static_cast<int16_t>(c.outPaper);
        int corner = c.requested;
        EXPECT_EQ(ResolveBindingEdge(&record, &corner), c.expectEdge);
        EXPECT_EQ(corner, c.expectCorner);
        // With no request, a null corner pointer must give the same edge. The check is skipped
        // when there is a request, because the request changes the edge.
        if (c.requested < 0) {
            EXPECT_EQ(ResolveBindingEdge(&record, nullptr), c.expectEdge);
        }
    }
}

} // namespace
