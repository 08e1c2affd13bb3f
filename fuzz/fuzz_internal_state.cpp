// Fuzz target: arbitrary bytes as an internal-state image handed to a live, initialised tyre
// through the exported interface.
//
// One simulation context with one tyre (tyre_car_fittyp62.tir, use mode 11114, internal solver)
// is made once and reused. Each input is given to tnc_api_tire_set_internal_state twice: padded or
// cut to the tyre's image size, and as it is with its own length. Beyond crashes and sanitizer
// reports the driver stops on three broken promises of the interface:
//   - a refused image (result 0) changed the tyre: its image read back differs from before;
//   - an accepted image (result 1) reads back otherwise, but for the tyre it names, which an image
//     of an earlier version leaves empty (the equation slot of id 0, the image's first bytes);
//   - an accepted image leaves the outputs of the following updates not finite.
// After an accepted image the context and the tyre are made again, so every input starts from the
// same tyre (tyre number 1 of a fresh context, which is what a saved image names).
//
// With TNC_FUZZ_SEED_DIR set in the environment the program writes seed images (a real image of
// the tyre at two moments, and an all-zero buffer) into that directory and exits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace {

constexpr int k_use_mode = 11114;
constexpr double k_time_step = 0.001;
// Past this simulated time the tyre is made again, so that an image restored with an old step
// counter never has to be integrated over a long stretch.
constexpr double k_time_limit = 2.0;

void silent_log(int, const char *) {}

struct fixture {
    tnc_api_simulation *simulation = nullptr;
    tnc_api_tire *tire = nullptr;
    double time = 0.0;
    size_t image_size = 0;
};

fixture g;

void tear_down()
{
    if (g.tire != nullptr) {
        tnc_api_tire_terminate(g.tire);
        g.tire = nullptr;
    }
    if (g.simulation != nullptr) {
        tnc_api_simulation_terminate(g.simulation);
        g.simulation = nullptr;
    }
}

// tyre, time => input of a wheel rolling straight ahead at 20 m/s with a little slip angle
void set_rolling_input(tnc_api_tire *tire, double time)
{
    double in[TNC_API_INPUT_SIZE] = {0};
    in[0] = time;
    in[1] = 20.0 * time;
    in[3] = 0.29;
    in[4] = 20.0;
    in[5] = 0.5;
    in[8] = 20.0 / 0.3;
    in[10] = 1.0;
    in[14] = 1.0;
    in[18] = 1.0;
    in[19] = 20.0 / 0.3 * time;
    in[20] = 20.0 / 0.3;
    tnc_api_tire_set_input(tire, in);
}

// n => n updates of the fixture's tyre; 1 when every one succeeded
int step(int n)
{
    int ok = 1;
    for (int i = 0; i < n; ++i) {
        g.time += k_time_step;
        set_rolling_input(g.tire, g.time);
        if (tnc_api_tire_update(g.tire) != 1) {
            ok = 0;
        }
    }
    return ok;
}

// => 1 when force, moment and all outputs are finite
int outputs_finite(double force[3], double moment[3], double varinf[TNC_API_VARINF_SIZE])
{
    if (tnc_api_tire_get_output(g.tire, force, moment, varinf, TNC_API_VARINF_SIZE) != 1) {
        return 0;
    }
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(force[i]) || !std::isfinite(moment[i])) {
            return 0;
        }
    }
    for (int i = 0; i < TNC_API_VARINF_SIZE; ++i) {
        if (!std::isfinite(varinf[i])) {
            return 0;
        }
    }
    return 1;
}

// => a fresh context with an initialised tyre stepped a few times; stops the program when that fails
void set_up()
{
    tear_down();
    g.simulation = tnc_api_simulation_create_with_logger(&silent_log);
    g.tire = g.simulation != nullptr ? tnc_api_tire_create(g.simulation) : nullptr;
    if (g.tire == nullptr) {
        std::fprintf(stderr, "fuzz_internal_state: cannot create the tyre\n");
        std::abort();
    }
    const std::string file = std::string(TNC_FUZZ_DATA_DIR) + "/tyre_car_fittyp62.tir";
    tnc_api_tire_initialize_simulation_mode(g.tire, k_use_mode);
    tnc_api_tire_initialize_tire_property_file(g.tire, file.c_str());
    tnc_api_tire_initialize_solver_mode(g.tire, 0);
    if (tnc_api_tire_init(g.tire) != 1) {
        std::fprintf(stderr, "fuzz_internal_state: cannot initialise the tyre from %s\n", file.c_str());
        std::abort();
    }
    g.time = 0.0;
    step(5);
    if (tnc_api_tire_get_required_internal_state_size(g.tire, &g.image_size) != 1 || g.image_size == 0) {
        std::fprintf(stderr, "fuzz_internal_state: no image size\n");
        std::abort();
    }
    double f[3], m[3], v[TNC_API_VARINF_SIZE];
    if (!outputs_finite(f, m, v)) {
        std::fprintf(stderr, "fuzz_internal_state: outputs of the fresh tyre are not finite\n");
        std::abort();
    }
}

// => the tyre's current image
std::vector<unsigned char> read_image()
{
    std::vector<unsigned char> image(g.image_size, 0);
    if (tnc_api_tire_get_internal_state(g.tire, image.data(), static_cast<int>(image.size())) != 1) {
        std::fprintf(stderr, "fuzz_internal_state: get_internal_state failed on a live tyre\n");
        std::abort();
    }
    return image;
}

// buffer, size => image offered to the tyre and the promises of the result checked; true when the
// tyre must be made again
bool offer(const void *buffer, int size)
{
    const std::vector<unsigned char> before = read_image();
    const int accepted = tnc_api_tire_set_internal_state(g.tire, buffer, size);
    if (accepted == 0) {
        const std::vector<unsigned char> after = read_image();
        if (after != before) {
            std::fprintf(stderr, "fuzz_internal_state: a refused image changed the tyre\n");
            std::abort();
        }
        return false;
    }
    if (accepted != 1) {
        std::fprintf(stderr, "fuzz_internal_state: set_internal_state returned %d\n", accepted);
        std::abort();
    }
    // An all-zero buffer restores nothing; any other image reads back as it was given.
    const unsigned char *given = static_cast<const unsigned char *>(buffer);
    std::vector<unsigned char> expected(given, given + g.image_size);
    if (std::all_of(expected.begin(), expected.end(), [](unsigned char b) { return b == 0; })) {
        expected = before;
    }
    const std::vector<unsigned char> after = read_image();
    const size_t named = sizeof(tnc_transient_ode);
    if (std::all_of(expected.begin(), expected.begin() + named, [](unsigned char b) { return b == 0; })) {
        std::copy(after.begin(), after.begin() + named, expected.begin());
    }
    if (after != expected) {
        std::fprintf(stderr, "fuzz_internal_state: an accepted image reads back otherwise\n");
        std::abort();
    }
    step(3);
    double f[3], m[3], v[TNC_API_VARINF_SIZE];
    if (!outputs_finite(f, m, v)) {
        std::fprintf(stderr, "fuzz_internal_state: outputs not finite after an accepted image: "
                             "F = (%g, %g, %g), M = (%g, %g, %g)\n",
                     f[0], f[1], f[2], m[0], m[1], m[2]);
        for (int i = 0; i < TNC_API_VARINF_SIZE; ++i) {
            if (!std::isfinite(v[i])) {
                std::fprintf(stderr, "  varinf[%d] = %g\n", i, v[i]);
            }
        }
        std::abort();
    }
    return true;
}

void write_seed(const std::string &dir, const char *name, const std::vector<unsigned char> &bytes)
{
    const std::string path = dir + "/" + name;
    FILE *f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "fuzz_internal_state: cannot write %s\n", path.c_str());
        std::exit(1);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *seed_dir = std::getenv("TNC_FUZZ_SEED_DIR");
    if (seed_dir != nullptr && seed_dir[0] != '\0') {
        set_up();
        write_seed(seed_dir, "image_t0005", read_image());
        step(20);
        write_seed(seed_dir, "image_t0025", read_image());
        write_seed(seed_dir, "image_zero", std::vector<unsigned char>(g.image_size, 0));
        tear_down();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (g.tire == nullptr || g.time > k_time_limit) {
        set_up();
    }
    if (step(2) != 1) {
        set_up();
    }
    // Padded with zeros or cut to the image size.
    std::vector<unsigned char> image(g.image_size, 0);
    std::memcpy(image.data(), data, size < image.size() ? size : image.size());
    if (offer(image.data(), static_cast<int>(image.size()))) {
        set_up();
    }
    // As it is, with its own length (the buffer is never NULL: a NULL buffer is a separate case).
    if (size <= 0x7fffffff) {
        static const unsigned char empty = 0;
        if (offer(size > 0 ? static_cast<const void *>(data) : &empty, static_cast<int>(size))) {
            set_up();
        }
    }
    return 0;
}
