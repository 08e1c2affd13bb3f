// Loaded radius from static equilibrium: free radius minus the deflection that carries Fz / fcorr.
#include "platform/generic/tnc_platform_loaded_radius.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"
#include "kernel/vertical_load_module/tnc_vertical_load_radii.h"

// platform data, wheel force, rotation speed => loaded radius; 0, or -1 (radius not written) when
// there is no finite one
int tnc_platform_set_loaded_radius(const tnc_platform_data *p_platform_data, const double force[3], double omega,
                                   double *p_radius)
{
    if (p_platform_data == NULL || p_platform_data->temperature == NULL || force == NULL || p_radius == NULL) {
        return -1;
    }
    const tnc_tyre_properties *p_tyre = &p_platform_data->tyre_properties;
    tnc_step_data step;
    std::memset(&step, 0, sizeof(step));
    tnc_wheel_velocities velocities;
    std::memset(&velocities, 0, sizeof(velocities));
    velocities.rotation_velocity_rim.y = omega;
    (void)tnc_set_free_radius(p_tyre, &p_tyre->vertical, &velocities, &step);

    // A transient mode makes the force terms of fcorr apply. They take the normalised forces that
    // the filter equations carry during a step, so the wheel force is normalised the same way.
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.dynamics_mode = 2;
    tnc_transient_ode filter_x;
    tnc_transient_ode filter_y;
    std::memset(&filter_x, 0, sizeof(filter_x));
    std::memset(&filter_y, 0, sizeof(filter_y));
    filter_x.value = tnc_calculate_lon_filter_force(force[0], p_tyre->model.FNOMIN, p_tyre->vertical.Q_FCX);
    filter_y.value = tnc_calculate_lat_filter_force_61(force[1], p_tyre->model.FNOMIN, p_tyre->vertical.Q_FCY);
    const double fcorr = tnc_retrieve_fcorr(&mode, p_platform_data->temperature, p_tyre, &step, &velocities,
                                            &p_tyre->vertical, &filter_x, &filter_y, 0.0);
    const double load = force[2] / fcorr;
    (void)tnc_set_vertical_force_state(p_tyre, &p_tyre->vertical, &load, &step);
    const double radius = step.free_radius - step.tyre_deflection;
    // A spin or force far beyond the tyre's data can take the radius past any number.
    if (!std::isfinite(radius)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "The loaded radius is not finite at the last wheel force (Fz %g N) and spin (%g rad/s)", force[2],
                 omega);
        return -1;
    }
    *p_radius = radius;
    return TNC_SUCCESS;
}
