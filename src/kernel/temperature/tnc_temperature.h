#pragma once
/* Temperature and velocity model of one tyre: the thermal chain through tread, belt and inner liner,
   the inflation gas temperature, and the filtered scalings and pressure offset it hands to the force
   model. The model exists in every mode; in mode 0 it only carries neutral values. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;

#define TNC_TEMPERATURE_NODE_COUNT 10
#define TNC_TEMPERATURE_SCALING_COUNT 11
#define TNC_TEMPERATURE_TRANSIENT_VALUE_COUNT 42

typedef enum tnc_temperature_mode {
    TNC_TEMPERATURE_MODE_OFF = 0,
    TNC_TEMPERATURE_MODE_SCALING_ONCE = 1,
    TNC_TEMPERATURE_MODE_TRANSIENT = 2,
    TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE = 3
} tnc_temperature_mode;

/* Places of the eleven scalings inside `scalings` (state values 27 to 37). */
typedef enum tnc_temperature_scaling_index {
    TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK = 0,
    TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS = 1,
    TNC_TEMPERATURE_SCALING_LATERAL_PEAK = 2,
    TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS = 3,
    TNC_TEMPERATURE_SCALING_LONGITUDINAL_SHAPE = 4,
    TNC_TEMPERATURE_SCALING_LATERAL_SHAPE = 5,
    TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET = 6,
    TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET = 7,
    TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS = 8,
    TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS = 9,
    TNC_TEMPERATURE_SCALING_YAW_STIFFNESS = 10
} tnc_temperature_scaling_index;

/* The whole changing state of the model (42 values: an int and 41 doubles), carried by the
   internal-state image. The comments give each value's place in the 42. */
typedef struct tnc_temperature_transient_values {
    int thermal_step_index;                                     /* 0: count of 0.1 s steps done */
    double ambient_temperature;                                 /* 1 */
    double road_temperature;                                    /* 2 */
    double node_temperature[TNC_TEMPERATURE_NODE_COUNT];        /* 3-12: T0 (surface) .. T9 (liner) */
    double saved_node_temperature[TNC_TEMPERATURE_NODE_COUNT];  /* 13-22: at the start of the last step */
    double core_temperature;                                    /* 23: inflation gas */
    double step_origin;       /* 24: time from which the 0.1 s steps count, the tyre's start (0 in the
                                 images of earlier versions, whose steps kept to the host's 0.1 s) */
    double scaling_filtered;  /* 25: 1 once the scaling filter has taken an update, else 0 */
    double pressure_filtered; /* 26: 1 once the pressure filter has taken an update, else 0 */
    double scalings[TNC_TEMPERATURE_SCALING_COUNT];             /* 27-37 */
    double scaling_update_time;                                 /* 38: -1 before the first update */
    double inflation_pressure_scaling;                          /* 39: pressure ratio */
    double normalized_pressure_offset;                          /* 40 */
    double pressure_update_time;                                /* 41: -1 before the first update */
} tnc_temperature_transient_values;

typedef struct tnc_temperature {
    int mode; /* tnc_temperature_mode */
    int scaled_once;
    const tnc_tyre_properties* tyre_properties; /* not owned */
    double tread_area;
    double node_depths[TNC_TEMPERATURE_NODE_COUNT];
    double bulk_depth;
    int bulk_node;
    double cholesky_factor[TNC_TEMPERATURE_NODE_COUNT * TNC_TEMPERATURE_NODE_COUNT];
    double capacity_matrix[TNC_TEMPERATURE_NODE_COUNT * TNC_TEMPERATURE_NODE_COUNT];
    tnc_temperature_transient_values transient;
} tnc_temperature;

/* Lifecycle. */
tnc_temperature* tnc_temperature_create(const tnc_tyre_properties* tyre_properties);
void tnc_temperature_delete(tnc_temperature** p_temperature);
int tnc_temperature_convert_temperature_mode(double tv_model);
int tnc_temperature_init(tnc_temperature* temperature);
int tnc_temperature_init_node_positions(tnc_temperature* temperature);
int tnc_temperature_no_mod_init(tnc_temperature* temperature);
int tnc_temperature_init_transient_values(tnc_temperature* temperature);
int tnc_temperature_init_backward_difference_method(tnc_temperature* temperature);
void tnc_initialisation_warn_untested_temperature_modes(const tnc_temperature* temperature,
                                                        const tnc_tyre_properties* tyre_properties,
                                                        const tnc_simulation_mode* mode);

/* Thermal steps. */
/* model => TNC_TRUE in the modes that step the thermal chain in time (transient, transient with pressure) */
int tnc_temperature_runs_in_time(const tnc_temperature* temperature);
int tnc_temperature_update_model(tnc_temperature* temperature, const tnc_vertical_load_results* vertical_load,
                                 const tnc_result_structure* result, const tnc_wheel_input* wheel_input,
                                 const tnc_mf_input* mf_input, const tnc_simulation_mode* mode);
/* model, time => the thermal steps counted from the time (modes that run in time); temperatures kept */
void tnc_temperature_start_clock(tnc_temperature* temperature, double time);
int tnc_temperature_check_time_within_reach(const tnc_temperature* temperature, double time, const char* function,
                                            int line);
/* model, time => TNC_TRUE when thermal steps are due at the time (modes that run in time), else TNC_FALSE */
int tnc_temperature_steps_are_due(const tnc_temperature* temperature, double time);
/* model, time => TNC_TRUE when the time lies more than 10 s of thermal steps ahead of the counter */
int tnc_temperature_time_is_beyond_gap(const tnc_temperature* temperature, double time);
/* model, time => TNC_TRUE while the state is not yet that of the time: thermal steps due there, a
   running filter that has not reached it, or (mode 1) scalings not yet formed */
int tnc_temperature_is_behind(const tnc_temperature* temperature, double time);
/* model, out step index, out step origin => the thermal counter */
void tnc_temperature_get_counter(const tnc_temperature* temperature, int* p_step_index, double* p_step_origin);
/* model, step index, step origin => the thermal counter set */
void tnc_temperature_set_counter(tnc_temperature* temperature, int step_index, double step_origin);
/* state => TNC_TRUE once its scaling filter has taken an update */
int tnc_temperature_scalings_filtered(const tnc_temperature_transient_values* state);
/* state => TNC_TRUE once its pressure filter has taken an update */
int tnc_temperature_pressure_filtered(const tnc_temperature_transient_values* state);
int tnc_temperature_update_temperatures(tnc_temperature* temperature, const tnc_vertical_load_results* vertical_load,
                                        const tnc_result_structure* result, const tnc_wheel_input* wheel_input,
                                        const tnc_mf_input* mf_input);

/* Scalings and pressure. */
int tnc_temperature_update_scaling(tnc_temperature* temperature, const tnc_result_structure* result,
                                   const tnc_wheel_input* wheel_input, const tnc_mf_input* mf_input);
int tnc_temperature_update_scaling_raw(const tnc_temperature* temperature, const tnc_result_structure* result,
                                       const tnc_wheel_input* wheel_input, const tnc_mf_input* mf_input,
                                       double raw[TNC_TEMPERATURE_SCALING_COUNT]);
int tnc_temperature_apply_filter_temperature_scaling(tnc_temperature* temperature,
                                                     const double raw[TNC_TEMPERATURE_SCALING_COUNT], double time);
int tnc_temperature_update_pressure_scaling(tnc_temperature* temperature, double time);
int tnc_temperature_update_pressure_scaling_raw(const tnc_temperature* temperature, double raw[2]);
int tnc_temperature_apply_filter_pressure_scaling(tnc_temperature* temperature, const double raw[2], double time);

/* Getters. */
int tnc_temperature_get_mode(const tnc_temperature* temperature);
double tnc_temperature_get_tread_surface_temperature(const tnc_temperature* temperature);
double tnc_temperature_get_inner_liner_temperature(const tnc_temperature* temperature);
double tnc_temperature_get_core_temperature(const tnc_temperature* temperature);
double tnc_temperature_get_tread_bulk_temperature(const tnc_temperature* temperature);
double tnc_temperature_get_dpi(const tnc_temperature* temperature);
double tnc_temperature_get_inflation_pressure(const tnc_temperature* temperature);
double tnc_temperature_get_normalized_pressure_offset(const tnc_temperature* temperature);
double tnc_temperature_get_inflation_pressure_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_longitudinal_peak_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_longitudinal_slip_stiffness_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_lateral_peak_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_lateral_slip_stiffness_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_longitudinal_force_shape_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_lateral_force_shape_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_longitudinal_force_curvature_offset(const tnc_temperature* temperature);
double tnc_temperature_get_lateral_force_curvature_offset(const tnc_temperature* temperature);
double tnc_temperature_get_longitudinal_stiffness_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_lateral_stiffness_scaling(const tnc_temperature* temperature);
double tnc_temperature_get_yaw_stiffness_scaling(const tnc_temperature* temperature);

/* State image. */
int tnc_temperature_get_transient_values(tnc_temperature_transient_values* destination,
                                         const tnc_temperature* temperature);
int tnc_temperature_set_transient_values(tnc_temperature* temperature,
                                         const tnc_temperature_transient_values* source);
/* model, state => 1 when the state's temperatures are ones the model can hold: in mode 0 the neutral
   values of a model without temperatures (whatever its step counter), in the other modes the model's
   own ambient and road temperatures (the other temperatures may be any number); else 0 */
int tnc_temperature_state_fits(const tnc_temperature* temperature, const tnc_temperature_transient_values* state);
/* model, state => 1 when the state's curvature offsets, pressure ratio and pressure offset lie where
   the model's formulas and filters keep them (the other scalings may be any number); else 0 */
int tnc_temperature_scalings_fit(const tnc_temperature* temperature, const tnc_temperature_transient_values* state);

#ifdef __cplusplus
}
#endif
