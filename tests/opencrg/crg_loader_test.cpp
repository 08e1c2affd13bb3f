// Loading road files: the data formats, the header blocks, included files, and every refusal.
#include <gtest/gtest.h>

#include <math.h>

#include "crg_test_support.h"
#include "generic/tnc_memory.h"

namespace {

using namespace crg_test;

class CrgLoader : public ::testing::Test {
protected:
    void SetUp() override { CRG_SKIP_WITHOUT_DISK(); }
    message_capture messages_;
};

TEST_F(CrgLoader, MinimalRoadGivesTheBilinearSurface)
{
    const std::string path = scratch("minimal.crg");
    write_file(path, minimal_road());
    loaded road(path);
    ASSERT_GT(road.id, 0);
    ASSERT_GE(road.cp, 0);
    struct {
        double x, y, z;
    } const cases[] = {
        {2.5, 0.5, 0.04125}, {1, 0, 0.01}, {3, -1, -0.005}, {6, 0, 0.04}, {-2, 0.5, 0.01}, {2, 3, 0.05},
    };
    for (const auto &c : cases) {
        EXPECT_NEAR(road.z(c.x, c.y), c.z, 1e-6) << c.x << ", " << c.y;
    }
}

// The same grid, headings and banking written in every data format give the same heights.
TEST_F(CrgLoader, EveryDataFormatGivesTheSameHeights)
{
    road r;
    r.nu = 9;
    r.nv = 10; // 12 columns: text rows wrap onto a second line
    r.dv = 0.25;
    r.v_right = -1.0;
    // Values on a 1/64 grid are exact in every format.
    r.phi = [](int i) { return (i * i % 5) / 64.0; };
    r.bank = [](int i) { return (i % 3 - 1) / 64.0; };
    const char *formats[] = {"LRFI", "LDFI", "KRBI", "KDBI"};
    std::vector<std::vector<double>> heights;
    for (const char *format : formats) {
        const std::string path = scratch(std::string("formats_") + format + ".crg");
        write_file(path, make_road(r, format));
        loaded road(path);
        ASSERT_GT(road.id, 0) << format;
        std::vector<double> h;
        for (double x = -1.0; x < 10.0; x += 0.37) {
            for (double y = -1.5; y < 1.5; y += 0.21) {
                h.push_back(road.z(x, y));
            }
        }
        heights.push_back(h);
    }
    for (size_t f = 1; f < heights.size(); ++f) {
        ASSERT_EQ(heights[f].size(), heights[0].size());
        for (size_t k = 0; k < heights[0].size(); ++k) {
            ASSERT_EQ(heights[f][k], heights[0][k]) << formats[f] << " point " << k;
        }
    }
}

// Text quirks: Fortran exponents, "**unused**", a last row without terminator, CRLF lines.
TEST_F(CrgLoader, TextFieldsAndLineEnds)
{
    std::string text = minimal_road();
    // Fortran exponent and CRLF on one row, no terminator after the last row.
    const std::string row2 = " -0.010000  0.020000  0.050000\n";
    text.replace(text.find(row2), row2.size(), "-1.0000D-2 0.2000E-1  0.050000\r\n");
    text.pop_back();
    const std::string path = scratch("text_quirks.crg");
    write_file(path, text);
    loaded road(path);
    ASSERT_GT(road.id, 0);
    EXPECT_NEAR(road.z(2, -1), -0.01, 1e-7);
    EXPECT_NEAR(road.z(2, 0), 0.02, 1e-7);
    EXPECT_NEAR(road.z(4, 1), 0.08, 1e-7); // the unterminated last row is kept
}

// A keyword inside an open block ends that block and is itself lost, with its block's lines.
TEST_F(CrgLoader, KeywordInsideAnOpenBlockIsLost)
{
    std::string text = minimal_road();
    text.replace(text.find("D:long section 3,m\n$\n"), 21, "D:long section 3,m\n$ROAD_CRG_MODS\nSCALE_Z_GRID = 2\n$\n");
    const std::string path = scratch("lost_keyword.crg");
    write_file(path, text);
    loaded road(path);
    ASSERT_GT(road.id, 0);
    EXPECT_NEAR(road.z(2.5, 0.5), 0.04125, 1e-6);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_WARNING, "$ROAD_CRG_MODS"));
}

// A binary file whose u range asks for more rows than it holds is read up to its bytes.
TEST_F(CrgLoader, BinaryRowCountIsCappedByTheBytes)
{
    road r;
    r.nu = 6;
    r.extra_road = "REFERENCE_LINE_END_U = 500.0\n"; // overrides the true end, asks for 501 rows
    std::string text = make_road(r, "KRBI");
    const std::string path = scratch("binary_capped.crg");
    write_file(path, text);
    loaded road(path);
    ASSERT_GT(road.id, 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_WARNING, "cross sections"));
    // Past the rows present the last one is kept (padding rows of NaN are not data).
    EXPECT_EQ(road.z(5, 0), road.z(50, 0));
}

// A file without "#:" is binary float32 by the standard.
TEST_F(CrgLoader, MissingFormatMeansKrbi)
{
    road r;
    std::string text = make_road(r, "KRBI");
    text.erase(text.find("#:KRBI\n"), 7);
    const std::string path = scratch("no_format.crg");
    write_file(path, text);
    loaded with_default(path);
    write_file(scratch("with_format.crg"), make_road(r, "KRBI"));
    loaded explicit_format(scratch("with_format.crg"));
    ASSERT_GT(with_default.id, 0);
    EXPECT_EQ(with_default.z(2.3, 0.4), explicit_format.z(2.3, 0.4));
}

struct refusal {
    const char *name;
    std::function<std::string()> file;
    const char *message;
};

void PrintTo(const refusal &r, std::ostream *out)
{
    *out << r.name;
}

// text, from, to => text with the first occurrence of from replaced
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    const size_t at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

std::string minimal_with(const std::string &from, const std::string &to)
{
    return replaced(minimal_road(), from, to);
}

const refusal k_refusals[] = {
    {"zero u increment", [] { return minimal_with("INCREMENT =  1.0", "INCREMENT =  0.0"); }, "REFERENCE_LINE_INCREMENT"},
    {"negative u increment", [] { return minimal_with("INCREMENT =  1.0", "INCREMENT = -1.0"); }, "REFERENCE_LINE_INCREMENT"},
    {"zero v increment", [] { return minimal_with("V_INCREMENT =  1.0", "V_INCREMENT =  0"); }, "LONG_SECTION_V_INCREMENT"},
    {"zero length scale", [] { return minimal_with("$$$$", "$ROAD_CRG_MODS\nSCALE_LENGTH = 0\n$$$$"); }, "SCALE_LENGTH"},
    {"negative width scale", [] { return minimal_with("$$$$", "$ROAD_CRG_MODS\nSCALE_WIDTH = -2\n$$$$"); }, "SCALE_WIDTH"},
    {"unknown nan mode", [] { return minimal_with("$$$$", "$ROAD_CRG_MODS\nGRID_NAN_MODE = 3\n$$$$"); }, "GRID_NAN_MODE"},
    {"border mode out of range", [] { return minimal_with("$$$$", "$ROAD_CRG_OPTS\nBORDER_MODE_U = 5\n$$$$"); }, "BORDER_MODE_U"},
    {"one row", [] { return std::string(minimal_road()).substr(0, std::string(minimal_road()).find(" -0.015")); }, "at least 2"},
    {"one column",
     [] {
         road r;
         r.nv = 1;
         return make_road(r, "LRFI");
     },
     "at least 2"},
    {"binary with one row's bytes",
     [] {
         road r;
         r.nu = 2;
         std::string text = make_road(r, "KDBI");
         return text.substr(0, text.find("$$$$\n") + 5 + 3 * 8);
     },
     "at least 2"},
    {"long header line", [] { return minimal_with("REFERENCE_LINE_START_U   =  0.0", "REFERENCE_LINE_START_U = " + std::string(2000, '0')); }, "longer than"},
    {"nan header value", [] { return minimal_with("START_U   =  0.0", "START_U = nan"); }, "invalid value"},
    {"infinite header value", [] { return minimal_with("START_U   =  0.0", "START_U = 1e999"); }, "invalid value"},
    {"header value without number", [] { return minimal_with("START_U   =  0.0", "START_U = "); }, "invalid value"},
    {"infinite option", [] { return minimal_with("$$$$", "$ROAD_CRG_OPTS\nBORDER_OFFSET_U = inf\n$$$$"); }, "invalid value"},
    {"grid value beyond float", [] { return minimal_with(" -0.015000", "  1.0e+39 "); }, "out of range"},
    {"mixed cut kinds", [] { return minimal_with("D:long section 2,m", "D:long section at v = 0.0,m"); }, "mixed"},
    {"cut numbered twice", [] { return minimal_with("D:long section 2,m", "D:long section 1,m"); }, "each once"},
    {"cut unit not m", [] { return minimal_with("D:long section 2,m", "D:long section 2,mm"); }, "in m"},
    {"cuts on top of each other",
     [] {
         std::string t = minimal_with("D:long section 1,m", "D:long section at v = 0.0,m");
         t = replaced(t, "D:long section 2,m", "D:long section at v = 0.0000001,m");
         return replaced(t, "D:long section 3,m", "D:long section at v = 1.0,m");
     },
     "closer than"},
    {"unknown format", [] { return minimal_with("#:LRFI", "#:XXXX"); }, "unknown data format"},
    {"no data", [] { return std::string(minimal_road()).substr(0, std::string(minimal_road()).find("$$$$")); }, "no road data"},
    {"empty file", [] { return std::string(); }, "no road data"},
};

class CrgLoaderRefusal : public ::testing::TestWithParam<refusal> {
protected:
    void SetUp() override { CRG_SKIP_WITHOUT_DISK(); }
};

// A refused file gives 0, a FATAL message naming the fault, and registers nothing.
TEST_P(CrgLoaderRefusal, RefusedWithFatalMessage)
{
    message_capture messages;
    const std::string good = scratch("good.crg");
    write_file(good, minimal_road());
    const int before = crgLoaderReadFile(good.c_str());
    crgDataSetRelease(before);
    const std::string path = scratch("refused.crg");
    write_file(path, GetParam().file());
    EXPECT_EQ(crgLoaderReadFile(path.c_str()), 0);
    EXPECT_TRUE(messages.has(CRG_MSG_LEVEL_FATAL, GetParam().message));
    EXPECT_TRUE(messages.has(CRG_MSG_LEVEL_FATAL, "could not read file"));
    // Nothing stayed registered: the next data set takes the same id again.
    const int after = crgLoaderReadFile(good.c_str());
    EXPECT_EQ(after, before);
    crgDataSetRelease(after);
}

INSTANTIATE_TEST_SUITE_P(Faults, CrgLoaderRefusal, ::testing::ValuesIn(k_refusals),
                         [](const ::testing::TestParamInfo<refusal> &info) {
                             std::string name = info.param.name;
                             for (char &c : name) {
                                 c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST_F(CrgLoader, MissingFileIsRefused)
{
    EXPECT_EQ(crgLoaderReadFile(scratch("does_not_exist.crg").c_str()), 0);
    EXPECT_EQ(crgLoaderReadFile(""), 0);
    EXPECT_EQ(crgLoaderReadFile(nullptr), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "cannot find file"));
}

// Files that include themselves, directly or through others, stop with a message.
TEST_F(CrgLoader, IncludeCyclesAreRefused)
{
    const std::string self = scratch("include_self.crg");
    write_file(self, "$ROAD_CRG_FILE\n" + self + "\n$\n");
    EXPECT_EQ(crgLoaderReadFile(self.c_str()), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "includes itself"));

    const std::string a = scratch("include_a.crg");
    const std::string b = scratch("include_b.crg");
    write_file(a, "$ROAD_CRG_FILE\n" + b + "\n$\n");
    write_file(b, "$ROAD_CRG_FILE\n" + a + "\n$\n");
    EXPECT_EQ(crgLoaderReadFile(a.c_str()), 0);

    // A chain deeper than the limit, each file a different one.
    const std::string data = scratch("chain_data.crg");
    write_file(data, minimal_road());
    std::string next = data;
    for (int i = 0; i < 10; ++i) {
        const std::string link = scratch("chain_" + std::to_string(i) + ".crg");
        write_file(link, "$ROAD_CRG_FILE\n" + next + "\n$\n");
        next = link;
    }
    EXPECT_EQ(crgLoaderReadFile(next.c_str()), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "deeper than"));
    // A short chain loads.
    const std::string short_chain = scratch("chain_2.crg");
    const int id = crgLoaderReadFile(short_chain.c_str());
    EXPECT_GT(id, 0);
    crgDataSetRelease(id);
}

// The include path may be split over lines and name environment variables.
TEST_F(CrgLoader, IncludePathFromLinesAndEnvironment)
{
    const std::string data = scratch("env/minimal.crg");
    write_file(data, minimal_road());
    setenv("CRG_TEST_ROADS", scratch("env").c_str(), 1);
    const std::string control = scratch("env_control.crg");
    write_file(control, "$ROAD_CRG_FILE\n* the directory\n $CRG_TEST_ROADS/   ! comment\n minimal.crg\n$\n");
    loaded road(control);
    ASSERT_GT(road.id, 0);
    EXPECT_NEAR(road.z(2.5, 0.5), 0.04125, 1e-6);
    unsetenv("CRG_TEST_ROADS");
    EXPECT_EQ(crgLoaderReadFile(control.c_str()), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "CRG_TEST_ROADS"));
}

// The sample control files include their road through a path relative to the process; the
// resource directory makes it resolve. Their own blocks win: an empty modifier block leaves the
// road where the file puts it, NaN included; the others place it as the defaults do.
TEST_F(CrgLoader, SampleControlFilesIncludeTheirRoad)
{
    resource_dir dir(sample_dir() + "/crg-ref");
    loaded placed(sample("handmade_curved_banked_sloped.crg"));
    loaded unplaced(sample("handmade_curved_banked_sloped.crg"), false);
    ASSERT_GT(placed.id, 0);
    struct {
        const char *name;
        const loaded &expected;
    } const cases[] = {{"fileref.crg", unplaced}, {"fileref_mods.crg", placed}, {"fileref_opts.crg", placed}};
    for (const auto &c : cases) {
        loaded control(sample_dir() + "/crg-ref/" + c.name);
        ASSERT_GT(control.id, 0) << c.name;
        for (double x = 0.5; x < 20.0; x += 1.3) {
            for (double y = -1.2; y < 1.3; y += 0.4) {
                const double expected = c.expected.z(x, y);
                const double got = control.z(x, y);
                EXPECT_TRUE(isnan(expected) ? isnan(got) : got == expected) << c.name << " " << x << ", " << y;
            }
        }
    }
}

// A data section may come from one file only.
TEST_F(CrgLoader, SecondDataSectionIsRefused)
{
    const std::string data = scratch("data.crg");
    write_file(data, minimal_road());
    const std::string control = scratch("control.crg");
    write_file(control, "$ROAD_CRG_FILE\n " + data + "\n" + minimal_road());
    EXPECT_EQ(crgLoaderReadFile(control.c_str()), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "second data section"));
}

// The binary road as distributed lost six CR bytes to a line-end conversion; its headings are
// then read out of place, and the NaN among them refuses the file instead of building a line of NaN.
TEST_F(CrgLoader, BinaryRoadWithLostBytesIsRefused)
{
    std::ifstream in(belgian_block(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    {
        loaded whole(belgian_block());
        EXPECT_GT(whole.id, 0);
    }
    // Where the conversion dropped a CR, last first so that the earlier places stay where they are.
    const size_t restored[] = {1289672, 1127612, 874948, 361792, 262672, 135336};
    for (size_t at : restored) {
        ASSERT_LT(at + 1, bytes.size());
        ASSERT_EQ(bytes.substr(at, 2), "\r\n");
        bytes.erase(at, 1);
    }
    const std::string damaged = scratch("damaged.crg");
    write_file(damaged, bytes);
    EXPECT_EQ(crgLoaderReadFile(damaged.c_str()), 0);
    EXPECT_TRUE(messages_.has(CRG_MSG_LEVEL_FATAL, "invalid reference line value"));
}

// Data-set ids are the largest existing id + 1.
TEST_F(CrgLoader, DataSetIdsFollowTheLargest)
{
    const std::string path = scratch("ids.crg");
    write_file(path, minimal_road());
    const int a = crgLoaderReadFile(path.c_str());
    const int b = crgLoaderReadFile(path.c_str());
    const int c = crgLoaderReadFile(path.c_str());
    EXPECT_GE(a, 1);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(c, a + 2);
    EXPECT_EQ(crgDataSetRelease(b), 1);
    EXPECT_EQ(crgDataSetRelease(b), 0);
    const int d = crgLoaderReadFile(path.c_str());
    EXPECT_EQ(d, a + 3);
    EXPECT_EQ(crgDataSetRelease(c), 1);
    EXPECT_EQ(crgDataSetRelease(d), 1);
    const int e = crgLoaderReadFile(path.c_str());
    EXPECT_EQ(e, a + 1);
    crgDataSetRelease(a);
    crgDataSetRelease(e);
}

// Memory running out at any allocation of a load frees what was taken (checked by the leak
// sanitizer) and refuses the file; with enough memory the same file loads.
TEST_F(CrgLoader, OutOfMemoryAtEveryStepFreesEverything)
{
    resource_dir dir(sample_dir() + "/crg-ref");
    for (const std::string &path : {sample_dir() + "/crg-ref/fileref_opts.crg", belgian_block()}) {
        bool loaded_once = false;
        for (long n = 0; n < 200 && !loaded_once; ++n) {
            tnc_memory_fail_after(n);
            const int id = crgLoaderReadFile(path.c_str());
            int cp = -1;
            if (id > 0) {
                crgDataSetModifiersApply(id);
                cp = crgContactPointCreate(id);
            }
            const long refused = tnc_memory_injected_failures();
            tnc_memory_fail_after(-1);
            if (id > 0 && cp >= 0) {
                loaded_once = refused == 0;
            }
            if (id > 0) {
                EXPECT_EQ(crgDataSetRelease(id), 1);
            } else {
                EXPECT_GT(refused, 0) << path << " failed without memory shortage at " << n;
            }
        }
        EXPECT_TRUE(loaded_once) << path;
    }
}

} // namespace
