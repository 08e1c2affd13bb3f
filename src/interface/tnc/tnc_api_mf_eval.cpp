// Exported calls: the stand-alone steady-state Magic Formula evaluation on a flat road.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_types.h"
#include "generic/tnc_version.h"
#include "interface/tnc/tnc_api_checks.h"
#include "interface/tnc/tnc_api_log.h"
#include "interface/tnc/tnc_api_setup_lock.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_initialise.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_slip_states.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/magicformula/tnc_magic_formula.h"
#include "kernel/magicformula/tnc_magic_formula_limits.h"
#include "kernel/magicformula/tnc_magic_formula_switches.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_scaling_parameters.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/road/tnc_road.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"
#include "kernel/vertical_load_module/tnc_vertical_load_radii.h"
#include "platform/generic/tnc_data_mapper.h"
#include "platform/generic/tnc_simulation_mode.h"
#include "platform/generic/tnc_use_mode.h"
#include "tnc_api.h"

// The tyre data and its mode record, allocated together; then the objects an evaluation works
// with, made by the first evaluation and kept as every evaluation must find them, so that an
// evaluation allocates nothing and still starts from new objects.
struct tnc_api_mf_eval_context {
    tnc_tyre_properties tyre_properties;
    tnc_simulation_mode simulation_mode;
    tnc_temperature *temperature;
    tnc_road *road;
    tnc_contact *contact;
    // An evaluation changes the temperature model only through its filtered values and its
    // scaled-once flag, and only when the model is on: those are put back to their state as
    // made before each evaluation.
    tnc_temperature_transient_values temperature_transient_as_made;
    int temperature_scaled_once_as_made;
    // The upright wheel at rest at the origin that the contact is evaluated for.
    tnc_wheel_input wheel_input;
    // With the thermal model off, an evaluation leaves the temperature model as made and the
    // effective scaling depends on the tyre and the contact alone: it is formed once, with the
    // objects.
    int thermal_model_off;
    tnc_scaling_parameters scaling_parameters;
};

namespace {

constexpr int k_speed_passes = 10;
constexpr int k_thermal_model_version = 70;
constexpr double k_negligible = 1e-10;

// Wheel speed found by the last evaluation of any context: the next one starts its search there.
// Evaluations on several threads each start from whichever speed was left last.
std::atomic<double> g_omega{0.0};

// error text, text => the reason stored for the host (cut to the documented room)
void set_error_text(char *error_text, const char *text)
{
    if (error_text != NULL) {
        (void)tnc_c_string_copy_safe(error_text, TNC_API_MF_EVAL_ERROR_TEXT_SIZE, text);
    }
}

// context => its evaluation objects deleted (the next evaluation makes new ones)
void release_evaluation_objects(tnc_api_mf_eval_context *context)
{
    tnc_contact_delete(context->contact);
    context->contact = NULL;
    if (context->road != NULL) {
        (void)tnc_road_delete(context->road);
        context->road = NULL;
    }
    tnc_temperature_delete(&context->temperature);
}

// context => the wheel input of an upright wheel at rest at the origin
void set_wheel_input(tnc_api_mf_eval_context *context)
{
    tnc_wheel_input *p_input = &context->wheel_input;
    std::memset(p_input, 0, sizeof(*p_input));
    p_input->is_set = 1;
    p_input->orientation.m[0] = 1.0;
    p_input->orientation.m[4] = 1.0;
    p_input->orientation.m[8] = 1.0;
}

// context with new objects => the contact evaluated for the wheel input on the flat road
void evaluate_contact_once(tnc_api_mf_eval_context *context)
{
    // What the contact reads (the wheel input, its frames, the step's free radius, which an
    // evaluation sets to UNLOADED_RADIUS, the flat road and the time 0) is the same for every
    // evaluation of this tyre, and the later stages only read the contact: its evaluation is
    // done once, when it is made, and gives every evaluation the same bits.
    const tnc_tyre_properties *p_tyre = &context->tyre_properties;
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    step.free_radius = p_tyre->model.UNLOADED_RADIUS;
    (void)tnc_set_transformations(&context->wheel_input, &step.wheel_velocities, &step.transformations);
    const double time = 0.0;
    (void)tnc_contact_evaluate(context->contact, &time, &context->wheel_input, p_tyre, &step, &step.transformations);
}

// tyre, contact, temperature model => effective scaling parameters on a zero-filled record
void form_scaling_parameters(const tnc_tyre_properties *p_tyre, const tnc_contact *p_contact,
                             const tnc_temperature *p_temperature, tnc_scaling_parameters *p_scaling)
{
    std::memset(p_scaling, 0, sizeof(*p_scaling));
    (void)tnc_update_scaling_parameters(p_tyre, p_contact, p_temperature, p_scaling);
}

// context => temperature model, flat road and smooth-road contact as new; 0, or -1 (logged)
int prepare_evaluation_objects(tnc_api_mf_eval_context *context)
{
    if (context->temperature != NULL && context->road != NULL && context->contact != NULL) {
        if (!context->thermal_model_off) {
            context->temperature->transient = context->temperature_transient_as_made;
            context->temperature->scaled_once = context->temperature_scaled_once_as_made;
        }
        return TNC_SUCCESS;
    }
    release_evaluation_objects(context);
    const tnc_tyre_properties *p_tyre = &context->tyre_properties;
    context->temperature = tnc_temperature_create(p_tyre);
    context->road = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
    context->contact = context->road != NULL ? tnc_contact_create(context->road, TNC_CONTACT_METHOD_SMOOTH_ROAD,
                                                                  p_tyre->derived.tyre_type, p_tyre)
                                             : NULL;
    if (context->temperature == NULL || context->contact == NULL) {
        // The contact factory reports its own refusals (no contact of this method for the tyre
        // type, or no memory); only the other two creators fail silently.
        if (context->temperature == NULL || context->road == NULL) {
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to allocate memory");
        }
        release_evaluation_objects(context);
        return -1;
    }
    context->temperature_transient_as_made = context->temperature->transient;
    context->temperature_scaled_once_as_made = context->temperature->scaled_once;
    set_wheel_input(context);
    evaluate_contact_once(context);
    context->thermal_model_off = tnc_temperature_get_mode(context->temperature) == TNC_TEMPERATURE_MODE_OFF;
    if (context->thermal_model_off) {
        form_scaling_parameters(p_tyre, context->contact, context->temperature, &context->scaling_parameters);
    }
    return TNC_SUCCESS;
}

// context => no longer live, its objects and itself freed; logging torn down with the last live context
void end_context(tnc_api_mf_eval_context *context)
{
    tnc_api_handle_unregister(context);
    release_evaluation_objects(context);
    tnc_free(context);
    tnc_api_log_context_end();
}

// error text, text, context => failure recorded, context ended; NULL
tnc_api_mf_eval_context *fail_initialisation(char *error_text, const char *text, tnc_api_mf_eval_context *context)
{
    set_error_text(error_text, text);
    end_context(context);
    return NULL;
}

// tyre => the model version of FITTYP (truncated), 0 when not a number
int fittyp_version(const tnc_tyre_properties *p_tyre)
{
    const double fittyp = p_tyre->model.FITTYP;
    if (!std::isfinite(fittyp) || std::fabs(fittyp) > 1e6) {
        return 0;
    }
    return static_cast<int>(std::trunc(fittyp));
}

// step, rigid ring => the step zero-filled where the evaluation reads it
void clear_step_data(tnc_step_data *p_step, bool rigid_ring)
{
    if (rigid_ring) {
        std::memset(p_step, 0, sizeof(*p_step));
        return;
    }
    // Without a rigid ring no stage reads the wheel's velocities, the belt or the frames: they
    // read the radii, the slip velocities, the load and the scaling, which is filled as a whole
    // where it is formed.
    std::memset(p_step, 0, offsetof(tnc_step_data, wheel_velocities));
    std::memset(&p_step->vertical_load_results, 0, sizeof(p_step->vertical_load_results));
}

// result, rigid ring => the result zero-filled where the evaluation reads it, at time 0
void clear_result(tnc_result_structure *p_result, bool rigid_ring)
{
    // The force model of this evaluation forms no equations; only a rigid ring's belt outputs
    // read the (zero) belt states among them.
    if (rigid_ring) {
        (void)tnc_initialize_result_structure(p_result, 0.0);
    } else {
        (void)tnc_initialize_result_structure_without_equations(p_result, 0.0);
    }
}

// tyre, Fz, kappa, Vx, temperature model, step => the wheel speed and radii of ten fixed-point passes
void solve_wheel_speed(const tnc_tyre_properties *p_tyre, double fz, double kappa, double vx,
                       const tnc_temperature *p_temperature, tnc_step_data *p_step)
{
    const tnc_tyre_properties_vertical *v = &p_tyre->vertical;
    const double r0 = p_tyre->model.UNLOADED_RADIUS;
    const double fz0 = p_tyre->model.FNOMIN;
    const double v0 = p_tyre->model.LONGVL;
    // What does not depend on the wheel speed is the same in every pass: the tyre's terms of the
    // free radius, how far the effective radius lies below it at this load, and Vx (1 + kappa).
    const double dpi = tnc_temperature_get_dpi(p_temperature);
    const double reduction = tnc_calculate_effective_radius_reduction(v->BREFF, v->DREFF, v->FREFF,
                                                                      v->VERTICAL_STIFFNESS, fz, fz0, v->PFZ1, dpi, 1.0);
    // Only the wheel speed carries from one pass to the next; the radii and the deflection that
    // stay in the step are those of the last pass, so they are formed once from its starting speed.
    const tnc_free_radius_terms free_radius_terms = tnc_calculate_free_radius_terms(v->Q_RE0, v->Q_V1, v0, r0);
    const double rolling_speed = vx * (1.0 + kappa);
    double omega = g_omega.load(std::memory_order_relaxed);
    double omega_in = omega;
    double free_radius = 0.0;
    double effective_radius = 0.0;
    for (int pass = 0; pass < k_speed_passes; ++pass) {
        omega_in = omega;
        free_radius = tnc_calculate_free_radius_from_terms(&free_radius_terms, omega_in);
        effective_radius = tnc_calculate_effective_radius_from_reduction(free_radius, reduction);
        omega = rolling_speed / effective_radius;
        // A pass is a function of the wheel speed it starts from: once that comes back unchanged,
        // every later pass would repeat this one bit for bit.
        if (omega == omega_in && std::memcmp(&omega, &omega_in, sizeof omega) == 0) {
            break;
        }
    }
    g_omega.store(omega, std::memory_order_relaxed);
    const double fcorr = tnc_calculate_fcorr(0.0, 0.0, r0, v0, v->Q_V2, v->PFZ1, dpi, omega_in, 0.0, 0.0);
    double deflection = 0.0;
    if (std::fabs(v->Q_FZ2) > k_negligible) {
        const double stiffness_ratio = v->VERTICAL_STIFFNESS * r0 / fz0;
        const double q1 = std::sqrt(stiffness_ratio * stiffness_ratio - 4.0 * v->Q_FZ2);
        const double b = q1 * fz0 / r0;
        const double a = v->Q_FZ2 * fz0 / (r0 * r0);
        deflection = (std::sqrt(b * b + 4.0 * a * fz / fcorr) - b) / (2.0 * a);
    } else {
        deflection = fz / (fcorr * v->VERTICAL_STIFFNESS);
    }
    p_step->free_radius = free_radius;
    p_step->effective_rolling_radius = effective_radius;
    p_step->tyre_deflection = deflection;
    p_step->loaded_radius = free_radius - deflection;
    p_step->loaded_radius_wheel_frame = p_step->loaded_radius;
}

} // namespace

extern "C" {

// use mode, tyre data source, temperature mode, callback, error text => new context, or NULL
TNC_API_EXPORT tnc_api_mf_eval_context *tnc_api_mf_eval_initialize(int use_mode, const char *tir_path, double *array,
                                                                    size_t length, int tv_mode,
                                                                    tnc_api_log_callback callback, char *error_text)
{
    const tnc_api_setup_guard guard;
    tnc_api_set_registered_log_callback(callback);
    tnc_api_mf_eval_context *context =
        static_cast<tnc_api_mf_eval_context *>(tnc_calloc(1, sizeof(tnc_api_mf_eval_context)));
    tnc_api_log_context_begin();
    (void)tnc_add_writer(api_log_writer);
    if (context == NULL) {
        set_error_text(error_text, "Failed to allocate memory");
        tnc_api_log_context_end();
        return NULL;
    }
    if (tnc_api_handle_register(context, TNC_API_HANDLE_MF_EVAL) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Failed to allocate memory", context);
    }
    (void)tnc_write_logo();
    tnc_tyre_properties *p_tyre = &context->tyre_properties;
    tnc_simulation_mode *p_mode = &context->simulation_mode;
    if (array == NULL || length < TNC_API_TYPARR_SIZE) {
        char text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
        (void)tnc_sprintf(text, sizeof(text), "Insufficient length for typarr array, minimum required length is %d",
                          TNC_API_TYPARR_SIZE);
        return fail_initialisation(error_text, text, context);
    }
    if (tir_path != NULL) {
        if (tnc_parser_read_from_tir_file(tir_path, p_tyre) != TNC_SUCCESS) {
            return fail_initialisation(
                error_text, "Tir file could not be parsed. Please make sure that you have correct tir file", context);
        }
    } else if (tnc_parser_read_from_typarr(array, p_tyre) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Typarr entries could not be parsed. Please check the entries",
                                   context);
    }
    if (tv_mode != -1) {
        if (fittyp_version(p_tyre) == k_thermal_model_version) {
            if (tnc_parser_override_property(p_tyre, "TV_MODEL", "MODEL", 0, static_cast<double>(tv_mode)) !=
                TNC_SUCCESS) {
                char text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
                (void)tnc_sprintf(text, sizeof(text), "Unaccepted request: tv_mode cannot be: %d", tv_mode);
                return fail_initialisation(error_text, text, context);
            }
        } else if (tv_mode != 0) {
            return fail_initialisation(error_text,
                                       "Unsupported tir file for temperature model. Please use a FITTYPE 70 tir file, "
                                       "or disable temperature inputs",
                                       context);
        }
    }
    if (tnc_parser_check_tyre_properties(p_tyre) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Failed to validate the tire properties", context);
    }
    if (tnc_decode_operation_modes(use_mode, p_mode) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Invalid use mode", context);
    }
    if (p_tyre->thermal_conditions.TV_MODEL != 0.0) {
        tnc_temperature *temperature = tnc_temperature_create(p_tyre);
        if (temperature == NULL) {
            return fail_initialisation(error_text, "Failed to allocate memory", context);
        }
        tnc_initialisation_warn_untested_temperature_modes(temperature, p_tyre, p_mode);
        tnc_temperature_delete(&temperature);
    }
    if (tnc_parser_write_to_typarr(p_tyre, array) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Failed to allocate memory", context);
    }
    if (tnc_set_quadratic_load_dependency(p_tyre, &p_tyre->vertical) != TNC_SUCCESS ||
        tnc_update_simulation_mode(p_tyre, p_mode) != TNC_SUCCESS) {
        return fail_initialisation(error_text, "Failed to initialize", context);
    }
    p_mode->road_type = TNC_ROAD_TYPE_FLAT;
    return context;
}

// context, n, outputs, load and slips => outputs of the steady-state tyre; 1
TNC_API_EXPORT int tnc_api_mf_eval_evaluate(tnc_api_mf_eval_context *context, int n, double *varinf, double Fz,
                                            double kappa, double alpha, double gamma, double phi, double Vx)
{
    TNC_API_CHECK_MF_EVAL(context, 0);
    if (n < 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : invalid output count %d", n);
        return 0;
    }
    if (n > 0) {
        TNC_API_CHECK_POINTER(varinf, 0);
    }
    if (!(std::isfinite(Fz) && std::isfinite(kappa) && std::isfinite(alpha) && std::isfinite(gamma) &&
          std::isfinite(phi) && std::isfinite(Vx))) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : an evaluation input is not a finite number");
        return 0;
    }
    const tnc_tyre_properties *p_tyre = &context->tyre_properties;
    const tnc_simulation_mode *p_mode = &context->simulation_mode;

    const bool rigid_ring = tnc_dynamics_mode_is_rigid_ring(p_mode) == TNC_TRUE;
    tnc_step_data step;
    tnc_result_structure result;
    tnc_magic_formula_switches switches;
    tnc_mf_input mf_input;
    // Every part of these three that is read is written first (the coefficients by the force
    // model, the transient coefficients by the steady-state slip states, the output values by
    // the output transfer): they are not filled beforehand.
    tnc_result_mf_coefs mf_coefs;
    tnc_transient_coefs transient_coefs;
    tnc_output_data output_data;
    clear_step_data(&step, rigid_ring);
    clear_result(&result, rigid_ring);
    std::memset(&switches, 0, sizeof(switches));
    std::memset(&mf_input, 0, sizeof(mf_input));

    tnc_contact_patch_velocities *p_velocities = &step.contact_patch_velocities;
    p_velocities->translation_velocity.x = Vx;
    p_velocities->slip_velocity.x = -kappa * Vx;
    p_velocities->slip_velocity.y = std::fabs(Vx) * std::tan(alpha);
    p_velocities->yaw_velocity = -phi * Vx;

    if (prepare_evaluation_objects(context) != TNC_SUCCESS) {
        return 0;
    }
    tnc_temperature *temperature = context->temperature;
    tnc_contact *contact = context->contact;
    if (tnc_set_magic_formula_switches(p_mode, p_tyre, p_velocities, &switches) != TNC_SUCCESS) {
        return 0;
    }
    (void)tnc_temperature_update_pressure_scaling(temperature, 0.0);
    solve_wheel_speed(p_tyre, Fz, kappa, Vx, temperature, &step);

    tnc_vertical_load_results *p_load = &step.vertical_load_results;
    p_load->load_undamped = Fz;
    p_load->load_damped = Fz;
    tnc_limit_vertical_load_to_bounds_impl(&Fz, &p_tyre->operating_ranges.FZMIN, &p_tyre->operating_ranges.FZMAX,
                                           &p_tyre->general.LFZO, &p_load->load_bounded);
    (void)tnc_set_vertical_load_increment_bound(p_tyre, p_load);
    // The force model tells a tyre with contact by the vertical force of the load block.
    result.tyre_loads.contact_force.z = Fz;

    step.inclination_angle_raw = gamma;
    step.inclination_angle = gamma;
    (void)tnc_check_bounds_camber(p_tyre, &step);

    // An upright wheel at rest at the origin of a flat road: the contact, evaluated when it was
    // made, gives the road's height, friction and contact point for the outputs, which do not
    // depend on the wheel's height.
    step.free_radius = p_tyre->model.UNLOADED_RADIUS;
    const tnc_wheel_input *p_wheel_input = &context->wheel_input;
    if (rigid_ring) {
        (void)tnc_set_transformations(p_wheel_input, &step.wheel_velocities, &step.transformations);
    }

    const double external_curvature = 0.0;
    (void)tnc_contact_patch_calculate_dimensions(&result.contact_patch_dimensions, temperature, p_tyre,
                                                 &result.tyre_loads, p_velocities, &external_curvature, p_mode);
    (void)tnc_set_slip_lon_STS(p_tyre, p_velocities, &mf_input);
    (void)tnc_set_slip_lat_STS(p_tyre, p_velocities, &mf_input);
    (void)tnc_set_slip_turn_STS(p_tyre, p_velocities, &mf_input);
    (void)tnc_temperature_update_scaling(temperature, &result, p_wheel_input, &mf_input);
    if (context->thermal_model_off) {
        step.scaling_parameters = context->scaling_parameters;
    } else {
        form_scaling_parameters(p_tyre, contact, temperature, &step.scaling_parameters);
    }
    // The slip states need the effective scaling (the longitudinal slip stiffness divides by
    // LKX), so they follow it as in a simulated step.
    (void)tnc_magic_formula_pre_steady_state(temperature, p_mode, p_tyre, p_velocities, &step, p_load,
                                             &transient_coefs, &mf_input);
    (void)tnc_set_scale_factor_vertical_load_damped(p_tyre, p_load);

    const int status = tnc_magic_formula(temperature, p_mode, p_tyre, &switches, &step, &mf_input, &mf_coefs, &result);
    if (status == TNC_SUCCESS) {
        (void)tnc_set_Mz_no_correction_required(&result);
        (void)tnc_transfer_output_data(contact, p_mode, &step, p_velocities, &transient_coefs, &mf_coefs, &result,
                                       &mf_input, temperature, &output_data);
        (void)tnc_set_data_varinf(&output_data, n, varinf);
    }
    return status == TNC_SUCCESS ? 1 : 0;
}

// context, key, section, value => property overridden after its checks; 1
TNC_API_EXPORT int tnc_api_mf_eval_override_property(tnc_api_mf_eval_context *context, const char *key,
                                                     const char *section, double value)
{
    TNC_API_CHECK_MF_EVAL(context, 0);
    TNC_API_CHECK_POINTER(key, 0);
    TNC_API_CHECK_POINTER(section, 0);
    if (tnc_parser_override_property(&context->tyre_properties, key, section, 0, value) != TNC_SUCCESS) {
        return 0;
    }
    // The evaluation objects were made from the old data: the next evaluation makes new ones.
    release_evaluation_objects(context);
    return 1;
}

// context, key, section, value => the property's value; 1
TNC_API_EXPORT int tnc_api_mf_eval_tire_get_property_value(tnc_api_mf_eval_context *context, const char *key,
                                                           const char *section, double *value)
{
    TNC_API_CHECK_MF_EVAL(context, 0);
    TNC_API_CHECK_POINTER(key, 0);
    TNC_API_CHECK_POINTER(section, 0);
    TNC_API_CHECK_POINTER(value, 0);
    return tnc_parser_get_tire_properties_value(&context->tyre_properties, key, section, value) == TNC_SUCCESS ? 1
                                                                                                               : 0;
}

// context => freed; logging torn down
TNC_API_EXPORT void tnc_api_mf_eval_terminate(tnc_api_mf_eval_context *context)
{
    if (context == NULL) {
        return;
    }
    const tnc_api_setup_guard guard;
    TNC_API_CHECK_MF_EVAL(context, );
    end_context(context);
}

} // extern "C"
