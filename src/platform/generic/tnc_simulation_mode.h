#pragma once
/* The decoded use mode of one tyre and the switches derived from it. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_step_data tnc_step_data;

/* Dynamics mode (digit C of the use mode, plus one). */
typedef enum tnc_dynamics_mode {
    TNC_DYNAMICS_MODE_STEADY_STATE = 1,
    TNC_DYNAMICS_MODE_TRANSIENT_LINEAR = 2,
    TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR = 3,
    TNC_DYNAMICS_MODE_RIGID_RING = 4
} tnc_dynamics_mode;

/* Slip mode, derived from the slip force mode (digit D). */
typedef enum tnc_slip_mode {
    TNC_SLIP_MODE_PURE = 1,
    TNC_SLIP_MODE_COMBINED = 2,
    TNC_SLIP_MODE_COMBINED_TURN_SLIP = 3
} tnc_slip_mode;

/* Force components computed, derived from the slip force mode (digit D). */
typedef enum tnc_components_mode {
    TNC_COMPONENTS_MODE_VERTICAL_ONLY = 1,
    TNC_COMPONENTS_MODE_IN_PLANE = 2,
    TNC_COMPONENTS_MODE_OUT_OF_PLANE = 3,
    TNC_COMPONENTS_MODE_ALL = 4
} tnc_components_mode;

/* Contact method (digit B). */
typedef enum tnc_contact_method {
    TNC_CONTACT_METHOD_SMOOTH_ROAD = 1,
    TNC_CONTACT_METHOD_MOVING_ROAD = 3,
    TNC_CONTACT_METHOD_ENVELOPING = 5
} tnc_contact_method;

/* Road type (digit E); 6 is decoded from digit 4 and always refused. */
typedef enum tnc_road_type {
    TNC_ROAD_TYPE_FLAT = 1,
    TNC_ROAD_TYPE_ROAD_FILES = 2,
    TNC_ROAD_TYPE_STI = 3,
    TNC_ROAD_TYPE_EXTERNAL_CALLBACK = 4,
    TNC_ROAD_TYPE_EXTERNAL_PATCH = 5,
    TNC_ROAD_TYPE_NONE = 6
} tnc_road_type;

/* Filtered horizontal contact forces delivered to the rigid ring's vertical-load step. */
typedef struct tnc_filtered_forces {
    double force_lon;
    double force_lat;
} tnc_filtered_forces;

/* Delivers one filtered force: tyre properties, vertical group, equations, step => output. */
typedef int (*tnc_filtered_force_function)(const tnc_tyre_properties *p_tyre_properties,
                                           const tnc_tyre_properties_vertical *p_vertical,
                                           const tnc_transient_system *p_transient_system,
                                           const tnc_step_data *p_step_data,
                                           tnc_filtered_forces *p_filtered_forces);

/* The set-once choice of the filtered-force operations. */
typedef struct tnc_force_equations {
    int isSet;
    tnc_filtered_force_function filtered_force_lon;
    tnc_filtered_force_function filtered_force_lat;
} tnc_force_equations;

/* The decoded use mode of one tyre; every field is zero until set. */
typedef struct tnc_simulation_mode {
    int tyre_side;               /* tnc_tyre_side: 1 left, 2 right, 3 symmetric, 4 mirrored */
    int dynamics_mode;           /* tnc_dynamics_mode */
    int slip_mode;               /* tnc_slip_mode */
    int estimated_combined_slip; /* 0 or 1 */
    int components_mode;         /* tnc_components_mode */
    int contact_method;          /* tnc_contact_method */
    int road_type;               /* tnc_road_type */
    int limited_poles;
    int filter_forces;
    int external_solver; /* 0 internal solver, 1 the host integrates */
    int quaternion_belt;
    tnc_force_equations force_equations;
} tnc_simulation_mode;

#ifdef __cplusplus
}
#endif
