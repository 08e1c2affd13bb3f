#pragma once
/* Loads on the wheel: the contact force and moment carried to the wheel centre and
 * expressed in the wheel carrier frame (with the rigid ring, the belt's loads on the rim). */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_transformations tnc_transformations;
typedef struct tnc_tyre_loads tnc_tyre_loads;
typedef struct tnc_result_structure tnc_result_structure;

/* mode, step, frames, result => wheel_force, then wheel_moment of the tyre-load block; 0 */
int tnc_apply_loads_on_wheel(const tnc_simulation_mode *p_simulation_mode, const tnc_step_data *p_step_data,
                             const tnc_transformations *p_transformations, tnc_result_structure *p_result);
/* mode, frames, result => wheel_force in the carrier frame; 0 */
int tnc_set_forces_on_wheel(const tnc_simulation_mode *p_simulation_mode,
                            const tnc_transformations *p_transformations, tnc_result_structure *p_result);
/* mode, step, frames, result => wheel_moment in the carrier frame; 0 */
int tnc_set_moments_on_wheel(const tnc_simulation_mode *p_simulation_mode, const tnc_step_data *p_step_data,
                             const tnc_transformations *p_transformations, tnc_result_structure *p_result);
/* frames, tyre-load block => contact force in the global frame, vertical force taken as at least 0; 0 */
int tnc_set_forces_on_wheel_global_frame(const tnc_transformations *p_transformations,
                                         const tnc_tyre_loads *p_tyre_loads, TNC_VECTOR *p_out);
/* step (lever arm), frames, tyre-load block => moment about the wheel centre, global frame; 0 */
int tnc_set_moments_on_wheel_global_frame(const tnc_step_data *p_step_data,
                                          const tnc_transformations *p_transformations,
                                          const tnc_tyre_loads *p_tyre_loads, TNC_VECTOR *p_out);
/* A, contact force => A (Fx, Fy, max(Fz, 0)) */
TNC_VECTOR tnc_calculate_forces_on_wheel_global_frame(const TNC_MATRIX *p_aligned_road_to_global,
                                                      const TNC_VECTOR *p_contact_force);
/* A, contact moment, unit radius u, lever L, global force F => A M + L (u x F) */
TNC_VECTOR tnc_calculate_moments_on_wheel_global_frame(const TNC_MATRIX *p_aligned_road_to_global,
                                                       const TNC_VECTOR *p_contact_moment,
                                                       const TNC_VECTOR *p_unit_radius, double lever_arm,
                                                       const TNC_VECTOR *p_force_global);

#ifdef __cplusplus
}
#endif
