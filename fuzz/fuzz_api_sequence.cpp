// Fuzz target: the input bytes drive a sequence of calls of the exported C interface.
//
// The driver keeps small tables of the handles it made (simulation contexts, tyres, evaluation
// contexts) so that most calls reach live objects; it also keeps handles it terminated and hands
// them back (the library must refuse them from its registry of live handles), and NULL. Numbers
// come from the input (NaN and infinities included), strings are short arbitrary texts, NULL, or
// real files of the test data. Every buffer handed over is as long as the length passed with it:
// the driver plays an honest host with dishonest values. Everything still live is terminated at
// the end of each input, tyres before their contexts, so LeakSanitizer sees any leak of the library.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tnc_api.h"

namespace {

// Sets the size of the simulation table and of the evaluation table. When every slot is full, the
// creating operations do nothing until a terminate call clears one.
constexpr size_t k_slots = 4;
constexpr size_t k_tire_slots = 6;
// Upper bound on the operations of one input. Without it a long input could drive thousands of
// library calls in a single run.
constexpr size_t k_max_calls = 200;

// Takes the library's messages and drops them, so that refused calls do not flood the output of a
// run.
void silent_log(int, const char *) {}

// What the host road callback answers; set by the driver.
struct road_answer {
    // The defaults describe a flat road that answers with success: result 1, height 0, friction 1
    // and no curvature. Operation 10 of one_call overwrites all four fields together.
    int result = 1;
    double height = 0.0;
    double mu = 1.0;
    double curvature = 0.0;
};
// The callback is registered with a NULL user pointer, so its answers travel through this global.
// A tyre that registered host_road earlier therefore sees new values as soon as operation 10
// changes them.
road_answer g_road;

// The host road: writes every one of the n answers it is asked for, so a short buffer shows.
int host_road(double, size_t n, const double *xyz, double *height, double *properties, void *)
{
    for (size_t i = 0; i < n; ++i) {
        // The volatile sum forces a real read of all three coordinates of the point. The optimiser
        // would otherwise drop it, and a sanitizer could not notice a coordinate array shorter
        // than 3 n values.
        volatile double read = xyz[3 * i] + xyz[3 * i + 1] + xyz[3 * i + 2];
        (void)read;
        height[i] = g_road.height;
        // Properties come in groups of three per point: friction twice, then curvature. With n = 2
        // the loop writes indices 0 to 5, so the caller's array must hold 3 n values, while the
        // height array holds n.
        properties[3 * i] = g_road.mu;
        properties[3 * i + 1] = g_road.mu;
        properties[3 * i + 2] = g_road.curvature;
    }
    // The heights and properties are already written when this is returned, so a result other than
    // 1 still comes with filled buffers.
    return g_road.result;
}

// TNC_FUZZ_DATA_DIR is a macro the build has to define as a string. The result is a temporary
// std::string, so callers keep it in a variable while they use its c_str().
std::string data_file(const char *name)
{
    return std::string(TNC_FUZZ_DATA_DIR) + "/" + name;
}

// Well-formed and broken files share one table and are drawn with equal chance by take_path. The
// element count is taken with sizeof where the table is used, so a name can be added without
// touching other code.
const char *const k_tir_files[] = {"tyre_car_fittyp62.tir", "tyre_car_fittyp61.tir", "tyre_car_fittyp6.tir",
                                   "tyre_car_fittyp60.tir", "tyre_car_fittyp70.tir", "tyre_motorcycle_fittyp62.tir",
                                   "broken_nan_value.tir",  "broken_huge_fittyp.tir", "broken_missing_fittyp.tir"};
const char *const k_rdf_files[] = {"rdf_plank.rdf", "rdf_polyline.rdf", "broken_zero_friction.rdf",
                                   "broken_short_row.rdf"};
// Holds both spellings of some prefixes, and prefixes with no property name after the slash, so
// that path parsing is exercised as well as the lookup.
const char *const k_property_paths[] = {
    "tire_properties/OPERATING_CONDITIONS/INFLPRES",
    "tyre_properties/OPERATING_CONDITIONS/INFLPRES",
    "tire_properties/INERTIA/MASS",
    "tire_properties/INERTIA/IXX",
    "tire_properties/INERTIA/IYY",
    "tire_properties/DIMENSION/UNLOADED_RADIUS",
    "tire_properties/DIMENSION/WIDTH",
    "tire_properties/DIMENSION/RIM_RADIUS",
    "tire_properties/VERTICAL/VERTICAL_STIFFNESS",
    "tyre_properties/VERTICAL/VERTICAL_STIFFNESS",
    "derived_properties/mbs_mass",
    "derived_properties/mbs_Ixx",
    "derived_properties/mbs_Iyy",
    "derived_properties/nominal_effective_rolling_radius",
    "tire_properties/",
    "derived_properties/",
    "",
};
// Keys and sections are drawn independently of each other, so a known key often arrives with a
// section it does not belong to.
const char *const k_mf_keys[] = {"FNOMIN", "UNLOADED_RADIUS", "PCX1", "PDX1", "LMUX", "LMUY", "INFLPRES",
                                 "NOMPRES", "VERTICAL_STIFFNESS", "PKY1", "QSX1", "FITTYP", "TYRESIDE", ""};
const char *const k_mf_sections[] = {"VERTICAL", "DIMENSION", "LONGITUDINAL_COEFFICIENTS",
                                     "LATERAL_COEFFICIENTS", "SCALING_COEFFICIENTS", "OPERATING_CONDITIONS",
                                     "MODEL", "ALIGNING_COEFFICIENTS", ""};
// Drawn by ready_tire for the mode of each tyre it prepares, and by take_int as one of its
// sources. The latter means these values also reach setters that expect a small option number.
const int k_use_modes[] = {11114, 11104, 11113, 11124, 11125, 11134, 11314, 11514, 11115, 12114, 13114, 14114,
                           1114,  21114, 11100, 11214, 10004, 11111, 11112, 11110, 0,
                           11504, 11500, 11513, 21504, 1504,  1304,  1314,  3314,  11304, 11524, 11534};
// Array slots of the enveloping contact's set-up (ROAD_INCREMENT, ELLIPS_SHIFT .. ELLIPS_NLENGTH):
// an array can hold values there that a file cannot.
const size_t k_enveloping_slots[] = {223, 261, 262, 263, 264, 265, 267, 268};

// A value a host should never pass: NaN, an infinity, a huge or tiny number, or any bit pattern.
double take_extreme(FuzzedDataProvider &in)
{
    // When the input bytes run out, FuzzedDataProvider returns the lower bound of a range, so an
    // exhausted input gives NaN here.
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        return std::numeric_limits<double>::quiet_NaN();
    case 1:
        return in.ConsumeBool() ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity();
    case 2:
        return in.ConsumeBool() ? 1e300 : -1e300;
    case 3:
        // 4.9e-324 is the smallest positive subnormal double: it is not zero, yet halving it gives
        // zero and dividing by it overflows for ordinary numerators.
        return in.ConsumeBool() ? 4.9e-324 : 0.0;
    default: {
        double d;
        uint64_t bits = in.ConsumeIntegral<uint64_t>();
        // Copying the 64 bits with memcpy reinterprets them without breaking the aliasing rules.
        // Subnormals and NaNs with unusual payloads can come out of it.
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    }
}

// A double from the input: often a plain value, sometimes one a host should never pass.
double take_double(FuzzedDataProvider &in)
{
    // Draws 0 to 4 out of ten take the extreme branch, so half of the values are extreme and half
    // lie between -100 and 100.
    return in.ConsumeIntegralInRange<int>(0, 9) < 5 ? take_extreme(in)
                                                    : in.ConsumeFloatingPointInRange<double>(-100.0, 100.0);
}

// A time: near the clock, or one a host should never pass. A plain time up to 10 s ahead is
// legitimate work of 10 000 steps per update (seconds under the sanitizers with the enveloping
// contact), which would only make the run slow; such gaps are tested on their own.
double take_time(FuzzedDataProvider &in, double clock)
{
    // The plain branch reaches 0.05 s to either side of the clock, so time can also run backwards:
    // with the clock at 0.012 it gives -0.038 to 0.062. The clock itself is not moved.
    return in.ConsumeBool() ? clock + in.ConsumeFloatingPointInRange<double>(-0.05, 0.05) : take_extreme(in);
}

int take_int(FuzzedDataProvider &in)
{
    // One outcome in four is any int at all, one is a use mode, and the other two fall to the
    // default of -2 to 12, which covers small option numbers and values just outside them.
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
    case 0:
        return in.ConsumeIntegral<int>();
    case 1:
        return in.PickValueInArray(k_use_modes);
    default:
        return in.ConsumeIntegralInRange<int>(-2, 12);
    }
}

// The strings of one call live until the call is done.
struct text {
    // The pointer from get() refers to this string's own buffer, so the text object has to outlive
    // the call it is passed to. That is why callers bind it to a named local first.
    std::string value;
    // Kept apart from the string because a NULL pointer and an empty string are two different
    // arguments for the library.
    bool null = false;
    const char *get() const { return null ? nullptr : value.c_str(); }
};

text take_path(FuzzedDataProvider &in, const char *const *names, size_t count)
{
    text t;
    // Of five outcomes one is NULL, one is random text, one is a file that does not exist and two
    // are entries of the table, so the loaders get past opening the file reasonably often.
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        t.null = true;
        break;
    case 1:
        // Random text is passed as it is, without the data directory in front. It may contain zero
        // bytes; the library then sees only the part before the first one.
        t.value = in.ConsumeRandomLengthString(48);
        break;
    case 2:
        t.value = data_file("no_such_file.tir");
        break;
    default:
        // The upper bound is count - 1, so the table must hold at least one name: a count of 0
        // would wrap to the largest size_t.
        t.value = data_file(names[in.ConsumeIntegralInRange<size_t>(0, count - 1)]);
        break;
    }
    return t;
}

text take_key(FuzzedDataProvider &in, const char *const *names, size_t count)
{
    text t;
    // The same scheme as take_path without the missing file, so three outcomes of five use the
    // table. Names are passed unchanged, because they are keys and not files.
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        t.null = true;
        break;
    case 1:
        t.value = in.ConsumeRandomLengthString(48);
        break;
    default:
        t.value = names[in.ConsumeIntegralInRange<size_t>(0, count - 1)];
        break;
    }
    return t;
}

// A length from the input: small values, around the sizes the interface names, or huge.
size_t take_length(FuzzedDataProvider &in)
{
    // Three of the six outcomes reach the default, and no outcome exceeds 4096. Callers allocate
    // real buffers of the drawn length, so this bound also limits their memory.
    switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return 0;
    case 1:
        return in.ConsumeIntegralInRange<size_t>(1, 80);
    case 2:
        // Several groups straddle a size by one, such as 59, 60, 61 and 399, 400, 401, so that
        // length checks written with the wrong comparison show up.
        return in.PickValueInArray({size_t{3}, size_t{4}, size_t{8}, size_t{17}, size_t{21}, size_t{39}, size_t{40},
                                    size_t{41}, size_t{59}, size_t{60}, size_t{61}, size_t{399}, size_t{400},
                                    size_t{401}});
    default:
        return in.ConsumeIntegralInRange<size_t>(0, 4096);
    }
}

// The driver's record of what it owns during one input. A non-NULL slot is a handle still to be
// terminated; an empty slot is NULL and may be filled by a creating operation.
struct handles {
    tnc_api_simulation *simulations[k_slots] = {};
    tnc_api_tire *tires[k_tire_slots] = {};
    tnc_api_mf_eval_context *evaluations[k_slots] = {};
    // Handles terminated during this input (never handed to a terminate call again by the end).
    std::vector<void *> dead;
};

// Chooses the handle for a call: one outcome of sixteen is NULL, one is a terminated handle if
// there is any, and the rest is a random table slot. That slot may be empty, so NULL turns up more
// often than one time in sixteen.
template <typename T> T *pick(FuzzedDataProvider &in, T *const *table, size_t count, const handles &h)
{
    const int how = in.ConsumeIntegralInRange<int>(0, 15);
    if (how == 0) {
        return nullptr;
    }
    if (how == 1 && !h.dead.empty()) {
        // The dead list mixes all kinds of handles, so the cast may label a former simulation as a
        // tyre. The driver only passes the pointer on and never reads through it.
        return static_cast<T *>(h.dead[in.ConsumeIntegralInRange<size_t>(0, h.dead.size() - 1)]);
    }
    return table[in.ConsumeIntegralInRange<size_t>(0, count - 1)];
}

// A handle of one kind where another is expected: the registry must tell them apart.
tnc_api_tire *foreign_tire(FuzzedDataProvider &in, const handles &h)
{
    // One draw of 32 takes the simulation or the evaluation context in slot 0, which may be empty.
    // All others go through pick and so may still give NULL or a terminated handle.
    if (in.ConsumeIntegralInRange<int>(0, 31) == 0) {
        void *other = in.ConsumeBool() ? static_cast<void *>(h.simulations[0]) : static_cast<void *>(h.evaluations[0]);
        return static_cast<tnc_api_tire *>(other);
    }
    return pick(in, h.tires, k_tire_slots, h);
}

// A 400-value tyre property array from the evaluation of the car file, with a few entries changed.
std::vector<double> property_array(FuzzedDataProvider &in, size_t length)
{
    // Loaded once per process and shared by later inputs, because parsing the file for each array
    // would slow the run.
    static std::vector<double> base;
    if (base.empty()) {
        // Sizing the vector before the load also marks the attempt as done. If the initialisation
        // fails, later calls find it non-empty and work on whatever it holds instead of trying
        // again.
        base.assign(TNC_API_TYPARR_SIZE, 0.0);
        const std::string file = data_file("tyre_car_fittyp62.tir");
        tnc_api_mf_eval_context *c =
            tnc_api_mf_eval_initialize(11114, file.c_str(), base.data(), base.size(), -1, nullptr, nullptr);
        if (c != nullptr) {
            tnc_api_mf_eval_terminate(c);
        }
    }
    std::vector<double> array(length, 0.0);
    if (length > 0) {
        // Copies only what both arrays have: a length of 17 gets the first 17 values, while a
        // length above the base size keeps zeros in the excess. The guard above avoids handing
        // memcpy the possibly NULL data() of an empty vector.
        std::memcpy(array.data(), base.data(), sizeof(double) * std::min(length, base.size()));
    }
    const int changes = in.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < changes && length > 0; ++i) {
        const size_t slot = in.ConsumeBool() ? in.PickValueInArray(k_enveloping_slots)
                                             : in.ConsumeIntegralInRange<size_t>(0, length - 1);
        // The enveloping slots are fixed numbers and can lie beyond a short array. With length 80,
        // slot 223 is skipped here, whereas the other branch always draws inside the array.
        if (slot < length) {
            // The small whole numbers -1 to 3 suit entries that work as switches or counts, which
            // a random double would hardly ever hit.
            array[slot] = in.ConsumeBool() ? take_double(in) : static_cast<double>(in.ConsumeIntegralInRange<int>(-1, 3));
        }
    }
    return array;
}

// The caller must provide room for n values. Each value consumes input bytes, so a large n quickly
// uses up what is left for later calls.
void fill(FuzzedDataProvider &in, double *values, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        values[i] = take_double(in);
    }
}

// Input of a rolling wheel with some entries from the input.
void wheel_input(FuzzedDataProvider &in, double *input, double &clock)
{
    // The clock moves by 0 to 3 ms and belongs to the whole input, so successive calls form a
    // plausible time line. An advance of 0 repeats the previous time, which a host may do as well.
    clock += in.ConsumeIntegralInRange<int>(0, 3) * 0.001;
    // The wheel centre sits 0.29 m up and moves forward at 15 m/s with a little sideways motion.
    // Entries 10, 14 and 18 are 1 and the rest of 10 to 18 are 0, which makes the orientation the
    // identity matrix.
    double base[TNC_API_INPUT_SIZE] = {clock, 0.0, 0.0, 0.29, 15.0, 0.3, 0.0, 0.0, 50.0, 0.0, 1.0,
                                       0.0,   0.0, 0.0, 1.0,  0.0,  0.0, 0.0, 1.0,  0.0, 50.0};
    // Copies all TNC_API_INPUT_SIZE values, so the destination must have that many.
    std::memcpy(input, base, sizeof base);
    const int changes = in.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < changes; ++i) {
        const int slot = in.ConsumeIntegralInRange<int>(0, TNC_API_INPUT_SIZE - 1);
        // Slot 0 is the time and has its own generator: take_double could return a plain 80, a
        // jump that would make one update very long. Only this input gets the changed time; the
        // next call continues from the clock.
        input[slot] = slot == 0 ? take_time(in, clock) : take_double(in);
    }
}

void forget(handles &h, void *handle)
{
    for (auto &s : h.simulations) {
        if (s == handle) {
            s = nullptr;
        }
    }
    for (auto &t : h.tires) {
        if (t == handle) {
            t = nullptr;
        }
    }
    for (auto &e : h.evaluations) {
        if (e == handle) {
            e = nullptr;
        }
    }
    // Forgetting NULL changes nothing, since empty slots are NULL already and none is recorded.
    // Handles terminated twice may appear twice in the list, which only makes them likelier to be
    // picked.
    if (handle != nullptr) {
        h.dead.push_back(handle);
    }
}

// A tyre made ready the usual way, so that the stepping calls get somewhere.
tnc_api_tire *ready_tire(FuzzedDataProvider &in, tnc_api_simulation *simulation)
{
    // Both spellings of the create function are used. The simulation may be NULL or already
    // terminated, so a NULL result is expected and leaves the caller's slot empty.
    tnc_api_tire *tire = in.ConsumeBool() ? tnc_api_tire_create(simulation) : tnc_api_tyre_create(simulation);
    if (tire == nullptr) {
        return nullptr;
    }
    // Mode, property file and solver mode are set first because init comes last and builds on
    // them. The results are ignored on purpose of coverage: a tyre whose mode or init was refused
    // is still returned and used by later calls.
    tnc_api_tire_initialize_simulation_mode(tire, in.PickValueInArray(k_use_modes));
    const std::string file = data_file(in.ConsumeBool() ? "tyre_car_fittyp62.tir" : "tyre_motorcycle_fittyp62.tir");
    tnc_api_tire_initialize_tire_property_file(tire, file.c_str());
    tnc_api_tire_initialize_solver_mode(tire, in.ConsumeIntegralInRange<int>(0, 1));
    tnc_api_tire_init(tire);
    return tire;
}

// Performs one operation chosen by the input. The order of the draws decides what the bytes mean,
// so adding, removing or moving a draw makes saved inputs replay as different sequences.
void one_call(FuzzedDataProvider &in, handles &h, double &clock)
{
    // Drawn before the operation is known, so operations that need no tyre consume these bytes
    // too.
    tnc_api_tire *tire = foreign_tire(in, h);
    // One call in four uses the "tyre" spelling of a function instead of the "tire" one.
    // Operations that call only one spelling ignore it.
    const bool legacy = in.ConsumeIntegralInRange<int>(0, 3) == 0;
    // Numbers without a case of their own, 50 to 52, reach the default run of steps. A new case
    // therefore either takes one of them or needs a higher upper bound. Repeated labels, such as
    // 17 to 19, give an operation more weight.
    const int op = in.ConsumeIntegralInRange<int>(0, 52);
    switch (op) {
    case 0: {
        const size_t i = in.ConsumeIntegralInRange<size_t>(0, k_slots - 1);
        // Only an empty slot is filled, because overwriting a live handle would lose it and it
        // could not be terminated at the end.
        if (h.simulations[i] == nullptr) {
            h.simulations[i] = in.ConsumeBool() ? tnc_api_simulation_create()
                                                : tnc_api_simulation_create_with_logger(
                                                      in.ConsumeBool() ? &silent_log : nullptr);
            // Whichever create function was drawn, the context ends up with the silent handler.
            tnc_api_simulation_set_log_handler(h.simulations[i], &silent_log);
        }
        break;
    }
    case 1: {
        // A context with tyres still alive is terminated too: the host was told not to, the
        // library must still not break.
        tnc_api_simulation *s = pick(in, h.simulations, k_slots, h);
        // Tyres made from this context stay in their table, so later operations can still call
        // them and the final loop still terminates them.
        tnc_api_simulation_terminate(s);
        forget(h, s);
        break;
    }
    case 2: {
        const size_t i = in.ConsumeIntegralInRange<size_t>(0, k_tire_slots - 1);
        if (h.tires[i] == nullptr) {
            tnc_api_simulation *s = pick(in, h.simulations, k_slots, h);
            // Half of the new tyres are prepared for stepping; the others are bare, so the setters
            // and init of later operations meet a tyre with nothing set yet.
            h.tires[i] = in.ConsumeBool() ? ready_tire(in, s)
                                          : (legacy ? tnc_api_tyre_create(s) : tnc_api_tire_create(s));
        }
        break;
    }
    case 3:
        legacy ? tnc_api_tyre_terminate(tire) : tnc_api_tire_terminate(tire);
        forget(h, tire);
        break;
    case 4:
        legacy ? tnc_api_tyre_init(tire) : tnc_api_tire_init(tire);
        break;
    case 5: {
        const int v = take_int(in);
        legacy ? tnc_api_tyre_initialize_simulation_mode(tire, v) : tnc_api_tire_initialize_simulation_mode(tire, v);
        break;
    }
    case 6: {
        // One value is drawn before the setter is chosen, so each of the five setters can receive
        // any of take_int's values, including those meant for another one.
        const int v = take_int(in);
        switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0:
            legacy ? tnc_api_tyre_initialize_road_type(tire, v) : tnc_api_tire_initialize_road_type(tire, v);
            break;
        case 1:
            legacy ? tnc_api_tyre_initialize_tyre_side(tire, v) : tnc_api_tire_initialize_tire_side(tire, v);
            break;
        case 2:
            legacy ? tnc_api_tyre_initialize_contact_mode(tire, v) : tnc_api_tire_initialize_contact_mode(tire, v);
            break;
        case 3:
            legacy ? tnc_api_tyre_initialize_dynamics_mode(tire, v) : tnc_api_tire_initialize_dynamics_mode(tire, v);
            break;
        default:
            legacy ? tnc_api_tyre_initialize_magic_formula_mode(tire, v)
                   : tnc_api_tire_initialize_magic_formula_mode(tire, v);
            break;
        }
        break;
    }
    case 7: {
        const text path = take_path(in, k_tir_files, sizeof k_tir_files / sizeof k_tir_files[0]);
        legacy ? tnc_api_tyre_initialize_tyre_property_file(tire, path.get())
               : tnc_api_tire_initialize_tire_property_file(tire, path.get());
        break;
    }
    case 8: {
        // Half of the calls use the exact array size so that the contents get examined; the others
        // mainly test the length check.
        const size_t length = in.ConsumeBool() ? TNC_API_TYPARR_SIZE : take_length(in);
        std::vector<double> array = property_array(in, length);
        // A NULL pointer goes together with the unchanged length, so the length alone does not
        // reveal that there are no data.
        const double *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : array.data();
        legacy ? tnc_api_tyre_initialize_tyre_property_data(tire, p, length)
               : tnc_api_tire_initialize_tire_property_data(tire, p, length);
        break;
    }
    case 9: {
        const text a = take_path(in, k_rdf_files, sizeof k_rdf_files / sizeof k_rdf_files[0]);
        const text b = take_path(in, k_rdf_files, sizeof k_rdf_files / sizeof k_rdf_files[0]);
        legacy ? tnc_api_tyre_initialize_opencrg_file_paths(tire, a.get(), b.get())
               : tnc_api_tire_initialize_opencrg_file_paths(tire, a.get(), b.get());
        break;
    }
    case 10: {
        // Four outcomes of five give 1. The fifth draws from -1 to 2, which contains 1 again, so 1
        // comes up in 17 of 20 cases.
        g_road.result = in.ConsumeIntegralInRange<int>(0, 4) == 0 ? in.ConsumeIntegralInRange<int>(-1, 2) : 1;
        g_road.height = in.ConsumeBool() ? 0.0 : take_double(in);
        g_road.mu = in.ConsumeBool() ? 1.0 : take_double(in);
        g_road.curvature = in.ConsumeBool() ? 0.0 : take_double(in);
        // No buffer of the driver depends on this number: host_road writes as many points as the
        // library asks for in each query. Hence any size_t can be tried.
        const size_t max_points = in.ConsumeBool() ? in.ConsumeIntegralInRange<size_t>(0, 16)
                                                   : in.ConsumeIntegral<size_t>();
        const tnc_external_road_callback cb = in.ConsumeIntegralInRange<int>(0, 5) == 0 ? nullptr : &host_road;
        legacy ? tnc_api_tyre_initialize_external_road_callback(tire, cb, max_points, nullptr)
               : tnc_api_tire_initialize_external_road_callback(tire, cb, max_points, nullptr);
        break;
    }
    case 11: {
        const int v = take_int(in);
        legacy ? tnc_api_tyre_initialize_solver_mode(tire, v) : tnc_api_tire_initialize_solver_mode(tire, v);
        break;
    }
    case 12:
        tnc_api_tire_initialize_absrot(tire, take_int(in));
        break;
    case 13:
        tnc_api_tire_initialize_temperature_and_velocity_mode(tire, take_int(in));
        break;
    case 14: {
        double f[3], m[3];
        fill(in, f, 3);
        fill(in, m, 3);
        const bool null_f = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        const bool null_m = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        legacy ? tnc_api_tyre_initialize_outputs(tire, null_f ? nullptr : f, null_m ? nullptr : m)
               : tnc_api_tire_initialize_outputs(tire, null_f ? nullptr : f, null_m ? nullptr : m);
        break;
    }
    case 15: {
        const int v = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-2, 20) : in.ConsumeIntegral<int>();
        legacy ? tnc_api_tyre_set_rigid_ring_initialization_cycles(tire, v)
               : tnc_api_tire_set_rigid_ring_initialization_cycles(tire, v);
        break;
    }
    case 16: {
        const text path = take_key(in, k_property_paths, sizeof k_property_paths / sizeof k_property_paths[0]);
        const double v = take_double(in);
        legacy ? tnc_api_tyre_set_property_value(tire, path.get(), v)
               : tnc_api_tire_set_property_value(tire, path.get(), v);
        break;
    }
    case 17:
    case 18:
    case 19: {
        double input[TNC_API_INPUT_SIZE];
        wheel_input(in, input, clock);
        // The clock has advanced even when NULL is passed, so the next input is simply a little
        // later.
        const double *p = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : input;
        legacy ? tnc_api_tyre_set_input(tire, p) : tnc_api_tire_set_input(tire, p);
        break;
    }
    case 20:
    case 21:
    case 22:
        legacy ? tnc_api_tyre_update(tire) : tnc_api_tire_update(tire);
        break;
    case 23: {
        const size_t n = take_length(in);
        // One element more than the length passed keeps data() a real pointer when n is 0; an
        // empty vector may return NULL, which is tested separately below.
        std::vector<double> varinf(n + 1, 0.0);
        double f[3], m[3];
        // A single draw selects the missing pointer, so at most one of the three is NULL and each
        // NULL check is reached with the other arguments valid.
        const int nulls = in.ConsumeIntegralInRange<int>(0, 15);
        double *pv = nulls == 1 ? nullptr : varinf.data();
        legacy ? tnc_api_tyre_get_output(tire, nulls == 2 ? nullptr : f, nulls == 3 ? nullptr : m, pv, n)
               : tnc_api_tire_get_output(tire, nulls == 2 ? nullptr : f, nulls == 3 ? nullptr : m, pv, n);
        break;
    }
    case 24: {
        size_t n = 0;
        const bool null = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        legacy ? tnc_api_tyre_get_state_size(tire, null ? nullptr : &n)
               : tnc_api_tire_get_state_size(tire, null ? nullptr : &n);
        break;
    }
    case 25: {
        const size_t n = take_length(in);
        std::vector<double> states(n + 1, 0.0);
        // At most 40 states come from the input and the others stay 0. A length of 4096 would
        // otherwise consume all remaining bytes in one call.
        fill(in, states.data(), std::min<size_t>(n, 40));
        const double *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : states.data();
        legacy ? tnc_api_tyre_set_state(tire, p, n) : tnc_api_tire_set_state(tire, p, n);
        break;
    }
    case 26: {
        const size_t n = take_length(in);
        std::vector<double> d(n + 1, 0.0);
        double *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : d.data();
        legacy ? tnc_api_tyre_get_state_derivative(tire, p, n) : tnc_api_tire_get_state_derivative(tire, p, n);
        break;
    }
    case 27: {
        // This call passes no length for the states, so the array has the largest size the
        // interface names.
        double states[TNC_API_MAXIMUM_STATE_SIZE];
        size_t image = 0;
        tnc_api_get_maximum_internal_state_size(&image);
        const size_t size = in.ConsumeBool() ? image : take_length(in);
        // The filler 0xAB differs from zero, so bytes the library leaves unwritten do not look
        // like a cleared image.
        std::vector<unsigned char> buffer(size + 1, 0xAB);
        const int nulls = in.ConsumeIntegralInRange<int>(0, 7);
        legacy ? tnc_api_tyre_get_initial_condition(tire, nulls == 1 ? nullptr : states, nullptr,
                                                    nulls == 2 ? nullptr : buffer.data(), size)
               : tnc_api_tire_get_initial_condition(tire, nulls == 1 ? nullptr : states, nullptr,
                                                    nulls == 2 ? nullptr : buffer.data(), size);
        break;
    }
    case 28:
        tnc_api_tire_stabilize_rigid_ring(tire);
        break;
    case 29: {
        const text path = take_key(in, k_property_paths, sizeof k_property_paths / sizeof k_property_paths[0]);
        double v = 0.0;
        double *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : &v;
        legacy ? tnc_api_tyre_get_property_value(tire, path.get(), p)
               : tnc_api_tire_get_property_value(tire, path.get(), p);
        break;
    }
    case 30: {
        double r = 0.0;
        double *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : &r;
        legacy ? tnc_api_tyre_get_loaded_radius(tire, p) : tnc_api_tire_get_loaded_radius(tire, p);
        break;
    }
    case 31:
        tnc_api_tire_enable_linearization(tire, take_int(in));
        break;
    case 32:
        tnc_api_tire_is_linearized(tire);
        break;
    case 33: {
        double p[3] = {0, 0, 0}, v[3] = {0, 0, 0}, w[3] = {0, 0, 0}, o[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        const int changes = in.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < changes; ++i) {
            const int k = in.ConsumeIntegralInRange<int>(0, 17);
            // Maps one index onto the four arrays: 0 to 2 position, 3 to 5 v, 6 to 8 w, 9 to 17
            // orientation. For example, 13 gives o[4], the middle of the identity matrix.
            double *target = k < 3 ? &p[k] : k < 6 ? &v[k - 3] : k < 9 ? &w[k - 6] : &o[k - 9];
            *target = take_double(in);
        }
        const int nulls = in.ConsumeIntegralInRange<int>(0, 15);
        legacy ? tnc_api_tyre_set_moving_road(tire, nulls == 1 ? nullptr : p, nulls == 2 ? nullptr : v,
                                              nulls == 3 ? nullptr : w, nulls == 4 ? nullptr : o)
               : tnc_api_tire_set_moving_road(tire, nulls == 1 ? nullptr : p, nulls == 2 ? nullptr : v,
                                              nulls == 3 ? nullptr : w, nulls == 4 ? nullptr : o);
        break;
    }
    case 34: {
        const double a = take_double(in), b = take_double(in);
        legacy ? tnc_api_tyre_set_moving_road_friction(tire, a, b) : tnc_api_tire_set_moving_road_friction(tire, a, b);
        break;
    }
    case 35: {
        const double c = take_double(in);
        legacy ? tnc_api_tyre_set_moving_road_curvature(tire, c) : tnc_api_tire_set_moving_road_curvature(tire, c);
        break;
    }
    case 36: {
        size_t n = 0;
        const bool null = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        legacy ? tnc_api_tyre_get_required_internal_state_size(tire, null ? nullptr : &n)
               : tnc_api_tire_get_required_internal_state_size(tire, null ? nullptr : &n);
        break;
    }
    case 37:
    case 38: {
        // An image read from one tyre and offered, perhaps changed, to another (or the same).
        size_t image = 0;
        tnc_api_get_maximum_internal_state_size(&image);
        int size = static_cast<int>(image);
        // Three outcomes of four keep the maximum image size, so the copy from tyre to tyre
        // usually gets past the size check. The rest lie within 8 bytes of it or anywhere from the
        // most negative int to 65536.
        if (in.ConsumeIntegralInRange<int>(0, 3) == 0) {
            size = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-8, static_cast<int>(image) + 8)
                                    : in.ConsumeIntegralInRange<int>(std::numeric_limits<int>::min(), 1 << 16);
        }
        // A negative size is still passed to the library as it is, but the buffer needs a valid
        // length: -8 gives room 0 and a buffer of one byte.
        const size_t room = size > 0 ? static_cast<size_t>(size) : 0;
        std::vector<unsigned char> buffer(room + 1, 0);
        void *p = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : buffer.data();
        legacy ? tnc_api_tyre_get_internal_state(tire, p, size) : tnc_api_tire_get_internal_state(tire, p, size);
        const int flips = in.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < flips && room > 0; ++i) {
            // Changes single bytes of the image between reading and restoring it, so that a mostly
            // valid image with damaged content is offered.
            buffer[in.ConsumeIntegralInRange<size_t>(0, room - 1)] = in.ConsumeIntegral<unsigned char>();
        }
        // A second, independent draw: the target may be the same tyre, one with another set-up, or
        // no live tyre.
        tnc_api_tire *target = foreign_tire(in, h);
        legacy ? tnc_api_tyre_set_internal_state(target, p, size) : tnc_api_tire_set_internal_state(target, p, size);
        break;
    }
    case 39: {
        size_t n = 0;
        const bool null = in.ConsumeIntegralInRange<int>(0, 7) == 0;
        tnc_api_get_maximum_state_size(null ? nullptr : &n);
        tnc_api_get_state_size(take_int(in), take_int(in), null ? nullptr : &n);
        tnc_api_get_maximum_internal_state_size(null ? nullptr : &n);
        tnc_api_simulation_get_varinf_size(pick(in, h.simulations, k_slots, h), null ? nullptr : &n);
        tnc_api_get_major_version();
        tnc_api_get_minor_version();
        tnc_api_get_patch_version();
        break;
    }
    case 40:
        tnc_api_simulation_set_log_handler(pick(in, h.simulations, k_slots, h),
                                           in.ConsumeBool() ? &silent_log : nullptr);
        break;
    case 41:
    case 42: {
        const size_t i = in.ConsumeIntegralInRange<size_t>(0, k_slots - 1);
        // Leaves a filled slot alone, so its context is not lost, and does so before the remaining
        // arguments are drawn.
        if (h.evaluations[i] != nullptr) {
            break;
        }
        const int mode = take_int(in);
        const text path = take_path(in, k_tir_files, sizeof k_tir_files / sizeof k_tir_files[0]);
        const size_t length = in.ConsumeBool() ? TNC_API_TYPARR_SIZE : take_length(in);
        std::vector<double> array = property_array(in, length);
        // The array serves as a buffer the library may write to, and its length is passed
        // alongside, even when the pointer is NULL.
        double *pa = in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : array.data();
        char error[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
        char *pe = in.ConsumeBool() ? error : nullptr;
        const int tv = in.ConsumeBool() ? -1 : take_int(in);
        h.evaluations[i] = tnc_api_mf_eval_initialize(mode, path.get(), pa, length, tv,
                                                      in.ConsumeBool() ? &silent_log : nullptr, pe);
        break;
    }
    case 43:
    case 44:
    case 45: {
        tnc_api_mf_eval_context *c = pick(in, h.evaluations, k_slots, h);
        const int n = in.ConsumeBool() ? TNC_API_VARINF_SIZE : in.ConsumeIntegralInRange<int>(-3, 200);
        // For n of 0 or less the vector still has one element, so the pointer is real while the
        // count passed is invalid.
        std::vector<double> varinf(n > 0 ? static_cast<size_t>(n) + 1 : 1, 0.0);
        double *pv = in.ConsumeIntegralInRange<int>(0, 15) == 0 ? nullptr : varinf.data();
        double fz = 4000.0, kappa = 0.0, alpha = 0.0, gamma = 0.0, phi = 0.0, vx = 20.0;
        // The pointers let one draw choose which quantity to change. Starting from 4000 N, no slip
        // and 20 m/s, up to six changes follow, and the same quantity may be hit more than once.
        double *args[] = {&fz, &kappa, &alpha, &gamma, &phi, &vx};
        const int changes = in.ConsumeIntegralInRange<int>(0, 6);
        for (int k = 0; k < changes; ++k) {
            *args[in.ConsumeIntegralInRange<int>(0, 5)] = take_double(in);
        }
        tnc_api_mf_eval_evaluate(c, n, pv, fz, kappa, alpha, gamma, phi, vx);
        break;
    }
    case 46: {
        tnc_api_mf_eval_context *c = pick(in, h.evaluations, k_slots, h);
        const text key = take_key(in, k_mf_keys, sizeof k_mf_keys / sizeof k_mf_keys[0]);
        const text section = take_key(in, k_mf_sections, sizeof k_mf_sections / sizeof k_mf_sections[0]);
        tnc_api_mf_eval_override_property(c, key.get(), section.get(), take_double(in));
        break;
    }
    case 47: {
        tnc_api_mf_eval_context *c = pick(in, h.evaluations, k_slots, h);
        const text key = take_key(in, k_mf_keys, sizeof k_mf_keys / sizeof k_mf_keys[0]);
        const text section = take_key(in, k_mf_sections, sizeof k_mf_sections / sizeof k_mf_sections[0]);
        double v = 0.0;
        tnc_api_mf_eval_tire_get_property_value(c, key.get(), section.get(),
                                                in.ConsumeIntegralInRange<int>(0, 7) == 0 ? nullptr : &v);
        break;
    }
    case 48: {
        tnc_api_mf_eval_context *c = pick(in, h.evaluations, k_slots, h);
        tnc_api_mf_eval_terminate(c);
        forget(h, c);
        break;
    }
    case 49: {
        // A host integrating an enveloping tyre: the contact-patch half-length and half-width it
        // hands back in its states (slots 5 and 6) can be anything.
        size_t n = 0;
        // If the tyre is refused, n keeps its 0 and the calls below still run with that length.
        tnc_api_tire_get_state_size(tire, &n);
        // At least 8 elements, so that slots 5 and 6 exist even when n is smaller. The library is
        // told the true n, not the size of the vector.
        std::vector<double> states(std::max<size_t>(n, 8), 0.0);
        states[5] = take_double(in);
        states[6] = take_double(in);
        tnc_api_tire_set_state(tire, states.data(), n);
        double input[TNC_API_INPUT_SIZE];
        wheel_input(in, input, clock);
        tnc_api_tire_set_input(tire, input);
        tnc_api_tire_update(tire);
        // As long as the states, hence never shorter than the n passed below.
        std::vector<double> derivatives(states.size(), 0.0);
        tnc_api_tire_get_state_derivative(tire, derivatives.data(), n);
        break;
    }
    default: {
        // A short run of steps, the common case of a host.
        const int steps = in.ConsumeIntegralInRange<int>(1, 5);
        for (int k = 0; k < steps; ++k) {
            double input[TNC_API_INPUT_SIZE];
            // Each step gets a fresh input with the clock carried on, then goes through input,
            // update and output in the order a host uses.
            wheel_input(in, input, clock);
            tnc_api_tire_set_input(tire, input);
            tnc_api_tire_update(tire);
            double f[3], m[3], varinf[TNC_API_VARINF_SIZE];
            tnc_api_tire_get_output(tire, f, m, varinf, TNC_API_VARINF_SIZE);
        }
        break;
    }
    }
}

} // namespace

// libFuzzer calls this repeatedly in one process. The handles and the clock are local and start
// anew each time, while the property array cached in property_array persists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider in(data, size);
    handles h;
    double clock = 0.0;
    // Most inputs start from a context with a ready tyre.
    if (in.ConsumeBool()) {
        h.simulations[0] = tnc_api_simulation_create_with_logger(&silent_log);
        // If the simulation could not be created, ready_tire returns NULL and the slot stays
        // empty.
        h.tires[0] = ready_tire(in, h.simulations[0]);
    }
    // Ends when the bytes are used up or the call limit is reached. A call begun with too few
    // bytes still completes, because the provider then returns lower bounds and empty strings.
    for (size_t calls = 0; calls < k_max_calls && in.remaining_bytes() > 0; ++calls) {
        one_call(in, h, clock);
    }
    // Iterating by reference lets the loop clear the table slot itself. Handles in the dead list
    // are not visited.
    for (tnc_api_tire *&t : h.tires) {
        if (t != nullptr) {
            tnc_api_tire_terminate(t);
            t = nullptr;
        }
    }
    for (tnc_api_mf_eval_context *&e : h.evaluations) {
        if (e != nullptr) {
            tnc_api_mf_eval_terminate(e);
            e = nullptr;
        }
    }
    for (tnc_api_simulation *&s : h.simulations) {
        if (s != nullptr) {
            tnc_api_simulation_terminate(s);
            s = nullptr;
        }
    }
    // libFuzzer expects 0 for an input that was run normally; failures are reported through
    // crashes and sanitizers, not through this value.
    return 0;
}
