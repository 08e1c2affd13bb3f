// Helpers of the interface tests: a host log callback that records every line, tyre property
// files of the test data (and copies with one key changed), wheel inputs, a host road that records
// its times, a host that integrates the states by the classical Runge-Kutta method, and a fixture
// owning one simulation context.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generic/tnc_memory.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "tnc_api.h"

namespace api_test {

struct host_line {
    int severity;
    std::string text;
};

// Lines received by the recording callback.
inline std::vector<host_line> &host_lines()
{
    static std::vector<host_line> lines;
    return lines;
}

// The host's log callback: records (severity, line).
inline void record_line(int severity, const char *text)
{
    host_lines().push_back(host_line{severity, text != nullptr ? std::string(text) : std::string()});
}

// => number of recorded lines with that severity that contain the text
inline int count_lines(int severity, const std::string &text)
{
    int n = 0;
    for (const host_line &l : host_lines()) {
        if (l.severity == severity && l.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

// => number of recorded lines that contain the text
inline int count_lines(const std::string &text)
{
    int n = 0;
    for (const host_line &l : host_lines()) {
        if (l.text.find(text) != std::string::npos) {
            ++n;
        }
    }
    return n;
}

// name => path of a file of the test data
inline std::string data_file(const std::string &name)
{
    return std::string(TNC_TEST_DATA_DIR) + "/" + name;
}

// One key of a tyre property file and the value it is set to.
struct key_value {
    std::string key;
    std::string value;
};

// tyre property file of the test data, changes, name => path of a copy (in the test's temporary
// directory, under the name) with each changed key's line set to its value
inline std::string tyre_file_with(const std::string &file, const std::vector<key_value> &changes,
                                  const std::string &name)
{
    std::ifstream in(data_file(file));
    EXPECT_TRUE(in.good()) << file;
    std::ostringstream text;
    std::string line;
    while (std::getline(in, line)) {
        for (const key_value &change : changes) {
            if (line.rfind(change.key + " ", 0) == 0) {
                line = change.key + " = " + change.value;
            }
        }
        text << line << "\n";
    }
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << text.str();
    return path;
}

// tyre property file of the test data, key, value => path of a copy (in the test's temporary
// directory) with the key's line set to the value
inline std::string tyre_file_with(const std::string &file, const std::string &key, const std::string &value)
{
    return tyre_file_with(file, {key_value{key, value}}, key + "_" + value + "_" + file);
}

// Properties of tyre_car_fittyp62.tir the expectations are computed from.
constexpr double k_unloaded_radius = 0.3135;
constexpr double k_q_re0 = 0.99;
constexpr double k_fnomin = 4000.0;
constexpr double k_vertical_stiffness = 210000.0;
constexpr double k_q_fz2 = 15.0;

// Kinematics of one step: an upright wheel (identity orientation unless cambered), velocity and
// angular velocity in the wheel's frame.
struct wheel_state {
    double time = 0.0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.29;
    double vx = 0.0;
    double vy = 0.0;
    double vz = 0.0;
    double omega = 0.0;  // spin about the wheel's y axis
    double camber = 0.0; // rotation about the x axis
};

// state => the 21-value input record (orientation column by column)
inline std::array<double, 21> make_input(const wheel_state &s)
{
    std::array<double, 21> in{};
    in[0] = s.time;
    in[1] = s.x;
    in[2] = s.y;
    in[3] = s.z;
    in[4] = s.vx;
    in[5] = s.vy;
    in[6] = s.vz;
    in[7] = 0.0;
    in[8] = s.omega;
    in[9] = 0.0;
    const double c = std::cos(s.camber);
    const double sn = std::sin(s.camber);
    // Rotation about x: columns (1,0,0), (0,c,s), (0,-s,c).
    in[10] = 1.0;
    in[11] = 0.0;
    in[12] = 0.0;
    in[13] = 0.0;
    in[14] = c;
    in[15] = sn;
    in[16] = 0.0;
    in[17] = -sn;
    in[18] = c;
    in[19] = 0.0;
    in[20] = 0.0;
    return in;
}

// time => a wheel rolling at 16 m/s with changing slip, camber and height, so that every state moves
inline wheel_state manoeuvre(double time)
{
    wheel_state s;
    s.time = time;
    s.x = 16.0 * time;
    s.z = 0.29 + 0.004 * std::sin(40.0 * time);
    s.vx = 16.0;
    s.vy = 0.8 * std::sin(9.0 * time);
    s.vz = 0.16 * std::cos(40.0 * time);
    s.omega = 16.0 * (0.97 + 0.02 * std::sin(13.0 * time)) / 0.305;
    s.camber = 0.03 * std::sin(5.0 * time);
    return s;
}

// A flat host road that keeps the times it is asked for and fails on request.
struct recording_road {
    std::vector<double> times;
    bool failing = false;
};

// The host road callback of a recording road (its user data).
inline int flat_recording_road(double time, size_t n, const double *xyz, double *height, double *properties,
                               void *user_data)
{
    (void)xyz;
    recording_road *road = static_cast<recording_road *>(user_data);
    road->times.push_back(time);
    for (size_t k = 0; k < n; ++k) {
        height[k] = 0.0;
        properties[3 * k] = 1.0;
        properties[3 * k + 1] = 1.0;
        properties[3 * k + 2] = 0.0;
    }
    return road->failing ? 0 : 1;
}

// Outputs of one update.
struct step_output {
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
};

// tyre => its outputs
inline step_output read_output(tnc_api_tire *tire)
{
    step_output out{};
    EXPECT_EQ(1, tnc_api_tire_get_output(tire, out.force, out.moment, out.varinf, TNC_API_VARINF_SIZE));
    return out;
}

// two runs => the same outputs, bit for bit, step by step
inline void expect_identical(const std::vector<step_output> &a, const std::vector<step_output> &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(0, std::memcmp(&a[k], &b[k], sizeof(step_output))) << "step " << k;
    }
}

// tyre => its internal-state image, of the size the tyre asks for
inline std::vector<unsigned char> internal_state_image(tnc_api_tire *tire)
{
    size_t size = 0;
    EXPECT_EQ(1, tnc_api_tire_get_required_internal_state_size(tire, &size));
    std::vector<unsigned char> image(size);
    EXPECT_EQ(1, tnc_api_tire_get_internal_state(tire, image.data(), static_cast<int>(size)));
    return image;
}

// tyre => its equations, read from the internal-state image
inline tnc_transient_system transient_equations(tnc_api_tire *tire)
{
    const std::vector<unsigned char> image = internal_state_image(tire);
    tnc_transient_system system;
    std::memcpy(&system, image.data(), sizeof(system));
    return system;
}

// tyre whose states the host integrates, states y, step h, update(a) => one step of the classical
// Runge-Kutta method. Stage j sets the states y + h a_j k_(j-1) (a = 0, 1/2, 1/2, 1); update(a_j)
// stores the inputs of the stage's time, a_j h into the step, runs the update and gives its result;
// the stage's derivatives are k_j. The states after the step go to *p_next (which may be &y; y is
// read before it is written, so a host that rejects the step passes another vector), the outputs of
// the first stage to *p_first. True when every update gave 1.
template <typename Update>
bool host_rk4_step(tnc_api_tire *tire, const std::vector<double> &y, double h, Update update,
                   std::vector<double> *p_next, step_output *p_first)
{
    const double a[4] = {0.0, 0.5, 0.5, 1.0};
    const double b[4] = {1.0 / 6.0, 1.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0};
    const size_t n = y.size();
    std::vector<double> slopes[4];
    std::vector<double> stage = y;
    bool good = true;
    for (int j = 0; j < 4; ++j) {
        for (size_t i = 0; j > 0 && i < n; ++i) {
            stage[i] = y[i] + h * a[j] * slopes[j - 1][i];
        }
        EXPECT_EQ(1, tnc_api_tire_set_state(tire, stage.data(), n));
        good = update(a[j]) == 1 && good;
        if (j == 0) {
            *p_first = read_output(tire);
        }
        slopes[j].assign(n, 0.0);
        EXPECT_EQ(1, tnc_api_tire_get_state_derivative(tire, slopes[j].data(), n));
    }
    p_next->resize(n);
    for (size_t i = 0; i < n; ++i) {
        (*p_next)[i] = y[i] + h * (b[0] * slopes[0][i] + b[1] * slopes[1][i] + b[2] * slopes[2][i] +
                                   b[3] * slopes[3][i]);
    }
    return good;
}

// How far a host-integrated tyre strays from the internally integrated one.
struct host_deviation {
    double largest = 0.0;       // of any force or moment from the reference
    double largest_force = 0.0; // the largest reference force, to scale the deviation by
};

// internal and host-integrated tyre, host states, steps, step h, update(tyre, k) => step k run on
// both: the host's states carried by the classical Runge-Kutta method through its derivatives, the
// outputs of its first stage compared with the internal tyre's
template <typename Update>
void follow_internal_solver(tnc_api_tire *internal, tnc_api_tire *external, std::vector<double> &y, int steps,
                            double h, Update update, host_deviation *p_deviation)
{
    for (int k = 0; k < steps; ++k) {
        ASSERT_EQ(1, update(internal, k));
        const step_output reference = read_output(internal);
        step_output hosted{};
        ASSERT_TRUE(host_rk4_step(external, y, h, [&](double) { return update(external, k); }, &y, &hosted));
        for (int i = 0; i < 3; ++i) {
            p_deviation->largest = std::fmax(p_deviation->largest, std::fabs(reference.force[i] - hosted.force[i]));
            p_deviation->largest = std::fmax(p_deviation->largest, std::fabs(reference.moment[i] - hosted.moment[i]));
            p_deviation->largest_force = std::fmax(p_deviation->largest_force, std::fabs(reference.force[i]));
        }
    }
}

// A test with one simulation context whose log lines are recorded. Tyres made with make_tire are
// terminated at the end.
class ApiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_lines().clear();
        simulation_ = tnc_api_simulation_create_with_logger(&record_line);
        ASSERT_NE(nullptr, simulation_);
    }
    void TearDown() override
    {
        tnc_memory_fail_after(-1);
        for (tnc_api_tire *tire : tires_) {
            tnc_api_tire_terminate(tire);
        }
        tires_.clear();
        if (simulation_ != nullptr) {
            tnc_api_simulation_terminate(simulation_);
        }
    }

    // => a new tyre of the context (terminated by the fixture)
    tnc_api_tire *make_tire()
    {
        tnc_api_tire *tire = tnc_api_tire_create(simulation_);
        EXPECT_NE(nullptr, tire);
        if (tire != nullptr) {
            tires_.push_back(tire);
        }
        return tire;
    }

    // use mode, file => an initialised tyre, or nullptr (test failed)
    tnc_api_tire *make_initialised_tire(int use_mode, const std::string &file = "tyre_car_fittyp62.tir",
                                        int solver_mode = 0)
    {
        tnc_api_tire *tire = make_tire();
        if (tire == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, use_mode));
        EXPECT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file(file).c_str()));
        EXPECT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, solver_mode));
        if (tnc_api_tire_init(tire) != 1) {
            ADD_FAILURE() << "initialisation failed for use mode " << use_mode << " and " << file;
            return nullptr;
        }
        return tire;
    }

    // tyre, state => input stored and one update run; the update's result
    static int step(tnc_api_tire *tire, const wheel_state &s)
    {
        const std::array<double, 21> in = make_input(s);
        EXPECT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
        return tnc_api_tire_update(tire);
    }

    // tyre, first and last millisecond, wheel(time) => the outputs of the updates at those
    // milliseconds, each expected to succeed
    template <typename Wheel>
    static std::vector<step_output> run_steps(tnc_api_tire *tire, int first, int last, Wheel wheel)
    {
        std::vector<step_output> outputs;
        for (int k = first; k <= last; ++k) {
            EXPECT_EQ(1, step(tire, wheel(0.001 * k))) << "step " << k;
            outputs.push_back(read_output(tire));
        }
        return outputs;
    }

    // tyre is terminated by the test itself: no longer the fixture's
    void forget(tnc_api_tire *tire)
    {
        for (auto it = tires_.begin(); it != tires_.end(); ++it) {
            if (*it == tire) {
                tires_.erase(it);
                return;
            }
        }
    }

    tnc_api_simulation *simulation_ = nullptr;
    std::vector<tnc_api_tire *> tires_;
};

} // namespace api_test
