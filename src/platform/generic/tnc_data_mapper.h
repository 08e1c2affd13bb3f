#pragma once
/* Mapping between the host's plain arrays and the kernel's records: the 60-value output array
 * and the kinematic input of one kernel call. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_output_data tnc_output_data;
typedef struct tnc_wheel_input tnc_wheel_input;

/* Length of the host's output array. */
#define TNC_VARINF_SIZE 60

/* output data, count, target => min(count, 60) host outputs written; 0, or -1 for a negative count */
int tnc_set_data_varinf(const tnc_output_data *p_output_data, int count, double *varinf);

/* position[3], orientation[9] (column by column), rotation angle, velocity[3], angular
 * velocity[3], spin rate, wheel input => the input record filled and marked set; 0 */
int tnc_set_wheel_input(const double *position, const double *orientation, double rotation_angle,
                        const double *velocity, const double *angular_velocity, double spin_rate,
                        tnc_wheel_input *p_wheel_input);

/* nine host values (column by column) => matrix elements: host value k is row k mod 3, column k div 3 */
void tnc_set_matrix_from_columns(const double *values, double matrix_elements[9]);

#ifdef __cplusplus
}
#endif
