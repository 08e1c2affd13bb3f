// A short C++ host: one tyre with transient slip, held at its height, rolled at 15 m/s through
// four phases (free rolling, driving, slip angle, camber) of half a second each, printing the
// forces at the end of each phase and checking the signs the interface reference states.
//
//   tarnic_example_cpp_host [tyre property file]
//
// Exit status 0 when every sign is as documented.
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "tnc_api.h"

// The tyre property file read when the command line names none: in the installed copy of this
// source, the sample car tyre where it was installed.
#ifndef TNC_EXAMPLE_TYRE_FILE
#define TNC_EXAMPLE_TYRE_FILE "tyre_car_fittyp62.tir"
#endif

namespace {

// The handles, ended in the right order when they go out of scope.
struct simulation_end {
    void operator()(tnc_api_simulation *s) const { tnc_api_simulation_terminate(s); }
};
struct tire_end {
    void operator()(tnc_api_tire *t) const { tnc_api_tire_terminate(t); }
};
using simulation_handle = std::unique_ptr<tnc_api_simulation, simulation_end>;
using tire_handle = std::unique_ptr<tnc_api_tire, tire_end>;

struct phase {
    const char *name;
    double slip_ratio;
    double slip_angle; // rad
    double camber;     // rad
};

struct loads {
    double fx, fy, fz, mz; // contact frame (outputs 0, 1, 2, 5)
};

// tyre, phase, time (advanced), rolling radius (updated) => outputs after half a second of it
bool run_phase(tnc_api_tire *tire, const phase &p, double &time, double &rolling_radius, loads &out)
{
    const double speed = 15.0;
    const double c = std::cos(p.camber);
    const double s = std::sin(p.camber);
    const double vx = speed * std::cos(p.slip_angle); // global velocity over the road
    const double vy = speed * std::sin(p.slip_angle);
    for (int k = 0; k < 500; ++k) {
        time += 0.001;
        double in[TNC_API_INPUT_SIZE] = {};
        in[0] = time;
        in[1] = vx * time;
        in[3] = 0.29;
        // Velocity in the wheel frame (x forward, y spin axis, z up, cambered about x).
        in[4] = vx;
        in[5] = c * vy;
        in[6] = -s * vy;
        in[8] = vx * (1.0 + p.slip_ratio) / rolling_radius; // spin, no carrier
        const double orientation[9] = {1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c};
        for (int i = 0; i < 9; ++i) {
            in[10 + i] = orientation[i];
        }
        double force[3];
        double moment[3];
        double varinf[TNC_API_VARINF_SIZE];
        if (tnc_api_tire_set_input(tire, in) != 1 || tnc_api_tire_update(tire) != 1 ||
            tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE) != 1) {
            return false;
        }
        rolling_radius = varinf[12];
        out = loads{varinf[0], varinf[1], varinf[2], varinf[5]};
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string file = argc > 1 ? argv[1] : TNC_EXAMPLE_TYRE_FILE;
    simulation_handle simulation(tnc_api_simulation_create_with_logger([](int severity, const char *text) {
        if (severity >= 2) {
            std::fprintf(stderr, "[tarnic] %s\n", text);
        }
    }));
    if (!simulation) {
        return 1;
    }
    tire_handle tire(tnc_api_tire_create(simulation.get()));
    // Left tyre, flat road, smooth road, transient linear slip, combined slip.
    if (!tire || tnc_api_tire_initialize_simulation_mode(tire.get(), 11114) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire.get(), file.c_str()) != 1 ||
        tnc_api_tire_init(tire.get()) != 1) {
        std::fprintf(stderr, "cannot initialise the tyre from %s\n", file.c_str());
        return 1;
    }

    const phase phases[] = {
        {"free rolling", 0.0, 0.0, 0.0},
        {"driving, slip ratio +0.05", 0.05, 0.0, 0.0},
        {"slip angle +0.05 rad", 0.0, 0.05, 0.0},
        {"camber +0.05 rad", 0.0, 0.0, 0.05},
    };
    loads at[4] = {};
    double time = 0.0;
    double rolling_radius = 0.3;
    for (int i = 0; i < 4; ++i) {
        if (!run_phase(tire.get(), phases[i], time, rolling_radius, at[i])) {
            std::fprintf(stderr, "the step failed in phase %s\n", phases[i].name);
            return 1;
        }
        std::printf("%-26s Fx %8.1f N  Fy %8.1f N  Fz %7.1f N  Mz %7.2f Nm\n", phases[i].name, at[i].fx, at[i].fy,
                    at[i].fz, at[i].mz);
    }
    // The documented signs, relative to free rolling (which carries the tyre's own small offsets).
    const bool driving = at[1].fx > at[0].fx + 1000.0;
    const bool cornering = at[2].fy < at[0].fy - 1000.0 && at[2].mz > at[0].mz;
    const bool cambered = at[3].fy < at[0].fy;
    if (!driving || !cornering || !cambered) {
        std::fprintf(stderr, "a sign differs from the reference (driving %d, cornering %d, camber %d)\n", driving,
                     cornering, cambered);
        return 1;
    }
    return 0;
}
