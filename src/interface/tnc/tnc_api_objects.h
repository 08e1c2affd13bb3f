#pragma once
/* The records behind the interface's handles: the simulation context and the tyre object. */

#include <stddef.h>

#include "platform/generic/tnc_tyre_clock.h"
#include "tnc_api.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_platform_data tnc_platform_data;
typedef struct tnc_parser_property_map tnc_parser_property_map;

/* Highest tyre number a context hands out. */
#define TNC_API_MAXIMUM_TIRE_ID 100
/* Length of the stored host state vector and of its derivatives. */
#define TNC_API_STATE_SIZE 40

struct tnc_api_simulation {
    int *tire_counter; /* owned; the last tyre number handed out */
};

struct tnc_api_tire {
    int use_mode;
    int tire_id;
    char *tire_property_file; /* owned; NULL or empty: the array is used */
    int road_string_length;
    char *road_string; /* owned */
    tnc_external_road_callback road_callback;
    void *road_callback_user_data;
    size_t road_callback_max_points;
    int sti_road_mode;
    int sti_parameter_count;
    double *sti_parameters; /* not owned; never set through the interface */
    double typarr[TNC_API_TYPARR_SIZE];
    int rigid_ring_initialization_cycles;
    size_t required_internal_state_size;
    double input_time;
    double input_position[3];
    double input_orientation[9]; /* column by column, as the host gives it */
    double input_rotation_angle;
    double input_velocity[3];
    double input_angular_velocity[3];
    double input_spin_rate;
    int input_refused; /* 1 from a refused set_input to the next accepted one: the stored input is
                          the last accepted, which no call may take for the refused one */
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    int state_count;
    double states[TNC_API_STATE_SIZE];
    double state_derivatives[TNC_API_STATE_SIZE];
    int initialized;
    tnc_tyre_clock clock; /* from a successful init on */
    int absrot;
    int linearized;
    int external_solver;
    tnc_platform_data *platform_data; /* owned; from a successful init to terminate */
    tnc_api_simulation *simulation;
    tnc_parser_property_map *property_map; /* owned */
    double inflation_pressure;
    int temperature_and_velocity_mode;
};

#ifdef __cplusplus
}
#endif
