// Messages: the installed callback, the level filter, the release text.
#include <gtest/gtest.h>

#include "crg_test_support.h"

namespace {

using namespace crg_test;

TEST(CrgMsg, FatalAndWarningReachTheCallbackInfoDoesNot)
{
    CRG_SKIP_WITHOUT_DISK();
    message_capture messages;
    EXPECT_EQ(crgLoaderReadFile(scratch("missing.crg").c_str()), 0);
    ASSERT_FALSE(crg_test::messages().empty());
    for (const captured &m : crg_test::messages()) {
        EXPECT_LE(m.level, CRG_MSG_LEVEL_NOTICE);
        EXPECT_LT(m.text.size(), 1024u);
        EXPECT_EQ(m.text.back(), '\n');
    }
    const std::string path = scratch("road.crg");
    write_file(path, minimal_road());
    crg_test::messages().clear();
    loaded road(path);
    ASSERT_GT(road.id, 0);
    EXPECT_TRUE(crg_test::messages().empty()); // a good file reports only at INFO
}

TEST(CrgMsg, LongTextsAreCut)
{
    CRG_SKIP_WITHOUT_DISK();
    message_capture messages;
    const std::string name = scratch(std::string(1500, 'n'));
    EXPECT_EQ(crgLoaderReadFile(name.c_str()), 0);
    ASSERT_FALSE(crg_test::messages().empty());
    for (const captured &m : crg_test::messages()) {
        EXPECT_LE(m.text.size(), 1023u);
    }
}

TEST(CrgMsg, ReleaseText)
{
    EXPECT_STREQ(crgGetReleaseInfo(), "OpenCRG C-API release 1.1.1, January 17, 2017");
}

} // namespace
