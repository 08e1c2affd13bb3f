// Host arrays <-> kernel records.
#include "platform/generic/tnc_data_mapper.h"

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"

namespace {

// Output data index of each host output; negative: -1 constant 0, -2 twice the curved half
// length, -3 the vertical contact-point velocity with its sign reversed.
constexpr int k_zero = -1;
constexpr int k_contact_length = -2;
constexpr int k_minus_vcz = -3;

constexpr int k_varinf_source[TNC_VARINF_SIZE] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,                           // 0-9
    10, 12, 13, 14, k_contact_length, 16, 17, 18, 19, 20,            // 10-19
    21, 22, k_minus_vcz, 23, k_zero, k_zero, k_zero, k_zero, 28, 29, // 20-29
    30, 31, 32, 33, 34, 35, 36, 37, 38, 39,                          // 30-39
    41, 42, 43, 44, 45, 46, 47, 48, 49, 40,                          // 40-49
    50, 51, 52, 53, 54, k_zero, k_zero, k_zero, k_zero, k_zero,      // 50-59
};

// output data, host index => the host's value
double varinf_value(const tnc_output_data *p_output_data, int index)
{
    const int source = k_varinf_source[index];
    // Most outputs are plain copies: they take the short way.
    if (source >= 0) {
        return p_output_data->values[source];
    }
    switch (source) {
    case k_contact_length:
        return 2.0 * p_output_data->values[TNC_OUTPUT_CURVED_CONTACT_PATCH_HALF_LENGTH];
    case k_minus_vcz:
        return -p_output_data->values[TNC_OUTPUT_VCZ];
    default: // k_zero; no other negative code exists, and none may index the outputs
        return 0.0;
    }
}

} // namespace

// output data, count, target => host outputs; 0 or -1
int tnc_set_data_varinf(const tnc_output_data *p_output_data, int count, double *varinf)
{
    if (count < 0) {
        return -1;
    }
    const int n = count < TNC_VARINF_SIZE ? count : TNC_VARINF_SIZE;
    for (int i = 0; i < n; ++i) {
        varinf[i] = varinf_value(p_output_data, i);
    }
    return TNC_SUCCESS;
}

// host columns => row-by-row matrix elements
void tnc_set_matrix_from_columns(const double *values, double matrix_elements[9])
{
    for (int k = 0; k < 9; ++k) {
        const int row = k % 3;
        const int column = k / 3;
        matrix_elements[3 * row + column] = values[k];
    }
}

// host kinematics => wheel input
int tnc_set_wheel_input(const double *position, const double *orientation, double rotation_angle,
                        const double *velocity, const double *angular_velocity, double spin_rate,
                        tnc_wheel_input *p_wheel_input)
{
    p_wheel_input->is_set = 1;
    p_wheel_input->position.x = position[0];
    p_wheel_input->position.y = position[1];
    p_wheel_input->position.z = position[2];
    tnc_set_matrix_from_columns(orientation, p_wheel_input->orientation.m);
    p_wheel_input->rotation_angle = rotation_angle;
    p_wheel_input->velocity.x = velocity[0];
    p_wheel_input->velocity.y = velocity[1];
    p_wheel_input->velocity.z = velocity[2];
    p_wheel_input->angular_velocity.x = angular_velocity[0];
    p_wheel_input->angular_velocity.y = angular_velocity[1];
    p_wheel_input->angular_velocity.z = angular_velocity[2];
    p_wheel_input->spin_rate = spin_rate;
    return TNC_SUCCESS;
}
