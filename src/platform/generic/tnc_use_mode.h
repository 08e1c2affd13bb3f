#pragma once
/* Decoding of the five-digit use mode ISWITCH (digits E A B C D from the ten-thousands to the
 * units: road type, tyre side, contact method, dynamics mode, slip force mode) into the mode
 * record, and the checks of the supported combinations. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;

/* Slip force mode: digit D + 1; exists only while decoding. */
typedef enum tnc_slip_force_mode {
    TNC_SLIP_FORCE_MODE_VERTICAL = 1,
    TNC_SLIP_FORCE_MODE_LONGITUDINAL = 2,
    TNC_SLIP_FORCE_MODE_LATERAL = 3,
    TNC_SLIP_FORCE_MODE_PURE_ALL = 4,
    TNC_SLIP_FORCE_MODE_COMBINED = 5,
    TNC_SLIP_FORCE_MODE_TURN_SLIP = 6
} tnc_slip_force_mode;

/* Place values of the digits. */
#define TNC_USE_MODE_DIGIT_D 1
#define TNC_USE_MODE_DIGIT_C 10
#define TNC_USE_MODE_DIGIT_B 100
#define TNC_USE_MODE_DIGIT_A 1000
#define TNC_USE_MODE_DIGIT_E 10000

/* use mode, mode record => the five digits decoded and the combinations checked; 0, or -1 with
 * the record unchanged */
int tnc_decode_operation_modes(int use_mode, tnc_simulation_mode *p_simulation_mode);

/* use mode, error => slip force mode 1..6 from digit D; a bad digit logs, sets *error to -1, gives 1 */
int tnc_decode_magicformula_mode(int use_mode, int *p_error);
/* use mode, error => dynamics mode 1..4 from digit C; a bad digit logs, sets *error to -1, gives 1 */
int tnc_decode_dynamics_mode(int use_mode, int *p_error);
/* use mode, error => contact method 1, 3 or 5 from digit B; a bad digit logs, sets *error, gives 6 */
int tnc_decode_contact_mode(int use_mode, int *p_error);
/* use mode, error => tyre side 1..4 from digit A; a bad digit logs, sets *error, gives 4 */
int tnc_decode_side_mode(int use_mode, int *p_error);
/* use mode, error => road type from digit E (0 stays 0, 3 external, 4 none); a bad digit logs,
 * sets *error, gives 7 */
int tnc_decode_road_type(int use_mode, int *p_error);
/* use mode, error => road type from digit E with 0 and 3 both external; bad digit as above */
int tnc_set_correct_road_type(int use_mode, int *p_error);
/* => road type that an external road digit means for the selected adapter: 5, 4 or 3 */
int tnc_decode_road_type_external(void);
/* slip force mode => slip mode (1 outside 1..6) */
int tnc_decode_slip_mode(int slip_force_mode);
/* slip force mode => components mode (1 outside 1..6) */
int tnc_decode_components_mode(int slip_force_mode);
/* number, power of ten p => (number mod 10p - number mod p) / p; 0 for p not positive */
int tnc_extract_digit(int number, int power);

/* road type => 0 for 0..5, else logged and -1 */
int tnc_check_supported_road_types(int road_type);
/* contact method => 0 for 1, 3, 5, else logged and -1 */
int tnc_check_supported_contact_types(int contact_method);
/* dynamics mode => 0 for 1..4, else logged and -1 */
int tnc_check_supported_dynamics_modes(int dynamics_mode);
/* contact method, road type => 0 for a supported pair, else logged and -1 */
int tnc_check_valid_combinations_contact_road(int contact_method, int road_type);
/* slip force mode, dynamics mode => -1 (logged) for turn slip with steady-state or linear dynamics */
int tnc_check_valid_combinations_dynamics_slip(int slip_force_mode, int dynamics_mode);
/* contact method, dynamics mode => -1 (logged) for the enveloping contact with an unknown dynamics mode */
int tnc_check_valid_combinations_contact_dynamics(int contact_method, int dynamics_mode);
/* slip force mode, dynamics mode, contact method, road type => all six checks run; 0 or -1 */
int tnc_operations_mode_is_invalid(int slip_force_mode, int dynamics_mode, int contact_method, int road_type);

#ifdef __cplusplus
}
#endif
