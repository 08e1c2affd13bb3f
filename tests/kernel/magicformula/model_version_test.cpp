// Model versions: FITTYP conversion and the version tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "generic/tnc_types.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

// Checks how the FITTYP number of the tyre data becomes an integer model version and how that
// version is then classified. Conversion and classification are table-driven, and the set-once
// record is read back directly. With TNC_EXTRA_CHECKS defined, a death test also covers reading a
// record that was not set. The tests share no state.
TEST(ModelVersion, ConvertFittypRoundsHalfUpAndRejectsUnknownValues)
{
    // Rounding precedes the lookup, so 60.5 gives 61 and 62.49 gives 62. Unknown values, NaN
    // included, give version 5 with status -1, whereas a genuine 5.0 gives 5 with status 0: only
    // the status tells them apart.
    struct Row {
        double fittyp;
        int version;
        int status;
    } rows[] = {
        {6.0, 6, 0},   {61.6, 62, 0}, {60.5, 61, 0}, {62.49, 62, 0}, {69.5, 70, 0}, {5.0, 5, 0},  {21.0, 21, 0},
        {50.0, 50, 0}, {52.0, 52, 0}, {63.0, 5, -1}, {0.0, 5, -1},   {-6.0, 5, -1}, {1e300, 5, -1},
        {std::numeric_limits<double>::quiet_NaN(), 5, -1},
    };
    for (const Row &r : rows) {
        int status = 0;
        EXPECT_EQ(r.version, tnc_convert_fittyp(&r.fittyp, &status)) << r.fittyp;
        EXPECT_EQ(r.status, status) << r.fittyp;
    }
}

TEST(ModelVersion, VersionTestsSelectTheirVersions)
{
    // Columns: le_6, ge_60, ge_61, ge_62, ge_70, is 60, is 6.
    struct Row {
        // The numbers do not sort by model: 21 and 52 count as le_6, while 5 and 50 pass none of
        // the tests.
        int version;
        int expected[7];
    } rows[] = {
        {5, {0, 0, 0, 0, 0, 0, 0}},  {6, {1, 0, 0, 0, 0, 0, 1}},  {21, {1, 0, 0, 0, 0, 0, 0}},
        {50, {0, 0, 0, 0, 0, 0, 0}}, {52, {1, 0, 0, 0, 0, 0, 0}}, {60, {0, 1, 0, 0, 0, 1, 0}},
        {61, {0, 1, 1, 0, 0, 0, 0}}, {62, {0, 1, 1, 1, 0, 0, 0}}, {70, {0, 1, 1, 1, 1, 0, 0}},
    };
    for (const Row &r : rows) {
        const int actual[7] = {tnc_check_pelmar_version_le_6(r.version),  tnc_check_pelmar_version_ge_60(r.version),
                               tnc_check_pelmar_version_ge_61(r.version), tnc_check_pelmar_version_ge_62(r.version),
                               tnc_check_pelmar_version_ge_70(r.version), tnc_check_pelmar_version_60(r.version),
                               tnc_check_pelmar_version_06(r.version)};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(r.expected[i], actual[i]) << "version " << r.version << " column " << i;
        }
    }
}

TEST(ModelVersion, ReadsTheSetOnceRecord)
{
    tnc_fittype_enum record = {TNC_TRUE, 61};
    EXPECT_EQ(61, tnc_get_model_version(&record));
}

#if defined(TNC_EXTRA_CHECKS)
TEST(ModelVersionDeathTest, ReadingAnUnsetRecordStops)
{
    // The value itself is valid, so only the cleared flag can stop the read.
    tnc_fittype_enum record = {TNC_FALSE, 61};
    EXPECT_DEATH(tnc_get_model_version(&record), "p_fittype_enum->isSet == TNC_TRUE");
}
#endif

} // namespace
