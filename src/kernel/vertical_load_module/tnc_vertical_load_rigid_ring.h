#pragma once
/* Vertical force and velocities of one minor step with the rigid ring: the belt carries the
 * contact patch, so the force follows the belt's deflection and the contact-patch velocities
 * follow the belt's motion. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_vertical_load_module tnc_vertical_load_module;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_belt_geometry tnc_belt_geometry;
typedef struct tnc_filtered_forces tnc_filtered_forces;

/* filtered forces, contact, longitudinal and lateral blocks, step, belt => loaded belt radius; 0 */
int tnc_set_belt_loaded_radius(const tnc_filtered_forces *p_filtered_forces, const tnc_contact *contact,
                               const tnc_transient_component_coefs *longitudinal,
                               const tnc_transient_component_coefs *lateral, const tnc_step_data *step,
                               tnc_belt_geometry *belt);

/* contact, thermal model, mode, tyre, wheel input, equations, operations, coefficients, step =>
 * belt orientation, belt contact frame, belt stiffnesses, belt centre, radius and deflections; 0 or -1 */
int tnc_rigid_ring_pre_operations(const tnc_contact *contact, const tnc_temperature *temperature,
                                  const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                                  const tnc_wheel_input *wheel_input, const tnc_transient_system *transient_system,
                                  const tnc_vertical_load_module *operations, tnc_transient_coefs *transient_coefs,
                                  tnc_step_data *step);

/* arguments of slot 0 => vertical force of the belt deflection, radii, rim and belt velocities,
 * the belt's contact-patch velocities and the slips; 0 */
int tnc_update_vertical_force_and_velocity_rigid_ring(const tnc_contact *contact, const tnc_temperature *temperature,
                                                      const tnc_simulation_mode *mode,
                                                      const tnc_tyre_properties *tyre_properties,
                                                      const tnc_wheel_input *wheel_input,
                                                      tnc_transient_system *transient_system,
                                                      const tnc_vertical_load_module *operations,
                                                      tnc_mf_input *mf_input, tnc_transient_coefs *transient_coefs,
                                                      tnc_step_data *step, tnc_tyre_loads *tyre_loads);

/* slot 0 for the rigid ring (arguments of slot 0) => pre-operations, then the force; 0 or -1 */
int tnc_vertical_load_dynamics_rigid_ring(const tnc_contact *contact, const tnc_temperature *temperature,
                                          const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                                          const tnc_wheel_input *wheel_input, tnc_transient_system *transient_system,
                                          const tnc_vertical_load_module *operations, tnc_mf_input *mf_input,
                                          tnc_transient_coefs *transient_coefs, tnc_step_data *step,
                                          tnc_tyre_loads *tyre_loads);

#ifdef __cplusplus
}
#endif
