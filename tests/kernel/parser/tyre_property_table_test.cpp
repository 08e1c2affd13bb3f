// The tyre property table: its shape (rows, sections, kinds of rows, array slots), the binding
// of every row to its own field of the record, and a few rows whose values are easy to get wrong.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "kernel/parser/tnc_parser_property.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/parser/tnc_tyre_property_table.h"

namespace {

constexpr int kTyparrSize = 400;

class TyrePropertyTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&record_, 0, sizeof(record_));
        map_ = tnc_parser_tire_property_map_create(&record_);
        ASSERT_NE(map_, nullptr);
        const tnc_parser_property_vector *v = map_->property_vector;
        for (size_t i = 0; i < tnc_parser_property_vector_size(v); ++i) {
            rows_.push_back(tnc_parser_property_vector_get(v, i));
        }
    }
    void TearDown() override { tnc_parser_property_map_delete(map_); }

    const tnc_parser_property *find(const char *key, const char *section) const
    {
        return tnc_parser_property_map_get_with_key(map_, key, section);
    }

    tnc_tyre_properties record_;
    tnc_parser_property_map *map_ = nullptr;
    std::vector<const tnc_parser_property *> rows_;
};

TEST_F(TyrePropertyTable, HasTheRowsOfEachSection)
{
    ASSERT_EQ(rows_.size(), 373u);
    EXPECT_EQ(tnc_parser_property_vector_capacity(map_->property_vector), 512u);
    const std::map<std::string, int> expected = {
        {"MDI_HEADER", 3},
        {"MODEL", 23},
        {"UNITS", 6},
        {"DIMENSION", 5},
        {"OPERATING_CONDITIONS", 7},
        {"INERTIA", 7},
        {"VERTICAL", 25},
        {"STRUCTURAL", 22},
        {"CONTACT_PATCH", 21},
        {"INFLATION_PRESSURE_RANGE", 2},
        {"VERTICAL_FORCE_RANGE", 2},
        {"LONG_SLIP_RANGE", 2},
        {"SLIP_ANGLE_RANGE", 2},
        {"INCLINATION_ANGLE_RANGE", 2},
        {"SCALING_COEFFICIENTS", 34},
        {"LONGITUDINAL_COEFFICIENTS", 29},
        {"OVERTURNING_COEFFICIENTS", 15},
        {"LATERAL_COEFFICIENTS", 47},
        {"ROLLING_COEFFICIENTS", 8},
        {"ALIGNING_COEFFICIENTS", 35},
        {"TURNSLIP_COEFFICIENTS", 19},
        {"TVX_COEFFICIENTS", 57},
    };
    std::map<std::string, int> counted;
    std::set<std::pair<std::string, std::string>> keys;
    for (const tnc_parser_property *p : rows_) {
        ++counted[tnc_parser_property_get_section_name(p)];
        // A key is unique within its section, so every row can be reached by its key.
        EXPECT_TRUE(keys.emplace(p->key_name, p->section_name).second) << p->key_name << " in " << p->section_name;
        EXPECT_EQ(find(p->key_name, p->section_name), p) << p->key_name;
    }
    EXPECT_EQ(counted, expected);
}

TEST_F(TyrePropertyTable, SplitsIntoIgnoredUnitArrayOnlyAndStoredRows)
{
    int ignored = 0, units = 0, array_only = 0, stored = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const tnc_parser_property *p = rows_[i];
        const bool has_target = tnc_parser_property_get_property_struct_entry(p) != nullptr;
        const bool has_slot = tnc_parser_property_get_typarr_index(p) != -1;
        if (!has_target && !has_slot) {
            ++ignored;
            EXPECT_LT(i, 17u) << p->key_name;  // the ignored keys open the table
            EXPECT_STREQ(tnc_parser_property_get_key_description(p), "") << p->key_name;
        } else if (has_target && !has_slot) {
            ++units;
            EXPECT_STREQ(p->section_name, "UNITS");
            // Only declarations whose factor to SI is 1 pass.
            ASSERT_TRUE(tnc_parser_property_has_minimum_value(p));
            ASSERT_TRUE(tnc_parser_property_has_maximum_value(p));
            EXPECT_EQ(tnc_parser_property_get_minimum_value(p), 1.0);
            EXPECT_EQ(tnc_parser_property_get_maximum_value(p), 1.0);
            EXPECT_NE(tnc_parser_property_get_read_function(p), &tnc_convert_atof) << p->key_name;
        } else if (!has_target) {
            ++array_only;
            EXPECT_GE(i, 358u) << p->key_name;  // the array-only keys close it
        } else {
            ++stored;
        }
        EXPECT_NE(tnc_parser_property_get_read_function(p), nullptr) << p->key_name;
        EXPECT_EQ(p->road_type_mask, 0u) << p->key_name;
        EXPECT_EQ(tnc_parser_property_get_data_array(p), nullptr) << p->key_name;
        EXPECT_NE(tnc_parser_property_get_key_description(p), nullptr) << p->key_name;
    }
    EXPECT_EQ(ignored, 17);
    EXPECT_EQ(units, 6);
    EXPECT_EQ(array_only, 15);
    EXPECT_EQ(stored, 335);

    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map_);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(tnc_parser_property_vector_size(entries), 341u);
    tnc_parser_property_vector_delete(entries);
}

TEST_F(TyrePropertyTable, OwnsEveryArraySlotOnceExceptTheListedGapsAndSlot17)
{
    std::set<int> gaps = {3, 4, 57, 88, 162, 164, 165, 166, 167, 179, 217, 225, 239};
    for (int i = 362; i < kTyparrSize; ++i) {
        gaps.insert(i);
    }
    std::map<int, std::vector<std::string>> by_slot;
    for (const tnc_parser_property *p : rows_) {
        const int idx = tnc_parser_property_get_typarr_index(p);
        ASSERT_GE(idx, -1) << p->key_name;
        ASSERT_LT(idx, kTyparrSize) << p->key_name;
        if (idx >= 0) {
            by_slot[idx].push_back(p->key_name);
        }
    }
    for (int i = 0; i < kTyparrSize; ++i) {
        const auto it = by_slot.find(i);
        if (gaps.count(i) != 0) {
            EXPECT_EQ(it, by_slot.end()) << "slot " << i << " should have no owner";
        } else if (i == 17) {
            ASSERT_NE(it, by_slot.end());
            EXPECT_EQ(it->second, (std::vector<std::string>{"LKYC", "LKC"}));
        } else {
            ASSERT_NE(it, by_slot.end()) << "slot " << i << " has no owner";
            EXPECT_EQ(it->second.size(), 1u) << "slot " << i << " shared by " << it->second[0] << " and others";
        }
    }
    EXPECT_EQ(by_slot.size(), static_cast<size_t>(kTyparrSize) - gaps.size());
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 17)->key_name, "LKYC");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 0)->key_name, "USE_MODE");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 1)->key_name, "FITTYP");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 2)->key_name, "TYRESIDE");
}

// Every target is a distinct double inside the bound record, and none is a derived value.
TEST_F(TyrePropertyTable, BindsEveryTargetToItsOwnFieldOfTheRecord)
{
    const char *begin = reinterpret_cast<const char *>(&record_);
    const char *end = begin + sizeof(record_);
    const std::set<const double *> derived = {
        &record_.derived.pressure_increment,
        &record_.vertical.Q_FZ1,
        &record_.longitudinal_structure.belt_rim_stiffness_x,
        &record_.longitudinal_structure.static_residual_stiffness_x,
        &record_.lateral_structure.belt_rim_damping_yaw,
        &record_.yaw_structure.static_carcass_stiffness_yaw,
    };
    std::set<const double *> targets;
    for (const tnc_parser_property *p : rows_) {
        const double *t = tnc_parser_property_get_property_struct_entry(p);
        if (t == nullptr) {
            continue;
        }
        const char *c = reinterpret_cast<const char *>(t);
        EXPECT_TRUE(c >= begin && c + sizeof(double) <= end) << p->key_name;
        EXPECT_TRUE(targets.insert(t).second) << p->key_name << " shares its field";
        EXPECT_EQ(derived.count(t), 0u) << p->key_name;
    }
    EXPECT_EQ(targets.size(), 341u);

    // Through the map, the named fields receive the values.
    struct Binding {
        const char *key;
        const char *section;
        const double *field;
    };
    const Binding bindings[] = {
        {"FITTYP", "MODEL", &record_.model.FITTYP},
        {"USE_MODE", "MODEL", &record_.model_settings.USE_MODE},
        {"MASS", "INERTIA", &record_.inertia.MASS},
        {"MASS", "UNITS", &record_.units.MASS},
        {"LFZO", "SCALING_COEFFICIENTS", &record_.general.LFZO},
        {"LMUX", "SCALING_COEFFICIENTS", &record_.longitudinal.LMUX},
        {"LKYC", "SCALING_COEFFICIENTS", &record_.lateral.LKYC},
        {"LKZC", "SCALING_COEFFICIENTS", &record_.aligning.LKZC},
        {"LMY", "SCALING_COEFFICIENTS", &record_.rolling.LMY},
        {"LVMX", "SCALING_COEFFICIENTS", &record_.overturning.LVMX},
        {"PECP1", "TURNSLIP_COEFFICIENTS", &record_.general.PECP1},
        {"PDXP1", "TURNSLIP_COEFFICIENTS", &record_.longitudinal.PDXP1},
        {"QDRP1", "TURNSLIP_COEFFICIENTS", &record_.aligning.QDRP1},
        {"ROAD_INCREMENT", "MODEL", &record_.contact.ROAD_INCREMENT},
        {"VXLOW", "MODEL", &record_.model_settings.VXLOW},
        {"TV_MODEL", "MODEL", &record_.thermal_conditions.TV_MODEL},
        {"INITCOREAIR", "OPERATING_CONDITIONS", &record_.initial_temperatures.INITCOREAIR},
        {"TAMB", "OPERATING_CONDITIONS", &record_.thermal_conditions.TAMB},
        {"ALSL", "TVX_COEFFICIENTS", &record_.tvx.ALSL},
        {"Q_FZ2", "VERTICAL", &record_.vertical.Q_FZ2},
        {"Q_CAM", "VERTICAL", &record_.vertical.Q_CAM},
        {"DAMP_VLOW", "STRUCTURAL", &record_.structural_damping.DAMP_VLOW},
        {"PCMZ1", "STRUCTURAL", &record_.yaw_structure.PCMZ1},
        {"CAMMAX", "INCLINATION_ANGLE_RANGE", &record_.operating_ranges.CAMMAX},
        {"TEMPERATURE", "UNITS", &record_.units.TEMPERATURE},
    };
    for (const Binding &b : bindings) {
        const tnc_parser_property *p = find(b.key, b.section);
        ASSERT_NE(p, nullptr) << b.key;
        EXPECT_EQ(tnc_parser_property_get_property_struct_entry(p), b.field) << b.key << " in " << b.section;
    }
}

TEST_F(TyrePropertyTable, MarksTheThermalRowsAsPlainDoubles)
{
    int plain = 0;
    for (const tnc_parser_property *p : rows_) {
        const bool thermal = std::strcmp(p->section_name, "TVX_COEFFICIENTS") == 0 ||
                             std::strcmp(p->key_name, "TV_MODEL") == 0 || std::strncmp(p->key_name, "INIT", 4) == 0 ||
                             std::strcmp(p->key_name, "TROAD") == 0 || std::strcmp(p->key_name, "TAMB") == 0;
        EXPECT_EQ(tnc_parser_property_get_entry_data_type(p), thermal ? DATA_TYPE_DOUBLE : DATA_TYPE_VALUE)
            << p->key_name;
        plain += thermal ? 1 : 0;
    }
    EXPECT_EQ(plain, 63);
}

// Counts per model version taken from the key list; a row with a wrong mask changes them.
TEST_F(TyrePropertyTable, ValidRowsPerModelVersion)
{
    struct Expected {
        int version;
        int valid;
        int valid_with_target;
        int required;
    };
    const Expected expected[] = {
        {6, 167, 149, 5}, {60, 237, 218, 5}, {61, 267, 254, 5}, {62, 276, 263, 5}, {70, 340, 327, 68},
    };
    for (const Expected &e : expected) {
        int valid = 0, with_target = 0, required = 0;
        for (const tnc_parser_property *p : rows_) {
            if (!tnc_parser_property_supports_fittyp(p, e.version)) {
                continue;
            }
            ++valid;
            with_target += tnc_parser_property_get_property_struct_entry(p) != nullptr ? 1 : 0;
            required += tnc_parser_property_get_required(p);
        }
        EXPECT_EQ(valid, e.valid) << "FITTYP " << e.version;
        EXPECT_EQ(with_target, e.valid_with_target) << "FITTYP " << e.version;
        EXPECT_EQ(required, e.required) << "FITTYP " << e.version;
    }

    std::set<std::string> required_everywhere;
    int bounded_min = 0, bounded_max = 0;
    for (const tnc_parser_property *p : rows_) {
        if (tnc_parser_property_get_required(p) && p->fittyp_mask == TNC_FITTYP_MASK_ALL) {
            required_everywhere.insert(p->key_name);
        }
        bounded_min += tnc_parser_property_has_minimum_value(p);
        bounded_max += tnc_parser_property_has_maximum_value(p);
    }
    EXPECT_EQ(required_everywhere,
              (std::set<std::string>{"FITTYP", "UNLOADED_RADIUS", "WIDTH", "RIM_RADIUS", "FNOMIN"}));
    EXPECT_EQ(bounded_min, 87);
    EXPECT_EQ(bounded_max, 70);
}

// Rows with unusual values: negative or fractional defaults, open bounds, odd masks, converters.
TEST_F(TyrePropertyTable, RowsWithDistinctiveValues)
{
    struct Row {
        const char *key;
        const char *section;
        int index;
        double default_value;
        unsigned int mask;
        int required;
        bool has_min;
        double min;
        bool has_max;
        double max;
    };
    const unsigned int ge60 = 1 | 2 | 4 | 16, ge61 = 1 | 2 | 16, ge62 = 1 | 16;
    const Row rows[] = {
        {"FITTYP", "MODEL", 1, 0, 255, 1, true, 6, true, 70},
        {"TYRESIDE", "MODEL", 2, 1, 255, 0, false, 0, false, 0},
        {"LONGVL", "MODEL", 5, 100, 255, 0, true, 1e-5, false, 0},
        {"ROAD_INCREMENT", "MODEL", 223, 0.001, ge60, 0, true, 0.001, false, 0},
        {"TV_MODEL", "MODEL", 361, 0, 16, 1, true, 0, true, 3},
        {"RIM_RADIUS", "DIMENSION", 8, 0, 255, 1, true, 0, false, 0},
        {"INFLPRES", "OPERATING_CONDITIONS", 269, 200000, ge61, 0, true, 1e-5, false, 0},
        {"INITTREAD", "OPERATING_CONDITIONS", 355, 315, 16, 1, true, 200, true, 475},
        {"BELT_IYY", "INERTIA", 161, 0, ge60, 0, false, 0, false, 0},
        {"VERTICAL_DAMPING", "VERTICAL", 15, 50, 255, 0, false, 0, false, 0},
        {"DREFF", "VERTICAL", 11, 0.24, 255, 0, false, 0, false, 0},
        {"Q_FCY2", "VERTICAL", 198, 0, ge62, 0, false, 0, false, 0},
        {"DAMP_RESIDUAL", "STRUCTURAL", 183, 0.002, ge60, 0, true, 1e-5, false, 0},
        {"DAMP_VLOW", "STRUCTURAL", 184, 0.00125, ge60, 0, false, 0, false, 0},
        {"Q_RB2", "CONTACT_PATCH", 209, -1.67, ge61, 0, false, 0, false, 0},
        {"Q_A1", "CONTACT_PATCH", 174, 0, 4, 0, false, 0, false, 0},
        {"ELLIPS_NLENGTH", "CONTACT_PATCH", 268, 10, ge60, 0, true, 2, false, 0},
        {"LSGKP", "SCALING_COEFFICIENTS", 51, 1, 8, 0, false, 0, false, 0},
        {"PRESMIN", "INFLATION_PRESSURE_RANGE", 271, -1, ge61, 0, false, 0, false, 0},
        {"FZMIN", "VERTICAL_FORCE_RANGE", 20, 100, 255, 0, false, 0, false, 0},
        {"ALPMIN", "SLIP_ANGLE_RANGE", 24, -1.58, 255, 0, false, 0, false, 0},
        {"PDX2", "LONGITUDINAL_COEFFICIENTS", 62, -0.15, 255, 0, false, 0, false, 0},
        {"PTX3", "LONGITUDINAL_COEFFICIENTS", 80, 0, 8, 0, false, 0, false, 0},
        {"QSX14", "OVERTURNING_COEFFICIENTS", 220, 0, ge61, 0, false, 0, false, 0},
        {"PCY2", "LATERAL_COEFFICIENTS", 89, 0, 0, 0, false, 0, false, 0},
        {"PKY1", "LATERAL_COEFFICIENTS", 98, -20, 255, 0, false, 0, false, 0},
        {"PKY6", "LATERAL_COEFFICIENTS", 84, -1, ge60, 0, false, 0, false, 0},
        {"PTY3", "LATERAL_COEFFICIENTS", 169, 0, 0, 0, false, 0, false, 0},
        {"QSY7", "ROLLING_COEFFICIENTS", 170, 0.85, ge61, 0, false, 0, false, 0},
        {"QDZ8", "ALIGNING_COEFFICIENTS", 143, -0.1, 255, 0, false, 0, false, 0},
        {"QTZ1", "ALIGNING_COEFFICIENTS", 158, 0, 8, 0, false, 0, false, 0},
        {"PHYP4", "TURNSLIP_COEFFICIENTS", 251, -4, ge60, 0, false, 0, false, 0},
        {"PEYV1", "TVX_COEFFICIENTS", 360, 0, 16, 1, true, -0.5, true, 0.5},
        {"QRR_EM", "TVX_COEFFICIENTS", 339, 5900000, 16, 1, true, 10000, true, 1e9},
        {"QRR_VX", "TVX_COEFFICIENTS", 341, -0.3, 16, 1, true, -1, true, -0.001},
        {"CPRHO", "TVX_COEFFICIENTS", 342, 2100000, 16, 1, true, 10000, true, 10000000.0},
        {"USER_SUB_ID", "MODEL", -1, 0, 8 | 4 | 2, 0, false, 0, false, 0},
        {"TIME_SWITCH_INTEG", "MODEL", -1, 0, 4 | 2, 0, false, 0, false, 0},
        {"Q_LOS1", "CONTACT_PATCH", 212, 0.01, 4, 0, false, 0, false, 0},
        {"ROAD_DIRECTION", "MODEL", 219, 1, ge60, 0, false, 0, false, 0},
        {"LKC", "SCALING_COEFFICIENTS", 17, 1, 0, 0, false, 0, false, 0},
        {"ABSROT_PTR", "MODEL", 298, 0, 255, 0, false, 0, false, 0},
    };
    for (const Row &r : rows) {
        const tnc_parser_property *p = find(r.key, r.section);
        ASSERT_NE(p, nullptr) << r.key;
        EXPECT_EQ(tnc_parser_property_get_typarr_index(p), r.index) << r.key;
        EXPECT_EQ(tnc_parser_property_get_default_value(p), r.default_value) << r.key;
        EXPECT_EQ(p->fittyp_mask, r.mask) << r.key;
        EXPECT_EQ(tnc_parser_property_get_required(p), r.required) << r.key;
        ASSERT_EQ(tnc_parser_property_has_minimum_value(p) != 0, r.has_min) << r.key;
        ASSERT_EQ(tnc_parser_property_has_maximum_value(p) != 0, r.has_max) << r.key;
        if (r.has_min) {
            EXPECT_EQ(tnc_parser_property_get_minimum_value(p), r.min) << r.key;
        }
        if (r.has_max) {
            EXPECT_EQ(tnc_parser_property_get_maximum_value(p), r.max) << r.key;
        }
    }
    EXPECT_EQ(tnc_parser_property_get_read_function(find("TYRESIDE", "MODEL")), &tnc_convert_tireside);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("LENGTH", "UNITS")), &tnc_convert_unit_length);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("TEMPERATURE", "UNITS")), &tnc_convert_unit_temperature);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("FNOMIN", "VERTICAL")), &tnc_convert_atof);
    EXPECT_STREQ(tnc_parser_property_get_key_description(find("FITTYP", "MODEL")), "Magic Formula version number");
    EXPECT_STREQ(tnc_parser_property_get_key_description(find("LONGVL", "MODEL")), "Reference speed");
}

// An allocation refused anywhere while the table is built leaves no map and nothing allocated.
TEST(TyrePropertyTableMemory, FailedAllocationLeavesNothingBehind)
{
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof(record));
    long refusals_seen = 0;
    for (long n = 0;; ++n) {
        tnc_memory_fail_after(n);
        tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&record);
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        if (refused == 0) {
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(tnc_parser_property_vector_size(map->property_vector), 373u);
            tnc_parser_property_map_delete(map);
            break;
        }
        EXPECT_EQ(map, nullptr) << "after " << n << " allocations";
        tnc_parser_property_map_delete(map);
        ++refusals_seen;
        ASSERT_LT(n, 2000);
    }
    EXPECT_GT(refusals_seen, 373);
}

TEST(TyrePropertyTableMemory, RefusesMissingArguments)
{
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof(record));
#if !defined(TNC_EXTRA_CHECKS)
    tnc_parser_property_map *map = tnc_parser_property_map_create(16);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(tnc_parser_property_map_fill_tire(map, nullptr), -1);
    EXPECT_EQ(tnc_parser_property_map_fill_tire(nullptr, &record), -1);
    EXPECT_EQ(tnc_parser_property_map_size(map), 0u);
    tnc_parser_property_map_delete(map);
#else
    EXPECT_DEATH(tnc_parser_property_map_fill_tire(nullptr, &record), "");
#endif
}

// The tyre property files of the test data: one car tyre per model version and a motorcycle
// tyre. Each must read without a single message, and the values must land in their fields.
std::vector<std::string> g_messages;
void collect(const tnc_log_message *record) { g_messages.push_back(record->message); }

struct Fixture {
    const char *file;
    int fittyp;
    double unloaded_radius;
    double fnomin;
    double mc_contour_a;
    double mc_contour_b;
};

class TyreFixtures : public ::testing::TestWithParam<Fixture> {
protected:
    void SetUp() override
    {
        ASSERT_EQ(tnc_log_init(1), 0);
        ASSERT_GE(tnc_add_writer(&collect), 0);
        g_messages.clear();
    }
    void TearDown() override { tnc_log_uninit(); }
};

TEST_P(TyreFixtures, ReadsWithoutMessages)
{
    const Fixture &f = GetParam();
    const std::string path = std::string(TNC_TEST_DATA_DIR) + "/" + f.file;
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof(record));
    ASSERT_EQ(tnc_parser_read_from_tir_file(path.c_str(), &record), 0)
        << (g_messages.empty() ? std::string("no message") : g_messages.front());
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();

    EXPECT_EQ(record.model.FITTYP, f.fittyp);
    EXPECT_EQ(record.model.UNLOADED_RADIUS, f.unloaded_radius);
    EXPECT_EQ(record.model.FNOMIN, f.fnomin);
    EXPECT_EQ(record.vertical.MC_CONTOUR_A, f.mc_contour_a);
    EXPECT_EQ(record.vertical.MC_CONTOUR_B, f.mc_contour_b);
    EXPECT_EQ(record.units.LENGTH, 1.0);
    EXPECT_EQ(record.units.MASS, 1.0);
    EXPECT_EQ(record.inertia.MASS, f.fittyp == 6 ? 0.0 : f.fittyp == 62 && f.mc_contour_a > 0 ? 6.8 : 9.3);
    // Plausible passenger-car and motorcycle data: friction, load and size in range.
    EXPECT_GT(record.longitudinal.PDX1, 1.0);
    EXPECT_LT(record.longitudinal.PDX1, 1.3);
    EXPECT_GT(record.lateral.PDY1, 1.0);
    EXPECT_LT(record.lateral.PDY1, 1.3);
    EXPECT_GT(record.model.UNLOADED_RADIUS, record.dimension.RIM_RADIUS);
    EXPECT_GT(record.operating_ranges.FZMAX, record.operating_ranges.FZMIN);
    EXPECT_LT(record.operating_ranges.CAMMIN, record.operating_ranges.CAMMAX);
    // The thermal data are set only for version 70; the others leave them 0 (62) or default (6..61).
    if (f.fittyp == 70) {
        EXPECT_EQ(record.units.TEMPERATURE, 1.0);
        EXPECT_GT(record.initial_temperatures.INITTREAD, 273.0);
        EXPECT_GT(record.tvx.PPT1, 273.0);
    }
    // Derived values are not the reader's business.
    EXPECT_EQ(record.vertical.Q_FZ1, 0.0);
    EXPECT_EQ(record.derived.pressure_increment, 0.0);
    EXPECT_EQ(record.model.fittype_enum.isSet, 0);
}

INSTANTIATE_TEST_SUITE_P(TestData, TyreFixtures,
                         ::testing::Values(Fixture{"tyre_car_fittyp6.tir", 6, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp60.tir", 60, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp61.tir", 61, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp62.tir", 62, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp70.tir", 70, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_motorcycle_fittyp62.tir", 62, 0.3155, 1700, 0.53, 0.42}));

}  // namespace
