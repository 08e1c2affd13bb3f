// The tyre property file reader: every fixture reads, the property-set check fills defaults by
// model version, each faulty file is refused with one ERROR naming the file, key or line, and a
// failing read (also for lack of memory) leaves nothing allocated.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "parser_test_support.h"

namespace {

using parser_test::data_path;

// Reads tyre property files, as they stand or as edited scratch copies, into a zeroed record and
// checks the return code, the stored values and the recorded messages. Edits are made on the text
// of a valid fixture, so a test differs from a good file in one known place. Tests of input that
// must not matter keep a copy of a good record and compare it byte by byte with a second read.
// Refused files must return -1 with one ERROR, whose text and, in some tests, reporting function
// are checked.
class TirReader : public parser_test::LoggedTest {
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        std::memset(&record_, 0, sizeof record_);
    }

    // Clearing the whole record first also sets its padding bytes, which the memcmp tests rely on:
    // two reads of equal content must then agree in every byte. It also keeps values of an earlier
    // read from passing for results of this one.
    int read_file(const std::string &path)
    {
        std::memset(&record_, 0, sizeof record_);
        return tnc_parser_read_from_tir_file(path.c_str(), &record_);
    }

    // fixture name, replaced text, replacement => a scratch copy of the fixture with the first
    // occurrence replaced; its path
    static std::string edited_fixture(const std::string &fixture, const std::string &from, const std::string &to)
    {
        std::string text = parser_test::read_text_file(data_path(fixture));
        const size_t at = text.find(from);
        // A non-fatal check, because the fatal ASSERT form cannot be used in a function that
        // returns a value. The copy is then written unedited, but the test is already marked as
        // failed.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) {
            text.replace(at, from.size(), to);
        }
        // Keeps copies of the same fixture apart. The table of refused files makes two copies of
        // the version 70 fixture before reading either, and with one name the second would
        // overwrite the first.
        static int serial = 0;
        return parser_test::write_scratch_file("edited_" + std::to_string(++serial) + "_" + fixture, text);
    }

    // fixture name, key => a scratch copy without the line of that key
    static std::string without_key(const std::string &fixture, const std::string &key)
    {
        std::string text = parser_test::read_text_file(data_path(fixture));
        // The newline and the blank pin the match to a whole key at the start of a line, so a
        // longer key with the same beginning is not hit. A key on the very first line is not
        // found.
        const size_t at = text.find("\n" + key + " ");
        EXPECT_NE(at, std::string::npos) << key;
        if (at != std::string::npos) {
            // Removes the newline before the key and keeps the one after it: with the lines A,
            // PKY4 = 2 and B, at is 1 and end is 10, so 9 characters go and A and B stay on
            // separate lines. On a last line without a newline, end is npos and erase stops at the
            // end of the text.
            const size_t end = text.find('\n', at + 1);
            text.erase(at, end - at);
        }
        return parser_test::write_scratch_file("without_" + key + "_" + fixture, text);
    }

    // Nothing in this record is released by the tests, so the fixture needs no TearDown of its
    // own.
    tnc_tyre_properties record_;
};

TEST_F(TirReader, EveryFixtureReads)
{
    const struct {
        const char *name;
        double fittyp;
    } fixtures[] = {
        {"tyre_car_fittyp6.tir", 6},   {"tyre_car_fittyp60.tir", 60}, {"tyre_car_fittyp61.tir", 61},
        {"tyre_car_fittyp62.tir", 62}, {"tyre_car_fittyp70.tir", 70}, {"tyre_motorcycle_fittyp62.tir", 62},
    };
    for (const auto &f : fixtures) {
        clear_logs();
        EXPECT_EQ(read_file(data_path(f.name)), 0) << f.name;
        EXPECT_TRUE(logs().empty()) << f.name << ": " << (logs().empty() ? "" : logs()[0].message);
        EXPECT_EQ(record_.model.FITTYP, f.fittyp) << f.name;
        // The only length factor the reader accepts: the refused files below show both 0.001 and
        // 1000 rejected against a minimum and maximum of 1.
        EXPECT_EQ(record_.units.LENGTH, 1.0) << f.name;
        EXPECT_GT(record_.model.UNLOADED_RADIUS, 0.0) << f.name;
    }
}

TEST_F(TirReader, ValuesOfTheFile)
{
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp62.tir")), 0);
    EXPECT_EQ(record_.model.FITTYP, 62.0);     // "FITTYP = 62 $ comment": the key ends at the blank
    // The quoted word is stored as a number.
    EXPECT_EQ(record_.model.TYRESIDE, 1.0);    // 'LEFT'
    EXPECT_EQ(record_.model.UNLOADED_RADIUS, 0.3135);
    EXPECT_EQ(record_.inertia.GRAVITY, -9.81);
    EXPECT_EQ(record_.model.FNOMIN, 4000.0);
}

TEST_F(TirReader, DefaultsFollowTheModelVersion)
{
    // valid and not set: the default
    ASSERT_EQ(read_file(without_key("tyre_car_fittyp61.tir", "PKY4")), 0);
    // The key was cut from the file, so 2.0 can only come from the default.
    EXPECT_EQ(record_.lateral.PKY4, 2.0);
    // neither valid nor set: the default for versions before 62 ...
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp6.tir")), 0);
    EXPECT_EQ(record_.lateral.PKY4, 2.0);
    EXPECT_EQ(record_.lateral.PCY2, 0.0);
    // ... and 0 from version 62 on, whatever the default
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp62.tir")), 0);
    EXPECT_EQ(record_.contact.Q_A1, 0.0);
    EXPECT_EQ(record_.tvx.PPT1, 0.0);
    // Zero stands here although the array reader's tests show a minimum of 200 for this property,
    // so the bounds are not applied to a property the version does not have.
    EXPECT_EQ(record_.initial_temperatures.INITTREAD, 0.0);
    EXPECT_EQ(record_.thermal_conditions.TV_MODEL, 0.0);
    EXPECT_EQ(record_.units.TEMPERATURE, 0.0);
    // bounds apply to what a file sets, never to defaults
    ASSERT_EQ(read_file(without_key("tyre_car_fittyp62.tir", "CAMMIN")), 0);
    EXPECT_EQ(record_.operating_ranges.CAMMIN, -0.5);
}

// Ignored keys are accepted whatever their text and whatever versions they belong to.
TEST_F(TirReader, IgnoredKeysOfOtherVersionsAreAccepted)
{
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp62.tir")), 0);
    // The copy is the reference for the byte comparison and must be taken before the next read
    // clears the record.
    const tnc_tyre_properties plain = record_;
    clear_logs();
    // An unclosed quote and nan are texts that make the conversion of an ordinary key fail, as the
    // refused files below show. Here they must neither fail nor change a byte of the record.
    ASSERT_EQ(read_file(edited_fixture("tyre_car_fittyp62.tir", "[MODEL]\n",
                                       "[MODEL]\nMFSAFE1 = -1\nUSER_SUB_ID = 'any text\nTYPE = nan\n")),
              0);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(std::memcmp(&plain, &record_, sizeof record_), 0);
}

TEST_F(TirReader, TruncatedModelVersion)
{
    // The version counts as 61 when the keys are checked, while the field keeps the fraction as
    // written in the file.
    ASSERT_EQ(read_file(edited_fixture("tyre_car_fittyp61.tir", "FITTYP = 61", "FITTYP = 61.9")), 0);
    EXPECT_EQ(record_.model.FITTYP, 61.9);
}

TEST_F(TirReader, EmptyLinesDoNotEndTheFile)
{
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp62.tir")), 0);
    const tnc_tyre_properties plain = record_;
    // an empty line in the middle, and lines of blanks and carriage returns
    ASSERT_EQ(read_file(edited_fixture("tyre_car_fittyp62.tir", "[VERTICAL]\n", "\n[VERTICAL]\n\r\n \t\n")), 0);
    EXPECT_EQ(std::memcmp(&plain, &record_, sizeof record_), 0);
}

TEST_F(TirReader, DecimalCommaLocaleReadsTheSameValues)
{
    // The reference is read before the locale changes. Under a decimal comma strtod stops at the
    // point, so a reader that followed the locale would get 0 from 0.3135.
    ASSERT_EQ(read_file(data_path("tyre_car_fittyp62.tir")), 0);
    const tnc_tyre_properties plain = record_;
    // Copied into a string, because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!parser_test::switch_to_decimal_comma_locale()) {
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    // The result is kept and checked only after the locale is restored, since a failing ASSERT
    // leaves the test at once and later tests would run with the decimal comma.
    const int result = read_file(data_path("tyre_car_fittyp62.tir"));
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(result, 0);
    EXPECT_EQ(std::memcmp(&plain, &record_, sizeof record_), 0);
}

// Holds strings rather than pointers, because the paths are temporaries returned by the helpers
// and must outlive the building of the table.
struct refused_case {
    std::string path;
    std::string error;
};

TEST_F(TirReader, FaultyFilesAreRefusedWithOneError)
{
    // 10 characters and 300 zeros make 310, above the limit of 255. The expected message is itself
    // cut to 255 characters: 33 of fixed text and the first 222 of the line.
    const std::string long_line = "PKY1 = -20" + std::string(300, '0');
    // The last two cases break a good version 70 file by one character. A dollar sign turns the
    // PPT1 line into a comment, so a required key is missing; a blank before 'kelvin' becomes part
    // of the value and makes the unit unreadable. The value -1e400 is refused because it is beyond
    // the range of a double.
    const refused_case cases[] = {
        {data_path("broken_missing_fittyp.tir"), "The FITTYP paramter is not in the tire parameter file, but is required"},
        {data_path("broken_unsupported_fittyp.tir"), "The FITTYP specified in the tire property file is not supported"},
        {data_path("broken_huge_fittyp.tir"), "The FITTYP specified in the tire property file is not supported"},
        {data_path("broken_unclosed_header.tir"), "Closing bracket missing on header tag: [DIMENSION"},
        {data_path("broken_missing_equals.tir"), "Missing '=' sign in line:   ! indented comment"},
        {data_path("broken_unknown_key.tir"), "The property 'WHEELBASE' in section 'MODEL' is not allowed"},
        {data_path("broken_nan_value.tir"), "Conversion failed for property 'VERTICAL_STIFFNESS' with value ' nan'"},
        {data_path("broken_infinite_value.tir"), "Conversion failed for property 'PKY1' with value ' -1e400'"},
        {data_path("broken_unclosed_quote.tir"), "Conversion failed for property 'TYRESIDE' with value ' 'LEFT'"},
        {data_path("broken_empty_unit.tir"), "Conversion failed for property 'LENGTH' with value ' '''"},
        {data_path("broken_long_line.tir"), ("Line longer than 255 characters: " + long_line).substr(0, 255)},
        {data_path("broken_data_section.tir"), "The data section (XZ_DATA) is not allowed in this file"},
        {data_path("broken_required_missing.tir"),
         "The property WIDTH is required, but was not read from the tire property file"},
        {data_path("broken_required_after_empty_line.tir"),
         "The property FNOMIN is required, but was not read from the tire property file"},
        {data_path("broken_unsupported_key.tir"),
         "The property Q_A1 was read from the tire property file, but is not supported by fittyp 62"},
        {data_path("broken_below_minimum.tir"),
         "The property LENGTH should have a minimum value of 1.000000, but is 0.001000"},
        {data_path("broken_above_maximum.tir"),
         "The property LENGTH should have a maximum value of 1.000000, but is 1000.000000"},
        {edited_fixture("tyre_car_fittyp70.tir", "PPT1 ", "$PPT1 "),
         "The property PPT1 is required, but was not read from the tire property file"},
        {edited_fixture("tyre_car_fittyp70.tir", "TEMPERATURE ='kelvin'", "TEMPERATURE = 'kelvin'"),
         "Conversion failed for property 'TEMPERATURE' with value ' 'kelvin''"},
    };
    for (const refused_case &c : cases) {
        // Messages pile up over the loop, so without this the count of one would fail from the
        // second file on.
        clear_logs();
        EXPECT_EQ(read_file(c.path), -1) << c.path;
        ASSERT_EQ(logs().size(), 1u) << c.path;
        EXPECT_EQ(logs()[0].level, TNC_LOG_LEVEL_ERROR) << c.path;
        EXPECT_EQ(logs()[0].message, c.error) << c.path;
    }
}

TEST_F(TirReader, CheckMessagesComeFromTheCheck)
{
    for (const char *file : {"broken_below_minimum.tir", "broken_above_maximum.tir", "broken_required_missing.tir",
                             "broken_unsupported_key.tir", "broken_missing_fittyp.tir"}) {
        clear_logs();
        EXPECT_EQ(read_file(data_path(file)), -1) << file;
        ASSERT_EQ(logs().size(), 1u) << file;
        // The function name tells the stage that refused the file: these files get through the
        // reading of their lines, and even a missing FITTYP is noticed only by the check
        // afterwards.
        EXPECT_EQ(logs()[0].function, "tnc_parser_check_tire_property_set") << file;
    }
}

TEST_F(TirReader, FileThatCannotBeOpened)
{
    const std::string missing = data_path("no_such_file.tir");
    EXPECT_EQ(read_file(missing), -1);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0], "Parser: The file " + missing + " can not be opened");
    EXPECT_EQ(logs()[0].function, "tnc_parser_read_from_tir_file");

    clear_logs();
    // The name part has 244 characters, enough to overflow the message but no file of that name is
    // expected to exist.
    const std::string long_name = std::string(TNC_TEST_BINARY_DIR) + "/" + std::string(240, 'n') + ".tir";
    EXPECT_EQ(read_file(long_name), -1);
    ASSERT_EQ(errors().size(), 1u);
    const std::string message = errors()[0];
    // The name is shortened, not the closing words: 199 characters less 17 in front and 18 behind
    // leave 164 for the path.
    EXPECT_EQ(message.size(), 199u);
    // A search limited to position 0, which tests that the message starts with this text.
    EXPECT_EQ(message.rfind("Parser: The file ", 0), 0u);
    EXPECT_EQ(message.substr(message.size() - 18), " can not be opened");
}

TEST_F(TirReader, ReadingUnderEveryAllocationFailureLeavesNothingBehind)
{
    const std::string path = data_path("tyre_car_fittyp62.tir");
    // Each round clears the record and reads the file again with a later allocation failing, until
    // a round needs no refused allocation. That last, successful round is not passed to the check.
    long points = parser_test::for_each_allocation_failure(
        [this, &path] { return read_file(path); },
        [](int result, long n) { EXPECT_EQ(result, -1) << "failure point " << n; });
    // the file, the map (holder, list, descriptor block, key index), the read list and the check's lists
    EXPECT_GT(points, 5);
}

#if !defined(TNC_EXTRA_CHECKS)
TEST_F(TirReader, NullArgumentsAreRefused)
{
    // Called directly, because read_file takes a string and can never pass a null path.
    EXPECT_EQ(tnc_parser_read_from_tir_file(nullptr, &record_), -1);
    EXPECT_EQ(tnc_parser_read_from_tir_file("x.tir", nullptr), -1);
    EXPECT_EQ(errors().size(), 2u);
}
#endif

} // namespace
