// Thermal model of one tyre: a ten-node finite-element chain through tread, belt and inner liner
// plus the inflation gas, integrated in implicit steps of 0.1 s.
#include "kernel/temperature/tnc_temperature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_linear_algebra.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/solver/tnc_solver.h"
#include "platform/generic/tnc_simulation_mode.h"

// The state image carries exactly the step index and 41 doubles after it.
static_assert(sizeof(tnc_temperature_transient_values) ==
                  offsetof(tnc_temperature_transient_values, ambient_temperature) + 41 * sizeof(double),
              "the thermal state is an int and 41 doubles");

namespace {

constexpr int kNodes = TNC_TEMPERATURE_NODE_COUNT;
constexpr int kTreadElements = 7;           // elements 1..7 are tread rubber, 8 and 9 belt
constexpr int kThermalRate = 10;            // thermal steps per second
constexpr double kThermalStep = 0.1;        // s
constexpr double kInverseThermalStep = 10.; // 1/s
constexpr double kTwoPiArea = 6.28318530718;
constexpr double kTwoPiRolling = 2.0 * 3.14159265359;
constexpr double kTreadThickness = 0.008;
constexpr double kEtaReferenceTemperature = 330.0;
constexpr double kEtaMin = 0.2;
constexpr double kEtaMax = 1.0;
constexpr double kGasHeatCapacity = 1230.0; // per volume
constexpr double kBulkDepth = 0.01;
constexpr int kBulkSearchStart = 4;

constexpr double kNodeDepths[kNodes] = {0.0,
                                        0.001142857142857143,
                                        0.002285714285714286,
                                        0.003428571428571429,
                                        0.004571428571428572,
                                        0.005714285714285714,
                                        0.006857142857142858,
                                        0.008,
                                        0.014,
                                        0.02};

// the value at T0 of the tread surface, etc.: node temperatures of the current state
double node(const tnc_temperature *t, int k)
{
    return t->transient.node_temperature[k];
}

// state => scalings at their neutral values, filters not yet started, pressure ratio 1
void set_neutral_values(tnc_temperature_transient_values *v)
{
    for (double &s : v->scalings) {
        s = 1.0;
    }
    v->scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = 0.0;
    v->scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET] = 0.0;
    v->scaling_update_time = -1.0;
    v->inflation_pressure_scaling = 1.0;
    v->normalized_pressure_offset = 0.0;
    v->pressure_update_time = -1.0;
}

// state => true when its 41 values are those of a model without temperatures: neutral scalings and
// filters, every temperature 0 (its step counter is the clock's, not part of the comparison)
bool holds_only_neutral_values(const tnc_temperature_transient_values *v)
{
    tnc_temperature_transient_values neutral;
    std::memset(&neutral, 0, sizeof(neutral));
    set_neutral_values(&neutral);
    constexpr size_t first = offsetof(tnc_temperature_transient_values, ambient_temperature);
    return std::memcmp(reinterpret_cast<const unsigned char *>(v) + first,
                       reinterpret_cast<const unsigned char *>(&neutral) + first, sizeof(neutral) - first) == 0;
}

// model, state => true when the state's ambient and road temperatures are the model's: the only
// temperatures that no step changes. The others follow the loads wherever they lead; far beyond the
// tyre's data a good step can leave them at any finite value, below 0 K included.
bool holds_own_surroundings(const tnc_temperature *t, const tnc_temperature_transient_values *v)
{
    const tnc_tyre_properties *tp = t->tyre_properties;
    return v->ambient_temperature == tp->thermal_conditions.TAMB && v->road_temperature == tp->thermal_conditions.TROAD;
}

// model, tread and surface loads => right-hand side 10 M T + f and the new node temperatures
void solve_step(tnc_temperature *t, const double loads[kNodes])
{
    double rhs[kNodes];
    for (int i = 0; i < kNodes; ++i) {
        double sum = 0.0;
        for (int j = 0; j < kNodes; ++j) {
            sum += t->capacity_matrix[i * kNodes + j] * t->transient.node_temperature[j];
        }
        rhs[i] = kInverseThermalStep * sum + loads[i];
    }
    double y[kNodes] = {0.0};
    FB_substitution(t->cholesky_factor, kNodes, rhs, y, TNC_FB_FORWARD);
    FB_substitution(t->cholesky_factor, kNodes, y, t->transient.node_temperature, TNC_FB_BACKWARD);
}

// model, time => the time on the thermal steps' own time line, which starts at their origin
double since_origin(const tnc_temperature *temperature, double time)
{
    return time - temperature->transient.step_origin;
}

// model, time => true when the time lies within the last thermal step taken: behind the thermal clock by
// less than one step
bool within_the_last_thermal_step(const tnc_temperature *temperature, double time)
{
    int index = temperature->transient.thermal_step_index;
    return tnc_amount_of_solver_steps_necessary(&index, kThermalRate, since_origin(temperature, time)) == -1;
}

// model, time => true while a filter that the mode runs has not yet taken the time
bool filters_behind(const tnc_temperature *temperature, double time)
{
    const tnc_temperature_transient_values *v = &temperature->transient;
    if (tnc_temperature_scalings_filtered(v) != TNC_TRUE || v->scaling_update_time < time) {
        return true;
    }
    return temperature->mode == TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE &&
           (tnc_temperature_pressure_filtered(v) != TNC_TRUE || v->pressure_update_time < time);
}

} // namespace

extern "C" {

// model => TNC_TRUE in the modes that step the thermal chain in time, else TNC_FALSE
int tnc_temperature_runs_in_time(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return temperature->mode == TNC_TEMPERATURE_MODE_TRANSIENT ||
                   temperature->mode == TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE
               ? TNC_TRUE
               : TNC_FALSE;
}

// TV_MODEL => mode 0 to 3 (the value truncated toward zero), 0 with a warning for anything else
int tnc_temperature_convert_temperature_mode(double tv_model)
{
    // The range test comes first so that NaN and huge values never reach the integer conversion.
    if (tv_model > -1.0 && tv_model < 4.0) {
        const int mode = static_cast<int>(tv_model);
        if (mode >= TNC_TEMPERATURE_MODE_OFF && mode <= TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE) {
            return mode;
        }
    }
    TNC_LOG(TNC_LOG_LEVEL_WARNING, "Not supported T&V model mode entered. Allowed values are integer [0 - 3]. "
                                   "Please see user manual for details");
    return TNC_TEMPERATURE_MODE_OFF;
}

// model => node depths, bulk depth and the first node at or below the bulk depth
int tnc_temperature_init_node_positions(tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    std::memcpy(temperature->node_depths, kNodeDepths, sizeof(kNodeDepths));
    temperature->bulk_depth = kBulkDepth;
    temperature->bulk_node = kNodes - 1;
    for (int k = kBulkSearchStart; k < kNodes; ++k) {
        if (temperature->node_depths[k] >= temperature->bulk_depth) {
            temperature->bulk_node = k;
            break;
        }
    }
    return TNC_SUCCESS;
}

// model => the set-up of a model that only carries neutral values
int tnc_temperature_no_mod_init(tnc_temperature *temperature)
{
    return tnc_temperature_init_node_positions(temperature);
}

// model => step index 0 and the start temperatures from the tyre properties
int tnc_temperature_init_transient_values(tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(temperature->tyre_properties != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    tnc_temperature_transient_values *v = &temperature->transient;
    v->thermal_step_index = 0;
    v->ambient_temperature = tp->thermal_conditions.TAMB;
    v->road_temperature = tp->thermal_conditions.TROAD;
    v->core_temperature = tp->initial_temperatures.INITCOREAIR;
    const double tread = tp->initial_temperatures.INITTREAD;
    const double liner = tp->initial_temperatures.INITLINER;
    // Piecewise linear over node numbers 1..10 through (1, tread), (5, liner), (10, liner).
    for (int k = 0; k < kNodes; ++k) {
        const double value = k < 4 ? tread + (liner - tread) * (static_cast<double>(k) / 4.0) : liner;
        v->node_temperature[k] = value;
        v->saved_node_temperature[k] = value;
    }
    return TNC_SUCCESS;
}

// model => capacity matrix M and the Cholesky factor of 10 M + K; -1 when 10 M + K is not positive definite
int tnc_temperature_init_backward_difference_method(tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(temperature->tyre_properties != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    const double area = kTwoPiArea * tp->model.UNLOADED_RADIUS * tp->general.WIDTH;
    temperature->tread_area = area;

    double conductance[kNodes * kNodes] = {0.0};
    double *capacity = temperature->capacity_matrix;
    std::memset(capacity, 0, sizeof(temperature->capacity_matrix));
    for (int e = 1; e < kNodes; ++e) {
        const double length = temperature->node_depths[e] - temperature->node_depths[e - 1];
        const double lambda = e <= kTreadElements ? tp->tvx.LAMBDA_TR : tp->tvx.LAMBDA_BL;
        const double g = lambda * area / length;
        const double c = tp->tvx.CPRHO * area * length / 6.0;
        const int a = e - 1;
        conductance[a * kNodes + a] += g;
        conductance[e * kNodes + e] += g;
        conductance[a * kNodes + e] -= g;
        conductance[e * kNodes + a] -= g;
        capacity[a * kNodes + a] += 2.0 * c;
        capacity[e * kNodes + e] += 2.0 * c;
        capacity[a * kNodes + e] += c;
        capacity[e * kNodes + a] += c;
    }
    double step_matrix[kNodes * kNodes];
    for (int i = 0; i < kNodes * kNodes; ++i) {
        step_matrix[i] = kInverseThermalStep * capacity[i] + conductance[i];
    }
    TNC_REQUIRE(is_matrix_tridiagonal(step_matrix, kNodes));
    std::memset(temperature->cholesky_factor, 0, sizeof(temperature->cholesky_factor));
    const int status = cholesky_positive_definite(step_matrix, temperature->cholesky_factor, kNodes);
    if (status != TNC_SUCCESS) {
        return -1;
    }
    TNC_REQUIRE(is_matrix_lower_triangular(temperature->cholesky_factor, kNodes));
    return TNC_SUCCESS;
}

// model => node positions, start temperatures and the factorised step matrix; -1 on a failed factorisation
int tnc_temperature_init(tnc_temperature *temperature)
{
    tnc_temperature_init_node_positions(temperature);
    tnc_temperature_init_transient_values(temperature);
    return tnc_temperature_init_backward_difference_method(temperature);
}

// tyre properties => a new thermal model, or NULL (out of memory, unsupported model version, bad matrix)
tnc_temperature *tnc_temperature_create(const tnc_tyre_properties *tyre_properties)
{
    TNC_REQUIRE(tyre_properties != NULL);
    const int mode = tnc_temperature_convert_temperature_mode(tyre_properties->thermal_conditions.TV_MODEL);
    tnc_temperature *temperature = static_cast<tnc_temperature *>(tnc_calloc(1, sizeof(tnc_temperature)));
    if (temperature == nullptr) {
        return nullptr;
    }
    set_neutral_values(&temperature->transient);
    temperature->mode = mode;
    temperature->tyre_properties = tyre_properties;
    if (mode == TNC_TEMPERATURE_MODE_OFF) {
        tnc_temperature_no_mod_init(temperature);
        return temperature;
    }
    const double fittyp = tyre_properties->model.FITTYP;
    if (!(std::trunc(fittyp) == 70.0)) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Temperature and velocity model is only supported in FITTYPE_70");
        tnc_temperature_delete(&temperature);
        return nullptr;
    }
    if (tnc_temperature_init(temperature) != TNC_SUCCESS) {
        tnc_temperature_delete(&temperature);
        return nullptr;
    }
    return temperature;
}

// pointer to the model pointer => model freed, pointer NULL
void tnc_temperature_delete(tnc_temperature **p_temperature)
{
    if (p_temperature == nullptr || *p_temperature == nullptr) {
        return;
    }
    tnc_free(*p_temperature);
    *p_temperature = nullptr;
}

// model, tyre properties, mode record => warnings for the combinations the model is not validated for
void tnc_initialisation_warn_untested_temperature_modes(const tnc_temperature *temperature,
                                                        const tnc_tyre_properties *tyre_properties,
                                                        const tnc_simulation_mode *mode)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(mode != NULL);
    if (temperature->mode == TNC_TEMPERATURE_MODE_OFF) {
        return;
    }
    if (tyre_properties->derived.tyre_type == TNC_TYRE_TYPE_MOTORCYCLE) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Motorcycle tires have not been validated for the Temperature and Velocity "
                                       "mode. The accuracy of the simulation results cannot be guaranteed");
    }
    if (tnc_dynamics_mode_is_rigid_ring(mode)) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "The Temperature and Velocity model is validated for low frequency inputs "
                                       "(<10Hz). Input signals with a higher frequency content might produce "
                                       "incorrect results.");
    }
}

// model, vertical-load results (dfz), result (forces, patch size), wheel input, slips => one 0.1 s step
int tnc_temperature_update_temperatures(tnc_temperature *temperature, const tnc_vertical_load_results *vertical_load,
                                        const tnc_result_structure *result, const tnc_wheel_input *wheel_input,
                                        const tnc_mf_input *mf_input)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(vertical_load != NULL);
    TNC_REQUIRE(result != NULL);
    TNC_REQUIRE(wheel_input != NULL);
    TNC_REQUIRE(mf_input != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    const tnc_tyre_properties_tvx &c = tp->tvx;
    tnc_temperature_transient_values *v = &temperature->transient;
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double width = tp->general.WIDTH;
    // Rolling backwards heats and cools the tread as rolling forwards does: the sliding, the
    // rolling losses and the flow of air and road past the tread follow the speed's size, not its
    // sign. Forwards the size is the speed itself.
    const double speed = std::fabs(wheel_input->velocity.x);
    const double spin = std::fabs(wheel_input->spin_rate);
    const double vr = (speed - tp->model.LONGVL) / tp->model.LONGVL;
    const double area = temperature->tread_area;
    const double a = result->contact_patch_dimensions.half_length;
    const double b = result->contact_patch_dimensions.half_width;
    double loads[kNodes] = {0.0};

    // Frictional power of the sliding rubber.
    const double t0 = node(temperature, 0);
    const double eta_raw = (c.ETATR1 + c.ETATR2 * vertical_load->dfz_bounded) *
                           (1.0 + c.ETATR3 * (t0 - kEtaReferenceTemperature) / kEtaReferenceTemperature);
    const double eta = std::min(kEtaMax, std::max(kEtaMin, eta_raw));
    const double fx = result->tyre_loads.contact_force.x;
    const double fy = result->tyre_loads.contact_force.y;
    // Sliding friction only ever heats the rubber. The product of force and slip turns negative where
    // the force is not that of sliding at this slip: a slip state that lags a reversed slip, or, over
    // a gap stepped in one update, the states from before the gap. Taken as a heat sink it would cool
    // the tread below everything around it, for as long as the gap lasts.
    const double friction_power = std::max(
        0.0, eta * (fx * mf_input->kappa_kin * speed * c.ALSL - fy * std::tan(mf_input->alpha_kin) * speed));

    // Rolling-resistance heat of the tread, spread as a consistent element load.
    const double pressure = v->inflation_pressure_scaling * tp->model.INFLPRES;
    const double tread_radius = r0 - kTreadThickness;
    const double rolling_heat =
        ((pressure * pressure) / (4.0 * c.QRR_EM) +
         c.QRR_EM * (2.0 * a) * (2.0 * a) / (12.0 * tread_radius * tread_radius)) *
        (kTreadThickness * width * kTwoPiRolling * tread_radius * 0.7 * spin * 0.5 * c.QRR_EL) *
        (1.0 + c.QRR_VX * vr);
    for (int k = 0; k <= kTreadElements; ++k) {
        loads[k] += (k == 0 || k == kTreadElements) ? rolling_heat / 14.0 : rolling_heat / 7.0;
    }

    // Convection and conduction at the boundaries, from the temperatures of the previous step.
    const double s0 = v->saved_node_temperature[0];
    const double s9 = v->saved_node_temperature[kNodes - 1];
    const double road = 4.0 * a * b * std::max(0.0, c.HCV_TR + c.HCV_TR_VX * vr) * (v->road_temperature - s0);
    const double ambient =
        area * std::max(0.0, c.HCV_AA_NOM + c.HCV_AA_VX * vr) * (v->ambient_temperature - s0);
    const double liner = area * c.HCV_IA * (v->core_temperature - s9);
    loads[0] += friction_power + road + ambient;
    loads[kNodes - 1] += liner;

    std::memcpy(v->saved_node_temperature, v->node_temperature, sizeof(v->node_temperature));
    solve_step(temperature, loads);

    // The inflation gas, explicit, with the rim at ambient temperature.
    const double liner_before = v->saved_node_temperature[kNodes - 1];
    const double rim = tp->dimension.RIM_RADIUS;
    v->core_temperature += kThermalStep *
                           (c.HCV_IA * (liner_before - v->core_temperature) * 2.0 * r0 -
                            c.HCV_RM * (v->core_temperature - v->ambient_temperature) * 2.0 * rim) /
                           (kGasHeatCapacity * (r0 * r0 - rim * rim));
    return TNC_SUCCESS;
}

// model, vertical-load results, result (time), wheel input, slips, mode => the thermal steps due; -1 for a
// time behind the thermal counter (with the external solver: more than one thermal step behind) or too
// far ahead of it
int tnc_temperature_update_model(tnc_temperature *temperature, const tnc_vertical_load_results *vertical_load,
                                 const tnc_result_structure *result, const tnc_wheel_input *wheel_input,
                                 const tnc_mf_input *mf_input, const tnc_simulation_mode *mode)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(result != NULL);
    TNC_REQUIRE(mode != NULL);
    if (tnc_temperature_runs_in_time(temperature) != TNC_TRUE) {
        return TNC_SUCCESS;
    }
    // A host that integrates the states evaluates its stages ahead of its step and retries a rejected
    // step from before them, so it comes back behind a thermal step that a rejected stage took. Within
    // that step the tyre is evaluated with the thermal state as it stands.
    if (tnc_external_solver_is_used(mode) == TNC_TRUE && within_the_last_thermal_step(temperature, result->time)) {
        return TNC_SUCCESS;
    }
    int steps = 0;
    if (tnc_solver_steps_due(&temperature->transient.thermal_step_index, kThermalRate,
                             since_origin(temperature, result->time), &steps, __func__, __LINE__) != TNC_SUCCESS) {
        return -1;
    }
    for (int i = 0; i < steps; ++i) {
        tnc_temperature_update_temperatures(temperature, vertical_load, result, wheel_input, mf_input);
    }
    return TNC_SUCCESS;
}

// model, time, reporting function and line => 0, or -1 with its ERROR when the thermal counter would
// refuse the time as beyond its range or too far ahead of it (a time behind it is not judged here)
int tnc_temperature_check_time_within_reach(const tnc_temperature *temperature, double time, const char *function,
                                            int line)
{
    TNC_REQUIRE(temperature != NULL);
    if (tnc_temperature_runs_in_time(temperature) != TNC_TRUE) {
        return TNC_SUCCESS;
    }
    return tnc_solver_time_within_reach(temperature->transient.thermal_step_index, kThermalRate,
                                        since_origin(temperature, time), function, line);
}

// model, time => TNC_TRUE when thermal steps are due at the time
int tnc_temperature_steps_are_due(const tnc_temperature *temperature, double time)
{
    TNC_REQUIRE(temperature != NULL);
    if (tnc_temperature_runs_in_time(temperature) != TNC_TRUE) {
        return TNC_FALSE;
    }
    const int index = tnc_solver_step_index(kThermalRate, since_origin(temperature, time));
    return index > temperature->transient.thermal_step_index ? TNC_TRUE : TNC_FALSE;
}

// model, time => TNC_TRUE when the time lies more than 10 s of thermal steps ahead of the counter
int tnc_temperature_time_is_beyond_gap(const tnc_temperature *temperature, double time)
{
    TNC_REQUIRE(temperature != NULL);
    return tnc_solver_time_is_beyond_gap(temperature->transient.thermal_step_index, kThermalRate,
                                         since_origin(temperature, time));
}

// model, time => TNC_TRUE while the state is not yet that of the time
int tnc_temperature_is_behind(const tnc_temperature *temperature, double time)
{
    TNC_REQUIRE(temperature != NULL);
    if (temperature->mode == TNC_TEMPERATURE_MODE_SCALING_ONCE) {
        return temperature->scaled_once ? TNC_FALSE : TNC_TRUE;
    }
    if (tnc_temperature_runs_in_time(temperature) != TNC_TRUE) {
        return TNC_FALSE;
    }
    return tnc_temperature_steps_are_due(temperature, time) == TNC_TRUE || filters_behind(temperature, time)
               ? TNC_TRUE
               : TNC_FALSE;
}

// model, out step index, out step origin => the thermal counter
void tnc_temperature_get_counter(const tnc_temperature *temperature, int *p_step_index, double *p_step_origin)
{
    TNC_REQUIRE(temperature != NULL && p_step_index != NULL && p_step_origin != NULL);
    *p_step_index = temperature->transient.thermal_step_index;
    *p_step_origin = temperature->transient.step_origin;
}

// model, step index, step origin => the thermal counter set
void tnc_temperature_set_counter(tnc_temperature *temperature, int step_index, double step_origin)
{
    TNC_REQUIRE(temperature != NULL);
    temperature->transient.thermal_step_index = step_index;
    temperature->transient.step_origin = step_origin;
}

// model, time => the thermal steps counted from the time, so that an update there takes no thermal
// step and the next one 0.1 s on takes one, wherever the host's clock stands; the temperatures stay
void tnc_temperature_start_clock(tnc_temperature *temperature, double time)
{
    TNC_REQUIRE(temperature != NULL);
    if (tnc_temperature_runs_in_time(temperature) != TNC_TRUE) {
        return;
    }
    temperature->transient.step_origin = time;
    temperature->transient.thermal_step_index = 0;
}

// model => its mode
int tnc_temperature_get_mode(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return temperature->mode;
}

// model => tread surface temperature T0
double tnc_temperature_get_tread_surface_temperature(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return node(temperature, 0);
}

// model => inner liner temperature T9
double tnc_temperature_get_inner_liner_temperature(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return node(temperature, kNodes - 1);
}

// model => inflation gas temperature
double tnc_temperature_get_core_temperature(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return temperature->transient.core_temperature;
}

// model => temperature at the bulk depth, linear in depth between the enclosing nodes
double tnc_temperature_get_tread_bulk_temperature(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    const int upper = temperature->bulk_node;
    const int lower = upper - 1;
    const double d_lo = temperature->node_depths[lower];
    const double d_hi = temperature->node_depths[upper];
    const double depth = temperature->bulk_depth;
    return ((d_hi - depth) * node(temperature, lower) + (depth - d_lo) * node(temperature, upper)) / (d_hi - d_lo);
}

// model => dpi: the tyre's pressure increment plus the thermal pressure offset
double tnc_temperature_get_dpi(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(temperature->tyre_properties != NULL);
    return temperature->tyre_properties->derived.pressure_increment +
           temperature->transient.normalized_pressure_offset;
}

// model => current inflation pressure: pressure ratio times INFLPRES
double tnc_temperature_get_inflation_pressure(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(temperature->tyre_properties != NULL);
    return temperature->transient.inflation_pressure_scaling * temperature->tyre_properties->model.INFLPRES;
}

// model => filtered normalised pressure offset
double tnc_temperature_get_normalized_pressure_offset(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return temperature->transient.normalized_pressure_offset;
}

// model => filtered pressure ratio
double tnc_temperature_get_inflation_pressure_scaling(const tnc_temperature *temperature)
{
    TNC_REQUIRE(temperature != NULL);
    return temperature->transient.inflation_pressure_scaling;
}

#define TNC_TEMPERATURE_SCALING_GETTER(name, index)                 \
    double name(const tnc_temperature *temperature)                 \
    {                                                               \
        TNC_REQUIRE(temperature != NULL);                           \
        return temperature->transient.scalings[index];              \
    }

// model => one filtered scaling each
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_longitudinal_peak_scaling, TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_longitudinal_slip_stiffness_scaling,
                               TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_lateral_peak_scaling, TNC_TEMPERATURE_SCALING_LATERAL_PEAK)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_lateral_slip_stiffness_scaling,
                               TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_longitudinal_force_shape_scaling,
                               TNC_TEMPERATURE_SCALING_LONGITUDINAL_SHAPE)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_lateral_force_shape_scaling, TNC_TEMPERATURE_SCALING_LATERAL_SHAPE)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_longitudinal_force_curvature_offset,
                               TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_lateral_force_curvature_offset,
                               TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_longitudinal_stiffness_scaling,
                               TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_lateral_stiffness_scaling,
                               TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS)
TNC_TEMPERATURE_SCALING_GETTER(tnc_temperature_get_yaw_stiffness_scaling, TNC_TEMPERATURE_SCALING_YAW_STIFFNESS)

#undef TNC_TEMPERATURE_SCALING_GETTER

// destination, model => the 42 state values copied out; 0
int tnc_temperature_get_transient_values(tnc_temperature_transient_values *destination,
                                         const tnc_temperature *temperature)
{
    TNC_REQUIRE(destination != NULL);
    TNC_REQUIRE(temperature != NULL);
    *destination = temperature->transient;
    return TNC_SUCCESS;
}

// model, state => 1 when the state fits the model: in mode 0 the neutral values of a model without
// temperatures, in the other modes the model's ambient and road temperatures; else 0
int tnc_temperature_state_fits(const tnc_temperature *temperature, const tnc_temperature_transient_values *state)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(state != NULL);
    const bool fits = temperature->mode == TNC_TEMPERATURE_MODE_OFF ? holds_only_neutral_values(state)
                                                                    : holds_own_surroundings(temperature, state);
    return fits ? TNC_TRUE : TNC_FALSE;
}

// model, source => the 42 state values copied in; 0
int tnc_temperature_set_transient_values(tnc_temperature *temperature, const tnc_temperature_transient_values *source)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(source != NULL);
    temperature->transient = *source;
    return TNC_SUCCESS;
}

} // extern "C"
