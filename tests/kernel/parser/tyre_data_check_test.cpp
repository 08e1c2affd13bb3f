// Tyre-data check: good files pass, every refused value gives a clear error while all steps still
// run, and the defaults and estimates are filled as the model needs them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/vertical_load_module/vertical_test_tyre.h"
#include "support/log_capture.h"

namespace {

// A tyre record read from one of the test files, with its log recorded.
class TyreDataCheck : public ::testing::Test {
protected:
    // The three steps belong together: an empty record, the values of the file, then an empty log.
    // Each test calls this before it spoils values, and loops call it again for each row, so a
    // value spoiled or a message logged for one row cannot reach the next. It returns void because
    // ASSERT_EQ leaves a function with a plain return.
    void read(const char *file)
    {
        std::memset(&tyre, 0, sizeof(tyre));
        const std::string path = std::string(TNC_TEST_DATA_DIR) + "/" + file;
        ASSERT_EQ(0, tnc_parser_read_from_tir_file(path.c_str(), &tyre)) << file;
        // What the reader logged is dropped here, so the counts and searches in the tests see just
        // the messages of the check.
        log.clear();
    }

    int check() { return tnc_parser_check_tyre_properties(&tyre); }

    // The search is by substring and looks at error messages alone: a warning that names the key
    // does not count, and "IYY" would also be found in a message about BELT_IYY.
    bool error_names(const std::string &key) const
    {
        for (const tnc_test::logged_message &m : log.messages()) {
            if (m.level == TNC_LOG_LEVEL_ERROR && m.message.find(key) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    tnc_tyre_properties tyre;
    tnc_test::log_capture log;
};

// Both halves are needed: infinity is greater than 0 and fails only isfinite, while 0 and negative
// numbers are finite and fail only the comparison. NaN fails both.
bool positive_finite(double x)
{
    return std::isfinite(x) && x > 0.0;
}

} // namespace

TEST_F(TyreDataCheck, GoodFilesPass)
{
    const struct {
        const char *file;
        int version;
        int type;
    } files[] = {
        {"tyre_car_fittyp6.tir", 6, TNC_TYRE_TYPE_CAR},        {"tyre_car_fittyp60.tir", 60, TNC_TYRE_TYPE_CAR},
        {"tyre_car_fittyp61.tir", 61, TNC_TYRE_TYPE_CAR},      {"tyre_car_fittyp62.tir", 62, TNC_TYRE_TYPE_CAR},
        {"tyre_car_fittyp70.tir", 70, TNC_TYRE_TYPE_CAR},      {"tyre_motorcycle_fittyp62.tir", 62, TNC_TYRE_TYPE_MOTORCYCLE},
    };
    for (const auto &f : files) {
        read(f.file);
        ASSERT_EQ(0, check()) << f.file;
        // Errors alone are counted, so a good file may still cause warnings, for example about a
        // value that is replaced by a default.
        EXPECT_EQ(0u, log.count(TNC_LOG_LEVEL_ERROR)) << f.file;
        EXPECT_EQ(1, tyre.model.fittype_enum.isSet);
        EXPECT_EQ(f.version, tyre.model.fittype_enum.value);
        EXPECT_EQ(f.type, tyre.derived.tyre_type) << f.file;
        // This one is tested for being finite, not for being positive: it is (inflation - nominal
        // pressure) / nominal pressure, which is 0 at nominal pressure and negative below it.
        EXPECT_TRUE(std::isfinite(tyre.derived.pressure_increment));
        // These come out of divisions and square roots or are filled in when missing, so a zero
        // divisor or a negative root on the way would show up here as infinity, NaN or 0.
        const double derived[] = {tyre.longitudinal_structure.static_carcass_stiffness_x,
                                  tyre.lateral_structure.static_carcass_stiffness_y,
                                  tyre.yaw_structure.static_carcass_stiffness_yaw,
                                  tyre.longitudinal_structure.static_residual_stiffness_x,
                                  tyre.lateral_structure.static_residual_stiffness_y,
                                  tyre.yaw_structure.static_residual_stiffness_yaw,
                                  tyre.longitudinal_structure.belt_rim_stiffness_x,
                                  tyre.longitudinal_structure.belt_rim_stiffness_windup,
                                  tyre.lateral_structure.belt_rim_stiffness_y,
                                  tyre.lateral_structure.belt_rim_stiffness_yaw,
                                  tyre.longitudinal_structure.FREQ_LONG,
                                  tyre.lateral_structure.FREQ_YAW,
                                  tyre.inertia.IYY,
                                  tyre.vertical.BOTTOM_STIFF};
        for (double d : derived) {
            EXPECT_TRUE(positive_finite(d)) << f.file << " " << d;
        }
    }
}

TEST_F(TyreDataCheck, UnusableDivisorsAreRefusedByName)
{
    // The lambdas capture nothing and so convert to this plain function pointer. Each changes the
    // record of the fixture in place, after a fresh read and before the check.
    struct row {
        const char *key;
        void (*spoil)(tnc_tyre_properties &);
    };
    // Values are chosen to be unusable and not merely missing. A zero IYY or VERTICAL_STIFFNESS
    // would be estimated, as MissingValuesAreEstimated shows, so those two rows use NaN. NaN also
    // compares false with everything, so a plain "x <= 0" test would let it through. FNOMIN stands
    // twice, for zero and for a negative load.
    const row rows[] = {
        {"FNOMIN", [](tnc_tyre_properties &p) { p.model.FNOMIN = 0.0; }},
        {"FNOMIN", [](tnc_tyre_properties &p) { p.model.FNOMIN = -4000.0; }},
        {"LFZO", [](tnc_tyre_properties &p) { p.general.LFZO = 0.0; }},
        {"LKX", [](tnc_tyre_properties &p) { p.longitudinal.LKX = 0.0; }},
        {"LKY", [](tnc_tyre_properties &p) { p.lateral.LKY = 0.0; }},
        {"LKZC", [](tnc_tyre_properties &p) { p.aligning.LKZC = 0.0; }},
        {"WIDTH", [](tnc_tyre_properties &p) { p.general.WIDTH = 0.0; }},
        {"UNLOADED_RADIUS", [](tnc_tyre_properties &p) { p.model.UNLOADED_RADIUS = 0.0; }},
        {"LONGVL", [](tnc_tyre_properties &p) { p.model.LONGVL = 0.0; }},
        {"VXLOW", [](tnc_tyre_properties &p) { p.model_settings.VXLOW = 0.0; }},
        {"IYY", [](tnc_tyre_properties &p) { p.inertia.IYY = NAN; }},
        {"VERTICAL_STIFFNESS", [](tnc_tyre_properties &p) { p.vertical.VERTICAL_STIFFNESS = NAN; }},
        {"NOMPRES",
         [](tnc_tyre_properties &p) {
             // The two limits are set equal, so the error about PRESMIN lying above PRESMAX cannot
             // be the one that makes this row fail; the message has to name NOMPRES.
             p.model.NOMPRES = 0.0;
             p.operating_ranges.PRESMIN = -1.0;
             p.operating_ranges.PRESMAX = -1.0;
         }},
        {"Q_FZ2", [](tnc_tyre_properties &p) { p.vertical.Q_FZ2 = 100.0; }},
    };
    for (const row &r : rows) {
        read("tyre_car_fittyp62.tir");
        r.spoil(tyre);
        // The record is read with fittype_enum.isSet at 0, so the value 1 expected further down
        // can only have been set by the check, after or in spite of the refusal.
        EXPECT_EQ(-1, check()) << r.key;
        EXPECT_TRUE(error_names(r.key)) << r.key;
        // The later steps still ran.
        EXPECT_EQ(1, tyre.model.fittype_enum.isSet) << r.key;
        EXPECT_EQ(0, tyre.overturning.overturning_alternative_equation) << r.key;
    }
}

TEST_F(TyreDataCheck, ThermalModelValuesAreRefusedWhenTheModelUsesThem)
{
    // A row gives the lowest TV_MODEL at which its value is needed. The accessor returns a
    // pointer, so the loop can overwrite the field without knowing its name.
    const struct {
        const char *key;
        double *(*field)(tnc_tyre_properties &);
        double first_mode;
    } rows[] = {
        {"CPRHO", [](tnc_tyre_properties &p) { return &p.tvx.CPRHO; }, 1.0},
        {"PDXT2", [](tnc_tyre_properties &p) { return &p.tvx.PDXT2; }, 1.0},
        {"LAMBDA_BL", [](tnc_tyre_properties &p) { return &p.tvx.LAMBDA_BL; }, 1.0},
        {"QRR_EM", [](tnc_tyre_properties &p) { return &p.tvx.QRR_EM; }, 2.0},
        {"PPT1", [](tnc_tyre_properties &p) { return &p.tvx.PPT1; }, 3.0},
    };
    for (const auto &r : rows) {
        // TV_MODEL is stored as a double, hence the double counter; steps of 1.0 are exact, so 3.0
        // is reached. With first_mode 2.0, QRR_EM = 0 must pass in modes 0 and 1 and be refused in
        // modes 2 and 3.
        for (double mode = 0.0; mode <= 3.0; mode += 1.0) {
            read("tyre_car_fittyp70.tir");
            *r.field(tyre) = 0.0;
            tyre.thermal_conditions.TV_MODEL = mode;
            const bool refused = mode >= r.first_mode;
            EXPECT_EQ(refused ? -1 : 0, check()) << r.key << " mode " << mode;
            // Tested in both directions: a mode that does not use the value must not log an error
            // about it either.
            EXPECT_EQ(refused, error_names(r.key)) << r.key << " mode " << mode;
        }
    }
    read("tyre_car_fittyp70.tir");
    // 0.4 is more than the unloaded radius of 0.3135 in this file, so the rim would be larger than
    // the tyre.
    tyre.dimension.RIM_RADIUS = 0.4;
    tyre.thermal_conditions.TV_MODEL = 2.0;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(error_names("RIM_RADIUS"));
}

// Zero stands for "missing" here. The estimates build on each other: the rim radius comes from the
// unloaded radius, the aspect ratio from the rim radius, and the bottoming, longitudinal and
// lateral stiffnesses from the vertical one.
TEST_F(TyreDataCheck, MissingValuesAreEstimated)
{
    read("tyre_car_fittyp62.tir");
    tyre.dimension.RIM_RADIUS = 0.0;
    tyre.dimension.ASPECT_RATIO = 0.0;
    tyre.inertia = tnc_tyre_properties_inertia{};
    tyre.vertical.VERTICAL_STIFFNESS = 0.0;
    tyre.vertical.BOTTOM_STIFF = 0.0;
    tyre.longitudinal_structure.LONGITUDINAL_STIFFNESS = 0.0;
    tyre.lateral_structure.LATERAL_STIFFNESS = 0.0;
    tyre.yaw_structure.YAW_STIFFNESS = 0.0;
    // FREQ_LONG alone is cleared among the frequencies. The lateral one keeps the value of the
    // file, so the end of the test can compare the estimated route with the given one.
    tyre.longitudinal_structure.FREQ_LONG = 0.0;
    tyre.structural_damping.DAMP_RESIDUAL = 0.0;
    ASSERT_EQ(0, check());
    // Radius and width are repeated from the file by hand, so a change of the file has to be made
    // here too.
    const double r0 = 0.3135;
    const double w = 0.205;
    EXPECT_DOUBLE_EQ(0.5 * r0, tyre.dimension.RIM_RADIUS);
    // With these numbers (0.3135 - 0.15675) / 0.205 = 0.7646, which is cut to 0.76.
    EXPECT_DOUBLE_EQ(std::trunc(100.0 * (r0 - 0.5 * r0) / w) / 100.0, tyre.dimension.ASPECT_RATIO);
    // About 229996 with these numbers. The next three expectations are fixed multiples of it: 5
    // for bottoming, 1.6 longitudinal and 0.6 lateral. The yaw stiffness goes its own way, with
    // the cube of the width, and gives about 4833.
    const double cz = 2.916 * 220000.0 * std::sqrt(2.0 * w * r0);
    EXPECT_DOUBLE_EQ(cz, tyre.vertical.VERTICAL_STIFFNESS);
    EXPECT_DOUBLE_EQ(5.0 * cz, tyre.vertical.BOTTOM_STIFF);
    EXPECT_DOUBLE_EQ(1.6 * cz, tyre.longitudinal_structure.LONGITUDINAL_STIFFNESS);
    EXPECT_DOUBLE_EQ(0.6 * cz, tyre.lateral_structure.LATERAL_STIFFNESS);
    EXPECT_DOUBLE_EQ(2.55 * 220000.0 * w * w * w, tyre.yaw_structure.YAW_STIFFNESS);
    EXPECT_EQ(1e-5, tyre.structural_damping.DAMP_RESIDUAL);
    // Masses of a plausible passenger tyre, the belt lighter than the tyre.
    EXPECT_GT(tyre.inertia.MASS, 3.0);
    EXPECT_LT(tyre.inertia.MASS, 20.0);
    EXPECT_LT(tyre.inertia.BELT_MASS, tyre.inertia.MASS);
    EXPECT_LT(tyre.inertia.BELT_IYY, tyre.inertia.IYY);
    EXPECT_GT(tyre.inertia.IYY, tyre.inertia.IXX);
    // A missing frequency comes from the carcass stiffness: kbx = Ccx / 0.3.
    const double ccx = tyre.longitudinal_structure.static_carcass_stiffness_x;
    EXPECT_DOUBLE_EQ(3.3333333333333335 * ccx, tyre.longitudinal_structure.belt_rim_stiffness_x);
    // The frequency is sqrt(k / m) / (2 pi) with 2 pi rounded to 6.2831854. The expectation has to
    // use the same rounded number: the full 2 pi differs by about 1.5e-8 relative, far more than
    // the few last-digit steps EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(std::sqrt(tyre.longitudinal_structure.belt_rim_stiffness_x / tyre.inertia.BELT_MASS) / 6.2831854,
                     tyre.longitudinal_structure.FREQ_LONG);
    // A given frequency keeps its stiffness.
    const double f_lat = 42.0;
    EXPECT_DOUBLE_EQ((6.2831854 * f_lat) * (6.2831854 * f_lat) * tyre.inertia.BELT_MASS,
                     tyre.lateral_structure.belt_rim_stiffness_y);
}

TEST_F(TyreDataCheck, AspectRatioIsTruncatedToTwoDecimals)
{
    read("tyre_car_fittyp62.tir");
    tyre.model.UNLOADED_RADIUS = 0.3;
    tyre.dimension.RIM_RADIUS = 0.2;
    tyre.general.WIDTH = 0.205;
    tyre.dimension.ASPECT_RATIO = 0.0;
    tnc_check_tyre_data_dimension(&tyre);
    // (0.3 - 0.2) / 0.205 = 0.4878, so cutting gives 0.48 where rounding would give 0.49. The
    // dimension step is called on its own to keep other checks out of it.
    EXPECT_DOUBLE_EQ(0.48, tyre.dimension.ASPECT_RATIO);
}

TEST_F(TyreDataCheck, MassEstimateNeedsTheSize)
{
    read("tyre_car_fittyp62.tir");
    tyre.general.WIDTH = 0.0;
    // A missing inertia value is what makes the estimate necessary; with WIDTH at 0 it cannot be
    // formed. IXX then has to stay 0, while the damping default shows that the check went on after
    // the failure.
    tyre.inertia.IXX = 0.0;
    tyre.structural_damping.DAMP_RESIDUAL = 0.0;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR,
                             "Invalid or missing input values for width, rim radius or unloaded radius."));
    EXPECT_EQ(1e-5, tyre.structural_damping.DAMP_RESIDUAL);
    EXPECT_EQ(0.0, tyre.inertia.IXX);
}

// The outcome depends on the version and on both contour values. The four cases are: version 61
// with both at 0.5 gives warnings and a car, version 62 with the same values a motorcycle, version
// 60 with 0.2 an error, and version 62 with just one value set an error. In both error cases the
// type is left undetermined.
TEST_F(TyreDataCheck, MotorcycleContourDecidesTheType)
{
    read("tyre_car_fittyp61.tir");
    tyre.vertical.MC_CONTOUR_A = 0.5;
    tyre.vertical.MC_CONTOUR_B = 0.5;
    EXPECT_EQ(0, check());
    EXPECT_EQ(3u, log.count(TNC_LOG_LEVEL_WARNING));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "They are reset to 0.0 to avoid using Motorcyle behavior."));
    EXPECT_EQ(TNC_TYRE_TYPE_CAR, tyre.derived.tyre_type);

    read("tyre_car_fittyp62.tir");
    tyre.vertical.MC_CONTOUR_A = 0.5;
    tyre.vertical.MC_CONTOUR_B = 0.5;
    EXPECT_EQ(0, check());
    EXPECT_EQ(TNC_TYRE_TYPE_MOTORCYCLE, tyre.derived.tyre_type);

    read("tyre_car_fittyp60.tir");
    tyre.vertical.MC_CONTOUR_A = 0.2;
    tyre.vertical.MC_CONTOUR_B = 0.2;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Motorcycle tyre type is not supported for fittype older than 61."));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Program error: could not determine tyre type."));
    EXPECT_EQ(TNC_TYRE_TYPE_UNDETERMINED, tyre.derived.tyre_type);

    read("tyre_car_fittyp62.tir");
    // MC_CONTOUR_B keeps the 0 of the car file, so the pair is half defined.
    tyre.vertical.MC_CONTOUR_A = 0.3;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR,
                             "Input error: One Motorcycle contour parameter is not defined correctly. It is zero or "
                             "negative, while positive is expected."));
    EXPECT_EQ(TNC_TYRE_TYPE_UNDETERMINED, tyre.derived.tyre_type);
}

TEST_F(TyreDataCheck, OnlyTheFirstCrossedRangeIsReported)
{
    read("tyre_car_fittyp62.tir");
    tyre.operating_ranges.FZMIN = 20000.0;
    // A second range is crossed on purpose. The count of one error below shows that the check of
    // the ranges stops at the load range and does not get to report this one.
    tyre.operating_ranges.CAMMIN = 1.0;
    EXPECT_EQ(-1, check());
    EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_ERROR));
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Boundary error. FZMIN is higher than FZMAX"));
}

TEST_F(TyreDataCheck, PressuresAreLimitedToTheirRange)
{
    read("tyre_car_fittyp62.tir");
    // A pressure outside the range is no error: it is pulled back to the limit, 330000 in this
    // file, and the increment is formed from the limited value, 110000 / 220000 = 0.5.
    tyre.model.INFLPRES = 400000.0;
    EXPECT_EQ(0, check());
    EXPECT_EQ(330000.0, tyre.model.INFLPRES);
    EXPECT_DOUBLE_EQ((330000.0 - 220000.0) / 220000.0, tyre.derived.pressure_increment);

    read("tyre_car_fittyp62.tir");
    tyre.operating_ranges.PRESMIN = 400000.0;
    // A marker that no calculation would give. After the read the field is 0, which could not be
    // told from a computed 0; finding 0.123 again proves that a crossed range stops the increment
    // from being written.
    tyre.derived.pressure_increment = 0.123;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR, "Boundary error. PRESMIN is higher than PRESMAX"));
    EXPECT_EQ(0.123, tyre.derived.pressure_increment);
}

TEST_F(TyreDataCheck, ContactPatchParametersByModelVersion)
{
    read("tyre_car_fittyp60.tir"); // Q_A1 = Q_A2 = 0.12: the load form stays
    ASSERT_EQ(0, check());
    EXPECT_EQ(0.12, tyre.contact.Q_A1);
    read("tyre_car_fittyp60.tir");
    tyre.contact.Q_A1 = 0.0;
    tyre.contact.Q_A2 = 0.0;
    ASSERT_EQ(0, check());
    EXPECT_EQ(0.67, tyre.contact.Q_RA1);
    EXPECT_EQ(0.76, tyre.contact.Q_RA2);

    read("tyre_car_fittyp62.tir");
    tyre.contact.Q_RA1 = 0.0;
    // Not exactly zero, yet it has to count as missing, so the test for "not given" works with a
    // small threshold and not with an equality.
    tyre.contact.Q_RA2 = 1e-21;
    tyre.contact.Q_RB1 = 0.0;
    tyre.contact.Q_RB2 = 0.0;
    ASSERT_EQ(0, check());
    EXPECT_EQ(0.67, tyre.contact.Q_RA1);
    EXPECT_EQ(0.76, tyre.contact.Q_RA2);
    EXPECT_EQ(1.24, tyre.contact.Q_RB1);
    EXPECT_EQ(-1.67, tyre.contact.Q_RB2);
    EXPECT_EQ(0.0, tyre.contact.Q_A1);
}

TEST_F(TyreDataCheck, ZeroContactPatchAtNominalLoadIsRefused)
{
    read("tyre_car_fittyp62.tir");
    // The lower limit goes down together with the pressure; otherwise 10000 could be raised to the
    // limit of the file and the stiffness would stay positive. The pressure factor becomes 1 + 2 *
    // (-0.95), about -0.91.
    tyre.operating_ranges.PRESMIN = 10000.0;
    tyre.model.INFLPRES = 10000.0; // dpi = -0.95: with PFZ1 = 2 the pressure term turns the stiffness negative
    tyre.vertical.PFZ1 = 2.0;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(error_names("contact patch length"));
}

TEST_F(TyreDataCheck, OverturningFormSelection)
{
    read("tyre_car_fittyp62.tir");
    tyre.overturning.QSX13 = 1.0;
    EXPECT_EQ(-1, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_ERROR,
                             "Program error: The sets qSx1 - qSx11 and qSx12 - qSx14 cannot both be non-zero"));
    // A value-initialised group clears the coefficients the file has set, so QSX13 is the sole
    // non-zero one and the choice is no longer in conflict. The step is then called directly and
    // picks the alternative form.
    tnc_tyre_properties_overturning cleared{};
    cleared.QSX13 = 1.0;
    tyre.overturning = cleared;
    EXPECT_EQ(0, tnc_set_tyre_overturning_alternative_equation(&tyre));
    EXPECT_EQ(1, tyre.overturning.overturning_alternative_equation);
}

TEST_F(TyreDataCheck, BottomingOffsetBeyondTheTyreIsReset)
{
    read("tyre_car_fittyp62.tir");
    tyre.vertical.BOTTOM_OFFST = 0.2;
    EXPECT_EQ(0, check());
    EXPECT_TRUE(log.contains(TNC_LOG_LEVEL_WARNING, "Invalid or missing input value for Bottom offset."));
    EXPECT_EQ(0.01, tyre.vertical.BOTTOM_OFFST);
}

TEST_F(TyreDataCheck, NominalPatchEstimateNeedsNoHeap)
{
    read("tyre_car_fittyp62.tir");
    // The estimate is called without the full check here, so the version has to be set first; the
    // read leaves it unset.
    ASSERT_EQ(0, tnc_set_fittype_enum(&tyre));
    const double with_model = tnc_estimate_contact_patch_length(&tyre);
    // From here each allocation through the memory layer is refused. The estimate must give
    // exactly the same length as before, hence EXPECT_EQ on doubles, and injection is switched off
    // again before anything else runs.
    tnc_memory_fail_after(0);
    const double without_model = tnc_estimate_contact_patch_length(&tyre);
    tnc_memory_fail_after(-1);
    EXPECT_GT(with_model, 0.0);
    EXPECT_EQ(with_model, without_model);
}

TEST(TyreDataCheckHelpers, DefaultsOnlyBelowTheThreshold)
{
    double target = 0.5;
    // The last argument is the threshold: 0.5 is not below 0.1 and stays, but it is below 1.0 and
    // is replaced by 9. The scaled helper takes threshold and then factor, so -1 < 0 gives 0.5 * 4
    // = 2.
    tnc_set_default_parameter(&target, 9.0, 0.1);
    EXPECT_EQ(0.5, target);
    tnc_set_default_parameter(&target, 9.0, 1.0);
    EXPECT_EQ(9.0, target);
    const double source = 4.0;
    target = -1.0;
    tnc_set_default_from_scaled_parameter(&source, &target, 0.0, 0.5);
    EXPECT_EQ(2.0, target);
    EXPECT_DOUBLE_EQ((6.2831854 * 10.0) * (6.2831854 * 10.0) * 2.0, tnc_calculate_belt_to_rim_stiffness(10.0, 2.0));
}

TEST(TyreDataCheckEstimates, MassAndInertiaHandValues)
{
    tnc_tyre_properties p;
    std::memset(&p, 0, sizeof(p));
    p.model.UNLOADED_RADIUS = 0.3;
    p.general.WIDTH = 0.2;
    p.dimension.RIM_RADIUS = 0.2;
    ASSERT_EQ(0, tnc_estimate_tyre_mass_inertia(&p));
    // A reference, so after the group is reset and estimated again the second list reads the new
    // values.
    const tnc_tyre_properties_inertia &in = p.inertia;
    const double all_missing[] = {9.202264303603524,  0.37411292542048874, 0.6829934990206942,
                                  6.359307461913917,  0.31422411628905567, 0.396290176173516};
    const double got[] = {in.MASS, in.IXX, in.IYY, in.BELT_MASS, in.BELT_IXX, in.BELT_IYY};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(all_missing[i], got[i], 1e-14 * all_missing[i]) << i;
    }
    // Given values stay, and each estimate after them scales with what stands before it.
    p.inertia = tnc_tyre_properties_inertia{};
    // MASS and IYY are given, the rest is estimated from them. BELT_MASS drops by 9 / 9.2023, from
    // 6.359 to 6.220, whereas BELT_IYY follows IYY and not the mass: 0.39629 * 1.5 / 0.68299 =
    // 0.8703.
    p.inertia.MASS = 9.0;
    p.inertia.IYY = 1.5;
    ASSERT_EQ(0, tnc_estimate_tyre_mass_inertia(&p));
    const double partly_given[] = {9.0, 0.36588998291060876, 1.5, 6.219530896848184, 0.30731752026445,
                                   0.8703381000150092};
    const double got_again[] = {in.MASS, in.IXX, in.IYY, in.BELT_MASS, in.BELT_IXX, in.BELT_IYY};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(partly_given[i], got_again[i], 1e-14 * partly_given[i]) << i;
    }
}

TEST(TyreDataCheckEstimates, CarcassBeltAndResidualStiffnessesHandValues)
{
    // Every coefficient of the three static carcass stiffnesses away from its neutral value, so that a
    // wrong factor anywhere shows; the patch term wins over the 1.01 floor in all three.
    tnc_tyre_properties p = tnc_test::make_car_tyre(62);
    p.general.LFZO = 1.2; // dfz0 = -1/6
    p.derived.pressure_increment = 0.1;
    p.longitudinal.LKX = 1.1;
    p.longitudinal.PPX1 = -0.3;
    p.longitudinal.PPX2 = 0.2;
    p.lateral.LKY = 0.9;
    p.lateral.PPY1 = 0.5;
    p.lateral.PPY2 = 0.8;
    p.general.PECP1 = 0.3;
    p.general.PECP2 = 0.1;
    p.aligning.QDZ8 = 0.6;
    p.aligning.QDZ9 = 0.1;
    p.inertia.BELT_MASS = 7.0;
    p.inertia.BELT_IXX = 0.35;
    p.inertia.BELT_IYY = 0.6;
    EXPECT_NEAR(0.05328157211087814, tnc_estimate_contact_patch_length(&p), 1e-15);
    // Order matters: the belt-to-rim stiffnesses are derived from these carcass stiffnesses, and
    // the residual ones from both. For example 489072.76 / 0.3 = 1630242.52 longitudinally.
    ASSERT_EQ(0, tnc_set_static_carcass_stiffnesses(&p));
    EXPECT_NEAR(489072.7562109813, p.longitudinal_structure.static_carcass_stiffness_x, 1e-6);
    EXPECT_NEAR(174509.9340468049, p.lateral_structure.static_carcass_stiffness_y, 1e-6);
    EXPECT_NEAR(6934.046812670065, p.yaw_structure.static_carcass_stiffness_yaw, 1e-8);

    // No frequency in the record: each comes from its estimated belt-to-rim stiffness.
    ASSERT_EQ(0, tnc_estimate_tyre_eigen_frequencies(&p));
    EXPECT_NEAR(1630242.520703271, p.longitudinal_structure.belt_rim_stiffness_x, 1e-5);
    EXPECT_NEAR(78333.15311979217, p.longitudinal_structure.belt_rim_stiffness_windup, 1e-7);
    EXPECT_NEAR(698039.7361872196, p.lateral_structure.belt_rim_stiffness_y, 1e-6);
    EXPECT_NEAR(45325.41800512959, p.lateral_structure.belt_rim_stiffness_yaw, 1e-7);
    // Each frequency pairs a stiffness with its own inertia: BELT_MASS for the longitudinal and
    // lateral ones, BELT_IYY for windup and BELT_IXX for yaw. Longitudinally sqrt(1630242.52 / 7)
    // / 6.2831854 = 76.806.
    EXPECT_NEAR(76.80636528249573, p.longitudinal_structure.FREQ_LONG, 1e-12);
    EXPECT_NEAR(57.50654875039467, p.longitudinal_structure.FREQ_WINDUP, 1e-12);
    EXPECT_NEAR(50.25869157604983, p.lateral_structure.FREQ_LAT, 1e-12);
    EXPECT_NEAR(57.27393364772281, p.lateral_structure.FREQ_YAW, 1e-12);
    // A frequency that is given keeps the stiffness already formed from it.
    p.lateral_structure.belt_rim_stiffness_y = 123.0;
    ASSERT_EQ(0, tnc_estimate_tyre_eigen_frequencies(&p));
    EXPECT_EQ(123.0, p.lateral_structure.belt_rim_stiffness_y);
    p.lateral_structure.belt_rim_stiffness_y = 698039.7361872196;

    ASSERT_EQ(0, tnc_set_static_residual_stiffnesses(&p));
    EXPECT_NEAR(4890727.562109811, p.longitudinal_structure.static_residual_stiffness_x, 1e-4);
    EXPECT_NEAR(459236.66854422353, p.lateral_structure.static_residual_stiffness_y, 1e-5);
    // The residual is what is left of the carcass once the belt-to-rim spring in series is taken
    // out: 1 / 6934.05 - 1 / 45325.42 = 1 / 8186.44.
    EXPECT_NEAR(8186.437746019783, p.yaw_structure.static_residual_stiffness_yaw, 1e-7);
}
