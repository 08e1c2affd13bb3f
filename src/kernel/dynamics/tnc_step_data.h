#pragma once
/* Per-evaluation records: the kinematic input of a kernel call, the work record of one
 * evaluation (step data) and the result record that carries loads and equations. */

#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_belt_types.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Kinematic input of one kernel call. */
typedef struct tnc_wheel_input {
    int is_set;
    TNC_VECTOR position;         /* wheel centre, global */
    TNC_MATRIX orientation;      /* carrier (or wheel) to global */
    double rotation_angle;       /* about the carrier's y axis */
    TNC_VECTOR velocity;         /* components in the frame of orientation */
    TNC_VECTOR angular_velocity; /* components in the frame of orientation */
    double spin_rate;            /* relative to the carrier */
} tnc_wheel_input;

/* Loads at the contact point and at the wheel centre, and the force model's by-products. */
typedef struct tnc_tyre_loads {
    TNC_VECTOR wheel_force;  /* wheel centre, output (carrier) frame */
    TNC_VECTOR wheel_moment; /* wheel centre, output (carrier) frame */
    TNC_VECTOR contact_force;  /* Fx, Fy, Fz at the contact point; contact while Fz > 0 */
    TNC_VECTOR contact_moment; /* Mx, My, Mz at the contact point, Mz corrected */
    double lateral_force_zero_camber;
    double relative_force_lon;
    double relative_force_lat;
    double turn_slip_moment_ratio;
    double magic_formula_mz; /* aligning moment of the force model before correction */
} tnc_tyre_loads;

/* Loads between belt, rim and road of the rigid ring. */
typedef struct tnc_rigid_ring_loads {
    TNC_VECTOR moment_on_wheel_rigid_ring;    /* belt on rim, global */
    TNC_VECTOR torque_rim_to_belt_belt_frame; /* rim on belt, belt frame */
    TNC_VECTOR contact_force_global;
    TNC_VECTOR contact_moment_belt_frame;     /* contact loads about the wheel centre */
    TNC_VECTOR belt_gyroscopic_moment;        /* belt frame */
    TNC_VECTOR force_rim_to_belt;             /* global */
    TNC_VECTOR force_on_wheel_rigid_ring;     /* belt on rim, global */
} tnc_rigid_ring_loads;

/* Result of one evaluation; zero-filled with its time before each evaluation. */
typedef struct tnc_result_structure {
    double time;
    tnc_tyre_loads tyre_loads;
    tnc_rigid_ring_loads rigid_ring_loads;
    tnc_contact_patch_dimensions contact_patch_dimensions;
    tnc_transient_system transient_system;
} tnc_result_structure;

/* Work record of one evaluation; started with tnc_start_step_data by whoever starts an evaluation. */
typedef struct tnc_step_data {
    /* radii, deflections and inclination angles */
    double loaded_radius;
    double loaded_radius_wheel_frame;
    double deflection_free_rolling;
    double deflection_camber;
    double free_radius;
    double effective_rolling_radius;
    double inclination_angle;     /* limited to [CAMMIN, CAMMAX] */
    double inclination_angle_raw; /* unclamped */
    double tyre_deflection;       /* deflection of the vertical force law */
    double effective_radius_zero_load;

    tnc_contact_patch_velocities contact_patch_velocities;
    tnc_wheel_velocities wheel_velocities;
    tnc_belt_geometry belt_geometry;
    tnc_belt_velocities belt_velocities;
    tnc_transformations transformations;
    tnc_vertical_load_results vertical_load_results;
    tnc_scaling_parameters scaling_parameters;
    /* 1 in the later Runge-Kutta stages of a step: they run on the frames, wheel velocities and
     * contact that the first stage formed, so what depends on these alone is still in the record */
    int reuses_first_stage_kinematics;
} tnc_step_data;

#ifdef __cplusplus
}
#endif
