// The tyre property table: its shape (rows, sections, kinds of rows, array slots), the binding
// of every row to the field of its name in the record, and a few rows whose values are easy to
// get wrong.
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

// Valid slots run from 0 to 399; an index of -1 marks a row without a slot.
constexpr int kTyparrSize = 400;

// Builds the map over a zeroed record for each test and lists its rows in table order. The rows
// are borrowed from the map and point into record_, so neither they nor the record may be used
// after the map is deleted or the record gone.
class TyrePropertyTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(&record_, 0, sizeof(record_));
        map_ = tnc_parser_tire_property_map_create(&record_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use map_
        // without asking. TearDown still runs and then passes the null pointer on, as the memory
        // test further down does too.
        ASSERT_NE(map_, nullptr);
        const tnc_parser_property_vector *v = map_->property_vector;
        for (size_t i = 0; i < tnc_parser_property_vector_size(v); ++i) {
            // The position in this list is the position in the table, which the split test relies
            // on when it asks where the ignored and array-only rows stand.
            rows_.push_back(tnc_parser_property_vector_get(v, i));
        }
    }
    void TearDown() override { tnc_parser_property_map_delete(map_); }

    // The section is part of the lookup because MASS stands both in INERTIA and in UNITS. Callers
    // test for null before they use the row.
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
    // The counts per section below add up to this number, so a new row means a change here, in its
    // section and in the counts of the other tests that it touches.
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
    // The pair of key and section has to be unique: emplace reports false for a second row with
    // the same pair. With a duplicate, the lookup could return just one of the two and the other
    // could not be reached by its key.
    std::set<std::pair<std::string, std::string>> keys;
    for (const tnc_parser_property *p : rows_) {
        ++counted[tnc_parser_property_get_section_name(p)];
        // A key is unique within its section, so every row can be reached by its key.
        EXPECT_TRUE(keys.emplace(p->key_name, p->section_name).second) << p->key_name << " in " << p->section_name;
        EXPECT_EQ(find(p->key_name, p->section_name), p) << p->key_name;
    }
    // Comparing whole maps also catches a misspelled section name, which would appear as an extra
    // entry, besides a wrong count.
    EXPECT_EQ(counted, expected);
}

// Two properties decide the kind of a row: whether it has a target in the record and whether it
// has an array slot. Neither means ignored, a target alone means a unit declaration, a slot alone
// means array-only, and both mean stored. The four counts 17 + 6 + 15 + 335 give the 373 rows.
TEST_F(TyrePropertyTable, SplitsIntoIgnoredUnitArrayOnlyAndStoredRows)
{
    int ignored = 0, units = 0, array_only = 0, stored = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const tnc_parser_property *p = rows_[i];
        const bool has_target = tnc_parser_property_get_property_struct_entry(p) != nullptr;
        const bool has_slot = tnc_parser_property_get_typarr_index(p) != -1;
        if (!has_target && !has_slot) {
            ++ignored;
            // There are 17 ignored rows and they have to lie at positions 0 to 16, so they fill
            // the start of the table without a gap.
            EXPECT_LT(i, 17u) << p->key_name;  // the ignored keys open the table
            EXPECT_STREQ(tnc_parser_property_get_key_description(p), "") << p->key_name;
        } else if (has_target && !has_slot) {
            ++units;
            EXPECT_STREQ(p->section_name, "UNITS");
            // Only declarations whose factor to SI is 1 pass.
            ASSERT_TRUE(tnc_parser_property_has_minimum_value(p));
            ASSERT_TRUE(tnc_parser_property_has_maximum_value(p));
            // Minimum and maximum are both 1, so the converted factor has just one accepted value.
            // A length unit of millimetres, with factor 0.001, would fall below the minimum.
            EXPECT_EQ(tnc_parser_property_get_minimum_value(p), 1.0);
            EXPECT_EQ(tnc_parser_property_get_maximum_value(p), 1.0);
            // A unit declaration holds a name and not a number, so the plain number converter
            // would be wrong for it.
            EXPECT_NE(tnc_parser_property_get_read_function(p), &tnc_convert_atof) << p->key_name;
        } else if (!has_target) {
            ++array_only;
            // Positions 358 to 372 are the last 15 rows, exactly as many as there are array-only
            // keys.
            EXPECT_GE(i, 358u) << p->key_name;  // the array-only keys close it
        } else {
            ++stored;
        }
        // These hold for the four kinds alike. An ignored row has a read function and a
        // description too, even if the description is an empty string, so code that walks the
        // table need not ask for null first.
        EXPECT_NE(tnc_parser_property_get_read_function(p), nullptr) << p->key_name;
        EXPECT_EQ(p->road_type_mask, 0u) << p->key_name;
        EXPECT_EQ(tnc_parser_property_get_data_array(p), nullptr) << p->key_name;
        EXPECT_NE(tnc_parser_property_get_key_description(p), nullptr) << p->key_name;
    }
    EXPECT_EQ(ignored, 17);
    EXPECT_EQ(units, 6);
    EXPECT_EQ(array_only, 15);
    EXPECT_EQ(stored, 335);

    // The call hands out a list of its own, which has to be deleted here. Its 341 entries are the
    // 6 unit rows and the 335 stored rows, that is, the rows with a target in the record.
    tnc_parser_property_vector *entries = tnc_parser_property_map_get_struct_entries(map_);
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(tnc_parser_property_vector_size(entries), 341u);
    tnc_parser_property_vector_delete(entries);
}

TEST_F(TyrePropertyTable, OwnsEveryArraySlotOnceExceptTheListedGapsAndSlot17)
{
    // Slots without an owner: 13 inside the used part, and from 362 on the whole rest of the
    // array. A row that takes one of them has to remove it here.
    std::set<int> gaps = {3, 4, 57, 88, 162, 164, 165, 166, 167, 179, 217, 225, 239};
    for (int i = 362; i < kTyparrSize; ++i) {
        gaps.insert(i);
    }
    // Names are collected in table order, so the order within a slot shows which row comes first.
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
            // Reaching the end of the map means that no row claims the slot. A used gap points to
            // a mistyped index, and the slot that index should have named is then reported as
            // having no owner.
            EXPECT_EQ(it, by_slot.end()) << "slot " << i << " should have no owner";
        } else if (i == 17) {
            ASSERT_NE(it, by_slot.end());
            // The one slot with two owners. LKYC is stored in the record, while LKC has a version
            // mask of 0 and so fits no model version; the two do not compete when a file is read.
            EXPECT_EQ(it->second, (std::vector<std::string>{"LKYC", "LKC"}));
        } else {
            ASSERT_NE(it, by_slot.end()) << "slot " << i << " has no owner";
            EXPECT_EQ(it->second.size(), 1u) << "slot " << i << " shared by " << it->second[0] << " and others";
        }
    }
    // 400 slots less 51 gaps leave 349 with an owner. Together with the second owner of slot 17
    // that makes 350 rows with an index, 335 stored and 15 array-only.
    EXPECT_EQ(by_slot.size(), static_cast<size_t>(kTyparrSize) - gaps.size());
    // A lookup by index has to settle the shared slot, and it returns the row that stands first in
    // the table.
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 17)->key_name, "LKYC");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 0)->key_name, "USE_MODE");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 1)->key_name, "FITTYP");
    EXPECT_STREQ(tnc_parser_property_map_get_with_typarr_idx(map_, 2)->key_name, "TYRESIDE");
}

// Every target is a distinct double inside the bound record, and none is a derived value.
TEST_F(TyrePropertyTable, BindsEveryTargetToItsOwnFieldOfTheRecord)
{
    // Byte pointers, so the limits can be compared whatever the type of the member; the end of the
    // double is tested too, so no target may reach past the record.
    const char *begin = reinterpret_cast<const char *>(&record_);
    const char *end = begin + sizeof(record_);
    // A selection of fields that are calculated after reading. If a row pointed at one of them, a
    // file could set it, and the reader test below expects that such fields are still 0 after a
    // read.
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
        // A second row on the same field would make the stored value depend on which of the two is
        // read last.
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
    // The section in the file does not tell the place in the record. Scaling factors are spread
    // over the groups they act on, such as LFZO in general and LMUX in longitudinal, and
    // ROAD_INCREMENT stands in MODEL but lands in contact. The two MASS rows show that the section
    // picks the right one.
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

// Every key with a field lands in the field of its own name, in the sub-record the record layout
// puts it in; and listed in that layout's order (sub-records in order, fields in order within each)
// the fields lie at rising addresses, so the record keeps the order the force and contact code
// relies on.
TEST_F(TyrePropertyTable, BindsEveryKeyToTheFieldOfItsName)
{
    // The units flag separates the two MASS keys; for the other keys the name alone would be
    // enough.
    struct Field {
        const char *key;
        bool units;
        const double *field;
    };
// Key text and field come from the same token, so the two cannot drift apart: a name that is not a
// member of the group does not compile. A row of the table bound to a neighbouring field then
// differs from what is listed here.
#define BIND(sub, key) Field{#key, std::strcmp(#sub, "units") == 0, &record_.sub.key}
    // Listed in the order of the record, not of the table. A new field has to be put at its place
    // in the layout, since the loop below demands rising addresses; at the end of the wrong group
    // it would be reported as out of order.
    const Field fields[] = {
        BIND(model, FITTYP), BIND(model, TYRESIDE), BIND(model, LONGVL), BIND(model, UNLOADED_RADIUS),
        BIND(model, INFLPRES), BIND(model, NOMPRES), BIND(model, FNOMIN),
        BIND(operating_ranges, PRESMIN), BIND(operating_ranges, PRESMAX), BIND(operating_ranges, FZMIN),
        BIND(operating_ranges, FZMAX), BIND(operating_ranges, KPUMIN), BIND(operating_ranges, KPUMAX),
        BIND(operating_ranges, ALPMIN), BIND(operating_ranges, ALPMAX), BIND(operating_ranges, CAMMIN),
        BIND(operating_ranges, CAMMAX),
        BIND(general, LFZO), BIND(general, PECP1), BIND(general, PECP2), BIND(general, WIDTH),
        BIND(longitudinal_structure, LONGITUDINAL_STIFFNESS), BIND(longitudinal_structure, PCFX1),
        BIND(longitudinal_structure, PCFX2), BIND(longitudinal_structure, PCFX3),
        BIND(longitudinal_structure, FREQ_LONG), BIND(longitudinal_structure, FREQ_WINDUP),
        BIND(longitudinal_structure, DAMP_LONG), BIND(longitudinal_structure, DAMP_WINDUP),
        BIND(lateral_structure, LATERAL_STIFFNESS), BIND(lateral_structure, PCFY1), BIND(lateral_structure, PCFY2),
        BIND(lateral_structure, PCFY3), BIND(lateral_structure, FREQ_LAT), BIND(lateral_structure, FREQ_YAW),
        BIND(lateral_structure, DAMP_LAT), BIND(lateral_structure, DAMP_YAW),
        BIND(yaw_structure, YAW_STIFFNESS), BIND(yaw_structure, PCMZ1),
        BIND(structural_damping, Q_BVX), BIND(structural_damping, Q_BVT), BIND(structural_damping, DAMP_RESIDUAL),
        BIND(structural_damping, DAMP_VLOW),
        BIND(contact, Q_RA1), BIND(contact, Q_RA2), BIND(contact, Q_RB1), BIND(contact, Q_RB2), BIND(contact, Q_A1),
        BIND(contact, Q_A2), BIND(contact, ELLIPS_SHIFT), BIND(contact, ELLIPS_LENGTH),
        BIND(contact, ELLIPS_HEIGHT), BIND(contact, ELLIPS_ORDER), BIND(contact, ELLIPS_NWIDTH),
        BIND(contact, ELLIPS_NLENGTH), BIND(contact, ENV_C1), BIND(contact, ENV_C2), BIND(contact, ELLIPS_MAX_STEP),
        BIND(contact, ROAD_INCREMENT),
        BIND(inertia, MASS), BIND(inertia, IXX), BIND(inertia, IYY), BIND(inertia, GRAVITY),
        BIND(inertia, BELT_MASS), BIND(inertia, BELT_IXX), BIND(inertia, BELT_IYY),
        BIND(dimension, RIM_RADIUS), BIND(dimension, RIM_WIDTH), BIND(dimension, ASPECT_RATIO),
        BIND(model_settings, VXLOW), BIND(model_settings, USE_MODE),
        BIND(longitudinal, LCX), BIND(longitudinal, LMUX), BIND(longitudinal, LEX), BIND(longitudinal, LKX),
        BIND(longitudinal, LHX), BIND(longitudinal, LVX), BIND(longitudinal, LXAL), BIND(longitudinal, PCX1),
        BIND(longitudinal, PDX1), BIND(longitudinal, PDX2), BIND(longitudinal, PDX3), BIND(longitudinal, PEX1),
        BIND(longitudinal, PEX2), BIND(longitudinal, PEX3), BIND(longitudinal, PEX4), BIND(longitudinal, PKX1),
        BIND(longitudinal, PKX2), BIND(longitudinal, PKX3), BIND(longitudinal, PHX1), BIND(longitudinal, PHX2),
        BIND(longitudinal, PVX1), BIND(longitudinal, PVX2), BIND(longitudinal, RBX1), BIND(longitudinal, RBX2),
        BIND(longitudinal, RBX3), BIND(longitudinal, RCX1), BIND(longitudinal, REX1), BIND(longitudinal, REX2),
        BIND(longitudinal, RHX1), BIND(longitudinal, PPX1), BIND(longitudinal, PPX2), BIND(longitudinal, PPX3),
        BIND(longitudinal, PPX4), BIND(longitudinal, PDXP1), BIND(longitudinal, PDXP2), BIND(longitudinal, PDXP3),
        BIND(longitudinal, LSGKP), BIND(longitudinal, PTX1), BIND(longitudinal, PTX2), BIND(longitudinal, PTX3),
        BIND(lateral, LCY), BIND(lateral, LMUY), BIND(lateral, LEY), BIND(lateral, LKY), BIND(lateral, LKYC),
        BIND(lateral, LHY), BIND(lateral, LVY), BIND(lateral, LYKA), BIND(lateral, LVYKA), BIND(lateral, PCY1),
        BIND(lateral, PCY2), BIND(lateral, PDY1), BIND(lateral, PDY2), BIND(lateral, PDY3), BIND(lateral, PEY1),
        BIND(lateral, PEY2), BIND(lateral, PEY3), BIND(lateral, PEY4), BIND(lateral, PEY5), BIND(lateral, PKY1),
        BIND(lateral, PKY2), BIND(lateral, PKY3), BIND(lateral, PKY4), BIND(lateral, PKY5), BIND(lateral, PKY6),
        BIND(lateral, PKY7), BIND(lateral, PHY1), BIND(lateral, PHY2), BIND(lateral, PHY3), BIND(lateral, PVY1),
        BIND(lateral, PVY2), BIND(lateral, PVY3), BIND(lateral, PVY4), BIND(lateral, RBY1), BIND(lateral, RBY2),
        BIND(lateral, RBY3), BIND(lateral, RBY4), BIND(lateral, RCY1), BIND(lateral, REY1), BIND(lateral, REY2),
        BIND(lateral, RHY1), BIND(lateral, RHY2), BIND(lateral, RVY1), BIND(lateral, RVY2), BIND(lateral, RVY3),
        BIND(lateral, RVY4), BIND(lateral, RVY5), BIND(lateral, RVY6), BIND(lateral, PPY1), BIND(lateral, PPY2),
        BIND(lateral, PPY3), BIND(lateral, PPY4), BIND(lateral, PPY5), BIND(lateral, PKYP1), BIND(lateral, PDYP1),
        BIND(lateral, PDYP2), BIND(lateral, PDYP3), BIND(lateral, PDYP4), BIND(lateral, PHYP1),
        BIND(lateral, PHYP2), BIND(lateral, PHYP3), BIND(lateral, PHYP4), BIND(lateral, LSGAL), BIND(lateral, PTY1),
        BIND(lateral, PTY2), BIND(lateral, PTY3),
        BIND(vertical, VERTICAL_STIFFNESS), BIND(vertical, Q_RE0), BIND(vertical, Q_V1), BIND(vertical, Q_V2),
        BIND(vertical, Q_FZ2), BIND(vertical, Q_FCX), BIND(vertical, Q_FCY), BIND(vertical, Q_FCY2),
        BIND(vertical, Q_CAM1), BIND(vertical, Q_CAM2), BIND(vertical, Q_CAM3), BIND(vertical, Q_FYS1),
        BIND(vertical, Q_FYS2), BIND(vertical, Q_FYS3), BIND(vertical, PFZ1), BIND(vertical, BOTTOM_OFFST),
        BIND(vertical, BOTTOM_STIFF), BIND(vertical, BREFF), BIND(vertical, DREFF), BIND(vertical, FREFF),
        BIND(vertical, MC_CONTOUR_A), BIND(vertical, MC_CONTOUR_B), BIND(vertical, Q_CAM),
        BIND(vertical, VERTICAL_DAMPING),
        BIND(overturning, LMX), BIND(overturning, LVMX), BIND(overturning, QSX1), BIND(overturning, QSX2),
        BIND(overturning, QSX3), BIND(overturning, QSX4), BIND(overturning, QSX5), BIND(overturning, QSX6),
        BIND(overturning, QSX7), BIND(overturning, QSX8), BIND(overturning, QSX9), BIND(overturning, QSX10),
        BIND(overturning, QSX11), BIND(overturning, QSX12), BIND(overturning, QSX13), BIND(overturning, QSX14),
        BIND(overturning, PPMX1),
        BIND(rolling, LMY), BIND(rolling, QSY1), BIND(rolling, QSY2), BIND(rolling, QSY3), BIND(rolling, QSY4),
        BIND(rolling, QSY5), BIND(rolling, QSY6), BIND(rolling, QSY7), BIND(rolling, QSY8),
        BIND(aligning, LTR), BIND(aligning, LRES), BIND(aligning, LS), BIND(aligning, LMP), BIND(aligning, LKZC),
        BIND(aligning, QBZ1), BIND(aligning, QBZ2), BIND(aligning, QBZ3), BIND(aligning, QBZ4),
        BIND(aligning, QBZ5), BIND(aligning, QBZ9), BIND(aligning, QBZ10), BIND(aligning, QCZ1),
        BIND(aligning, QDZ1), BIND(aligning, QDZ2), BIND(aligning, QDZ3), BIND(aligning, QDZ4),
        BIND(aligning, QDZ6), BIND(aligning, QDZ7), BIND(aligning, QDZ8), BIND(aligning, QDZ9),
        BIND(aligning, QDZ10), BIND(aligning, QDZ11), BIND(aligning, QEZ1), BIND(aligning, QEZ2),
        BIND(aligning, QEZ3), BIND(aligning, QEZ4), BIND(aligning, QEZ5), BIND(aligning, QHZ1),
        BIND(aligning, QHZ2), BIND(aligning, QHZ3), BIND(aligning, QHZ4), BIND(aligning, SSZ1),
        BIND(aligning, SSZ2), BIND(aligning, SSZ3), BIND(aligning, SSZ4), BIND(aligning, PPZ1),
        BIND(aligning, PPZ2), BIND(aligning, QDTP1), BIND(aligning, QCRP1), BIND(aligning, QCRP2),
        BIND(aligning, QBRP1), BIND(aligning, QDRP1), BIND(aligning, LGYR), BIND(aligning, QTZ1),
        BIND(initial_temperatures, INITTREAD), BIND(initial_temperatures, INITLINER),
        BIND(initial_temperatures, INITCOREAIR),
        BIND(tvx, PPT1), BIND(tvx, PKXT1), BIND(tvx, PKXT2), BIND(tvx, PKXT3), BIND(tvx, PKXT4), BIND(tvx, PKXT5),
        BIND(tvx, PKXT6), BIND(tvx, PKXV1), BIND(tvx, PKXV2), BIND(tvx, PKXV3), BIND(tvx, PKYT1), BIND(tvx, PKYT2),
        BIND(tvx, PKYT3), BIND(tvx, PKYT4), BIND(tvx, PKYT5), BIND(tvx, PKYT6), BIND(tvx, PKYV1), BIND(tvx, PKYV2),
        BIND(tvx, PKYV3), BIND(tvx, PDXT1), BIND(tvx, PDXT2), BIND(tvx, PDXT3), BIND(tvx, PDXT4), BIND(tvx, PDXT5),
        BIND(tvx, PDXV1), BIND(tvx, PDYT1), BIND(tvx, PDYT2), BIND(tvx, PDYT3), BIND(tvx, PDYT4), BIND(tvx, PDYT5),
        BIND(tvx, PDYV1), BIND(tvx, PEXT1), BIND(tvx, PEXT2), BIND(tvx, PEXT3), BIND(tvx, PEXT4), BIND(tvx, PEXV1),
        BIND(tvx, PEYT1), BIND(tvx, PEYT2), BIND(tvx, PEYT3), BIND(tvx, PEYT4), BIND(tvx, PEYV1), BIND(tvx, QRR_EM),
        BIND(tvx, QRR_EL), BIND(tvx, QRR_VX), BIND(tvx, CPRHO), BIND(tvx, LAMBDA_TR), BIND(tvx, LAMBDA_BL),
        BIND(tvx, HCV_IA), BIND(tvx, HCV_RM), BIND(tvx, HCV_AA_NOM), BIND(tvx, HCV_AA_VX), BIND(tvx, HCV_TR),
        BIND(tvx, ETATR1), BIND(tvx, ETATR2), BIND(tvx, ETATR3), BIND(tvx, HCV_TR_VX), BIND(tvx, ALSL),
        BIND(thermal_conditions, TROAD), BIND(thermal_conditions, TAMB), BIND(thermal_conditions, TV_MODEL),
        BIND(units, LENGTH), BIND(units, FORCE), BIND(units, ANGLE), BIND(units, MASS), BIND(units, TIME),
        BIND(units, TEMPERATURE),
    };
#undef BIND
    // The 335 stored and 6 unit rows. The count is checked before the loop, so a key left out of
    // the list is noticed and does not just go untested.
    ASSERT_EQ(sizeof fields / sizeof fields[0], 341u);
    const double *previous = nullptr;
    std::set<const tnc_parser_property *> bound;
    for (const Field &f : fields) {
        // The addresses must strictly rise, so the same field listed twice fails as well. The null
        // start value lets the first field pass.
        EXPECT_TRUE(previous == nullptr || f.field > previous) << f.key << " is out of the record's order";
        previous = f.field;
        // MASS is the only key of the table in two sections; UNITS holds the unit declarations
        const tnc_parser_property *row = nullptr;
        // The list knows the sub-record but not the section, so the rows are searched here by
        // name, by being a unit or not, and by having a target. The last condition passes over
        // rows that fill an array slot alone.
        for (const tnc_parser_property *p : rows_) {
            const bool in_units = std::strcmp(p->section_name, "UNITS") == 0;
            if (std::strcmp(p->key_name, f.key) == 0 && in_units == f.units && p->property_struct_entry != nullptr) {
                row = p;
                break;
            }
        }
        ASSERT_NE(row, nullptr) << f.key;
        EXPECT_EQ(tnc_parser_property_get_property_struct_entry(row), f.field) << f.key << " in " << row->section_name;
        // Insertion fails if two listed fields led to the same row. With 341 different rows bound
        // and 341 rows with a target in the table, no such row is left unchecked.
        EXPECT_TRUE(bound.insert(row).second) << f.key;
    }
    EXPECT_EQ(bound.size(), 341u);
}

TEST_F(TyrePropertyTable, MarksTheThermalRowsAsPlainDoubles)
{
    int plain = 0;
    for (const tnc_parser_property *p : rows_) {
        // Besides the 57 rows of the TVX section, six more belong to the thermal model: TV_MODEL,
        // the three keys that begin with INIT, TROAD and TAMB. That gives the 63 expected at the
        // end. A new key beginning with INIT would be taken for thermal too.
        const bool thermal = std::strcmp(p->section_name, "TVX_COEFFICIENTS") == 0 ||
                             std::strcmp(p->key_name, "TV_MODEL") == 0 || std::strncmp(p->key_name, "INIT", 4) == 0 ||
                             std::strcmp(p->key_name, "TROAD") == 0 || std::strcmp(p->key_name, "TAMB") == 0;
        // Tested both ways: a thermal row must have the plain double type, and any other row must
        // not.
        EXPECT_EQ(tnc_parser_property_get_entry_data_type(p), thermal ? DATA_TYPE_DOUBLE : DATA_TYPE_VALUE)
            << p->key_name;
        plain += thermal ? 1 : 0;
    }
    EXPECT_EQ(plain, 63);
}

// Counts per model version taken from the key list; a row with a wrong mask changes them.
TEST_F(TyrePropertyTable, ValidRowsPerModelVersion)
{
    // Valid rows with a target are counted separately, since ignored and array-only rows may be
    // valid for a version without storing anything in the record.
    struct Expected {
        int version;
        int valid;
        int valid_with_target;
        int required;
    };
    // The required count jumps from 5 to 68 at version 70: the five keys that are always required
    // and the 63 thermal rows, which are valid for that version alone. For version 6, 167 valid
    // rows with 149 targets leave 18 that do not reach the record.
    const Expected expected[] = {
        {6, 167, 149, 5}, {60, 237, 218, 5}, {61, 267, 254, 5}, {62, 276, 263, 5}, {70, 340, 327, 68},
    };
    for (const Expected &e : expected) {
        int valid = 0, with_target = 0, required = 0;
        for (const tnc_parser_property *p : rows_) {
            // A row outside the version is left out of the three counts, so a wrong bit in one
            // mask moves at least the valid count of the version concerned.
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
        // The mask is part of the condition because the thermal rows are required as well, but for
        // one version only. What remains are the keys without which no file can be read.
        if (tnc_parser_property_get_required(p) && p->fittyp_mask == TNC_FITTYP_MASK_ALL) {
            required_everywhere.insert(p->key_name);
        }
        // Taken over the whole table, without regard to the version. The functions return 1 for
        // yes, so adding them up counts the rows; the six unit rows are in both sums.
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
    // The flags has_min and has_max are separate from the limits because 0 is a real limit, as for
    // RIM_RADIUS and TV_MODEL. Where a flag is false, the 0 next to it is just a filler and is not
    // compared.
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
    // Each model version has a bit of its own in the mask, so "from 60 on" is a union and not a
    // comparison. Going from ge60 to ge61 drops bit 4, the one of version 60, and going on to ge62
    // drops bit 2, the one of version 61.
    const unsigned int ge60 = 1 | 2 | 4 | 16, ge61 = 1 | 2 | 16, ge62 = 1 | 16;
    // Some combinations here look odd but have to stay. PCY2 and PTY3 have mask 0, so no version
    // accepts them although they own a slot and a field, and USER_SUB_ID is an ignored key that
    // still has versions. Q_RB2, PKY1 and PHYP4 have negative defaults, where a lost sign is
    // easily missed.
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
        // Exact comparison is right here: no arithmetic is done on the defaults, so the same
        // literal gives the same double on both sides.
        EXPECT_EQ(tnc_parser_property_get_default_value(p), r.default_value) << r.key;
        EXPECT_EQ(p->fittyp_mask, r.mask) << r.key;
        EXPECT_EQ(tnc_parser_property_get_required(p), r.required) << r.key;
        // ASSERT rather than EXPECT, so a limit is not read from a row that disagrees about having
        // one. The getters may return an int other than 1 for yes, hence the comparison with 0.
        ASSERT_EQ(tnc_parser_property_has_minimum_value(p) != 0, r.has_min) << r.key;
        ASSERT_EQ(tnc_parser_property_has_maximum_value(p) != 0, r.has_max) << r.key;
        if (r.has_min) {
            EXPECT_EQ(tnc_parser_property_get_minimum_value(p), r.min) << r.key;
        }
        if (r.has_max) {
            EXPECT_EQ(tnc_parser_property_get_maximum_value(p), r.max) << r.key;
        }
    }
    // Comparing addresses shows which converter is bound. TYRESIDE and the units hold words, and
    // each needs its own; FNOMIN is a plain number, read from the VERTICAL section although its
    // field lies in the model group.
    EXPECT_EQ(tnc_parser_property_get_read_function(find("TYRESIDE", "MODEL")), &tnc_convert_tireside);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("LENGTH", "UNITS")), &tnc_convert_unit_length);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("TEMPERATURE", "UNITS")), &tnc_convert_unit_temperature);
    EXPECT_EQ(tnc_parser_property_get_read_function(find("FNOMIN", "VERTICAL")), &tnc_convert_atof);
    EXPECT_STREQ(tnc_parser_property_get_key_description(find("FITTYP", "MODEL")), "Magic Formula version number");
    EXPECT_STREQ(tnc_parser_property_get_key_description(find("LONGVL", "MODEL")), "Reference speed");
}

// Array slots that break the order of the table, where two neighbouring rows are easily swapped.
TEST_F(TyrePropertyTable, ArraySlotsOutOfTableOrder)
{
    struct Slot {
        const char *key;
        const char *section;
        int index;
    };
    // Several pairs run backwards: Q_RA1 has 222 and Q_RA2 221, Q_A1 has 174 and Q_A2 173, Q_FCY2
    // has 198 and Q_FCY 199. Others lie far from their family, such as PKY4 at 19 and PKY5 at 29
    // while PKY1 is at 98. Numbering them in sequence would put values into the wrong slots.
    const Slot slots[] = {
        {"FREQ_YAW", "STRUCTURAL", 293},     {"FREQ_WINDUP", "STRUCTURAL", 292}, {"DAMP_YAW", "STRUCTURAL", 297},
        {"DAMP_WINDUP", "STRUCTURAL", 296},  {"BELT_IYY", "INERTIA", 161},       {"BELT_MASS", "INERTIA", 163},
        {"Q_RA1", "CONTACT_PATCH", 222},     {"Q_RA2", "CONTACT_PATCH", 221},    {"Q_RB1", "CONTACT_PATCH", 210},
        {"Q_RB2", "CONTACT_PATCH", 209},     {"Q_A1", "CONTACT_PATCH", 174},     {"Q_A2", "CONTACT_PATCH", 173},
        {"ELLIPS_MAX_STEP", "CONTACT_PATCH", 265}, {"ELLIPS_NWIDTH", "CONTACT_PATCH", 267},
        {"Q_FCY2", "VERTICAL", 198},         {"Q_FCY", "VERTICAL", 199},         {"Q_CAM3", "VERTICAL", 205},
        {"LKYC", "SCALING_COEFFICIENTS", 17}, {"LMY", "SCALING_COEFFICIENTS", 55}, {"LVMX", "SCALING_COEFFICIENTS", 56},
        {"PDX3", "LONGITUDINAL_COEFFICIENTS", 59}, {"RBX3", "LONGITUDINAL_COEFFICIENTS", 58},
        {"REX1", "LONGITUDINAL_COEFFICIENTS", 81}, {"RHX1", "LONGITUDINAL_COEFFICIENTS", 77},
        {"QSX13", "OVERTURNING_COEFFICIENTS", 229}, {"QSX14", "OVERTURNING_COEFFICIENTS", 220},
        {"PCY2", "LATERAL_COEFFICIENTS", 89}, {"PEY5", "LATERAL_COEFFICIENTS", 83}, {"PKY4", "LATERAL_COEFFICIENTS", 19},
        {"PKY5", "LATERAL_COEFFICIENTS", 29}, {"PKY6", "LATERAL_COEFFICIENTS", 84}, {"PKY7", "LATERAL_COEFFICIENTS", 124},
        {"PPY5", "LATERAL_COEFFICIENTS", 259}, {"PTY3", "LATERAL_COEFFICIENTS", 169}, {"RBY4", "LATERAL_COEFFICIENTS", 160},
        {"QSY5", "ROLLING_COEFFICIENTS", 192}, {"QSY7", "ROLLING_COEFFICIENTS", 170},
        {"QBZ10", "ALIGNING_COEFFICIENTS", 129}, {"QDZ10", "ALIGNING_COEFFICIENTS", 175},
        {"QDZ11", "ALIGNING_COEFFICIENTS", 180}, {"PPZ2", "ALIGNING_COEFFICIENTS", 260},
        {"PEYV1", "TVX_COEFFICIENTS", 360},  {"QRR_EM", "TVX_COEFFICIENTS", 339}, {"TV_MODEL", "MODEL", 361},
        {"VXLOW", "MODEL", 28},              {"ASPECT_RATIO", "DIMENSION", 206}, {"MBELT", "ALIGNING_COEFFICIENTS", 159},
    };
    for (const Slot &s : slots) {
        const tnc_parser_property *p = find(s.key, s.section);
        // Stops at a missing key, because the next line would use the null row.
        ASSERT_NE(p, nullptr) << s.key;
        EXPECT_EQ(tnc_parser_property_get_typarr_index(p), s.index) << s.key;
    }
}

// An allocation refused anywhere while the table is built leaves no map and nothing allocated.
TEST(TyrePropertyTableMemory, FailedAllocationLeavesNothingBehind)
{
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof(record));
    long refusals_seen = 0;
    // Each round lets n allocations succeed and refuses what follows, so each point at which the
    // build can fail is visited once. The loop has no end condition of its own: it ends with the
    // first round in which nothing was refused.
    for (long n = 0;; ++n) {
        tnc_memory_fail_after(n);
        tnc_parser_property_map *map = tnc_parser_tire_property_map_create(&record);
        // The count is read while injection is still set up and before it is switched off, since
        // it decides what the round has to expect. Injection has to be off before the assertions
        // and the delete call.
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        // No refusal means that n allocations were enough for the whole table. The build must then
        // give a full map, which also shows that the failed rounds before it did no lasting harm.
        if (refused == 0) {
            ASSERT_NE(map, nullptr);
            EXPECT_EQ(tnc_parser_property_vector_size(map->property_vector), 373u);
            tnc_parser_property_map_delete(map);
            break;
        }
        EXPECT_EQ(map, nullptr) << "after " << n << " allocations";
        // The pointer is null if the expectation above holds. Should a map come back in spite of a
        // refusal, it is freed here.
        tnc_parser_property_map_delete(map);
        ++refusals_seen;
        // A stop for the loop in case the build asks for ever more memory or refusals never end.
        ASSERT_LT(n, 2000);
    }
    // the holder, the list and its slots, the block of the 373 descriptors and the key index
    EXPECT_GE(refusals_seen, 5);
}

TEST(TyrePropertyTableMemory, RefusesMissingArguments)
{
    tnc_tyre_properties record;
    std::memset(&record, 0, sizeof(record));
#if !defined(TNC_EXTRA_CHECKS)
    // Without the extra checks a missing argument is reported by -1. The size of 0 afterwards
    // shows that the refused call did not add rows before it noticed the missing record.
    tnc_parser_property_map *map = tnc_parser_property_map_create(16);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(tnc_parser_property_map_fill_tire(map, nullptr), -1);
    EXPECT_EQ(tnc_parser_property_map_fill_tire(nullptr, &record), -1);
    EXPECT_EQ(tnc_parser_property_map_size(map), 0u);
    tnc_parser_property_map_delete(map);
#else
    // With the extra checks the same call ends the process instead of returning, so it has to be
    // made in a death test, which runs it in a process of its own.
    EXPECT_DEATH(tnc_parser_property_map_fill_tire(nullptr, &record), "");
#endif
}

// The tyre property files of the test data: one car tyre per model version and a motorcycle
// tyre. Each must read without a single message, and the values must land in their fields.
std::vector<std::string> g_messages;
// The log takes a plain function, which cannot carry state, so the texts go into a global list.
// They are copied into strings, and the level is not looked at: a warning counts as much as an
// error.
void collect(const tnc_log_message *record) { g_messages.push_back(record->message); }

// The values a file is expected to hold. Contours above 0 also mark the motorcycle tyre, and the
// test uses this to choose the expected mass.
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
    // The log has to be started before a writer can be added. The list is cleared last, because it
    // is global and would otherwise still hold the messages of the file tested before. TearDown
    // ends the log again, so each file gets its own start.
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
    // Zeroed first, because the expectations at the end take a 0 as proof that the reader has not
    // written to a field.
    std::memset(&record, 0, sizeof(record));
    // On failure the first message is shown; the list may be empty then, and front() must not be
    // called on an empty vector.
    ASSERT_EQ(tnc_parser_read_from_tir_file(path.c_str(), &record), 0)
        << (g_messages.empty() ? std::string("no message") : g_messages.front());
    // What is streamed after the macro is evaluated only when the expectation fails, that is, when
    // there is a message; so front() is not reached with an empty list.
    EXPECT_TRUE(g_messages.empty()) << g_messages.front();

    // Exact comparisons: the numbers in the files and the literals in the list below are the same
    // decimals, and the units have factor 1, so nothing is scaled on the way.
    EXPECT_EQ(record.model.FITTYP, f.fittyp);
    EXPECT_EQ(record.model.UNLOADED_RADIUS, f.unloaded_radius);
    EXPECT_EQ(record.model.FNOMIN, f.fnomin);
    EXPECT_EQ(record.vertical.MC_CONTOUR_A, f.mc_contour_a);
    EXPECT_EQ(record.vertical.MC_CONTOUR_B, f.mc_contour_b);
    EXPECT_EQ(record.units.LENGTH, 1.0);
    EXPECT_EQ(record.units.MASS, 1.0);
    // Three cases, tested from left to right: version 6 leaves the mass at 0, the motorcycle tyre
    // has 6.8 and the other cars have 9.3. The contour is needed in the second case because there
    // is also a car file of version 62. A new file with another mass needs a case here.
    EXPECT_EQ(record.inertia.MASS, f.fittyp == 6 ? 0.0 : f.fittyp == 62 && f.mc_contour_a > 0 ? 6.8 : 9.3);
    // Plausible passenger-car and motorcycle data: friction, load and size in range.
    EXPECT_GT(record.longitudinal.PDX1, 1.0);
    EXPECT_LT(record.longitudinal.PDX1, 1.3);
    EXPECT_GT(record.lateral.PDY1, 1.0);
    EXPECT_LT(record.lateral.PDY1, 1.3);
    // Later calculations take the difference of these two radii as the height of the tyre, so it
    // has to be positive.
    EXPECT_GT(record.model.UNLOADED_RADIUS, record.dimension.RIM_RADIUS);
    EXPECT_GT(record.operating_ranges.FZMAX, record.operating_ranges.FZMIN);
    EXPECT_LT(record.operating_ranges.CAMMIN, record.operating_ranges.CAMMAX);
    // The thermal data are set only for version 70; the others leave them 0 (62) or default (6..61).
    if (f.fittyp == 70) {
        EXPECT_EQ(record.units.TEMPERATURE, 1.0);
        // Above 273 shows that the temperatures are in kelvin; a value given in degrees Celsius
        // would be far below.
        EXPECT_GT(record.initial_temperatures.INITTREAD, 273.0);
        EXPECT_GT(record.tvx.PPT1, 273.0);
    }
    // Derived values are not the reader's business.
    EXPECT_EQ(record.vertical.Q_FZ1, 0.0);
    EXPECT_EQ(record.derived.pressure_increment, 0.0);
    // The version is held twice: FITTYP is the number from the file, and this is the form the
    // later check sets from it. After reading, only the first is there.
    EXPECT_EQ(record.model.fittype_enum.isSet, 0);
}

// One test is made for each entry. The car files share radius and load, so a difference between
// them comes from the version; the motorcycle file differs in size, load and contour. A file that
// is not listed here is not tested by this suite.
INSTANTIATE_TEST_SUITE_P(TestData, TyreFixtures,
                         ::testing::Values(Fixture{"tyre_car_fittyp6.tir", 6, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp60.tir", 60, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp61.tir", 61, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp62.tir", 62, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_car_fittyp70.tir", 70, 0.3135, 4000, 0, 0},
                                           Fixture{"tyre_motorcycle_fittyp62.tir", 62, 0.3155, 1700, 0.53, 0.42}));

}  // namespace
