/* A real-time application in plain C that links the relocatable kernel object with the foundation
 * library and runs one tyre through the kernel's own calls, without the exported interface or the
 * platform layer: it reads and checks the tyre property file, sets the mode record itself
 * (flat road, left tyre, smooth-road contact, transient linear, combined slip), initialises the
 * kernel, steps it 1 ms at a time with the internal solver while the wheel rolls, brakes and
 * corners, and terminates it. Exit status 0 when every call succeeded and the loads are physical.
 *
 *   kernel_host tyre_property_file
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/road/tnc_road.h"
#include "kernel/solver/tnc_solver.h"

#define SPEED 20.0
#define WHEEL_HEIGHT 0.29
#define STEP 0.001

static int g_errors = 0;

/* message => printed; errors counted */
static void print_message(const tnc_log_message *message)
{
    printf("kernel: %d %s\n", message->level, message->message);
    if (message->level == TNC_LOG_LEVEL_ERROR) {
        ++g_errors;
    }
}

/* time => wheel input of a wheel rolling along x, braking from 0.5 s and cornering from 1 s */
static void set_wheel_input(double time, double radius, tnc_wheel_input *input)
{
    const double slip_angle = time >= 1.0 ? 0.05 : 0.0;
    const double slip_ratio = time >= 0.5 && time < 1.0 ? -0.05 : 0.0;
    memset(input, 0, sizeof(*input));
    input->is_set = 1;
    input->position.x = SPEED * time;
    input->position.z = WHEEL_HEIGHT;
    input->orientation.m[0] = 1.0;
    input->orientation.m[4] = 1.0;
    input->orientation.m[8] = 1.0;
    input->velocity.x = SPEED * cos(slip_angle);
    input->velocity.y = SPEED * sin(slip_angle);
    input->angular_velocity.y = input->velocity.x * (1.0 + slip_ratio) / radius;
}

int main(int argc, char **argv)
{
    tnc_platform_data *tyre;
    tnc_road_init_data road;
    int k;
    int status = 0;
    double rolling_fz = 0.0;
    double braking_fx = 0.0;
    double cornering_fy = 0.0;

    if (argc != 2) {
        fprintf(stderr, "usage: kernel_host tyre_property_file\n");
        return 2;
    }
    tnc_log_init(1);
    tnc_add_writer(print_message);
    tyre = (tnc_platform_data *)calloc(1, sizeof(*tyre));
    if (tyre == NULL) {
        return 1;
    }
    memset(&road, 0, sizeof(road));
    if (tnc_parser_read_from_tir_file(argv[1], &tyre->tyre_properties) != TNC_SUCCESS ||
        tnc_parser_check_tyre_properties(&tyre->tyre_properties) != TNC_SUCCESS) {
        fprintf(stderr, "cannot read the tyre property file %s\n", argv[1]);
        free(tyre);
        return 1;
    }
    tyre->simulation_mode.road_type = TNC_ROAD_TYPE_FLAT;
    tyre->simulation_mode.tyre_side = TNC_TYRE_SIDE_LEFT;
    tyre->simulation_mode.contact_method = TNC_CONTACT_METHOD_SMOOTH_ROAD;
    tyre->simulation_mode.dynamics_mode = TNC_DYNAMICS_MODE_TRANSIENT_LINEAR;
    tyre->simulation_mode.slip_mode = TNC_SLIP_MODE_COMBINED;
    tyre->simulation_mode.components_mode = TNC_COMPONENTS_MODE_ALL;
    tyre->tyre_id = 1;
    if (tnc_initialise(&tyre->simulation_mode, &tyre->tyre_properties, &tyre->transient_system,
                       &tyre->solver_method, &tyre->road, &road, &tyre->vertical_load_module, &tyre->contact,
                       &tyre->temperature) != TNC_SUCCESS) {
        fprintf(stderr, "the kernel refused the tyre\n");
        free(tyre);
        return 1;
    }

    for (k = 0; k <= 1500 && status == 0; ++k) {
        const double time = k * STEP;
        tnc_wheel_input input;
        tnc_result_structure result;
        set_wheel_input(time, 0.3, &input);
        memset(&result, 0, sizeof(result));
        result.time = time;
        result.transient_system = tyre->transient_system;
        if (tnc_update_with_internal_solver(&tyre->simulation_mode, &tyre->tyre_properties, &input,
                                            &tyre->solver_method, tyre->vertical_load_module, tyre->contact,
                                            tyre->temperature, &tyre->wheel_force, &tyre->wheel_moment, &result,
                                            &tyre->output_data) != TNC_SUCCESS) {
            fprintf(stderr, "step failed at %.3f s\n", time);
            status = 1;
        }
        tyre->transient_system = result.transient_system;
        if (k == 450) {
            rolling_fz = tyre->wheel_force.z;
        } else if (k == 950) {
            braking_fx = tyre->wheel_force.x;
        } else if (k == 1500) {
            cornering_fy = tyre->wheel_force.y;
        }
    }
    printf("rolling Fz %.1f N, braking Fx %.1f N, cornering Fy %.1f N\n", rolling_fz, braking_fx, cornering_fy);
    if (tnc_terminate(tyre) != TNC_SUCCESS || tyre->road != NULL || tyre->contact != NULL) {
        fprintf(stderr, "the kernel did not end the tyre\n");
        status = 1;
    }
    free(tyre);
    tnc_log_uninit();

    /* The wheel is pressed into the road, brakes with a force against the motion and, turned to
     * positive slip angle (velocity to the left of its heading), gets pushed to the right. */
    if (status == 0 && !(rolling_fz > 1000.0 && braking_fx < -100.0 && cornering_fy < -100.0)) {
        fprintf(stderr, "the loads are not those of a rolling, braking and cornering tyre\n");
        status = 1;
    }
    if (g_errors > 0) {
        fprintf(stderr, "%d errors were reported\n", g_errors);
        status = 1;
    }
    return status;
}
