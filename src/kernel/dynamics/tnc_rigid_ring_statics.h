#pragma once
/* Start of the rigid ring: the belt's start values and fixed time constants, its dampings and
 * weight, the check of the properties its equations divide by, and the initial statics that
 * bring the belt to rest on its springs before the simulation starts. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_platform_data tnc_platform_data;

/* Time step (s) and damping factor of the initial statics. */
#define TNC_RIGID_RING_STATICS_TIME_STEP 5e-5
#define TNC_RIGID_RING_STATICS_DAMPING_FACTOR 20.0

/* tyre => 0 when every mass, inertia, frequency and damping ratio of the rigid ring is usable,
 * else -1 with an ERROR naming each bad property */
int tnc_check_rigid_ring_properties(const tnc_tyre_properties *p_tyre_properties);

/* time constant, vector, component, equation => value = component, gain 0, T given; 0 */
int tnc_set_ode_acceleration_impl(double time_constant, const TNC_VECTOR *p_vector, int component,
                                  tnc_transient_ode *p_ode);
/* tyre, wheel velocities, component, equation => belt velocity starts at the wheel's; 0 */
int tnc_set_ode_linear_acc(const tnc_tyre_properties *p_tyre_properties,
                           const tnc_wheel_velocities *p_wheel_velocities, int component, tnc_transient_ode *p_ode);
/* tyre, wheel velocities, component, equation => belt angular velocity starts at the rim's, T = BELT_IXX; 0 */
int tnc_set_ode_angular_acceleration_inertia_xx(const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_wheel_velocities *p_wheel_velocities, int component,
                                                tnc_transient_ode *p_ode);
/* tyre, wheel velocities, equation => belt spin starts at the rim's, T = BELT_IYY; 0 */
int tnc_set_ode_angular_acceleration_inertia_yy(const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                tnc_transient_ode *p_ode);
/* equation => gain 0, T 1, value unchanged; 0 */
int tnc_set_ode_belt_displacements(tnc_transient_ode *p_ode);

/* mode, wheel input, tyre, equations => belt start values, dampings, weight, filter forces; 0 */
int tnc_initialize_rigid_ring(tnc_simulation_mode *p_simulation_mode, const tnc_wheel_input *p_wheel_input,
                              tnc_tyre_properties *p_tyre_properties, tnc_transient_system *p_transient_system);

/* mode, tyre, equations => what the start sets besides the belt's start values: time constants and
 * gains of the belt equations, weight, dampings, filter-force choice; 0 */
int tnc_initialize_rigid_ring_without_states(tnc_simulation_mode *p_simulation_mode,
                                             tnc_tyre_properties *p_tyre_properties,
                                             tnc_transient_system *p_transient_system);
/* mode, tyre, equations => the time constants and gains of the belt equations, as the start sets
 * them (their values untouched) */
void tnc_set_belt_equation_constants(const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     tnc_transient_system *p_transient_system);
/* mode, tyre => the belt's weight, its dampings and the filter-force choice; 0 */
int tnc_initialize_rigid_ring_constants(tnc_simulation_mode *p_simulation_mode, tnc_tyre_properties *p_tyre_properties);

/* kernel record, tyre number, iterations, wheel input, time, time step, damping factor => the
 * belt equations relaxed by damped explicit steps, each evaluating the tyre at the given time; 0,
 * or -1 when a step failed or the iteration diverged (then the equations are those from before
 * the call) */
int tnc_rigid_ring_initial_statics(tnc_platform_data *p_platform_data, int tyre_id, int iterations,
                                   const tnc_wheel_input *p_wheel_input, double time, double time_step,
                                   double damping_factor);

#ifdef __cplusplus
}
#endif
