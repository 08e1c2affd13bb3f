// Road files served from the in-memory file table (real-time builds): the road and the file it
// includes are both found there. This executable supplies its own table.
#include <gtest/gtest.h>

#include "crg_test_support.h"
#include "generic/tnc_data_table.h"

namespace {

const char k_control[] = "$ROAD_CRG_FILE\n"
                         "tabled/minimal.crg\n"
                         "$\n";
const char k_self[] = "$ROAD_CRG_FILE\n"
                      "tabled/self.crg\n"
                      "$\n";

// The minimal road as a static text with its end known at compile time.
#define CRG_MINIMAL_ROAD                                                                                          \
    "$ROAD_CRG\nREFERENCE_LINE_START_U = 0.0\nREFERENCE_LINE_END_U = 4.0\nREFERENCE_LINE_INCREMENT = 1.0\n"      \
    "LONG_SECTION_V_RIGHT = -1.0\nLONG_SECTION_V_LEFT = 1.0\nLONG_SECTION_V_INCREMENT = 1.0\n$\n"                 \
    "$KD_DEFINITION\n#:LRFI\nD:long section 1,m\nD:long section 2,m\nD:long section 3,m\n$\n$$$$\n"               \
    " -0.020000  0.000000  0.020000\n -0.015000  0.010000  0.035000\n -0.010000  0.020000  0.050000\n"             \
    " -0.005000  0.030000  0.065000\n  0.000000  0.040000  0.080000\n"
const char k_minimal[] = CRG_MINIMAL_ROAD;

} // namespace

#define CRG_TABLE_ENTRY(name, text) {name, text, text, text + sizeof(text) - 1}

extern "C" const tnc_data_entry data_entries[] = {
    CRG_TABLE_ENTRY("tabled/minimal.crg", k_minimal),
    CRG_TABLE_ENTRY("tabled/control.crg", k_control),
    CRG_TABLE_ENTRY("tabled/self.crg", k_self),
};
extern "C" const int n_data_entries = sizeof(data_entries) / sizeof(data_entries[0]);

namespace {

using namespace crg_test;

TEST(CrgFileTable, RoadAndIncludedRoadComeFromTheTable)
{
#if !defined(TNC_FILE_TABLE)
    GTEST_SKIP() << "files come from disk in this build";
#endif
    message_capture messages;
    loaded direct("tabled/minimal.crg");
    ASSERT_GT(direct.id, 0);
    EXPECT_NEAR(direct.z(2.5, 0.5), 0.04125, 1e-6);
    loaded control("tabled/control.crg");
    ASSERT_GT(control.id, 0);
    EXPECT_EQ(control.z(2.5, 0.5), direct.z(2.5, 0.5));
    EXPECT_EQ(crgLoaderReadFile("tabled/self.crg"), 0);
    EXPECT_TRUE(messages.has(CRG_MSG_LEVEL_FATAL, "includes itself"));
    EXPECT_EQ(crgLoaderReadFile("tabled/none.crg"), 0);
}

} // namespace
