// Hosts that use the library from several threads at once: contexts made, tyres initialised (on
// road-surface files too), stepped and ended on every thread, stand-alone evaluations beside
// them. Each tyre must step bit for bit as it does alone, and the host's log callback must go on
// receiving every line, whichever thread reports it. The ThreadSanitizer build of the test command
// runs these tests to find the accesses to shared state that are not ordered.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "tnc_api.h"

namespace {

using api_test::data_file;
using api_test::make_input;
using api_test::wheel_state;

// The host's log callback, called on the thread that reported: the lines are kept under a lock.
std::mutex g_lines_lock;
std::vector<std::string> g_lines;

void record(int severity, const char *text)
{
    const std::lock_guard<std::mutex> guard(g_lines_lock);
    g_lines.push_back(std::to_string(severity) + " " + (text != nullptr ? text : ""));
}

void clear_lines()
{
    const std::lock_guard<std::mutex> guard(g_lines_lock);
    g_lines.clear();
}

// => number of recorded lines that contain the text
int count_lines(const std::string &text)
{
    const std::lock_guard<std::mutex> guard(g_lines_lock);
    int n = 0;
    for (const std::string &line : g_lines) {
        if (line.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

// One tyre a host runs: its use mode, its road files (none on the flat road) and its motion, a
// wheel rolling along x with some side slip, its centre at height z0 + slope x.
struct tyre_case {
    const char *name;
    int use_mode;
    const char *road_files[2];
    double x0;
    double speed;
    double z0;
    double slope;
};

const tyre_case k_cases[] = {
    {"flat road", 11114, {nullptr, nullptr}, 0.0, 20.0, 0.29, 0.0},
    // Height, friction and curvature files: three contact points of the road-surface reader.
    {"road-surface files", 21114, {"road_crg_plane.crg", "road_crg_friction.crg;road_crg_curvature.crg"}, 0.5, 5.0,
     0.29, 0.01},
    {"enveloping contact on a road-surface file", 21514, {"road_crg_level.crg", nullptr}, 1.0, 5.0, 0.305, 0.0},
};
constexpr int k_case_count = static_cast<int>(sizeof(k_cases) / sizeof(k_cases[0]));
constexpr int k_steps = 200;

// The outputs of a tyre's last step.
struct run_result {
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
};

// simulation, case => a tyre of the case made on the simulation and initialised, or nullptr
tnc_api_tire *make_tyre(tnc_api_simulation *simulation, const tyre_case &c)
{
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    if (tire == nullptr) {
        ADD_FAILURE() << c.name << ": no tyre";
        return nullptr;
    }
    EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
    EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    if (c.road_files[0] != nullptr) {
        std::string others;
        if (c.road_files[1] != nullptr) {
            // Each name of the second argument is one of the test data's files.
            const std::string names = c.road_files[1];
            const size_t split = names.find(';');
            others = data_file(names.substr(0, split));
            if (split != std::string::npos) {
                others += ";" + data_file(names.substr(split + 1));
            }
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, data_file(c.road_files[0]).c_str(),
                                                                 others.empty() ? nullptr : others.c_str()));
    }
    if (tnc_api_tire_init(tire) != 1) {
        ADD_FAILURE() << c.name << ": initialisation failed";
        tnc_api_tire_terminate(tire);
        return nullptr;
    }
    return tire;
}

// tyre, case, step k => the wheel's state at step k stored and the tyre updated; TNC_TRUE when both succeeded
bool step(tnc_api_tire *tire, const tyre_case &c, int k)
{
    wheel_state s;
    s.time = 0.001 * k;
    s.x = c.x0 + c.speed * s.time;
    s.z = c.z0 + c.slope * s.x;
    s.vx = c.speed;
    s.vy = 0.05 * c.speed;
    s.vz = c.slope * c.speed;
    s.omega = c.speed / 0.3;
    const std::array<double, TNC_API_INPUT_SIZE> in = make_input(s);
    return tnc_api_tire_set_input(tire, in.data()) == 1 && tnc_api_tire_update(tire) == 1;
}

// tyre => the outputs of its last step
run_result outputs(tnc_api_tire *tire)
{
    run_result r{};
    EXPECT_EQ(1, tnc_api_tire_get_output(tire, r.force, r.moment, r.varinf, TNC_API_VARINF_SIZE));
    return r;
}

// simulation => one tyre of every case made on it and stepped together for k_steps, then ended;
// their last outputs (empty after a failure)
std::vector<run_result> run_every_case(tnc_api_simulation *simulation)
{
    std::vector<tnc_api_tire *> tires;
    for (const tyre_case &c : k_cases) {
        tnc_api_tire *tire = make_tyre(simulation, c);
        if (tire == nullptr) {
            break;
        }
        tires.push_back(tire);
    }
    std::vector<run_result> results;
    bool stepped = tires.size() == static_cast<size_t>(k_case_count);
    for (int k = 0; k <= k_steps && stepped; ++k) {
        for (int i = 0; i < k_case_count && stepped; ++i) {
            stepped = step(tires[i], k_cases[i], k);
            EXPECT_TRUE(stepped) << k_cases[i].name << " at step " << k;
        }
    }
    for (tnc_api_tire *tire : tires) {
        if (stepped) {
            results.push_back(outputs(tire));
        }
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
    }
    return results;
}

// => the last outputs of every case run alone, before any other thread starts
const std::vector<run_result> &references()
{
    static const std::vector<run_result> results = [] {
        tnc_api_simulation *simulation = tnc_api_simulation_create();
        EXPECT_NE(nullptr, simulation);
        std::vector<run_result> r = run_every_case(simulation);
        EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
        return r;
    }();
    return results;
}

// results => TNC_TRUE when each is the reference of its case, bit for bit
void expect_references(const std::vector<run_result> &results, const char *who)
{
    ASSERT_EQ(references().size(), results.size()) << who;
    for (int i = 0; i < k_case_count; ++i) {
        EXPECT_EQ(0, std::memcmp(&references()[i], &results[i], sizeof(run_result))) << who << ": " << k_cases[i].name;
    }
}

// A host's stand-alone evaluation: made, evaluated once, ended; TNC_TRUE when all succeeded.
bool evaluate_stand_alone()
{
    std::vector<double> typarr(TNC_API_TYPARR_SIZE);
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
    tnc_api_mf_eval_context *context = tnc_api_mf_eval_initialize(
        11104, data_file("tyre_car_fittyp62.tir").c_str(), typarr.data(), typarr.size(), -1, &record, error_text);
    if (context == nullptr) {
        ADD_FAILURE() << error_text;
        return false;
    }
    std::vector<double> out(TNC_API_VARINF_SIZE);
    const int evaluated = tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, out.data(), 4000.0, -0.05, 0.02, 0.0,
                                                   0.0, 20.0);
    tnc_api_mf_eval_terminate(context);
    return evaluated == 1 && out[2] > 3000.0;
}

class ContextsOnThreads : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(static_cast<size_t>(k_case_count), references().size());
        clear_lines();
    }
};

// Four hosts, each with its own contexts one after another, while a fifth reports errors through
// calls on handles that do not exist: the logging registry is made and torn down under its feet.
TEST_F(ContextsOnThreads, FourHostsEachMakeStepAndEndTheirOwnContexts)
{
    constexpr int k_hosts = 4;
    constexpr int k_rounds = 3;
    std::atomic<int> hosts_done{0};
    std::vector<std::thread> threads;
    for (int h = 0; h < k_hosts; ++h) {
        threads.emplace_back([h, &hosts_done] {
            for (int round = 0; round < k_rounds; ++round) {
                tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(&record);
                ASSERT_NE(nullptr, simulation);
                const std::string who = "host " + std::to_string(h) + " round " + std::to_string(round);
                expect_references(run_every_case(simulation), who.c_str());
                EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
            }
            ++hosts_done;
        });
    }
    threads.emplace_back([&hosts_done] {
        while (hosts_done.load() < k_hosts) {
            EXPECT_EQ(0, tnc_api_tire_update(nullptr));
            std::this_thread::yield();
        }
    });
    for (std::thread &t : threads) {
        t.join();
    }
}

// Tyres of one context stepped on their own threads while another thread makes contexts, road
// tyres (more road-surface contact points than the reader held before) and stand-alone
// evaluations and ends them again: the stepping tyres step as they do alone, and the first
// context's callback still receives its lines after all the others ended.
TEST_F(ContextsOnThreads, TyresAreSetUpAndEndedWhileOtherThreadsStepTheirOwn)
{
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(&record);
    ASSERT_NE(nullptr, simulation);
    std::atomic<bool> setting_up{true};
    std::atomic<int> stepped_runs{0};
    std::vector<std::thread> threads;
    for (int i = 1; i < k_case_count; ++i) {
        threads.emplace_back([i, simulation, &setting_up, &stepped_runs] {
            const tyre_case &c = k_cases[i];
            do {
                tnc_api_tire *tire = make_tyre(simulation, c);
                ASSERT_NE(nullptr, tire);
                bool stepped = true;
                for (int k = 0; k <= k_steps && stepped; ++k) {
                    stepped = step(tire, c, k);
                }
                EXPECT_TRUE(stepped) << c.name;
                const run_result r = outputs(tire);
                EXPECT_EQ(0, std::memcmp(&references()[i], &r, sizeof(run_result))) << c.name;
                EXPECT_EQ(1, tnc_api_tire_terminate(tire));
                ++stepped_runs;
            } while (setting_up.load());
        });
    }
    threads.emplace_back([&setting_up] {
        constexpr int k_road_tyres = 8;
        for (int round = 0; round < 3; ++round) {
            tnc_api_simulation *other = tnc_api_simulation_create_with_logger(&record);
            ASSERT_NE(nullptr, other);
            std::vector<tnc_api_tire *> tires;
            for (int n = 0; n < k_road_tyres; ++n) {
                tnc_api_tire *tire = make_tyre(other, k_cases[1]);
                ASSERT_NE(nullptr, tire);
                EXPECT_TRUE(step(tire, k_cases[1], 0));
                tires.push_back(tire);
            }
            EXPECT_TRUE(evaluate_stand_alone());
            for (tnc_api_tire *tire : tires) {
                EXPECT_EQ(1, tnc_api_tire_terminate(tire));
            }
            EXPECT_EQ(1, tnc_api_simulation_terminate(other));
        }
        setting_up = false;
    });
    for (std::thread &t : threads) {
        t.join();
    }
    EXPECT_GE(stepped_runs.load(), k_case_count - 1);
    clear_lines();
    EXPECT_EQ(0, tnc_api_tire_update(nullptr));
    EXPECT_EQ(1, count_lines("invalid tyre handle"));
    EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
}

// Every thread's tyre is pressed beyond the largest load of its tyre file in the same steps: the
// once-only warning reaches the host once, whichever thread met the limit first.
TEST_F(ContextsOnThreads, ALimitWarningMetOnManyThreadsIsIssuedOnce)
{
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(&record);
    ASSERT_NE(nullptr, simulation);
    // The wheel's centre 0.2 m above the road: about 24 kN against FZMAX = 10000 N.
    const tyre_case pressed = {"pressed", 11104, {nullptr, nullptr}, 0.0, 10.0, 0.2, 0.0};
    std::vector<std::thread> threads;
    for (int h = 0; h < 4; ++h) {
        threads.emplace_back([simulation, &pressed] {
            tnc_api_tire *tire = make_tyre(simulation, pressed);
            ASSERT_NE(nullptr, tire);
            for (int k = 0; k <= 50; ++k) {
                EXPECT_TRUE(step(tire, pressed, k));
            }
            EXPECT_GT(outputs(tire).force[2], 10000.0);
            EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        });
    }
    for (std::thread &t : threads) {
        t.join();
    }
    EXPECT_EQ(1, count_lines("Vertical load is above tire file maximum parameter FZMAX"));
    EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
}

} // namespace
