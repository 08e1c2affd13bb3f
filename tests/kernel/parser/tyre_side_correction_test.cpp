// Tyre side correction: the 18 asymmetric coefficients are kept, zeroed or negated to bring the
// record to the requested side, and nothing else in the record changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/parser/tnc_tyre_side_correction.h"
#include "parser_test_support.h"

namespace {

// The pointers refer into r, so they are usable only while that record exists. Their order is
// fixed, which lets two records be walked in step and gives each coefficient the same number in
// every test.
std::vector<double *> asymmetric(tnc_tyre_properties &r)
{
    return {&r.longitudinal.RHX1, &r.lateral.PEY3,     &r.lateral.PHY1,   &r.lateral.PHY2,   &r.lateral.PVY1,
            &r.lateral.PVY2,      &r.lateral.RBY3,     &r.lateral.RVY1,   &r.lateral.RVY2,   &r.overturning.QSX1,
            &r.aligning.QBZ4,     &r.aligning.QDZ3,    &r.aligning.QDZ6,  &r.aligning.QDZ7,  &r.aligning.QEZ4,
            &r.aligning.QHZ1,     &r.aligning.QHZ2,    &r.aligning.SSZ1};
}

// file side => a record with distinct asymmetric coefficients 1..18 and a few other values
tnc_tyre_properties make_record(double tyreside)
{
    tnc_tyre_properties r;
    // Clears padding bytes along with the fields, because the tests compare whole records with
    // memcmp.
    std::memset(&r, 0, sizeof r);
    r.model.TYRESIDE = tyreside;
    r.model.FITTYP = 62;
    r.lateral.PKY1 = -20;
    r.aligning.QBZ1 = 10;
    r.lateral.PHY3 = 0.5; // not one of the 18
    double k = 1.0;
    // Distinct non-zero values make a skipped, swapped or doubly corrected coefficient show up.
    for (double *c : asymmetric(r)) {
        *c = k;
        k += 1.0;
    }
    return r;
}

class TyreSideCorrection : public parser_test::LoggedTest {};

struct side_case {
    double file_side;
    int requested;
    double factor; // applied to the 18 coefficients
    double side_after;
};

TEST_F(TyreSideCorrection, RequestsAndTheirEffect)
{
    // A factor of 1 leaves TYRESIDE exactly as it was, even when it is not a whole code: 2.5
    // rounds to 3, matches the request and stays 2.5. Otherwise the resulting side is stored, so
    // 2.4 counts as 2 and becomes 1 when side 1 is requested. File side -1 maps to 0, which is why
    // request 0 counts as the same side there.
    const side_case cases[] = {
        {1, 1, 1, 1},   {2, 2, 1, 2},   {3, 3, 1, 3},    // same side: nothing
        {1, 2, -1, 2},  {2, 1, -1, 1},                   // the other side: negated
        {1, 4, -1, 2},  {2, 4, -1, 1},                   // mirrored: negated, the opposite side
        {3, 1, 0, 1},   {3, 2, 0, 2},   {3, 4, 0, 4},    // symmetric data: zeroed again
        {1, 3, 0, 3},   {2, 3, 0, 3},                    // symmetric request: zeroed
        {0, 1, 1, 0},   {0, 2, -1, 2},                   // 0 counts as left
        {2.5, 3, 1, 2.5}, {2.4, 1, -1, 1},               // rounded to the nearest side
        {-1, 3, 0, 3},  {5, 4, -1, 1},  {-1, 0, 1, -1},  // no side: only 3, 4 and 0 succeed
    };
    for (const side_case &c : cases) {
        tnc_tyre_properties r = make_record(c.file_side);
        const tnc_tyre_properties before = r;
        EXPECT_EQ(tnc_update_tyre_data(c.requested, &r), 0) << c.file_side << " -> " << c.requested;
        EXPECT_EQ(r.model.TYRESIDE, c.side_after) << c.file_side << " -> " << c.requested;
        double k = 1.0;
        for (double *v : asymmetric(r)) {
            // Comparison by value lets a zeroed coefficient be either 0.0 or -0.0.
            EXPECT_EQ(*v, c.factor * k) << c.file_side << " -> " << c.requested;
            k += 1.0;
        }
        // everything else is untouched
        tnc_tyre_properties restored = r;
        std::vector<double *> now = asymmetric(restored);
        // asymmetric() takes a non-const reference, so the const original needs a writable copy.
        tnc_tyre_properties copy = before;
        std::vector<double *> was = asymmetric(copy);
        for (size_t i = 0; i < now.size(); ++i) {
            *now[i] = *was[i];
        }
        // With the coefficients and the side put back, any remaining byte difference is an
        // unwanted change.
        restored.model.TYRESIDE = before.model.TYRESIDE;
        EXPECT_EQ(std::memcmp(&restored, &before, sizeof before), 0) << c.file_side << " -> " << c.requested;
    }
    // The log is not cleared between cases, so this one check covers the whole table.
    EXPECT_TRUE(errors().empty());
}

TEST_F(TyreSideCorrection, UnknownRequestsFail)
{
    // Only file_side and requested are read in this loop. Request 0 fails here because file side 1
    // is a known side.
    for (const side_case &c : {side_case{1, 0, 1, 1}, side_case{2, 7, 1, 2}, side_case{-1, 1, 1, -1},
                               side_case{5, 2, 1, 5}, side_case{NAN, 1, 1, NAN}}) {
        tnc_tyre_properties r = make_record(c.file_side);
        const tnc_tyre_properties before = r;
        // Each case must see only its own two messages.
        clear_logs();
        EXPECT_EQ(tnc_parser_correct_for_tyre_side(c.requested, &r), -1);
        // A bytewise comparison also works for the NAN side, which would never equal itself with
        // ==.
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0);
        EXPECT_EQ(errors(), (std::vector<std::string>{"Program error: unknown tyre side request",
                                                     "Program error: failure to retrieve data."}));
    }
}

TEST_F(TyreSideCorrection, SecondIdenticalRequestChangesNothing)
{
    tnc_tyre_properties r = make_record(2);
    ASSERT_EQ(tnc_update_tyre_data(TNC_TYRE_SIDE_MIRRORED, &r), 0);
    // Mirroring side 2 has negated the coefficients and stored side 1, so the request for left
    // finds nothing to do.
    const tnc_tyre_properties once = r;
    ASSERT_EQ(tnc_update_tyre_data(TNC_TYRE_SIDE_LEFT, &r), 0);
    EXPECT_EQ(std::memcmp(&r, &once, sizeof r), 0);
    // mirroring twice gives back the original data
    ASSERT_EQ(tnc_update_tyre_data(TNC_TYRE_SIDE_MIRRORED, &r), 0);
    const tnc_tyre_properties original = make_record(2);
    EXPECT_EQ(std::memcmp(&r, &original, sizeof r), 0);
}

TEST(TyreSideMapping, NearestSideCode)
{
    // Halves round upwards: 1.5 gives 2, and -0.5 gives 0, which counts as left, while 4.5 gives 5
    // and falls outside the codes. Values without a code, including huge and non-finite ones, must
    // give 0.
    struct map_case {
        double value;
        int side;
    } const cases[] = {
        {0, 1},    {0.49, 1}, {-0.5, 1}, {1, 1},    {1.5, 2},   {2, 2},     {2.5, 3},     {3, 3},
        {3.49, 3}, {4, 4},    {4.5, 0},  {-0.6, 0}, {-1, 0},    {5, 0},     {1e300, 0},   {-1e300, 0},
        {NAN, 0},  {INFINITY, 0}, {-INFINITY, 0},
    };
    for (const map_case &c : cases) {
        EXPECT_EQ(tnc_map_tyre_side(c.value), c.side) << c.value;
    }
}

TEST(TyreSideMapping, CorrectionFactorApplies)
{
    double v = 2.5;
    tnc_correct_tyre_property_value(&v, -1.0);
    EXPECT_EQ(v, -2.5);
    // Works in place on the -2.5 left by the previous call; EXPECT_EQ accepts a negative zero as
    // 0.0.
    tnc_correct_tyre_property_value(&v, 0.0);
    EXPECT_EQ(v, 0.0);
}

} // namespace
