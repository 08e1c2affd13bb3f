/* A road given by the host (docs/interface.md, "A road from the host"): the road callback, what
 * its friction values mean, the points-per-call limit, and what a failing callback does to an
 * update.
 *
 *   tarnic_example_host_road [tyre property file]
 *
 * Plain C99 against the public header. Exit status 0 when the tyre rolls on the host's road as
 * on the flat road lowered by the road's height, a friction value of 1 gives the tyre's own
 * friction and 0.5 half of it, a limit of 0 points per call is refused, and an update whose
 * callback fails returns 0 with one error and leaves the outputs of the last good update. A good
 * run therefore prints four ERROR lines, each announced: they are the refusals and failures it
 * provokes on purpose, not faults. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "tnc_api.h"

/* The tyre property file read when the command line names none: in the installed copy of this
 * source, the sample car tyre where it was installed. */
#ifndef TNC_EXAMPLE_TYRE_FILE
#define TNC_EXAMPLE_TYRE_FILE "tyre_car_fittyp62.tir"
#endif

#define STEP 0.001
#define SPEED 10.0
#define WHEEL_HEIGHT 0.31 /* wheel centre above z = 0: 0.29 m above the raised road */
#define ROLLING_RADIUS 0.305

static int g_errors = 0; /* ERROR lines received */

/* severity, line => errors counted; warnings and errors on standard error */
static void log_line(int severity, const char *text)
{
    if (severity == 3) {
        ++g_errors;
    }
    if (severity >= 2) {
        fprintf(stderr, "[tarnic] %s\n", text);
    }
}

/* BEGIN host road (shown in docs/interface.md) */
/* The host's road: a plane at a given height with a given friction factor; a host that has no
 * answer (here: on request) returns 0. */
typedef struct host_road {
    double height;   /* m */
    double friction; /* factor on the tyre's own friction: 1 keeps it, 0.5 halves it */
    int fail;        /* 1: the host cannot answer */
} host_road;

/* time, n points, their x y z (global), out heights, out (mu_x, mu_y, curvature) per point, the
 * host road => the road under each point; 1, or 0 when the host has no answer */
static int road_callback(double time, size_t n, const double *xyz, double *height, double *properties,
                         void *user_data)
{
    const host_road *road = (const host_road *)user_data;
    size_t k;
    (void)time;
    if (road->fail) {
        return 0;
    }
    (void)xyz; /* x, y, 0 of each point: this road is the same everywhere */
    for (k = 0; k < n; ++k) {
        height[k] = road->height;
        properties[3 * k] = road->friction;     /* longitudinal friction factor */
        properties[3 * k + 1] = road->friction; /* lateral friction factor */
        properties[3 * k + 2] = 0.0;            /* road curvature, 1/m */
    }
    return 1;
}

/* simulation, tyre property file, host road, points per call => a tyre on the host's road
 * (smooth-road contact, steady state, combined slip), or NULL */
static tnc_api_tire *tire_on_host_road(tnc_api_simulation *simulation, const char *file, host_road *road,
                                       size_t points_per_call)
{
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    /* Road digit 0: 1104, not 01104, which C reads as an octal number (580). */
    if (tire == NULL || tnc_api_tire_initialize_simulation_mode(tire, 1104) != 1 ||
        tnc_api_tire_initialize_tire_property_file(tire, file) != 1 ||
        tnc_api_tire_initialize_external_road_callback(tire, road_callback, points_per_call, road) != 1 ||
        tnc_api_tire_init(tire) != 1) {
        if (tire != NULL) {
            tnc_api_tire_terminate(tire);
        }
        return NULL;
    }
    return tire;
}
/* END host road */

/* tyre, time, centre height, slip ratio, out outputs => one update of a wheel rolling at SPEED;
 * the update's status */
static int roll(tnc_api_tire *tire, double time, double z, double slip_ratio, double varinf[TNC_API_VARINF_SIZE])
{
    double input[TNC_API_INPUT_SIZE];
    double force[3];
    double moment[3];
    int status;
    memset(input, 0, sizeof(input));
    input[0] = time;
    input[1] = SPEED * time;
    input[3] = z;
    input[4] = SPEED;
    input[8] = SPEED * (1.0 + slip_ratio) / ROLLING_RADIUS;
    input[10] = 1.0;
    input[14] = 1.0;
    input[18] = 1.0;
    tnc_api_tire_set_input(tire, input);
    status = tnc_api_tire_update(tire);
    tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE);
    return status;
}

/* simulation, tyre property file, centre height, slip ratio, out Fx and Fz => the forces of one
 * update at time 0 of a tyre on the flat road; 1, or 0 when it failed */
static int flat_road_forces(tnc_api_simulation *simulation, const char *file, double z, double slip_ratio,
                            double *fx, double *fz)
{
    double varinf[TNC_API_VARINF_SIZE];
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    int ok = tire != NULL && tnc_api_tire_initialize_simulation_mode(tire, 11104) == 1 &&
             tnc_api_tire_initialize_tire_property_file(tire, file) == 1 && tnc_api_tire_init(tire) == 1 &&
             roll(tire, 0.0, z, slip_ratio, varinf) == 1;
    *fx = varinf[0];
    *fz = varinf[2];
    if (tire != NULL) {
        tnc_api_tire_terminate(tire);
    }
    return ok;
}

int main(int argc, char **argv)
{
    const char *file = argc > 1 ? argv[1] : TNC_EXAMPLE_TYRE_FILE;
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(log_line);
    host_road road = {0.02, 1.0, 0};
    host_road half_friction = {0.02, 0.5, 0};
    double varinf[TNC_API_VARINF_SIZE];
    double good[TNC_API_VARINF_SIZE];
    double flat_fx;
    double flat_fz;
    double peak_full;
    double peak_half;
    int status = 1;
    tnc_api_tire *tire = NULL;
    tnc_api_tire *slippery = NULL;
    tnc_api_tire *never_called = NULL;
    int k;

    if (simulation == NULL) {
        return 1;
    }
    tire = tire_on_host_road(simulation, file, &road, 64);
    slippery = tire_on_host_road(simulation, file, &half_friction, 64);
    if (tire == NULL || slippery == NULL ||
        !flat_road_forces(simulation, file, WHEEL_HEIGHT - road.height, -0.05, &flat_fx, &flat_fz)) {
        fprintf(stderr, "cannot set up the tyres\n");
        goto end;
    }

    /* A road raised by 20 mm carries the tyre as the flat road does a tyre 20 mm lower. */
    if (roll(tire, 0.0, WHEEL_HEIGHT, -0.05, varinf) != 1 || fabs(varinf[2] - flat_fz) > 1e-6 * flat_fz ||
        fabs(varinf[0] - flat_fx) > 1e-6 * fabs(flat_fx) || fabs(varinf[36] - road.height) > 1e-12) {
        fprintf(stderr, "the raised road does not carry the tyre like the lowered flat road\n");
        goto end;
    }
    /* Friction factor 1 is the tyre's own friction, 0.5 half of it: the peak braking force over a
     * sweep of slip ratios halves. */
    peak_full = 0.0;
    peak_half = 0.0;
    for (k = 1; k <= 30; ++k) {
        if (roll(tire, k * STEP, WHEEL_HEIGHT, -0.01 * k, good) != 1 ||
            roll(slippery, k * STEP, WHEEL_HEIGHT, -0.01 * k, varinf) != 1) {
            goto end;
        }
        peak_full = fmax(peak_full, -good[0]);
        peak_half = fmax(peak_half, -varinf[0]);
    }
    printf("peak braking force: %.1f N at friction 1, %.1f N at friction 0.5\n", peak_full, peak_half);
    if (fabs(peak_half / peak_full - 0.5) > 0.02) {
        fprintf(stderr, "friction 0.5 does not halve the peak braking force\n");
        goto end;
    }

    /* A limit of 0 points per call would never call the callback: refused at initialisation. */
    g_errors = 0;
    fprintf(stderr, "on purpose, a limit of 0 points per call: one ERROR line follows\n");
    never_called = tire_on_host_road(simulation, file, &road, 0);
    if (never_called != NULL || g_errors != 1) {
        fprintf(stderr, "a limit of 0 points per call was not refused with one error\n");
        goto end;
    }

    /* The host fails for three updates: each returns 0 with one error, and the outputs stay
     * those of the last good update. Then the tyre rolls on. */
    fprintf(stderr, "on purpose, a road that fails for three updates: three ERROR lines follow\n");
    for (k = 31; k < 40; ++k) {
        const int failing = k >= 34 && k < 37;
        road.fail = failing;
        g_errors = 0;
        if (roll(tire, k * STEP, WHEEL_HEIGHT, -0.05 + 0.001 * k, varinf) != (failing ? 0 : 1) ||
            g_errors != (failing ? 1 : 0)) {
            fprintf(stderr, "update %d: wrong status or %d errors\n", k, g_errors);
            goto end;
        }
        if (failing && memcmp(varinf, good, sizeof(good)) != 0) {
            fprintf(stderr, "update %d: the outputs of a failed update are not those of the last good one\n", k);
            goto end;
        }
        memcpy(good, varinf, sizeof(good));
    }
    printf("the host's road and its failures behave as the reference says\n");
    status = 0;

end:
    if (tire != NULL) {
        tnc_api_tire_terminate(tire);
    }
    if (slippery != NULL) {
        tnc_api_tire_terminate(slippery);
    }
    if (never_called != NULL) {
        tnc_api_tire_terminate(never_called);
    }
    tnc_api_simulation_terminate(simulation);
    return status;
}
