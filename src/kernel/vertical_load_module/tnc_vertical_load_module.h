#pragma once
/* Per-tyre table of vertical-load operations: radii, deflections, vertical force with damping and the
   velocities that follow from the effective rolling radius. The table is chosen once from the tyre type
   and the dynamics mode so that the evaluation never branches on either. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_vertical tnc_tyre_properties_vertical;
typedef struct tnc_wheel_input tnc_wheel_input;
typedef struct tnc_wheel_velocities tnc_wheel_velocities;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_transient_component_coefs tnc_transient_component_coefs;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_belt_geometry tnc_belt_geometry;

/* Vertical-load results of one evaluation (inside the step data, zero-filled with it). */
typedef struct tnc_vertical_load_results {
    int reserved;           /* leading word, read by no operation */
    double scale_factor;    /* low-load scale factor s */
    double dfz;             /* normalised increment of the damped load (rigid ring: undamped) */
    double dfz_bounded;     /* normalised increment of the bounded load */
    double load_undamped;   /* Fzu */
    double load_damped;     /* Fzd */
    double load_bounded;    /* Fzd (rigid ring: Fzu) clamped to [FZMIN LFZO, FZMAX LFZO] */
    double bottoming_force; /* Fb */
    double fcorr;           /* stiffness correction factor */
} tnc_vertical_load_results;

typedef struct tnc_vertical_load_module tnc_vertical_load_module;

/* Slot 0: vertical force, damping and velocities of one minor step. The seventh argument is the table
   itself; the operation uses its slots 1 to 7. */
typedef int (*tnc_vertical_load_dynamics_fn)(const tnc_contact* contact, const tnc_temperature* temperature,
                                             const tnc_simulation_mode* mode,
                                             const tnc_tyre_properties* tyre_properties,
                                             const tnc_wheel_input* wheel_input,
                                             tnc_transient_system* transient_system,
                                             const tnc_vertical_load_module* operations, tnc_mf_input* mf_input,
                                             tnc_transient_coefs* transient_coefs, tnc_step_data* step,
                                             tnc_tyre_loads* tyre_loads);
typedef int (*tnc_effective_radius_zero_load_fn)(const tnc_contact* contact, tnc_step_data* step);
typedef int (*tnc_effective_radius_fn)(const tnc_temperature* temperature, const tnc_tyre_properties* tyre_properties,
                                       const tnc_tyre_properties_vertical* vertical,
                                       const tnc_vertical_load_results* results, tnc_step_data* step);
typedef int (*tnc_loaded_radius_W_frame_fn)(const tnc_contact* contact, const tnc_wheel_input* wheel_input,
                                            tnc_step_data* step);
typedef int (*tnc_tyre_deflection_fn)(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                      const tnc_tyre_properties_vertical* vertical, tnc_step_data* step);
typedef int (*tnc_vertical_load_undamped_correction_fn)(const tnc_temperature* temperature,
                                                        const tnc_tyre_properties* tyre_properties,
                                                        double deflection, double camber_angle,
                                                        tnc_vertical_load_results* results);
typedef int (*tnc_belt_deflection_fn)(const tnc_contact* contact, const tnc_tyre_properties* tyre_properties,
                                      const tnc_tyre_properties_vertical* vertical, tnc_step_data* step,
                                      tnc_belt_geometry* belt);
typedef int (*tnc_residual_stiffness_vertical_fn)(const tnc_transient_component_coefs* longitudinal,
                                                  tnc_transient_component_coefs* radial);

struct tnc_vertical_load_module {
    tnc_vertical_load_dynamics_fn vertical_load_dynamics;
    tnc_effective_radius_zero_load_fn effective_radius_zero_load;
    tnc_effective_radius_fn effective_radius;
    tnc_loaded_radius_W_frame_fn loaded_radius_W_frame;
    tnc_tyre_deflection_fn tyre_deflection;
    tnc_vertical_load_undamped_correction_fn vertical_load_undamped_correction;
    tnc_belt_deflection_fn belt_deflection;
    tnc_residual_stiffness_vertical_fn residual_stiffness_vertical;
    tnc_contact* user_data; /* the tyre's contact, not owned */
    int state;              /* 0 at creation, read by nothing */
};

/* Table lifecycle and selection. */
tnc_vertical_load_module* tnc_vertical_load_module_create(tnc_contact* contact, int tyre_type, int dynamics_mode);
void tnc_vertical_load_module_delete(tnc_vertical_load_module* p_vertical_load_module);
int tnc_vertical_load_set_interfaces(tnc_vertical_load_module* p_vertical_load_module, int tyre_type,
                                     int dynamics_mode);
int tnc_vertical_load_set_dynamics_callback(tnc_vertical_load_module* p_vertical_load_module, int dynamics_mode);
int tnc_vertical_load_set_vehicle_type_callbacks(tnc_vertical_load_module* p_vertical_load_module, int tyre_type);

/* Kinematics half of a major step. */
int tnc_vertical_load_pre_contact_kinematics(const tnc_tyre_properties* tyre_properties,
                                             const tnc_tyre_properties_vertical* vertical,
                                             const tnc_wheel_velocities* velocities, tnc_step_data* step);
int tnc_vertical_load_post_contact_kinematics(const tnc_vertical_load_module* p_vertical_load_module,
                                              const tnc_tyre_properties* tyre_properties,
                                              const tnc_wheel_input* wheel_input, tnc_step_data* step);
int tnc_vertical_load_kinematics(const tnc_vertical_load_module* p_vertical_load_module,
                                 const tnc_tyre_properties* tyre_properties, const tnc_wheel_input* wheel_input,
                                 tnc_step_data* step);
int tnc_set_camber_angle(tnc_step_data* step);

/* Dynamics dispatch of a minor step (slot 0). */
int tnc_vertical_load_calculate_dynamics(const tnc_vertical_load_module* p_vertical_load_module,
                                         const tnc_temperature* temperature, const tnc_simulation_mode* mode,
                                         const tnc_tyre_properties* tyre_properties,
                                         const tnc_wheel_input* wheel_input, tnc_transient_system* transient_system,
                                         tnc_mf_input* mf_input, tnc_transient_coefs* transient_coefs,
                                         tnc_step_data* step, tnc_tyre_loads* tyre_loads);

#ifdef __cplusplus
}
#endif

#include "kernel/vertical_load_module/tnc_vertical_load_radii.h"
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"
