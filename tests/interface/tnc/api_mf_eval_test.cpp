// The stand-alone steady-state evaluation: its set-up and failures, its outputs, and agreement
// with a simulated steady-state tyre held at the same slip.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "api_test_support.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"
#include "kernel/vertical_load_module/tnc_vertical_load_radii.h"
#include "tnc_api.h"

namespace {

using api_test::count_lines;
using api_test::data_file;
using api_test::host_lines;
using api_test::record_line;

// A stand-alone context of a tyre file; its typarr and error text.
class MfEvalTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        tnc_api_mf_eval_terminate(context_);
        context_ = nullptr;
    }

    tnc_api_mf_eval_context *open(int use_mode, const char *file, int tv_mode = -1,
                                  size_t length = TNC_API_TYPARR_SIZE)
    {
        host_lines().clear();
        error_text_[0] = '\0';
        const std::string path = file != nullptr ? data_file(file) : std::string();
        context_ = tnc_api_mf_eval_initialize(use_mode, file != nullptr ? path.c_str() : nullptr, typarr_.data(),
                                              length, tv_mode, &record_line, error_text_);
        return context_;
    }

    // => outputs at that operating point, after repeating it until the wheel speed settled
    std::vector<double> settled(double fz, double kappa, double alpha, double gamma, double phi, double vx)
    {
        std::vector<double> out(TNC_API_VARINF_SIZE, 0.0);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, TNC_API_VARINF_SIZE, out.data(), fz, kappa, alpha, gamma,
                                                  phi, vx));
        }
        return out;
    }

    tnc_api_mf_eval_context *context_ = nullptr;
    std::vector<double> typarr_ = std::vector<double>(TNC_API_TYPARR_SIZE, 0.0);
    char error_text_[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
};

// A tyre whose contact is not available in this version: every evaluation fails with the
// contact's own reason, not with a memory error, and writes no outputs.
TEST_F(MfEvalTest, AMotorcycleTyreIsEvaluatedWithItsContourContact)
{
    ASSERT_NE(nullptr, open(11104, "tyre_motorcycle_fittyp62.tir")) << error_text_;
    std::vector<double> out(TNC_API_VARINF_SIZE, -7.0);
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, TNC_API_VARINF_SIZE, out.data(), 1000.0, 0.0, 0.0, 0.0, 0.0,
                                          10.0));
    EXPECT_EQ(0, count_lines(3, ""));
    EXPECT_NE(-7.0, out[0]);
}

TEST_F(MfEvalTest, SetUpReadsTheFileAndWritesTheArrayBack)
{
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp62.tir"));
    EXPECT_STREQ("", error_text_);
    EXPECT_EQ(62.0, typarr_[1]);
    EXPECT_GE(count_lines(1, "INFO - Pelmar/Tarnic"), 1);
    double value = 0.0;
    EXPECT_EQ(1, tnc_api_mf_eval_tire_get_property_value(context_, "FNOMIN", "VERTICAL", &value));
    EXPECT_EQ(4000.0, value);
    EXPECT_EQ(0, tnc_api_mf_eval_tire_get_property_value(context_, "FNOMIN", "MODEL", &value));
    EXPECT_EQ(1, tnc_api_mf_eval_override_property(context_, "LMUX", "SCALING_COEFFICIENTS", 0.8));
    EXPECT_EQ(1, tnc_api_mf_eval_tire_get_property_value(context_, "LMUX", "SCALING_COEFFICIENTS", &value));
    EXPECT_EQ(0.8, value);
    EXPECT_EQ(0, tnc_api_mf_eval_override_property(context_, "NO_SUCH_KEY", "MODEL", 1.0));

    // The array written back is a complete description of the tyre.
    std::vector<double> copy = typarr_;
    tnc_api_mf_eval_context *first = context_;
    char text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
    tnc_api_mf_eval_context *from_array =
        tnc_api_mf_eval_initialize(11104, nullptr, copy.data(), copy.size(), -1, &record_line, text);
    ASSERT_NE(nullptr, from_array) << text;
    std::vector<double> a(60);
    std::vector<double> b(60);
    tnc_api_mf_eval_override_property(first, "LMUX", "SCALING_COEFFICIENTS", 1.0);
    ASSERT_EQ(1, tnc_api_mf_eval_evaluate(first, 60, a.data(), 4000.0, -0.05, 0.03, 0.01, 0.0, 20.0));
    ASSERT_EQ(1, tnc_api_mf_eval_evaluate(from_array, 60, b.data(), 4000.0, -0.05, 0.03, 0.01, 0.0, 20.0));
    EXPECT_NEAR(a[0], b[0], 1e-6 * std::fabs(a[0]));
    EXPECT_NEAR(a[1], b[1], 1e-6 * std::fabs(a[1]));
    tnc_api_mf_eval_terminate(from_array);
}

struct setup_failure {
    int use_mode;
    const char *file; // nullptr: the array is read
    int tv_mode;
    size_t length;
    const char *text;
};

// case, stream => its use mode and expected reason (the record has padding, which a byte dump would read)
void PrintTo(const setup_failure &c, std::ostream *os)
{
    *os << c.use_mode << ": " << (c.text != nullptr ? c.text : "");
}

class MfEvalSetupFailures : public MfEvalTest, public ::testing::WithParamInterface<setup_failure> {};

TEST_P(MfEvalSetupFailures, ReturnNullWithTheReason)
{
    const setup_failure c = GetParam();
    typarr_.assign(TNC_API_TYPARR_SIZE, 7.0);
    EXPECT_EQ(nullptr, open(c.use_mode, c.file, c.tv_mode, c.length));
    EXPECT_STREQ(c.text, error_text_);
    EXPECT_LT(std::string(error_text_).size(), static_cast<size_t>(TNC_API_MF_EVAL_ERROR_TEXT_SIZE));
    if (c.length < TNC_API_TYPARR_SIZE) {
        EXPECT_EQ(7.0, typarr_[0]); // the array was not read
    }
}

INSTANTIATE_TEST_SUITE_P(
    Interface, MfEvalSetupFailures,
    ::testing::Values(
        setup_failure{11104, "tyre_car_fittyp62.tir", -1, 399,
                      "Insufficient length for typarr array, minimum required length is 400"},
        setup_failure{11104, "", -1, 400, "Tir file could not be parsed. Please make sure that you have correct tir file"},
        setup_failure{11104, "no_such_file.tir", -1, 400,
                      "Tir file could not be parsed. Please make sure that you have correct tir file"},
        setup_failure{11104, nullptr, -1, 400, "Typarr entries could not be parsed. Please check the entries"},
        setup_failure{11104, "tyre_car_fittyp62.tir", 1, 400,
                      "Unsupported tir file for temperature model. Please use a FITTYPE 70 tir file, or disable "
                      "temperature inputs"},
        setup_failure{11104, "tyre_car_fittyp70.tir", 9, 400, "Unaccepted request: tv_mode cannot be: 9"},
        setup_failure{11304, "tyre_car_fittyp62.tir", -1, 400, "Invalid use mode"},
        setup_failure{-11104, "tyre_car_fittyp62.tir", -1, 400, "Invalid use mode"}));

TEST_F(MfEvalTest, TemperatureModeZeroIsAcceptedForEveryVersionAndOthersForVersion70)
{
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp62.tir", 0)) << error_text_;
    tnc_api_mf_eval_terminate(context_);
    context_ = nullptr;
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp70.tir", 2)) << error_text_;
    const std::vector<double> out = settled(4000.0, 0.0, 0.0, 0.0, 0.0, 20.0);
    EXPECT_GT(out[50], 200.0); // a tread temperature in kelvin
}

TEST_F(MfEvalTest, OutputsAreWrittenUpToTheGivenCount)
{
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp62.tir"));
    std::vector<double> out(60, 99.0);
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, 10, out.data(), 4000.0, -0.05, 0.02, 0.0, 0.0, 20.0));
    EXPECT_NE(99.0, out[0]);
    EXPECT_EQ(4000.0, out[2]);
    EXPECT_EQ(99.0, out[10]);
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 4000.0, -0.05, 0.02, 0.0, 0.0, 20.0));
    EXPECT_NE(99.0, out[10]);
    EXPECT_NEAR(-0.05, out[6], 1e-12);
    EXPECT_NEAR(0.02, out[7], 1e-12);
    EXPECT_EQ(0.0, out[36]); // flat road height
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, -1, out.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, 60, nullptr, 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, 60, out.data(), std::nan(""), 0.0, 0.0, 0.0, 0.0, 20.0));
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(nullptr, 60, out.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, 0, nullptr, 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
}

TEST_F(MfEvalTest, TurnSlipShowsOnlyInTheKinematicTurnSlip)
{
    ASSERT_NE(nullptr, open(11105 + 20, "tyre_car_fittyp62.tir")) << error_text_;
    const std::vector<double> plain = settled(4000.0, -0.03, 0.04, 0.01, 0.0, 15.0);
    const std::vector<double> turning = settled(4000.0, -0.03, 0.04, 0.01, 0.5, 15.0);
    EXPECT_EQ(0.0, plain[9]);
    EXPECT_NE(0.0, turning[9]);
    for (int i : {0, 1, 3, 4, 5}) {
        EXPECT_EQ(plain[i], turning[i]) << "output " << i;
    }
}

// After the first evaluation made its objects, evaluations take no memory; an override makes the
// next one start from objects made from the new data.
TEST_F(MfEvalTest, EvaluationsAfterTheFirstAllocateNothing)
{
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp62.tir"));
    std::vector<double> first(60);
    ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, first.data(), 4000.0, -0.05, 0.02, 0.0, 0.0, 20.0));
    tnc_memory_fail_after(0);
    std::vector<double> out(60);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 3000.0 + 500.0 * i, 0.01, -0.03, 0.02, 0.0,
                                              15.0));
    }
    EXPECT_EQ(0, tnc_memory_injected_failures());
    // Out of memory when objects must be made: a clean refusal, and success once memory is back.
    tnc_memory_fail_after(-1);
    EXPECT_EQ(1, tnc_api_mf_eval_override_property(context_, "LMUX", "SCALING_COEFFICIENTS", 0.5));
    tnc_memory_fail_after(0);
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 4000.0, -0.05, 0.02, 0.0, 0.0, 20.0));
    tnc_memory_fail_after(-1);
    EXPECT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 4000.0, -0.05, 0.02, 0.0, 0.0, 20.0));
    // Half the friction: a smaller braking force at this slip.
    EXPECT_LT(std::fabs(out[0]), std::fabs(first[0]));
}

// Out of memory at any allocation of the set-up: NULL with a reason, nothing leaked (the
// sanitizer build checks), and a context that was made is ended as the termination ends it,
// logging included, so that no later message reaches the host.
TEST_F(MfEvalTest, ASetUpOutOfMemoryEndsEverythingItMade)
{
    (void)tnc_log_uninit();
    for (long n = 0;; ++n) {
        tnc_memory_fail_after(n);
        tnc_api_mf_eval_context *context = open(11104, "tyre_car_fittyp62.tir");
        const long failures = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        if (context == nullptr) {
            EXPECT_STRNE("", error_text_) << n;
            host_lines().clear();
            TNC_LOG(TNC_LOG_LEVEL_INFO, "message after a failed set-up");
            EXPECT_EQ(0, count_lines("message after a failed set-up")) << n;
        } else {
            tnc_api_mf_eval_terminate(context);
            context_ = nullptr;
        }
        if (failures == 0) {
            EXPECT_NE(nullptr, context);
            break;
        }
        ASSERT_LT(n, 20000);
    }
}

TEST_F(MfEvalTest, TerminationOfNullIsIgnoredAndOfAnEndedContextRefused)
{
    ASSERT_NE(nullptr, open(11104, "tyre_car_fittyp62.tir"));
    tnc_api_mf_eval_terminate(nullptr);
    tnc_api_mf_eval_terminate(context_);
    tnc_api_mf_eval_terminate(context_);
    std::vector<double> out(60);
    EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 20.0));
    context_ = nullptr;
}

// Operating points of the wheel-speed tests: ordinary ones, a speed that needs all ten passes,
// standing and reversing wheels, no load, full locking, and a refused input in between.
struct operating_point {
    double fz;
    double kappa;
    double alpha;
    double gamma;
    double phi;
    double vx;
};

const operating_point k_points[] = {
    {4000.0, -0.05, 0.03, 0.01, 0.0, 20.0},   {4000.0, 0.05, 0.03, 0.01, 0.0, 20.0},
    {4000.0, -0.05, 0.03, 0.01, 0.0, 20.0},   {6500.0, 0.3, -0.2, -0.05, 0.4, 90.0},
    {1200.0, 0.0, 0.1, 0.0, 0.0, 250.0},      {0.0, 0.02, 0.01, 0.0, 0.0, 15.0},
    {3000.0, -0.1, 0.05, 0.02, 0.0, 0.0},     {3000.0, -1.0, 0.0, 0.0, 0.0, 10.0},
    {3500.0, 0.04, -0.02, 0.0, 0.0, -12.0},   {4000.0, std::nan(""), 0.0, 0.0, 0.0, 20.0},
    {9000.0, 0.6, 0.3, 0.08, -0.3, 35.0},     {4000.0, -0.05, 0.03, 0.01, 0.0, 20.0},
};

// 0 when the two values have the same bits
int bits_differ(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) != 0 ? 1 : 0;
}

// Loaded radius, effective rolling radius and deflection of the wheel-speed search, and the
// speed it leaves for the next evaluation.
struct wheel_speed_result {
    double loaded_radius = 0.0;
    double effective_radius = 0.0;
    double deflection = 0.0;
    double omega = 0.0;
    int passes_to_fixed_point = 0; // 0: the ten passes did not reach one
};

// tyre, dpi, load, slip, speed, starting wheel speed => ten full passes of the whole formulas
wheel_speed_result ten_full_passes(const tnc_tyre_properties &tyre, double dpi, double fz, double kappa, double vx,
                                   double omega)
{
    const tnc_tyre_properties_vertical &v = tyre.vertical;
    const double r0 = tyre.model.UNLOADED_RADIUS;
    const double fz0 = tyre.model.FNOMIN;
    wheel_speed_result out;
    for (int pass = 1; pass <= 10; ++pass) {
        const double free_radius = tnc_calculate_free_radius(v.Q_RE0, v.Q_V1, tyre.model.LONGVL, omega, r0);
        const double effective_radius = tnc_calculate_effective_radius(v.BREFF, v.DREFF, v.FREFF, v.VERTICAL_STIFFNESS,
                                                                       fz, fz0, v.PFZ1, dpi, free_radius, 1.0);
        const double fcorr = tnc_calculate_fcorr(0.0, 0.0, r0, tyre.model.LONGVL, v.Q_V2, v.PFZ1, dpi, omega, 0.0, 0.0);
        double deflection = fz / (fcorr * v.VERTICAL_STIFFNESS);
        if (std::fabs(v.Q_FZ2) > 1e-10) {
            const double ratio = v.VERTICAL_STIFFNESS * r0 / fz0;
            const double b = std::sqrt(ratio * ratio - 4.0 * v.Q_FZ2) * fz0 / r0;
            const double a = v.Q_FZ2 * fz0 / (r0 * r0);
            deflection = (std::sqrt(b * b + 4.0 * a * fz / fcorr) - b) / (2.0 * a);
        }
        out.loaded_radius = free_radius - deflection;
        out.effective_radius = effective_radius;
        out.deflection = deflection;
        const double next = vx * (1.0 + kappa) / effective_radius;
        if (out.passes_to_fixed_point == 0 && bits_differ(next, omega) == 0) {
            out.passes_to_fixed_point = pass;
        }
        omega = next;
    }
    out.omega = omega;
    return out;
}

// The search stops once a pass returns the speed it started from and forms the deflection only
// for its last pass: the radii are still those of ten full passes, bit for bit, from whatever
// speed the previous evaluation left.
TEST_F(MfEvalTest, WheelSpeedSearchGivesTheBitsOfTenFullPasses)
{
    // The oldest version has no speed-dependent free radius: its search settles in two passes.
    for (const char *file : {"tyre_car_fittyp62.tir", "tyre_motorcycle_fittyp62.tir", "tyre_car_fittyp6.tir"}) {
        const bool speed_dependent = std::string(file) != "tyre_car_fittyp6.tir";
        ASSERT_NE(nullptr, open(11104, file)) << error_text_;
        std::unique_ptr<tnc_tyre_properties> tyre(new tnc_tyre_properties());
        ASSERT_EQ(0, tnc_parser_read_from_tir_file(data_file(file).c_str(), tyre.get()));
        ASSERT_EQ(0, tnc_parser_check_tyre_properties(tyre.get()));
        ASSERT_EQ(0, tnc_set_quadratic_load_dependency(tyre.get(), &tyre->vertical));
        tnc_temperature *temperature = tnc_temperature_create(tyre.get());
        ASSERT_NE(nullptr, temperature);
        const double dpi = tnc_temperature_get_dpi(temperature);
        tnc_temperature_delete(&temperature);

        std::vector<double> out(TNC_API_VARINF_SIZE);
        // A standing wheel leaves the speed 0 behind, whatever came before.
        ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, out.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0));
        double omega = 0.0;
        bool all_ten_needed = false;
        for (const operating_point &p : k_points) {
            if (std::isnan(p.kappa)) {
                EXPECT_EQ(0, tnc_api_mf_eval_evaluate(context_, 60, out.data(), p.fz, p.kappa, p.alpha, p.gamma,
                                                      p.phi, p.vx));
                continue; // refused: the speed stays as it was
            }
            ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, out.data(), p.fz, p.kappa, p.alpha, p.gamma, p.phi,
                                                  p.vx));
            const wheel_speed_result expected = ten_full_passes(*tyre, dpi, p.fz, p.kappa, p.vx, omega);
            EXPECT_EQ(0, bits_differ(expected.loaded_radius, out[11])) << file << " vx " << p.vx;
            EXPECT_EQ(0, bits_differ(expected.effective_radius, out[12])) << file << " vx " << p.vx;
            EXPECT_EQ(0, bits_differ(expected.deflection, out[13])) << file << " vx " << p.vx;
            all_ten_needed = all_ten_needed || expected.passes_to_fixed_point == 0;
            omega = expected.omega;
        }
        EXPECT_EQ(speed_dependent, all_ten_needed) << file;
        tnc_api_mf_eval_terminate(context_);
        context_ = nullptr;
    }
}

// Objects kept from one evaluation to the next (the contact evaluated when made, the temperature
// model's filters put back) give the bits of objects made for the evaluation alone.
TEST_F(MfEvalTest, KeptObjectsGiveTheBitsOfNewOnes)
{
    struct tyre_case {
        const char *file;
        int use_mode;
        int tv_mode;
    };
    const tyre_case cases[] = {{"tyre_car_fittyp62.tir", 11104, -1},
                               {"tyre_car_fittyp62.tir", 11125, -1},
                               {"tyre_car_fittyp62.tir", 11100, -1},
                               {"tyre_car_fittyp70.tir", 11104, 1},
                               {"tyre_car_fittyp70.tir", 11104, 2},
                               {"tyre_car_fittyp70.tir", 11104, 3},
                               {"tyre_motorcycle_fittyp62.tir", 11104, -1}};
    for (const tyre_case &c : cases) {
        ASSERT_NE(nullptr, open(c.use_mode, c.file, c.tv_mode)) << error_text_;
        for (const operating_point &p : k_points) {
            std::vector<double> kept(TNC_API_VARINF_SIZE, 0.0);
            std::vector<double> fresh(TNC_API_VARINF_SIZE, 0.0);
            std::vector<double> rest(TNC_API_VARINF_SIZE);
            // Both evaluations start from a standing wheel's speed.
            ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, rest.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0));
            const int kept_status =
                tnc_api_mf_eval_evaluate(context_, 60, kept.data(), p.fz, p.kappa, p.alpha, p.gamma, p.phi, p.vx);
            ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, rest.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0));
            std::vector<double> typarr(TNC_API_TYPARR_SIZE);
            char text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
            tnc_api_mf_eval_context *other = tnc_api_mf_eval_initialize(
                c.use_mode, data_file(c.file).c_str(), typarr.data(), typarr.size(), c.tv_mode, &record_line, text);
            ASSERT_NE(nullptr, other) << text;
            const int fresh_status =
                tnc_api_mf_eval_evaluate(other, 60, fresh.data(), p.fz, p.kappa, p.alpha, p.gamma, p.phi, p.vx);
            tnc_api_mf_eval_terminate(other);
            EXPECT_EQ(fresh_status, kept_status);
            EXPECT_EQ(0, std::memcmp(kept.data(), fresh.data(), kept.size() * sizeof(double)))
                << c.file << " mode " << c.use_mode << " tv " << c.tv_mode << " vx " << p.vx;
        }
        tnc_api_mf_eval_terminate(context_);
        context_ = nullptr;
    }
}

// Leaves a stack region full of one byte behind, where the next call's frames will lie.
__attribute__((noinline)) void fill_stack(unsigned char byte)
{
    volatile unsigned char region[64 * 1024];
    for (size_t i = 0; i < sizeof region; ++i) {
        region[i] = byte;
    }
}

// The work records are filled only where the evaluation reads them: records that start as NaN
// patterns give the bits of records that start as zeros, in every dynamics and slip mode.
TEST_F(MfEvalTest, WorkRecordsLeftUnfilledAreNeverRead)
{
    struct tyre_case {
        const char *file;
        int tv_mode;
    };
    const tyre_case tyres[] = {{"tyre_car_fittyp62.tir", -1},
                               {"tyre_car_fittyp70.tir", 3},
                               {"tyre_motorcycle_fittyp62.tir", -1},
                               {"tyre_car_fittyp6.tir", -1}};
    const int use_modes[] = {11104, 11100, 11101, 11102, 11103, 11114, 11124, 11134, 11125, 11014};
    for (const tyre_case &t : tyres) {
        for (int use_mode : use_modes) {
            ASSERT_NE(nullptr, open(use_mode, t.file, t.tv_mode)) << t.file << " " << use_mode << " " << error_text_;
            for (const operating_point &p : k_points) {
                std::vector<double> zeroed(TNC_API_VARINF_SIZE, 0.0);
                std::vector<double> poisoned(TNC_API_VARINF_SIZE, 0.0);
                std::vector<double> rest(TNC_API_VARINF_SIZE);
                ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, rest.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0));
                fill_stack(0x00);
                const int zeroed_status = tnc_api_mf_eval_evaluate(context_, 60, zeroed.data(), p.fz, p.kappa,
                                                                   p.alpha, p.gamma, p.phi, p.vx);
                ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context_, 60, rest.data(), 4000.0, 0.0, 0.0, 0.0, 0.0, 0.0));
                fill_stack(0xFF);
                const int poisoned_status = tnc_api_mf_eval_evaluate(context_, 60, poisoned.data(), p.fz, p.kappa,
                                                                     p.alpha, p.gamma, p.phi, p.vx);
                EXPECT_EQ(zeroed_status, poisoned_status);
                EXPECT_EQ(0, std::memcmp(zeroed.data(), poisoned.data(), zeroed.size() * sizeof(double)))
                    << t.file << " mode " << use_mode << " vx " << p.vx;
            }
            tnc_api_mf_eval_terminate(context_);
            context_ = nullptr;
        }
    }
}

// The stand-alone evaluation at the load, slips, camber and contact speed that a simulated
// steady-state tyre reports gives that tyre's forces and moments.
class MfEvalAgreement : public api_test::ApiTest {};

TEST_F(MfEvalAgreement, AgreesWithASteadyStateTyreAtTheSameSlip)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    std::vector<double> typarr(TNC_API_TYPARR_SIZE);
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
    tnc_api_mf_eval_context *context = tnc_api_mf_eval_initialize(
        11104, data_file("tyre_car_fittyp62.tir").c_str(), typarr.data(), typarr.size(), -1, &record_line, error_text);
    ASSERT_NE(nullptr, context) << error_text;
    struct point {
        double vy;
        double spin; // fraction of free rolling
        double camber;
        double z;
    };
    const point points[] = {{0.0, 1.0, 0.0, 0.29},   {0.5, 1.0, 0.0, 0.29},  {-1.2, 0.97, 0.02, 0.295},
                            {0.3, 0.85, -0.04, 0.285}, {0.0, 1.1, 0.0, 0.3}, {2.0, 0.9, 0.05, 0.29}};
    double time = 0.0;
    for (const point &p : points) {
        api_test::wheel_state s;
        s.time = time;
        time += 0.01;
        s.vx = 20.0;
        s.vy = p.vy;
        s.z = p.z;
        s.camber = p.camber;
        s.omega = 20.0 * p.spin / 0.305;
        ASSERT_EQ(1, api_test::ApiTest::step(tire, s));
        const api_test::step_output sim = api_test::read_output(tire);
        std::vector<double> out(60);
        for (int i = 0; i < 5; ++i) {
            ASSERT_EQ(1, tnc_api_mf_eval_evaluate(context, 60, out.data(), sim.varinf[2], sim.varinf[6], sim.varinf[7],
                                                  sim.varinf[8], 0.0, sim.varinf[10]));
        }
        const double tolerance = 1e-6 * sim.varinf[2];
        EXPECT_NEAR(sim.varinf[0], out[0], tolerance) << "Fx at vy " << p.vy;
        EXPECT_NEAR(sim.varinf[1], out[1], tolerance) << "Fy at vy " << p.vy;
        EXPECT_NEAR(sim.varinf[3], out[3], tolerance * 0.3) << "Mx at vy " << p.vy;
        EXPECT_NEAR(sim.varinf[5], out[5], tolerance * 0.3) << "Mz at vy " << p.vy;
        EXPECT_NEAR(sim.varinf[15], out[15], 1e-6) << "trail at vy " << p.vy;
    }
    tnc_api_mf_eval_terminate(context);
}

} // namespace
