/* The tyre property table. Each row binds one key of a tyre property file, in its section, to
 * an array slot and a field of the tyre property record, with its converter, default, model
 * versions, required flag and bounds. Row order matters: lookups take the first match, the
 * property-set check stops at the first failing row, and an array slot belongs to the first row
 * that names it (slot 17 is named by LKYC and, later, LKC). */

#include "kernel/parser/tnc_tyre_property_table.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_types.h"
#include "kernel/parser/tnc_parser_converters.h"
#include "kernel/parser/tnc_parser_optional.h"

namespace {

/* Model-version masks used by the table. */
constexpr unsigned int V_ALL = TNC_FITTYP_MASK_ALL;
// Rows with this mask name keys that count for no model version: PCY2, PTY3, LCC, LEC and LKC.
// They stay in the table because their array slots are still laid out by it, for example slot 89
// for PCY2. Deleting such a row would drop its key and slot and also change the row count checked
// below the table.
constexpr unsigned int V_NONE = TNC_FITTYP_MASK_NONE;
// Version 6 is a version of its own beside 60, not a short form for the 6x group, so a row for 6
// and later needs V_ALL and not V_GE60. Rows that carry this mask alone include the relaxation
// length terms PTX1 to PTX3, PTY1 and PTY2, their scale factors LSGKP and LSGAL, and the
// gyroscopic terms LGYR and QTZ1.
constexpr unsigned int V_6 = TNC_FITTYP_MASK_6;
// Used alone for the contact length terms Q_A1 and Q_A2 and for the array-only Q_LBF, Q_LOS and
// Q_LIMP keys. The contact length law changes with the version: a file of version 60 has Q_A1 and
// Q_A2, while Q_RA1 and Q_RA2 carry V_GE61. A change to one pair usually has to be weighed against
// the other.
constexpr unsigned int V_60 = TNC_FITTYP_MASK_60;
// Marks the thermal part of the table: the temperature unit, TV_MODEL, the initial, road and
// ambient temperatures and the whole TVX_COEFFICIENTS section. Except for the temperature unit,
// the rows with this mask are also flagged as required, so a file of this version has to bring
// many more keys than one of an older version.
constexpr unsigned int V_70 = TNC_FITTYP_MASK_70;
// Masks are joined with a bitwise or, so a row can list several versions in one number and a test
// for one version is a single bitwise and. This pair is used directly by TIME_SWITCH_INTEG, whose
// counterpart SWITCH_INTEG carries V_GE62, so the two keys cover different versions with no
// overlap.
constexpr unsigned int V_60_61 = TNC_FITTYP_MASK_60 | TNC_FITTYP_MASK_61;
// Built from V_60_61, so a change to that mask also reaches this one. USER_SUB_ID is the row that
// uses it, and FUNCTION_NAME takes over with V_GE62. Between them the two rows cover 6, 60, 61, 62
// and 70, each version exactly once.
constexpr unsigned int V_6_60_61 = TNC_FITTYP_MASK_6 | V_60_61;
// The GE masks are built as a chain from the newest versions down: this one holds 62 and 70,
// V_GE61 adds 61 to it and V_GE60 adds 60 to that. A new later version therefore has to be added
// here only, and the two wider masks pick it up without an edit.
constexpr unsigned int V_GE62 = TNC_FITTYP_MASK_62 | TNC_FITTYP_MASK_70;
// Covers 61, 62 and 70. It marks the keys that came with the inflation pressure terms, such as
// INFLPRES, NOMPRES, PPX1 to PPX4 and PPY1 to PPY5, together with the contact laws Q_RA1 to Q_RB2
// and the motorcycle contour.
constexpr unsigned int V_GE61 = TNC_FITTYP_MASK_61 | V_GE62;
// Covers 60, 61, 62 and 70, which leaves version 6 out. Belt, structural stiffness, turn-slip and
// enveloping rows start here, so a key of that kind found in a file of version 6 falls outside its
// row's mask.
constexpr unsigned int V_GE60 = TNC_FITTYP_MASK_60 | V_GE61;

/* An optional bound of a row. */
struct bound {
    // Tells a real bound from a missing one. The number alone cannot do that, because zero is a
    // valid bound: RIM_RADIUS has B(0) as its minimum, while NB also stores 0.0 but means that
    // there is no limit at all.
    int has_value;
    // Meaningful only when has_value is nonzero. It is in the same unit as the row's value, so SI:
    // 1e-5 for UNLOADED_RADIUS is a length in metres, and 200 for INITTREAD is a temperature in
    // kelvin.
    double value;
};
// Stands for no bound. Both bound columns of a row have to be written out, so a row limited on one
// side only pairs this with a real bound: LONGVL has B(1e-5) as minimum and NB as maximum, which
// keeps the speed above zero and leaves it open upwards.
constexpr bound NB{0, 0.0};
// Makes a set bound from a number. Being constexpr, it can be used inside the constexpr table, so
// the bounds are worked out at compile time. Equal bounds on both sides pin a value: the UNITS
// rows use B(1) twice, which admits a factor to SI of 1 and nothing else, and so SI files only.
constexpr bound B(double value) { return bound{1, value}; }

/* Offset of a field in the record; the field must be one double. */
constexpr std::size_t NO_FIELD = static_cast<std::size_t>(-1);
// Returns the offset it is given and exists for the type check on the way. T is the declared type
// of the field, passed in by the F macro, so a table row that names a field of another type stops
// the build instead of having a double written over it at run time. It leaves no cost at run time,
// as the table is constexpr.
template <typename T>
constexpr std::size_t double_field(std::size_t offset)
{
    // The targets computed from these offsets are cast to double pointers later, without a further
    // check, so this is where that cast is made valid. It rejects fields such as
    // model.fittype_enum, which is a struct, derived.tyre_type, which is an enum, and
    // overturning.overturning_alternative_equation, which is an int. It also means that the build
    // works only while TNC_VALUE is double, since most rows name fields of that type.
    static_assert(std::is_same<T, double>::value, "a property field must be one double");
    return offset;
}
// Takes a path from the record down to one field, such as model.FITTYP, and uses it twice: once
// for the type and once for the offset. The member access inside decltype must stay without extra
// parentheses, because decltype then yields the declared type double; with parentheses it would
// yield double& and every row would fail the check. The macro has a one-letter name, so it is
// undefined again right after the table.
#define F(member) \
    double_field<decltype(std::declval<tnc_tyre_properties &>().member)>(offsetof(tnc_tyre_properties, member))

// One line of the table, a plain aggregate whose members are filled by position, so the order of
// the members is the order of the columns in all rows. Moving or inserting a member means
// rewriting every row, and a swap of two neighbours of the same type, such as key and section,
// would still compile. The members are also passed in this same order to the fill and create calls
// further down, with field turned into an address and the bounds into optionals.
struct tyre_row {
    // Not unique by itself: MASS appears in UNITS as the mass unit and again in INERTIA as the
    // tyre mass. A lookup by key alone would therefore end at the unit row, since that one comes
    // first. The string is a literal and stays valid for the whole run of the program.
    const char *key;
    // Together with the key it identifies the row, as the two MASS rows show. The name of the
    // section does not say which sub-record the value goes to: WIDTH stands in DIMENSION but is
    // stored in general, FNOMIN stands in VERTICAL but is stored in model, and ROAD_INCREMENT
    // stands in MODEL but is stored in contact.
    const char *section;
    // Slot in the tyre property array, or -1 when the key has none. Zero is a real slot, used by
    // USE_MODE, so a test for a missing slot has to look for a negative number. Slots do not
    // follow the row order: PEYV1 has 360 between PEYT4 with 338 and QRR_EM with 339. The highest
    // slot named in the table is 361, for TV_MODEL, so an array that covers all rows needs 362
    // places.
    int typarr_index;
    // Independent of the array slot, and all four combinations occur: FILE_TYPE has neither, the
    // UNITS rows have a field only, ROAD_SOURCE has a slot only, and most rows have both. Offset 0
    // is a valid field, that of model.FITTYP, which is why the mark for no field is the largest
    // size_t and not zero.
    std::size_t field; /* offset in tnc_tyre_properties, NO_FIELD for none */
    // Follows the way the field is declared in the record: DATA_TYPE_VALUE for fields of type
    // TNC_VALUE and DATA_TYPE_DOUBLE for those declared as plain double, which are the
    // temperatures, TV_MODEL and the tvx sub-record. Both are a double in this build, as the check
    // on the field type demands, but a new row should keep to the same pairing. Rows without a
    // field use DATA_TYPE_VALUE.
    tnc_parser_data_type data_type;
    // Converter for the value of the key. Nearly all rows use the plain number converter; TYRESIDE
    // and the six UNITS rows have converters of their own, because their values are not plain
    // numbers in the file but end up as one double like the rest, a side code or a factor to SI.
    tnc_parser_read_function read_func;
    // Given in SI units like the stored value: 200000 for INFLPRES is in pascal, 1.58 for ALPMAX
    // in radians and 315 for INITTREAD in kelvin. A default need not lie within the bounds of its
    // own row: FITTYP has 0 against bounds of 6 and 70, and UNLOADED_RADIUS has 0 against a
    // minimum of 1e-5. Do not assume that a defaulted value would pass the range check.
    double default_value;
    // The versions for which the key applies, as one of the V_ masks above. It limits the key and
    // not the storage: the field and the array slot exist for every version. Where two keys share
    // a purpose across versions, their masks should stay disjoint, as with Q_A1 for 60 and Q_RA1
    // from 61 on.
    unsigned int fittyp_mask;
    // Set to 1 for FITTYP, UNLOADED_RADIUS, WIDTH, RIM_RADIUS and FNOMIN in all versions, and for
    // the thermal keys of version 70. It has to be read together with the mask: PPT1 is required
    // but belongs to version 70 only. The flag is separate from the default, and required rows can
    // carry a useful one, such as 295 for PPT1.
    int required;
    // Lowest accepted value, or NB for none. The small positive minimum 1e-5 on lengths, speeds,
    // masses and pressures has the effect of shutting out zero and negative numbers, where B(0) on
    // RIM_RADIUS still lets zero through.
    bound minimum;
    // Highest accepted value, or NB for none. Outside UNITS, FITTYP, TV_MODEL and the temperature
    // and tvx rows, no row has one, so a misplaced decimal point in an ordinary force coefficient
    // is not caught by this column.
    bound maximum;
    // Text for people, with no effect on which value is stored or where. It is a string literal,
    // so the pointer handed to a descriptor stays valid for the whole run and needs no release.
    const char *description;
};

// clang-format off
constexpr tyre_row k_tyre_rows[] = {
    /* Keys accepted and ignored: no field, no array slot. */
    {"FILE_TYPE", "MDI_HEADER", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"FILE_VERSION", "MDI_HEADER", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"FILE_FORMAT", "MDI_HEADER", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"PROPERTY_FILE_FORMAT", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"USER_SUB_ID", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6_60_61, 0, NB, NB, ""},
    {"N_TIRE_STATES", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"SWITCH_INTEG", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, ""},
    {"TIME_SWITCH_INTEG", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_60_61, 0, NB, NB, ""},
    {"FUNCTION_NAME", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, ""},
    {"TYPE", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"STI_ROA_STA", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"MFSAFE1", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"MFSAFE2", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"MFSAFE3", "MODEL", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"LGAX", "SCALING_COEFFICIENTS", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"LGAY", "SCALING_COEFFICIENTS", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    {"LGAZ", "SCALING_COEFFICIENTS", -1, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, ""},
    /* Section UNITS. */
    {"LENGTH", "UNITS", -1, F(units.LENGTH), DATA_TYPE_VALUE, tnc_convert_unit_length, 1, V_ALL, 0, B(1), B(1), "Length unit of the file"},
    {"FORCE", "UNITS", -1, F(units.FORCE), DATA_TYPE_VALUE, tnc_convert_unit_force, 1, V_ALL, 0, B(1), B(1), "Force unit of the file"},
    {"ANGLE", "UNITS", -1, F(units.ANGLE), DATA_TYPE_VALUE, tnc_convert_unit_angle, 1, V_ALL, 0, B(1), B(1), "Angle unit of the file"},
    {"MASS", "UNITS", -1, F(units.MASS), DATA_TYPE_VALUE, tnc_convert_unit_mass, 1, V_ALL, 0, B(1), B(1), "Mass unit of the file"},
    {"TIME", "UNITS", -1, F(units.TIME), DATA_TYPE_VALUE, tnc_convert_unit_time, 1, V_ALL, 0, B(1), B(1), "Time unit of the file"},
    {"TEMPERATURE", "UNITS", -1, F(units.TEMPERATURE), DATA_TYPE_VALUE, tnc_convert_unit_temperature, 1, V_70, 0, B(1), B(1), "Temperature unit of the file"},
    /* Section MODEL. */
    {"FITTYP", "MODEL", 1, F(model.FITTYP), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 1, B(6), B(70), "Magic Formula version number"},
    {"TYRESIDE", "MODEL", 2, F(model.TYRESIDE), DATA_TYPE_VALUE, tnc_convert_tireside, 1, V_ALL, 0, NB, NB, "Side of the vehicle the tyre data belong to"},
    {"USE_MODE", "MODEL", 0, F(model_settings.USE_MODE), DATA_TYPE_VALUE, tnc_convert_atof, 4, V_ALL, 0, NB, NB, "Default use mode of the tyre"},
    {"LONGVL", "MODEL", 5, F(model.LONGVL), DATA_TYPE_VALUE, tnc_convert_atof, 100, V_ALL, 0, B(1e-5), NB, "Reference speed"},
    {"VXLOW", "MODEL", 28, F(model_settings.VXLOW), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, B(1e-5), NB, "Low-speed threshold"},
    {"ROAD_INCREMENT", "MODEL", 223, F(contact.ROAD_INCREMENT), DATA_TYPE_VALUE, tnc_convert_atof, 0.001, V_GE60, 0, B(0.001), NB, "Road sampling increment of the enveloping contact"},
    {"TV_MODEL", "MODEL", 361, F(thermal_conditions.TV_MODEL), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(0), B(3), "Temperature and velocity model switch"},
    /* Section DIMENSION. */
    {"UNLOADED_RADIUS", "DIMENSION", 6, F(model.UNLOADED_RADIUS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 1, B(1e-5), NB, "Free tyre radius"},
    {"WIDTH", "DIMENSION", 7, F(general.WIDTH), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 1, B(1e-5), NB, "Nominal section width of the tyre"},
    {"RIM_RADIUS", "DIMENSION", 8, F(dimension.RIM_RADIUS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 1, B(0), NB, "Nominal rim radius"},
    {"RIM_WIDTH", "DIMENSION", 9, F(dimension.RIM_WIDTH), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Rim width"},
    {"ASPECT_RATIO", "DIMENSION", 206, F(dimension.ASPECT_RATIO), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Nominal aspect ratio"},
    /* Section OPERATING_CONDITIONS. */
    {"INFLPRES", "OPERATING_CONDITIONS", 269, F(model.INFLPRES), DATA_TYPE_VALUE, tnc_convert_atof, 200000, V_GE61, 0, B(1e-5), NB, "Tyre inflation pressure"},
    {"NOMPRES", "OPERATING_CONDITIONS", 270, F(model.NOMPRES), DATA_TYPE_VALUE, tnc_convert_atof, 200000, V_GE61, 0, B(1e-5), NB, "Nominal inflation pressure"},
    {"INITTREAD", "OPERATING_CONDITIONS", 355, F(initial_temperatures.INITTREAD), DATA_TYPE_DOUBLE, tnc_convert_atof, 315, V_70, 1, B(200), B(475), "Initial tread temperature"},
    {"INITLINER", "OPERATING_CONDITIONS", 356, F(initial_temperatures.INITLINER), DATA_TYPE_DOUBLE, tnc_convert_atof, 315, V_70, 1, B(200), B(475), "Initial inner liner temperature"},
    {"INITCOREAIR", "OPERATING_CONDITIONS", 357, F(initial_temperatures.INITCOREAIR), DATA_TYPE_DOUBLE, tnc_convert_atof, 305, V_70, 1, B(200), B(475), "Initial inflation gas temperature"},
    {"TROAD", "OPERATING_CONDITIONS", 358, F(thermal_conditions.TROAD), DATA_TYPE_DOUBLE, tnc_convert_atof, 295, V_70, 1, B(200), B(475), "Road surface temperature"},
    {"TAMB", "OPERATING_CONDITIONS", 359, F(thermal_conditions.TAMB), DATA_TYPE_DOUBLE, tnc_convert_atof, 295, V_70, 1, B(200), B(475), "Ambient temperature"},
    /* Section INERTIA. */
    {"MASS", "INERTIA", 189, F(inertia.MASS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, B(1e-5), NB, "Tyre mass"},
    {"IXX", "INERTIA", 190, F(inertia.IXX), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Tyre moment of inertia about the x axis"},
    {"IYY", "INERTIA", 191, F(inertia.IYY), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Tyre moment of inertia about the spin axis"},
    {"BELT_MASS", "INERTIA", 163, F(inertia.BELT_MASS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, B(1e-5), NB, "Belt mass"},
    {"BELT_IXX", "INERTIA", 194, F(inertia.BELT_IXX), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Belt moment of inertia about the x axis"},
    {"BELT_IYY", "INERTIA", 161, F(inertia.BELT_IYY), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Belt moment of inertia about the spin axis"},
    {"GRAVITY", "INERTIA", 197, F(inertia.GRAVITY), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Gravitational acceleration"},
    /* Section VERTICAL. */
    {"FNOMIN", "VERTICAL", 13, F(model.FNOMIN), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 1, NB, NB, "Nominal wheel load"},
    {"VERTICAL_STIFFNESS", "VERTICAL", 14, F(vertical.VERTICAL_STIFFNESS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Vertical tyre stiffness"},
    {"VERTICAL_DAMPING", "VERTICAL", 15, F(vertical.VERTICAL_DAMPING), DATA_TYPE_VALUE, tnc_convert_atof, 50, V_ALL, 0, NB, NB, "Vertical tyre damping"},
    {"MC_CONTOUR_A", "VERTICAL", 200, F(vertical.MC_CONTOUR_A), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Motorcycle contour ellipse, lateral semi-axis over width"},
    {"MC_CONTOUR_B", "VERTICAL", 201, F(vertical.MC_CONTOUR_B), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Motorcycle contour ellipse, radial semi-axis over width"},
    {"BREFF", "VERTICAL", 10, F(vertical.BREFF), DATA_TYPE_VALUE, tnc_convert_atof, 8, V_ALL, 0, NB, NB, "Effective rolling radius: low-load stiffness term"},
    {"DREFF", "VERTICAL", 11, F(vertical.DREFF), DATA_TYPE_VALUE, tnc_convert_atof, 0.24, V_ALL, 0, NB, NB, "Effective rolling radius: peak value term"},
    {"FREFF", "VERTICAL", 12, F(vertical.FREFF), DATA_TYPE_VALUE, tnc_convert_atof, 0.01, V_ALL, 0, NB, NB, "Effective rolling radius: high-load stiffness term"},
    {"Q_RE0", "VERTICAL", 172, F(vertical.Q_RE0), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Ratio of free radius to nominal radius"},
    {"Q_V1", "VERTICAL", 176, F(vertical.Q_V1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Free radius growth with speed"},
    {"Q_V2", "VERTICAL", 177, F(vertical.Q_V2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Vertical stiffness increase with speed"},
    {"Q_FZ2", "VERTICAL", 178, F(vertical.Q_FZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Quadratic term of the load-deflection law"},
    {"Q_FCX", "VERTICAL", 168, F(vertical.Q_FCX), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Vertical load drop with longitudinal force"},
    {"Q_FCY", "VERTICAL", 199, F(vertical.Q_FCY), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Vertical load drop with lateral force"},
    {"Q_FCY2", "VERTICAL", 198, F(vertical.Q_FCY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Camber influence on the lateral force effect on load"},
    {"Q_CAM", "VERTICAL", 188, F(vertical.Q_CAM), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Vertical stiffness decrease with camber"},
    {"Q_CAM1", "VERTICAL", 195, F(vertical.Q_CAM1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Camber coefficient 1 of the vertical stiffness"},
    {"Q_CAM2", "VERTICAL", 196, F(vertical.Q_CAM2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Camber coefficient 2 of the vertical stiffness"},
    {"Q_CAM3", "VERTICAL", 205, F(vertical.Q_CAM3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Camber coefficient 3 of the vertical stiffness"},
    {"Q_FYS1", "VERTICAL", 202, F(vertical.Q_FYS1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Lateral force coefficient 1 of the vertical stiffness"},
    {"Q_FYS2", "VERTICAL", 203, F(vertical.Q_FYS2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Lateral force coefficient 2 of the vertical stiffness"},
    {"Q_FYS3", "VERTICAL", 204, F(vertical.Q_FYS3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Lateral force coefficient 3 of the vertical stiffness"},
    {"PFZ1", "VERTICAL", 282, F(vertical.PFZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on vertical stiffness"},
    {"BOTTOM_OFFST", "VERTICAL", 224, F(vertical.BOTTOM_OFFST), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Distance to rim at which bottoming starts"},
    {"BOTTOM_STIFF", "VERTICAL", 226, F(vertical.BOTTOM_STIFF), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Bottoming stiffness"},
    /* Section STRUCTURAL. */
    {"LONGITUDINAL_STIFFNESS", "STRUCTURAL", 185, F(longitudinal_structure.LONGITUDINAL_STIFFNESS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Static longitudinal tyre stiffness"},
    {"LATERAL_STIFFNESS", "STRUCTURAL", 186, F(lateral_structure.LATERAL_STIFFNESS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Static lateral tyre stiffness"},
    {"YAW_STIFFNESS", "STRUCTURAL", 187, F(yaw_structure.YAW_STIFFNESS), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Static yaw tyre stiffness"},
    {"FREQ_LONG", "STRUCTURAL", 290, F(longitudinal_structure.FREQ_LONG), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Undamped eigenfrequency of the belt, longitudinal"},
    {"FREQ_LAT", "STRUCTURAL", 291, F(lateral_structure.FREQ_LAT), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Undamped eigenfrequency of the belt, lateral"},
    {"FREQ_YAW", "STRUCTURAL", 293, F(lateral_structure.FREQ_YAW), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Undamped eigenfrequency of the belt, yaw"},
    {"FREQ_WINDUP", "STRUCTURAL", 292, F(longitudinal_structure.FREQ_WINDUP), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Undamped eigenfrequency of the belt, rotation"},
    {"DAMP_LONG", "STRUCTURAL", 294, F(longitudinal_structure.DAMP_LONG), DATA_TYPE_VALUE, tnc_convert_atof, 0.04, V_GE60, 0, NB, NB, "Dimensionless damping of the belt, longitudinal"},
    {"DAMP_LAT", "STRUCTURAL", 295, F(lateral_structure.DAMP_LAT), DATA_TYPE_VALUE, tnc_convert_atof, 0.04, V_GE60, 0, NB, NB, "Dimensionless damping of the belt, lateral"},
    {"DAMP_YAW", "STRUCTURAL", 297, F(lateral_structure.DAMP_YAW), DATA_TYPE_VALUE, tnc_convert_atof, 0.04, V_GE60, 0, NB, NB, "Dimensionless damping of the belt, yaw"},
    {"DAMP_WINDUP", "STRUCTURAL", 296, F(longitudinal_structure.DAMP_WINDUP), DATA_TYPE_VALUE, tnc_convert_atof, 0.04, V_GE60, 0, NB, NB, "Dimensionless damping of the belt, rotation"},
    {"DAMP_RESIDUAL", "STRUCTURAL", 183, F(structural_damping.DAMP_RESIDUAL), DATA_TYPE_VALUE, tnc_convert_atof, 0.002, V_GE60, 0, B(1e-5), NB, "Residual damping, proportional to stiffness"},
    {"DAMP_VLOW", "STRUCTURAL", 184, F(structural_damping.DAMP_VLOW), DATA_TYPE_VALUE, tnc_convert_atof, 0.00125, V_GE60, 0, NB, NB, "Additional low-speed damping, proportional to stiffness"},
    {"Q_BVX", "STRUCTURAL", 181, F(structural_damping.Q_BVX), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load and speed influence on in-plane translation stiffness"},
    {"Q_BVT", "STRUCTURAL", 182, F(structural_damping.Q_BVT), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load and speed influence on in-plane rotation stiffness"},
    {"PCFX1", "STRUCTURAL", 283, F(longitudinal_structure.PCFX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Longitudinal stiffness: deflection effect"},
    {"PCFX2", "STRUCTURAL", 284, F(longitudinal_structure.PCFX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Longitudinal stiffness: squared deflection effect"},
    {"PCFX3", "STRUCTURAL", 285, F(longitudinal_structure.PCFX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Longitudinal stiffness: pressure effect"},
    {"PCFY1", "STRUCTURAL", 286, F(lateral_structure.PCFY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Lateral stiffness: deflection effect"},
    {"PCFY2", "STRUCTURAL", 287, F(lateral_structure.PCFY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Lateral stiffness: squared deflection effect"},
    {"PCFY3", "STRUCTURAL", 288, F(lateral_structure.PCFY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Lateral stiffness: pressure effect"},
    {"PCMZ1", "STRUCTURAL", 289, F(yaw_structure.PCMZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Yaw stiffness: pressure effect"},
    /* Section CONTACT_PATCH. */
    {"Q_RA1", "CONTACT_PATCH", 222, F(contact.Q_RA1), DATA_TYPE_VALUE, tnc_convert_atof, 0.67, V_GE61, 0, NB, NB, "Square-root term of the contact length law"},
    {"Q_RA2", "CONTACT_PATCH", 221, F(contact.Q_RA2), DATA_TYPE_VALUE, tnc_convert_atof, 0.76, V_GE61, 0, NB, NB, "Linear term of the contact length law"},
    {"Q_RB1", "CONTACT_PATCH", 210, F(contact.Q_RB1), DATA_TYPE_VALUE, tnc_convert_atof, 1.24, V_GE61, 0, NB, NB, "Root term of the contact width law"},
    {"Q_RB2", "CONTACT_PATCH", 209, F(contact.Q_RB2), DATA_TYPE_VALUE, tnc_convert_atof, -1.67, V_GE61, 0, NB, NB, "Linear term of the contact width law"},
    {"Q_A1", "CONTACT_PATCH", 174, F(contact.Q_A1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_60, 0, NB, NB, "Square-root load term of the contact length"},
    {"Q_A2", "CONTACT_PATCH", 173, F(contact.Q_A2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_60, 0, NB, NB, "Linear load term of the contact length"},
    {"ELLIPS_SHIFT", "CONTACT_PATCH", 261, F(contact.ELLIPS_SHIFT), DATA_TYPE_VALUE, tnc_convert_atof, 0.83, V_GE60, 0, B(0), NB, "Scaling of the distance between front and rear ellipse"},
    {"ELLIPS_LENGTH", "CONTACT_PATCH", 262, F(contact.ELLIPS_LENGTH), DATA_TYPE_VALUE, tnc_convert_atof, 1.3, V_GE60, 0, B(0.1), NB, "Semi-major axis of the ellipse"},
    {"ELLIPS_HEIGHT", "CONTACT_PATCH", 263, F(contact.ELLIPS_HEIGHT), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, B(0.1), NB, "Semi-minor axis of the ellipse"},
    {"ELLIPS_ORDER", "CONTACT_PATCH", 264, F(contact.ELLIPS_ORDER), DATA_TYPE_VALUE, tnc_convert_atof, 1.5, V_GE60, 0, B(1), NB, "Order of the ellipse"},
    {"ELLIPS_MAX_STEP", "CONTACT_PATCH", 265, F(contact.ELLIPS_MAX_STEP), DATA_TYPE_VALUE, tnc_convert_atof, 0.05, V_GE60, 0, NB, NB, "Maximum height of the road step"},
    {"ELLIPS_NWIDTH", "CONTACT_PATCH", 267, F(contact.ELLIPS_NWIDTH), DATA_TYPE_VALUE, tnc_convert_atof, 10, V_GE60, 0, B(1), NB, "Number of parallel ellipses"},
    {"ELLIPS_NLENGTH", "CONTACT_PATCH", 268, F(contact.ELLIPS_NLENGTH), DATA_TYPE_VALUE, tnc_convert_atof, 10, V_GE60, 0, B(2), NB, "Number of ellipses in the longitudinal direction"},
    {"ENV_C1", "CONTACT_PATCH", 207, F(contact.ENV_C1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Enveloping attenuation coefficient 1"},
    {"ENV_C2", "CONTACT_PATCH", 208, F(contact.ENV_C2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE62, 0, NB, NB, "Enveloping attenuation coefficient 2"},
    /* Section SCALING_COEFFICIENTS. */
    {"LFZO", "SCALING_COEFFICIENTS", 30, F(general.LFZO), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of nominal load"},
    {"LCX", "SCALING_COEFFICIENTS", 31, F(longitudinal.LCX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx shape factor"},
    {"LMUX", "SCALING_COEFFICIENTS", 32, F(longitudinal.LMUX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx peak friction coefficient"},
    {"LEX", "SCALING_COEFFICIENTS", 33, F(longitudinal.LEX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx curvature factor"},
    {"LKX", "SCALING_COEFFICIENTS", 34, F(longitudinal.LKX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx slip stiffness"},
    {"LHX", "SCALING_COEFFICIENTS", 35, F(longitudinal.LHX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx horizontal shift"},
    {"LVX", "SCALING_COEFFICIENTS", 36, F(longitudinal.LVX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fx vertical shift"},
    {"LCY", "SCALING_COEFFICIENTS", 37, F(lateral.LCY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fy shape factor"},
    {"LMUY", "SCALING_COEFFICIENTS", 38, F(lateral.LMUY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fy peak friction coefficient"},
    {"LEY", "SCALING_COEFFICIENTS", 39, F(lateral.LEY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fy curvature factor"},
    {"LKY", "SCALING_COEFFICIENTS", 40, F(lateral.LKY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of cornering stiffness"},
    {"LKYC", "SCALING_COEFFICIENTS", 17, F(lateral.LKYC), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Scale factor of camber stiffness"},
    {"LKZC", "SCALING_COEFFICIENTS", 43, F(aligning.LKZC), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Scale factor of camber moment stiffness"},
    {"LHY", "SCALING_COEFFICIENTS", 41, F(lateral.LHY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fy horizontal shift"},
    {"LVY", "SCALING_COEFFICIENTS", 42, F(lateral.LVY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of Fy vertical shift"},
    {"LTR", "SCALING_COEFFICIENTS", 44, F(aligning.LTR), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of pneumatic trail peak"},
    {"LRES", "SCALING_COEFFICIENTS", 45, F(aligning.LRES), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of residual aligning moment offset"},
    {"LXAL", "SCALING_COEFFICIENTS", 47, F(longitudinal.LXAL), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of slip angle influence on Fx"},
    {"LYKA", "SCALING_COEFFICIENTS", 48, F(lateral.LYKA), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of longitudinal slip influence on Fy"},
    {"LVYKA", "SCALING_COEFFICIENTS", 49, F(lateral.LVYKA), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of longitudinal slip induced Fy"},
    {"LS", "SCALING_COEFFICIENTS", 50, F(aligning.LS), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of the moment arm of Fx"},
    {"LMX", "SCALING_COEFFICIENTS", 54, F(overturning.LMX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of overturning moment"},
    {"LVMX", "SCALING_COEFFICIENTS", 56, F(overturning.LVMX), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of overturning moment vertical shift"},
    {"LMY", "SCALING_COEFFICIENTS", 55, F(rolling.LMY), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_ALL, 0, NB, NB, "Scale factor of rolling resistance moment"},
    {"LMP", "SCALING_COEFFICIENTS", 46, F(aligning.LMP), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Scale factor of parking moment"},
    {"LSGKP", "SCALING_COEFFICIENTS", 51, F(longitudinal.LSGKP), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_6, 0, NB, NB, "Scale factor of longitudinal relaxation length"},
    {"LSGAL", "SCALING_COEFFICIENTS", 52, F(lateral.LSGAL), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_6, 0, NB, NB, "Scale factor of lateral relaxation length"},
    {"LGYR", "SCALING_COEFFICIENTS", 53, F(aligning.LGYR), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_6, 0, NB, NB, "Scale factor of gyroscopic moment"},
    /* Section INFLATION_PRESSURE_RANGE. */
    {"PRESMIN", "INFLATION_PRESSURE_RANGE", 271, F(operating_ranges.PRESMIN), DATA_TYPE_VALUE, tnc_convert_atof, -1, V_GE61, 0, NB, NB, "Minimum valid inflation pressure"},
    {"PRESMAX", "INFLATION_PRESSURE_RANGE", 272, F(operating_ranges.PRESMAX), DATA_TYPE_VALUE, tnc_convert_atof, -1, V_GE61, 0, NB, NB, "Maximum valid inflation pressure"},
    /* Section VERTICAL_FORCE_RANGE. */
    {"FZMIN", "VERTICAL_FORCE_RANGE", 20, F(operating_ranges.FZMIN), DATA_TYPE_VALUE, tnc_convert_atof, 100, V_ALL, 0, NB, NB, "Minimum allowed wheel load"},
    {"FZMAX", "VERTICAL_FORCE_RANGE", 21, F(operating_ranges.FZMAX), DATA_TYPE_VALUE, tnc_convert_atof, -1, V_ALL, 0, NB, NB, "Maximum allowed wheel load"},
    /* Section LONG_SLIP_RANGE. */
    {"KPUMIN", "LONG_SLIP_RANGE", 22, F(operating_ranges.KPUMIN), DATA_TYPE_VALUE, tnc_convert_atof, -1.5, V_ALL, 0, NB, NB, "Minimum valid longitudinal slip"},
    {"KPUMAX", "LONG_SLIP_RANGE", 23, F(operating_ranges.KPUMAX), DATA_TYPE_VALUE, tnc_convert_atof, 1.5, V_ALL, 0, NB, NB, "Maximum valid longitudinal slip"},
    /* Section SLIP_ANGLE_RANGE. */
    {"ALPMIN", "SLIP_ANGLE_RANGE", 24, F(operating_ranges.ALPMIN), DATA_TYPE_VALUE, tnc_convert_atof, -1.58, V_ALL, 0, NB, NB, "Minimum valid slip angle"},
    {"ALPMAX", "SLIP_ANGLE_RANGE", 25, F(operating_ranges.ALPMAX), DATA_TYPE_VALUE, tnc_convert_atof, 1.58, V_ALL, 0, NB, NB, "Maximum valid slip angle"},
    /* Section INCLINATION_ANGLE_RANGE. */
    {"CAMMIN", "INCLINATION_ANGLE_RANGE", 26, F(operating_ranges.CAMMIN), DATA_TYPE_VALUE, tnc_convert_atof, -0.5, V_ALL, 0, NB, NB, "Minimum valid inclination angle"},
    {"CAMMAX", "INCLINATION_ANGLE_RANGE", 27, F(operating_ranges.CAMMAX), DATA_TYPE_VALUE, tnc_convert_atof, 0.5, V_ALL, 0, NB, NB, "Maximum valid inclination angle"},
    /* Section LONGITUDINAL_COEFFICIENTS. */
    {"PCX1", "LONGITUDINAL_COEFFICIENTS", 60, F(longitudinal.PCX1), DATA_TYPE_VALUE, tnc_convert_atof, 1.65, V_ALL, 0, NB, NB, "Shape factor of Fx"},
    {"PDX1", "LONGITUDINAL_COEFFICIENTS", 61, F(longitudinal.PDX1), DATA_TYPE_VALUE, tnc_convert_atof, 1.3, V_ALL, 0, NB, NB, "Longitudinal friction at nominal load"},
    {"PDX2", "LONGITUDINAL_COEFFICIENTS", 62, F(longitudinal.PDX2), DATA_TYPE_VALUE, tnc_convert_atof, -0.15, V_ALL, 0, NB, NB, "Load dependence of longitudinal friction"},
    {"PDX3", "LONGITUDINAL_COEFFICIENTS", 59, F(longitudinal.PDX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of longitudinal friction"},
    {"PEX1", "LONGITUDINAL_COEFFICIENTS", 63, F(longitudinal.PEX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Curvature factor of Fx at nominal load"},
    {"PEX2", "LONGITUDINAL_COEFFICIENTS", 64, F(longitudinal.PEX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fx curvature factor"},
    {"PEX3", "LONGITUDINAL_COEFFICIENTS", 65, F(longitudinal.PEX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Squared load dependence of the Fx curvature factor"},
    {"PEX4", "LONGITUDINAL_COEFFICIENTS", 66, F(longitudinal.PEX4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Curvature factor of Fx while driving"},
    {"PKX1", "LONGITUDINAL_COEFFICIENTS", 67, F(longitudinal.PKX1), DATA_TYPE_VALUE, tnc_convert_atof, 20, V_ALL, 0, NB, NB, "Longitudinal slip stiffness over load at nominal load"},
    {"PKX2", "LONGITUDINAL_COEFFICIENTS", 68, F(longitudinal.PKX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of longitudinal slip stiffness"},
    {"PKX3", "LONGITUDINAL_COEFFICIENTS", 69, F(longitudinal.PKX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Exponential load dependence of longitudinal slip stiffness"},
    {"PHX1", "LONGITUDINAL_COEFFICIENTS", 70, F(longitudinal.PHX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Horizontal shift of Fx at nominal load"},
    {"PHX2", "LONGITUDINAL_COEFFICIENTS", 71, F(longitudinal.PHX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fx horizontal shift"},
    {"PVX1", "LONGITUDINAL_COEFFICIENTS", 72, F(longitudinal.PVX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Vertical shift of Fx over load at nominal load"},
    {"PVX2", "LONGITUDINAL_COEFFICIENTS", 73, F(longitudinal.PVX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fx vertical shift"},
    {"PPX1", "LONGITUDINAL_COEFFICIENTS", 273, F(longitudinal.PPX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on longitudinal slip stiffness, linear"},
    {"PPX2", "LONGITUDINAL_COEFFICIENTS", 274, F(longitudinal.PPX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on longitudinal slip stiffness, quadratic"},
    {"PPX3", "LONGITUDINAL_COEFFICIENTS", 275, F(longitudinal.PPX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on longitudinal friction, linear"},
    {"PPX4", "LONGITUDINAL_COEFFICIENTS", 276, F(longitudinal.PPX4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on longitudinal friction, quadratic"},
    {"RBX1", "LONGITUDINAL_COEFFICIENTS", 74, F(longitudinal.RBX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slope factor of the combined-slip Fx reduction"},
    {"RBX2", "LONGITUDINAL_COEFFICIENTS", 75, F(longitudinal.RBX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slip dependence of the combined-slip Fx reduction slope"},
    {"RBX3", "LONGITUDINAL_COEFFICIENTS", 58, F(longitudinal.RBX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Camber effect on the combined-slip Fx reduction"},
    {"RCX1", "LONGITUDINAL_COEFFICIENTS", 76, F(longitudinal.RCX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Shape factor of the combined-slip Fx reduction"},
    {"REX1", "LONGITUDINAL_COEFFICIENTS", 81, F(longitudinal.REX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Curvature factor of the combined-slip Fx reduction"},
    {"REX2", "LONGITUDINAL_COEFFICIENTS", 82, F(longitudinal.REX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the combined-slip Fx curvature"},
    {"RHX1", "LONGITUDINAL_COEFFICIENTS", 77, F(longitudinal.RHX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Shift factor of the combined-slip Fx reduction"},
    {"PTX1", "LONGITUDINAL_COEFFICIENTS", 78, F(longitudinal.PTX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Longitudinal relaxation length at nominal load"},
    {"PTX2", "LONGITUDINAL_COEFFICIENTS", 79, F(longitudinal.PTX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Load dependence of the longitudinal relaxation length"},
    {"PTX3", "LONGITUDINAL_COEFFICIENTS", 80, F(longitudinal.PTX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Exponential load dependence of the longitudinal relaxation length"},
    /* Section OVERTURNING_COEFFICIENTS. */
    {"QSX1", "OVERTURNING_COEFFICIENTS", 85, F(overturning.QSX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Overturning moment offset"},
    {"QSX2", "OVERTURNING_COEFFICIENTS", 86, F(overturning.QSX2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber induced overturning moment"},
    {"QSX3", "OVERTURNING_COEFFICIENTS", 87, F(overturning.QSX3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Lateral force induced overturning moment"},
    {"QSX4", "OVERTURNING_COEFFICIENTS", 230, F(overturning.QSX4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 4"},
    {"QSX5", "OVERTURNING_COEFFICIENTS", 231, F(overturning.QSX5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 5"},
    {"QSX6", "OVERTURNING_COEFFICIENTS", 232, F(overturning.QSX6), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 6"},
    {"QSX7", "OVERTURNING_COEFFICIENTS", 233, F(overturning.QSX7), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 7"},
    {"QSX8", "OVERTURNING_COEFFICIENTS", 234, F(overturning.QSX8), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 8"},
    {"QSX9", "OVERTURNING_COEFFICIENTS", 235, F(overturning.QSX9), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 9"},
    {"QSX10", "OVERTURNING_COEFFICIENTS", 236, F(overturning.QSX10), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 10"},
    {"QSX11", "OVERTURNING_COEFFICIENTS", 237, F(overturning.QSX11), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Overturning moment coefficient 11"},
    {"QSX12", "OVERTURNING_COEFFICIENTS", 238, F(overturning.QSX12), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Overturning moment coefficient 12"},
    {"QSX13", "OVERTURNING_COEFFICIENTS", 229, F(overturning.QSX13), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Overturning moment coefficient 13"},
    {"QSX14", "OVERTURNING_COEFFICIENTS", 220, F(overturning.QSX14), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Overturning moment coefficient 14"},
    {"PPMX1", "OVERTURNING_COEFFICIENTS", 266, F(overturning.PPMX1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on the overturning moment"},
    /* Section LATERAL_COEFFICIENTS. */
    {"PCY1", "LATERAL_COEFFICIENTS", 90, F(lateral.PCY1), DATA_TYPE_VALUE, tnc_convert_atof, 1.3, V_ALL, 0, NB, NB, "Shape factor of Fy"},
    {"PCY2", "LATERAL_COEFFICIENTS", 89, F(lateral.PCY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_NONE, 0, NB, NB, "Shape factor of Fy, unused"},
    {"PDY1", "LATERAL_COEFFICIENTS", 91, F(lateral.PDY1), DATA_TYPE_VALUE, tnc_convert_atof, 1.1, V_ALL, 0, NB, NB, "Lateral friction at nominal load"},
    {"PDY2", "LATERAL_COEFFICIENTS", 92, F(lateral.PDY2), DATA_TYPE_VALUE, tnc_convert_atof, -0.15, V_ALL, 0, NB, NB, "Load dependence of lateral friction"},
    {"PDY3", "LATERAL_COEFFICIENTS", 93, F(lateral.PDY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Squared camber dependence of lateral friction"},
    {"PEY1", "LATERAL_COEFFICIENTS", 94, F(lateral.PEY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Curvature factor of Fy at nominal load"},
    {"PEY2", "LATERAL_COEFFICIENTS", 95, F(lateral.PEY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fy curvature factor"},
    {"PEY3", "LATERAL_COEFFICIENTS", 96, F(lateral.PEY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Asymmetric part of the Fy curvature factor"},
    {"PEY4", "LATERAL_COEFFICIENTS", 97, F(lateral.PEY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the Fy curvature factor"},
    {"PEY5", "LATERAL_COEFFICIENTS", 83, F(lateral.PEY5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Squared camber dependence of the Fy curvature factor"},
    {"PKY1", "LATERAL_COEFFICIENTS", 98, F(lateral.PKY1), DATA_TYPE_VALUE, tnc_convert_atof, -20, V_ALL, 0, NB, NB, "Maximum cornering stiffness over nominal load"},
    {"PKY2", "LATERAL_COEFFICIENTS", 99, F(lateral.PKY2), DATA_TYPE_VALUE, tnc_convert_atof, 2, V_ALL, 0, NB, NB, "Load at maximum cornering stiffness"},
    {"PKY3", "LATERAL_COEFFICIENTS", 100, F(lateral.PKY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of cornering stiffness"},
    {"PKY4", "LATERAL_COEFFICIENTS", 19, F(lateral.PKY4), DATA_TYPE_VALUE, tnc_convert_atof, 2, V_GE60, 0, NB, NB, "Shape of the cornering stiffness curve"},
    {"PKY5", "LATERAL_COEFFICIENTS", 29, F(lateral.PKY5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Peak cornering stiffness drop with squared camber"},
    {"PKY6", "LATERAL_COEFFICIENTS", 84, F(lateral.PKY6), DATA_TYPE_VALUE, tnc_convert_atof, -1, V_GE60, 0, NB, NB, "Camber stiffness over load at nominal load"},
    {"PKY7", "LATERAL_COEFFICIENTS", 124, F(lateral.PKY7), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load dependence of camber stiffness"},
    {"PHY1", "LATERAL_COEFFICIENTS", 101, F(lateral.PHY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Horizontal shift of Fy at nominal load"},
    {"PHY2", "LATERAL_COEFFICIENTS", 102, F(lateral.PHY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fy horizontal shift"},
    {"PHY3", "LATERAL_COEFFICIENTS", 103, F(lateral.PHY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Camber dependence of the Fy horizontal shift"},
    {"PVY1", "LATERAL_COEFFICIENTS", 104, F(lateral.PVY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Vertical shift of Fy over load at nominal load"},
    {"PVY2", "LATERAL_COEFFICIENTS", 105, F(lateral.PVY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the Fy vertical shift"},
    {"PVY3", "LATERAL_COEFFICIENTS", 106, F(lateral.PVY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the Fy vertical shift"},
    {"PVY4", "LATERAL_COEFFICIENTS", 107, F(lateral.PVY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load and camber dependence of the Fy vertical shift"},
    {"PPY1", "LATERAL_COEFFICIENTS", 277, F(lateral.PPY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on cornering stiffness magnitude"},
    {"PPY2", "LATERAL_COEFFICIENTS", 278, F(lateral.PPY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on the load at maximum cornering stiffness"},
    {"PPY3", "LATERAL_COEFFICIENTS", 279, F(lateral.PPY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on lateral friction, linear"},
    {"PPY4", "LATERAL_COEFFICIENTS", 280, F(lateral.PPY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on lateral friction, quadratic"},
    {"PPY5", "LATERAL_COEFFICIENTS", 259, F(lateral.PPY5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on camber stiffness"},
    {"PTY1", "LATERAL_COEFFICIENTS", 119, F(lateral.PTY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Peak lateral relaxation length over free radius"},
    {"PTY2", "LATERAL_COEFFICIENTS", 120, F(lateral.PTY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Load at peak lateral relaxation length"},
    {"PTY3", "LATERAL_COEFFICIENTS", 169, F(lateral.PTY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_NONE, 0, NB, NB, "Lateral relaxation length term, unused"},
    {"RBY1", "LATERAL_COEFFICIENTS", 108, F(lateral.RBY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slope factor of the combined-slip Fy reduction"},
    {"RBY2", "LATERAL_COEFFICIENTS", 109, F(lateral.RBY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slip angle dependence of the combined-slip Fy reduction slope"},
    {"RBY3", "LATERAL_COEFFICIENTS", 110, F(lateral.RBY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slip angle shift of the combined-slip Fy reduction"},
    {"RBY4", "LATERAL_COEFFICIENTS", 160, F(lateral.RBY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Camber effect on the combined-slip Fy reduction"},
    {"RCY1", "LATERAL_COEFFICIENTS", 111, F(lateral.RCY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Shape factor of the combined-slip Fy reduction"},
    {"REY1", "LATERAL_COEFFICIENTS", 121, F(lateral.REY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Curvature factor of the combined-slip Fy reduction"},
    {"REY2", "LATERAL_COEFFICIENTS", 122, F(lateral.REY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the combined-slip Fy curvature"},
    {"RHY1", "LATERAL_COEFFICIENTS", 112, F(lateral.RHY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Shift factor of the combined-slip Fy reduction"},
    {"RHY2", "LATERAL_COEFFICIENTS", 123, F(lateral.RHY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the combined-slip Fy shift"},
    {"RVY1", "LATERAL_COEFFICIENTS", 113, F(lateral.RVY1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Longitudinal slip induced Fy at nominal load"},
    {"RVY2", "LATERAL_COEFFICIENTS", 114, F(lateral.RVY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of slip induced Fy"},
    {"RVY3", "LATERAL_COEFFICIENTS", 115, F(lateral.RVY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of slip induced Fy"},
    {"RVY4", "LATERAL_COEFFICIENTS", 116, F(lateral.RVY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slip angle dependence of slip induced Fy"},
    {"RVY5", "LATERAL_COEFFICIENTS", 117, F(lateral.RVY5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Longitudinal slip dependence of slip induced Fy"},
    {"RVY6", "LATERAL_COEFFICIENTS", 118, F(lateral.RVY6), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Arctangent of longitudinal slip in slip induced Fy"},
    /* Section ROLLING_COEFFICIENTS. */
    {"QSY1", "ROLLING_COEFFICIENTS", 125, F(rolling.QSY1), DATA_TYPE_VALUE, tnc_convert_atof, 0.01, V_ALL, 0, NB, NB, "Rolling resistance moment coefficient"},
    {"QSY2", "ROLLING_COEFFICIENTS", 126, F(rolling.QSY2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Rolling resistance moment from Fx"},
    {"QSY3", "ROLLING_COEFFICIENTS", 127, F(rolling.QSY3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Rolling resistance moment from speed"},
    {"QSY4", "ROLLING_COEFFICIENTS", 128, F(rolling.QSY4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Rolling resistance moment from speed to the fourth power"},
    {"QSY5", "ROLLING_COEFFICIENTS", 192, F(rolling.QSY5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Rolling resistance moment from squared camber"},
    {"QSY6", "ROLLING_COEFFICIENTS", 193, F(rolling.QSY6), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Rolling resistance moment from squared camber and load"},
    {"QSY7", "ROLLING_COEFFICIENTS", 170, F(rolling.QSY7), DATA_TYPE_VALUE, tnc_convert_atof, 0.85, V_GE61, 0, NB, NB, "Load exponent of the rolling resistance moment"},
    {"QSY8", "ROLLING_COEFFICIENTS", 171, F(rolling.QSY8), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure exponent of the rolling resistance moment"},
    /* Section ALIGNING_COEFFICIENTS. */
    {"QBZ1", "ALIGNING_COEFFICIENTS", 130, F(aligning.QBZ1), DATA_TYPE_VALUE, tnc_convert_atof, 10, V_ALL, 0, NB, NB, "Trail slope factor at nominal load"},
    {"QBZ2", "ALIGNING_COEFFICIENTS", 131, F(aligning.QBZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the trail slope factor"},
    {"QBZ3", "ALIGNING_COEFFICIENTS", 132, F(aligning.QBZ3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Squared load dependence of the trail slope factor"},
    {"QBZ4", "ALIGNING_COEFFICIENTS", 133, F(aligning.QBZ4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the trail slope factor"},
    {"QBZ5", "ALIGNING_COEFFICIENTS", 134, F(aligning.QBZ5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Absolute camber dependence of the trail slope factor"},
    {"QBZ9", "ALIGNING_COEFFICIENTS", 135, F(aligning.QBZ9), DATA_TYPE_VALUE, tnc_convert_atof, 30, V_ALL, 0, NB, NB, "Slope factor of the residual moment"},
    {"QBZ10", "ALIGNING_COEFFICIENTS", 129, F(aligning.QBZ10), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slope factor of the residual moment from cornering stiffness"},
    {"QCZ1", "ALIGNING_COEFFICIENTS", 136, F(aligning.QCZ1), DATA_TYPE_VALUE, tnc_convert_atof, 1.1, V_ALL, 0, NB, NB, "Shape factor of the trail"},
    {"QDZ1", "ALIGNING_COEFFICIENTS", 137, F(aligning.QDZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0.12, V_ALL, 0, NB, NB, "Peak trail"},
    {"QDZ2", "ALIGNING_COEFFICIENTS", 138, F(aligning.QDZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the peak trail"},
    {"QDZ3", "ALIGNING_COEFFICIENTS", 139, F(aligning.QDZ3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the peak trail"},
    {"QDZ4", "ALIGNING_COEFFICIENTS", 140, F(aligning.QDZ4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Squared camber dependence of the peak trail"},
    {"QDZ6", "ALIGNING_COEFFICIENTS", 141, F(aligning.QDZ6), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Peak residual moment"},
    {"QDZ7", "ALIGNING_COEFFICIENTS", 142, F(aligning.QDZ7), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the residual moment"},
    {"QDZ8", "ALIGNING_COEFFICIENTS", 143, F(aligning.QDZ8), DATA_TYPE_VALUE, tnc_convert_atof, -0.1, V_ALL, 0, NB, NB, "Camber dependence of the residual moment"},
    {"QDZ9", "ALIGNING_COEFFICIENTS", 144, F(aligning.QDZ9), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber and load dependence of the residual moment"},
    {"QDZ10", "ALIGNING_COEFFICIENTS", 175, F(aligning.QDZ10), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Squared camber dependence of the residual moment"},
    {"QDZ11", "ALIGNING_COEFFICIENTS", 180, F(aligning.QDZ11), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Squared camber and load dependence of the residual moment"},
    {"QEZ1", "ALIGNING_COEFFICIENTS", 145, F(aligning.QEZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Trail curvature at nominal load"},
    {"QEZ2", "ALIGNING_COEFFICIENTS", 146, F(aligning.QEZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the trail curvature"},
    {"QEZ3", "ALIGNING_COEFFICIENTS", 147, F(aligning.QEZ3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Squared load dependence of the trail curvature"},
    {"QEZ4", "ALIGNING_COEFFICIENTS", 148, F(aligning.QEZ4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Slip angle dependence of the trail curvature"},
    {"QEZ5", "ALIGNING_COEFFICIENTS", 149, F(aligning.QEZ5), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the trail curvature"},
    {"QHZ1", "ALIGNING_COEFFICIENTS", 150, F(aligning.QHZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Trail horizontal shift at nominal load"},
    {"QHZ2", "ALIGNING_COEFFICIENTS", 151, F(aligning.QHZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Load dependence of the trail horizontal shift"},
    {"QHZ3", "ALIGNING_COEFFICIENTS", 152, F(aligning.QHZ3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber dependence of the trail horizontal shift"},
    {"QHZ4", "ALIGNING_COEFFICIENTS", 153, F(aligning.QHZ4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Camber and load dependence of the trail horizontal shift"},
    {"PPZ1", "ALIGNING_COEFFICIENTS", 281, F(aligning.PPZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on the pneumatic trail"},
    {"PPZ2", "ALIGNING_COEFFICIENTS", 260, F(aligning.PPZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE61, 0, NB, NB, "Pressure effect on the residual moment"},
    {"SSZ1", "ALIGNING_COEFFICIENTS", 154, F(aligning.SSZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Moment arm of Fx from Fy"},
    {"SSZ2", "ALIGNING_COEFFICIENTS", 155, F(aligning.SSZ2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Moment arm of Fx from lateral position"},
    {"SSZ3", "ALIGNING_COEFFICIENTS", 156, F(aligning.SSZ3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Moment arm of Fx from camber"},
    {"SSZ4", "ALIGNING_COEFFICIENTS", 157, F(aligning.SSZ4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, "Moment arm of Fx from camber and load"},
    {"QTZ1", "ALIGNING_COEFFICIENTS", 158, F(aligning.QTZ1), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Gyroscopic moment constant"},
    /* Section TURNSLIP_COEFFICIENTS. */
    {"PDXP1", "TURNSLIP_COEFFICIENTS", 240, F(longitudinal.PDXP1), DATA_TYPE_VALUE, tnc_convert_atof, 0.4, V_GE60, 0, NB, NB, "Peak Fx reduction by spin"},
    {"PDXP2", "TURNSLIP_COEFFICIENTS", 241, F(longitudinal.PDXP2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load dependence of the Fx reduction by spin"},
    {"PDXP3", "TURNSLIP_COEFFICIENTS", 242, F(longitudinal.PDXP3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Longitudinal slip dependence of the Fx reduction by spin"},
    {"PKYP1", "TURNSLIP_COEFFICIENTS", 243, F(lateral.PKYP1), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Cornering stiffness reduction by spin"},
    {"PDYP1", "TURNSLIP_COEFFICIENTS", 244, F(lateral.PDYP1), DATA_TYPE_VALUE, tnc_convert_atof, 0.4, V_GE60, 0, NB, NB, "Peak Fy reduction by spin"},
    {"PDYP2", "TURNSLIP_COEFFICIENTS", 245, F(lateral.PDYP2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load dependence of the Fy reduction by spin"},
    {"PDYP3", "TURNSLIP_COEFFICIENTS", 246, F(lateral.PDYP3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Slip angle dependence of the Fy reduction by spin"},
    {"PDYP4", "TURNSLIP_COEFFICIENTS", 247, F(lateral.PDYP4), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Square root of spin in the Fy reduction"},
    {"PHYP1", "TURNSLIP_COEFFICIENTS", 248, F(lateral.PHYP1), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Fy-spin curve: shape factor"},
    {"PHYP2", "TURNSLIP_COEFFICIENTS", 249, F(lateral.PHYP2), DATA_TYPE_VALUE, tnc_convert_atof, 0.15, V_GE60, 0, NB, NB, "Fy-spin curve: peak value"},
    {"PHYP3", "TURNSLIP_COEFFICIENTS", 250, F(lateral.PHYP3), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Fy-spin curve: load dependence of the peak"},
    {"PHYP4", "TURNSLIP_COEFFICIENTS", 251, F(lateral.PHYP4), DATA_TYPE_VALUE, tnc_convert_atof, -4, V_GE60, 0, NB, NB, "Fy-spin curve: curvature factor"},
    {"PECP1", "TURNSLIP_COEFFICIENTS", 252, F(general.PECP1), DATA_TYPE_VALUE, tnc_convert_atof, 0.5, V_GE60, 0, NB, NB, "Camber reduction factor of the spin effect"},
    {"PECP2", "TURNSLIP_COEFFICIENTS", 253, F(general.PECP2), DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, "Load dependence of the camber reduction factor"},
    {"QDTP1", "TURNSLIP_COEFFICIENTS", 254, F(aligning.QDTP1), DATA_TYPE_VALUE, tnc_convert_atof, 10, V_GE60, 0, NB, NB, "Trail reduction by spin"},
    {"QCRP1", "TURNSLIP_COEFFICIENTS", 255, F(aligning.QCRP1), DATA_TYPE_VALUE, tnc_convert_atof, 0.2, V_GE60, 0, NB, NB, "Turning moment at constant turning: shape"},
    {"QCRP2", "TURNSLIP_COEFFICIENTS", 256, F(aligning.QCRP2), DATA_TYPE_VALUE, tnc_convert_atof, 0.1, V_GE60, 0, NB, NB, "Turning moment at constant turning: slip angle term"},
    {"QBRP1", "TURNSLIP_COEFFICIENTS", 257, F(aligning.QBRP1), DATA_TYPE_VALUE, tnc_convert_atof, 0.1, V_GE60, 0, NB, NB, "Residual spin torque reduction by side slip"},
    {"QDRP1", "TURNSLIP_COEFFICIENTS", 258, F(aligning.QDRP1), DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Turning moment peak factor"},
    /* Section TVX_COEFFICIENTS. */
    {"PPT1", "TVX_COEFFICIENTS", 299, F(tvx.PPT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 295, V_70, 1, B(275), B(315), "Reference temperature of the tread"},
    {"PKXT1", "TVX_COEFFICIENTS", 300, F(tvx.PKXT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.3, V_70, 1, B(0), B(1), "Temperature coefficient 1 of the longitudinal slip stiffness"},
    {"PKXT2", "TVX_COEFFICIENTS", 301, F(tvx.PKXT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 5, V_70, 1, B(1), B(9), "Temperature coefficient 2 of the longitudinal slip stiffness"},
    {"PKXT3", "TVX_COEFFICIENTS", 302, F(tvx.PKXT3), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0), B(5), "Temperature coefficient 3 of the longitudinal slip stiffness"},
    {"PKXT4", "TVX_COEFFICIENTS", 303, F(tvx.PKXT4), DATA_TYPE_DOUBLE, tnc_convert_atof, -0.4, V_70, 1, B(-3), B(0.8), "Temperature coefficient 4 of the longitudinal slip stiffness"},
    {"PKXT5", "TVX_COEFFICIENTS", 304, F(tvx.PKXT5), DATA_TYPE_DOUBLE, tnc_convert_atof, 320, V_70, 1, B(285), B(355), "Temperature coefficient 5 of the longitudinal slip stiffness"},
    {"PKXT6", "TVX_COEFFICIENTS", 305, F(tvx.PKXT6), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-20), B(20), "Temperature coefficient 6 of the longitudinal slip stiffness"},
    {"PKXV1", "TVX_COEFFICIENTS", 306, F(tvx.PKXV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 5, V_70, 1, B(0.1), B(30), "Speed coefficient 1 of the longitudinal slip stiffness"},
    {"PKXV2", "TVX_COEFFICIENTS", 307, F(tvx.PKXV2), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.8, V_70, 1, B(0), B(1), "Speed coefficient 2 of the longitudinal slip stiffness"},
    {"PKXV3", "TVX_COEFFICIENTS", 308, F(tvx.PKXV3), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.1, V_70, 1, B(-0.2), B(0.6), "Speed coefficient 3 of the longitudinal slip stiffness"},
    {"PKYT1", "TVX_COEFFICIENTS", 309, F(tvx.PKYT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.8, V_70, 1, B(0), B(1), "Temperature coefficient 1 of the cornering stiffness"},
    {"PKYT2", "TVX_COEFFICIENTS", 310, F(tvx.PKYT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 9, V_70, 1, B(2), B(20), "Temperature coefficient 2 of the cornering stiffness"},
    {"PKYT3", "TVX_COEFFICIENTS", 311, F(tvx.PKYT3), DATA_TYPE_DOUBLE, tnc_convert_atof, 2, V_70, 1, B(-5), B(20), "Temperature coefficient 3 of the cornering stiffness"},
    {"PKYT4", "TVX_COEFFICIENTS", 312, F(tvx.PKYT4), DATA_TYPE_DOUBLE, tnc_convert_atof, -4, V_70, 1, B(-20), B(0.9), "Temperature coefficient 4 of the cornering stiffness"},
    {"PKYT5", "TVX_COEFFICIENTS", 313, F(tvx.PKYT5), DATA_TYPE_DOUBLE, tnc_convert_atof, 320, V_70, 1, B(285), B(355), "Temperature coefficient 5 of the cornering stiffness"},
    {"PKYT6", "TVX_COEFFICIENTS", 314, F(tvx.PKYT6), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-20), B(20), "Temperature coefficient 6 of the cornering stiffness"},
    {"PKYV1", "TVX_COEFFICIENTS", 315, F(tvx.PKYV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 2, V_70, 1, B(0.1), B(4), "Speed coefficient 1 of the cornering stiffness"},
    {"PKYV2", "TVX_COEFFICIENTS", 316, F(tvx.PKYV2), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.9, V_70, 1, B(0), B(1), "Speed coefficient 2 of the cornering stiffness"},
    {"PKYV3", "TVX_COEFFICIENTS", 317, F(tvx.PKYV3), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.07, V_70, 1, B(0.02), B(0.2), "Speed coefficient 3 of the cornering stiffness"},
    {"PDXT1", "TVX_COEFFICIENTS", 318, F(tvx.PDXT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0.7), B(2), "Temperature coefficient 1 of the longitudinal friction"},
    {"PDXT2", "TVX_COEFFICIENTS", 319, F(tvx.PDXT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 290, V_70, 1, B(275), B(375), "Temperature coefficient 2 of the longitudinal friction"},
    {"PDXT3", "TVX_COEFFICIENTS", 320, F(tvx.PDXT3), DATA_TYPE_DOUBLE, tnc_convert_atof, 330, V_70, 1, B(285), B(395), "Temperature coefficient 3 of the longitudinal friction"},
    {"PDXT4", "TVX_COEFFICIENTS", 321, F(tvx.PDXT4), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-20), B(20), "Temperature coefficient 4 of the longitudinal friction"},
    {"PDXT5", "TVX_COEFFICIENTS", 322, F(tvx.PDXT5), DATA_TYPE_DOUBLE, tnc_convert_atof, 7, V_70, 1, B(3), B(20), "Temperature coefficient 5 of the longitudinal friction"},
    {"PDXV1", "TVX_COEFFICIENTS", 323, F(tvx.PDXV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(0), B(30), "Speed coefficient 1 of the longitudinal friction"},
    {"PDYT1", "TVX_COEFFICIENTS", 324, F(tvx.PDYT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0.7), B(2), "Temperature coefficient 1 of the lateral friction"},
    {"PDYT2", "TVX_COEFFICIENTS", 325, F(tvx.PDYT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 300, V_70, 1, B(275), B(375), "Temperature coefficient 2 of the lateral friction"},
    {"PDYT3", "TVX_COEFFICIENTS", 326, F(tvx.PDYT3), DATA_TYPE_DOUBLE, tnc_convert_atof, 340, V_70, 1, B(285), B(395), "Temperature coefficient 3 of the lateral friction"},
    {"PDYT4", "TVX_COEFFICIENTS", 327, F(tvx.PDYT4), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-20), B(30), "Temperature coefficient 4 of the lateral friction"},
    {"PDYT5", "TVX_COEFFICIENTS", 328, F(tvx.PDYT5), DATA_TYPE_DOUBLE, tnc_convert_atof, 8, V_70, 1, B(4), B(20), "Temperature coefficient 5 of the lateral friction"},
    {"PDYV1", "TVX_COEFFICIENTS", 329, F(tvx.PDYV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 10, V_70, 1, B(0), B(30), "Speed coefficient 1 of the lateral friction"},
    {"PEXT1", "TVX_COEFFICIENTS", 330, F(tvx.PEXT1), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0), B(5), "Temperature coefficient 1 of the Fx curvature factor"},
    {"PEXT2", "TVX_COEFFICIENTS", 331, F(tvx.PEXT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-4), B(4), "Temperature coefficient 2 of the Fx curvature factor"},
    {"PEXT3", "TVX_COEFFICIENTS", 332, F(tvx.PEXT3), DATA_TYPE_DOUBLE, tnc_convert_atof, 2, V_70, 1, B(0), B(5), "Temperature coefficient 3 of the Fx curvature factor"},
    {"PEXT4", "TVX_COEFFICIENTS", 333, F(tvx.PEXT4), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-4), B(4), "Temperature coefficient 4 of the Fx curvature factor"},
    {"PEXV1", "TVX_COEFFICIENTS", 334, F(tvx.PEXV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-0.5), B(0.5), "Speed coefficient 1 of the Fx curvature factor"},
    {"PEYT1", "TVX_COEFFICIENTS", 335, F(tvx.PEYT1), DATA_TYPE_DOUBLE, tnc_convert_atof, -2, V_70, 1, B(-7), B(6), "Temperature coefficient 1 of the Fy curvature factor"},
    {"PEYT2", "TVX_COEFFICIENTS", 336, F(tvx.PEYT2), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-4), B(4), "Temperature coefficient 2 of the Fy curvature factor"},
    {"PEYT3", "TVX_COEFFICIENTS", 337, F(tvx.PEYT3), DATA_TYPE_DOUBLE, tnc_convert_atof, -0.4, V_70, 1, B(-7), B(6), "Temperature coefficient 3 of the Fy curvature factor"},
    {"PEYT4", "TVX_COEFFICIENTS", 338, F(tvx.PEYT4), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-4), B(4), "Temperature coefficient 4 of the Fy curvature factor"},
    {"PEYV1", "TVX_COEFFICIENTS", 360, F(tvx.PEYV1), DATA_TYPE_DOUBLE, tnc_convert_atof, 0, V_70, 1, B(-0.5), B(0.5), "Speed coefficient 1 of the Fy curvature factor"},
    {"QRR_EM", "TVX_COEFFICIENTS", 339, F(tvx.QRR_EM), DATA_TYPE_DOUBLE, tnc_convert_atof, 5900000, V_70, 1, B(10000), B(1e9), "Rolling resistance heat: loss modulus"},
    {"QRR_EL", "TVX_COEFFICIENTS", 340, F(tvx.QRR_EL), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.1, V_70, 1, B(0), B(1), "Rolling resistance heat: load exponent"},
    {"QRR_VX", "TVX_COEFFICIENTS", 341, F(tvx.QRR_VX), DATA_TYPE_DOUBLE, tnc_convert_atof, -0.3, V_70, 1, B(-1), B(-0.001), "Rolling resistance heat: speed exponent"},
    {"CPRHO", "TVX_COEFFICIENTS", 342, F(tvx.CPRHO), DATA_TYPE_DOUBLE, tnc_convert_atof, 2100000, V_70, 1, B(10000), B(10000000.0), "Volumetric heat capacity of the tread"},
    {"LAMBDA_TR", "TVX_COEFFICIENTS", 343, F(tvx.LAMBDA_TR), DATA_TYPE_DOUBLE, tnc_convert_atof, 0.4, V_70, 1, B(0.01), B(5), "Heat conductivity of the tread"},
    {"LAMBDA_BL", "TVX_COEFFICIENTS", 344, F(tvx.LAMBDA_BL), DATA_TYPE_DOUBLE, tnc_convert_atof, 7, V_70, 1, B(0.01), B(50), "Heat conductivity of the belt"},
    {"HCV_IA", "TVX_COEFFICIENTS", 345, F(tvx.HCV_IA), DATA_TYPE_DOUBLE, tnc_convert_atof, 8, V_70, 1, B(0), B(50), "Heat transfer coefficient, inner liner to gas"},
    {"HCV_RM", "TVX_COEFFICIENTS", 346, F(tvx.HCV_RM), DATA_TYPE_DOUBLE, tnc_convert_atof, 10, V_70, 1, B(0), B(100), "Heat transfer coefficient, rim to gas"},
    {"HCV_AA_NOM", "TVX_COEFFICIENTS", 347, F(tvx.HCV_AA_NOM), DATA_TYPE_DOUBLE, tnc_convert_atof, 10, V_70, 1, B(0), B(1000), "Heat transfer coefficient to ambient air at rest"},
    {"HCV_AA_VX", "TVX_COEFFICIENTS", 348, F(tvx.HCV_AA_VX), DATA_TYPE_DOUBLE, tnc_convert_atof, 10, V_70, 1, B(0), B(100), "Speed dependence of the heat transfer to ambient air"},
    {"HCV_TR", "TVX_COEFFICIENTS", 349, F(tvx.HCV_TR), DATA_TYPE_DOUBLE, tnc_convert_atof, 4000, V_70, 1, B(0), B(10000), "Heat transfer coefficient, tread to road"},
    {"ETATR1", "TVX_COEFFICIENTS", 350, F(tvx.ETATR1), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0), B(10), "Tread heat partition coefficient 1"},
    {"ETATR2", "TVX_COEFFICIENTS", 351, F(tvx.ETATR2), DATA_TYPE_DOUBLE, tnc_convert_atof, -0.1, V_70, 1, B(-10), B(10), "Tread heat partition coefficient 2"},
    {"ETATR3", "TVX_COEFFICIENTS", 352, F(tvx.ETATR3), DATA_TYPE_DOUBLE, tnc_convert_atof, 2, V_70, 1, B(-10), B(10), "Tread heat partition coefficient 3"},
    {"HCV_TR_VX", "TVX_COEFFICIENTS", 353, F(tvx.HCV_TR_VX), DATA_TYPE_DOUBLE, tnc_convert_atof, 2000, V_70, 1, B(0), B(10000), "Speed dependence of the heat transfer to the road"},
    {"ALSL", "TVX_COEFFICIENTS", 354, F(tvx.ALSL), DATA_TYPE_DOUBLE, tnc_convert_atof, 1, V_70, 1, B(0), B(3), "Sliding length factor of the friction heat"},
    /* Array-only keys: an array slot, no field. */
    {"ROAD_SOURCE", "MODEL", 218, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
    {"ROAD_DIRECTION", "MODEL", 219, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_GE60, 0, NB, NB, "Direction of travel on the road"},
    {"HMAX_LOCAL", "MODEL", 227, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_GE60, 0, NB, NB, ""},
    {"Q_LBF", "CONTACT_PATCH", 211, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_60, 0, NB, NB, ""},
    {"Q_LOS1", "CONTACT_PATCH", 212, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0.01, V_60, 0, NB, NB, ""},
    {"Q_LOS2", "CONTACT_PATCH", 213, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0.2, V_60, 0, NB, NB, ""},
    {"Q_LIMP1", "CONTACT_PATCH", 214, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0.8, V_60, 0, NB, NB, ""},
    {"Q_LIMP3", "CONTACT_PATCH", 215, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_60, 0, NB, NB, ""},
    {"Q_LIMP4", "CONTACT_PATCH", 216, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_60, 0, NB, NB, ""},
    {"LCC", "SCALING_COEFFICIENTS", 16, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_NONE, 0, NB, NB, "Scale factor of camber shape factor"},
    {"LEC", "SCALING_COEFFICIENTS", 18, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_NONE, 0, NB, NB, "Scale factor of camber curvature factor"},
    {"LKC", "SCALING_COEFFICIENTS", 17, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 1, V_NONE, 0, NB, NB, "Scale factor of camber stiffness"},
    {"MBELT", "ALIGNING_COEFFICIENTS", 159, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_6, 0, NB, NB, "Belt mass of the older model"},
    {"TSWINT", "MODEL", 228, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0.1, V_ALL, 0, NB, NB, ""},
    {"ABSROT_PTR", "MODEL", 298, NO_FIELD, DATA_TYPE_VALUE, tnc_convert_atof, 0, V_ALL, 0, NB, NB, ""},
};
// clang-format on
#undef F

// Stops the build when rows are added or removed without changing the size constant in the header,
// so code that sizes something by that constant cannot drift away from the table. The count comes
// from dividing the bytes of the array by the bytes of one row. Whoever adds a row has to change
// the constant, and the number in this message as well.
static_assert(sizeof(k_tyre_rows) / sizeof(k_tyre_rows[0]) == TNC_TYRE_PROPERTY_TABLE_SIZE,
              "the tyre property table has 373 rows");

// Turns a bound of the table into the optional type that the descriptors take. The table keeps its
// own small struct so that the rows can be constant data; the parser's type is made only when a
// descriptor is filled or created, twice per row, once for the minimum and once for the maximum.
tnc_parser_optional make_optional(const bound &b)
{
    // The choice rests on has_value and never on the number. B(0), the minimum of RIM_RADIUS,
    // becomes an optional that is set to 0, while NB becomes an unset one although it also holds
    // 0.0. A test of the value instead would silently drop every bound of zero.
    return b.has_value ? tnc_parser_optional_create_set(b.value) : tnc_parser_optional_create_unset();
}

}  // namespace

/* map, tyre property record => the 373 descriptors pushed in table order; 0 or -1 */
int tnc_parser_property_map_fill_tire(tnc_parser_property_map *map, tnc_tyre_properties *tyre_properties)
{
    // Both arguments are preconditions of the call. The map must also have been initialised by its
    // owner, since its descriptor_block member is read below to decide how the descriptors are
    // stored; a map with an undefined value there would take the wrong path.
    TNC_REQUIRE(map != NULL);
    // The record is needed for its address only: nothing in this function reads or writes its
    // fields. The descriptors receive pointers into it, so it must stay at the same address for as
    // long as values may be stored through the map. Copying or moving the record afterwards leaves
    // the descriptors pointing at the old one.
    TNC_REQUIRE(tyre_properties != NULL);
    // Repeats the two conditions as an ordinary test, so that the function ends with an error
    // result here whatever the macro above does when a condition fails. Without it, a null record
    // would give small but non-null targets, for example address 16 for a field at offset 16, and
    // these would not be recognised as null later.
    if (map == NULL || tyre_properties == NULL) {
        // Nothing has been allocated or added at this point, so a map passed together with a null
        // record comes back as it was.
        return -1;
    }
    // The offsets in the table count bytes, so the base has to be a char pointer. Adding an offset
    // to the record pointer itself would step by whole records: an offset of 16 would land 16
    // records further on instead of 16 bytes.
    char *const record = reinterpret_cast<char *>(tyre_properties);
    // The descriptors of the table come in one allocation owned by the map (a map that has its block
    // already takes them one by one).
    const size_t row_count = sizeof(k_tyre_rows) / sizeof(k_tyre_rows[0]);
    // Also serves as the switch between the two ways of storing descriptors. It stays null when
    // the map already has a block, and from then on every test of block, in the loop and in its
    // error path, means that the descriptors of this call are separate objects. Do not point it at
    // the map's existing block, or the entries in there would be overwritten.
    tnc_parser_property *block = NULL;
    // The map has room for one block only. A second call on the same map must not replace it,
    // because the map holds pointers to the descriptors inside the first block and would also lose
    // the only pointer by which that block can be released. Such a call therefore leaves the block
    // alone and creates its descriptors one by one.
    if (map->descriptor_block == NULL) {
        // One request for all rows in place of several hundred small ones, which also keeps the
        // descriptors next to each other in table order. The memory is treated as raw: each entry
        // gets its contents from the fill call in the loop before the map sees it. The product
        // cannot overflow, as both factors are small compile-time constants.
        block = static_cast<tnc_parser_property *>(tnc_malloc(row_count * sizeof(tnc_parser_property)));
        // This must be tested before the block is handed to the map. With a null block the loop
        // would take the other path and try a separate allocation for each row, which is meant for
        // a map that already has its block.
        if (block == NULL) {
            // The map has not been touched yet, so it still has no block and no new descriptors,
            // and the same call can be made again later.
            return -1;
        }
        // Ownership passes to the map here, before the first descriptor is filled. Every later
        // error return relies on this order: the block is then reachable through the map and goes
        // with it, so the loop has nothing to release for descriptors in the block. Setting it
        // only after the loop would leak the block whenever a row fails.
        map->descriptor_block = block;
        // Counts descriptors and not bytes. It is set to the full number of rows at once, so it
        // gives the capacity of the block and does not tell how many entries have been filled if
        // the loop ends early.
        map->descriptor_block_size = row_count;
    }
    // Place of the current row in the block, starting at 0 and kept in step with the rows by hand,
    // because the range loop gives no index. It has no effect when the descriptors are created one
    // by one.
    size_t k = 0;
    // Walks the rows from first to last, and each descriptor is added at once, so the map receives
    // them in table order. That order carries meaning for lookups and for the check of the
    // property set, so the loop must not be reversed, sorted or split up. References are used
    // because a row is a sizeable struct and does not need copying.
    for (const tyre_row &row : k_tyre_rows) {
        // Address of the row's field inside the caller's record, or null for rows without a field.
        // The test has to come before the addition: NO_FIELD is the largest size_t, and adding it
        // to the base would be an invalid address instead of a null one. With 8-byte doubles and
        // 4-byte ints, TYRESIDE lies behind FITTYP and the two ints of fittype_enum, at offset 8 +
        // 8 = 16, so its target is record + 16.
        double *const target = row.field == NO_FIELD ? NULL : reinterpret_cast<double *>(record + row.field);
        // Set by exactly one of the two branches below. After them it refers either to an entry of
        // the block, which the map owns already, or to a separate object, which this function owns
        // until the map has accepted it.
        tnc_parser_property *property = NULL;
        // True for the first fill of a map and false for a later one. The value does not change
        // within a call, so all descriptors of one call are stored in the same way.
        if (block != NULL) {
            // An address inside a block that is known to exist, so it is never null and the null
            // test further down can only be met on the other path. The index stays in range
            // because the block was sized with the same row count that the loop runs over.
            property = &block[k];
            // Writes the descriptor in place and allocates nothing here. The arguments are the
            // same, in the same order, as those of the create call in the other branch; a column
            // added to the table has to be passed in both, or a map filled a second time would get
            // descriptors that differ from those of the first fill.
            tnc_parser_tire_property_fill(property, row.key, row.section, row.typarr_index, target, row.data_type,
                                          row.read_func, row.default_value, row.fittyp_mask, row.required,
                                          make_optional(row.minimum), make_optional(row.maximum), row.description);
        } else {
            // Makes a separate descriptor for a map whose block is already in use. It may return
            // null, which is tested after the branches, and unlike an entry of the block it has to
            // be deleted here if the map does not accept it.
            property = tnc_parser_tire_property_create(row.key, row.section, row.typarr_index, target, row.data_type,
                                                       row.read_func, row.default_value, row.fittyp_mask,
                                                       row.required, make_optional(row.minimum),
                                                       make_optional(row.maximum), row.description);
        }
        // May come before the checks below because the entry for this row has already been picked:
        // property holds its address and the index is not used again until the next row. It runs
        // on both paths, though only the block path reads it.
        ++k;
        // Stops a failed creation before the null pointer reaches the map. Nothing has to be
        // released for this row, as no descriptor came into being.
        if (property == NULL) {
            // Descriptors of the rows before this one remain in the map, so after an error the map
            // holds a leading part of the table and not nothing. A caller should discard the map
            // in that case and not go on with it, since the later keys are missing from it.
            return -1;
        }
        // On success the map has the descriptor, and this function no longer deals with it. The
        // descriptor is complete before it is added, so the map can look at the key, section or
        // slot during the call. A result other than TNC_SUCCESS ends the fill at this row.
        if (tnc_parser_property_map_add_property(map, property) != TNC_SUCCESS) {
            // Tells a separate descriptor from an entry of the block. Here block is null exactly
            // when this call created its descriptors one by one; the map's own descriptor_block
            // would be the wrong thing to test, as it is set on both paths.
            if (block == NULL) {
                // The map refused the descriptor, so this is the last pointer to it and it would
                // leak otherwise. An entry of the block must not be deleted in this way: its
                // address lies inside one larger allocation that the map owns, and only the block
                // as a whole can be released.
                tnc_parser_property_delete(property);
            }
            // The same result as for null arguments and failed allocations, so the caller cannot
            // tell the causes apart. The rows added before this one are not taken out again, and a
            // block allocated by this call stays with the map.
            return -1;
        }
    }
    // Reached only when every row of the table has been added, so success means the full set and
    // never a part of it. The record still has its earlier contents at this point: defaults and
    // bounds have been passed to the descriptors, but no value has been stored in a field.
    return TNC_SUCCESS;
}
