// The road data file reader: plank and polyline files, the property-set check by road type, the
// data rows dealt out into three columns, and clean failure (no columns left, nothing leaked).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "generic/tnc_double_vector.h"
#include "kernel/parser/tnc_parser_rdf_reader.h"
#include "parser_test_support.h"

namespace {

using parser_test::data_path;

// Reads road data files through the C reader into one shared record and compares the return code,
// fields, data columns and log messages with exact expectations. The record owns its columns, so
// they are freed before it is cleared for another read and once more before the base class ends
// the log capture. Refused files must give -1, one ERROR message and no columns; reads in which an
// allocation is made to fail must also give -1 and no columns.
std::vector<double> values(const tnc_double_vector *v)
{
    std::vector<double> out;
    for (size_t i = 0; i < tnc_double_vector_size(v); ++i) {
        out.push_back(*tnc_double_vector_get(v, i));
    }
    return out;
}

class RdfReader : public parser_test::LoggedTest {
protected:
    void SetUp() override
    {
        LoggedTest::SetUp();
        // Needed before the first read: read_file and TearDown pass the record to the delete
        // function, which would otherwise meet indeterminate column pointers.
        std::memset(&record_, 0, sizeof record_);
    }
    void TearDown() override
    {
        // Frees the columns of the last read while the log capture of the base class is still in
        // place.
        tnc_rdf_properties_delete_columns(&record_);
        LoggedTest::TearDown();
    }

    // Can be called repeatedly in one test. The old columns go first, because clearing the record
    // would lose their pointers and leak them.
    int read_file(const std::string &path)
    {
        tnc_rdf_properties_delete_columns(&record_);
        std::memset(&record_, 0, sizeof record_);
        return tnc_parser_read_from_rdf_file(path.c_str(), &record_);
    }

    // True only if the three pointers are all null, so a single column left by a failed read is
    // enough to fail a test.
    bool has_no_columns() const
    {
        return record_.x_column == nullptr && record_.height_left_column == nullptr &&
               record_.height_right_column == nullptr;
    }

    tnc_rdf_properties record_;
};

TEST_F(RdfReader, Plank)
{
    ASSERT_EQ(read_file(data_path("rdf_plank.rdf")), 0);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(record_.road_type, TNC_RDF_ROAD_TYPE_PLANK);
    EXPECT_EQ(record_.ROAD_TYPE, 1.0);
    EXPECT_EQ(record_.length, 1.0);
    // pi / 180, the radians in one degree. The comparison is exact, so the reader must yield the
    // same double as this literal.
    EXPECT_EQ(record_.angle, 0.0174532925199433);
    EXPECT_EQ(record_.MU, 0.9);
    EXPECT_EQ(record_.START, 5.0);
    EXPECT_EQ(record_.HEIGHT, 0.02);
    EXPECT_EQ(record_.LENGTH, 0.5);
    EXPECT_EQ(record_.DIRECTION, 10.0);
    EXPECT_EQ(record_.BEVEL_EDGE_LENGTH, 0.01);
    EXPECT_EQ(record_.DRUM_RADIUS, 0.0);
    // Data rows count as the property DUMMY: the refused files below report it for a plank with
    // rows and for a polyline without them.
    EXPECT_EQ(record_.DUMMY, 0.0);
    EXPECT_TRUE(has_no_columns());
}

TEST_F(RdfReader, Polyline)
{
    ASSERT_EQ(read_file(data_path("rdf_polyline.rdf")), 0);
    EXPECT_TRUE(logs().empty());
    EXPECT_EQ(record_.road_type, TNC_RDF_ROAD_TYPE_POLYLINE);
    EXPECT_EQ(record_.length, 0.001);
    EXPECT_EQ(record_.OFFSET, 5.0);
    EXPECT_EQ(record_.MU, 1.0);    // not set: the default
    EXPECT_EQ(record_.START, 0.0); // not valid for polylines: 0
    // Ends the test if there are no columns, since the next lines read through the pointers.
    ASSERT_FALSE(has_no_columns());
    // Element i of the three columns belongs to one data row: the third row gives x = 1000, left
    // height 10 and right height 20.
    EXPECT_EQ(values(record_.x_column), (std::vector<double>{-1000, 0, 1000, 2000, 3000}));
    EXPECT_EQ(values(record_.height_left_column), (std::vector<double>{0, 0, 10, 10.5, 0}));
    EXPECT_EQ(values(record_.height_right_column), (std::vector<double>{0, 0, 20, 20.5, 0}));
}

TEST_F(RdfReader, AnyTableUnitIsAccepted)
{
    std::string text = parser_test::read_text_file(data_path("rdf_plank.rdf"));
    // The 7 replaced characters are the unit with its quotes. Without a match, find gives npos and
    // replace throws, so the test cannot pass on an unedited file.
    text.replace(text.find("'meter'"), 7, "'inch'");
    ASSERT_EQ(read_file(parser_test::write_scratch_file("rdf_inch.rdf", text)), 0);
    EXPECT_EQ(record_.length, 0.0254);
}

struct refused_case {
    const char *file;
    const char *error;
};

TEST_F(RdfReader, FaultyFilesAreRefusedWithOneError)
{
    // Messages are compared whole. A conversion error quotes the text after the equals sign with
    // its leading blank, so the unclosed road type appears as a blank, one quote and plank inside
    // the quotes of the message itself.
    const refused_case cases[] = {
        {"broken_plank_without_units.rdf", "The property LENGTH is required, but was not read from the rdf file"},
        {"broken_plank_with_rows.rdf",
         "The property DUMMY was read from the rdf file, but is not supported by the current road type"},
        {"broken_polyline_with_start.rdf",
         "The property START was read from the rdf file, but is not supported by the current road type"},
        {"broken_polyline_without_rows.rdf", "The property DUMMY is required, but was not read from the rdf file"},
        {"broken_zero_friction.rdf", "The property MU should have a minimum value of 0.000010, but is 0.000000"},
        {"broken_negative_height.rdf", "The property HEIGHT should have a minimum value of 0.000000, but is -0.020000"},
        {"broken_unclosed_road_type.rdf", "Conversion failed for property 'ROAD_TYPE' with value ' 'plank'"},
        {"broken_missing_road_type.rdf", "The ROAD_TYPE parameter is not in the rdf road file, but is required"},
        {"broken_short_row.rdf", "Three finite numbers expected in the XZ_DATA row: 1 2"},
        {"broken_data_key.rdf", "The property 'DUMMY' in section 'XZ_DATA' can only be given as data rows"},
    };
    for (const refused_case &c : cases) {
        clear_logs();
        EXPECT_EQ(read_file(data_path(c.file)), -1) << c.file;
        // An assertion, because the next lines index the first message.
        ASSERT_EQ(logs().size(), 1u) << c.file;
        EXPECT_EQ(logs()[0].level, TNC_LOG_LEVEL_ERROR) << c.file;
        EXPECT_EQ(logs()[0].message, c.error) << c.file;
        EXPECT_TRUE(has_no_columns()) << c.file;
    }
    // the property-set check reports its own messages
    for (const char *file : {"broken_zero_friction.rdf", "broken_negative_height.rdf", "broken_plank_with_rows.rdf"}) {
        clear_logs();
        EXPECT_EQ(read_file(data_path(file)), -1) << file;
        ASSERT_EQ(logs().size(), 1u) << file;
        EXPECT_EQ(logs()[0].function, "tnc_parser_check_rdf_property_set") << file;
    }
}

TEST_F(RdfReader, ArgumentsAndFilesThatCannotBeOpened)
{
    // These calls bypass read_file, so the record still holds the zeros from SetUp.
    EXPECT_EQ(tnc_parser_read_from_rdf_file(nullptr, &record_), -1);
    EXPECT_EQ(tnc_parser_read_from_rdf_file("road.rdf", nullptr), -1);
    const std::string missing = data_path("no_such_road.rdf");
    EXPECT_EQ(tnc_parser_read_from_rdf_file(missing.c_str(), &record_), -1);
    ASSERT_EQ(errors().size(), 3u);
    EXPECT_EQ(errors()[0], "NULL pointer accounted for p_file_name argument");
    EXPECT_EQ(errors()[1], "NULL pointer accounted for p_rdf_properties argument");
    EXPECT_EQ(errors()[2], "Parser: The file " + missing + " can not be opened");
    for (const tnc_test::logged_message &r : logs()) {
        EXPECT_EQ(r.function, "tnc_parser_read_from_rdf_file");
    }
}

TEST_F(RdfReader, ReadingUnderEveryAllocationFailureLeavesNothingBehind)
{
    for (const char *file : {"rdf_polyline.rdf", "rdf_plank.rdf"}) {
        const std::string path = data_path(file);
        // The last round runs without a failure and leaves the columns of a good read, which the
        // next read_file or TearDown frees.
        const long points = parser_test::for_each_allocation_failure(
            [this, &path] { return read_file(path); },
            [this, file](int result, long n) {
                EXPECT_EQ(result, -1) << file << " failure point " << n;
                EXPECT_TRUE(has_no_columns()) << file << " failure point " << n;
            });
        // Guards against an empty test: if the injection never took effect, the loop would end at
        // once with 0 points and nothing checked.
        EXPECT_GT(points, 17) << file;
    }
}

} // namespace
