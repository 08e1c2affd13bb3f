// The tyre property array, the property query and the override: round trips through the array
// for every fixture, the checks of the array reader by model version, and the override's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "parser_test_support.h"

namespace {

using parser_test::data_path;

// Moves tyre properties between a file, a record and a flat array of doubles, and checks that no
// value is lost or wrongly accepted on the way. One record serves both directions: array_of fills
// it from a fixture and returns the array written from it, and read_array clears it and fills it
// from an array. A test that needs the file's values must therefore take them before it calls
// read_array. The property query is the independent view used to compare records, and the override
// is tested on records read from the version 62 fixture.
class Typarr : public parser_test::LoggedTest {
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        std::memset(&record_, 0, sizeof record_);
    }

    // fixture => record_ read from it and its array
    std::vector<double> array_of(const std::string &fixture)
    {
        // Cleared so that values of an earlier fixture or array cannot show up in this one.
        std::memset(&record_, 0, sizeof record_);
        EXPECT_EQ(tnc_parser_read_from_tir_file(data_path(fixture).c_str(), &record_), 0) << fixture;
        // The filler -1.0 reveals slots the writer skips: unused slots are expected to be 0, so
        // the writer has to set them too.
        std::vector<double> typarr(TNC_TYPARR_SIZE, -1.0);
        EXPECT_EQ(tnc_parser_write_to_typarr(&record_, typarr.data()), 0);
        return typarr;
    }

    // array => result of reading it into a zero-filled record_
    int read_array(const std::vector<double> &typarr)
    {
        // After this the values read from the file are gone; only what the array supplies can
        // reappear.
        std::memset(&record_, 0, sizeof record_);
        return tnc_parser_read_from_typarr(typarr.data(), &record_);
    }

    // Also an output of array_of: after that call it still holds the fixture's values, which the
    // slot checks compare with the array.
    tnc_tyre_properties record_;
};

// record => (key, section, value) of every property that has an array slot and a field, by query
std::vector<std::pair<std::string, double>> slot_properties(tnc_tyre_properties *record)
{
    std::vector<std::pair<std::string, double>> found;
    // The map only supplies the names to ask for. The values come from the query, so the query is
    // exercised for each listed property as well.
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(record);
    EXPECT_NE(map, nullptr);
    if (map == nullptr) {
        return found;
    }
    for (size_t i = 0; i < tnc_parser_property_vector_size(map->property_vector); ++i) {
        const tnc_parser_property *p = tnc_parser_property_vector_get(map->property_vector, i);
        // Leaves out keys without an array slot and array-only keys, which have a slot but no
        // field; for the latter the query would fail and log an error.
        if (p->typarr_index < 0 || p->property_struct_entry == nullptr) {
            continue;
        }
        // An unlikely start value, so that a query that reports success without storing anything
        // is noticed in the comparison.
        double value = -12345.0;
        EXPECT_EQ(tnc_parser_get_tire_properties_value(record, p->key_name, p->section_name, &value), 0);
        // The section is part of the label because a property is identified by section and key
        // together. The names are copied, so the result stays valid after the map is deleted.
        found.emplace_back(std::string(p->section_name) + "/" + p->key_name, value);
    }
    tnc_parser_property_map_delete(map);
    return found;
}

TEST_F(Typarr, RoundTripOfEveryFixture)
{
    for (const std::string &fixture : parser_test::tir_fixtures()) {
        clear_logs();
        const std::vector<double> typarr = array_of(fixture);
        // Must come before read_array, which overwrites the record.
        const auto from_file = slot_properties(&record_);
        // Fixes how many properties take part, so the comparison cannot pass with an empty or
        // shortened list. The other slots of the array have no field behind them.
        ASSERT_EQ(from_file.size(), 335u) << fixture;
        ASSERT_EQ(read_array(typarr), 0) << fixture;
        EXPECT_TRUE(logs().empty()) << fixture << ": " << (logs().empty() ? "" : logs()[0].message);
        // Names, order and values must match exactly, without a tolerance: the array has to carry
        // the doubles unchanged.
        EXPECT_EQ(slot_properties(&record_), from_file) << fixture;
        // and back into an array: the same 400 values
        std::vector<double> again(TNC_TYPARR_SIZE, -1.0);
        // Starting again from the filler -1.0 shows that the second write sets the whole array and
        // not just the slots that have a field.
        ASSERT_EQ(tnc_parser_write_to_typarr(&record_, again.data()), 0);
        EXPECT_EQ(again, typarr) << fixture;
    }
}

TEST_F(Typarr, SlotsOfTheArray)
{
    const std::vector<double> typarr = array_of("tyre_car_fittyp62.tir");
    EXPECT_EQ(typarr[0], record_.model_settings.USE_MODE);
    EXPECT_EQ(typarr[1], 62.0);
    EXPECT_EQ(typarr[2], record_.model.TYRESIDE);
    EXPECT_EQ(typarr[17], record_.lateral.LKYC); // LKYC owns the slot it shares with LKC
    EXPECT_EQ(typarr[212], 0.01);                // array-only Q_LOS1: its default
    EXPECT_EQ(typarr[219], 1.0);                 // array-only ROAD_DIRECTION
    // These slots lie between used ones. Reading 0 here instead of the filler -1.0 proves that the
    // writer clears them.
    for (int i : {3, 4, 57, 88, 162, 164, 165, 166, 167, 179, 217, 225, 239}) {
        EXPECT_EQ(typarr[i], 0.0) << i;
    }
    // Slot 361 belongs to TV_MODEL, as the refused arrays below show; the 38 slots from 362 to 399
    // must be 0.
    for (int i = 362; i < TNC_TYPARR_SIZE; ++i) {
        EXPECT_EQ(typarr[i], 0.0) << i;
    }
}

TEST_F(Typarr, ReaderStoresZeroWithoutBoundChecks)
{
    std::vector<double> typarr = array_of("tyre_car_fittyp62.tir");
    typarr[26] = 0.0; // CAMMIN, default -0.5
    typarr[5] = 0.0;  // LONGVL, minimum 1e-5
    // A zero is stored as it is: CAMMIN does not fall back to its default of -0.5, and LONGVL is
    // not measured against its minimum. Other values are bounded, as the 100.0 for INITTREAD below
    // shows.
    ASSERT_EQ(read_array(typarr), 0);
    EXPECT_EQ(record_.operating_ranges.CAMMIN, 0.0);
    EXPECT_EQ(record_.model.LONGVL, 0.0);
    // a slot without a property is ignored, whatever it holds
    typarr[3] = NAN;
    typarr[399] = 7.0;
    EXPECT_EQ(read_array(typarr), 0);
}

struct refused_array_case {
    const char *name;
    // A list, so that a case can spoil several slots at once and show which one is reported.
    std::vector<std::pair<int, double>> slots; // changes to the array of the fixture
    const char *fixture;
    // Values outside the bounds give a WARNING, the other refusals an ERROR; the return value is
    // -1 for both.
    int level;
    const char *message;
};

TEST_F(Typarr, ReaderRefusesTheFirstBadSlot)
{
    // Slots are judged in index order, whatever the order of the changes: with 361 and 355 both
    // bad, 355 is reported. Within a slot the version is tested before the number, so NAN in slot
    // 355 of a version 62 array is called unsupported, while NAN in LONGVL, which is valid there,
    // is called not finite. An infinite version or 1e300 does not fit an int and counts as version
    // 0.
    const refused_array_case cases[] = {
        {"no version", {{1, 0.0}, {0, 14.0}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property USE_MODE is not supported for fittype 0"},
        {"array-only key of version 60", {{212, 0.02}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property Q_LOS1 is not supported for fittype 62"},
        {"key of no version", {{16, 2.0}}, "tyre_car_fittyp60.tir", TNC_LOG_LEVEL_ERROR,
         "The property LCC is not supported for fittype 60"},
        {"temperature below minimum", {{355, 100.0}}, "tyre_car_fittyp70.tir", TNC_LOG_LEVEL_WARNING,
         "The property INITTREAD should have a minimum value of 200.000000, but is 100.000000"},
        {"temperature key in version 62", {{355, 100.0}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property INITTREAD is not supported for fittype 62"},
        {"above maximum", {{361, 4.0}}, "tyre_car_fittyp70.tir", TNC_LOG_LEVEL_WARNING,
         "The property TV_MODEL should have a maximum value of 3.000000, but is 4.000000"},
        {"lowest failing slot first", {{361, 4.0}, {355, 100.0}}, "tyre_car_fittyp70.tir", TNC_LOG_LEVEL_WARNING,
         "The property INITTREAD should have a minimum value of 200.000000, but is 100.000000"},
        {"not a number", {{5, NAN}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property LONGVL is not a finite number in the tyre property array"},
        {"infinite version", {{1, INFINITY}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property FITTYP is not supported for fittype 0"},
        {"not a number in a stored slot of another version", {{355, NAN}}, "tyre_car_fittyp62.tir",
         TNC_LOG_LEVEL_ERROR, "The property INITTREAD is not supported for fittype 62"},
        {"not a number in an array-only slot of another version", {{212, NAN}}, "tyre_car_fittyp62.tir",
         TNC_LOG_LEVEL_ERROR, "The property Q_LOS1 is not supported for fittype 62"},
        {"version outside int", {{1, 1e300}}, "tyre_car_fittyp62.tir", TNC_LOG_LEVEL_ERROR,
         "The property FITTYP is not supported for fittype 0"},
    };
    for (const refused_array_case &c : cases) {
        // A new array for each case, so the changes of one case do not reach the next.
        std::vector<double> typarr = array_of(c.fixture);
        for (const auto &slot : c.slots) {
            typarr[slot.first] = slot.second;
        }
        // Placed after array_of, so that only messages of the array reader are counted.
        clear_logs();
        EXPECT_EQ(read_array(typarr), -1) << c.name;
        ASSERT_EQ(logs().size(), 1u) << c.name;
        EXPECT_EQ(logs()[0].level, c.level) << c.name;
        EXPECT_EQ(logs()[0].message, c.message) << c.name;
        EXPECT_EQ(logs()[0].function, "tnc_parser_read_from_typarr") << c.name;
    }
}

TEST_F(Typarr, ArrayOnlyDefaultsAreAcceptedInAnyVersion)
{
    std::vector<double> typarr = array_of("tyre_car_fittyp62.tir");
    // The value decides, not the key: 0.01 passes in a version 62 array, while the refused cases
    // above show 0.02 rejected in the same slot. LCC behaves alike, with 1.0 accepted and 2.0
    // refused.
    typarr[212] = 0.01; // Q_LOS1 (version 60 only) holding its default
    typarr[16] = 1.0;   // LCC (no version) holding its default
    EXPECT_EQ(read_array(typarr), 0);
    // an array-only value is not kept, so whatever a valid one holds cannot harm the record
    typarr[218] = -INFINITY; // ROAD_SOURCE, every version
    typarr[298] = NAN;       // ABSROT_PTR, every version
    EXPECT_EQ(read_array(typarr), 0);
    // Covers both reads, since nothing clears the messages in between.
    EXPECT_TRUE(logs().empty());
}

TEST_F(Typarr, Query)
{
    ASSERT_EQ(tnc_parser_read_from_tir_file(data_path("tyre_car_fittyp62.tir").c_str(), &record_), 0);
    double value = -1.0;
    ASSERT_EQ(tnc_parser_get_tire_properties_value(&record_, "FITTYP", "MODEL", &value), 0);
    EXPECT_EQ(value, 62.0);
    // The version 62 does not support PPT1, yet the query succeeds: it needs a field, not a
    // property valid for the version.
    ASSERT_EQ(tnc_parser_get_tire_properties_value(&record_, "PPT1", "TVX_COEFFICIENTS", &value), 0);
    EXPECT_EQ(value, 0.0);

    // Set back to a value no field is expected to give, to show after the five failing calls that
    // none of them wrote to it.
    value = -1.0;
    // The calls fail in different ways: a known key in the wrong section, a key in the wrong case,
    // two known keys without a field, and a null key, which appears as empty text in the message.
    EXPECT_EQ(tnc_parser_get_tire_properties_value(&record_, "FITTYP", "DIMENSION", &value), -1);
    EXPECT_EQ(tnc_parser_get_tire_properties_value(&record_, "fittyp", "MODEL", &value), -1);
    EXPECT_EQ(tnc_parser_get_tire_properties_value(&record_, "FILE_TYPE", "MDI_HEADER", &value), -1);
    EXPECT_EQ(tnc_parser_get_tire_properties_value(&record_, "Q_LOS1", "CONTACT_PATCH", &value), -1);
    EXPECT_EQ(tnc_parser_get_tire_properties_value(&record_, nullptr, "MODEL", &value), -1);
    EXPECT_EQ(value, -1.0);
    const std::vector<std::string> expected = {
        "Invalid section or name. Section: DIMENSION, Name: FITTYP",
        "Invalid section or name. Section: MODEL, Name: fittyp",
        "The property FILE_TYPE in section MDI_HEADER holds no value",
        "The property Q_LOS1 in section CONTACT_PATCH holds no value",
        "Invalid section or name. Section: MODEL, Name: ",
    };
    // The whole list is compared, so this also proves that the two successful queries logged no
    // error.
    EXPECT_EQ(errors(), expected);
}

struct override_case {
    const char *name;
    const char *key;
    const char *section;
    // Nonzero makes an unsupported property a silent success: the result is 0, but nothing is
    // stored.
    int skip;
    double value;
    int result;
    // Compared only when the query finds a field. For the unknown key and the key without a field
    // the 0.0 is just a filler.
    double stored; // the field afterwards
    int level;
    const char *message; // nullptr: no message
};

TEST_F(Typarr, Override)
{
    // A refused value must leave the field as the file set it: INFLPRES stays 220000 after 0.0,
    // NAN and INFINITY, and FITTYP stays 62 after 80, which is above its maximum of 70.
    const override_case cases[] = {
        {"stored", "INFLPRES", "OPERATING_CONDITIONS", 0, 250000.0, 0, 250000.0, 0, nullptr},
        {"below minimum", "INFLPRES", "OPERATING_CONDITIONS", 0, 0.0, -1, 220000.0, TNC_LOG_LEVEL_WARNING,
         "Minimum value for INFLPRES can be 0.000010"},
        {"above maximum", "FITTYP", "MODEL", 0, 80.0, -1, 62.0, TNC_LOG_LEVEL_WARNING,
         "Maximum value for FITTYP can be 70.000000"},
        {"unsupported, skipped", "TV_MODEL", "MODEL", 1, 1.0, 0, 0.0, 0, nullptr},
        {"unsupported", "TV_MODEL", "MODEL", 0, 1.0, -1, 0.0, TNC_LOG_LEVEL_WARNING,
         "Overwritten value 1.000000 for TV_MODEL is not supported at fittype 62"},
        {"not a number", "INFLPRES", "OPERATING_CONDITIONS", 0, NAN, -1, 220000.0, TNC_LOG_LEVEL_ERROR,
         "Overwritten value for INFLPRES is not a finite number"},
        {"infinite", "INFLPRES", "OPERATING_CONDITIONS", 0, INFINITY, -1, 220000.0, TNC_LOG_LEVEL_ERROR,
         "Overwritten value for INFLPRES is not a finite number"},
        {"unknown key", "NOPE", "MODEL", 0, 1.0, -1, 0.0, TNC_LOG_LEVEL_ERROR,
         "Invalid section or name to override. Section: MODEL, Name: NOPE"},
        {"key without field", "FILE_VERSION", "MDI_HEADER", 0, 1.0, -1, 0.0, TNC_LOG_LEVEL_WARNING,
         "The property FILE_VERSION in section MDI_HEADER holds no value to override"},
    };
    for (const override_case &c : cases) {
        std::memset(&record_, 0, sizeof record_);
        // Read again for each case, because the first one changes INFLPRES and later ones expect
        // the file's 220000.
        ASSERT_EQ(tnc_parser_read_from_tir_file(data_path("tyre_car_fittyp62.tir").c_str(), &record_), 0);
        clear_logs();
        EXPECT_EQ(tnc_parser_override_property(&record_, c.key, c.section, c.skip, c.value), c.result) << c.name;
        if (c.message == nullptr) {
            EXPECT_TRUE(logs().empty()) << c.name;
        } else {
            ASSERT_EQ(logs().size(), 1u) << c.name;
            EXPECT_EQ(logs()[0].level, c.level) << c.name;
            EXPECT_EQ(logs()[0].message, c.message) << c.name;
            EXPECT_EQ(logs()[0].function, "tnc_parser_override_property") << c.name;
        }
        double value = 0.0;
        // Comes after the message checks, because for two of the cases the query itself logs an
        // error; the next round clears it.
        if (tnc_parser_get_tire_properties_value(&record_, c.key, c.section, &value) == 0) {
            EXPECT_EQ(value, c.stored) << c.name;
        }
    }
}

TEST_F(Typarr, OverrideUsesTheRecordsModelVersion)
{
    // an array-read record whose FITTYP is out of the range of int has no version: nothing is valid
    ASSERT_EQ(tnc_parser_read_from_tir_file(data_path("tyre_car_fittyp62.tir").c_str(), &record_), 0);
    record_.model.FITTYP = 1e300;
    // With no usable version the property counts as unsupported, although 250000 is stored without
    // complaint in a version 62 record.
    EXPECT_EQ(tnc_parser_override_property(&record_, "INFLPRES", "OPERATING_CONDITIONS", 0, 250000.0), -1);
    EXPECT_EQ(record_.model.INFLPRES, 220000.0);
    record_.model.FITTYP = NAN;
    // Here skip is 1, so the result is 0 although the field is unchanged. Success alone does not
    // tell a caller that the value was stored.
    EXPECT_EQ(tnc_parser_override_property(&record_, "INFLPRES", "OPERATING_CONDITIONS", 1, 250000.0), 0);
    EXPECT_EQ(record_.model.INFLPRES, 220000.0);
}

TEST_F(Typarr, EveryOperationFailsCleanlyWithoutMemory)
{
    std::vector<double> typarr = array_of("tyre_car_fittyp62.tir");
    // Kept to compare with what the writer produces once its allocations succeed.
    const std::vector<double> original = typarr;
    const auto expect_failure = [](int result, long n) { EXPECT_EQ(result, -1) << "failure point " << n; };
    std::vector<double> written(TNC_TYPARR_SIZE, -3.0);
    parser_test::for_each_allocation_failure(
        [this, &written] {
            // Refilled in each round, so a failing call that wrote even one slot would be seen,
            // whatever earlier rounds did.
            std::fill(written.begin(), written.end(), -3.0);
            const int result = tnc_parser_write_to_typarr(&record_, written.data());
            if (result != 0) {
                // nothing written when the map cannot be built
                EXPECT_EQ(written, std::vector<double>(TNC_TYPARR_SIZE, -3.0));
            }
            return result;
        },
        expect_failure);
    // The helper's last round runs without a failure, so written then holds a full result. The
    // record is still the one read from the file, and the two arrays must agree.
    EXPECT_EQ(written, original);
    // The last round succeeds and refills the record that its failing rounds had cleared, so the
    // query and the override below work on valid values again.
    parser_test::for_each_allocation_failure([this, &typarr] { return read_array(typarr); }, expect_failure);
    double value = 0.0;
    parser_test::for_each_allocation_failure(
        [this, &value] { return tnc_parser_get_tire_properties_value(&record_, "FITTYP", "MODEL", &value); },
        expect_failure);
    parser_test::for_each_allocation_failure(
        [this] { return tnc_parser_override_property(&record_, "FNOMIN", "VERTICAL", 0, 4100.0); },
        expect_failure);
    // Stored by the last round, the one in which no allocation was refused.
    EXPECT_EQ(record_.model.FNOMIN, 4100.0);
}

} // namespace
