// Messages: the installed callback, the level filter, the release text.
#include <gtest/gtest.h>

#include <string>

#include "crg_test_support.h"
#include "generic/tnc_version.h"

namespace {

using namespace crg_test;

TEST(CrgMsg, FatalAndWarningReachTheCallbackInfoDoesNot)
{
    CRG_SKIP_WITHOUT_DISK();
    // The local object hides the function of the same name, so the list is read as
    // crg_test::messages() below.
    message_capture messages;
    // scratch() creates only the directory, so the read fails with 0 and must leave at least one
    // message.
    EXPECT_EQ(crgLoaderReadFile(scratch("missing.crg").c_str()), 0);
    ASSERT_FALSE(crg_test::messages().empty());
    for (const captured &m : crg_test::messages()) {
        EXPECT_LE(m.level, CRG_MSG_LEVEL_NOTICE);
        EXPECT_LT(m.text.size(), 1024u);
        EXPECT_EQ(m.text.back(), '\n');
    }
    const std::string path = scratch("road.crg");
    write_file(path, minimal_road());
    // The list is shared and cleared only when a capture is made; without this the failed read's
    // messages would fail the last check.
    crg_test::messages().clear();
    loaded road(path);
    ASSERT_GT(road.id, 0);
    EXPECT_TRUE(crg_test::messages().empty()); // a good file reports only at INFO
}

TEST(CrgMsg, LongTextsAreCut)
{
    CRG_SKIP_WITHOUT_DISK();
    message_capture messages;
    // The 1500-character name alone exceeds the 1023 characters a message may hold, so a text
    // quoting it must be cut.
    const std::string name = scratch(std::string(1500, 'n'));
    EXPECT_EQ(crgLoaderReadFile(name.c_str()), 0);
    ASSERT_FALSE(crg_test::messages().empty());
    for (const captured &m : crg_test::messages()) {
        EXPECT_LE(m.text.size(), 1023u);
    }
}

TEST(CrgMsg, ReleaseTextNamesThisReaderItsVersionAndTheFormatItReads)
{
    // The version is the one the library's banner carries.
    char version[TNC_VERSION_TEXT_SIZE];
    // A failure ends the test here, before the unfilled buffer is read.
    ASSERT_EQ(tnc_get_kernel_version_number(version, sizeof(version)), 0);
    EXPECT_EQ(std::string(crgGetReleaseInfo()),
              "tarnic OpenCRG reader " + std::string(version) + ", reads OpenCRG road files of format version 1.x");
}

} // namespace
