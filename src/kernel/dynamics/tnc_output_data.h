#pragma once
/* The 55 internal output values of one tyre, filled at the end of every dynamics step. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_contact tnc_contact;
typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_step_data tnc_step_data;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;
typedef struct tnc_transient_coefs tnc_transient_coefs;
typedef struct tnc_result_mf_coefs tnc_result_mf_coefs;
typedef struct tnc_result_structure tnc_result_structure;
typedef struct tnc_mf_input tnc_mf_input;
typedef struct tnc_temperature tnc_temperature;
typedef struct tnc_tyre_properties tnc_tyre_properties;

/* Index of each output value. */
typedef enum tnc_output_index {
    TNC_OUTPUT_FX = 0,
    TNC_OUTPUT_FY = 1,
    TNC_OUTPUT_FZ = 2,
    TNC_OUTPUT_MX = 3,
    TNC_OUTPUT_MY = 4,
    TNC_OUTPUT_MZ = 5,
    TNC_OUTPUT_LONGITUDINAL_SLIP = 6,
    TNC_OUTPUT_SLIP_ANGLE = 7,
    TNC_OUTPUT_INCLINATION_ANGLE = 8,
    TNC_OUTPUT_TURN_SLIP = 9,
    TNC_OUTPUT_VCX = 10,
    TNC_OUTPUT_VCZ = 11,
    TNC_OUTPUT_LOADED_RADIUS = 12,
    TNC_OUTPUT_EFFECTIVE_ROLLING_RADIUS = 13,
    TNC_OUTPUT_TYRE_DEFLECTION = 14,
    TNC_OUTPUT_CURVED_CONTACT_PATCH_HALF_LENGTH = 15,
    TNC_OUTPUT_PNEUMATIC_TRAIL = 16,
    TNC_OUTPUT_FRICTION_X = 17,
    TNC_OUTPUT_FRICTION_Y = 18,
    TNC_OUTPUT_RELAXATION_LENGTH_LON = 19,
    TNC_OUTPUT_RELAXATION_LENGTH_LAT = 20,
    TNC_OUTPUT_VSX = 21,
    TNC_OUTPUT_VSY = 22,
    TNC_OUTPUT_YAW_VELOCITY = 23,
    /* 24 to 27 are never written */
    TNC_OUTPUT_SVX = 28,
    TNC_OUTPUT_SVY = 29,
    TNC_OUTPUT_CONTACT_POINT_X = 30,
    TNC_OUTPUT_CONTACT_POINT_Y = 31,
    TNC_OUTPUT_CONTACT_POINT_Z = 32,
    TNC_OUTPUT_ROAD_NORMAL_X = 33,
    TNC_OUTPUT_ROAD_NORMAL_Y = 34,
    TNC_OUTPUT_ROAD_NORMAL_Z = 35,
    TNC_OUTPUT_ROAD_HEIGHT = 36,
    TNC_OUTPUT_ROAD_PITCH_ANGLE = 37,
    TNC_OUTPUT_ROAD_CURVATURE = 38,
    TNC_OUTPUT_ROAD_BANK_ANGLE = 39,
    TNC_OUTPUT_LATERAL_SLIP_STIFFNESS = 40,
    TNC_OUTPUT_BELT_CENTER_X = 41,
    TNC_OUTPUT_BELT_CENTER_Y = 42,
    TNC_OUTPUT_BELT_CENTER_Z = 43,
    TNC_OUTPUT_BELT_AXIS_X_X = 44,
    TNC_OUTPUT_BELT_AXIS_X_Y = 45,
    TNC_OUTPUT_BELT_AXIS_X_Z = 46,
    TNC_OUTPUT_BELT_AXIS_Y_X = 47,
    TNC_OUTPUT_BELT_AXIS_Y_Y = 48,
    TNC_OUTPUT_BELT_AXIS_Y_Z = 49,
    TNC_OUTPUT_TREAD_SURFACE_TEMPERATURE = 50,
    TNC_OUTPUT_TREAD_BULK_TEMPERATURE = 51,
    TNC_OUTPUT_INNER_TEMPERATURE = 52,
    TNC_OUTPUT_GAS_TEMPERATURE = 53,
    TNC_OUTPUT_INFLATION_PRESSURE = 54
} tnc_output_index;

/* Number of internal output values. */
#define TNC_OUTPUT_DATA_SIZE 55

typedef struct tnc_output_data {
    double values[TNC_OUTPUT_DATA_SIZE];
} tnc_output_data;

/* contact, mode, step, contact-patch velocities, transient coefficients, force-model
 * coefficients, result, slips, thermal model => every written output value; 0 */
int tnc_transfer_output_data(const tnc_contact *p_contact, const tnc_simulation_mode *p_simulation_mode,
                             const tnc_step_data *p_step_data, const tnc_contact_patch_velocities *p_velocities,
                             const tnc_transient_coefs *p_transient_coefs, const tnc_result_mf_coefs *p_mf_coefs,
                             const tnc_result_structure *p_result, const tnc_mf_input *p_mf_input,
                             const tnc_temperature *p_temperature, tnc_output_data *p_output_data);

/* thermal model => indices 50 to 54; 0 */
int tnc_transfer_output_data_temperature(const tnc_temperature *p_temperature, tnc_output_data *p_output_data);
/* contact => indices 30 to 39; 0 */
int tnc_transfer_output_data_contact(const tnc_contact *p_contact, tnc_output_data *p_output_data);
/* step => indices 8, 12, 13, 14; 0 */
int tnc_transfer_output_data_tyre_state(const tnc_step_data *p_step_data, tnc_output_data *p_output_data);
/* contact-patch velocities => indices 10, 11, 21, 22, 23; 0 */
int tnc_transfer_output_contact_patch_velocity(const tnc_contact_patch_velocities *p_velocities,
                                               tnc_output_data *p_output_data);
/* step, result (rigid-ring belt states) => indices 41 to 49; 0 */
int tnc_transfer_output_belt_frame(const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                   tnc_output_data *p_output_data);
/* step, result => belt linear displacement in the wheel frame, indices 41 to 43; 0 */
int tnc_transfer_output_belt_center(const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                    tnc_output_data *p_output_data);
/* step => belt x axis in the wheel frame, indices 44 to 46; 0 */
int tnc_transfer_output_belt_frame_axis_lon(const tnc_step_data *p_step_data, tnc_output_data *p_output_data);
/* step => belt y axis in the wheel frame, indices 47 to 49; 0 */
int tnc_transfer_output_belt_frame_axis_lat(const tnc_step_data *p_step_data, tnc_output_data *p_output_data);
/* => indices 41 to 49 of an upright belt on the rim; 0 */
int tnc_transfer_output_belt_frame_const(tnc_output_data *p_output_data);
/* => belt centre (0, 0, 0), indices 41 to 43; 0 */
int tnc_transfer_output_belt_center_const(tnc_output_data *p_output_data);
/* => belt x axis (1, 0, 0), indices 44 to 46; 0 */
int tnc_set_belt_unit_vector_lon_varinf_const(tnc_output_data *p_output_data);
/* => belt y axis (0, 1, 0), indices 47 to 49; 0 */
int tnc_set_belt_unit_vector_lat_varinf_const(tnc_output_data *p_output_data);
/* vertical force, output data => index 2, never below 0; 0 */
int tnc_transfer_output_vertical_load_impl(double load, tnc_output_data *p_output_data);
/* step => index 2 from the undamped vertical load; 0 */
int tnc_transfer_output_vertical_load_undamped(const tnc_step_data *p_step_data, tnc_output_data *p_output_data);
/* step => index 2 from the damped vertical load; 0 */
int tnc_transfer_output_vertical_load_damped(const tnc_step_data *p_step_data, tnc_output_data *p_output_data);
/* transient coefficients => indices 19, 20; 0 */
int tnc_transfer_output_data_relaxation_lengths(const tnc_transient_coefs *p_transient_coefs,
                                                tnc_output_data *p_output_data);
/* => indices 19, 20 set to 0; 0 */
int tnc_transfer_output_data_zero_relaxation_lengths(tnc_output_data *p_output_data);
/* result => index 15; 0 */
int tnc_transfer_output_data_contact_patch(const tnc_result_structure *p_result, tnc_output_data *p_output_data);
/* force-model coefficients => indices 16, 17, 18, 28, 29, 40; 0 */
int tnc_transfer_output_data_magic_formula(const tnc_result_mf_coefs *p_mf_coefs, tnc_output_data *p_output_data);
/* result => indices 0, 1, 3, 4, 5; 0 */
int tnc_transfer_output_data_load(const tnc_result_structure *p_result, tnc_output_data *p_output_data);
/* slips => indices 6, 7, 9; 0 */
int tnc_transfer_output_slip_state(const tnc_mf_input *p_mf_input, tnc_output_data *p_output_data);

#ifdef __cplusplus
}
#endif
