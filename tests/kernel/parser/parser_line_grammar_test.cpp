// The line grammar of the property-file readers, run on small files against a small map:
// headers, comments, the SHAPE and data sections, key and value splitting, empty lines (which
// do not end a file) and lines too long for the line buffer (never split into two lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/tnc_double_vector.h"
#include "generic/tnc_file.h"
#include "kernel/parser/tnc_parser_line_grammar.h"
#include "parser_test_support.h"

namespace {

// Writes small property files to disk, reads them line by line against a map of known keys, and
// checks the stored values, the list of keys read and the logged errors. The fixture binds each
// key to one of its own doubles, which start at this marker so that an unwritten one can be told
// apart. A key that is read goes through the map to its converter, then into the bound double, and
// is recorded in the read list. Data sections take another path: their rows go to a vector of
// doubles. The last tests call the line helpers without a file.
constexpr double unset = -99.0;

// A map of a few descriptors bound to the doubles of this fixture.
class LineGrammar : public parser_test::LoggedTest {
protected:
    // The base class is set up first and torn down last, so its log capture covers the creation
    // and deletion of the map and the list.
    void SetUp() override
    {
        LoggedTest::SetUp();
        // Room for the six keys added below plus the data section that some tests add.
        map_ = tnc_parser_property_map_create(8);
        ASSERT_NE(map_, nullptr);
        add("A", "SEC", &a_, tnc_convert_atof);
        add("B", "SEC", &b_, tnc_convert_atof);
        add("FITTYP", "MODEL", &fittyp_, tnc_convert_atof);
        add("TYRESIDE", "MODEL", &side_, tnc_convert_tireside);
        // A null target marks a key that is allowed but not wanted: it is accepted without being
        // stored or recorded.
        add("IGNORED", "MODEL", nullptr, tnc_convert_atof);
        add("LENGTH", "UNITS", &length_, tnc_convert_unit_length);
        // The capacity of 4 matters: the out-of-memory test relies on the fifth recorded key
        // forcing the list to grow.
        read_ = tnc_parser_property_vector_create(4);
        ASSERT_NE(read_, nullptr);
    }
    void TearDown() override
    {
        tnc_parser_property_vector_delete(read_);
        tnc_parser_property_map_delete(map_);
        LoggedTest::TearDown();
    }

    void add(const char *key, const char *section, double *target, tnc_parser_read_function convert)
    {
        // The descriptor carries the address of the target, so the reader writes straight into the
        // fixture's field.
        tnc_parser_property *p = tnc_parser_tire_property_create(
            key, section, -1, target, DATA_TYPE_VALUE, convert, 0.0, TNC_FITTYP_MASK_ALL, 0,
            tnc_parser_optional_create_unset(), tnc_parser_optional_create_unset(), "");
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(tnc_parser_property_map_add_property(map_, p), 0);
    }

    // the data-section descriptor of road data files, with its row storage
    tnc_double_vector *add_data_section()
    {
        // Non-fatal checks are used here because a gtest ASSERT can only stand in a function
        // returning void.
        tnc_double_vector *rows = tnc_double_vector_create();
        EXPECT_NE(rows, nullptr);
        // No converter is given, since the rows are split into numbers by the reader itself, and
        // they land in the vector passed near the end of the call.
        tnc_parser_property *p = tnc_parser_rdf_property_create(
            "DUMMY", "XZ_DATA", &dummy_, DATA_TYPE_VALUE, nullptr, TNC_ROAD_TYPE_MASK_POLYLINE, 0.0, 1,
            tnc_parser_optional_create_unset(), tnc_parser_optional_create_unset(), rows, "");
        EXPECT_NE(p, nullptr);
        EXPECT_EQ(tnc_parser_property_map_add_property(map_, p), 0);
        return rows;
    }

    // Runs one complete read over the given text and returns the reader's status. A file that
    // cannot be opened gives -2, which matches neither success (0) nor refusal (-1), so it cannot
    // satisfy a test that expects a refusal.
    int read(const std::string &contents)
    {
        const std::string path = parser_test::write_scratch_file("line_grammar.txt", contents);
        FILE *file = tnc_platform_fopen(path.c_str(), "r");
        EXPECT_NE(file, nullptr);
        if (file == nullptr) {
            return -2;
        }
        const int result = tnc_parser_read_lines(file, map_, read_);
        tnc_platform_fclose(file);
        return result;
    }

    // Lists the keys in the order they were recorded, with a repeated key appearing once per
    // occurrence.
    std::vector<std::string> read_keys() const
    {
        std::vector<std::string> keys;
        for (size_t i = 0; i < tnc_parser_property_vector_size(read_); ++i) {
            keys.push_back(tnc_parser_property_vector_get(read_, i)->key_name);
        }
        return keys;
    }

    tnc_parser_property_map *map_ = nullptr;
    tnc_parser_property_vector *read_ = nullptr;
    // The map keeps the addresses of these doubles, so they have to live as long as it does.
    // TearDown deletes the map while the fixture still exists.
    double a_ = unset;
    double b_ = unset;
    double fittyp_ = unset;
    double side_ = unset;
    double length_ = unset;
    double dummy_ = unset;
};

// A file that must be read without error, with the expected values of A and B and the keys in
// reading order. The marker unset stands for a key that was not given.
struct accepted_case {
    const char *name;
    std::string contents;
    double a;
    double b;
    std::vector<std::string> read;
};

TEST_F(LineGrammar, AcceptedFiles)
{
    const std::string long_tail(300, 'x');
    // Five characters of key and value plus 250 blanks fill the longest permitted line.
    const std::string filler_255 = "A = 1" + std::string(250, ' '); // exactly 255 characters
    // Several rows aim at the edge of the line buffer. In "long comment hiding a key" the
    // exclamation mark and 254 dashes make 255 characters, so "B = 9" starts exactly where the
    // rest of the line would be fetched: if that rest were treated as a new line, B would be set
    // to 9. In "255 characters and CR LF" the carriage return does not count towards the limit. A
    // repeated key overwrites the value but is recorded twice.
    const accepted_case cases[] = {
        {"plain", "[SEC]\nA = 1\nB = 2\n", 1, 2, {"A", "B"}},
        {"no final newline", "[SEC]\nA = 1\nB = 2", 1, 2, {"A", "B"}},
        {"empty line does not end the file", "[SEC]\nA = 1\n\nB = 2\n", 1, 2, {"A", "B"}},
        {"blank lines of every kind", "\n[SEC]\r\n\r\nA = 1\r\n   \n\t\n\r\nB = 2\n\n\n", 1, 2, {"A", "B"}},
        {"comments", "$ head\n[SEC]\n! note\n$ A = 5\nA = 3\n", 3, unset, {"A"}},
        {"value ends at the dollar", "[SEC]\nA = 1 $ B = 2\n", 1, unset, {"A"}},
        {"key ends at the blank", "[SEC]\nA junk = 4\n", 4, unset, {"A"}},
        {"no blank around the equals sign", "[SEC]\nA=6\n", 6, unset, {"A"}},
        {"text after the header bracket", "[SEC] trailing text\nA = 5\n", 5, unset, {"A"}},
        {"shape lines skipped", "[SHAPE]\n1.0 2.0\nno equals sign\n[SEC]\nA = 7\n", 7, unset, {"A"}},
        {"last value of a repeated key", "[SEC]\nA = 1\nA = 2\n", 2, unset, {"A", "A"}},
        {"ignored key", "[MODEL]\nIGNORED = 'any text'\n", unset, unset, {}},
        {"carriage returns inside a line", "[SEC]\nA =\r 8\r\n", 8, unset, {"A"}},
        {"empty file", "", unset, unset, {}},
        // lines too long for the buffer whose tail is a comment or ignored
        {"long comment", "[SEC]\n! " + long_tail + "\nA = 1\n", 1, unset, {"A"}},
        {"long comment hiding a key", "[SEC]\n!" + std::string(254, '-') + "B = 9\nA = 1\n", 1, unset, {"A"}},
        {"long trailing comment", "[SEC]\nA = 2 $" + long_tail + "B = 9\n", 2, unset, {"A"}},
        {"long shape line", "[SHAPE]\n" + long_tail + "\n[SEC]\nA = 3\n", 3, unset, {"A"}},
        {"long header", "[SEC]" + long_tail + "\nA = 4\n", 4, unset, {"A"}},
        {"255 characters", "[SEC]\n" + filler_255 + "\nB = 2\n", 1, 2, {"A", "B"}},
        {"255 characters and CR LF", "[SEC]\n" + filler_255 + "\r\nB = 2\r\n", 1, 2, {"A", "B"}},
    };
    for (const accepted_case &c : cases) {
        // The reader only writes the keys it finds, so values from the previous row have to be
        // cleared here.
        a_ = unset;
        b_ = unset;
        // Empties the list but keeps its storage, since the reader appends to whatever is already
        // there.
        read_->size = 0;
        clear_logs();
        EXPECT_EQ(read(c.contents), 0) << c.name;
        EXPECT_EQ(a_, c.a) << c.name;
        EXPECT_EQ(b_, c.b) << c.name;
        EXPECT_EQ(read_keys(), c.read) << c.name;
        EXPECT_TRUE(errors().empty()) << c.name << ": " << (errors().empty() ? "" : errors()[0]);
    }
}

TEST_F(LineGrammar, ValuesGoThroughTheirConverter)
{
    // Two section headers in one file: the current section changes on each header, and a key is
    // looked up together with that section. The text after the dollar does not reach the
    // converter.
    ASSERT_EQ(read("[MODEL]\nFITTYP = 62 $ version\nTYRESIDE = 'RIGHT'\n[UNITS]\nLENGTH = 'meter'\n"), 0);
    EXPECT_EQ(fittyp_, 62.0);
    EXPECT_EQ(side_, 2.0);
    EXPECT_EQ(length_, 1.0);
}

// A file that must be refused, with the full error text. The comparison shortens that text to the
// length a log message can have.
struct refused_case {
    const char *name;
    std::string contents;
    std::string error;
};

TEST_F(LineGrammar, RefusedFilesLogOneError)
{
    // The line is 4 + 300 = 304 characters long, but the error quotes only what the buffer held:
    // the 4 characters "A = " and 251 digits, 255 in all.
    const std::string long_value = "[SEC]\nA = " + std::string(300, '1') + "\n";
    const std::string long_line_text = "A = " + std::string(251, '1');
    // The quoted texts show how a line is split. A key ends at the first blank, so a leading blank
    // leaves an empty key, whereas a tab is no such end and stays in the key as 'A\t'. A value
    // starts right after the equals sign and keeps its blank, hence ' nan'. Section names are
    // compared as written, with blanks inside the brackets included.
    const refused_case cases[] = {
        {"key with leading blank", "[SEC]\n A = 1\n", "The property '' in section 'SEC' is not allowed"},
        {"tab before the equals sign", "[SEC]\nA\t= 1\n", "The property 'A\t' in section 'SEC' is not allowed"},
        {"key before any header", "A = 1\n", "The property 'A' in section '' is not allowed"},
        {"blanks inside the brackets", "[ SEC ]\nA = 1\n", "The property 'A' in section ' SEC ' is not allowed"},
        {"lower-case key", "[SEC]\na = 1\n", "The property 'a' in section 'SEC' is not allowed"},
        {"key of another section", "[MODEL]\nA = 1\n", "The property 'A' in section 'MODEL' is not allowed"},
        {"unclosed header", "[SEC\nA = 1\n", "Closing bracket missing on header tag: [SEC"},
        {"indented comment", "[SEC]\n  ! note\n", "Missing '=' sign in line:   ! note"},
        {"no equals sign", "[SEC]\nA 1\n", "Missing '=' sign in line: A 1"},
        {"key after an empty line", "[SEC]\nA = 1\n\nC = 2\n", "The property 'C' in section 'SEC' is not allowed"},
        {"not a number", "[SEC]\nA = nan\n", "Conversion failed for property 'A' with value ' nan'"},
        {"infinity", "[SEC]\nA = -inf\n", "Conversion failed for property 'A' with value ' -inf'"},
        {"overflow", "[SEC]\nA = 1e999\n", "Conversion failed for property 'A' with value ' 1e999'"},
        {"unclosed quote", "[MODEL]\nTYRESIDE = 'left\n", "Conversion failed for property 'TYRESIDE' with value ' 'left'"},
        {"empty quotes", "[MODEL]\nTYRESIDE = ''\n", "Conversion failed for property 'TYRESIDE' with value ' '''"},
        {"side without quotes", "[MODEL]\nTYRESIDE = left\n", "Conversion failed for property 'TYRESIDE' with value ' left'"},
        {"empty unit", "[UNITS]\nLENGTH = ''\n", "Conversion failed for property 'LENGTH' with value ' '''"},
        {"data section without descriptor", "(XZ_DATA)\n1 2 3\n", "The data section (XZ_DATA) is not allowed in this file"},
        {"long value", long_value, "Line longer than 255 characters: " + long_line_text},
        {"long blank line", "[SEC]\n" + std::string(300, ' ') + "\n",
         "Line longer than 255 characters: " + std::string(255, ' ')},
        {"long unclosed header", "[" + std::string(300, 'S') + "\n",
         "Line longer than 255 characters: [" + std::string(254, 'S')},
    };
    for (const refused_case &c : cases) {
        clear_logs();
        EXPECT_EQ(read(c.contents), -1) << c.name;
        // A fatal check, because the next line reads element 0.
        ASSERT_EQ(errors().size(), 1u) << c.name;
        // messages are cut at 255 characters
        EXPECT_EQ(errors()[0], c.error.substr(0, 255)) << c.name;
        // The limit bites in the long-line cases: 33 characters of introduction and 255 of the
        // line make 288, so only the first 222 characters of the line remain in the message.
        EXPECT_LE(errors()[0].size(), 255u);
    }
}

TEST_F(LineGrammar, ReportingFunctions)
{
    // A log entry names the function that reports it. Errors of the line's form come from the
    // helper that found them, while unknown keys and failed conversions are reported by the
    // reading loop and not by the converter.
    struct reporter_case {
        const char *contents;
        const char *function;
    } const cases[] = {
        {"[SEC\n", "tnc_parser_line_is_header"},
        {"[SEC]\nA 1\n", "tnc_parser_split_line"},
        {"[SEC]\nC = 1\n", "tnc_parser_read_lines"},
        {"[SEC]\nA = inf\n", "tnc_parser_read_lines"},
    };
    for (const reporter_case &c : cases) {
        clear_logs();
        EXPECT_EQ(read(c.contents), -1);
        // Counts log entries of all kinds, so a failure may not be accompanied by a second message
        // from a caller.
        ASSERT_EQ(logs().size(), 1u);
        EXPECT_EQ(logs()[0].function, c.function) << c.contents;
    }
}

TEST_F(LineGrammar, DataSectionRowsEndTheRead)
{
    // Has to come before the read, because the section is accepted only if the map has a
    // descriptor for it.
    tnc_double_vector *rows = add_data_section();
    // Two rows give six numbers. The empty lines between and after them are passed over, tabs and
    // blanks both separate numbers, and text after the third number is ignored.
    ASSERT_EQ(read("[SEC]\nA = 1\n(XZ_DATA)\n0 0.1 0.2\n\n\r\n  1.5\t-2 3e-1 trailing\n\n"), 0);
    EXPECT_EQ(a_, 1.0);
    // The section is recorded once, under the key of its descriptor, and not once per row.
    EXPECT_EQ(read_keys(), (std::vector<std::string>{"A", "DUMMY"}));
    const std::vector<double> expected = {0, 0.1, 0.2, 1.5, -2, 0.3};
    // Fatal, so that the loop below does not ask for elements that are not there.
    ASSERT_EQ(tnc_double_vector_size(rows), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(*tnc_double_vector_get(rows, i), expected[i]) << i;
    }
    EXPECT_EQ(dummy_, unset); // the rows go to the data array, not to the field
}

TEST_F(LineGrammar, DataSectionWithoutRows)
{
    tnc_double_vector *rows = add_data_section();
    ASSERT_EQ(read("(XZ_DATA)\n"), 0);
    EXPECT_EQ(tnc_double_vector_size(rows), 0u);
    // The header alone is enough to record the section, so a record of it does not mean that rows
    // exist.
    EXPECT_EQ(read_keys(), (std::vector<std::string>{"DUMMY"}));
}

TEST_F(LineGrammar, BadDataRowsAreRefused)
{
    add_data_section();
    // Once a data section has begun, lines that are not empty are taken as rows up to the end of
    // the file. That is why a later header, or a comment that would be fine elsewhere, is reported
    // as a bad row. Round brackets open this mode, whereas the same name in square brackets starts
    // an ordinary section, and the key in it is refused because it can only be given as rows.
    const refused_case cases[] = {
        {"two numbers", "(XZ_DATA)\n1 2 3\n1 2\n", "Three finite numbers expected in the XZ_DATA row: 1 2"},
        {"not a number", "(XZ_DATA)\n1 nan 3\n", "Three finite numbers expected in the XZ_DATA row: 1 nan 3"},
        {"overflow", "(XZ_DATA)\n1 2 1e400\n", "Three finite numbers expected in the XZ_DATA row: 1 2 1e400"},
        {"key after the rows", "(XZ_DATA)\n1 2 3\n\n[SEC]\nA = 1\n",
         "Three finite numbers expected in the XZ_DATA row: [SEC]"},
        // only empty lines are passed over among the rows
        {"comment among the rows", "(XZ_DATA)\n1 2 3\n! note\n4 5 6\n",
         "Three finite numbers expected in the XZ_DATA row: ! note"},
        {"dollar comment among the rows", "(XZ_DATA)\n1 2 3\n$ note\n",
         "Three finite numbers expected in the XZ_DATA row: $ note"},
        {"blanks among the rows", "(XZ_DATA)\n1 2 3\n \t\n4 5 6\n", "Three finite numbers expected in the XZ_DATA row:  \t"},
        {"long row", "(XZ_DATA)\n1 2 " + std::string(300, '3') + "\n",
         "Line longer than 255 characters: 1 2 " + std::string(251, '3')},
        {"data key line", "[XZ_DATA]\nDUMMY = 1\n",
         "The property 'DUMMY' in section 'XZ_DATA' can only be given as data rows"},
    };
    for (const refused_case &c : cases) {
        clear_logs();
        read_->size = 0;
        EXPECT_EQ(read(c.contents), -1) << c.name;
        ASSERT_EQ(errors().size(), 1u) << c.name;
        EXPECT_EQ(errors()[0], c.error.substr(0, 255)) << c.name;
    }
}

TEST_F(LineGrammar, OutOfMemoryWhileRecordingFailsTheRead)
{
    tnc_double_vector *rows = add_data_section();
    // the read vector holds 4 entries: the fifth key needs it to grow
    const std::string contents = "[SEC]\nA = 1\nA = 1\nA = 1\nA = 1\nA = 1\n";
    const std::string path = parser_test::write_scratch_file("line_grammar_oom.txt", contents);
    FILE *file = tnc_platform_fopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    // Armed only after the scratch file is written and opened, so the failure hits an allocation
    // made during the read and not the preparation.
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_parser_read_lines(file, map_, read_), -1);
    // Switched off straight after the read, before the checks and the next file need memory.
    tnc_memory_fail_after(-1);
    tnc_platform_fclose(file);
    // The four keys recorded before the failure are kept, and the failed growth does not damage
    // the list.
    EXPECT_EQ(tnc_parser_property_vector_size(read_), 4u);
    EXPECT_EQ(errors().size(), 1u);

    const std::string rows_path = parser_test::write_scratch_file("line_grammar_oom_rows.txt", "(XZ_DATA)\n1 2 3\n");
    // The list is still full from the read above. Failing the first allocation and then the second
    // stops the read at two different points, and both have to end in -1.
    for (long n : {0L, 1L}) {
        file = tnc_platform_fopen(rows_path.c_str(), "r");
        ASSERT_NE(file, nullptr);
        tnc_memory_fail_after(n);
        EXPECT_EQ(tnc_parser_read_lines(file, map_, read_), -1) << n;
        tnc_memory_fail_after(-1);
        tnc_platform_fclose(file);
    }
    (void)rows;
}

TEST(LineGrammarHelpers, LineKinds)
{
    // An empty line counts as a comment too, so a caller that skips comments also skips empty
    // lines and must test for empty first if it needs the difference. The comment sign has to be
    // the first character: " !x" is neither kind. Blank, tab, carriage return and line feed make
    // an empty line, but a vertical tab does not.
    struct kind_case {
        const char *line;
        int empty;
        int comment;
    } const cases[] = {
        {"", 1, 1},      {" \t\r\n", 1, 1}, {"!x", 0, 1},  {"$x", 0, 1},   {" !x", 0, 0},
        {"A = 1", 0, 0}, {"\v", 0, 0},      {"[S]", 0, 0}, {"$", 0, 1},    {"!", 0, 1},
    };
    for (const kind_case &c : cases) {
        EXPECT_EQ(tnc_parser_line_is_empty(c.line), c.empty) << "[" << c.line << "]";
        EXPECT_EQ(tnc_parser_line_is_comment(c.line), c.comment) << "[" << c.line << "]";
    }
}

TEST(LineGrammarHelpers, HeadersAndSplitting)
{
    // Eight bytes hold seven characters and the terminator: "MODEL" fits, the 12 characters of
    // "LONG_SECTION" do not. The initial text shows whether the name is replaced.
    char section[8] = "old";
    int status = 0;
    EXPECT_EQ(tnc_parser_line_is_header("[MODEL] x", section, sizeof section, &status), 1);
    EXPECT_STREQ(section, "MODEL");
    // Empty brackets are a valid header and clear the name left by the call before.
    EXPECT_EQ(tnc_parser_line_is_header("[]", section, sizeof section, &status), 1);
    EXPECT_STREQ(section, "");
    EXPECT_EQ(tnc_parser_line_is_header("MODEL]", section, sizeof section, &status), 0);
    // A return of 0 has two meanings that only the status separates: 0 for a line that is no
    // header, and -1 for a header that could not be taken. Callers have to look at both.
    EXPECT_EQ(status, 0);
    // a section that does not fit the caller's buffer is refused, not written past the buffer
    EXPECT_EQ(tnc_parser_line_is_header("[LONG_SECTION]", section, sizeof section, &status), 0);
    EXPECT_EQ(status, -1);

    char key[8];
    char value[8];
    // The value runs from the equals sign to the dollar with its blanks kept, so trimming is left
    // to the converter.
    ASSERT_EQ(tnc_parser_split_line("K = v $c", key, sizeof key, value, sizeof value), 0);
    EXPECT_STREQ(key, "K");
    EXPECT_STREQ(value, " v ");
    ASSERT_EQ(tnc_parser_split_line("K=", key, sizeof key, value, sizeof value), 0);
    EXPECT_STREQ(key, "K");
    EXPECT_STREQ(value, "");
    // An empty key is not an error at this level. It is the lookup in the map that refuses it
    // later.
    ASSERT_EQ(tnc_parser_split_line("=v", key, sizeof key, value, sizeof value), 0);
    EXPECT_STREQ(key, "");
    EXPECT_STREQ(value, "v");
    // Either buffer can be the one that is too small: here the key has 11 characters, and in the
    // next call the value has 10 with its leading blank. Both are refused rather than shortened,
    // since a cut key could match another one and a cut number would change its value.
    EXPECT_EQ(tnc_parser_split_line("LONGKEYNAME = 1", key, sizeof key, value, sizeof value), -1);
    EXPECT_EQ(tnc_parser_split_line("K = 123456789", key, sizeof key, value, sizeof value), -1);
}

} // namespace
