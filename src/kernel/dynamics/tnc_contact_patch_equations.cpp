#include "kernel/dynamics/tnc_contact_patch_equations.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_transient_system.h"

/* contact, system => the contact's patch length 2 x19 and width 2 x20; 0 */
int tnc_contact_set_contact_patch_dimensions(tnc_contact *p_contact, const tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_contact != NULL && p_transient_system != NULL);
    tnc_contact_set_contact_patch_length(
        p_contact, p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH].value);
    tnc_contact_set_contact_patch_width(p_contact,
                                        p_transient_system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH].value);
    return TNC_SUCCESS;
}
