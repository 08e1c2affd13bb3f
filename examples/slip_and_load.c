/* Recipes of the interface reference (docs/interface.md), run as a check of what they promise:
 * the step input of a wheel at a given slip ratio, slip angle and camber, given once with the
 * wheel's own orientation and once as a wheel carrier with a spin rate, and a prescribed
 * vertical load held by moving the wheel centre.
 *
 *   tarnic_example_slip_and_load [tyre property file]
 *
 * Plain C99 against the public header. Exit status 0 when every case reaches its slips and its
 * load, both forms of the input give the same forces, and giving the spin twice is seen to be
 * wrong. */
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

/* How the wheel moves, in global terms: heading along the global x axis, z up. */
typedef struct wheel_motion {
    double time;
    double position[3];     /* wheel centre, global (m) */
    double speed;           /* of the wheel centre over the road (m/s) */
    double slip_ratio;      /* wanted longitudinal slip */
    double slip_angle;      /* wanted slip angle (rad): positive when the centre moves to the left */
    double camber;          /* inclination (rad): positive when the top of the wheel leans to the right */
    double rolling_radius;  /* effective rolling radius of the last step, output 12 (m) */
} wheel_motion;

/* severity, line => warnings and errors on standard error */
static void log_line(int severity, const char *text)
{
    if (severity >= 2) {
        fprintf(stderr, "[tarnic] %s\n", text);
    }
}

/* BEGIN wheel input (shown in docs/interface.md) */
/* motion => the 21 inputs of a wheel given by its own orientation (no carrier) */
static void set_wheel_input(const wheel_motion *w, double input[TNC_API_INPUT_SIZE])
{
    /* Axes of the wheel frame in global coordinates: x forward, y the spin axis (to the left),
     * z up in the wheel plane; the camber turns y and z about x. */
    const double c = cos(w->camber);
    const double s = sin(w->camber);
    const double axis_x[3] = {1.0, 0.0, 0.0};
    const double axis_y[3] = {0.0, c, s};
    const double axis_z[3] = {0.0, -s, c};
    /* The centre's velocity over the road, global, and its components in the wheel frame. */
    const double velocity[3] = {w->speed * cos(w->slip_angle), w->speed * sin(w->slip_angle), 0.0};
    const double vx = axis_x[0] * velocity[0] + axis_x[1] * velocity[1] + axis_x[2] * velocity[2];
    const double vy = axis_y[0] * velocity[0] + axis_y[1] * velocity[1] + axis_y[2] * velocity[2];
    const double vz = axis_z[0] * velocity[0] + axis_z[1] * velocity[1] + axis_z[2] * velocity[2];
    int k;

    memset(input, 0, TNC_API_INPUT_SIZE * sizeof(double));
    input[0] = w->time;
    input[1] = w->position[0];
    input[2] = w->position[1];
    input[3] = w->position[2];
    input[4] = vx;
    input[5] = vy;
    input[6] = vz;
    /* Spin about the wheel's y axis: slip ratio = (spin x rolling radius - vx) / |vx|. */
    input[8] = velocity[0] * (1.0 + w->slip_ratio) / w->rolling_radius;
    /* Orientation column by column: the x, y and z axes of the wheel frame. */
    for (k = 0; k < 3; ++k) {
        input[10 + k] = axis_x[k];
        input[13 + k] = axis_y[k];
        input[16 + k] = axis_z[k];
    }
    /* Inputs 19 and 20 stay 0: the orientation is the wheel's own. */
}
/* END wheel input */

/* BEGIN carrier input (shown in docs/interface.md) */
/* motion, angle turned so far => the same wheel given as a carrier that does not spin */
static void set_carrier_input(const wheel_motion *w, double rotation_angle, double input[TNC_API_INPUT_SIZE])
{
    set_wheel_input(w, input);
    /* The spin moves from the angular velocity (now the carrier's own, which does not yaw
     * here) to the spin rate; the rotation angle turns the rim against the carrier. */
    input[20] = input[8];
    input[8] = 0.0;
    input[19] = rotation_angle;
}
/* END carrier input */

/* BEGIN hold load (shown in docs/interface.md) */
/* tyre, motion, target vertical force (N), vertical stiffness (N/m), steps => the wheel centre
 * moved step by step until output 2 holds the target; the last update's status */
static int hold_vertical_load(tnc_api_tire *tire, wheel_motion *w, double target, double stiffness, int steps)
{
    double input[TNC_API_INPUT_SIZE];
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    int status = 1;
    int k;
    for (k = 0; k < steps && status == 1; ++k) {
        w->time += STEP;
        w->position[0] += w->speed * cos(w->slip_angle) * STEP;
        w->position[1] += w->speed * sin(w->slip_angle) * STEP;
        set_wheel_input(w, input);
        status = tnc_api_tire_set_input(tire, input) == 1 && tnc_api_tire_update(tire) == 1 &&
                 tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE) == 1;
        /* The height is a set-point, not a motion: its velocity (input 6) stays 0, so the tyre's
         * damping does not add to the load. */
        w->position[2] += (varinf[2] - target) / stiffness;
        w->rolling_radius = varinf[12];
    }
    return status;
}
/* END hold load */

/* label, value, wanted, tolerance => 1 when within the tolerance (else printed) */
static int near(const char *label, double value, double wanted, double tolerance)
{
    if (fabs(value - wanted) <= tolerance) {
        return 1;
    }
    fprintf(stderr, "%s: %.6g, wanted %.6g\n", label, value, wanted);
    return 0;
}

/* simulation, file, use mode => an initialised tyre, or NULL */
static tnc_api_tire *make_tire(tnc_api_simulation *simulation, const char *file, int use_mode)
{
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    if (tire != NULL && tnc_api_tire_initialize_simulation_mode(tire, use_mode) == 1 &&
        tnc_api_tire_initialize_tire_property_file(tire, file) == 1 && tnc_api_tire_init(tire) == 1) {
        return tire;
    }
    if (tire != NULL) {
        tnc_api_tire_terminate(tire);
    }
    return NULL;
}

/* tyre, input => one update at the input; the outputs */
static int step_at(tnc_api_tire *tire, const double input[TNC_API_INPUT_SIZE], double varinf[TNC_API_VARINF_SIZE])
{
    double force[3];
    double moment[3];
    return tnc_api_tire_set_input(tire, input) == 1 && tnc_api_tire_update(tire) == 1 &&
           tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE) == 1;
}

int main(int argc, char **argv)
{
    const char *file = argc > 1 ? argv[1] : TNC_EXAMPLE_TYRE_FILE;
    static const double cases[][4] = {
        /* slip ratio, slip angle (rad), camber (rad), load (N) */
        {0.0, 0.0, 0.0, 4000.0},   {0.05, 0.0, 0.0, 3000.0}, {-0.1, 0.0, 0.0, 5000.0},
        {0.0, 0.06, 0.0, 4000.0},  {0.0, -0.03, 0.04, 4500.0}, {0.03, 0.05, -0.05, 3500.0},
    };
    const size_t case_count = sizeof(cases) / sizeof(cases[0]);
    tnc_api_simulation *simulation = tnc_api_simulation_create_with_logger(log_line);
    int ok = simulation != NULL;
    size_t i;

    printf("%7s %7s %7s %7s | %9s %9s %9s %8s\n", "kappa", "alpha", "gamma", "Fz set", "Fx [N]", "Fy [N]",
           "Fz [N]", "Mz [Nm]");
    for (i = 0; ok && i < case_count; ++i) {
        tnc_api_tire *wheel = make_tire(simulation, file, 11104);
        tnc_api_tire *carrier = make_tire(simulation, file, 11104);
        wheel_motion w = {0.0, {0.0, 0.0, 0.3}, 15.0, 0.0, 0.0, 0.0, 0.3};
        double stiffness = 0.0;
        double input[TNC_API_INPUT_SIZE];
        double by_wheel[TNC_API_VARINF_SIZE];
        double by_carrier[TNC_API_VARINF_SIZE];
        w.slip_ratio = cases[i][0];
        w.slip_angle = cases[i][1];
        w.camber = cases[i][2];
        ok = wheel != NULL && carrier != NULL &&
             tnc_api_tire_get_property_value(wheel, "tire_properties/VERTICAL/VERTICAL_STIFFNESS", &stiffness) == 1 &&
             hold_vertical_load(wheel, &w, cases[i][3], stiffness, 200);
        if (ok) {
            /* One more step at the same state: the wheel's own orientation, then as a carrier. */
            w.time += STEP;
            set_wheel_input(&w, input);
            ok = step_at(wheel, input, by_wheel);
            set_carrier_input(&w, 0.7, input);
            ok = ok && step_at(carrier, input, by_carrier);
        }
        if (ok) {
            printf("%7.3f %7.3f %7.3f %7.0f | %9.1f %9.1f %9.1f %8.2f\n", w.slip_ratio, w.slip_angle, w.camber,
                   cases[i][3], by_wheel[0], by_wheel[1], by_wheel[2], by_wheel[5]);
            ok = near("slip ratio", by_wheel[6], w.slip_ratio, 1e-6) &&
                 near("slip angle", by_wheel[7], w.slip_angle, 1e-6) &&
                 near("camber", by_wheel[8], w.camber, 1e-9) &&
                 near("vertical force", by_wheel[2], cases[i][3], 1.0) &&
                 near("carrier Fx", by_carrier[0], by_wheel[0], 1e-6 * cases[i][3]) &&
                 near("carrier Fy", by_carrier[1], by_wheel[1], 1e-6 * cases[i][3]) &&
                 near("carrier Mz", by_carrier[5], by_wheel[5], 1e-6 * cases[i][3]);
        }
        if (ok) {
            /* The spin given twice, as angular velocity and as spin rate: the rim turns twice
             * as fast, slip ratio 1 + 2 kappa instead of kappa. */
            set_carrier_input(&w, 0.7, input);
            input[8] = input[20];
            input[0] += STEP;
            ok = step_at(carrier, input, by_carrier) &&
                 near("spin given twice", by_carrier[6], 1.0 + 2.0 * w.slip_ratio, 0.01);
        }
        if (wheel != NULL) {
            tnc_api_tire_terminate(wheel);
        }
        if (carrier != NULL) {
            tnc_api_tire_terminate(carrier);
        }
    }
    if (simulation != NULL) {
        tnc_api_simulation_terminate(simulation);
    }
    if (!ok) {
        fprintf(stderr, "a recipe did not give what it promises\n");
        return 1;
    }
    return 0;
}
