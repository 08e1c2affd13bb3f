// In-memory file table. This executable supplies its own table (data_entries / n_data_entries),
// which keeps the library's empty default out of the link. In the builds with the file table,
// tnc_fopen and its siblings are checked to serve it too.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_data_table.h"
#include "generic/tnc_file.h"

namespace {

// Runs the same checks through the table's own functions and, where TNC_FILE_TABLE is defined,
// through the public file functions as well. The texts below become entries of data_entries;
// apis() lists the function sets, and most tests loop over that list. A handle is opened by name,
// read until a read gives 0, and closed. Open handles are a limited resource shared by the
// process, so tests have to close what they open. The characters of this text are all different,
// so a read from a wrong position shows up in a comparison.
const char k_road[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX"; // 60 bytes
const char k_backup[] = "backup content";
const char k_first[] = "first";
const char k_second[] = "second copy";
const char k_empty[] = "";

// The tests below use 60, and the 39 left after reading 21, as plain numbers, so a change to the
// text must fail here first.
static_assert(sizeof(k_road) - 1 == 60, "the road entry holds 60 bytes");

} // namespace

// The last field points just past the content and leaves out the terminator. The text must be an
// array, since sizeof on a pointer would give a wrong end.
#define TNC_TEST_ENTRY(name, text) {name, text, text, text + sizeof(text) - 1}

// The order matters: the second "dup.txt" must come after the first to be the one found. The null
// row stands before "broken.txt", so a search that stopped at it would miss that entry. Written
// directly after extern "C", the const array has external linkage, which the library needs to find
// it.
extern "C" const tnc_data_entry data_entries[] = {
    TNC_TEST_ENTRY("road.crg", k_road),
    TNC_TEST_ENTRY("road.crg.bak", k_backup),
    TNC_TEST_ENTRY("dup.txt", k_first),
    TNC_TEST_ENTRY("dup.txt", k_second),
    TNC_TEST_ENTRY("empty.txt", k_empty),
    {nullptr, nullptr, nullptr, nullptr},
    {"broken.txt", k_road + 10, k_road + 10, k_road}, // end before start
};
// Derived from the array, so new rows are counted at once; the null row counts too.
extern "C" const int n_data_entries = sizeof(data_entries) / sizeof(data_entries[0]);

namespace {

// The four lookups under test, so that one table of checks serves both entry points.
struct file_api {
    // Shown by SCOPED_TRACE, so a failure tells which set of functions was in use.
    const char *name;
    // Takes no mode, which is why tnc_fopen needs the small adapter public_open.
    void *(*open)(const char *name);
    int (*stat)(const char *name, size_t *size);
    size_t (*read)(void *buffer, size_t item_size, size_t count, void *handle);
    int (*close)(void *handle);
};

#if defined(TNC_FILE_TABLE)
// Fixes the mode to "rb", so that tnc_fopen fits the one-argument open pointer.
void *public_open(const char *name)
{
    return tnc_fopen(name, "rb");
}
#endif

std::vector<file_api> apis()
{
    std::vector<file_api> list = {
        {"table", tnc_data_table_fopen, tnc_data_table_stat, tnc_data_table_fread, tnc_data_table_fclose},
    };
#if defined(TNC_FILE_TABLE)
    // Added only where tnc_fopen and its siblings serve the table; elsewhere they would look for
    // these names on disk.
    list.push_back({"tnc_fopen", public_open, tnc_stat, tnc_fread, tnc_fclose});
#endif
    return list;
}

// handle => everything left to read, in chunks of 7 bytes
std::string read_all(const file_api &api, void *handle)
{
    std::string content;
    // Seven does not divide 60, so the road entry takes eight full reads, one short read of 4
    // bytes and a final 0.
    char chunk[7];
    size_t n;
    while ((n = api.read(chunk, 1, sizeof(chunk), handle)) > 0) {
        // Only the n bytes just read are added, because the rest of the chunk still holds older
        // data.
        content.append(chunk, n);
    }
    return content;
}

TEST(DataTable, NamesMatchExactlyAndTheLastMatchWins)
{
    for (const file_api &api : apis()) {
        SCOPED_TRACE(api.name);
        void *road = api.open("road.crg");
        ASSERT_NE(road, nullptr);
        EXPECT_EQ(read_all(api, road), k_road);
        EXPECT_EQ(api.close(road), 0);

        void *backup = api.open("road.crg.bak");
        ASSERT_NE(backup, nullptr);
        EXPECT_EQ(read_all(api, backup), k_backup);
        api.close(backup);

        void *dup = api.open("dup.txt");
        ASSERT_NE(dup, nullptr);
        EXPECT_EQ(read_all(api, dup), k_second);
        api.close(dup);

        // Covers shortened and lengthened names, a different case and the empty name. None may
        // match, even though "road" is the beginning of two entries.
        for (const char *name : {"road", "road.cr", "road.crg.", "ROAD.CRG", "", "dup.txt2"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(api.open(name), nullptr);
            size_t size = 999;
            EXPECT_EQ(api.stat(name, &size), -1);
            // A failed lookup must leave the caller's size alone.
            EXPECT_EQ(size, 999u);
        }
        EXPECT_EQ(api.open(nullptr), nullptr);
    }
}

TEST(DataTable, StatGivesTheSizeOfTheEntry)
{
    for (const file_api &api : apis()) {
        SCOPED_TRACE(api.name);
        size_t size = 0;
        EXPECT_EQ(api.stat("road.crg", &size), 0);
        EXPECT_EQ(size, 60u);
        EXPECT_EQ(api.stat("dup.txt", &size), 0);
        EXPECT_EQ(size, sizeof(k_second) - 1);
        EXPECT_EQ(api.stat("empty.txt", &size), 0);
        EXPECT_EQ(size, 0u);
        // Here the end lies 10 bytes before the start. Plain subtraction turned into size_t would
        // give a huge size, so the entry must count as empty.
        EXPECT_EQ(api.stat("broken.txt", &size), 0);
        EXPECT_EQ(size, 0u);
    }
}

TEST(DataTable, ReadingCopiesBytesUpToTheEndAndCloseRewinds)
{
    for (const file_api &api : apis()) {
        SCOPED_TRACE(api.name);
        void *handle = api.open("road.crg");
        ASSERT_NE(handle, nullptr);
        char buffer[128];
        // Asking for more than there is gives the 60 bytes available, and the next read gives 0.
        EXPECT_EQ(api.read(buffer, 1, 100, handle), 60u);
        EXPECT_EQ(std::memcmp(buffer, k_road, 60), 0);
        EXPECT_EQ(api.read(buffer, 1, 100, handle), 0u);
        EXPECT_EQ(api.close(handle), 0);

        handle = api.open("road.crg");
        // Bytes, not items: 3 items of 7 bytes, then what is left whatever the item size.
        EXPECT_EQ(api.read(buffer, 7, 3, handle), 21u);
        EXPECT_EQ(std::memcmp(buffer, k_road, 21), 0);
        // The product of the two sizes does not fit in size_t. The copy must still be limited to
        // the 60 - 21 = 39 bytes left, which the buffer can hold.
        EXPECT_EQ(api.read(buffer, SIZE_MAX, 2, handle), 39u);
        EXPECT_EQ(std::memcmp(buffer, k_road + 21, 39), 0);
        EXPECT_EQ(api.read(buffer, 1, 0, handle), 0u);
        EXPECT_EQ(api.read(nullptr, 1, 10, handle), 0u);
        api.close(handle);

        void *empty = api.open("empty.txt");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(api.read(buffer, 1, 10, empty), 0u);
        api.close(empty);
        void *broken = api.open("broken.txt");
        ASSERT_NE(broken, nullptr);
        EXPECT_EQ(api.read(buffer, 1, 10, broken), 0u);
        api.close(broken);
    }
}

TEST(DataTable, EachOpenHasItsOwnPosition)
{
    for (const file_api &api : apis()) {
        SCOPED_TRACE(api.name);
        void *first = api.open("road.crg");
        void *second = api.open("road.crg");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Two handles for the same name must differ, since each has to carry its own read
        // position.
        EXPECT_NE(first, second);
        char a[10];
        char b[10];
        EXPECT_EQ(api.read(a, 1, 10, first), 10u);
        EXPECT_EQ(api.read(b, 1, 10, second), 10u);
        EXPECT_EQ(std::memcmp(a, k_road, 10), 0);
        EXPECT_EQ(std::memcmp(b, k_road, 10), 0);
        // Closing one leaves the other where it was.
        EXPECT_EQ(api.close(first), 0);
        // The second handle goes on at byte 10, although the first one has been closed in between.
        EXPECT_EQ(api.read(b, 1, 10, second), 10u);
        EXPECT_EQ(std::memcmp(b, k_road + 10, 10), 0);
        EXPECT_EQ(api.close(second), 0);
    }
}

TEST(DataTable, UnknownOrClosedHandlesAreRefused)
{
    for (const file_api &api : apis()) {
        SCOPED_TRACE(api.name);
        char buffer[8];
        int not_a_handle = 0;
        EXPECT_EQ(api.close(nullptr), -1);
        // A valid address that never came from open; it must be recognised as foreign and not used
        // as a handle.
        EXPECT_EQ(api.close(&not_a_handle), -1);
        // Even a pointer to an entry's own content is not a handle. The cast only removes const to
        // fit the parameter.
        EXPECT_EQ(api.close(const_cast<char *>(k_road)), -1);
        EXPECT_EQ(api.read(buffer, 1, 8, &not_a_handle), 0u);
        void *handle = api.open("road.crg");
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(api.close(handle), 0);
        // No open happens in between, so the handle's place has not been given out again and a
        // second close must fail.
        EXPECT_EQ(api.close(handle), -1);
        EXPECT_EQ(api.read(buffer, 1, 8, handle), 0u);
    }
}

TEST(DataTable, OpenHandlesAreLimitedAndReleasedByClose)
{
    std::vector<void *> handles;
    // Needs every place to be free at the start, so a handle left open by an earlier test would
    // make this loop fail early.
    for (int i = 0; i < TNC_DATA_TABLE_MAX_OPEN; ++i) {
        void *handle = tnc_data_table_fopen("dup.txt");
        ASSERT_NE(handle, nullptr) << i;
        handles.push_back(handle);
    }
    // One handle beyond the limit is refused with null instead of replacing an open one.
    EXPECT_EQ(tnc_data_table_fopen("dup.txt"), nullptr);
    EXPECT_EQ(tnc_data_table_fclose(handles.back()), 0);
    handles.pop_back();
    // The place that was freed can be used for a different name.
    void *again = tnc_data_table_fopen("road.crg");
    EXPECT_NE(again, nullptr);
    handles.push_back(again);
    // Gives all places back for the tests that follow.
    for (void *handle : handles) {
        EXPECT_EQ(tnc_data_table_fclose(handle), 0);
    }
}

} // namespace
