#pragma once
/* Set-up and tear-down of a tyre's kernel, and the mode switches that depend on the tyre data. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_transient_system tnc_transient_system;
typedef struct tnc_solver_method tnc_solver_method;
typedef struct tnc_road tnc_road;
typedef struct tnc_road_init_data tnc_road_init_data;
typedef struct tnc_vertical_load_module tnc_vertical_load_module;
typedef struct tnc_contact tnc_contact;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_platform_data tnc_platform_data;

/* mode, tyre, system, solver method, road init data (or NULL) => the four objects created,
 * equations and solver set up; 0, or -1 with nothing left allocated */
int tnc_initialise(tnc_simulation_mode *p_simulation_mode, tnc_tyre_properties *p_tyre_properties,
                   tnc_transient_system *p_transient_system, tnc_solver_method *p_solver_method,
                   tnc_road **pp_road, const tnc_road_init_data *p_road_init_data,
                   tnc_vertical_load_module **pp_vertical_load_module, tnc_contact **pp_contact,
                   tnc_temperature **pp_temperature);

/* platform data => its four objects deleted, pointers cleared; 0 */
int tnc_terminate(tnc_platform_data *p_platform_data);

/* tyre, mode => estimated-combined-slip flag, limited poles and filter-force switch; 0 or -1 */
int tnc_update_simulation_mode(const tnc_tyre_properties *p_tyre_properties, tnc_simulation_mode *p_simulation_mode);

/* mode => 0 for slip modes 1 to 3, else logged and -1 */
int tnc_check_slip_mode(const tnc_simulation_mode *p_simulation_mode);

/* mode => limited-poles switch on; 0 */
int tnc_set_stability_solution_switch(tnc_simulation_mode *p_simulation_mode);

/* two kernel records => mode differences reported; -1 only for different road types */
int tnc_initialisation_check_consistency(const tnc_platform_data *p_platform_data_a,
                                         const tnc_platform_data *p_platform_data_b);
/* tyre number and mode of two tyres => differences reported; -1 only for different road types */
int tnc_initialisation_check_consistency_simulation_mode(int tyre_id_a, const tnc_simulation_mode *p_mode_a,
                                                         int tyre_id_b, const tnc_simulation_mode *p_mode_b);
/* two tyre records => 0 (nothing is compared) */
int tnc_initialisation_check_consistency_tyre_properties(const tnc_tyre_properties *p_tyre_properties_a,
                                                         const tnc_tyre_properties *p_tyre_properties_b);

#ifdef __cplusplus
}
#endif
