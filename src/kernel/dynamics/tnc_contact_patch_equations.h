#pragma once
/* The contact-patch equations and the hand-over of the filtered contact-patch size to the contact. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_contact tnc_contact;
typedef struct tnc_transient_system tnc_transient_system;

/* contact, system => the contact's patch length 2 x19 and width 2 x20; 0 */
int tnc_contact_set_contact_patch_dimensions(tnc_contact *p_contact, const tnc_transient_system *p_transient_system);

#ifdef __cplusplus
}
#endif
