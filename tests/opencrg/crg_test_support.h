// Helpers for the road-surface reader tests: road files written from the test in any data format,
// the sample roads' paths, a capture of the reader's messages, a scoped resource directory.
#pragma once

#include <ctype.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opencrg/crg_api.h"

// Tests that read files from disk cannot run where files come only from the in-memory table.
#if defined(TNC_FILE_TABLE)
#define CRG_SKIP_WITHOUT_DISK() GTEST_SKIP() << "files come from the in-memory table in this build"
#else
#define CRG_SKIP_WITHOUT_DISK() (void)0
#endif

namespace crg_test {

// The minimal straight road: 5 x 3, z = 0.01 u + 0.02 v + 0.005 u v.
inline const char *minimal_road()
{
    return "$CT\n"
           "Minimal test road: straight, 4 m long, 2 m wide,\n"
           "5 cross sections (du = 1 m) x 3 long sections (dv = 1 m).\n"
           "$\n"
           "$ROAD_CRG\n"
           "REFERENCE_LINE_START_U   =  0.0\n"
           "REFERENCE_LINE_END_U     =  4.0\n"
           "REFERENCE_LINE_INCREMENT =  1.0\n"
           "LONG_SECTION_V_RIGHT     = -1.0\n"
           "LONG_SECTION_V_LEFT      =  1.0\n"
           "LONG_SECTION_V_INCREMENT =  1.0\n"
           "$\n"
           "$KD_DEFINITION\n"
           "#:LRFI\n"
           "D:long section 1,m\n"
           "D:long section 2,m\n"
           "D:long section 3,m\n"
           "$\n"
           "$$$$\n"
           " -0.020000  0.000000  0.020000\n"
           " -0.015000  0.010000  0.035000\n"
           " -0.010000  0.020000  0.050000\n"
           " -0.005000  0.030000  0.065000\n"
           "  0.000000  0.040000  0.080000\n";
}

// Directory of the sample roads.
inline std::string sample_dir()
{
    return std::string(TNC_TEST_DATA_DIR) + "/crg";
}

// name => path of a text sample road
inline std::string sample(const std::string &name)
{
    return sample_dir() + "/crg-txt/" + name;
}

// => path of the binary sample road
inline std::string belgian_block()
{
    return sample_dir() + "/crg-bin/belgian_block.crg";
}

// => paths of every text sample road, sorted, then the binary one
inline std::vector<std::string> all_samples()
{
    std::vector<std::string> paths;
    for (const auto &entry : std::filesystem::directory_iterator(sample_dir() + "/crg-txt")) {
        paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    paths.push_back(belgian_block());
    return paths;
}

// name => path of a scratch file of the running test (tests run in parallel processes)
inline std::string scratch(const std::string &name)
{
    const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test_name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "none";
    for (char &c : test_name) {
        c = isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
    }
    const std::string dir = std::string(TNC_TEST_BINARY_DIR) + "/crg_scratch/" + test_name;
    std::filesystem::create_directories(dir);
    return dir + "/" + name;
}

// path, bytes => file written
inline void write_file(const std::string &path, const std::string &bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Messages the reader sent since the capture was made.
struct captured {
    int level;
    std::string text;
};
inline std::vector<captured> &messages()
{
    static std::vector<captured> list;
    return list;
}
inline int capture(int level, char *message)
{
    messages().push_back({level, message});
    return 0;
}
class message_capture {
public:
    message_capture()
    {
        messages().clear();
        crgMsgSetCallback(capture);
    }
    ~message_capture() { crgMsgSetCallback(nullptr); }
    // level, part => whether a message of that level contains the part
    bool has(int level, const std::string &part) const
    {
        for (const captured &m : messages()) {
            if (m.level == level && m.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

// TNC_RESOURCE_DIR set while it lives, restored after.
class resource_dir {
public:
    explicit resource_dir(const std::string &dir)
    {
        const char *old = getenv("TNC_RESOURCE_DIR");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        setenv("TNC_RESOURCE_DIR", dir.c_str(), 1);
    }
    ~resource_dir()
    {
        if (had_) {
            setenv("TNC_RESOURCE_DIR", old_.c_str(), 1);
        } else {
            unsetenv("TNC_RESOURCE_DIR");
        }
    }

private:
    bool had_;
    std::string old_;
};

// A synthetic straight road: nu cross-sections (du) of nv numbered cuts (dv, from v_right),
// optional heading/slope/banking channels ahead of the cuts.
struct road {
    int nu = 5;
    int nv = 3;
    double du = 1.0;
    double dv = 1.0;
    double v_right = -1.0;
    std::string extra_road;      // more $ROAD_CRG lines
    std::string extra_blocks;    // more blocks before the data
    std::function<double(int i, int j)> z = [](int i, int j) { return (i * 3 + j * 5 % 7) / 64.0; };
    std::function<double(int i)> phi;  // heading channel when set
    std::function<double(int i)> bank; // banking channel when set
};

// value => 10-character field
inline std::string field10(double value)
{
    char text[32];
    snprintf(text, sizeof(text), "%10.6f", value);
    return text;
}

// value => 20-character field
inline std::string field20(double value)
{
    char text[32];
    snprintf(text, sizeof(text), "%20.12f", value);
    return text;
}

// road => the row values in column order
inline std::vector<double> row_values(const road &r, int i)
{
    std::vector<double> values;
    if (r.phi) {
        values.push_back(r.phi(i));
    }
    if (r.bank) {
        values.push_back(r.bank(i));
    }
    for (int j = 0; j < r.nv; ++j) {
        values.push_back(r.z(i, j));
    }
    return values;
}

// road, format => the complete file text ("LRFI", "LDFI", "KRBI", "KDBI")
inline std::string make_road(const road &r, const std::string &format)
{
    std::string s = "$CT\nsynthetic road\n$\n$ROAD_CRG\n";
    s += "REFERENCE_LINE_START_U = 0.0\n";
    s += "REFERENCE_LINE_END_U = " + std::to_string((r.nu - 1) * r.du) + "\n";
    s += "REFERENCE_LINE_INCREMENT = " + std::to_string(r.du) + "\n";
    s += "LONG_SECTION_V_RIGHT = " + std::to_string(r.v_right) + "\n";
    s += "LONG_SECTION_V_LEFT = " + std::to_string(r.v_right + (r.nv - 1) * r.dv) + "\n";
    s += "LONG_SECTION_V_INCREMENT = " + std::to_string(r.dv) + "\n";
    s += r.extra_road;
    s += "$\n$KD_DEFINITION\n#:" + format + "\n";
    if (r.phi) {
        s += "D:reference line phi,rad\n";
    }
    if (r.bank) {
        s += "D:reference line banking,m/m\n";
    }
    for (int j = 1; j <= r.nv; ++j) {
        s += "D:long section " + std::to_string(j) + ",m\n";
    }
    s += "$\n" + r.extra_blocks + "$$$$\n";
    const bool text = format[2] == 'F';
    const bool single = format[1] == 'R';
    const size_t per_line = single ? 8 : 4;
    std::string binary;
    for (int i = 0; i < r.nu; ++i) {
        const std::vector<double> values = row_values(r, i);
        for (size_t k = 0; k < values.size(); ++k) {
            if (text) {
                s += single ? field10(values[k]) : field20(values[k]);
                if (k % per_line == per_line - 1 || k + 1 == values.size()) {
                    s += "\n";
                }
            } else if (single) {
                const float f = static_cast<float>(values[k]);
                uint32_t bits;
                memcpy(&bits, &f, 4);
                for (int b = 3; b >= 0; --b) {
                    binary += static_cast<char>((bits >> (8 * b)) & 0xff);
                }
            } else {
                uint64_t bits;
                memcpy(&bits, &values[k], 8);
                for (int b = 7; b >= 0; --b) {
                    binary += static_cast<char>((bits >> (8 * b)) & 0xff);
                }
            }
        }
    }
    if (!text) {
        // Binary rows are padded with NaN to whole 80-byte records.
        const std::string nan_bytes = single ? std::string("\x7f\xc0\x00\x00", 4)
                                             : std::string("\x7f\xf8\x00\x00\x00\x00\x00\x00", 8);
        while (binary.size() % 80 != 0) {
            binary += nan_bytes;
        }
        s += binary;
    }
    return s;
}

// A data set loaded with its modifiers applied and one contact point, released at the end.
class loaded {
public:
    explicit loaded(const std::string &path, bool apply_modifiers = true)
    {
        id = crgLoaderReadFile(path.c_str());
        if (id > 0) {
            if (apply_modifiers) {
                crgDataSetModifiersApply(id);
            }
            cp = crgContactPointCreate(id);
        }
    }
    ~loaded()
    {
        if (id > 0) {
            crgDataSetRelease(id);
        }
    }
    loaded(const loaded &) = delete;
    loaded &operator=(const loaded &) = delete;
    // x, y => height (NaN when the query fails)
    double z(double x, double y) const
    {
        double value = 0.0;
        return crgEvalxy2z(cp, x, y, &value) ? value : NAN;
    }
    int id = 0;
    int cp = -1;
};

} // namespace crg_test
