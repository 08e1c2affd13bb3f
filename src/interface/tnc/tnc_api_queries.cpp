// Exported calls: property queries, loaded radius, linearisation, moving road, internal state.
#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "interface/tnc/tnc_api_checks.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/parser/tnc_parser_property.h"
#include "kernel/road/tnc_road.h"
#include "platform/generic/tnc_data_mapper.h"
#include "platform/generic/tnc_external_data.h"
#include "platform/generic/tnc_platform_loaded_radius.h"
#include "platform/generic/tnc_tyre_clock.h"
#include "tnc_api.h"

namespace {

constexpr double k_linearised_friction_up = 1000.0;
constexpr double k_linearised_friction_down = 0.001;

// text, prefix => true when text begins with prefix
bool begins_with(const char *text, const char *prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// tyre, key, section, value => the property's value through the tyre's map; true when found
bool read_mapped_property(const tnc_api_tire *tire, const char *key, const char *section, double *value)
{
    const tnc_parser_property *property = tnc_parser_property_map_get_with_key(tire->property_map, key, section);
    if (property == NULL) {
        return false;
    }
    const double *entry = tnc_parser_property_get_property_struct_entry(property);
    if (entry == NULL) {
        return false;
    }
    *value = *entry;
    return true;
}

// tyre, text after "tire_properties", value => value of an INERTIA, DIMENSION or the
// VERTICAL_STIFFNESS property; true when found
bool read_tire_property(const tnc_api_tire *tire, const char *rest, double *value)
{
    const char *slash = std::strchr(rest, '/');
    if (slash == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Expected /");
        return false;
    }
    const char *segment = slash + 1;
    static const char *const sections[] = {"INERTIA", "DIMENSION"};
    for (const char *section : sections) {
        const size_t length = std::strlen(section);
        if (std::strncmp(segment, section, length) == 0) {
            if (segment[length] != '/') {
                TNC_LOG(TNC_LOG_LEVEL_WARNING, "Expected /");
                return false;
            }
            return read_mapped_property(tire, segment + length + 1, section, value);
        }
    }
    if (begins_with(segment, "VERTICAL")) {
        if (segment[8] != '/') {
            TNC_LOG(TNC_LOG_LEVEL_WARNING, "Expected /");
            return false;
        }
        // Of the VERTICAL section only the stiffness is offered.
        if (std::strcmp(segment + 9, "VERTICAL_STIFFNESS") != 0) {
            return false;
        }
        return read_mapped_property(tire, "VERTICAL_STIFFNESS", "VERTICAL", value);
    }
    return false;
}

// tyre, text after "derived_properties", value => a derived property; true when known
bool read_derived_property(const tnc_api_tire *tire, const char *rest, double *value)
{
    if (rest[0] != '/') {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Expected /");
        return false;
    }
    const char *name = rest + 1;
    const tnc_tyre_properties *p = &tire->platform_data->tyre_properties;
    const bool rigid_ring = tnc_dynamics_mode_is_rigid_ring(&tire->platform_data->simulation_mode) == TNC_TRUE;
    if (std::strcmp(name, "mbs_mass") == 0) {
        *value = rigid_ring ? p->inertia.MASS - p->inertia.BELT_MASS : p->inertia.MASS;
    } else if (std::strcmp(name, "mbs_Ixx") == 0) {
        *value = rigid_ring ? p->inertia.IXX - p->inertia.BELT_IXX : p->inertia.IXX;
    } else if (std::strcmp(name, "mbs_Iyy") == 0) {
        *value = rigid_ring ? p->inertia.IYY - p->inertia.BELT_IYY : p->inertia.IYY;
    } else if (std::strcmp(name, "nominal_effective_rolling_radius") == 0) {
        *value = p->model.UNLOADED_RADIUS - (p->model.FNOMIN / p->vertical.VERTICAL_STIFFNESS) *
                                                (p->vertical.DREFF * std::atan(p->vertical.BREFF) + p->vertical.FREFF);
    } else {
        return false;
    }
    return true;
}

// values, count => true when every value is a finite number
bool all_finite(const double *values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// The moving road's orientation must be a rotation within this tolerance on the dot products of
// its columns (1 for a column with itself, 0 for two columns). Rotations that hosts compute from
// angles or a quaternion in single precision stray by up to about 2e-6; a normal that strays by
// the tolerance changes the loads by about half of it. The sign of the determinant is left free:
// of the axes only the third, the normal, acts on the tyre, and a reflection turns the normal no
// more than a rotation can.
constexpr double k_rotation_tolerance = 1e-4;

// The first pair of columns (numbered from 1) whose dot product strays beyond the tolerance, and
// that product; first 0 when there is none. A column paired with itself: its length is not 1.
struct rotation_fault {
    int first;
    int second;
    double product;
};

// orientation (column by column) => the first fault that keeps it from being a rotation: the
// lengths are checked before the right angles
rotation_fault find_rotation_fault(const double orientation[9])
{
    const TNC_VECTOR column[3] = {{orientation[0], orientation[1], orientation[2]},
                                  {orientation[3], orientation[4], orientation[5]},
                                  {orientation[6], orientation[7], orientation[8]}};
    static const int pairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {0, 1}, {0, 2}, {1, 2}};
    for (const auto &pair : pairs) {
        const double product = tnc_dot_product(column[pair[0]], column[pair[1]]);
        const double expected = pair[0] == pair[1] ? 1.0 : 0.0;
        if (std::fabs(product - expected) > k_rotation_tolerance) {
            return rotation_fault{pair[0] + 1, pair[1] + 1, product};
        }
    }
    return rotation_fault{0, 0, 0.0};
}

// buffer size => true when not negative
bool size_is_valid(int size)
{
    return size >= 0;
}

} // namespace

extern "C" {

// tyre, path, value => property of an initialised tyre; 1
TNC_API_EXPORT int tnc_api_tire_get_property_value(tnc_api_tire *tire, const char *path, double *value)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(path, 0);
    TNC_API_CHECK_POINTER(value, 0);
    double found = 0.0;
    bool known = false;
    if (begins_with(path, "tire_properties")) {
        known = read_tire_property(tire, path + std::strlen("tire_properties"), &found);
    } else if (begins_with(path, "derived_properties")) {
        known = read_derived_property(tire, path + std::strlen("derived_properties"), &found);
    }
    if (!known) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Unknown property: %s", path);
        return 0;
    }
    // A derived property divides by the tyre's data; a host is never handed a value that is no number.
    if (!std::isfinite(found)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "The property %s is not a finite number", path);
        return 0;
    }
    *value = found;
    return 1;
}

// tyre, radius => loaded radius at the last wheel force and the last accepted input's spin; 1, or 0
// when it is not finite
TNC_API_EXPORT int tnc_api_tire_get_loaded_radius(tnc_api_tire *tire, double *radius)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(radius, 0);
    if (tnc_platform_set_loaded_radius(tire->platform_data, tire->force, tire->input_angular_velocity[1], radius) !=
        TNC_SUCCESS) {
        return 0;
    }
    return 1;
}

// tyre, flag => friction scaled for linearisation
TNC_API_EXPORT void tnc_api_tire_enable_linearization(tnc_api_tire *tire, int flag)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, );
    tnc_tyre_properties_longitudinal *p = &tire->platform_data->tyre_properties.longitudinal;
    if (flag == 1) {
        p->LMUX *= k_linearised_friction_up;
        p->LVX *= k_linearised_friction_down;
        tire->linearized = 1;
    } else {
        p->LMUX *= k_linearised_friction_down;
        p->LVX *= k_linearised_friction_up;
        tire->linearized = 0;
    }
}

// tyre => the linearisation flag
TNC_API_EXPORT int tnc_api_tire_is_linearized(tnc_api_tire *tire)
{
    TNC_API_CHECK_TIRE(tire, 0);
    return tire->linearized;
}

// tyre, pose and motion of the road plane => handed to the road; 1
TNC_API_EXPORT int tnc_api_tire_set_moving_road(tnc_api_tire *tire, const double position[3], const double velocity[3],
                                                const double angular_velocity[3], const double orientation[9])
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(position, 0);
    TNC_API_CHECK_POINTER(velocity, 0);
    TNC_API_CHECK_POINTER(angular_velocity, 0);
    TNC_API_CHECK_POINTER(orientation, 0);
    tnc_road *road = tire->platform_data->road;
    TNC_API_CHECK_POINTER(road, 0);
    if (!all_finite(position, 3) || !all_finite(velocity, 3) || !all_finite(angular_velocity, 3) ||
        !all_finite(orientation, 9)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : a moving road value is not a finite number");
        return 0;
    }
    // Refused before anything is handed on, so that the road keeps its whole pose.
    const rotation_fault fault = find_rotation_fault(orientation);
    if (fault.first != 0 && fault.first == fault.second) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error : the moving road orientation is not a rotation: column %d has length %g, not 1 "
                 "(tolerance %g on the columns' dot products)",
                 fault.first, std::sqrt(fault.product), k_rotation_tolerance);
        return 0;
    }
    if (fault.first != 0) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error : the moving road orientation is not a rotation: columns %d and %d are not orthogonal "
                 "(dot product %g; tolerance %g)",
                 fault.first, fault.second, fault.product, k_rotation_tolerance);
        return 0;
    }
    const TNC_VECTOR p = {position[0], position[1], position[2]};
    const TNC_VECTOR v = {velocity[0], velocity[1], velocity[2]};
    const TNC_VECTOR w = {angular_velocity[0], angular_velocity[1], angular_velocity[2]};
    TNC_MATRIX m;
    tnc_set_matrix_from_columns(orientation, m.m);
    (void)tnc_road_set_road_position(road, &p);
    (void)tnc_road_set_road_velocity(road, &v);
    (void)tnc_road_set_road_angular_velocity(road, &w);
    (void)tnc_road_set_transformation_matrix(road, &m);
    return 1;
}

// tyre, friction => moving road friction; 1
TNC_API_EXPORT int tnc_api_tire_set_moving_road_friction(tnc_api_tire *tire, double mu_x, double mu_y)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(tire->platform_data->road, 0);
    if (!std::isfinite(mu_x) || !std::isfinite(mu_y)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : a moving road value is not a finite number");
        return 0;
    }
    tnc_road_set_friction(tire->platform_data->road, mu_x, mu_y);
    return 1;
}

// tyre, curvature => moving road curvature; 1
TNC_API_EXPORT int tnc_api_tire_set_moving_road_curvature(tnc_api_tire *tire, double curvature)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(tire->platform_data->road, 0);
    if (!std::isfinite(curvature)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : a moving road value is not a finite number");
        return 0;
    }
    tnc_road_set_external_curvature(tire->platform_data->road, curvature);
    return 1;
}

// tyre, size => image size for the tyre's use mode; 1
TNC_API_EXPORT int tnc_api_tire_get_required_internal_state_size(tnc_api_tire *tire, size_t *size)
{
    TNC_API_CHECK_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(size, 0);
    int length = 0;
    const int status = tnc_platform_external_data_get_required_size(tire->use_mode, &length);
    *size = static_cast<size_t>(length);
    tire->required_internal_state_size = *size;
    return status == TNC_SUCCESS ? 1 : 0;
}

// tyre, buffer, size => image written; 1
TNC_API_EXPORT int tnc_api_tire_get_internal_state(tnc_api_tire *tire, void *buffer, int size)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(buffer, 0);
    if (!size_is_valid(size)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : invalid buffer size %d", size);
        return 0;
    }
    // The image's time is the clock's, that of the states it holds: an input set but not stepped,
    // or an update that failed, has not moved them.
    return tnc_platform_external_data_get_tyre_state(tire->platform_data, size, buffer, tire->clock.started,
                                                     tire->clock.time) == TNC_SUCCESS
               ? 1
               : 0;
}

// tyre, buffer, size => tyre restored from the image; 1
TNC_API_EXPORT int tnc_api_tire_set_internal_state(tnc_api_tire *tire, const void *buffer, int size)
{
    TNC_API_CHECK_INITIALISED_TIRE(tire, 0);
    TNC_API_CHECK_POINTER(buffer, 0);
    if (!size_is_valid(size)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error : invalid buffer size %d", size);
        return 0;
    }
    if (tnc_platform_external_data_push_tyre_state(tire->platform_data, size, buffer) != TNC_SUCCESS) {
        return 0;
    }
    // An all-zero buffer restores nothing and leaves the tyre as it was. Otherwise the tyre's clock
    // is the image's: the next update steps on from its time, also to a time that the tyre had
    // passed before the restore; an image from before the start leaves the start to that update.
    if (tnc_platform_external_data_is_empty(size, buffer) != TNC_TRUE) {
        int started = 0;
        double time = 0.0;
        tnc_platform_external_data_image_clock(buffer, &started, &time);
        tnc_tyre_clock_restored(&tire->clock, started, time);
    }
    return 1;
}

} // extern "C"
