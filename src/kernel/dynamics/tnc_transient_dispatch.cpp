/* The two dispatchers around the force model: slips before it, equations after it, chosen by
 * dynamics mode through one table. A dynamics mode without entries is refused by the kernel
 * initialisation, so an empty entry here is a program error. */
#include <cstddef>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_rigid_ring_slip_equations.h"
#include "kernel/dynamics/tnc_slip_states.h"
#include "kernel/dynamics/tnc_slip_states_nonlinear.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

using pre_operation = int (*)(const tnc_simulation_mode *, const tnc_tyre_properties *,
                              const tnc_magic_formula_switches *, tnc_step_data *, const tnc_temperature *,
                              tnc_mf_input *, tnc_transient_coefs *, tnc_result_structure *);
using post_operation = int (*)(const tnc_simulation_mode *, const tnc_tyre_properties *,
                               const tnc_magic_formula_switches *, const tnc_result_mf_coefs *, tnc_step_data *,
                               tnc_transient_coefs *, tnc_result_structure *);

/* steady state: slips from the velocities */
int pre_steady_state(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                     const tnc_magic_formula_switches *, tnc_step_data *p_step_data,
                     const tnc_temperature *p_temperature, tnc_mf_input *p_mf_input,
                     tnc_transient_coefs *p_transient_coefs, tnc_result_structure *)
{
    // The table needs one common signature, so switches and result arrive here and are dropped.
    // The velocities and the vertical-load results are members of the same step record that is
    // also passed whole, so the callee sees that memory through more than one pointer.
    return tnc_magic_formula_pre_steady_state(p_temperature, p_simulation_mode, p_tyre_properties,
                                              &p_step_data->contact_patch_velocities, p_step_data,
                                              &p_step_data->vertical_load_results, p_transient_coefs, p_mf_input);
}

/* transient linear: slips from the slip states */
int pre_transient_linear(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                         const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                         const tnc_temperature *p_temperature, tnc_mf_input *p_mf_input,
                         tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result)
{
    // This wrapper mainly reorders arguments: the table's signature starts with the mode and ends
    // with the result, while the model function takes the thermal model first and the result
    // before the slips. Here the switches and the result are handed on, which steady state does
    // without.
    return tnc_magic_formula_pre_transient_linear(p_temperature, p_simulation_mode, p_tyre_properties, p_switches,
                                                  p_step_data, p_result, p_mf_input, p_transient_coefs);
}

/* transient non-linear: slips from the non-linear slip states */
int pre_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                             const tnc_tyre_properties *p_tyre_properties, const tnc_magic_formula_switches *p_switches,
                             tnc_step_data *p_step_data, const tnc_temperature *p_temperature,
                             tnc_mf_input *p_mf_input, tnc_transient_coefs *p_transient_coefs,
                             tnc_result_structure *p_result)
{
    return tnc_magic_formula_pre_transient_non_linear(p_temperature, p_simulation_mode, p_tyre_properties, p_switches,
                                                      p_step_data, p_result, p_mf_input, p_transient_coefs);
}

/* steady state: the force model's aligning moment stands */
int post_steady_state(const tnc_simulation_mode *, const tnc_tyre_properties *, const tnc_magic_formula_switches *,
                      const tnc_result_mf_coefs *, tnc_step_data *, tnc_transient_coefs *,
                      tnc_result_structure *p_result)
{
    // Only the result is handed on, so neither the step record nor the transient coefficients take
    // part after the force model in this mode.
    return tnc_magic_formula_post_steady_state(p_result);
}

/* transient linear: aligning moment, then equations 21 and 22 */
int post_transient_linear(const tnc_simulation_mode *, const tnc_tyre_properties *,
                          const tnc_magic_formula_switches *p_switches, const tnc_result_mf_coefs *,
                          tnc_step_data *p_step_data, tnc_transient_coefs *p_transient_coefs,
                          tnc_result_structure *p_result)
{
    // From the step record only the contact patch velocities are passed on; mode, tyre and
    // force-model coefficients stop here. The returned status is not reported further by
    // tnc_magic_formula_post.
    return tnc_magic_formula_post_transient_linear(p_switches, &p_step_data->contact_patch_velocities,
                                                   p_transient_coefs, p_result);
}

/* transient non-linear: aligning-moment correction, contact-patch, slip-state and turn-slip equations */
int post_transient_non_linear(const tnc_simulation_mode *p_simulation_mode,
                              const tnc_tyre_properties *p_tyre_properties,
                              const tnc_magic_formula_switches *p_switches, const tnc_result_mf_coefs *p_mf_coefs,
                              tnc_step_data *p_step_data, tnc_transient_coefs *p_transient_coefs,
                              tnc_result_structure *p_result)
{
    // Unlike the linear variant, this one needs the force-model coefficients, the tyre and the
    // whole step record. Its status is also dropped by the dispatcher.
    return tnc_magic_formula_post_transient_non_linear(p_simulation_mode, p_tyre_properties, p_switches, p_mf_coefs,
                                                       p_step_data, p_transient_coefs, p_result);
}

/* rigid ring: coefficients with the residual stiffness, slips from the slip states */
int pre_rigid_ring(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                   const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                   const tnc_temperature *p_temperature, tnc_mf_input *p_mf_input,
                   tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result)
{
    // The status returned here is discarded by tnc_magic_formula_pre, even though the rigid ring's
    // status after the force model is kept.
    return tnc_magic_formula_pre_rigid_ring(p_temperature, p_simulation_mode, p_tyre_properties, p_switches,
                                            p_step_data, p_result, p_mf_input, p_transient_coefs);
}

/* rigid ring: patch, slip-state, turn-slip and belt equations with the rim-belt loads */
int post_rigid_ring(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                    const tnc_magic_formula_switches *p_switches, const tnc_result_mf_coefs *p_mf_coefs,
                    tnc_step_data *p_step_data, tnc_transient_coefs *p_transient_coefs,
                    tnc_result_structure *p_result)
{
    // This is the one wrapper whose return value reaches the caller of tnc_magic_formula_post, so
    // a failure code from it must stay meaningful.
    return tnc_magic_formula_post_rigid_ring(p_simulation_mode, p_tyre_properties, p_switches, p_mf_coefs,
                                             p_step_data, p_transient_coefs, p_result);
}

// One row of the table below. The row's position is the dynamics mode number, so rows must not be
// reordered, and a new mode goes at the index equal to its number. In each row the two functions
// are either both set or both null.
struct dynamics_mode_operations {
    pre_operation pre;
    post_operation post;
    // Read separately from the post function, after it has returned; true for modes 2 to 4, false
    // for 0 and 1.
    bool filter_forces; /* equations 24 and 25 are formed after the mode's own equations */
};

/* By dynamics mode. */
constexpr dynamics_mode_operations kOperations[] = {
    {nullptr, nullptr, false},                               /* 0: none */
    {pre_steady_state, post_steady_state, false},            /* 1: steady state */
    {pre_transient_linear, post_transient_linear, true},     /* 2: transient linear */
    {pre_transient_non_linear, post_transient_non_linear, true}, /* 3: transient non-linear */
    {pre_rigid_ring, post_rigid_ring, true},                 /* 4: rigid ring */
};
// Derived from the table so that the range check follows when a row is added: five rows give 5,
// hence valid indices 0 to 4.
constexpr int kModeCount = static_cast<int>(sizeof(kOperations) / sizeof(kOperations[0]));

/* mode record => its table entry, or NULL for a mode outside the table */
const dynamics_mode_operations *operations_of(const tnc_simulation_mode *p_simulation_mode)
{
    const int mode = p_simulation_mode->dynamics_mode;
    // Both ends are tested because the mode is a signed number used as an array index. Modes -1
    // and 5 give NULL, 4 gives the last row. Mode 0 passes and yields a row with null functions,
    // so callers must test the row's function as well as the pointer.
    if (mode < 0 || mode >= kModeCount) {
        return nullptr;
    }
    // Points into the constant table, so it stays valid for the whole run and is never freed.
    return &kOperations[mode];
}

} // namespace

/* mode, tyre, switches, step, thermal model, slips, coefficients, result => slips for the
 * force model by dynamics mode; 0 */
int tnc_magic_formula_pre(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                          const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                          const tnc_temperature *p_temperature, tnc_mf_input *p_mf_input,
                          tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result)
{
    // Must precede the lookup, which reads the mode record without a check of its own.
    TNC_REQUIRE(p_simulation_mode != NULL);
    const dynamics_mode_operations *p_operations = operations_of(p_simulation_mode);
    // The pointer is tested first, since the second test reads through it. The first catches a
    // mode outside the table, the second catches mode 0.
    if (p_operations == nullptr || p_operations->pre == nullptr) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: unknown dynamics mode encountered.");
        // No slips or coefficients have been written at this point and the result is still 0, so
        // the log entry is the only sign of the unknown mode.
        return TNC_SUCCESS;
    }
    // The wrapper's return value is ignored, which is why this function returns 0 on every path
    // past the check.
    p_operations->pre(p_simulation_mode, p_tyre_properties, p_switches, p_step_data, p_temperature, p_mf_input,
                      p_transient_coefs, p_result);
    return TNC_SUCCESS;
}

/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected
 * aligning moment and the equations' coefficients and derivatives; 0 or -1 */
int tnc_magic_formula_post(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                           const tnc_magic_formula_switches *p_switches, const tnc_result_mf_coefs *p_mf_coefs,
                           tnc_step_data *p_step_data, tnc_transient_coefs *p_transient_coefs,
                           tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_simulation_mode != NULL);
    // The row is looked up afresh from the mode record; nothing is remembered from
    // tnc_magic_formula_pre. The dynamics mode must therefore stay the same between the two calls,
    // or the equations would be formed for other slips.
    const dynamics_mode_operations *p_operations = operations_of(p_simulation_mode);
    int status = TNC_SUCCESS;
    if (p_operations == nullptr || p_operations->post == nullptr) {
        // There is no early return here: control goes on to the filter and contact patch steps
        // below, and the status stays 0.
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Not yet implemented");
    } else {
        /* only the rigid ring's own status counts */
        const int mode_status = p_operations->post(p_simulation_mode, p_tyre_properties, p_switches, p_mf_coefs,
                                                   p_step_data, p_transient_coefs, p_result);
        // For the other modes a non-zero mode status is dropped and 0 is returned.
        if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
            status = mode_status;
        }
    }
    // The pointer is tested again because a mode outside the table also gets this far. The call
    // comes after the mode's own equations and works on the transient system held inside the same
    // result.
    if (p_operations != nullptr && p_operations->filter_forces) {
        tnc_magic_formula_post_filter_force(p_tyre_properties, &p_tyre_properties->vertical, p_step_data, p_result,
                                            &p_result->transient_system);
    }
    // The first condition looks at the contact mode, independently of the dynamics mode. Steady
    // state with enveloping contact therefore enters here, while transient linear enters only with
    // enveloping contact.
    if (tnc_contact_mode_is_enveloping(p_simulation_mode) == TNC_TRUE ||
        tnc_dynamics_mode_is_transient_nonlinear(p_simulation_mode) == TNC_TRUE ||
        tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        // Both arguments are members of the one result record, so the patch dimensions in it must
        // be up to date before this call.
        tnc_contact_patch_update_derivatives(&p_result->contact_patch_dimensions, &p_result->transient_system);
    }
    // Only the rigid ring's post function can make this non-zero; the filter and contact patch
    // steps do not affect it.
    return status;
}
