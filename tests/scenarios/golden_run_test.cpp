// Golden run: every use mode, road, contact method, solver mode and tyre file the library accepts
// steps through one scripted manoeuvre, and the stand-alone evaluation sweeps its slips; the bits of
// every status and output are folded into one 64-bit digest per case and compared with the digests
// stored in tests/data/golden_run.txt (golden_run_x86.txt for the 32-bit builds, or
// golden_run_x86_emulated.txt where they run emulated). Any change of any output bit fails its case.
//
// The stored digests come from this test itself: after a change that is meant to change outputs,
// rerun it with TNC_GOLDEN_WRITE set, e.g.
//   TNC_GOLDEN_WRITE=1 ./build/normal/tests/scenarios/scenarios_golden_run_test
// which rewrites tests/data/golden_run.txt (review the diff: only the cases meant to change may);
// the 32-bit run likewise from build/scalexio-standin (on a machine that runs 32-bit programs natively
// for golden_run_x86.txt, under the emulator for golden_run_x86_emulated.txt).
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::data_file;

// 64-bit FNV-1a over raw bytes: every bit of every value counts.
struct digest {
    uint64_t h = 1469598103934665603ULL;
    void add(const void *data, size_t n)
    {
        const unsigned char *p = static_cast<const unsigned char *>(data);
        for (size_t k = 0; k < n; ++k) {
            h ^= p[k];
            h *= 1099511628211ULL;
        }
    }
    void add(int v) { add(&v, sizeof v); }
};

// A wavy host road with varying friction.
int wavy_road(double time, size_t n, const double *xyz, double *height, double *properties, void *user_data)
{
    (void)time;
    (void)user_data;
    for (size_t k = 0; k < n; ++k) {
        const double x = xyz[3 * k];
        const double y = xyz[3 * k + 1];
        height[k] = 0.004 * std::sin(3.0 * x) + 0.002 * y;
        properties[3 * k] = 0.9 + 0.05 * std::cos(x);
        properties[3 * k + 1] = 0.85;
        properties[3 * k + 2] = 0.0;
    }
    return 1;
}

struct tyre_case {
    std::string name;
    int use_mode;
    std::string tyre;
    std::string road1; // road file(s) for road type 2
    std::string road2;
    bool host_road;
    int solver_mode;
    int absrot;
    bool motorcycle;
    bool moving_road;
};

constexpr int k_steps = 300;
constexpr double k_dt = 0.001;

// case => digest of every status and output of the scripted manoeuvre
uint64_t run_tyre_case(const tyre_case &c)
{
    digest d;
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(nullptr);
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    d.add(tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
    d.add(tnc_api_tire_initialize_tire_property_file(tire, data_file(c.tyre).c_str()));
    if (!c.road1.empty()) {
        const std::string r2 = c.road2.empty() ? std::string() : data_file(c.road2);
        d.add(tnc_api_tire_initialize_opencrg_file_paths(tire, data_file(c.road1).c_str(),
                                                        c.road2.empty() ? nullptr : r2.c_str()));
    }
    if (c.host_road) {
        d.add(tnc_api_tire_initialize_external_road_callback(tire, &wavy_road, 7, nullptr));
    }
    d.add(tnc_api_tire_initialize_solver_mode(tire, c.solver_mode));
    if (c.moving_road) {
        d.add(tnc_api_tire_set_moving_road_friction(tire, 0.95, 0.9));
        d.add(tnc_api_tire_set_moving_road_curvature(tire, 0.01));
    }
    d.add(tnc_api_tire_initialize_absrot(tire, c.absrot));
    const int init = tnc_api_tire_init(tire);
    d.add(init);
    if (init == 1) {
        size_t n_states = 0;
        tnc_api_tire_get_state_size(tire, &n_states);
        std::vector<double> states(n_states + 1, 0.0);
        std::vector<double> derivatives(n_states + 1, 0.0);
        const double r = c.motorcycle ? 0.3 : 0.305;
        for (int k = 0; k < k_steps; ++k) {
            const double t = k * k_dt;
            api_test::wheel_state s;
            s.time = t;
            s.vx = 15.0 + 3.0 * std::sin(2.0 * t);
            s.x = 15.0 * t;
            s.y = 0.01 * std::sin(5.0 * t);
            s.z = 0.29 + 0.004 * std::sin(20.0 * t);
            s.vy = s.vx * 0.08 * std::sin(9.0 * t);
            s.vz = 0.08 * std::cos(20.0 * t);
            s.omega = s.vx * (1.0 - 0.12 * std::sin(11.0 * t)) / r;
            s.camber = (c.motorcycle ? 0.4 : 0.04) * std::sin(7.0 * t);
            if (c.moving_road) {
                // A road plane rising, sliding sideways and tilting slowly under the wheel.
                const double position[3] = {0.0, 0.0, 0.002 * std::sin(13.0 * t)};
                const double velocity[3] = {0.0, 0.05, 0.026 * std::cos(13.0 * t)};
                const double angular_velocity[3] = {0.01, 0.0, 0.0};
                const double a = 0.01 * t;
                const double orientation[9] = {1.0, 0.0, 0.0, 0.0, std::cos(a), std::sin(a), 0.0, -std::sin(a),
                                               std::cos(a)};
                d.add(tnc_api_tire_set_moving_road(tire, position, velocity, angular_velocity, orientation));
            }
            const std::array<double, 21> in = api_test::make_input(s);
            d.add(tnc_api_tire_set_input(tire, in.data()));
            if (c.solver_mode == 1 && k > 0) {
                d.add(tnc_api_tire_set_state(tire, states.data(), n_states));
            }
            d.add(tnc_api_tire_update(tire));
            double force[3];
            double moment[3];
            double varinf[TNC_API_VARINF_SIZE];
            d.add(tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE));
            d.add(force, sizeof force);
            d.add(moment, sizeof moment);
            d.add(varinf, sizeof varinf);
            if (c.solver_mode == 1) {
                if (k == 0) {
                    d.add(tnc_api_tire_get_initial_condition(tire, states.data(), nullptr, nullptr, n_states));
                }
                d.add(tnc_api_tire_get_state_derivative(tire, derivatives.data(), n_states));
                d.add(derivatives.data(), n_states * sizeof(double));
                // The host's explicit Euler step.
                for (size_t i = 0; i < n_states; ++i) {
                    states[i] += k_dt * derivatives[i];
                }
            }
        }
    }
    tnc_api_tire_terminate(tire);
    tnc_api_simulation_terminate(simulation);
    return d.h;
}

const char *const k_tyres[] = {"tyre_car_fittyp6.tir",  "tyre_car_fittyp60.tir", "tyre_car_fittyp61.tir",
                               "tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir", "tyre_motorcycle_fittyp62.tir"};

// => every case of the golden run
std::vector<tyre_case> tyre_cases()
{
    std::vector<tyre_case> cases;
    auto add = [&](int use_mode, const std::string &tyre, const std::string &road1 = "",
                   const std::string &road2 = "", bool host = false, int solver = 0, int absrot = 0,
                   bool moving = false) {
        std::ostringstream name;
        name << use_mode << ":" << tyre;
        if (!road1.empty()) {
            name << ":" << road1;
        }
        if (!road2.empty()) {
            name << "+" << road2;
        }
        if (host) {
            name << ":host";
        }
        if (moving) {
            name << ":moving";
        }
        name << ":solver" << solver << ":absrot" << absrot;
        cases.push_back(tyre_case{name.str(), use_mode, tyre, road1, road2, host, solver, absrot,
                                  tyre.find("motorcycle") != std::string::npos, moving});
    };
    // Every tyre file in every dynamics mode, combined slip on the flat road.
    for (const char *tyre : k_tyres) {
        for (int dynamics = 0; dynamics <= 3; ++dynamics) {
            add(11004 + 10 * dynamics, tyre);
        }
        add(11125, tyre);
    }
    // Every slip force mode in every dynamics mode.
    for (int dynamics = 0; dynamics <= 3; ++dynamics) {
        for (int slip = 0; slip <= 5; ++slip) {
            add(11100 + 10 * dynamics + slip, "tyre_car_fittyp62.tir");
        }
    }
    // Tyre sides and contact methods.
    for (int side = 1; side <= 4; ++side) {
        for (int contact = 0; contact <= 1; ++contact) {
            add(10004 + 1000 * side + 100 * contact + 20, "tyre_car_fittyp62.tir");
            add(10004 + 1000 * side + 100 * contact + 20, "tyre_motorcycle_fittyp62.tir");
        }
    }
    // Roads from files and from the host.
    const char *const roads[][2] = {{"road_plank_wide.rdf", ""},
                                    {"road_polyline_plateau.rdf", ""},
                                    {"rdf_plank.rdf", ""},
                                    {"rdf_polyline.rdf", ""},
                                    {"road_crg_curvature.crg", ""},
                                    {"road_crg_hole.crg", ""},
                                    {"road_crg_level.crg", "road_crg_friction.crg"},
                                    {"crg/crg-bin/belgian_block.crg", ""}};
    for (const auto &road : roads) {
        for (int dynamics = 0; dynamics <= 3; ++dynamics) {
            add(21104 + 10 * dynamics, "tyre_car_fittyp62.tir", road[0], road[1]);
        }
    }
    for (int dynamics = 0; dynamics <= 3; ++dynamics) {
        add(31104 + 10 * dynamics, "tyre_car_fittyp62.tir", "", "", true);
        add(1104 + 10 * dynamics, "tyre_motorcycle_fittyp62.tir", "", "", true);
    }
    // The host's own solver, and the quaternion belt.
    for (int dynamics = 0; dynamics <= 3; ++dynamics) {
        add(11104 + 10 * dynamics, "tyre_car_fittyp62.tir", "", "", false, 1);
    }
    add(11134, "tyre_car_fittyp62.tir", "", "", false, 0, 1);
    add(11134, "tyre_motorcycle_fittyp62.tir", "", "", false, 0, 1);
    // The enveloping contact on every kind of road, and the moving road.
    for (int dynamics = 0; dynamics <= 3; ++dynamics) {
        for (const char *tyre : {"tyre_car_fittyp62.tir", "tyre_motorcycle_fittyp62.tir"}) {
            add(11504 + 10 * dynamics, tyre);
            add(31504 + 10 * dynamics, tyre, "", "", true);
            add(1304 + 10 * dynamics, tyre, "", "", false, 0, 0, true);
            add(31304 + 10 * dynamics, tyre, "", "", true, 0, 0, true);
        }
        add(11504 + 10 * dynamics, "tyre_car_fittyp61.tir");
        add(11504 + 10 * dynamics, "tyre_car_fittyp6.tir");
        for (const char *road : {"road_plank_wide.rdf", "road_polyline_plateau.rdf", "crg/crg-bin/belgian_block.crg",
                                 "road_crg_hole.crg"}) {
            add(21504 + 10 * dynamics, "tyre_car_fittyp62.tir", road);
        }
    }
    add(11505, "tyre_car_fittyp62.tir"); // refused: turn slip needs a transient dynamics mode
    add(11525, "tyre_car_fittyp62.tir");
    add(11535, "tyre_car_fittyp62.tir", "", "", false, 0, 1);
    for (int dynamics = 0; dynamics <= 3; ++dynamics) {
        add(11504 + 10 * dynamics, "tyre_car_fittyp62.tir", "", "", false, 1);
    }
    return cases;
}

// use mode, tyre => digest of the stand-alone evaluation over a sweep of slips, loads and speeds
uint64_t run_mf_eval_case(int use_mode, const std::string &tyre)
{
    digest d;
    std::vector<double> typarr(TNC_API_TYPARR_SIZE);
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {};
    tnc_api_mf_eval_context *context =
        tnc_api_mf_eval_initialize(use_mode, data_file(tyre).c_str(), typarr.data(), typarr.size(), -1, nullptr,
                                   error_text);
    d.add(context != nullptr ? 1 : 0);
    d.add(typarr.data(), typarr.size() * sizeof(double));
    if (context != nullptr) {
        for (int k = 0; k < 200; ++k) {
            const double u = k / 200.0;
            double varinf[TNC_API_VARINF_SIZE];
            std::memset(varinf, 0, sizeof varinf);
            const double fz = 500.0 + 7000.0 * u;
            const double kappa = -0.4 + 0.8 * std::fmod(7.0 * u, 1.0);
            const double alpha = -0.3 + 0.6 * std::fmod(3.0 * u, 1.0);
            const double gamma = -0.1 + 0.2 * std::fmod(5.0 * u, 1.0);
            const double phi = 0.5 * std::sin(9.0 * u);
            const double vx = (k % 17 == 0) ? 0.0 : 1.0 + 40.0 * u;
            d.add(tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, varinf, fz, kappa, alpha, gamma, phi, vx));
            d.add(varinf, sizeof varinf);
        }
        tnc_api_mf_eval_terminate(context);
    }
    return d.h;
}

// => every (name, digest) of the golden run
std::map<std::string, uint64_t> compute_all()
{
    std::map<std::string, uint64_t> digests;
    for (const tyre_case &c : tyre_cases()) {
#if defined(TNC_FILE_TABLE)
        // OpenCRG files are not served by the in-memory file table: those cases run elsewhere.
        if (c.road1.find(".crg") != std::string::npos) {
            continue;
        }
#endif
        digests[c.name] = run_tyre_case(c);
    }
    for (const char *tyre : k_tyres) {
        for (int mode : {11104, 11105, 11100, 11101, 11102, 11103}) {
            digests["mf_eval:" + std::to_string(mode) + ":" + tyre] = run_mf_eval_case(mode, tyre);
        }
    }
    return digests;
}

// The mathematics library of the 32-bit builds rounds some functions differently in the last bit,
// so those builds keep a stored run of their own. Where the kernel cannot start 32-bit programs they
// run under the user-mode emulator (scripts/setup.sh registers it), whose x87 transcendental
// instructions round differently again from the processor's: that run is stored apart.
constexpr bool k_x86_64 = sizeof(void *) == 8;

bool runs_under_x86_emulator()
{
    std::ifstream status("/proc/sys/fs/binfmt_misc/qemu-i386");
    std::string state;
    return !k_x86_64 && (status >> state) && state == "enabled";
}

const std::string k_golden_file = data_file(k_x86_64                    ? "golden_run.txt"
                                            : runs_under_x86_emulator() ? "golden_run_x86_emulated.txt"
                                                                        : "golden_run_x86.txt");

TEST(GoldenRun, EveryOutputBitMatchesTheStoredRun)
{
    const std::map<std::string, uint64_t> now = compute_all();
    if (std::getenv("TNC_GOLDEN_WRITE") != nullptr) {
#if defined(TNC_FILE_TABLE)
        // The 32-bit run comes from the real-time stand-in, the one 32-bit build with the full suite.
        if (k_x86_64) {
            GTEST_SKIP() << "the golden run is written only by a build that reads road files from disk";
        }
#endif
        std::ofstream out(k_golden_file);
        for (const auto &entry : now) {
            char hex[32];
            std::snprintf(hex, sizeof hex, "%016" PRIx64, entry.second);
            out << entry.first << " " << hex << "\n";
        }
        GTEST_SKIP() << "golden run written to " << k_golden_file;
    }
    std::ifstream in(k_golden_file);
    ASSERT_TRUE(in.good()) << k_golden_file;
    std::map<std::string, uint64_t> stored;
    std::string name;
    std::string hex;
    while (in >> name >> hex) {
        stored[name] = std::strtoull(hex.c_str(), nullptr, 16);
    }
#if defined(TNC_FILE_TABLE)
    EXPECT_GE(stored.size(), now.size());
#else
    EXPECT_EQ(stored.size(), now.size());
#endif
    for (const auto &entry : now) {
        const auto it = stored.find(entry.first);
        ASSERT_NE(stored.end(), it) << "case missing from the stored run: " << entry.first;
        EXPECT_EQ(it->second, entry.second) << "outputs changed: " << entry.first;
    }
}

} // namespace
