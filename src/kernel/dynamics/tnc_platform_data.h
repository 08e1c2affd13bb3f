#pragma once
/* The kernel record of one tyre: tyre data, mode, equations, solver settings, the loads and
 * outputs of the last step, and the objects the kernel owns. */

#include <stdint.h>

#include "generic/tnc_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/solver/tnc_solver_method.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_vertical_load_module tnc_vertical_load_module;
typedef struct tnc_road tnc_road;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;

typedef struct tnc_platform_data {
    tnc_tyre_properties tyre_properties;
    tnc_simulation_mode simulation_mode; /* follows tyre_properties directly */
    tnc_transient_system transient_system;
    tnc_solver_method solver_method;
    TNC_VECTOR wheel_force;  /* wheel-centre force after the last step, output frame */
    TNC_VECTOR wheel_moment; /* wheel-centre moment after the last step, output frame */
    tnc_output_data output_data;
    int tyre_id;
    int use_mode;            /* as configured; an internal-state image names it */
    uint64_t tyre_data_hash; /* of the checked tyre data; an internal-state image names it */
    tnc_vertical_load_module *vertical_load_module; /* owned */
    tnc_road *road;                                 /* owned */
    tnc_contact *contact;                           /* owned */
    tnc_temperature *temperature;                   /* owned */
} tnc_platform_data;

#ifdef __cplusplus
}
#endif
