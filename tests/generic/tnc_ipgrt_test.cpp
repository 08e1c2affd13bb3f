// Real-time service layer: clean failure before a table is attached, forwarding once attached,
// and (in the builds that use it) the file helpers routed through it.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generic/tnc_file.h"
#include "generic/tnc_ipgrt.h"
#include "generic/tnc_types.h"
#include "support/log_capture.h"

#if defined(TNC_USE_IPGRT)
// Exists only in builds with TNC_USE_IPGRT, so each use in these tests sits behind the same guard.
extern "C" int tnc_test_attach_ipgrt(void);
#endif

namespace {

// A host table serving one in-memory "file" and counting what reaches it.
struct fake_host {
    // fake_fgetc reads input from position onward, and fake_vfprintf appends to output. The two
    // are separate, so text written through the table is never read back.
    std::string input;
    size_t position = 0;
    std::string output;
    // The counters go up on each call that reaches the table, whatever its result, so a test can
    // tell a forwarded call from one answered by the layer itself.
    int opens = 0, closes = 0, renames = 0, allocations = 0, frees = 0;
    std::string last_path, last_mode;
};
fake_host g_host;
// Only an identity to compare against: the address of g_host posing as a stream. It must never
// reach a real stdio function, which would treat the object as a FILE.
FILE *const k_fake_file = reinterpret_cast<FILE *>(&g_host);

void *fake_malloc(size_t size)
{
    ++g_host.allocations;
    return malloc(size);
}
void *fake_calloc(size_t count, size_t size)
{
    ++g_host.allocations;
    return calloc(count, size);
}
// Counts as an allocation of its own, even when it merely resizes an existing block.
void *fake_realloc(void *memory, size_t size)
{
    ++g_host.allocations;
    return realloc(memory, size);
}
void fake_free(void *memory)
{
    ++g_host.frees;
    free(memory);
}
// Opening rewinds input but leaves output as it was, even for mode "w". A test that wants to see
// only later writes has to clear output itself.
FILE *fake_fopen(const char *path, const char *mode)
{
    ++g_host.opens;
    g_host.last_path = path;
    g_host.last_mode = mode;
    g_host.position = 0;
    return k_fake_file;
}
int fake_fclose(FILE *file)
{
    ++g_host.closes;
    return file == k_fake_file ? 0 : EOF;
}
int fake_fgetc(FILE *file)
{
    if (file != k_fake_file || g_host.position >= g_host.input.size()) {
        return EOF;
    }
    // The cast keeps high bytes apart from EOF: where char is signed, 0xFF would come back as -1,
    // while here it is 255.
    return static_cast<unsigned char>(g_host.input[g_host.position++]);
}
int fake_vfprintf(FILE *file, const char *format, va_list arguments)
{
    if (file != k_fake_file) {
        return -1;
    }
    char buffer[512];
    // The result is the full formatted length, even if the buffer holds only the first 511
    // characters, so it can be larger than what output receives.
    const int n = vsnprintf(buffer, sizeof(buffer), format, arguments);
    g_host.output += buffer;
    return n;
}
int fake_rename(const char *from, const char *to)
{
    ++g_host.renames;
    // Both names go into one string, so a single comparison also checks their order.
    g_host.last_path = std::string(from) + "->" + to;
    return 0;
}

// The entries are positional and must follow the member order of ipgrt_services. A null entry is a
// service this host does not offer; the attached test relies on that for fputs and remove.
const ipgrt_services k_fake_services = {
    fake_malloc, fake_calloc, fake_realloc, fake_free, fake_fopen, fake_fclose, fake_fgetc, nullptr,
    fake_vfprintf, nullptr, nullptr, nullptr, nullptr, fake_rename, nullptr,
};

// Restores what the test harness attached (nothing outside the real-time builds).
class IpgrtLayer : public ::testing::Test {
protected:
    void SetUp() override { g_host = fake_host(); }
    // Runs after a failed assertion as well, so the fake table does not stay attached for later
    // tests.
    void TearDown() override
    {
#if defined(TNC_USE_IPGRT)
        tnc_test_attach_ipgrt();
#else
        IPGRT_Attach(nullptr);
#endif
    }
};

TEST_F(IpgrtLayer, CallsFailCleanlyWhileDetached)
{
    IPGRT_Attach(nullptr);
    EXPECT_EQ(ipgrt_is_attached(), TNC_FALSE);
    EXPECT_EQ(ipgrt_malloc(16), nullptr);
    EXPECT_EQ(ipgrt_calloc(2, 8), nullptr);
    EXPECT_EQ(ipgrt_realloc(nullptr, 8), nullptr);
    ipgrt_free(nullptr);
    // A stack address, which the real free could not accept, so forwarding it would be an error.
    int local = 0;
    ipgrt_free(&local); // nothing to forward to: must not be touched
    EXPECT_EQ(ipgrt_fopen("x", "r"), nullptr);
    EXPECT_EQ(ipgrt_fclose(k_fake_file), EOF);
    EXPECT_EQ(ipgrt_fgetc(k_fake_file), EOF);
    EXPECT_EQ(ipgrt_fputs("x", k_fake_file), EOF);
    EXPECT_EQ(ipgrt_fprintf(k_fake_file, "%d", 1), -1);
    // Left uninitialised on purpose of the checks below: with no table, neither call may transfer
    // a byte.
    char buffer[4];
    EXPECT_EQ(ipgrt_fread(buffer, 1, 4, k_fake_file), 0u);
    EXPECT_EQ(ipgrt_fwrite(buffer, 1, 4, k_fake_file), 0u);
    EXPECT_EQ(ipgrt_fflush(k_fake_file), EOF);
    EXPECT_NE(ipgrt_ferror(k_fake_file), 0);
    EXPECT_EQ(ipgrt_rename("a", "b"), -1);
    EXPECT_EQ(ipgrt_remove("a"), -1);
}

TEST_F(IpgrtLayer, AttachedTableReceivesTheCalls)
{
    // Fatal on failure, because everything after it depends on the fake table being in place.
    ASSERT_EQ(IPGRT_Attach(&k_fake_services), 0);
    EXPECT_EQ(ipgrt_is_attached(), TNC_TRUE);
    void *memory = ipgrt_malloc(8);
    ASSERT_NE(memory, nullptr);
    memory = ipgrt_realloc(memory, 16);
    ipgrt_free(memory);
    ipgrt_free(ipgrt_calloc(1, 1));
    // Three allocations are the malloc, the realloc and the calloc. The two frees are the resized
    // block and the calloc block.
    EXPECT_EQ(g_host.allocations, 3);
    EXPECT_EQ(g_host.frees, 2);

    g_host.input = "ab";
    FILE *file = ipgrt_fopen("some/path", "r");
    EXPECT_EQ(file, k_fake_file);
    EXPECT_EQ(g_host.last_path, "some/path");
    EXPECT_EQ(ipgrt_fgetc(file), 'a');
    EXPECT_EQ(ipgrt_fgetc(file), 'b');
    EXPECT_EQ(ipgrt_fgetc(file), EOF);
    // "7-x" has three characters, and that count has to come back through the variadic wrapper.
    EXPECT_EQ(ipgrt_fprintf(file, "%d-%s", 7, "x"), 3);
    EXPECT_EQ(g_host.output, "7-x");
    EXPECT_EQ(ipgrt_fclose(file), 0);
    EXPECT_EQ(ipgrt_rename("a", "b"), 0);
    EXPECT_EQ(g_host.last_path, "a->b");
    // Services the host left out fail as if detached.
    EXPECT_EQ(ipgrt_fputs("x", file), EOF);
    EXPECT_EQ(ipgrt_remove("a"), -1);
}

#if defined(TNC_USE_IPGRT)
TEST_F(IpgrtLayer, FileHelpersGoThroughTheAttachedTable)
{
    ASSERT_EQ(IPGRT_Attach(&k_fake_services), 0);
    // One line ends in CR LF and the other in LF, so the expected texts show that both endings are
    // stripped.
    g_host.input = "first line\r\nsecond\n";
    FILE *file = tnc_platform_fopen("model.tir", "r");
    ASSERT_EQ(file, k_fake_file);
    char line[32];
    EXPECT_EQ(tnc_read_line_with_checks(file, sizeof(line), line), 0);
    EXPECT_STREQ(line, "first line");
    // Returns the character that ended the line, unlike the checked variant above, which returns 0
    // for success.
    EXPECT_EQ(tnc_read_line(file, sizeof(line), line), '\n');
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(tnc_platform_fclose(file), 0);
    // Blocks come through the character call too: a host need not serve reads of blocks.
    g_host.input = "abc";
    // The position still stands at the end of the previous input, so the new text becomes readable
    // only through this open.
    file = tnc_platform_fopen("model.tir", "r");
    char block[8];
    // Asking for 8 bytes of a 3-byte input gives the short count 3, and the next call gives 0 at
    // the end.
    EXPECT_EQ(tnc_read_block(file, block, sizeof block), 3u);
    EXPECT_EQ(std::string(block, 3), "abc");
    EXPECT_EQ(tnc_read_block(file, block, sizeof block), 0u);
    EXPECT_EQ(tnc_platform_fclose(file), 0);

    const double values[] = {0.5};
    // 0.5 is exact in binary, so its sixteen decimals are all zeros and the text can be compared
    // literally.
    EXPECT_EQ(tnc_write_double_array_to_file("out.typarr", values, 1), 0);
    EXPECT_EQ(g_host.last_path, "out.typarr");
    EXPECT_EQ(g_host.last_mode, "w");
    EXPECT_EQ(g_host.output, "-1, 1\n0, 5.0000000000000000e-01\n");

    // The next check looks at the appended text alone, and the fake never truncates.
    g_host.output.clear();
    EXPECT_EQ(tnc_write_to_file("log.txt", "appended"), 0);
    EXPECT_EQ(g_host.last_mode, "a");
    EXPECT_EQ(g_host.output, "appended");
    EXPECT_EQ(tnc_clear_file("log.txt"), 0);
    EXPECT_EQ(g_host.last_mode, "w");
    EXPECT_EQ(tnc_rename_file_name("x", "y"), 0);
    EXPECT_EQ(g_host.renames, 1);
}

TEST_F(IpgrtLayer, FileHelpersFailCleanlyBeforeAttach)
{
    // The registry's memory comes from the layer too: create it while attached.
    tnc_test::log_capture log;
    IPGRT_Attach(nullptr);
    const double values[] = {0.5};
    EXPECT_EQ(tnc_write_double_array_to_file("out.typarr", values, 1), -1);
    EXPECT_EQ(tnc_write_to_file("log.txt", "x"), -1);
    EXPECT_EQ(tnc_clear_file("log.txt"), 0); // cannot be read: left alone
    EXPECT_NE(tnc_rename_file_name("x", "y"), 0);
    EXPECT_EQ(tnc_platform_fopen("model.tir", "r"), nullptr);
    // log is destroyed at the end of this body, before TearDown runs, so the table must be back by
    // then for the registry's memory to be released through it.
    tnc_test_attach_ipgrt();
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "IO error : could not open file out.typarr. \n"));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "IO error : could not open file log.txt. \n"));
}
#endif

} // namespace
