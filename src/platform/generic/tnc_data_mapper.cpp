// Host arrays <-> kernel records.
#include "platform/generic/tnc_data_mapper.h"

#include <cstddef>
#include <cstring>

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"

namespace {

// count, source, target => count values copied (as one block: with a fixed count, a few wide moves)
void copy_values(int count, const double *source, double *target)
{
    if (count > 0) {
        std::memcpy(target, source, static_cast<size_t>(count) * sizeof(double));
    }
}

// count, target => count zeros
void zero_values(int count, double *target)
{
    for (int i = 0; i < count; ++i) {
        target[i] = 0.0;
    }
}

// output data, host array of 60 => every host output. Written block by block in host order, so
// that a step maps its outputs with a few runs of copies instead of a lookup per value.
void map_all_outputs(const tnc_output_data *p_output_data, double *varinf)
{
    const double *out = p_output_data->values;
    copy_values(11, &out[TNC_OUTPUT_FX], &varinf[0]); // loads, slips, inclination, turn slip, Vcx
    copy_values(3, &out[TNC_OUTPUT_LOADED_RADIUS], &varinf[11]);
    varinf[14] = 2.0 * out[TNC_OUTPUT_CURVED_CONTACT_PATCH_HALF_LENGTH]; // the whole contact length
    copy_values(7, &out[TNC_OUTPUT_PNEUMATIC_TRAIL], &varinf[15]); // trail to lateral slip velocity
    varinf[22] = -out[TNC_OUTPUT_VCZ];
    varinf[23] = out[TNC_OUTPUT_YAW_VELOCITY];
    zero_values(4, &varinf[24]);
    copy_values(12, &out[TNC_OUTPUT_SVX], &varinf[28]); // vertical shifts, contact point and road
    copy_values(9, &out[TNC_OUTPUT_BELT_CENTER_X], &varinf[40]);
    varinf[49] = out[TNC_OUTPUT_LATERAL_SLIP_STIFFNESS];
    copy_values(5, &out[TNC_OUTPUT_TREAD_SURFACE_TEMPERATURE], &varinf[50]);
    zero_values(TNC_VARINF_SIZE - 55, &varinf[55]);
}

} // namespace

// output data, count, target => host outputs; 0 or -1
int tnc_set_data_varinf(const tnc_output_data *p_output_data, int count, double *varinf)
{
    if (count < 0) {
        return -1;
    }
    if (count >= TNC_VARINF_SIZE) {
        map_all_outputs(p_output_data, varinf);
        return TNC_SUCCESS;
    }
    // A shorter host array takes the first count values of the whole mapping.
    double all[TNC_VARINF_SIZE];
    map_all_outputs(p_output_data, all);
    copy_values(count, all, varinf);
    return TNC_SUCCESS;
}

// host columns => row-by-row matrix elements
void tnc_set_matrix_from_columns(const double *values, double matrix_elements[9])
{
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            matrix_elements[3 * row + column] = values[3 * column + row];
        }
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
