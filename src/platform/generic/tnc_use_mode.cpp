// Use-mode decoding: digits into the mode record, then the combination checks.
#include "platform/generic/tnc_use_mode.h"

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "platform/generic/tnc_platform_adapter.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

constexpr int k_slip_force_mode_count = 6;
constexpr int k_road_type_bad_digit = 7;

// Slip mode and components mode by slip force mode 1..6.
constexpr int k_slip_modes[k_slip_force_mode_count] = {
    TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_PURE,
    TNC_SLIP_MODE_PURE, TNC_SLIP_MODE_COMBINED, TNC_SLIP_MODE_COMBINED_TURN_SLIP,
};
constexpr int k_components_modes[k_slip_force_mode_count] = {
    TNC_COMPONENTS_MODE_VERTICAL_ONLY, TNC_COMPONENTS_MODE_IN_PLANE, TNC_COMPONENTS_MODE_OUT_OF_PLANE,
    TNC_COMPONENTS_MODE_ALL,           TNC_COMPONENTS_MODE_ALL,      TNC_COMPONENTS_MODE_ALL,
};

// error pointer => -1 stored when there is one
void flag_error(int *p_error)
{
    if (p_error != NULL) {
        *p_error = -1;
    }
}

// road digit, error => road type with the given meaning of digit 0; bad digits logged by the caller's name
int road_type_of_digit(int digit, int zero_road_type)
{
    switch (digit) {
    case 0:
        return zero_road_type;
    case 1:
        return TNC_ROAD_TYPE_FLAT;
    case 2:
        return TNC_ROAD_TYPE_ROAD_FILES;
    case 3:
        return tnc_decode_road_type_external();
    case 4:
        return TNC_ROAD_TYPE_NONE;
    default:
        return k_road_type_bad_digit;
    }
}

} // namespace

// number, power of ten => the digit at that place
int tnc_extract_digit(int number, int power)
{
    if (power <= 0) {
        return 0;
    }
    // Wide arithmetic: 10 p must not overflow for the largest places.
    const long long n = number;
    const long long p = power;
    return static_cast<int>((n % (10 * p) - n % p) / p);
}

// use mode, error => slip force mode
int tnc_decode_magicformula_mode(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_D);
    if (digit >= 0 && digit < k_slip_force_mode_count) {
        return digit + 1;
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Slip Force Mode in ISWITCH (XXXXD) does not support the value %d", digit);
    flag_error(p_error);
    return TNC_SLIP_FORCE_MODE_VERTICAL;
}

// use mode, error => dynamics mode
int tnc_decode_dynamics_mode(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_C);
    if (digit >= 0 && digit <= 3) {
        return digit + 1;
    }
    if (digit == 4) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Incorrect ISWITCH value. The rigid ring initial statics functionality covered by "
                                     "ISWITCH-value xxx4x in v6.2, has been moved to xxx3x as of v2019.1.");
    } else {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Dynamics Mode in ISWITCH (XXXCX) does not support the value %d", digit);
    }
    flag_error(p_error);
    return TNC_DYNAMICS_MODE_STEADY_STATE;
}

// use mode, error => contact method
int tnc_decode_contact_mode(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_B);
    switch (digit) {
    case 0:
    case 1:
        return TNC_CONTACT_METHOD_SMOOTH_ROAD;
    case 3:
        return TNC_CONTACT_METHOD_MOVING_ROAD;
    case 5:
        return TNC_CONTACT_METHOD_ENVELOPING;
    default:
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Contact Method in ISWITCH (XXBXX) does not support the value %d", digit);
        flag_error(p_error);
        return 6;
    }
}

// use mode, error => tyre side
int tnc_decode_side_mode(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_A);
    if (digit == 0) {
        return 1;
    }
    if (digit >= 1 && digit <= 4) {
        return digit;
    }
    // A negative digit (negative use mode) is as unsupported as one above 4.
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Tyre Side in ISWITCH (XAXXX) does not support the value %d", digit);
    flag_error(p_error);
    return 4;
}

// use mode, error => road type, digit 0 kept as 0
int tnc_decode_road_type(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_E);
    const int road_type = road_type_of_digit(digit, 0);
    if (road_type == k_road_type_bad_digit) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Road Type in ISWITCH (EXXXX) does not support the value %d", digit);
        flag_error(p_error);
    }
    return road_type;
}

// use mode, error => road type, digit 0 external
int tnc_set_correct_road_type(int use_mode, int *p_error)
{
    const int digit = tnc_extract_digit(use_mode, TNC_USE_MODE_DIGIT_E);
    const int road_type = road_type_of_digit(digit, tnc_decode_road_type_external());
    if (road_type == k_road_type_bad_digit) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The Road Type in ISWITCH (EXXXX) does not support the value %d", digit);
        flag_error(p_error);
    }
    return road_type;
}

// => road type of an external road digit for the selected adapter
int tnc_decode_road_type_external(void)
{
    if (tnc_platform_adapter_is_simulink() || tnc_platform_adapter_is_fmi()) {
        return TNC_ROAD_TYPE_EXTERNAL_PATCH;
    }
    if (tnc_platform_adapter_is_sdk()) {
        return TNC_ROAD_TYPE_EXTERNAL_CALLBACK;
    }
    return TNC_ROAD_TYPE_STI;
}

// slip force mode => slip mode
int tnc_decode_slip_mode(int slip_force_mode)
{
    if (slip_force_mode < 1 || slip_force_mode > k_slip_force_mode_count) {
        return TNC_SLIP_MODE_PURE;
    }
    return k_slip_modes[slip_force_mode - 1];
}

// slip force mode => components mode
int tnc_decode_components_mode(int slip_force_mode)
{
    if (slip_force_mode < 1 || slip_force_mode > k_slip_force_mode_count) {
        return TNC_COMPONENTS_MODE_VERTICAL_ONLY;
    }
    return k_components_modes[slip_force_mode - 1];
}

// road type => 0 or -1
int tnc_check_supported_road_types(int road_type)
{
    if (road_type >= 0 && road_type <= TNC_ROAD_TYPE_EXTERNAL_PATCH) {
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "This road type is not supported in this version.");
    return -1;
}

// contact method => 0 or -1
int tnc_check_supported_contact_types(int contact_method)
{
    if (contact_method == TNC_CONTACT_METHOD_SMOOTH_ROAD || contact_method == TNC_CONTACT_METHOD_MOVING_ROAD ||
        contact_method == TNC_CONTACT_METHOD_ENVELOPING) {
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "This contact method is not supported in this version.");
    return -1;
}

// dynamics mode => 0 or -1
int tnc_check_supported_dynamics_modes(int dynamics_mode)
{
    if (dynamics_mode >= TNC_DYNAMICS_MODE_STEADY_STATE && dynamics_mode <= TNC_DYNAMICS_MODE_RIGID_RING) {
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "This dynamics mode is not supported in this version.");
    return -1;
}

// contact method, road type => 0 or -1
int tnc_check_valid_combinations_contact_road(int contact_method, int road_type)
{
    bool valid = false;
    switch (contact_method) {
    case TNC_CONTACT_METHOD_SMOOTH_ROAD:
        valid = road_type >= TNC_ROAD_TYPE_FLAT && road_type <= TNC_ROAD_TYPE_EXTERNAL_PATCH;
        break;
    case TNC_CONTACT_METHOD_MOVING_ROAD:
        valid = road_type == TNC_ROAD_TYPE_EXTERNAL_CALLBACK || road_type == TNC_ROAD_TYPE_EXTERNAL_PATCH;
        break;
    case TNC_CONTACT_METHOD_ENVELOPING:
        valid = road_type >= TNC_ROAD_TYPE_FLAT && road_type <= TNC_ROAD_TYPE_EXTERNAL_CALLBACK;
        break;
    default:
        valid = false;
        break;
    }
    if (valid) {
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Invalid combination of road type and contact method.");
    return -1;
}

// slip force mode, dynamics mode => 0 or -1
int tnc_check_valid_combinations_dynamics_slip(int slip_force_mode, int dynamics_mode)
{
    if (slip_force_mode == TNC_SLIP_FORCE_MODE_TURN_SLIP &&
        (dynamics_mode == TNC_DYNAMICS_MODE_STEADY_STATE || dynamics_mode == TNC_DYNAMICS_MODE_TRANSIENT_LINEAR)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Slip Forces Mode (XXXX5) requires either Dynamics Mode Non-Linear (XXX2X) or "
                                     "Rigid Ring (XXX3X).");
        return -1;
    }
    return TNC_SUCCESS;
}

// contact method, dynamics mode => 0 or -1
int tnc_check_valid_combinations_contact_dynamics(int contact_method, int dynamics_mode)
{
    if (contact_method == TNC_CONTACT_METHOD_ENVELOPING &&
        (dynamics_mode < TNC_DYNAMICS_MODE_STEADY_STATE || dynamics_mode > TNC_DYNAMICS_MODE_RIGID_RING)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Invalid combination of dynamics method and contact method.");
        return -1;
    }
    return TNC_SUCCESS;
}

// slip force mode, dynamics mode, contact method, road type => 0, or -1 when any check failed
int tnc_operations_mode_is_invalid(int slip_force_mode, int dynamics_mode, int contact_method, int road_type)
{
    // Every check runs so that every unsupported part of the use mode is reported.
    int result = TNC_SUCCESS;
    if (tnc_check_supported_road_types(road_type) != TNC_SUCCESS) {
        result = -1;
    }
    if (tnc_check_supported_contact_types(contact_method) != TNC_SUCCESS) {
        result = -1;
    }
    if (tnc_check_supported_dynamics_modes(dynamics_mode) != TNC_SUCCESS) {
        result = -1;
    }
    if (tnc_check_valid_combinations_contact_road(contact_method, road_type) != TNC_SUCCESS) {
        result = -1;
    }
    if (tnc_check_valid_combinations_dynamics_slip(slip_force_mode, dynamics_mode) != TNC_SUCCESS) {
        result = -1;
    }
    if (tnc_check_valid_combinations_contact_dynamics(contact_method, dynamics_mode) != TNC_SUCCESS) {
        result = -1;
    }
    return result;
}

// use mode, mode record => decoded and checked; 0 or -1 (record unchanged)
int tnc_decode_operation_modes(int use_mode, tnc_simulation_mode *p_simulation_mode)
{
    if (p_simulation_mode == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    // Digits above E are ignored, so a negative number would otherwise pass as its remainder.
    if (use_mode < 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The use mode ISWITCH (%d) can not be negative", use_mode);
        return -1;
    }
    int error = TNC_SUCCESS;
    const int slip_force_mode = tnc_decode_magicformula_mode(use_mode, &error);
    const int dynamics_mode = tnc_decode_dynamics_mode(use_mode, &error);
    const int contact_method = tnc_decode_contact_mode(use_mode, &error);
    const int tyre_side = tnc_decode_side_mode(use_mode, &error);

    int road_error = TNC_SUCCESS;
    (void)tnc_decode_road_type(use_mode, &road_error);
    if (road_error != TNC_SUCCESS) {
        return -1;
    }
    const int road_type = tnc_set_correct_road_type(use_mode, &road_error);
    if (error != TNC_SUCCESS) {
        return -1;
    }
    if (tnc_operations_mode_is_invalid(slip_force_mode, dynamics_mode, contact_method, road_type) != TNC_SUCCESS) {
        return -1;
    }
    p_simulation_mode->contact_method = contact_method;
    p_simulation_mode->dynamics_mode = dynamics_mode;
    p_simulation_mode->tyre_side = tyre_side;
    p_simulation_mode->slip_mode = tnc_decode_slip_mode(slip_force_mode);
    p_simulation_mode->components_mode = tnc_decode_components_mode(slip_force_mode);
    p_simulation_mode->road_type = road_type;
    return TNC_SUCCESS;
}
