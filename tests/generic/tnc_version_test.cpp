// Version getters (bounded by the caller's buffer size) and the banner.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "generic/tnc_log.h"
#include "generic/tnc_version.h"
#include "support/log_capture.h"
#include "tnc_repository_id.h"

namespace {

// A buffer with a fence behind the part handed out, to see any write beyond the given size.
struct fenced_buffer {
    char bytes[80];
    // The fill byte differs from a terminator and from the text the getters write, so a byte they
    // touched no longer reads as '#'.
    explicit fenced_buffer() { memset(bytes, '#', sizeof(bytes)); }
    // The argument is the size given to the getter. Passing 0 demands that the whole buffer is
    // still untouched.
    bool fence_intact(size_t from) const
    {
        for (size_t i = from; i < sizeof(bytes); ++i) {
            if (bytes[i] != '#') {
                return false;
            }
        }
        return true;
    }
};

TEST(Version, Numbers)
{
    EXPECT_EQ(tnc_get_tarnic_version_major(), 2020);
    EXPECT_EQ(tnc_get_tarnic_version_minor(), 2);
    EXPECT_EQ(tnc_get_tarnic_patch_version(), 0);
}

TEST(Version, RepositoryIdIsTwelveHexDigits)
{
    const std::string id = TNC_REPOSITORY_ID;
    // An empty string would also pass the digit search below, so the length check is what rules it
    // out.
    ASSERT_EQ(id.size(), 12u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
}

struct bounded_case {
    size_t size;
    int result;
    const char *text;
};

TEST(Version, KernelVersionNumberStaysInsideTheBuffer)
{
    // "2020.2" takes six characters and a terminator, so 7 is the smallest size that succeeds.
    // With 6 the getter falls back to "0.0.0", which just fits, and smaller sizes cut that
    // fallback: 4 leaves "0.0" and 1 only the terminator.
    const bounded_case cases[] = {
        {32, 0, "2020.2"}, {7, 0, "2020.2"}, {6, -1, "0.0.0"}, {4, -1, "0.0"}, {1, -1, ""},
    };
    for (const bounded_case &c : cases) {
        SCOPED_TRACE(c.size);
        fenced_buffer buffer;
        EXPECT_EQ(tnc_get_kernel_version_number(buffer.bytes, c.size), c.result);
        EXPECT_STREQ(buffer.bytes, c.text);
        EXPECT_TRUE(buffer.fence_intact(c.size));
    }
    // With size 0 not even a terminator may be written.
    fenced_buffer untouched;
    EXPECT_EQ(tnc_get_kernel_version_number(untouched.bytes, 0), -1);
    EXPECT_TRUE(untouched.fence_intact(0));
    EXPECT_EQ(tnc_get_kernel_version_number(nullptr, 32), -1);
}

TEST(Version, RepositoryVersionStaysInsideTheBuffer)
{
    const std::string full = std::string("(") + TNC_REPOSITORY_ID + ")";
    fenced_buffer buffer;
    EXPECT_EQ(tnc_get_repository_version(buffer.bytes, 64), 0);
    EXPECT_EQ(buffer.bytes, full);

    fenced_buffer exact;
    EXPECT_EQ(tnc_get_repository_version(exact.bytes, full.size() + 1), 0);
    EXPECT_EQ(exact.bytes, full);
    EXPECT_TRUE(exact.fence_intact(full.size() + 1));

    // A short buffer keeps the beginning of the real text here, not a fallback: size 5 holds the
    // bracket, three digits and the terminator.
    fenced_buffer small;
    EXPECT_EQ(tnc_get_repository_version(small.bytes, 5), -1);
    EXPECT_EQ(std::string(small.bytes), full.substr(0, 4));
    EXPECT_TRUE(small.fence_intact(5));
    EXPECT_EQ(tnc_get_repository_version(small.bytes, 0), -1);
    EXPECT_EQ(tnc_get_repository_version(nullptr, 10), -1);
}

TEST(Version, LibraryStatusZeroFillsItsBuffer)
{
    fenced_buffer buffer;
    EXPECT_EQ(tnc_get_library_status(buffer.bytes, TNC_LIBRARY_STATUS_SIZE), 0);
    EXPECT_STREQ(buffer.bytes, "Release");
    // The buffer was filled with '#', so each zero from the end of the text up to the full size
    // must have been written by the getter.
    for (size_t i = strlen("Release"); i < TNC_LIBRARY_STATUS_SIZE; ++i) {
        EXPECT_EQ(buffer.bytes[i], '\0') << i;
    }
    EXPECT_TRUE(buffer.fence_intact(TNC_LIBRARY_STATUS_SIZE));

    fenced_buffer small;
    EXPECT_EQ(tnc_get_library_status(small.bytes, 4), -1);
    EXPECT_STREQ(small.bytes, "Rel");
    EXPECT_TRUE(small.fence_intact(4));
    EXPECT_EQ(tnc_get_library_status(nullptr, 32), -1);
}

TEST(Version, LogoIsLoggedAtInfoWithAnEmptyReleaseStatus)
{
    tnc_test::log_capture log;
    ASSERT_TRUE(log.active());
    EXPECT_EQ(tnc_write_logo(), 0);
    ASSERT_EQ(log.messages().size(), 1u);
    const tnc_test::logged_message &m = log.messages()[0];
    EXPECT_EQ(m.level, TNC_LOG_LEVEL_INFO);
    // The two blanks before the bracket are where the empty release status stands.
    EXPECT_EQ(m.message, std::string("Pelmar/Tarnic 2020.2  (") + TNC_REPOSITORY_ID + ")");
    EXPECT_EQ(m.function, "tnc_write_logo");
    EXPECT_GT(m.line, 0);
}

TEST(Version, LogoWithoutListenerStillSucceeds)
{
    // With logging shut down there is nobody to receive the banner, and that must not count as a
    // failure.
    tnc_log_uninit();
    EXPECT_EQ(tnc_write_logo(), 0);
}

} // namespace
