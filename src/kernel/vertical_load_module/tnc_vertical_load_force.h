/*
 * Declares the vertical tyre load calculation in layers: formulas on plain doubles, forms that
 * take their inputs through pointers, and steps that work on shared records. The steps hand values
 * to one another through tnc_vertical_load_results, so their order matters: the correction factor
 * and the bottoming force are inputs of the force and stiffness formulas, and bounds, scale
 * factors and increments build on a load already found. The coefficients derived at initialisation
 * have to be in place before any of this runs. Interchangeable variants share one signature so
 * that they can fill the same slot of the operations table.
 */
#pragma once
/* Vertical force law, its correction factor, bottoming, damping and the velocities of the rim. */

#ifdef __cplusplus
extern "C" {
#endif

/* The records are only named here and passed by pointer, so a change to their layout does not
   touch this header. In C, repeating an identical typedef in another header is accepted from C11
   onwards; older modes reject it. */
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_transformations tnc_transformations;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_ode tnc_transient_ode;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_vertical_load_results tnc_vertical_load_results;
typedef struct tnc_vertical_load_module tnc_vertical_load_module;

/* Formulas on doubles. */
double tnc_calculate_fcorr(double filter_x, double filter_y, double r0, double v0, double q_v2, double pfz1,
                           double dpi, double omega, double camber, double q_cam);
/* Takes an existing correction factor as its first argument and returns an adjusted one, so it
   runs after the base factor has been computed. */
double tnc_calculate_fcorr_external_curvature(double fcorr, double r0, double external_curvature);
double tnc_calculate_quadratic_load_coefficient(double r0, double cz, double fz0, double q_fz2);
/* The arguments are all doubles, so the compiler cannot catch two in the wrong order. The
   bottoming force and the correction factor come in ready-made, which means both must be computed
   before this call. */
double tnc_calculate_vertical_force(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                    double bottoming_force, double fcorr);
/* Has the same argument list as the force formula. Give both the same deflection, bottoming force
   and factor, or the stiffness will belong to a different operating point than the force. */
double tnc_calculate_vertical_carcass_stiffness(double r0, double fz0, double deflection, double q_fz1,
                                                double q_fz2, double bottoming_force, double fcorr);
/* The linear, quadratic and rigid ring force variants take cbz as an eighth argument, so they do
   not fit the seven-argument calculator type declared further down. */
double tnc_calculate_vertical_force_linear(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                           double bottoming_force, double fcorr, double cbz);
double tnc_calculate_vertical_force_quadratic(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                              double bottoming_force, double fcorr, double cbz);
double tnc_calculate_vertical_force_rigid_ring(double r0, double fz0, double deflection, double q_fz1,
                                               double q_fz2, double bottoming_force, double fcorr, double cbz);
double tnc_calculate_vertical_carcass_stiffness_rigid_ring(double r0, double fz0, double deflection, double q_fz1,
                                                           double q_fz2, double bottoming_force, double fcorr);
/* Works from the loaded radius, not from the deflection that the force formulas use, so a caller
   holding a deflection has to convert it first. */
double tnc_calculate_bottoming_force(double rim_radius, double bottom_offst, double bottom_stiff,
                                     double loaded_radius);
/* The one formula here with a status pointer: the return value is taken up by the damping result,
   so a problem has to be reported separately through status. */
double tnc_calculate_vertical_damping(int* status, double fz0, double cz, double vertical_damping, double vcz,
                                      double deflection);
double tnc_calculate_linear_scale_factor(double force, double fzmin, double lfzo);
/* The force comes last here but first in the linear scale factor above. Swapping them still
   compiles, because every argument is a double. */
double tnc_calculate_vertical_load_increment(double lfzo, double fz0, double force);
double tnc_calculate_residual_stiffness_vertical(double a, double b);
double tnc_quadratic_forced_real_min_root(double a, double b, double c);
double tnc_calculate_vert_filter_force_60(double r0, double fz0, double q_fz1, double q_fz2, double force);
/* Needs just a stiffness and a force, whereas the variant above works from the radius, the nominal
   load and both load coefficients. */
double tnc_calculate_vert_filter_force_06(double cz, double force);

/* Pointer forms. */
typedef double (*tnc_vertical_calculator_fn)(double, double, double, double, double, double, double);
/* The meaning of a to g is set by the chosen calculator's parameter order. For the vertical force
   formula, a is r0, c is the deflection and g is fcorr. */
void tnc_set_vertical_impl(tnc_vertical_calculator_fn calculator, const double* a, const double* b, const double* c,
                           const double* d, const double* e, const double* f, const double* g, double* out);
void tnc_limit_vertical_load_to_bounds_impl(const double* load, const double* fzmin, const double* fzmax,
                                            const double* lfzo, double* out);
void tnc_set_scale_factor_impl(const double* load, const double* fzmin, const double* lfzo, double* out);
/* The load is the third input here but the first in the bounds and scale factor forms. All are
   const double pointers, so a mix-up goes unnoticed by the compiler. */
void tnc_set_vertical_load_increment_impl(const double* lfzo, const double* fz0, const double* load, double* out);

/* Initialisation: derived linear coefficient Q_FZ1 (and Q_FZ2 := 0 before model version 60). */
int tnc_set_quadratic_load_dependency(tnc_tyre_properties* tyre_properties, tnc_tyre_properties_vertical* vertical);

/* Deflection for a given force, stored as the step's tyre deflection. */
int tnc_set_vertical_force_state(const tnc_tyre_properties* tyre_properties, const tnc_tyre_properties_vertical* vertical,
                                 const double* force, tnc_step_data* step);

/* Correction factor. */
double tnc_retrieve_fcorr(const tnc_simulation_mode* mode, const tnc_temperature* temperature,
                          const tnc_tyre_properties* tyre_properties, const tnc_step_data* step,
                          const tnc_wheel_velocities* velocities, const tnc_tyre_properties_vertical* vertical,
                          const tnc_transient_ode* filter_force_x, const tnc_transient_ode* filter_force_y,
                          double external_curvature);
/* Takes the same inputs as the retrieving function above, plus the record that receives the
   result, so keep the two parameter lists aligned. The velocities are read as they stand at the
   call; updating them afterwards does not change a factor already stored. */
int tnc_set_vertical_load_correction_term(const tnc_simulation_mode* mode, const tnc_temperature* temperature,
                                          const tnc_tyre_properties* tyre_properties, const tnc_step_data* step,
                                          const tnc_wheel_velocities* velocities,
                                          const tnc_tyre_properties_vertical* vertical,
                                          const tnc_transient_ode* filter_force_x,
                                          const tnc_transient_ode* filter_force_y, double external_curvature,
                                          tnc_vertical_load_results* results);

/* Record steps of the force sequences. */
int tnc_set_vertical_load_bottoming_force(const tnc_tyre_properties* tyre_properties,
                                          const tnc_tyre_properties_vertical* vertical, const tnc_step_data* step,
                                          tnc_vertical_load_results* results);
int tnc_set_vertical_load_undamped(const tnc_tyre_properties* tyre_properties,
                                   const tnc_tyre_properties_vertical* vertical, const tnc_step_data* step,
                                   tnc_vertical_load_results* results);
/* The belt deflection and cbz are passed by value and no step record is taken, so the caller must
   supply the deflection that belongs to the current state. */
int tnc_set_vertical_load_undamped_rigid_ring(const tnc_tyre_properties* tyre_properties,
                                              const tnc_tyre_properties_vertical* vertical, double belt_deflection,
                                              double cbz, tnc_vertical_load_results* results);
/* The results are read-only here and the output goes to the radial coefficients. The correction
   factor and bottoming force must therefore already be stored when this runs. */
int tnc_set_vertical_carcass_stiffness(const tnc_tyre_properties* tyre_properties,
                                       const tnc_tyre_properties_vertical* vertical, const tnc_step_data* step,
                                       const tnc_vertical_load_results* results, tnc_transient_component_coefs* radial);
int tnc_set_vertical_carcass_stiffness_rigid_ring(const tnc_tyre_properties* tyre_properties,
                                                  const tnc_tyre_properties_vertical* vertical, double belt_deflection,
                                                  const tnc_vertical_load_results* results,
                                                  tnc_transient_component_coefs* radial);
/* Takes no velocity record, although the damping formula needs vcz, so that velocity has to be
   reachable through the records passed in. */
int tnc_set_vertical_load_damped(const tnc_tyre_properties* tyre_properties, const tnc_tyre_properties_vertical* vertical,
                                 const tnc_step_data* step, tnc_vertical_load_results* results);
/* Damped and undamped loads are bounded by separate steps; calling one does not stand in for the
   other. The same split holds for the scale factors below. */
int tnc_bound_vertical_load_damped(const tnc_tyre_properties* tyre_properties, tnc_vertical_load_results* results);
int tnc_bound_vertical_load_undamped(const tnc_tyre_properties* tyre_properties, tnc_vertical_load_results* results);
int tnc_set_scale_factor_vertical_load_damped(const tnc_tyre_properties* tyre_properties,
                                              tnc_vertical_load_results* results);
int tnc_set_scale_factor_vertical_load_undamped(const tnc_tyre_properties* tyre_properties,
                                                tnc_vertical_load_results* results);
/* The bound and unbound increments are separate steps on the same record. Run the bounding step
   before this one, or the increment will not reflect the limits. */
int tnc_set_vertical_load_increment_bound(const tnc_tyre_properties* tyre_properties,
                                          tnc_vertical_load_results* results);
int tnc_set_vertical_load_increment_unbound(const tnc_tyre_properties* tyre_properties,
                                            tnc_vertical_load_results* results);
int tnc_set_vertical_load_increment_unbound_rigid_ring(const tnc_tyre_properties* tyre_properties,
                                                       tnc_vertical_load_results* results);

/* Slot 5 members: correction of the undamped load. */
int tnc_vertical_load_undamped_no_correction(const tnc_temperature* temperature,
                                             const tnc_tyre_properties* tyre_properties, double deflection,
                                             double camber_angle, tnc_vertical_load_results* results);
int tnc_vertical_load_undamped_apply_camber_correction(const tnc_temperature* temperature,
                                                       const tnc_tyre_properties* tyre_properties, double deflection,
                                                       double camber_angle, tnc_vertical_load_results* results);

/* Slot 7 members. */
int tnc_set_residual_stiffness_vertical(const tnc_transient_component_coefs* longitudinal,
                                        tnc_transient_component_coefs* radial);
int tnc_set_residual_stiffness_vertical_unset(const tnc_transient_component_coefs* longitudinal,
                                              tnc_transient_component_coefs* radial);

/* Velocities of the rim and the road from the effective rolling radius; a later Runge-Kutta stage
 * (the step's flag) forms only the term of the radius and keeps the first stage's frame products. */
int tnc_set_rim_velocity(const tnc_contact* contact, const tnc_transformations* frames, const tnc_step_data* step,
                         tnc_wheel_velocities* velocities);

/* Slot 0 member of the steady-state and transient modes and its sequence. */
int tnc_vertical_load_dynamics(const tnc_contact* contact, const tnc_temperature* temperature,
                               const tnc_simulation_mode* mode, const tnc_tyre_properties* tyre_properties,
                               const tnc_wheel_input* wheel_input, tnc_transient_system* transient_system,
                               const tnc_vertical_load_module* operations, tnc_mf_input* mf_input,
                               tnc_transient_coefs* transient_coefs, tnc_step_data* step,
                               tnc_tyre_loads* tyre_loads);
/* Its parameters match the slot member above in type and order, so arguments pass straight
   through. A parameter added to one has to be added to the other and to the slot's function type. */
int tnc_update_vertical_force_and_velocity(const tnc_contact* contact, const tnc_temperature* temperature,
                                           const tnc_simulation_mode* mode,
                                           const tnc_tyre_properties* tyre_properties,
                                           const tnc_wheel_input* wheel_input,
                                           tnc_transient_system* transient_system,
                                           const tnc_vertical_load_module* operations, tnc_mf_input* mf_input,
                                           tnc_transient_coefs* transient_coefs, tnc_step_data* step,
                                           tnc_tyre_loads* tyre_loads);

#ifdef __cplusplus
}
#endif
