// The value converters of the property-file readers: numbers (locale-independent, finite only),
// quoted side and road-type words, unit names and the temperature unit.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kernel/parser/tnc_parser_converters.h"
#include "kernel/parser/tnc_parser_number.h"
#include "parser_test_support.h"

namespace {

// Runs text through the value converters and compares the returned status and the stored double
// with tables of expectations. This constant is loaded into the output before a conversion, so a
// converter that refuses its text but still writes is caught. The number tests below the
// converters call the parser underneath directly, to check where it stops reading and how doubles
// are cut to int. The last test repeats a few conversions under a decimal-comma locale, which the
// fixture sets and restores around it.
constexpr double untouched = -777.0;

// One conversion and its outcome. The convert and name fields are filled together by the CONVERTER
// macro, and status is 0 on success or one of the refusal codes.
struct convert_case {
    tnc_parser_read_function convert;
    const char *name;
    const char *text;
    int status;
    double value; // expected value; untouched when the converter must not write
};

// The output is reset for each row, so a value left by the previous row cannot pass for a result.
// The comparison is exact, so a number must be read to the nearest double, and a refused row must
// leave the sentinel in place.
void run_cases(const convert_case *cases, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        const convert_case &c = cases[i];
        double value = untouched;
        EXPECT_EQ(c.convert(c.text, &value), c.status) << c.name << " of [" << c.text << "]";
        EXPECT_EQ(value, c.value) << c.name << " of [" << c.text << "]";
    }
}

// Expands to two initialisers, the function pointer and its name as text, so that a failure
// message can say which converter was running.
#define CONVERTER(f) f, #f

TEST(ParserConverters, Numbers)
{
    // Range is judged on the whole number and not on the exponent alone: "100000e305" is 1e310 and
    // refused although 305 would fit, and "0.0001e-321" is 1e-325, below half the smallest double,
    // so it reads as 0. In hexadecimal, "0x0.0001p-1070" is 2^-1086, also below the smallest
    // double at 2^-1074. The exponent -999999999999 does not fit a 32-bit int, so gathering its
    // digits must not wrap round.
    const convert_case cases[] = {
        {CONVERTER(tnc_convert_atof), "62", 0, 62.0},
        {CONVERTER(tnc_convert_atof), " 62 ", 0, 62.0},
        {CONVERTER(tnc_convert_atof), "\t-0.25e1", 0, -2.5},
        {CONVERTER(tnc_convert_atof), "+1.5", 0, 1.5},
        {CONVERTER(tnc_convert_atof), ".5", 0, 0.5},
        {CONVERTER(tnc_convert_atof), "1.", 0, 1.0},
        {CONVERTER(tnc_convert_atof), "1E3", 0, 1000.0},
        {CONVERTER(tnc_convert_atof), "1e", 0, 1.0},          // the exponent without digits is trailing text
        {CONVERTER(tnc_convert_atof), "12abc", 0, 12.0},      // trailing text ignored
        {CONVERTER(tnc_convert_atof), "1,5", 0, 1.0},         // a comma is never a decimal point
        {CONVERTER(tnc_convert_atof), "0x10", 0, 16.0},
        {CONVERTER(tnc_convert_atof), "0x", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "", 0, 0.0},            // no number gives 0
        {CONVERTER(tnc_convert_atof), "   ", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "abc", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "+-1", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "'62'", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "4.9e-324", 0, 4.9e-324},
        {CONVERTER(tnc_convert_atof), "1.7976931348623157e308", 0, 1.7976931348623157e308},
        // too small for a double: 0, as the C library reads it
        {CONVERTER(tnc_convert_atof), "1e-400", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "-2.5e-999999999999", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "0.0001e-321", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "0x1p-2000", 0, 0.0},
        {CONVERTER(tnc_convert_atof), "0x0.0001p-1070", 0, 0.0},
        // not finite or too large: refused, nothing written
        {CONVERTER(tnc_convert_atof), "nan", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), " NaN", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "-nan(1)", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "inf", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "-Infinity", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "1e309", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "-1e400", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "100000e305", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "0.001e312", TNC_CONVERT_NOT_FINITE, untouched},
        {CONVERTER(tnc_convert_atof), "0x1p2000", TNC_CONVERT_NOT_FINITE, untouched},
    };
    // The element count comes from the array size, which works only here, where cases is still an
    // array and not yet a pointer.
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

TEST(ParserConverters, QuotedWords)
{
    // Two kinds of refusal are kept apart: TNC_CONVERT_NO_QUOTE when the text has no quote
    // character, and -1 when a quote is there but no known word follows from it. "'le'" falls in
    // the second group since it is one letter short of the three that decide. In "\"left'" the
    // lone single quote is the one that counts, and as nothing closes it the double quote does not
    // help.
    const convert_case cases[] = {
        {CONVERTER(tnc_convert_tireside), "'left'", 0, 1.0},
        {CONVERTER(tnc_convert_tireside), " 'LEFT' ", 0, 1.0},
        {CONVERTER(tnc_convert_tireside), "'Right'", 0, 2.0},
        {CONVERTER(tnc_convert_tireside), "\"symmetric\"", 0, 3.0},
        {CONVERTER(tnc_convert_tireside), "'lefty'", 0, 1.0},   // three letters decide
        {CONVERTER(tnc_convert_tireside), "x 'sym' y", 0, 3.0}, // text around the quotes ignored
        {CONVERTER(tnc_convert_tireside), "\"left\" 'rig'", 0, 2.0}, // single quotes take precedence
        {CONVERTER(tnc_convert_tireside), "'le'", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "'middle'", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "left", TNC_CONVERT_NO_QUOTE, untouched},
        {CONVERTER(tnc_convert_tireside), "", TNC_CONVERT_NO_QUOTE, untouched},
        // a quote that is never closed, or nothing between the quotes, names no side
        {CONVERTER(tnc_convert_tireside), "'left", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "'l", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "'", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "''", -1, untouched},
        {CONVERTER(tnc_convert_tireside), "\"left'", -1, untouched},
        {CONVERTER(tnc_convert_rdf_road_type), "'plank'", 0, 1.0},
        {CONVERTER(tnc_convert_rdf_road_type), "'POLYLINE'", 0, 2.0},
        {CONVERTER(tnc_convert_rdf_road_type), "\"poly\"", 0, 2.0},
        {CONVERTER(tnc_convert_rdf_road_type), "'flat'", -1, untouched},
        {CONVERTER(tnc_convert_rdf_road_type), "'pla", -1, untouched},
        {CONVERTER(tnc_convert_rdf_road_type), "''", -1, untouched},
        {CONVERTER(tnc_convert_rdf_road_type), "plank", TNC_CONVERT_NO_QUOTE, untouched},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

TEST(ParserConverters, UnitNames)
{
    // Pi / 180 to 15 digits. The comparison is exact, so this literal must give the same double as
    // the factor the converter uses.
    const double degree = 0.0174532925199433;
    // The quoted text is matched as the beginning of a unit name, so the order of the names
    // decides short forms: "'m'" is a metre as a length but a thousandth as a time, and
    // "'minutes'" has to be spelt further to reach 60. The reverse does not hold: "'meters'" is
    // longer than the name it resembles and is refused. The kpound_mass row is written as a
    // product so that it rounds as the converter's factor does.
    const convert_case cases[] = {
        {CONVERTER(tnc_convert_unit_length), "'meter'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_length), "'m'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_length), "'mm'", 0, 0.001},
        {CONVERTER(tnc_convert_unit_length), "'inch'", 0, 0.0254},
        {CONVERTER(tnc_convert_unit_length), "'mi'", 0, 1609.344}, // a beginning selects the first row
        {CONVERTER(tnc_convert_unit_length), "'i'", 0, 0.0254},
        {CONVERTER(tnc_convert_unit_length), "'me'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_length), "\"ft\"", 0, 0.3048},
        {CONVERTER(tnc_convert_unit_length), "'meters'", -1, untouched},
        {CONVERTER(tnc_convert_unit_length), "'M'", -1, untouched}, // case-sensitive
        {CONVERTER(tnc_convert_unit_length), "' m'", -1, untouched},
        {CONVERTER(tnc_convert_unit_length), "''", -1, untouched},  // empty: names no unit
        {CONVERTER(tnc_convert_unit_length), "'meter", -1, untouched},
        {CONVERTER(tnc_convert_unit_length), "meter", TNC_CONVERT_NO_QUOTE, untouched},
        {CONVERTER(tnc_convert_unit_force), "'newton'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_force), "'kN'", 0, 1000.0},
        {CONVERTER(tnc_convert_unit_force), "'k'", 0, 1000.0},
        {CONVERTER(tnc_convert_unit_force), "'lbf'", 0, 4.4482216},
        {CONVERTER(tnc_convert_unit_force), "'kpound_force'", 0, 4448.2216},
        {CONVERTER(tnc_convert_unit_force), "''", -1, untouched},
        {CONVERTER(tnc_convert_unit_angle), "'deg'", 0, degree},
        {CONVERTER(tnc_convert_unit_angle), "'radians'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_angle), "'r'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_angle), "'grad'", -1, untouched},
        {CONVERTER(tnc_convert_unit_mass), "'kg'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_mass), "'lbs'", 0, 0.45359237},
        {CONVERTER(tnc_convert_unit_mass), "'kpound_mass'", 0, 1000.0 * 0.45359237},
        {CONVERTER(tnc_convert_unit_mass), "'gram'", 0, 0.001},
        {CONVERTER(tnc_convert_unit_time), "'second'", 0, 1.0},
        {CONVERTER(tnc_convert_unit_time), "'ms'", 0, 0.001},
        {CONVERTER(tnc_convert_unit_time), "'m'", 0, 0.001},
        {CONVERTER(tnc_convert_unit_time), "'hour'", 0, 3600.0},
        {CONVERTER(tnc_convert_unit_time), "'minutes'", 0, 60.0},
    };
    run_cases(cases, sizeof cases / sizeof cases[0]);
}

TEST(ParserConverters, TemperatureUnitMustBeExactlyKelvin)
{
    // The whole text is compared, quotes included, and either kind of quote will do.
    for (const char *accepted : {"'kelvin'", "'K'", "\"kelvin\"", "\"K\""}) {
        double value = untouched;
        EXPECT_EQ(tnc_convert_unit_temperature(accepted, &value), 0) << accepted;
        EXPECT_EQ(value, 1.0);
    }
    // Stricter than the other units: a blank outside the quotes, a lower-case k or a shortened
    // name is enough to refuse. Text without quotes gives the plain -1 here and not the separate
    // no-quote status.
    for (const char *refused : {" 'kelvin'", "'kelvin' ", "'celsius'", "'k'", "kelvin", "'kel'", ""}) {
        double value = untouched;
        EXPECT_EQ(tnc_convert_unit_temperature(refused, &value), -1) << refused;
    }
}

TEST(ParserConverters, NullTextIsRefused)
{
    // All nine converters share one function type, so the null check can be run over them in a
    // loop. A converter added to the parser needs an entry here to be covered.
    const tnc_parser_read_function all[] = {
        tnc_convert_atof,        tnc_convert_tireside,   tnc_convert_rdf_road_type,
        tnc_convert_unit_length, tnc_convert_unit_force, tnc_convert_unit_angle,
        tnc_convert_unit_mass,   tnc_convert_unit_time,  tnc_convert_unit_temperature,
    };
    for (tnc_parser_read_function convert : all) {
        double value = untouched;
        // Null has its own status, distinct from empty text, which the number converter accepts as
        // 0.
        EXPECT_EQ(convert(nullptr, &value), TNC_CONVERT_NULL_TEXT);
        EXPECT_EQ(value, untouched);
    }
}

TEST(ParserNumbers, ParseReportsTheEndOfTheNumber)
{
    const char text[] = "  1.5 -2e1\t0x1p4 x";
    double value = 0.0;
    const char *p = text;
    // The same pointer serves as start and as end result: its old value is passed first, and the
    // call then moves it just past the number. Repeating the call therefore walks through the
    // text.
    ASSERT_EQ(tnc_parser_parse_number(p, &value, &p), TNC_PARSE_NUMBER_OK);
    EXPECT_EQ(value, 1.5);
    ASSERT_EQ(tnc_parser_parse_number(p, &value, &p), TNC_PARSE_NUMBER_OK);
    EXPECT_EQ(value, -20.0);
    ASSERT_EQ(tnc_parser_parse_number(p, &value, &p), TNC_PARSE_NUMBER_OK);
    // Hexadecimal with a binary exponent: 1 * 2^4.
    EXPECT_EQ(value, 16.0);
    // When no number is found, the end pointer stays where the last number ended, with the blank
    // still ahead of it, so the skipped blanks are not consumed.
    EXPECT_EQ(tnc_parser_parse_number(p, &value, &p), TNC_PARSE_NUMBER_NONE);
    EXPECT_STREQ(p, " x");
    // The end pointer is optional, and null means the caller does not want the position.
    EXPECT_EQ(tnc_parser_parse_number("nan", &value, nullptr), TNC_PARSE_NUMBER_NOT_FINITE);
    // a number too small for a double reads as a zero of its sign, and the text after it follows
    p = "-1e-999 2";
    ASSERT_EQ(tnc_parser_parse_number(p, &value, &p), TNC_PARSE_NUMBER_OK);
    EXPECT_EQ(value, 0.0);
    // -0.0 == 0.0 is true, so the comparison above cannot see the sign and signbit has to.
    EXPECT_TRUE(std::signbit(value));
    EXPECT_STREQ(p, " 2");
}

TEST(ParserNumbers, TruncationToIntChecksTheRange)
{
    // The fraction is cut towards zero first and the range is applied to what remains:
    // 2147483647.9 becomes 2147483647 and fits, while 2147483648.0 is one too large. The smallest
    // int is written as -2147483647 - 1 because 2147483648 is not an int literal. NaN and the
    // infinities are refused like any value out of range.
    struct truncate_case {
        double value;
        int status;
        int result;
    } const cases[] = {
        {62.0, 0, 62},         {61.9, 0, 61},          {-3.7, 0, -3},          {-0.5, 0, 0},
        {2147483647.0, 0, 2147483647}, {2147483647.9, 0, 2147483647}, {-2147483648.9, 0, -2147483647 - 1},
        {2147483648.0, -1, 5}, {-2147483649.0, -1, 5}, {1e300, -1, 5},      {-1e300, -1, 5},
        {NAN, -1, 5},          {INFINITY, -1, 5},      {-INFINITY, -1, 5},
    };
    for (const truncate_case &c : cases) {
        // The same 5 stands in the refused rows of the table, so those rows also prove that the
        // output is left alone.
        int result = 5;
        EXPECT_EQ(tnc_parser_truncate_to_int(c.value, &result), c.status) << c.value;
        EXPECT_EQ(result, c.result) << c.value;
    }
}

// A process running with a decimal-comma locale must read numbers exactly as in the C locale.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string at once, because a later setlocale call may overwrite the text the
        // returned pointer refers to.
        const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
        // Stored before the switch is tried, so that TearDown has a valid name to restore even
        // when the test is skipped.
        saved_ = saved;
        if (parser_test::switch_to_decimal_comma_locale()) {
            return;
        }
        GTEST_SKIP() << "no decimal-comma locale available";
    }
    // The locale belongs to the whole process. Without this reset the tests that follow would run
    // with a decimal comma.
    void TearDown() override { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    std::string saved_;
};

TEST_F(DecimalCommaLocale, NumbersKeepTheirDecimalPoint)
{
    // the locale really uses a comma: the C library reads only the integer part
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0);
    double value = 0.0;
    EXPECT_EQ(tnc_convert_atof("1.5", &value), 0);
    EXPECT_EQ(value, 1.5);
    EXPECT_EQ(tnc_convert_atof(" -2.25e-1", &value), 0);
    EXPECT_EQ(value, -0.225);
    // This locale would read the text as 1.5, so a result of 1 shows that the comma is not taken
    // from the locale.
    EXPECT_EQ(tnc_convert_atof("1,5", &value), 0);
    EXPECT_EQ(value, 1.0);
}

} // namespace
