#pragma once
/* The generic tyre interface: the platform layer between the exported interface and the kernel.
 * It takes a tyre's configuration and the host's per-step values as plain arguments, drives the
 * kernel, and copies forces, moments, host states, derivatives and outputs back. It keeps no
 * state of its own: everything lives in the tyre's kernel record. */

#include "kernel/road/tnc_road.h"
#include "kernel/solver/tnc_solver_last_good_state.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_platform_data tnc_platform_data;
typedef struct tnc_transient_system tnc_transient_system;

/* Environment variable that overrides the rigid-ring initial-statics iteration count. */
#define TNC_RR_IS_ITERATIONS_VARIABLE "TNC_RR_IS_ITERATIONS"

/* platform data, use mode, tyre number, tyre property file (NULL or empty: use the array), road
 * string length, inflation-pressure override (negative: none), road string, STI routine, road
 * callback, its user data and points limit, STI mode, STI parameter count and parameters, tyre
 * property array (400 values, overwritten from the file when one is read), external-solver flag,
 * quaternion-belt flag, temperature-and-velocity mode (-1: none) => tyre data read and checked,
 * mode decoded, kernel built; 0 or -1 */
int tnc_platform_generic_interface_init(tnc_platform_data *p_platform_data, int use_mode, int tyre_id,
                                        const char *tyre_property_file, int road_string_length,
                                        double inflation_pressure, const char *road_string,
                                        tnc_sti_road_routine sti_routine, tnc_external_road_callback road_callback,
                                        void *road_callback_user_data, size_t road_callback_max_points,
                                        int sti_road_mode, int sti_parameter_count, const double *sti_parameters,
                                        double *typarr, int external_solver, int quaternion_belt,
                                        int temperature_and_velocity_mode);

/* platform data, tyre number, position[3], orientation[9] (column by column), velocity[3], time,
 * rotation angle, spin rate, angular velocity[3], state count (at most 40), host states, out
 * force[3], out moment[3], out derivatives, output count, out outputs => one kernel update;
 * force, moment and outputs are copied whatever the kernel's status; 0, -1 when the update failed
 * (undone to the last good update: failure rules of tnc_update_with_internal_solver), or
 * TNC_SOLVER_REFUSED when the kernel refused the time and nothing changed */
int tnc_platform_generic_interface_normal(tnc_platform_data *p_platform_data, int tyre_id, const double *position,
                                          const double *orientation, const double *velocity, double time,
                                          double rotation_angle, double spin_rate, const double *angular_velocity,
                                          int state_count, const double *states, double *force, double *moment,
                                          double *derivatives, int output_count, double *outputs);

/* What an update asks of the kernel. Without equations stepped by the internal solver each is the
 * one evaluation of the normal step. */
typedef enum tnc_platform_update_kind {
    TNC_PLATFORM_UPDATE_EVALUATE = 0, /* the tyre evaluated at the time without a step: only force,
                                         moment and outputs change, as the normal step's failure rules
                                         leave them */
    TNC_PLATFORM_UPDATE_STEP = 1,     /* the normal step: the steps due up to the time */
    TNC_PLATFORM_UPDATE_OUTSIDE = 2   /* one step that leaves the step counter where it is */
} tnc_platform_update_kind;

/* the arguments of the normal step, what the update asks (tnc_platform_update_kind) => that update;
 * its status as the normal step's */
int tnc_platform_generic_interface_update(tnc_platform_data *p_platform_data, int tyre_id, const double *position,
                                          const double *orientation, const double *velocity, double time,
                                          double rotation_angle, double spin_rate, const double *angular_velocity,
                                          int state_count, const double *states, double *force, double *moment,
                                          double *derivatives, int output_count, double *outputs, int kind);

/* platform data, time => the kernel's counters for a start at the time: the step counter (internal
 * solver with equations) where an update at the time takes one step, the thermal steps (a model that
 * runs in time) counted from the time, its temperatures kept; 0, or TNC_SOLVER_REFUSED with an ERROR
 * and nothing changed for a time beyond the step counter's range */
int tnc_platform_generic_interface_start_clock(tnc_platform_data *p_platform_data, double time);

/* The kernel's counters: the step counter of the equations and the thermal model's. */
typedef struct tnc_platform_counters {
    int solver_step_index;
    int thermal_step_index;
    double thermal_step_origin;
} tnc_platform_counters;

/* platform data, out record => the kernel's counters kept */
void tnc_platform_generic_interface_keep_counters(const tnc_platform_data *p_platform_data,
                                                  tnc_platform_counters *p_counters);

/* platform data, record => the kernel's counters as kept, all else as it is */
void tnc_platform_generic_interface_return_counters(tnc_platform_data *p_platform_data,
                                                    const tnc_platform_counters *p_counters);

/* platform data => the equations (step counter included) as the initialisation left them */
void tnc_platform_generic_interface_reset_equations(tnc_platform_data *p_platform_data);

/* platform data, record => the tyre's equations, step counter, thermal state and contact data kept */
void tnc_platform_generic_interface_keep_state(const tnc_platform_data *p_platform_data,
                                               tnc_solver_last_good_state *p_kept);

/* platform data, record => the tyre's equations, step counter, thermal state and contact data as
 * kept; force, moment and outputs stay */
void tnc_platform_generic_interface_return_state(tnc_platform_data *p_platform_data,
                                                 const tnc_solver_last_good_state *p_kept);

/* platform data, position, orientation, velocity, angular velocity, rotation angle, spin rate,
 * out states, tyre number, state count, rigid-ring iteration count, time => initial states (zero
 * outside the rigid ring) written to the first min(state count, 40) host states; the rigid ring's
 * statics evaluate the tyre at the time, where the kernel's counters must stand (its clock's, or
 * tnc_platform_generic_interface_start_clock's); 0, or -1 (for a road that did not answer the
 * statics with the equations as they were) */
int tnc_platform_generic_interface_initial_conditions(tnc_platform_data *p_platform_data, const double *position,
                                                      const double *orientation, const double *velocity,
                                                      const double *angular_velocity, double rotation_angle,
                                                      double spin_rate, double *states, int tyre_id,
                                                      int state_count, int iterations, double time);

/* as the initial conditions, time => rigid-ring initial statics rerun on the current states, each
 * step evaluating the tyre at the given time (its clock's; the kernel's counters stand there); 0,
 * or -1 when they failed */
int tnc_platform_generic_interface_stabilize_rigid_ring(tnc_platform_data *p_platform_data, const double *position,
                                                        const double *orientation, const double *velocity,
                                                        const double *angular_velocity, double rotation_angle,
                                                        double spin_rate, double *states, int tyre_id,
                                                        int state_count, int iterations, double time);

/* pointer to the platform data pointer => kernel ended, record freed, pointer cleared; 0 or -1 */
int tnc_platform_generic_interface_endsim(tnc_platform_data **pp_platform_data);

/* source system, target system => a whole copy, step counter included; 0 */
int tnc_copy_transient_states(const tnc_transient_system *p_transient_system_src,
                              tnc_transient_system *p_transient_system_dst);

#ifdef __cplusplus
}
#endif
