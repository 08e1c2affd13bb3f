// Property descriptors, the descriptor vector and the property map: ownership, growth, the
// lookups in table order, and clean failure when memory runs out.
#include <gtest/gtest.h>

#include <cstring>

#include "generic/tnc_double_vector.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_rdf_properties.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "parser_test_support.h"

namespace {

// Builds a tyre descriptor where only the key, section, index, target and mask vary. The rest is
// fixed: plain value type, atof converter, default 1.5, not required, and no minimum or maximum. A
// null target is allowed and gives a row without a place in the record. The caller must delete the
// result, unless it adds it to a map, which then deletes it.
tnc_parser_property *make_property(const char *key, const char *section, int index, double *target,
                                   unsigned int mask = TNC_FITTYP_MASK_ALL)
{
    return tnc_parser_tire_property_create(key, section, index, target, DATA_TYPE_VALUE, tnc_convert_atof, 1.5,
                                           mask, 0, tnc_parser_optional_create_unset(),
                                           tnc_parser_optional_create_unset(), " ");
}

// An unset optional reads as 0.0, the same number a set zero would give, so only has_value tells
// the two apart. Setting a value turns the flag on in the same step.
TEST(ParserOptional, SetAndUnset)
{
    tnc_parser_optional unset = tnc_parser_optional_create_unset();
    EXPECT_EQ(tnc_parser_optional_has_value(&unset), 0);
    EXPECT_EQ(tnc_parser_optional_get_value(&unset), 0.0);
    tnc_parser_optional_set(&unset, -2.5);
    EXPECT_EQ(tnc_parser_optional_has_value(&unset), 1);
    EXPECT_EQ(tnc_parser_optional_get_value(&unset), -2.5);
    // Read through the fields instead of the getters, so the create function is checked on its
    // own.
    const tnc_parser_optional set = tnc_parser_optional_create_set(7.0);
    EXPECT_EQ(set.has_value, 1);
    EXPECT_EQ(set.value, 7.0);
}

// Nearly every argument gets a value of its own, so two arguments swapped inside the create
// function would show. Only the minimum is set, which checks that the two limits keep separate
// flags.
TEST(ParserProperty, TireDescriptorKeepsEveryField)
{
    double target = 0.0;
    tnc_parser_property *p = tnc_parser_tire_property_create(
        "KEY", "SECTION", 42, &target, DATA_TYPE_DOUBLE, tnc_convert_unit_length, 3.5, TNC_FITTYP_MASK_61, 1,
        tnc_parser_optional_create_set(-1.0), tnc_parser_optional_create_unset(), "a key");
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(tnc_parser_property_get_key_name(p), "KEY");
    EXPECT_STREQ(tnc_parser_property_get_section_name(p), "SECTION");
    EXPECT_STREQ(tnc_parser_property_get_key_description(p), "a key");
    EXPECT_EQ(tnc_parser_property_get_typarr_index(p), 42);
    // Compares addresses: the descriptor must point at the caller's variable, not at a copy of its
    // value.
    EXPECT_EQ(tnc_parser_property_get_property_struct_entry(p), &target);
    EXPECT_EQ(tnc_parser_property_get_entry_data_type(p), DATA_TYPE_DOUBLE);
    EXPECT_EQ(tnc_parser_property_get_read_function(p), &tnc_convert_unit_length);
    EXPECT_EQ(tnc_parser_property_get_required(p), 1);
    EXPECT_EQ(tnc_parser_property_get_default_value(p), 3.5);
    EXPECT_EQ(tnc_parser_property_has_minimum_value(p), 1);
    EXPECT_EQ(tnc_parser_property_get_minimum_value(p), -1.0);
    EXPECT_EQ(tnc_parser_property_has_maximum_value(p), 0);
    // Road types and data rows belong to road descriptors, so the tyre create function has to
    // leave them at zero and null.
    EXPECT_EQ(p->road_type_mask, 0u);
    EXPECT_EQ(tnc_parser_property_get_data_array(p), nullptr);
    tnc_parser_property_delete(p);
}

// Once the create call succeeds the descriptor owns the rows, so the test must not delete them
// itself; doing so would free them twice.
TEST(ParserProperty, RdfDescriptorOwnsItsDataArray)
{
    double target = 0.0;
    tnc_double_vector *rows = tnc_double_vector_create();
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(tnc_double_vector_push_back(rows, 1.0));
    tnc_parser_property *p = tnc_parser_rdf_property_create(
        "DUMMY", "XZ_DATA", &target, DATA_TYPE_VALUE, nullptr, TNC_ROAD_TYPE_MASK_POLYLINE, 0.0, 1,
        tnc_parser_optional_create_unset(), tnc_parser_optional_create_unset(), rows, "");
    ASSERT_NE(p, nullptr);
    // A road descriptor has no slot in the type array and no model version. It carries -1 and an
    // empty mask, so a search for a real slot such as 0 cannot hit it.
    EXPECT_EQ(tnc_parser_property_get_typarr_index(p), -1);
    EXPECT_EQ(p->fittyp_mask, 0u);
    EXPECT_EQ(tnc_parser_property_get_data_array(p), rows);
    tnc_parser_property_delete(p); // frees the rows as well (checked by the sanitizer build)
}

// The full mask accepts exactly 6, 60, 61, 62 and 70. Other numbers give 0 even with every bit
// set, among them zero and the negative -62. The match is on the whole number: the mask for 6
// refuses 60.
TEST(ParserProperty, SupportsOnlyTheKnownModelVersions)
{
    double target = 0.0;
    struct version_case {
        unsigned int mask;
        int fittyp;
        int expected;
    } const cases[] = {
        {TNC_FITTYP_MASK_ALL, 6, 1},  {TNC_FITTYP_MASK_ALL, 60, 1}, {TNC_FITTYP_MASK_ALL, 61, 1},
        {TNC_FITTYP_MASK_ALL, 62, 1}, {TNC_FITTYP_MASK_ALL, 70, 1}, {TNC_FITTYP_MASK_ALL, 5, 0},
        {TNC_FITTYP_MASK_ALL, 21, 0}, {TNC_FITTYP_MASK_ALL, 50, 0}, {TNC_FITTYP_MASK_ALL, 52, 0},
        {TNC_FITTYP_MASK_ALL, 0, 0},  {TNC_FITTYP_MASK_ALL, -62, 0}, {TNC_FITTYP_MASK_62, 62, 1},
        {TNC_FITTYP_MASK_62, 61, 0},  {TNC_FITTYP_MASK_61, 61, 1},  {TNC_FITTYP_MASK_60, 60, 1},
        {TNC_FITTYP_MASK_6, 6, 1},    {TNC_FITTYP_MASK_6, 60, 0},   {TNC_FITTYP_MASK_70, 70, 1},
        {TNC_FITTYP_MASK_NONE, 62, 0},
    };
    for (const version_case &c : cases) {
        tnc_parser_property *p = make_property("K", "S", 0, &target, c.mask);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(tnc_parser_property_supports_fittyp(p, c.fittyp), c.expected)
            << "mask " << c.mask << " fittyp " << c.fittyp;
        tnc_parser_property_delete(p);
    }
}

// Road type 1 goes with the plank bit and 2 with the polyline bit. Types 0 and 3, just outside
// that range, are refused even by the full mask.
TEST(ParserProperty, SupportsRoadTypesByBit)
{
    double target = 0.0;
    struct road_case {
        unsigned int mask;
        int road_type;
        int expected;
    } const cases[] = {
        {TNC_ROAD_TYPE_MASK_ALL, 1, 1},      {TNC_ROAD_TYPE_MASK_ALL, 2, 1},
        {TNC_ROAD_TYPE_MASK_ALL, 0, 0},      {TNC_ROAD_TYPE_MASK_ALL, 3, 0},
        {TNC_ROAD_TYPE_MASK_PLANK, 1, 1},    {TNC_ROAD_TYPE_MASK_PLANK, 2, 0},
        {TNC_ROAD_TYPE_MASK_POLYLINE, 2, 1}, {TNC_ROAD_TYPE_MASK_POLYLINE, 1, 0},
    };
    for (const road_case &c : cases) {
        tnc_parser_property *p = tnc_parser_rdf_property_create(
            "K", "S", &target, DATA_TYPE_VALUE, tnc_convert_atof, c.mask, 0.0, 0, tnc_parser_optional_create_unset(),
            tnc_parser_optional_create_unset(), nullptr, "");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(tnc_parser_property_supports_road_type(p, c.road_type), c.expected)
            << "mask " << c.mask << " road type " << c.road_type;
        tnc_parser_property_delete(p);
    }
}

// Starts with one slot so that growth shows early. The third push needs 3 slots and doubles 2 to
// 4, the fourth fits, and the fifth doubles 4 to 8. The same pointer is pushed five times, and
// each push counts, so the vector does not filter duplicates.
TEST(ParserPropertyVector, GrowsByDoublingAndComparesPointers)
{
    double target = 0.0;
    tnc_parser_property_vector *v = tnc_parser_property_vector_create(1);
    ASSERT_NE(v, nullptr);
    tnc_parser_property *a = make_property("A", "S", 0, &target);
    tnc_parser_property *twin = make_property("A", "S", 0, &target);
    const size_t expected_capacity[] = {1, 2, 4, 4, 8};
    for (size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(tnc_parser_property_vector_push_back(v, a), 0);
        EXPECT_EQ(tnc_parser_property_vector_size(v), i + 1);
        EXPECT_EQ(tnc_parser_property_vector_capacity(v), expected_capacity[i]);
    }
    EXPECT_EQ(tnc_parser_property_vector_get(v, 4), a);
    EXPECT_EQ(tnc_parser_property_vector_has_node(v, a), 1);
    // same key and section, different node
    EXPECT_EQ(tnc_parser_property_vector_has_node(v, twin), 0);
    // The vector holds the same descriptor five times. Deleting the vector must leave it alone,
    // since it is deleted once by hand just below.
    tnc_parser_property_vector_delete(v); // lists, does not own
    tnc_parser_property_delete(a);
    tnc_parser_property_delete(twin);
}

// Two pushes fill both slots, so the third cannot succeed without an allocation. After it fails,
// size and capacity must still be 2, and the same push must work once memory is back.
TEST(ParserPropertyVector, FailedGrowthLeavesTheVectorUnchanged)
{
    double target = 0.0;
    tnc_parser_property *a = make_property("A", "S", 0, &target);
    tnc_parser_property_vector *v = tnc_parser_property_vector_create(2);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(tnc_parser_property_vector_push_back(v, a), 0);
    ASSERT_EQ(tnc_parser_property_vector_push_back(v, a), 0);
    // With 0 the very next allocation fails. The setting stays in force until it is reset with -1.
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_parser_property_vector_push_back(v, a), -1);
    // Reset before anything else allocates, or the retry below and the tests that follow would
    // fail as well.
    tnc_memory_fail_after(-1);
    EXPECT_EQ(tnc_parser_property_vector_size(v), 2u);
    EXPECT_EQ(tnc_parser_property_vector_capacity(v), 2u);
    // The retry now grows the vector from 2 to 4 slots, which shows that the failed attempt left
    // it usable.
    EXPECT_EQ(tnc_parser_property_vector_push_back(v, a), 0);
    EXPECT_EQ(tnc_parser_property_vector_capacity(v), 4u);
    tnc_parser_property_vector_delete(v);
    tnc_parser_property_delete(a);
}

// Runs the creation again and again, with the failure placed at a later allocation each time. The
// two points are the vector itself and its slots. If the second fails, the first has to be
// released and null returned.
TEST(ParserPropertyVector, CreationFailsCleanly)
{
    const long points = parser_test::for_each_allocation_failure(
        [] {
            tnc_parser_property_vector *v = tnc_parser_property_vector_create(300);
            // Noted before the delete, because the pointer may not be used afterwards. On the
            // failing runs the delete call receives null and has to accept it.
            const bool made = v != nullptr;
            tnc_parser_property_vector_delete(v);
            return made;
        },
        [](bool made, long n) { EXPECT_FALSE(made) << "failure point " << n; });
    EXPECT_EQ(points, 2);
}

// Three descriptors overlap on purpose: a and b share index 17 but differ in section, while a and
// c share key and section but differ in index. c also has no target and supports only version 60.
// The map is created for 2 entries and takes 3, so its list has to grow too.
TEST(ParserPropertyMap, LookupsReturnTheFirstMatchInOrder)
{
    double first = 0.0;
    double second = 0.0;
    tnc_parser_property_map *map = tnc_parser_property_map_create(2);
    ASSERT_NE(map, nullptr);
    tnc_parser_property *a = make_property("KEY", "ONE", 17, &first);
    tnc_parser_property *b = make_property("KEY", "TWO", 17, &second);
    tnc_parser_property *c = make_property("KEY", "ONE", 18, nullptr, TNC_FITTYP_MASK_60);
    ASSERT_EQ(tnc_parser_property_map_add_property(map, a), 0);
    ASSERT_EQ(tnc_parser_property_map_add_property(map, b), 0);
    ASSERT_EQ(tnc_parser_property_map_add_property(map, c), 0);
    EXPECT_EQ(tnc_parser_property_map_size(map), 3u);

    // Both a and c match KEY in ONE; a wins because it was added first.
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KEY", "ONE"), a);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KEY", "TWO"), b);
    // From here to the null key, every lookup must miss. Key and section are compared whole and
    // with case, so "key", "One", a trailing space and the prefix "KE" all fail, and a null key
    // gives null.
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "key", "ONE"), nullptr);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KEY", "One"), nullptr);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KEY", "ONE "), nullptr);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KE", "ONE"), nullptr);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "KEY", "THREE"), nullptr);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, nullptr, "ONE"), nullptr);

    // Index 17 belongs to a and b, and again the one added first is returned.
    EXPECT_EQ(tnc_parser_property_map_get_with_typarr_idx(map, 17), a);
    EXPECT_EQ(tnc_parser_property_map_get_with_typarr_idx(map, 18), c);
    EXPECT_EQ(tnc_parser_property_map_get_with_typarr_idx(map, 19), nullptr);

    // All three match: a and b through the full mask, c through its mask for 60.
    tnc_parser_property_vector *with_60 = tnc_parser_property_map_get_with_fittyp(map, 60);
    ASSERT_NE(with_60, nullptr);
    EXPECT_EQ(tnc_parser_property_vector_size(with_60), 3u);
    // The result vector starts with 256 slots however few descriptors match.
    EXPECT_EQ(tnc_parser_property_vector_capacity(with_60), 256u);
    // c drops out because its mask holds only 60; a and b stay in the order they were added.
    tnc_parser_property_vector *with_62 = tnc_parser_property_map_get_with_fittyp(map, 62);
    ASSERT_NE(with_62, nullptr);
    ASSERT_EQ(tnc_parser_property_vector_size(with_62), 2u);
    EXPECT_EQ(tnc_parser_property_vector_get(with_62, 0), a);
    EXPECT_EQ(tnc_parser_property_vector_get(with_62, 1), b);
    // No descriptor can match 63, yet the result is an empty vector and not null. Callers can
    // therefore tell "nothing matches" from a failed allocation, which gives null.
    tnc_parser_property_vector *with_63 = tnc_parser_property_map_get_with_fittyp(map, 63);
    ASSERT_NE(with_63, nullptr);
    EXPECT_EQ(tnc_parser_property_vector_size(with_63), 0u);

    // c is missing here because it has no target in a record.
    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(tnc_parser_property_vector_size(entries), 2u);
    EXPECT_EQ(tnc_parser_property_vector_get(entries, 0), a);
    EXPECT_EQ(tnc_parser_property_vector_get(entries, 1), b);

    // The caller owns these vectors but not the descriptors in them. Their entries would dangle
    // once the map is deleted.
    tnc_parser_property_vector_delete(with_60);
    tnc_parser_property_vector_delete(with_62);
    tnc_parser_property_vector_delete(with_63);
    tnc_parser_property_vector_delete(entries);
    tnc_parser_property_map_delete(map); // deletes a, b and c
}

// The keyed lookup agrees with a walk of the list in table order for every row of the tyre table,
// also for a descriptor added after a lookup and when the index cannot be built for lack of memory.
TEST(ParserPropertyMap, KeyedLookupAgreesWithTheListInTableOrder)
{
    tnc_tyre_properties record{};
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&record);
    ASSERT_NE(map, nullptr);
    // The reference answer: a plain walk over the map's list that avoids the lookup under test,
    // and so does not depend on its index.
    const auto first_in_list = [map](const char *key, const char *section) -> const tnc_parser_property * {
        for (size_t i = 0; i < map->property_vector->size; ++i) {
            const tnc_parser_property *p = map->property_vector->items[i];
            if (std::strcmp(p->key_name, key) == 0 && std::strcmp(p->section_name, section) == 0) {
                return p;
            }
        }
        return nullptr;
    };
    // Compares pointers, not names. Where a key and section occur twice, the lookup must return
    // the earlier row, even when the loop stands on the later one.
    const auto check_every_row = [&] {
        for (size_t i = 0; i < map->property_vector->size; ++i) {
            const tnc_parser_property *p = map->property_vector->items[i];
            EXPECT_EQ(tnc_parser_property_map_get_with_key(map, p->key_name, p->section_name),
                      first_in_list(p->key_name, p->section_name))
                << p->key_name << " " << p->section_name;
        }
    };
    // Looks up every row before anything is added, so the additions below meet a map whose lookup
    // is already in use.
    check_every_row();
    // A duplicate of an existing key and a new key, added after lookups.
    tnc_parser_property *duplicate = make_property("FITTYP", "MODEL", 3, nullptr);
    tnc_parser_property *added = make_property("ADDED", "MODEL", 3, nullptr);
    ASSERT_EQ(tnc_parser_property_map_add_property(map, duplicate), 0);
    ASSERT_EQ(tnc_parser_property_map_add_property(map, added), 0);
    // The duplicate lands at the end of the list, behind the table's own FITTYP row, so that row
    // must still win.
    EXPECT_NE(tnc_parser_property_map_get_with_key(map, "FITTYP", "MODEL"), duplicate);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "ADDED", "MODEL"), added);
    // Adding drops the index; without memory the lookup walks the list.
    tnc_parser_property *late = make_property("LATE", "MODEL", 3, nullptr);
    // Added while memory is still available and with no lookup in between. The next lookup
    // therefore finds no index ready.
    ASSERT_EQ(tnc_parser_property_map_add_property(map, late), 0);
    tnc_memory_fail_after(0);
    EXPECT_EQ(tnc_parser_property_map_get_with_key(map, "LATE", "MODEL"), late);
    // The whole table, the duplicate included, must give the same answers with every allocation
    // failing.
    check_every_row();
    tnc_memory_fail_after(-1);
    // With memory back the lookup can use an index again, and its answers must not change.
    check_every_row();
    // The map also owns the three descriptors added here, so they are not deleted one by one.
    tnc_parser_property_map_delete(map);
}

// Pins the size of the tyre table: a row added to it or taken out changes the counts below, which
// then have to be updated together.
TEST(ParserPropertyMap, TyreMapHoldsTheWholeTable)
{
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof record);
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&record);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(tnc_parser_property_vector_size(map->property_vector), 373u);
    EXPECT_EQ(tnc_parser_property_vector_capacity(map->property_vector), 512u);
    const tnc_parser_property *slot17 = tnc_parser_property_map_get_with_typarr_idx(map, 17);
    ASSERT_NE(slot17, nullptr);
    EXPECT_STREQ(slot17->key_name, "LKYC");
    // These versions are supported by no row of the table, so each gives an empty vector, not
    // null.
    for (int fittyp : {5, 21, 50, 52}) {
        tnc_parser_property_vector *none = tnc_parser_property_map_get_with_fittyp(map, fittyp);
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(tnc_parser_property_vector_size(none), 0u) << fittyp;
        tnc_parser_property_vector_delete(none);
    }
    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map);
    ASSERT_NE(entries, nullptr);
    // Of the 373 rows, 341 are listed as record entries; the other 32 are left out.
    EXPECT_EQ(tnc_parser_property_vector_size(entries), 341u);
    tnc_parser_property_vector_delete(entries);
    const tnc_parser_property *fittyp = tnc_parser_property_map_get_with_key(map, "FITTYP", "MODEL");
    ASSERT_NE(fittyp, nullptr);
    // The descriptor points straight into the record passed at creation, so that record has to
    // stay alive as long as values are written through the map.
    EXPECT_EQ(fittyp->property_struct_entry, &record.model.FITTYP);
    tnc_parser_property_map_delete(map);
}

// Checks the road table row by row and by position, so changing the order of its rows fails here
// as well as changing their content.
TEST(ParserPropertyMap, RdfMapHoldsTheRoadDataTable)
{
    tnc_rdf_properties record;
    std::memset(&record, 0, sizeof record);
    tnc_parser_property_map *map = tnc_parser_rdf_property_map_create(&record);
    ASSERT_NE(map, nullptr);
    // Has to be an ASSERT: the loop below reads 17 rows by position and would run past the end of
    // a shorter list.
    ASSERT_EQ(tnc_parser_property_map_size(map), 17u);
    // One expected row. LENGTH appears under both UNITS and PARAMETERS and goes to two different
    // fields, so the section is needed to tell them apart. METHOD has a null field: the key is
    // known, but its value has no place in the record.
    struct row {
        const char *key;
        const char *section;
        double *field;
        unsigned int road_types;
        int required;
    } const rows[] = {
        {"LENGTH", "UNITS", &record.length, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"FORCE", "UNITS", &record.force, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"ANGLE", "UNITS", &record.angle, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"MASS", "UNITS", &record.mass, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"TIME", "UNITS", &record.time, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"METHOD", "MODEL", nullptr, TNC_ROAD_TYPE_MASK_POLYLINE, 0},
        {"ROAD_TYPE", "MODEL", &record.ROAD_TYPE, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"OFFSET", "PARAMETERS", &record.OFFSET, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"ROTATION_ANGLE_XY_PLANE", "PARAMETERS", &record.ROTATION_ANGLE_XY_PLANE, TNC_ROAD_TYPE_MASK_ALL, 1},
        {"MU", "PARAMETERS", &record.MU, TNC_ROAD_TYPE_MASK_ALL, 0},
        {"DRUM_RADIUS", "PARAMETERS", &record.DRUM_RADIUS, TNC_ROAD_TYPE_MASK_ALL, 0},
        {"START", "PARAMETERS", &record.START, TNC_ROAD_TYPE_MASK_PLANK, 1},
        {"HEIGHT", "PARAMETERS", &record.HEIGHT, TNC_ROAD_TYPE_MASK_PLANK, 1},
        {"LENGTH", "PARAMETERS", &record.LENGTH, TNC_ROAD_TYPE_MASK_PLANK, 1},
        {"DIRECTION", "PARAMETERS", &record.DIRECTION, TNC_ROAD_TYPE_MASK_PLANK, 1},
        {"BEVEL_EDGE_LENGTH", "PARAMETERS", &record.BEVEL_EDGE_LENGTH, TNC_ROAD_TYPE_MASK_PLANK, 1},
        {"DUMMY", "XZ_DATA", &record.DUMMY, TNC_ROAD_TYPE_MASK_POLYLINE, 1},
    };
    for (size_t i = 0; i < 17; ++i) {
        const tnc_parser_property *p = tnc_parser_property_vector_get(map->property_vector, i);
        EXPECT_STREQ(p->key_name, rows[i].key) << i;
        EXPECT_STREQ(p->section_name, rows[i].section) << i;
        EXPECT_EQ(p->property_struct_entry, rows[i].field) << rows[i].key;
        EXPECT_EQ(p->road_type_mask, rows[i].road_types) << rows[i].key;
        EXPECT_EQ(p->required, rows[i].required) << rows[i].key;
        EXPECT_EQ(p->typarr_index, -1);
        EXPECT_EQ(p->fittyp_mask, 0u);
        EXPECT_EQ(p->entry_data_type, DATA_TYPE_VALUE);
        // only the data-section descriptor has rows, and it alone has no converter
        EXPECT_EQ(p->data_array != nullptr, i == 16) << rows[i].key;
        EXPECT_EQ(p->read_func == nullptr, i == 16) << rows[i].key;
    }
    const tnc_parser_property *road_type = tnc_parser_property_map_get_with_key(map, "ROAD_TYPE", "MODEL");
    // The limits 1 and 2 are the same two road types that the plank and polyline masks stand for.
    EXPECT_EQ(tnc_parser_property_get_minimum_value(road_type), 1.0);
    EXPECT_EQ(tnc_parser_property_get_maximum_value(road_type), 2.0);
    // MU is not required, so its default matters when a file leaves it out.
    EXPECT_EQ(tnc_parser_property_get_default_value(tnc_parser_property_map_get_with_key(map, "MU", "PARAMETERS")),
              1.0);
    tnc_parser_property_map_delete(map);
}

// Whichever allocation fails, the caller must get null and not a partly filled map, and whatever
// was already built has to be released. This includes the key index: creation fails without it,
// while a later lookup can do without.
TEST(ParserPropertyMap, MapCreationFailsCleanlyAtEveryAllocation)
{
    tnc_tyre_properties tyre;
    std::memset(&tyre, 0, sizeof tyre);
    const long tyre_points = parser_test::for_each_allocation_failure(
        [&tyre] {
            tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&tyre);
            const bool made = map != nullptr;
            tnc_parser_property_map_delete(map);
            return made;
        },
        [](bool made, long n) { EXPECT_FALSE(made) << "failure point " << n; });
    // the holder, the list and its slots, the block of the 373 descriptors and the key index
    EXPECT_GE(tyre_points, 5);

    tnc_rdf_properties road;
    std::memset(&road, 0, sizeof road);
    const long road_points = parser_test::for_each_allocation_failure(
        [&road] {
            tnc_parser_property_map *map = tnc_parser_rdf_property_map_create(&road);
            const bool made = map != nullptr;
            tnc_parser_property_map_delete(map);
            return made;
        },
        [](bool made, long n) { EXPECT_FALSE(made) << "failure point " << n; });
    // More failure points than the table has rows, which ensures that the failures reach well into
    // the building of the table.
    EXPECT_GT(road_points, 17);
}

// One map serves all the runs, so a failed query must leave it intact for the next. The failures
// are set only after the map exists, and so hit the result vectors alone.
TEST(ParserPropertyMap, DerivedVectorsFailCleanly)
{
    tnc_tyre_properties tyre;
    std::memset(&tyre, 0, sizeof tyre);
    tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&tyre);
    ASSERT_NE(map, nullptr);
    const auto expect_null = [](bool made, long n) { EXPECT_FALSE(made) << "failure point " << n; };
    // each vector starts with 256 slots and must grow once for the tyre table
    EXPECT_EQ(parser_test::for_each_allocation_failure(
                  [map] {
                      // The three points are the vector, its first 256 slots and one growth: 341
                      // entries do not fit in 256 but do fit in 512. If the growth fails, the
                      // partly filled vector must be released and null returned, not a shortened
                      // list.
                      tnc_parser_property_vector *v = tnc_parser_property_map_get_struct_entries(map);
                      tnc_parser_property_vector_delete(v);
                      return v != nullptr;
                  },
                  expect_null),
              3);
    EXPECT_EQ(parser_test::for_each_allocation_failure(
                  [map] {
                      // Again three points, so the rows for version 62 must number more than 256
                      // and no more than 512. A table change that crosses either limit alters this
                      // count.
                      tnc_parser_property_vector *v = tnc_parser_property_map_get_with_fittyp(map, 62);
                      tnc_parser_property_vector_delete(v);
                      return v != nullptr;
                  },
                  expect_null),
              3);
    tnc_parser_property_map_delete(map);
}

} // namespace
