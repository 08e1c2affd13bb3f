// Frames and wheel-centre velocities.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "rotation_test_helpers.h"

namespace {

using rotation_test::apply;
using rotation_test::multiply;
using rotation_test::pi;
using rotation_test::rotation_x;
using rotation_test::rotation_y;
using rotation_test::rotation_z;

// Matrices are stored row by row, so a column takes every third element. For a rim-to-global
// matrix, column 1 is the spin axis in global components.
TNC_VECTOR column(const TNC_MATRIX &a, int c)
{
    return TNC_VECTOR{a.m[c], a.m[3 + c], a.m[6 + c]};
}

double dot(const TNC_VECTOR &a, const TNC_VECTOR &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// A tolerance of 0.0 demands equal values but still accepts -0.0 for 0.0, which a memcmp would
// reject.
void expect_near(const TNC_VECTOR &a, const TNC_VECTOR &b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

void expect_near(const TNC_MATRIX &a, const TNC_MATRIX &b, double tol = 1e-12)
{
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], tol) << "element " << i;
    }
}

// Compares exactly, without tolerance: the stored transpose has to hold the very same numbers, not
// a separately rounded inverse.
void expect_transposed(const TNC_MATRIX &a, const TNC_MATRIX &b)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(a.m[3 * r + c], b.m[3 * c + r]);
        }
    }
}

// The product with the transpose proves unit length and right angles, but a mirror such as diag(1,
// 1, -1) would pass it too. The determinant of +1 rules that out.
void expect_orthonormal(const TNC_MATRIX &a)
{
    const TNC_MATRIX aat = multiply(a, TNC_MATRIX{{a.m[0], a.m[3], a.m[6], a.m[1], a.m[4], a.m[7], a.m[2], a.m[5],
                                                   a.m[8]}});
    expect_near(aat, TNC_MATRIX{{1, 0, 0, 0, 1, 0, 0, 0, 1}});
    const double det = a.m[0] * (a.m[4] * a.m[8] - a.m[5] * a.m[7]) - a.m[1] * (a.m[3] * a.m[8] - a.m[5] * a.m[6]) +
                       a.m[2] * (a.m[3] * a.m[7] - a.m[4] * a.m[6]);
    EXPECT_NEAR(det, 1.0, 1e-12);
}

// Clears the whole structure before setting fields, so whatever a test does not set is zero. The
// velocity components all differ, which makes a swapped axis show up in the comparisons.
tnc_wheel_input wheel_input(const TNC_MATRIX &orientation, double angle, double spin_rate)
{
    tnc_wheel_input input;
    std::memset(&input, 0, sizeof(input));
    input.is_set = 1;
    input.position = TNC_VECTOR{1.0, 2.0, 0.3};
    input.orientation = orientation;
    input.rotation_angle = angle;
    input.velocity = TNC_VECTOR{20.0, -1.0, 0.5};
    input.angular_velocity = TNC_VECTOR{0.1, 0.2, 0.3};
    input.spin_rate = spin_rate;
    return input;
}

// Holds the two structures that the frame functions fill step by step. Later calls read what
// earlier ones stored, so each case takes a fresh, zeroed instance to keep old results out.
struct Frames {
    tnc_transformations t;
    tnc_wheel_velocities v;
    Frames()
    {
        std::memset(&t, 0, sizeof(t));
        std::memset(&v, 0, sizeof(v));
    }
};

// Also compared by memcmp, where the sign of each zero counts.
const TNC_MATRIX identity{{1, 0, 0, 0, 1, 0, 0, 0, 1}};

} // namespace

// Of the six combinations only angle 0 with spin 0 uses the orientation as it stands; the other
// five go through the extra turn about y. Both paths must give proper rotations.
TEST(Frames, RimFrameIsOrthonormalWithItsTransposeBeside)
{
    const TNC_MATRIX orientation = multiply(rotation_z(0.7), multiply(rotation_x(-0.2), rotation_y(0.1)));
    for (double angle : {0.0, 0.4, -2.5}) {
        for (double spin : {0.0, 30.0}) {
            Frames f;
            const tnc_wheel_input input = wheel_input(orientation, angle, spin);
            EXPECT_EQ(tnc_set_transformations(&input, &f.v, &f.t), TNC_SUCCESS);
            expect_orthonormal(f.t.rim_to_global);
            expect_orthonormal(f.t.spin_rotation);
            expect_transposed(f.t.rim_to_global, f.t.global_to_rim);
            expect_transposed(f.t.spin_rotation, f.t.spin_rotation_transposed);
        }
    }
}

TEST(Frames, CarrierModeTurnsTheRimAboutTheCarrierY)
{
    const TNC_MATRIX orientation = multiply(rotation_z(0.3), rotation_x(0.1));
    Frames f;
    const tnc_wheel_input input = wheel_input(orientation, pi / 2, 0.0);
    // An angle of pi/2 is far above the threshold, so the input orientation is taken as that of
    // the non-rotating carrier and the rim's own turn is multiplied in on the right.
    EXPECT_EQ(tnc_non_rotating_coordinate_system(&input), TNC_TRUE);
    tnc_set_transformations(&input, &f.v, &f.t);
    expect_near(f.t.spin_rotation, rotation_y(pi / 2));
    expect_near(f.t.rim_to_global, multiply(orientation, rotation_y(pi / 2)));
    // The spin axis is the carrier's y axis whatever the angle.
    expect_near(column(f.t.rim_to_global, 1), column(orientation, 1));
    // The rim sees the carrier velocity turned back by the angle; in global terms it is unchanged.
    tnc_set_translation_velocity_global_frame(&f.t, &f.v);
    // The global velocity is formed from the rim velocity and the rim matrix, so the turn by the
    // angle and its inverse cancel, leaving orientation times the input velocity. It needs
    // tnc_set_transformations to have run first.
    expect_near(f.v.translation_velocity_global, apply(orientation, input.velocity));
    expect_near(f.v.translation_velocity_rim, apply(rotation_y(-pi / 2), input.velocity));
    // The spin rate is 0 in this case, so the rotation velocity is only turned back and gains no
    // extra y term.
    TNC_VECTOR expected_rotation = apply(rotation_y(-pi / 2), input.angular_velocity);
    EXPECT_NEAR(f.v.rotation_velocity_rim.x, expected_rotation.x, 1e-12);
    EXPECT_NEAR(f.v.rotation_velocity_rim.y, expected_rotation.y, 1e-12);
    EXPECT_NEAR(f.v.rotation_velocity_rim.z, expected_rotation.z, 1e-12);
}

TEST(Frames, WheelModeIgnoresTheAngleBelowTheThreshold)
{
    const TNC_MATRIX orientation = rotation_x(0.2);
    struct Row {
        double angle;
        double spin;
        int carrier;
    };
    // The limit is 1e-10 on the magnitude and counts as below: -1e-10 is still wheel mode, 2e-10
    // is not. Either the angle or the spin rate alone is enough to switch, and a negative spin
    // rate counts as well.
    const Row rows[] = {{0.0, 0.0, TNC_FALSE}, {5e-11, 0.0, TNC_FALSE}, {-1e-10, 0.0, TNC_FALSE},
                        {0.0, 2e-10, TNC_TRUE}, {2e-10, 0.0, TNC_TRUE},   {0.0, -5.0, TNC_TRUE}};
    for (const Row &row : rows) {
        Frames f;
        const tnc_wheel_input input = wheel_input(orientation, row.angle, row.spin);
        EXPECT_EQ(tnc_non_rotating_coordinate_system(&input), row.carrier) << row.angle << " " << row.spin;
        tnc_set_transformations(&input, &f.v, &f.t);
        if (row.carrier == TNC_FALSE) {
            // Compared byte for byte because wheel mode has to copy the orientation. An angle of
            // 5e-11 must be dropped entirely, not applied as a tiny rotation.
            EXPECT_EQ(std::memcmp(&f.t.rim_to_global, &orientation, sizeof(TNC_MATRIX)), 0);
            EXPECT_EQ(std::memcmp(&f.t.spin_rotation, &identity, sizeof(TNC_MATRIX)), 0);
            EXPECT_EQ(f.v.translation_velocity_rim.x, input.velocity.x);
            EXPECT_EQ(f.v.translation_velocity_rim.z, input.velocity.z);
        }
        // The spin rate is added about y in both modes.
        EXPECT_EQ(f.v.rotation_velocity_rim.y, std::cos(row.angle) * input.angular_velocity.y + row.spin);
    }
}

// Runs the chain in the order it depends on: rim frame, aligned road frame from rim and normal,
// unit vector to the contact point, then the wheel plane frame from all three. With everything
// aligned, each matrix has to be the identity.
TEST(Frames, UprightWheelOnFlatRoad)
{
    Frames f;
    const tnc_wheel_input input = wheel_input(identity, 0.0, 0.0);
    tnc_set_transformations(&input, &f.v, &f.t);
    const TNC_VECTOR normal{0.0, 0.0, 1.0};
    EXPECT_EQ(tnc_set_matrix_aligned_road_to_global(&normal, &f.t.rim_to_global, &f.t.global_to_aligned_road,
                                                    &f.t.aligned_road_to_global),
              TNC_SUCCESS);
    EXPECT_EQ(std::memcmp(&f.t.aligned_road_to_global, &identity, sizeof(TNC_MATRIX)), 0);
    EXPECT_EQ(tnc_set_vector_rim_center_to_contact_point(&f.t), TNC_SUCCESS);
    // The vector runs from the rim centre down to the road, opposite to the normal.
    expect_near(f.t.unit_vector_rim_center_to_contact_point, TNC_VECTOR{0.0, 0.0, -1.0}, 0.0);
    tnc_set_wheel_plane_transformation_matrix(&f.t.rim_to_global, &f.t.aligned_road_to_global,
                                              &f.t.unit_vector_rim_center_to_contact_point,
                                              &f.t.wheel_plane_to_global, &f.t.global_to_wheel_plane);
    expect_near(f.t.global_to_wheel_plane, identity, 0.0);
    expect_transposed(f.t.wheel_plane_to_global, f.t.global_to_wheel_plane);
}

TEST(Frames, CamberedWheelKeepsTheHeadingInTheRoadPlane)
{
    const double camber = 10.0 * pi / 180.0;
    Frames f;
    // Heading 0.5 rad and camber 10 degrees are combined so that the test can tell them apart:
    // only the heading may show in the road frame's x axis.
    const tnc_wheel_input input = wheel_input(multiply(rotation_z(0.5), rotation_x(camber)), 0.0, 0.0);
    tnc_set_transformations(&input, &f.v, &f.t);
    const TNC_VECTOR normal{0.0, 0.0, 1.0};
    tnc_set_matrix_aligned_road_to_global(&normal, &f.t.rim_to_global, &f.t.global_to_aligned_road,
                                          &f.t.aligned_road_to_global);
    expect_orthonormal(f.t.aligned_road_to_global);
    expect_transposed(f.t.aligned_road_to_global, f.t.global_to_aligned_road);
    // The x axis is where the wheel plane and the road plane meet, so it is perpendicular to both
    // the spin axis and the normal. Camber shortens the cross product of those two to cos(10
    // degrees), about 0.985, hence the check that the axis has unit length and no z part.
    const TNC_VECTOR heading = column(f.t.aligned_road_to_global, 0);
    EXPECT_NEAR(heading.z, 0.0, 1e-15);
    expect_near(heading, TNC_VECTOR{std::cos(0.5), std::sin(0.5), 0.0});
    ASSERT_EQ(tnc_set_vector_rim_center_to_contact_point(&f.t), TNC_SUCCESS);
    const TNC_VECTOR u = f.t.unit_vector_rim_center_to_contact_point;
    EXPECT_NEAR(dot(u, column(f.t.rim_to_global, 1)), 0.0, 1e-15); // in the wheel plane
    EXPECT_NEAR(dot(u, heading), 0.0, 1e-15);
    // The vector leans with the wheel: u.z is -cos(10 degrees), about -0.985, and the arc cosine
    // gives back 0.1745 rad.
    EXPECT_NEAR(std::acos(-u.z), camber, 1e-12);
    tnc_set_wheel_plane_transformation_matrix(&f.t.rim_to_global, &f.t.aligned_road_to_global, &u,
                                              &f.t.wheel_plane_to_global, &f.t.global_to_wheel_plane);
    expect_orthonormal(f.t.wheel_plane_to_global);
}

TEST(Frames, RoadNormalAlongTheSpinAxisIsReported)
{
    // Capture has to be in place before the calls below, since the error is logged while they run.
    FoundationLogCapture log;
    Frames f;
    const tnc_wheel_input input = wheel_input(identity, 0.0, 0.0);
    tnc_set_transformations(&input, &f.v, &f.t);
    // A normal along the spin axis leaves no line where wheel plane and road plane meet: their
    // cross product is zero and cannot be normalised.
    const TNC_VECTOR normal{0.0, 1.0, 0.0};
    EXPECT_EQ(tnc_set_matrix_aligned_road_to_global(&normal, &f.t.rim_to_global, &f.t.global_to_aligned_road,
                                                    &f.t.aligned_road_to_global),
              TNC_SUCCESS);
    // The road matrix call still returns success. Its x and y rows are zero and only the third
    // row, the normal itself, is filled, so a caller learns of the degenerate case from the next
    // step's status.
    expect_near(f.t.global_to_aligned_road, TNC_MATRIX{{0, 0, 0, 0, 0, 0, 0, 1, 0}}, 0.0);
    // Marker values show that the failing call leaves the stored vector untouched.
    f.t.unit_vector_rim_center_to_contact_point = TNC_VECTOR{0.1, 0.2, 0.3};
    EXPECT_EQ(tnc_set_vector_rim_center_to_contact_point(&f.t), -1);
    expect_near(f.t.unit_vector_rim_center_to_contact_point, TNC_VECTOR{0.1, 0.2, 0.3}, 0.0);
    EXPECT_GE(log.count(TNC_LOG_LEVEL_ERROR, "Program error: cannot normalize a zero vector."), 1);

    int status = TNC_SUCCESS;
    TNC_VECTOR out{5.0, 5.0, 5.0};
    // The lower-level function behaves differently on the same input: it reports through status
    // and overwrites the output with zeros, as the markers of 5 reveal.
    tnc_calculate_unit_radius(&out, &f.t.rim_to_global, &f.t.aligned_road_to_global, &status);
    EXPECT_EQ(status, -1);
    expect_near(out, TNC_VECTOR{0.0, 0.0, 0.0}, 0.0);
}

TEST(Frames, CarrierFrameComponentsDoNotDependOnTheAngle)
{
    const TNC_MATRIX orientation = multiply(rotation_z(-0.4), rotation_x(0.05));
    const TNC_VECTOR force{100.0, -250.0, 4000.0};
    // The inverse of a rotation is its transpose, so this matrix takes global components directly
    // to the carrier frame and serves as the reference for every angle.
    const TNC_MATRIX orientation_t{{orientation.m[0], orientation.m[3], orientation.m[6], orientation.m[1],
                                    orientation.m[4], orientation.m[7], orientation.m[2], orientation.m[5],
                                    orientation.m[8]}};
    // Angle 0 runs in wheel mode and the others in carrier mode. The result must be the same,
    // because the conversion takes the rim's turn out again.
    for (double angle : {0.0, pi / 2, 1.0, -3.0}) {
        Frames f;
        const tnc_wheel_input input = wheel_input(orientation, angle, 0.0);
        tnc_set_transformations(&input, &f.v, &f.t);
        TNC_VECTOR out;
        EXPECT_EQ(tnc_transform_global_to_wheel_carrier_frame(&f.t, &force, &out), TNC_SUCCESS);
        // The tolerance is wider than the default because the force components reach the thousands
        // and rounding grows with them.
        expect_near(out, apply(orientation_t, force), 1e-9);
    }
}

TEST(Frames, VelocitiesInTheContactFrame)
{
    // Upright wheel rolling along x on a flat road: omega = V / Re about y moves the contact point
    // backwards as fast as the centre moves forwards.
    Frames f;
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    // Turning the wheel by 0.3 rad about the vertical also turns the contact frame, so the
    // components expected below stay along x and y.
    tnc_wheel_input input = wheel_input(rotation_z(0.3), 0.0, 0.0);
    input.velocity = TNC_VECTOR{10.0, 0.0, 0.0};
    // The rolling speed is given as angular velocity while the spin rate stays 0, which keeps this
    // case in wheel mode.
    input.angular_velocity = TNC_VECTOR{0.0, 10.0 / 0.3, 0.0};
    step.effective_rolling_radius = 0.3;
    tnc_set_transformations(&input, &f.v, &f.t);
    const TNC_VECTOR normal{0.0, 0.0, 1.0};
    tnc_set_matrix_aligned_road_to_global(&normal, &f.t.rim_to_global, &f.t.global_to_aligned_road,
                                          &f.t.aligned_road_to_global);
    tnc_set_vector_rim_center_to_contact_point(&f.t);
    // These calls share f.t and f.v, so the frames and the contact direction above have to be
    // complete before any velocity is expressed in the contact frame.
    tnc_set_rotation_velocity_rim_global(&f.t, &f.v);
    tnc_set_rotation_velocity_contact_patch_frame(&f.t, &f.v);
    tnc_set_angular_velocity_rim_frame(&f.t, &step, &f.v);
    tnc_set_translation_velocity_global_frame(&f.t, &f.v);
    tnc_set_translation_velocity_contact_patch_frame(&f.t, &f.v);
    // The road stands still. One zero vector serves as both its translation and its angular
    // velocity.
    const TNC_VECTOR road_velocity{0.0, 0.0, 0.0};
    tnc_set_road_translation_velocity_contact_patch_frame(&f.t, &road_velocity, &f.v);
    tnc_set_road_angular_velocity_contact_patch_frame(&f.t, &road_velocity, &f.v);
    expect_near(f.v.translation_velocity_contact_patch, TNC_VECTOR{10.0, 0.0, 0.0});
    expect_near(f.v.rotation_velocity_contact_patch, TNC_VECTOR{0.0, 10.0 / 0.3, 0.0});
    // 33.33 rad/s times the effective radius 0.3 gives 10 m/s backwards, which cancels the 10 m/s
    // of the centre: pure rolling, no slip at the contact point.
    expect_near(f.v.rotation_induced_velocity_contact_patch, TNC_VECTOR{-10.0, 0.0, 0.0});

    double magnitude = 0.0;
    const TNC_VECTOR v{3.0, 4.0, 100.0};
    EXPECT_EQ(tnc_set_velocity_magnitude_in_contact_point_frame(-6.0, &v, &magnitude), TNC_SUCCESS);
    // The first argument takes the place of the vector's x, and z is left out: sqrt(36 + 16) =
    // sqrt(52). Using the vector's own x would give 5.
    EXPECT_DOUBLE_EQ(magnitude, std::sqrt(52.0));
}

TEST(Frames, ConstructedRotationKeepsTheSpinAxis)
{
    const TNC_MATRIX m = multiply(rotation_z(0.2), rotation_x(0.3));
    // Neither of unit length nor perpendicular to the spin axis, so the function has to project
    // and normalise it to build a rotation.
    const TNC_VECTOR direction{0.1, 0.4, 1.0};
    int status = TNC_SUCCESS;
    TNC_MATRIX out;
    tnc_construct_rotation_matrix(&out, &m, &direction, &status);
    EXPECT_EQ(status, TNC_SUCCESS);
    expect_orthonormal(out);
    expect_near(column(out, 1), column(m, 1));
    // Column 1 is kept exactly as given, so the z axis can only follow the direction as far as
    // that allows. The sign check excludes a frame turned half way round about y, which would pass
    // the two checks above.
    EXPECT_GT(dot(column(out, 2), direction), 0.0);
}
