// Exported calls: configuration of a tyre before its initialisation.
#include <climits>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_types.h"
#include "interface/tnc/tnc_api_checks.h"
#include "interface/tnc/tnc_api_tire_internal.h"
#include "tnc_api.h"

namespace {

// Longest joined road-file string, separator and terminator included.
constexpr size_t k_road_string_limit = 2024;
// Places in the decimal use mode, counted from the units as 1. In 12345 the road type is 1, the
// tyre side 2, the contact mode 3, the dynamics mode 4 and the magic formula mode 5.
constexpr int k_digit_road_type = 5;
constexpr int k_digit_tire_side = 4;
constexpr int k_digit_contact_mode = 3;
constexpr int k_digit_dynamics_mode = 2;
constexpr int k_digit_magic_formula_mode = 1;
// The one path that tnc_api_tire_set_property_value accepts, compared whole and case-sensitively.
constexpr const char *k_inflation_pressure_path = "tire_properties/OPERATING_CONDITIONS/INFLPRES";

// n => 10^(n-1) for n of 1 to 10, as a wide integer
long long place_value(int n)
{
    // The wide type matters for the products in set_digit: for n = 10 the place value is
    // 1000000000, and nine times that no longer fits a 32-bit int.
    long long p = 1;
    // Runs n - 1 times, so n = 1 yields 1 and n = 5 yields 10000.
    for (int i = 1; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// number, n => digit n of the number counted from the units as 1
int get_digit(int number, int n)
{
    TNC_REQUIRE(n > 0);
    const long long p = place_value(n);
    // For 12345 and n = 4, 12345 / 1000 is 12 and 12 % 10 is 2. A negative number would give a
    // negative or zero digit, which is why replace_use_mode_digit turns negative use modes away
    // first.
    return static_cast<int>((number / p) % 10);
}

// number, n, value => digit n replaced by value; 0, or -1 when the result leaves the int range
int set_digit(int *number, int n, int value)
{
    TNC_REQUIRE(n > 0);
    const long long p = place_value(n);
    // Takes out the old digit's weight and adds the new one: 12345 with n = 4 and value 7 gives
    // 12345 - 2000 + 7000 = 17345.
    const long long result = static_cast<long long>(*number) - get_digit(*number, n) * p + value * p;
    // Tested while still wide, before the narrowing cast, and the target stays untouched on
    // failure. With a 32-bit int, raising the last digit of 2147483647 to 9 is refused.
    if (result > INT_MAX || result < INT_MIN) {
        return -1;
    }
    *number = static_cast<int>(result);
    return TNC_SUCCESS;
}

} // namespace

// tyre, digit place, value => one digit of the use mode replaced; 1 or 0 (reported from the caller)
static int replace_use_mode_digit(tnc_api_tire *tire, int place, int value, const char *function, int line)
{
    // A value of 10 would carry into the next place and change a neighbouring setting, so just one
    // decimal digit is allowed.
    if (value < 0 || value > 9) {
        tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line,
                        "Input error : a use mode digit must lie in 0 to 9, not %d", value);
        return 0;
    }
    // The sign test must come first, since the digit arithmetic expects a non-negative number. A
    // failed set_digit changes nothing, so the message below shows the mode as it was.
    if (tire->use_mode < 0 || set_digit(&tire->use_mode, place, value) != TNC_SUCCESS) {
        tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line, "Input error : invalid use mode %d", tire->use_mode);
        return 0;
    }
    return 1;
}

extern "C" {

// tyre, use mode => stored; 1
TNC_API_EXPORT int tnc_api_tire_initialize_simulation_mode(tnc_api_tire *tire, int use_mode)
{
    TNC_API_CHECK_TIRE(tire, 0);
    if (use_mode < 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The use mode ISWITCH (%d) can not be negative", use_mode);
        return 0;
    }
    // Replaces the whole number, including digits set earlier by the single-digit calls. Call this
    // one first when combining them.
    tire->use_mode = use_mode;
    return 1;
}

// tyre, value => road-type digit; 1
TNC_API_EXPORT int tnc_api_tire_initialize_road_type(tnc_api_tire *tire, int value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    // __func__ and __LINE__ are expanded here so that the helper's log entry names this exported
    // call. A use mode of 1134 with value 2 becomes 21134.
    return replace_use_mode_digit(tire, k_digit_road_type, value, __func__, __LINE__);
}

// tyre, value => tyre-side digit; 1
TNC_API_EXPORT int tnc_api_tire_initialize_tire_side(tnc_api_tire *tire, int value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    // Changes the thousands digit alone: 21134 with value 0 becomes 20134.
    return replace_use_mode_digit(tire, k_digit_tire_side, value, __func__, __LINE__);
}

// tyre, value => contact-method digit; 1
TNC_API_EXPORT int tnc_api_tire_initialize_contact_mode(tnc_api_tire *tire, int value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    return replace_use_mode_digit(tire, k_digit_contact_mode, value, __func__, __LINE__);
}

// tyre, value => dynamics digit; 1
TNC_API_EXPORT int tnc_api_tire_initialize_dynamics_mode(tnc_api_tire *tire, int value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    return replace_use_mode_digit(tire, k_digit_dynamics_mode, value, __func__, __LINE__);
}

// tyre, value => slip-force digit; 1
TNC_API_EXPORT int tnc_api_tire_initialize_magic_formula_mode(tnc_api_tire *tire, int value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    return replace_use_mode_digit(tire, k_digit_magic_formula_mode, value, __func__, __LINE__);
}

// tyre, path => a copy stored; 1
TNC_API_EXPORT int tnc_api_tire_initialize_tire_property_file(tnc_api_tire *tire, const char *path)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(path, 0);
    // The copy is made before the old path is released, so a failed allocation leaves the previous
    // path in place, and passing the tyre's own stored path still works.
    char *copy = tnc_strdup(path);
    if (copy == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to allocate memory");
        return 0;
    }
    tnc_free(tire->tire_property_file);
    // The tyre owns the copy from here on; the caller may discard its own string.
    tire->tire_property_file = copy;
    return 1;
}

// tyre, array, length => 400 values copied; 1
TNC_API_EXPORT int tnc_api_tire_initialize_tire_property_data(tnc_api_tire *tire, const double *array, size_t length)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(array, 0);
    // The copy below takes its size from the tyre's array and not from length, so a shorter source
    // would be read past its end.
    if (length != TNC_API_TYPARR_SIZE) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : the tyre property array must hold %d values, not %zu",
                 TNC_API_TYPARR_SIZE, length);
        return 0;
    }
    std::memcpy(tire->typarr, array, sizeof(tire->typarr));
    return 1;
}

// tyre, first and second road file => road string stored; 1
TNC_API_EXPORT int tnc_api_tire_initialize_opencrg_file_paths(tnc_api_tire *tire, const char *path1, const char *path2)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(path1, 0);
    tnc_free(tire->road_string);
    tire->road_string = NULL;
    // Pointer and length are cleared together. A refusal after this point therefore leaves the
    // tyre without a road string, not with the former one.
    tire->road_string_length = 0;
    char *joined = NULL;
    // A null or empty second file means a single road, stored without a separator.
    if (path2 == NULL || path2[0] == '\0') {
        joined = tnc_strdup(path1);
    } else {
        const size_t length1 = std::strlen(path1);
        const size_t length2 = std::strlen(path2);
        // The 2 covers the semicolon and the terminator. Two names of 1011 characters need 2024
        // bytes and pass; one more character is refused.
        if (length1 + length2 + 2 > k_road_string_limit) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the road file names are too long");
            return 0;
        }
        joined = static_cast<char *>(tnc_malloc(length1 + length2 + 2));
        if (joined != NULL) {
            (void)tnc_sprintf(joined, length1 + length2 + 2, "%s;%s", path1, path2);
        }
    }
    // Catches a failed allocation from either branch above.
    if (joined == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to allocate memory");
        return 0;
    }
    const size_t length = std::strlen(joined);
    // The length field is an int, so the range is checked before the cast. Joined names are
    // already below the limit, which leaves a single long path as the case caught here.
    if (length > static_cast<size_t>(INT_MAX)) {
        tnc_free(joined);
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the road file names are too long");
        return 0;
    }
    // Ownership of the buffer passes to the tyre. The stored length leaves out the terminator:
    // "a.crg;b.crg" counts 11.
    tire->road_string = joined;
    tire->road_string_length = static_cast<int>(length);
    return 1;
}

// tyre, callback, points limit, user data => host road stored; 1
TNC_API_EXPORT int tnc_api_tire_initialize_external_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback,
                                                                  size_t max_points, void *user_data)
{
    TNC_API_CHECK_TIRE(tire, 0);
    (void)tnc_api_tire_set_road_callback(tire, callback, max_points, user_data);
    return 1;
}

// tyre, 0 or 1 => solver mode stored; 1
TNC_API_EXPORT int tnc_api_tire_initialize_solver_mode(tnc_api_tire *tire, int mode)
{
    TNC_API_CHECK_TIRE(tire, 0);
    // state_count and external_solver change as a pair: mode 0 clears both, mode 1 sets the full
    // state size and the flag. An unknown mode leaves both as they were.
    if (mode == 0) {
        tire->state_count = 0;
        tire->external_solver = 0;
        return 1;
    }
    if (mode == 1) {
        tire->state_count = TNC_API_STATE_SIZE;
        tire->external_solver = 1;
        return 1;
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : unknown solver mode %d", mode);
    return 0;
}

// tyre, flag => absolute-rotation flag; 1
TNC_API_EXPORT int tnc_api_tire_initialize_absrot(tnc_api_tire *tire, int flag)
{
    TNC_API_CHECK_TIRE(tire, 0);
    tire->absrot = flag;
    return 1;
}

// tyre, mode => temperature-and-velocity override; 1
TNC_API_EXPORT int tnc_api_tire_initialize_temperature_and_velocity_mode(tnc_api_tire *tire, int mode)
{
    TNC_API_CHECK_TIRE(tire, 0);
    tire->temperature_and_velocity_mode = mode;
    return 1;
}

// tyre, force, moment => outputs preset; 1
TNC_API_EXPORT int tnc_api_tire_initialize_outputs(tnc_api_tire *tire, const double force[3], const double moment[3])
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(force, 0);
    // Both arrays are checked before the loop, so a null moment does not leave the force half of
    // the preset written.
    TNC_API_CHECK_POINTER(moment, 0);
    for (int i = 0; i < 3; ++i) {
        tire->force[i] = force[i];
        tire->moment[i] = moment[i];
    }
    return 1;
}

// tyre, cycles => stored; 1
TNC_API_EXPORT int tnc_api_tire_set_rigid_ring_initialization_cycles(tnc_api_tire *tire, int cycles)
{
    TNC_API_CHECK_TIRE(tire, 0);
    tire->rigid_ring_initialization_cycles = cycles;
    return 1;
}

// tyre, path, value => inflation-pressure override before initialisation; 1
TNC_API_EXPORT int tnc_api_tire_set_property_value(tnc_api_tire *tire, const char *path, double value)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(path, 0);
    // The path is tested before the tyre's state, so an unknown path is reported as such even on
    // an initialised tyre.
    if (std::strcmp(path, k_inflation_pressure_path) != 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Unknown property: %s", path);
        return 0;
    }
    // The override is accepted only while initialized is 0; later calls are refused and keep the
    // stored pressure.
    if (tire->initialized != 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the tyre is already initialised");
        return 0;
    }
    tire->inflation_pressure = value;
    return 1;
}

} // extern "C"
