#pragma once
/* Belt records of the rigid ring, part of the step data of one evaluation. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_belt_geometry {
    double loaded_belt_radius;          /* signed like the loaded radius */
    double belt_deflection_total;
    double belt_deflection_free_rolling;
    double belt_deflection_camber;
    TNC_VECTOR displacement_wheel_plane; /* wheel centre relative to belt centre, wheel-plane frame */
    double deflection_wheel_plane;       /* in-plane length of displacement_wheel_plane */
    TNC_VECTOR belt_center_position;     /* global */
} tnc_belt_geometry;

typedef struct tnc_belt_velocities {
    TNC_VECTOR rotation_velocity_belt; /* belt frame */
    TNC_VECTOR rotation_velocity_global;
    TNC_VECTOR rotation_velocity_contact_patch;
    TNC_VECTOR translation_velocity_global;
    TNC_VECTOR translation_velocity_contact_patch;
    TNC_VECTOR rotation_induced_velocity_contact_patch;
    TNC_VECTOR relative_velocity_wheel_plane;
    TNC_VECTOR rim_rotation_velocity_belt; /* three-angle belt only */
    TNC_VECTOR road_translation_velocity_contact_patch;
    TNC_VECTOR road_rotation_velocity_contact_patch;
} tnc_belt_velocities;

#ifdef __cplusplus
}
#endif
