// Contact points: ids, reuse of freed slots, and their end with their data set.
#include <gtest/gtest.h>

#include <vector>

#include "crg_test_support.h"
#include "opencrg/crg_data_set.h"

namespace {

using namespace crg_test;

TEST(CrgContactPoint, IdsAreReusedAndDieWithTheirDataSet)
{
    CRG_SKIP_WITHOUT_DISK();
    message_capture messages;
    const std::string path = scratch("road.crg");
    write_file(path, minimal_road());
    const int a = crgLoaderReadFile(path.c_str());
    const int b = crgLoaderReadFile(path.c_str());
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    const int p0 = crgContactPointCreate(a);
    const int p1 = crgContactPointCreate(b);
    const int p2 = crgContactPointCreate(a);
    EXPECT_EQ(p0, 0);
    EXPECT_EQ(p1, 1);
    EXPECT_EQ(p2, 2);
    EXPECT_EQ(crgContactPointDelete(p1), 1);
    EXPECT_EQ(crgContactPointDelete(p1), 0);
    EXPECT_EQ(crgContactPointDelete(-1), 0);
    EXPECT_EQ(crgContactPointCreate(b), 1); // the freed slot first
    EXPECT_EQ(crgContactPointCreate(12345), -1);
    EXPECT_TRUE(messages.has(CRG_MSG_LEVEL_FATAL, "invalid data set"));

    // Releasing a data set deletes its contact points and no others.
    EXPECT_EQ(crgDataSetRelease(a), 1);
    double z = 1.0;
    EXPECT_EQ(crgEvalxy2z(p0, 1.0, 0.0, &z), 0);
    EXPECT_EQ(crgEvalxy2z(p2, 1.0, 0.0, &z), 0);
    EXPECT_EQ(crgEvalxy2z(1, 1.0, 0.0, &z), 1);
    EXPECT_NEAR(z, 0.01, 1e-7);
    EXPECT_EQ(crgContactPointDelete(p0), 0);
    EXPECT_EQ(crgDataSetRelease(b), 1);
    EXPECT_EQ(crgEvalxy2z(1, 1.0, 0.0, &z), 0);
    EXPECT_EQ(crgDataSetRelease(b), 0);
}

// A contact point stays where it is while others are made and deleted around it: a tyre steps on
// it without a lock while other tyres are set up on other threads.
TEST(CrgContactPoint, StaysInPlaceWhileOthersComeAndGo)
{
    CRG_SKIP_WITHOUT_DISK();
    const std::string path = scratch("road.crg");
    write_file(path, minimal_road());
    loaded road(path);
    ASSERT_GT(road.id, 0);
    const crg_contact_point *first = crg_contact_point_find(road.cp);
    ASSERT_NE(nullptr, first);
    double z_before = 0.0;
    ASSERT_EQ(1, crgEvalxy2z(road.cp, 2.5, 0.5, &z_before));
    std::vector<int> others;
    for (int round = 0; round < 2; ++round) {
        for (int n = 0; n < 1000; ++n) {
            const int cp = crgContactPointCreate(road.id);
            ASSERT_GE(cp, 0);
            others.push_back(cp);
        }
        // Every id names its own contact point.
        for (int cp : others) {
            EXPECT_EQ(road.id, crg_contact_point_find(cp)->data_set->id);
            EXPECT_NE(first, crg_contact_point_find(cp));
        }
        EXPECT_EQ(first, crg_contact_point_find(road.cp));
        for (int cp : others) {
            EXPECT_EQ(1, crgContactPointDelete(cp));
        }
        others.clear();
        EXPECT_EQ(first, crg_contact_point_find(road.cp));
    }
    double z = 0.0;
    EXPECT_EQ(1, crgEvalxy2z(road.cp, 2.5, 0.5, &z));
    EXPECT_EQ(z_before, z);
    EXPECT_EQ(nullptr, crg_contact_point_find(1000000));
    EXPECT_EQ(nullptr, crg_contact_point_find(2147483647));
}

// A contact point takes the data set's options when it is made.
TEST(CrgContactPoint, CopiesTheOptions)
{
    CRG_SKIP_WITHOUT_DISK();
    std::string text = minimal_road();
    text.replace(text.find("$$$$"), 4, "$ROAD_CRG_OPTS\nBORDER_MODE_U = 0\n$\n$$$$");
    const std::string path = scratch("options.crg");
    write_file(path, text);
    loaded road(path);
    ASSERT_GT(road.id, 0);
    double z = 0.0;
    EXPECT_EQ(crgEvalxy2z(road.cp, 6.0, 0.0, &z), 0);
    EXPECT_EQ(crgEvalxy2z(road.cp, 3.0, 0.0, &z), 1);
}

} // namespace
