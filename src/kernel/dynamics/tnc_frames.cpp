// Frames and wheel-centre velocities of one evaluation.

#include "kernel/dynamics/tnc_frames.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"

namespace {

// matrix, column selector => that column (selectors here are constants, so no status is kept)
TNC_VECTOR column(const TNC_MATRIX &matrix, int selector)
{
    // The status only satisfies the column reader's interface. Callers pass the fixed selectors
    // TNC_COMPONENT_X or TNC_COMPONENT_Y, so a failure here would mean a programming error and not
    // bad input data.
    int status = TNC_SUCCESS;
    const TNC_VECTOR result = tnc_get_matrix_column(&matrix, selector, &status);
    TNC_REQUIRE(status == TNC_SUCCESS);
    return result;
}

// rows a, b, c => the matrix with these rows, and its transpose
void set_rows_and_transpose(const TNC_VECTOR &a, const TNC_VECTOR &b, const TNC_VECTOR &c, TNC_MATRIX *p_rows,
                            TNC_MATRIX *p_transposed)
{
    // With unit, mutually perpendicular rows the transpose is also the inverse, so one call yields
    // both directions of the transformation. Rows of any other kind would break that.
    tnc_set_matrix_vector(&a, &b, &c, p_rows);
    tnc_transpose_mat(*p_rows, p_transposed);
}

} // namespace

// True as soon as either the angle or the rate exceeds TNC_EPS2 in magnitude, so a wheel at angle
// 0 that is spinning counts, and so does a stationary wheel turned by a negative angle. The matrix
// and velocity setters all branch on this same test, which keeps their choices consistent for one
// input.
int tnc_non_rotating_coordinate_system(const tnc_wheel_input *p_wheel_input)
{
    TNC_REQUIRE(p_wheel_input != NULL);
    if (std::fabs(p_wheel_input->rotation_angle) > TNC_EPS2 || std::fabs(p_wheel_input->spin_rate) > TNC_EPS2) {
        return TNC_TRUE;
    }
    return TNC_FALSE;
}

// Rotation about the y axis by the wheel's rotation angle. The y direction is left unchanged, so
// the spin axis read from rim_to_global is the same whether or not this rotation was applied.
TNC_MATRIX tnc_get_rotation_matrix(const tnc_wheel_input *p_wheel_input)
{
    TNC_REQUIRE(p_wheel_input != NULL);
    const double c = std::cos(p_wheel_input->rotation_angle);
    const double s = std::sin(p_wheel_input->rotation_angle);
    const TNC_MATRIX rotation = {{c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c}};
    return rotation;
}

// Builds the rim frame from the input orientation. global_to_rim is formed by transposing, which
// is a true inverse only while the orientation matrix is orthonormal.
int tnc_set_transformation_matrix(const tnc_wheel_input *p_wheel_input, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_transformations != NULL);
    if (tnc_non_rotating_coordinate_system(p_wheel_input) == TNC_TRUE) {
        // The rotation stands on the right, so it acts first, in the wheel's own axes, and the
        // orientation then carries the result to global axes.
        p_transformations->rim_to_global =
            tnc_multiply_matmat(p_wheel_input->orientation, tnc_get_rotation_matrix(p_wheel_input));
    } else {
        p_transformations->rim_to_global = p_wheel_input->orientation;
    }
    tnc_transpose_mat(p_transformations->rim_to_global, &p_transformations->global_to_rim);
    return TNC_SUCCESS;
}

// Keeps the spin rotation on its own, apart from the orientation, so that vectors can be moved
// between the turning rim and the carrier that does not turn with it.
int tnc_set_transformation_matrix_3(const tnc_wheel_input *p_wheel_input, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_transformations != NULL);
    if (tnc_non_rotating_coordinate_system(p_wheel_input) == TNC_TRUE) {
        p_transformations->spin_rotation = tnc_get_rotation_matrix(p_wheel_input);
    } else {
        // The identity lets tnc_transform_global_to_wheel_carrier_frame multiply by spin_rotation
        // without repeating the test.
        tnc_set_identity_matrix(&p_transformations->spin_rotation);
    }
    tnc_transpose_mat(p_transformations->spin_rotation, &p_transformations->spin_rotation_transposed);
    return TNC_SUCCESS;
}

// First stage of the frame chain. It needs only the wheel input; the road-aligned frame and the
// velocities in global and contact patch axes are built later from what is stored here.
int tnc_set_transformations(const tnc_wheel_input *p_wheel_input, tnc_wheel_velocities *p_wheel_velocities,
                            tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_wheel_velocities != NULL && p_transformations != NULL);
    tnc_set_transformation_matrix(p_wheel_input, p_transformations);
    // Must precede the two velocity calls, because both read spin_rotation_transposed when the
    // wheel has a rotation angle or spin rate.
    tnc_set_transformation_matrix_3(p_wheel_input, p_transformations);
    tnc_set_translation_velocity_WC(p_wheel_input, p_transformations, &p_wheel_velocities->translation_velocity_rim);
    tnc_set_rotation_velocity_WC(p_wheel_input, p_transformations, p_wheel_velocities);
    return TNC_SUCCESS;
}

// Builds the road frame with its axes as rows in global components, so multiplying by it takes a
// global vector into road axes. For spin axis (0,1,0) and normal (0,0,1) the x axis is (1,0,0) and
// the y axis (0,1,0). The normal becomes the third row unscaled, so it has to be a unit vector for
// the transpose to be the inverse.
int tnc_calculate_transformation_road_to_global(TNC_MATRIX *p_out, const TNC_VECTOR *p_spin_axis,
                                                const TNC_VECTOR *p_normal)
{
    TNC_REQUIRE(p_out != NULL && p_spin_axis != NULL && p_normal != NULL);
    int status = TNC_SUCCESS;
    // The heading projected into the road plane; the normal is taken as the contact delivered it.
    const TNC_VECTOR x_axis = tnc_normalize_vector(tnc_cross_product(*p_spin_axis, *p_normal), &status);
    TNC_VECTOR y_axis;
    if (status == TNC_SUCCESS) {
        y_axis = tnc_normalize_vector(tnc_cross_product(*p_normal, x_axis), &status);
    } else {
        // Reached when the spin axis and the normal are parallel and no heading exists. Zeroing
        // gives the second row a defined value before the matrix is filled.
        tnc_set_zero_vector(&y_axis);
    }
    tnc_set_matrix_vector(&x_axis, &y_axis, p_normal, p_out);
    return status;
}

int tnc_set_matrix_aligned_road_to_global(const TNC_VECTOR *p_normal, const TNC_MATRIX *p_frame_to_global,
                                          TNC_MATRIX *p_global_to_frame, TNC_MATRIX *p_frame_to_global_out)
{
    TNC_REQUIRE(p_normal != NULL && p_frame_to_global != NULL);
    TNC_REQUIRE(p_global_to_frame != NULL && p_frame_to_global_out != NULL);
    // The y column of a frame-to-global matrix is that frame's y axis in global components, here
    // the spin axis.
    const TNC_VECTOR spin_axis = column(*p_frame_to_global, TNC_COMPONENT_Y);
    // A degenerate frame is reported by the normalisation and shows up again in the unit radius.
    tnc_calculate_transformation_road_to_global(p_global_to_frame, &spin_axis, p_normal);
    tnc_transpose_mat(*p_global_to_frame, p_frame_to_global_out);
    return TNC_SUCCESS;
}

// Reads rim_to_global, so tnc_set_transformation_matrix has to run first, and the contact must
// already hold the road normal for this evaluation. Both directions of the aligned road frame are
// written together.
int tnc_set_matrix_rim_aligned_road_to_global(const tnc_contact *p_contact, tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_contact != NULL && p_transformations != NULL);
    const TNC_VECTOR normal = tnc_contact_get_effective_road_normal(p_contact);
    return tnc_set_matrix_aligned_road_to_global(&normal, &p_transformations->rim_to_global,
                                                 &p_transformations->global_to_aligned_road,
                                                 &p_transformations->aligned_road_to_global);
}

// The cross product of spin axis and heading lies in the wheel plane and points from the centre
// towards the road: (0,1,0) x (1,0,0) gives (0,0,-1). Being perpendicular to the spin axis, it
// tilts with the wheel under camber instead of following the road normal. The output is written
// even when the status reports a failure.
TNC_VECTOR tnc_calculate_unit_radius(TNC_VECTOR *p_out, const TNC_MATRIX *p_frame_to_global,
                                     const TNC_MATRIX *p_contact_to_global, int *p_status)
{
    TNC_REQUIRE(p_out != NULL && p_frame_to_global != NULL && p_contact_to_global != NULL && p_status != NULL);
    const TNC_VECTOR spin_axis = column(*p_frame_to_global, TNC_COMPONENT_Y);
    const TNC_VECTOR heading = column(*p_contact_to_global, TNC_COMPONENT_X);
    *p_out = tnc_normalize_vector(tnc_cross_product(spin_axis, heading), p_status);
    return *p_out;
}

int tnc_set_unit_vector_center_to_contact_point(const TNC_MATRIX *p_frame_to_global,
                                                const TNC_MATRIX *p_contact_to_global, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_out != NULL);
    int status = TNC_SUCCESS;
    // Computed into a local so that a failed normalisation leaves the caller's vector as it was.
    // This is why tnc_start_step_data has to give the stored vectors a starting value.
    TNC_VECTOR unit_radius;
    tnc_calculate_unit_radius(&unit_radius, p_frame_to_global, p_contact_to_global, &status);
    if (status != TNC_SUCCESS) {
        return -1;
    }
    *p_out = unit_radius;
    return TNC_SUCCESS;
}

// Needs both rim_to_global and aligned_road_to_global, so it follows
// tnc_set_matrix_rim_aligned_road_to_global. A result of -1 means the stored vector was not
// updated.
int tnc_set_vector_rim_center_to_contact_point(tnc_transformations *p_transformations)
{
    TNC_REQUIRE(p_transformations != NULL);
    return tnc_set_unit_vector_center_to_contact_point(&p_transformations->rim_to_global,
                                                       &p_transformations->aligned_road_to_global,
                                                       &p_transformations->unit_vector_rim_center_to_contact_point);
}

// Wheel plane axes are the road heading, the spin axis and the reversed radius. The heading must
// be perpendicular to the spin axis, which holds for the aligned road frame because its x axis is
// a cross product with that spin axis.
int tnc_set_wheel_plane_transformation_matrix(const TNC_MATRIX *p_frame_to_global,
                                              const TNC_MATRIX *p_contact_to_global,
                                              const TNC_VECTOR *p_unit_vector, TNC_MATRIX *p_wheel_plane_to_global,
                                              TNC_MATRIX *p_global_to_wheel_plane)
{
    TNC_REQUIRE(p_frame_to_global != NULL && p_contact_to_global != NULL && p_unit_vector != NULL);
    TNC_REQUIRE(p_wheel_plane_to_global != NULL && p_global_to_wheel_plane != NULL);
    const TNC_VECTOR heading = column(*p_contact_to_global, TNC_COMPONENT_X);
    const TNC_VECTOR spin_axis = column(*p_frame_to_global, TNC_COMPONENT_Y);
    // The unit vector points from the centre to the contact point, so its negative is the upward
    // axis: (0,0,-1) becomes (0,0,1).
    const TNC_VECTOR up = tnc_multiply_scalvec(*p_unit_vector, -1.0);
    set_rows_and_transpose(heading, spin_axis, up, p_global_to_wheel_plane, p_wheel_plane_to_global);
    return TNC_SUCCESS;
}

// Keeps the spin axis of the given matrix and turns the other two axes so that z comes as close to
// the direction as that axis allows. The result has x, spin axis and z as columns, so it maps the
// new frame to global.
TNC_MATRIX tnc_construct_rotation_matrix(TNC_MATRIX *p_out, const TNC_MATRIX *p_matrix, const TNC_VECTOR *p_direction,
                                         int *p_status)
{
    TNC_REQUIRE(p_out != NULL && p_matrix != NULL && p_direction != NULL && p_status != NULL);
    const TNC_VECTOR spin_axis = column(*p_matrix, TNC_COMPONENT_Y);
    // Removes the part of the direction along the spin axis before normalising. For spin axis
    // (0,1,0) and direction (0,0.6,0.8) the dot product is 0.6, the remainder (0,0,0.8) and the z
    // axis (0,0,1). A direction parallel to the spin axis leaves nothing to normalise.
    const TNC_VECTOR z_axis = tnc_normalize_vector(
        tnc_add_vecvec(1.0, *p_direction, -tnc_dot_product(spin_axis, *p_direction), spin_axis), p_status);
    const TNC_VECTOR x_axis = tnc_normalize_vector(tnc_cross_product(spin_axis, z_axis), p_status);
    TNC_MATRIX rows;
    set_rows_and_transpose(x_axis, spin_axis, z_axis, &rows, p_out);
    return *p_out;
}

// Goes through the rim frame and then undoes the spin angle. Since global_to_rim contains the
// transposed spin rotation, the two cancel and the output is expressed in the axes of the input
// orientation.
int tnc_transform_global_to_wheel_carrier_frame(const tnc_transformations *p_transformations,
                                                const TNC_VECTOR *p_vector, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_transformations != NULL && p_vector != NULL && p_out != NULL);
    TNC_VECTOR rim_components;
    tnc_multiply_matvec(p_transformations->global_to_rim, *p_vector, &rim_components);
    tnc_multiply_matvec(p_transformations->spin_rotation, rim_components, p_out);
    return TNC_SUCCESS;
}

// Only motorcycle tyres get the raw inclination angle from the step data; for other tyre types the
// camber is zero by this function, even if the step data holds a nonzero inclination.
double tnc_get_camber_angle(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL);
    if (tnc_tyre_type_is_motorcycle(p_tyre_properties) == TNC_TRUE) {
        return p_step_data->inclination_angle_raw;
    }
    return 0.0;
}

// The input velocity is given in the axes of the orientation matrix, without the spin angle.
// Rotating it back into the rim here means that rim_to_global later restores the same global
// velocity whatever the angle is.
int tnc_set_translation_velocity_WC(const tnc_wheel_input *p_wheel_input,
                                    const tnc_transformations *p_transformations, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_transformations != NULL && p_out != NULL);
    if (tnc_non_rotating_coordinate_system(p_wheel_input) == TNC_TRUE) {
        tnc_multiply_matvec(p_transformations->spin_rotation_transposed, p_wheel_input->velocity, p_out);
    } else {
        *p_out = p_wheel_input->velocity;
    }
    return TNC_SUCCESS;
}

// The stored value is overwritten before the spin rate is added, so repeated calls do not
// accumulate spin.
int tnc_set_rotation_velocity_WC(const tnc_wheel_input *p_wheel_input, const tnc_transformations *p_transformations,
                                 tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_wheel_input != NULL && p_transformations != NULL && p_wheel_velocities != NULL);
    TNC_VECTOR *p_rotation = &p_wheel_velocities->rotation_velocity_rim;
    if (tnc_non_rotating_coordinate_system(p_wheel_input) == TNC_TRUE) {
        tnc_multiply_matvec(p_transformations->spin_rotation_transposed, p_wheel_input->angular_velocity, p_rotation);
    } else {
        *p_rotation = p_wheel_input->angular_velocity;
    }
    // Spin acts about y, which the spin rotation leaves unchanged, so it can be added after the
    // transformation: a carrier rate of 2 about y and a spin rate of 50 give 52.
    p_rotation->y += p_wheel_input->spin_rate;
    return TNC_SUCCESS;
}

// Second link of the chain from rim to global to contact patch. It reads the rim velocity stored
// by tnc_set_transformations.
int tnc_set_translation_velocity_global_frame(const tnc_transformations *p_transformations,
                                              tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->rim_to_global, p_wheel_velocities->translation_velocity_rim,
                        &p_wheel_velocities->translation_velocity_global);
    return TNC_SUCCESS;
}

// Requires the global velocity from tnc_set_translation_velocity_global_frame and the aligned road
// matrix of the same evaluation; a stale value of either would mix two wheel positions.
int tnc_set_translation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                     tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_aligned_road, p_wheel_velocities->translation_velocity_global,
                        &p_wheel_velocities->translation_velocity_contact_patch);
    return TNC_SUCCESS;
}

// The global rotation formed here includes the spin rate, because that was already added in rim
// axes. tnc_set_angular_velocity_rim_frame relies on it.
int tnc_set_rotation_velocity_rim_global(const tnc_transformations *p_transformations,
                                         tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->rim_to_global, p_wheel_velocities->rotation_velocity_rim,
                        &p_wheel_velocities->rotation_velocity_global);
    return TNC_SUCCESS;
}

int tnc_set_rotation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                  tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_aligned_road, p_wheel_velocities->rotation_velocity_global,
                        &p_wheel_velocities->rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

// What is stored is a linear velocity in contact patch axes, caused by the wheel's rotation at a
// lever of the effective rolling radius. The global rotation velocity, the unit vector to the
// contact point and the radius must all be set beforehand.
int tnc_set_angular_velocity_rim_frame(const tnc_transformations *p_transformations,
                                       const tnc_step_data *p_step_data, tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_step_data != NULL && p_wheel_velocities != NULL);
    return tnc_set_frame_rotation_induced_velocity_in_global_frame(
        &p_transformations->global_to_aligned_road, &p_wheel_velocities->rotation_velocity_global,
        &p_transformations->unit_vector_rim_center_to_contact_point, p_step_data->effective_rolling_radius,
        &p_wheel_velocities->rotation_induced_velocity_contact_patch);
}

// The road velocity is expected in global components, like the wheel velocity, so that both end up
// in the same contact patch axes.
int tnc_set_road_translation_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                          const TNC_VECTOR *p_road_velocity,
                                                          tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_road_velocity != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_aligned_road, *p_road_velocity,
                        &p_wheel_velocities->road_translation_velocity_contact_patch);
    return TNC_SUCCESS;
}

// Applies the same transformation to the road's rotation, also expected in global components.
int tnc_set_road_angular_velocity_contact_patch_frame(const tnc_transformations *p_transformations,
                                                      const TNC_VECTOR *p_road_angular_velocity,
                                                      tnc_wheel_velocities *p_wheel_velocities)
{
    TNC_REQUIRE(p_transformations != NULL && p_road_angular_velocity != NULL && p_wheel_velocities != NULL);
    tnc_multiply_matvec(p_transformations->global_to_aligned_road, *p_road_angular_velocity,
                        &p_wheel_velocities->road_rotation_velocity_contact_patch);
    return TNC_SUCCESS;
}

// Angular velocity and unit vector must share one frame, the one p_matrix starts from. With
// rotation (0,50,0), unit vector (0,0,-1) and radius 0.3 the lever is (0,0,-0.3) and the cross
// product (-15,0,0), directed against the heading of a wheel rolling forward.
TNC_VECTOR tnc_calculate_frame_rotation_induced_velocity(TNC_VECTOR *p_out, const TNC_MATRIX *p_matrix,
                                                         const TNC_VECTOR *p_unit_vector,
                                                         const TNC_VECTOR *p_angular_velocity, double radius)
{
    TNC_REQUIRE(p_out != NULL && p_matrix != NULL && p_unit_vector != NULL && p_angular_velocity != NULL);
    const TNC_VECTOR lever = tnc_multiply_scalvec(*p_unit_vector, radius);
    tnc_multiply_matvec(*p_matrix, tnc_cross_product(*p_angular_velocity, lever), p_out);
    return *p_out;
}

// The output is in the frame p_matrix leads to, so the caller's choice of matrix decides it;
// passing global_to_aligned_road gives contact patch components.
int tnc_set_frame_rotation_induced_velocity_in_global_frame(const TNC_MATRIX *p_matrix,
                                                            const TNC_VECTOR *p_angular_velocity,
                                                            const TNC_VECTOR *p_unit_vector, double radius,
                                                            TNC_VECTOR *p_out)
{
    tnc_calculate_frame_rotation_induced_velocity(p_out, p_matrix, p_unit_vector, p_angular_velocity, radius);
    return TNC_SUCCESS;
}

// Combines the wheel centre, rotation-induced and road velocities, all in contact patch axes. Each
// of the three fields has its own setter above, and all must have run for the current evaluation.
int tnc_set_translation_velocity_contact_point(const tnc_wheel_velocities *p_wheel_velocities,
                                               tnc_contact_patch_velocities *p_contact_patch_velocities)
{
    TNC_REQUIRE(p_wheel_velocities != NULL && p_contact_patch_velocities != NULL);
    tnc_calculate_translation_velocity_contact_point(&p_contact_patch_velocities->translation_velocity,
                                                     &p_wheel_velocities->translation_velocity_contact_patch,
                                                     &p_wheel_velocities->rotation_induced_velocity_contact_patch,
                                                     &p_wheel_velocities->road_translation_velocity_contact_patch);
    return TNC_SUCCESS;
}

// The longitudinal part comes in separately as x, and only y is taken from the vector; its own x
// and z are ignored. For x = 3 and a vector with y = 4 the result is 5.
int tnc_set_velocity_magnitude_in_contact_point_frame(double x, const TNC_VECTOR *p_vector, double *p_out)
{
    TNC_REQUIRE(p_vector != NULL && p_out != NULL);
    *p_out = std::sqrt(x * x + p_vector->y * p_vector->y);
    return TNC_SUCCESS;
}
