// Use-mode decoding: digits into the mode record, the combination checks with their messages,
// and the adapter kind that decides what an external road digit means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/tnc_log.h"
#include "platform/generic/tnc_platform_adapter.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "platform/generic/tnc_use_mode.h"
#include "support/log_capture.h"

namespace {

struct expected_message {
    // Name of the function that logs the message. It stays null in the list the test collects,
    // because names are checked while the log is read.
    const char *function;
    std::string text;
};

// One use mode with the adapter chosen before it and the outcome. In rows with result -1 the six
// mode values are fillers: the test then expects an untouched record and does not read them.
struct decoding_case {
    int use_mode;
    int adapter; // tnc_platform_adapter_type selected before decoding
    int result;
    // mode record on success: slip, components, contact, dynamics, side, road
    int slip_mode, components_mode, contact_method, dynamics_mode, tyre_side, road_type;
    // Order and number both count: the logged errors are matched to these by position.
    std::vector<expected_message> errors; // every ERROR, in order
};

const char *const k_road_unsupported = "This road type is not supported in this version.";
const char *const k_contact_road = "Invalid combination of road type and contact method.";

// The digits are read from the right as slip, dynamics, contact, side and road. In 12124 the slip
// digit 4 gives slip 2 with components 4, dynamics digit 2 gives 3, contact stays 1, side stays 2
// and road stays 1. Slip digits 0 to 3 share slip mode 1 and differ in components 1 to 4. Road
// digit 0 depends on the adapter: 4, 5 or 3 in the rows for 1104. Such modes are written with four
// digits, as a leading zero would make the literal octal.
std::vector<decoding_case> decoding_cases()
{
    const int sdk = TNC_PLATFORM_ADAPTER_SDK;
    return {
        {11104, sdk, 0, 2, 4, 1, 1, 1, 1, {}},
        {1104, sdk, 0, 2, 4, 1, 1, 1, 4, {}},
        {31104, sdk, 0, 2, 4, 1, 1, 1, 4, {}},
        {1104, TNC_PLATFORM_ADAPTER_SIMULINK, 0, 2, 4, 1, 1, 1, 5, {}},
        {1104, TNC_PLATFORM_ADAPTER_FMI, 0, 2, 4, 1, 1, 1, 5, {}},
        {1104, TNC_PLATFORM_ADAPTER_NONE, 0, 2, 4, 1, 1, 1, 3, {}},
        {11100, sdk, 0, 1, 1, 1, 1, 1, 1, {}},
        {11101, sdk, 0, 1, 2, 1, 1, 1, 1, {}},
        {11102, sdk, 0, 1, 3, 1, 1, 1, 1, {}},
        {11103, sdk, 0, 1, 4, 1, 1, 1, 1, {}},
        {10114, sdk, 0, 2, 4, 1, 2, 1, 1, {}},
        {12124, sdk, 0, 2, 4, 1, 3, 2, 1, {}},
        {13134, sdk, 0, 2, 4, 1, 4, 3, 1, {}},
        {14104, sdk, 0, 2, 4, 1, 1, 4, 1, {}},
        {11135, sdk, 0, 3, 4, 1, 4, 1, 1, {}},
        {11125, sdk, 0, 3, 4, 1, 3, 1, 1, {}},
        {11500, sdk, 0, 1, 1, 5, 1, 1, 1, {}},
        {1304, sdk, 0, 2, 4, 3, 1, 1, 4, {}},
        {21104, sdk, 0, 2, 4, 1, 1, 1, 2, {}},
        {11115, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_check_valid_combinations_dynamics_slip",
           "Slip Forces Mode (XXXX5) requires either Dynamics Mode Non-Linear (XXX2X) or Rigid Ring (XXX3X)."}}},
        {11105, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_check_valid_combinations_dynamics_slip",
           "Slip Forces Mode (XXXX5) requires either Dynamics Mode Non-Linear (XXX2X) or Rigid Ring (XXX3X)."}}},
        {11040, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_dynamics_mode",
           "Incorrect ISWITCH value. The rigid ring initial statics functionality covered by ISWITCH-value xxx4x in "
           "v6.2, has been moved to xxx3x as of v2019.1."}}},
        {11150, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_dynamics_mode", "The Dynamics Mode in ISWITCH (XXXCX) does not support the value 5"}}},
        {11309, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_magicformula_mode", "The Slip Force Mode in ISWITCH (XXXXD) does not support the value 9"}}},
        {11106, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_magicformula_mode", "The Slip Force Mode in ISWITCH (XXXXD) does not support the value 6"}}},
        {11204, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_contact_mode", "The Contact Method in ISWITCH (XXBXX) does not support the value 2"}}},
        {15104, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_side_mode", "The Tyre Side in ISWITCH (XAXXX) does not support the value 5"}}},
        {71000, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_road_type", "The Road Type in ISWITCH (EXXXX) does not support the value 7"}}},
        {51000, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_road_type", "The Road Type in ISWITCH (EXXXX) does not support the value 5"}}},
        {61000, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_road_type", "The Road Type in ISWITCH (EXXXX) does not support the value 6"}}},
        // Every bad digit is reported before the road type ends the decoding.
        {79999, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_magicformula_mode", "The Slip Force Mode in ISWITCH (XXXXD) does not support the value 9"},
          {"tnc_decode_dynamics_mode", "The Dynamics Mode in ISWITCH (XXXCX) does not support the value 9"},
          {"tnc_decode_contact_mode", "The Contact Method in ISWITCH (XXBXX) does not support the value 9"},
          {"tnc_decode_side_mode", "The Tyre Side in ISWITCH (XAXXX) does not support the value 9"},
          {"tnc_decode_road_type", "The Road Type in ISWITCH (EXXXX) does not support the value 7"}}},
        {41100, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_check_supported_road_types", k_road_unsupported},
          {"tnc_check_valid_combinations_contact_road", k_contact_road}}},
        // The moving road needs an external road; the enveloping contact no host-fed patch.
        {11304, sdk, -1, 0, 0, 0, 0, 0, 0, {{"tnc_check_valid_combinations_contact_road", k_contact_road}}},
        {1504, TNC_PLATFORM_ADAPTER_SIMULINK, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_check_valid_combinations_contact_road", k_contact_road}}},
        // Digits above E are ignored.
        {911104, sdk, 0, 2, 4, 1, 1, 1, 1, {}},
        // A negative use mode is refused before any digit is read.
        {-11104, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_operation_modes", "The use mode ISWITCH (-11104) can not be negative"}}},
        {-100000, sdk, -1, 0, 0, 0, 0, 0, 0,
         {{"tnc_decode_operation_modes", "The use mode ISWITCH (-100000) can not be negative"}}},
    };
}

class UseModeDecoding : public ::testing::TestWithParam<decoding_case> {
protected:
    // The selected adapter is global state that outlives a test. Resetting it here also covers a
    // test body that an ASSERT left early.
    void TearDown() override { tnc_platform_select_reset(); }
};

TEST_P(UseModeDecoding, DecodesOrRefusesWithItsMessages)
{
    const decoding_case c = GetParam();
    // A selection still standing would make a different one fail, so the choice is cleared before
    // the row's adapter is selected.
    tnc_platform_select_reset();
    // NONE is the state the reset leaves, so that row selects nothing.
    if (c.adapter != TNC_PLATFORM_ADAPTER_NONE) {
        ASSERT_EQ(0, tnc_platform_select_adapter(c.adapter));
    }
    // Has to exist before the decoding runs, or its messages would not be captured.
    tnc_test::log_capture log;
    tnc_simulation_mode mode;
    // Sentinels show what the decoding writes and what it keeps.
    mode.tyre_side = mode.dynamics_mode = mode.slip_mode = mode.components_mode = -7;
    // -7 is a value no row expects, so a field that still holds it was not written.
    mode.contact_method = mode.road_type = -7;
    mode.estimated_combined_slip = mode.limited_poles = mode.filter_forces = -7;
    mode.external_solver = mode.quaternion_belt = -7;
    EXPECT_EQ(c.result, tnc_decode_operation_modes(c.use_mode, &mode));

    std::vector<expected_message> errors;
    for (const tnc_test::logged_message &m : log.messages()) {
        // Messages of other levels are passed over; the rows list errors only.
        if (m.level == TNC_LOG_LEVEL_ERROR) {
            errors.push_back({nullptr, m.message});
            // Fails at the first surplus message and prints it. With one error expected, the
            // second makes the size 2, which is not below 1 + 1.
            EXPECT_LT(errors.size(), c.errors.size() + 1) << "unexpected: " << m.message;
            // Keeps a surplus message from indexing past the end of the expected list.
            if (errors.size() <= c.errors.size()) {
                EXPECT_EQ(c.errors[errors.size() - 1].function, m.function);
            }
        }
    }
    // Catches missing messages as well, and stops the test so that the loop below can index both
    // lists with one counter.
    ASSERT_EQ(c.errors.size(), errors.size());
    for (size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(c.errors[i].text, errors[i].text);
    }
    if (c.result == 0) {
        EXPECT_EQ(c.slip_mode, mode.slip_mode);
        EXPECT_EQ(c.components_mode, mode.components_mode);
        EXPECT_EQ(c.contact_method, mode.contact_method);
        EXPECT_EQ(c.dynamics_mode, mode.dynamics_mode);
        EXPECT_EQ(c.tyre_side, mode.tyre_side);
        EXPECT_EQ(c.road_type, mode.road_type);
    } else {
        // A refusal must leave the whole record alone, even when the digits are valid one by one.
        // 11115 fails only on the combination of slip and dynamics, and still no digit may have
        // reached the record.
        EXPECT_EQ(-7, mode.slip_mode);
        EXPECT_EQ(-7, mode.components_mode);
        EXPECT_EQ(-7, mode.contact_method);
        EXPECT_EQ(-7, mode.dynamics_mode);
        EXPECT_EQ(-7, mode.tyre_side);
        EXPECT_EQ(-7, mode.road_type);
    }
    // The switches derived elsewhere are never written here.
    EXPECT_EQ(-7, mode.estimated_combined_slip);
    EXPECT_EQ(-7, mode.limited_poles);
    EXPECT_EQ(-7, mode.filter_forces);
    EXPECT_EQ(-7, mode.external_solver);
    EXPECT_EQ(-7, mode.quaternion_belt);
}

// No name generator is given, so the cases are named by their index, and a row inserted in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Platform, UseModeDecoding, ::testing::ValuesIn(decoding_cases()));

TEST(UseModeDigits, RoadTypeDecodersDifferOnlyForDigitZero)
{
    tnc_platform_select_reset();
    // The adapter decides what road digit 0 becomes, so it is fixed before the two decoders are
    // compared.
    ASSERT_EQ(0, tnc_platform_select_adapter(TNC_PLATFORM_ADAPTER_SDK));
    // Digit 4 is included: reading it raises no error here, and it is the later check of supported
    // road types that refuses 41100 in the table above.
    for (int digit = 0; digit <= 4; ++digit) {
        int error_a = 0;
        int error_b = 0;
        const int decoded = tnc_decode_road_type(digit * 10000 + 1104, &error_a);
        const int corrected = tnc_set_correct_road_type(digit * 10000 + 1104, &error_b);
        EXPECT_EQ(0, error_a);
        EXPECT_EQ(0, error_b);
        if (digit == 0) {
            EXPECT_EQ(0, decoded);
            // The corrected value is the one the table expects for 1104 under the same adapter.
            EXPECT_EQ(4, corrected);
        } else {
            EXPECT_EQ(decoded, corrected) << "digit " << digit;
        }
    }
    tnc_test::log_capture log;
    int error = 0;
    // An unsupported digit still returns a value, here 7, so a caller has to look at the error
    // flag to tell it from a decoded road type.
    EXPECT_EQ(7, tnc_set_correct_road_type(81104, &error));
    EXPECT_EQ(-1, error);
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "The Road Type in ISWITCH (EXXXX) does not support the value 8"));
    // A plain TEST has no fixture to clean up, so the selection is undone by hand for the tests
    // that follow.
    tnc_platform_select_reset();
}

TEST(UseModeDigits, BadDigitsGiveTheirFallbackValues)
{
    tnc_test::log_capture log;
    int error = 0;
    // Each mode has one bad digit in the place its decoder reads: units 8, tens 7, hundreds 4 and
    // thousands 9. The fallbacks differ, with 1 for slip and dynamics, 6 for contact and 4 for
    // side.
    EXPECT_EQ(1, tnc_decode_magicformula_mode(11108, &error));
    EXPECT_EQ(1, tnc_decode_dynamics_mode(11170, &error));
    EXPECT_EQ(6, tnc_decode_contact_mode(11404, &error));
    EXPECT_EQ(4, tnc_decode_side_mode(19104, &error));
    // The flag is shared by the four calls, so this shows that it was set and that no later call
    // put it back to 0, not which call set it.
    EXPECT_EQ(-1, error);
    // These two take the digit itself and no error flag, so 7 falls back to 1 without a sign, the
    // same value that slip digit 0 gives properly.
    EXPECT_EQ(1, tnc_decode_slip_mode(0));
    EXPECT_EQ(1, tnc_decode_slip_mode(7));
    EXPECT_EQ(1, tnc_decode_components_mode(7));
    // The second argument is the place value: 12345 / 100 is 123, whose last digit is 3. A place
    // beyond the number gives 0.
    EXPECT_EQ(3, tnc_extract_digit(12345, 100));
    EXPECT_EQ(1, tnc_extract_digit(12345, 10000));
    EXPECT_EQ(0, tnc_extract_digit(12345, 100000));
    // The remainder takes the sign of the number, so a negative input yields a negative digit.
    EXPECT_EQ(-5, tnc_extract_digit(-12345, 1));
    // A place value of 0 gives 0 instead of dividing by it.
    EXPECT_EQ(0, tnc_extract_digit(12345, 0));
    EXPECT_EQ(2, tnc_extract_digit(2147483647, 1000000000));
}

TEST(UseModeChecks, EveryCheckRunsAndReports)
{
    tnc_test::log_capture log;
    // Unknown contact and dynamics with a turn-slip steady state: four of the six checks fail.
    EXPECT_EQ(-1, tnc_operations_mode_is_invalid(6, 1, 2, 6));
    // Four errors from one call show that a failed check does not end the run.
    EXPECT_EQ(4u, log.count(TNC_LOG_LEVEL_ERROR));
    // Without this the searches below could find messages of the previous call.
    log.clear();
    EXPECT_EQ(-1, tnc_operations_mode_is_invalid(1, 9, 5, 1));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "This dynamics mode is not supported in this version."));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Invalid combination of dynamics method and contact method."));
    log.clear();
    // An accepted combination returns 0 and logs no error.
    EXPECT_EQ(0, tnc_operations_mode_is_invalid(6, 3, 5, 4));
    EXPECT_EQ(0u, log.count(TNC_LOG_LEVEL_ERROR));
}

TEST(PlatformAdapter, SelectionIsSetOnceAndConflictsAreReported)
{
    tnc_platform_select_reset();
    tnc_test::log_capture log;
    // A start value the selection does not return, so the 0 below shows that the call writes
    // status on success too.
    int status = -5;
    tnc_platform_select_adapter_sdk(&status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, tnc_platform_adapter_is_sdk());
    // Selecting the same adapter again is accepted and adds no error, which the count further down
    // relies on.
    tnc_platform_select_adapter_sdk(&status);
    EXPECT_EQ(0, status);
    // A conflict gives status 2 through this call but -1 through tnc_platform_select_adapter. In
    // both cases the first selection stands.
    tnc_platform_select_adapter_generic(&status);
    EXPECT_EQ(2, status);
    EXPECT_EQ(1, tnc_platform_adapter_is_sdk());
    EXPECT_EQ(0, tnc_platform_adapter_is_generic());
    EXPECT_EQ(-1, tnc_platform_select_adapter(TNC_PLATFORM_ADAPTER_FMI));
    // One error for each of the two conflicting requests, the generic one and the FMI one.
    EXPECT_EQ(2u, log.count(TNC_LOG_LEVEL_ERROR));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Requested adapter differs from the one already selected"));
    EXPECT_EQ(0, tnc_platform_select_adapter(TNC_PLATFORM_ADAPTER_SDK));

    tnc_platform_select_reset();
    log.clear();
    // An unknown number is refused with its own message and leaves the selection at NONE, so the
    // FMI selection that follows meets no conflict.
    EXPECT_EQ(-1, tnc_platform_select_adapter(9));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Unknown adapter selected."));
    EXPECT_EQ(TNC_PLATFORM_ADAPTER_NONE, g_tnc_platform_adapter_type);
    tnc_platform_select_adapter_fmi(&status);
    EXPECT_EQ(0, status);
    EXPECT_EQ(1, tnc_platform_adapter_is_fmi());
    EXPECT_EQ(0, tnc_platform_adapter_is_simulink());
    // Needed between the two selections, since Simulink after FMI would be a conflict.
    tnc_platform_select_reset();
    tnc_platform_select_adapter_simulink(&status);
    EXPECT_EQ(1, tnc_platform_adapter_is_simulink());
    tnc_platform_select_reset();
}

} // namespace
