// Fuzz target: arbitrary bytes as a road-surface file (text or binary data), loaded, modified,
// and evaluated around its reference line and far from it.
// With TNC_FUZZ_SEED_DIR set in the environment the program writes binary seed roads (float32
// and float64, with a heading channel) into that directory and exits.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// The reader's messages are dropped: hostile files produce many.
int quiet(int, char *)
{
    return 0;
}

// path, bytes, size => file written; whether it was
bool write_file(const std::string &path, const void *bytes, size_t size)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// value, bytes, width => value appended big-endian as float32 (4) or float64 (8)
void append_big_endian(std::string &bytes, double value, int width)
{
    uint64_t bits = 0;
    if (width == 4) {
        const float f = static_cast<float>(value);
        uint32_t b32;
        std::memcpy(&b32, &f, 4);
        bits = b32;
    } else {
        std::memcpy(&bits, &value, 8);
    }
    for (int b = width - 1; b >= 0; --b) {
        bytes += static_cast<char>((bits >> (8 * b)) & 0xff);
    }
}

// format, width => a small binary road with a heading channel and four cuts
std::string binary_seed(const char *format, int width)
{
    std::string s = "$ROAD_CRG\nREFERENCE_LINE_END_U = 5.0\nREFERENCE_LINE_INCREMENT = 0.5\n"
                    "LONG_SECTION_V_RIGHT = -1.5\nLONG_SECTION_V_INCREMENT = 1.0\n$\n$KD_DEFINITION\n#:";
    s += format;
    s += "\nD:reference line phi,rad\nD:long section 1,m\nD:long section 2,m\nD:long section 3,m\n"
         "D:long section 4,m\n$\n$$$$\n";
    std::string data;
    for (int i = 0; i <= 10; ++i) {
        append_big_endian(data, 0.02 * i, width);
        for (int j = 0; j < 4; ++j) {
            append_big_endian(data, 0.001 * ((i * 7 + j * 3) % 11), width);
        }
    }
    while (data.size() % 80 != 0) {
        append_big_endian(data, NAN, width);
    }
    return s + data;
}

std::string g_path;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    crgMsgSetCallback(quiet);
    const char *seed_dir = std::getenv("TNC_FUZZ_SEED_DIR");
    if (seed_dir != nullptr && seed_dir[0] != '\0') {
        const std::string krbi = binary_seed("KRBI", 4);
        const std::string kdbi = binary_seed("KDBI", 8);
        const bool ok = write_file(std::string(seed_dir) + "/seed_krbi.crg", krbi.data(), krbi.size()) &&
                        write_file(std::string(seed_dir) + "/seed_kdbi.crg", kdbi.data(), kdbi.size());
        std::exit(ok ? 0 : 1);
    }
    const char *tmp = std::getenv("TMPDIR");
    g_path = std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz_crg_reader_" + std::to_string(getpid()) + ".crg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!write_file(g_path, data, size)) {
        return 0;
    }
    const int id = crgLoaderReadFile(g_path.c_str());
    if (id <= 0) {
        return 0;
    }
    crgDataSetModifiersApply(id);
    const int cp = crgContactPointCreate(id);
    const crg_data_set *ds = crg_data_set_find(id);
    if (cp >= 0 && ds != nullptr) {
        const double u_first = ds->u_first;
        const double length = (ds->nu - 1) * ds->du;
        const double v_first = ds->v[0];
        const double width = ds->v[ds->nv - 1] - ds->v[0];
        for (int k = 0; k <= 24; ++k) {
            double x = 0.0;
            double y = 0.0;
            double heading = 0.0;
            crg_eval_uv2xy(ds, u_first + length * (k - 2) / 20.0, v_first + width * ((k * 7) % 13 - 2) / 8.0, &x, &y,
                           &heading);
            double z = 0.0;
            (void)crgEvalxy2z(cp, x, y, &z);
        }
        double z = 0.0;
        (void)crgEvalxy2z(cp, 1e9, -1e9, &z);
        (void)crgEvalxy2z(cp, 0.0, 0.0, &z);
    }
    crgDataSetRelease(id);
    return 0;
}
