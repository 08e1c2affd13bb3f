/* Demo host: a four-wheeled car driven through a short manoeuvre on the flat road.
 *
 * Written in plain C99 against the public header only, as a vehicle model would use the library:
 * one simulation with a log callback, four tyres from one tyre property file, 1 ms steps of
 * free rolling, then braking, then steady cornering, and a compact table of the tyre outputs.
 *
 *   tarnic_demo_host [tyre property file]
 *
 * Without an argument it reads the sample car tyre property file. The project's build gives
 * TNC_DEMO_TYRE_FILE, a path relative to the directory this program lies in, so that the installed
 * program finds the file installed beside it wherever the tree was moved. Built by hand from the
 * installed source, it reads the file at TNC_EXAMPLE_TYRE_FILE. */
#if !defined(_WIN32)
#define _POSIX_C_SOURCE 200112L /* readlink */
#endif
#include <math.h>
#include <stdio.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "tnc_api.h"

/* The tyre property file read when the command line names none and TNC_DEMO_TYRE_FILE is not
 * given: in the installed copy of this source, the sample car tyre where it was installed. */
#ifndef TNC_EXAMPLE_TYRE_FILE
#define TNC_EXAMPLE_TYRE_FILE "tyre_car_fittyp62.tir"
#endif

#define WHEEL_COUNT 4
#define STEP 0.001
#define SPEED 20.0
#define WHEEL_HEIGHT 0.29
#define PI 3.14159265358979323846
#define PATH_SIZE 4096

static const char *const wheel_names[WHEEL_COUNT] = {"FL", "FR", "RL", "RR"};
/* Use mode: flat road, tyre side (left 1, right 2), smooth road, transient linear, combined slip. */
static const int use_modes[WHEEL_COUNT] = {11114, 12114, 11114, 12114};
static const double wheel_x[WHEEL_COUNT] = {1.3, 1.3, -1.3, -1.3};
static const double wheel_y[WHEEL_COUNT] = {0.75, -0.75, 0.75, -0.75};

/* severity, line => warnings and errors of the library on standard error, the banner on standard output */
static void log_line(int severity, const char *text)
{
    if (severity == 1) {
        printf("[tarnic] %s\n", text);
    } else if (severity >= 2) {
        fprintf(stderr, "[tarnic] %s\n", text);
    }
}

/* step number (ms) => target slip ratio and slip angle of the manoeuvre's phase. A phase holds
 * up to and including its last millisecond, so a row printed at 1.000 s still shows free rolling. */
static void manoeuvre(int millisecond, double *slip_ratio, double *slip_angle)
{
    *slip_ratio = 0.0;
    *slip_angle = 0.0;
    if (millisecond > 1000 && millisecond <= 2000) {
        *slip_ratio = -0.08; /* braking */
    } else if (millisecond > 2000) {
        *slip_angle = 3.0 * PI / 180.0; /* steady cornering */
    }
}

#if defined(TNC_DEMO_TYRE_FILE)
/* argv[0], buffer => the path of this program (the running executable where the system tells it,
 * else argv[0]) */
static void program_path(const char *argv0, char path[PATH_SIZE])
{
#if defined(_WIN32)
    DWORD n = GetModuleFileNameA(NULL, path, PATH_SIZE);
    if (n > 0 && n < PATH_SIZE) {
        return;
    }
#else
    ssize_t n = readlink("/proc/self/exe", path, PATH_SIZE - 1);
    if (n > 0) {
        path[n] = '\0';
        return;
    }
#endif
    snprintf(path, PATH_SIZE, "%s", argv0 != NULL ? argv0 : "");
}

/* argv[0], buffer => the sample tyre property file beside this program: its directory joined
 * with TNC_DEMO_TYRE_FILE */
static const char *sample_tyre_file(const char *argv0, char path[PATH_SIZE])
{
    char program[PATH_SIZE];
    const char *slash;
    const char *backslash;
    size_t directory = 0;
    program_path(argv0, program);
    slash = strrchr(program, '/');
    backslash = strrchr(program, '\\');
    if (backslash != NULL && (slash == NULL || backslash > slash)) {
        slash = backslash;
    }
    if (slash != NULL) {
        directory = (size_t)(slash + 1 - program);
    }
    /* A directory too long to join: the file is looked for from the working directory. */
    if (directory + sizeof(TNC_DEMO_TYRE_FILE) > PATH_SIZE) {
        directory = 0;
    }
    memcpy(path, program, directory);
    memcpy(path + directory, TNC_DEMO_TYRE_FILE, sizeof(TNC_DEMO_TYRE_FILE));
    return path;
}
#endif

int main(int argc, char **argv)
{
#if defined(TNC_DEMO_TYRE_FILE)
    char sample[PATH_SIZE];
    const char *tyre_file = argc > 1 ? argv[1] : sample_tyre_file(argv[0], sample);
#else
    const char *tyre_file = argc > 1 ? argv[1] : TNC_EXAMPLE_TYRE_FILE;
#endif
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(log_line);
    tnc_api_tire *tires[WHEEL_COUNT] = {NULL, NULL, NULL, NULL};
    double effective_radius[WHEEL_COUNT];
    int status = 0;
    int w;
    int k;

    if (simulation == NULL) {
        fprintf(stderr, "cannot create the simulation\n");
        return 1;
    }
    printf("tarnic interface %d.%d.%d, tyre file %s\n", tnc_api_get_major_version(), tnc_api_get_minor_version(),
           tnc_api_get_patch_version(), tyre_file);
    for (w = 0; w < WHEEL_COUNT; ++w) {
        tires[w] = tnc_api_tire_create(simulation);
        if (tires[w] == NULL || tnc_api_tire_initialize_simulation_mode(tires[w], use_modes[w]) != 1 ||
            tnc_api_tire_initialize_tire_property_file(tires[w], tyre_file) != 1 || tnc_api_tire_init(tires[w]) != 1) {
            fprintf(stderr, "cannot initialise tyre %s\n", wheel_names[w]);
            status = 1;
            goto end;
        }
        effective_radius[w] = 0.3;
    }

    printf("Every wheel at %.0f m/s, its centre held %.2f m above the road: free rolling to 1 s, braking at slip\n"
           "ratio -0.08 to 2 s, cornering at slip angle 3 deg to 3 s. Each row: the last step of a quarter second.\n",
           SPEED, WHEEL_HEIGHT);
    printf("%6s %5s %9s %9s %9s %8s %8s %9s %8s\n", "t [s]", "wheel", "Fx [N]", "Fy [N]", "Fz [N]", "Mz [Nm]",
           "kappa", "alpha[deg]", "Rl [m]");
    for (k = 0; k <= 3000; ++k) {
        const double time = k * STEP;
        double slip_ratio;
        double slip_angle;
        manoeuvre(k, &slip_ratio, &slip_angle);
        for (w = 0; w < WHEEL_COUNT; ++w) {
            /* Wheel frame = global frame (x forward, y left, z up); velocities in the wheel frame. */
            double input[21];
            double force[3];
            double moment[3];
            double varinf[TNC_API_VARINF_SIZE];
            memset(input, 0, sizeof(input));
            input[0] = time;
            input[1] = wheel_x[w] + SPEED * time;
            input[2] = wheel_y[w];
            input[3] = WHEEL_HEIGHT;
            input[4] = SPEED * cos(slip_angle);
            input[5] = SPEED * sin(slip_angle);
            input[8] = input[4] * (1.0 + slip_ratio) / effective_radius[w];
            input[10] = 1.0;
            input[14] = 1.0;
            input[18] = 1.0;
            if (tnc_api_tire_set_input(tires[w], input) != 1 || tnc_api_tire_update(tires[w]) != 1 ||
                tnc_api_tire_get_output(tires[w], force, moment, varinf, TNC_API_VARINF_SIZE) != 1) {
                fprintf(stderr, "step failed for tyre %s at %.3f s\n", wheel_names[w], time);
                status = 1;
                goto end;
            }
            effective_radius[w] = varinf[12];
            /* The first step starts from a guessed rolling radius: the table begins at 0.25 s. */
            if (k > 0 && k % 250 == 0) {
                printf("%6.3f %5s %9.1f %9.1f %9.1f %8.2f %8.4f %9.3f %8.4f\n", time, wheel_names[w], varinf[0],
                       varinf[1], varinf[2], varinf[5], varinf[6], varinf[7] * 180.0 / PI, varinf[11]);
            }
        }
    }

end:
    for (w = 0; w < WHEEL_COUNT; ++w) {
        if (tires[w] != NULL) {
            tnc_api_tire_terminate(tires[w]);
        }
    }
    tnc_api_simulation_terminate(simulation);
    return status;
}
