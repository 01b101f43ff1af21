// Every control id that a page's code names (help pairs, bound settings, constraint marks,
// owner-drawn items, texts, permission lists) is a control of the page's template, or one
// of the few ids the pages name although no template holds them; those must really be
// absent, since a page that finds them would act on a control it does not expect.
#include "dialog_library.h"

#include <temp_root.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

struct PageNames {
    WORD templateId;
    std::vector<WORD> named;
    std::vector<WORD> absent;
};

// The ids the five document pages with a preview all name, frame and picture pane aside:
// favourites row, summary pane, hint area, Default and the view toggle.
#define DOCUMENT_PAGE_IDS 1081, 1082, 1083, 1084, 1075, 1013, 1014, 1022, 1080

const PageNames kPageNames[] = {
    // Basics. 1008 stands only in the help pairs; 1137 is the check box of the settings byte
    // that the page refreshes and resets but that the template does not show.
    {100,
     {DOCUMENT_PAGE_IDS,
      1228,
      1131,
      1044,
      1047,
      1085,
      1038,
      1139,
      1017,
      1019,
      1001,
      1000,
      1142,
      1024,
      1025,
      1069,
      1175,
      1176,
      1177,
      1023,
      1135,
      1042,
      1006,
      1065,
      1004,
      1003,
      1064,
      1002,
      1039,
      1009,
      1010,
      1078,
      1066,
      1008,
      1222,
      1012,
      1213,
      1141,
      1202,
      1200,
      1215,
      1005,
      1086,
      1088,
      1087,
      1089,
      1137},
     {1008, 1137}},
    // Layout.
    {101,
     {DOCUMENT_PAGE_IDS,
      1229,
      1131,
      1044,
      1047,
      1085,
      1018,
      1067,
      1020,
      1077,
      1076,
      1092,
      1040,
      1068,
      1090,
      1028,
      1027,
      1181,
      1182,
      1183,
      1184,
      1185,
      1186,
      1187,
      1188,
      1189,
      1143},
     {}},
    // Watermark. Its permission list names the picture pane 1131 of the other pages.
    {102,
     {DOCUMENT_PAGE_IDS, 1231, 1026, 1131, 1044, 1047, 1160, 1126, 1031, 1030, 1130, 1032, 1161,
      1033, 1162, 1034},
     {1131}},
    // Configure. 1060 is the text row "Consumables", which has no control on the page.
    {103, {1226, 1062, 1127, 1050, 1051, 1052, 1072, 1037, 1074, 1061, 1013, 1014, 1060}, {1060}},
    // Cover Page.
    {104,
     {DOCUMENT_PAGE_IDS,
      1230,
      1131,
      1044,
      1047,
      1085,
      1102,
      1150,
      1103,
      1104,
      1151,
      1105,
      1106,
      1152,
      1107,
      1108,
      1153,
      1109,
      1112,
      1154,
      1113,
      1114,
      1155,
      1115},
     {}},
    // Quality. Its permission list names the picture pane 1131 of the other pages.
    {106,
     {DOCUMENT_PAGE_IDS, 1232, 1132, 1131, 1224, 1219, 1201, 1095, 1035, 1036, 1216, 1223, 1203,
      1204, 1217, 1218, 1225, 1199, 1101},
     {1131}},
    // Version. 1174 is the text row "DriverInfo".
    {107, {1167, 1168, 1169, 1170, 1171, 1172, 1173, 1174}, {1174}},
    // Settings. 1129 is the text row "SetCustomPaper", which the page hides.
    {108, {1227, 1062, 1212, 1063, 1128, 1013, 1014, 1129}, {1129}},
};

void PrintTo(const PageNames& page, std::ostream* os) {
    *os << "template " << page.templateId;
}

bool Contains(const std::vector<WORD>& ids, WORD id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class PageControlNamesTest : public qdtest::RootedTest,
                             public ::testing::WithParamInterface<PageNames> {};

TEST_P(PageControlNamesTest, NamedIdsAreInTheTemplateOrKnownAbsent) {
    const PageNames& page = GetParam();
    qdtest::DialogLibrary library;
    auto dialog = library.Template(page.templateId);
    ASSERT_TRUE(dialog);
    std::vector<WORD> held;
    for (auto& item : dialog->items)
        held.push_back(item.id);

    for (WORD id : page.named)
        EXPECT_TRUE(Contains(held, id) || Contains(page.absent, id))
            << "control " << id << " is not in template " << page.templateId;
    for (WORD id : page.absent)
        EXPECT_FALSE(Contains(held, id))
            << "control " << id << " should be absent from template " << page.templateId;
}

std::string TemplateName(const ::testing::TestParamInfo<PageNames>& info) {
    return "Template" + std::to_string(info.param.templateId);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageControlNamesTest, ::testing::ValuesIn(kPageNames),
                         TemplateName);

} // namespace
