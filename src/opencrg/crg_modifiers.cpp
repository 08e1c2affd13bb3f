// Modifiers of a data set, applied once in their fixed order: scalings, NaN handling, then the
// rigid move that places the road.
#include <math.h>

#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// modifiers, key => whether the key is set
bool has(const crg_modifiers &m, crg_mod_key key)
{
    return m.set[key] != 0;
}

// modifiers, key, fallback => the value when set, else the fallback
double value_or(const crg_modifiers &m, crg_mod_key key, double fallback)
{
    return m.set[key] ? m.value[key] : fallback;
}

// data set, factor => every grid value scaled (NaN stays NaN)
void scale_grid(crg_data_set *ds, double factor)
{
    const size_t count = static_cast<size_t>(ds->nu) * ds->nv;
    for (size_t i = 0; i < count; ++i) {
        ds->z[i] = static_cast<float>(ds->z[i] * factor);
    }
}

// channel, constant key, factor => the channel and the header constant scaled
void scale_channel(crg_data_set *ds, double *channel, crg_road_key constant, double factor)
{
    if (channel != NULL) {
        for (int i = 0; i < ds->nu; ++i) {
            channel[i] *= factor;
        }
    }
    ds->header.value[constant] *= factor;
}

// data set, factor => headings spread from the start heading by the factor
void scale_curvature(crg_data_set *ds, double factor)
{
    if (ds->phi == NULL) {
        return;
    }
    const double phi0 = ds->header.set[CRG_START_PHI] ? ds->header.value[CRG_START_PHI] : 0.0;
    for (int i = 1; i < ds->nu; ++i) {
        ds->phi[i] = phi0 + factor * (ds->phi[i] - phi0);
    }
}

// data set, mode, offset => NaN of each cross-section replaced: mode 1 by the offset, mode 2 by
// the nearest valid value on the lower-v side (leading ones by the first valid value) plus the offset
void fill_nans(crg_data_set *ds, int mode, double offset)
{
    if (mode == 0) {
        return;
    }
    for (int i = 0; i < ds->nu; ++i) {
        float *row = ds->z + static_cast<size_t>(i) * ds->nv;
        int first_valid = -1;
        for (int j = 0; j < ds->nv && first_valid < 0; ++j) {
            if (!isnan(row[j])) {
                first_valid = j;
            }
        }
        if (mode == 2 && first_valid < 0) {
            continue; // nothing to copy from: the gap stays and queries there fail
        }
        double last_valid = mode == 2 ? row[first_valid] : 0.0;
        for (int j = 0; j < ds->nv; ++j) {
            if (!isnan(row[j])) {
                last_valid = row[j];
            } else {
                row[j] = static_cast<float>(mode == 1 ? offset : last_valid + offset);
            }
        }
    }
}

// data set, angle, center x, y, shift x, y => points rotated about the center, then shifted;
// the end headings turn with them
void move_line(crg_data_set *ds, double angle, double cx, double cy, double sx, double sy)
{
    const double c = cos(angle);
    const double s = sin(angle);
    for (int i = 0; i < ds->nu; ++i) {
        const double dx = ds->px[i] - cx;
        const double dy = ds->py[i] - cy;
        ds->px[i] = cx + c * dx - s * dy + sx;
        ds->py[i] = cy + s * dx + c * dy + sy;
    }
    ds->phi_start += angle;
    ds->phi_end += angle;
}

// data set => placed so that the reference point (u_r, v_r) lands on REFPOINT_X, Y with heading
// REFPOINT_PHI and height REFPOINT_Z; values not given keep what the point has
void move_by_reference_point(crg_data_set *ds)
{
    const crg_modifiers &m = ds->modifiers;
    const double u_first = ds->u_first;
    const double u_last = u_first + (ds->nu - 1) * ds->du;
    const double v_first = ds->v[0];
    const double v_last = ds->v[ds->nv - 1];
    double u = u_first;
    if (has(m, CRG_MOD_REFPOINT_U)) {
        u = m.value[CRG_MOD_REFPOINT_U];
    } else if (has(m, CRG_MOD_REFPOINT_U_FRACTION) || has(m, CRG_MOD_REFPOINT_U_OFFSET)) {
        u = u_first + value_or(m, CRG_MOD_REFPOINT_U_FRACTION, 0.0) * (u_last - u_first) +
            value_or(m, CRG_MOD_REFPOINT_U_OFFSET, 0.0);
    }
    double v = 0.0;
    if (has(m, CRG_MOD_REFPOINT_V)) {
        v = m.value[CRG_MOD_REFPOINT_V];
    } else if (has(m, CRG_MOD_REFPOINT_V_FRACTION) || has(m, CRG_MOD_REFPOINT_V_OFFSET)) {
        v = v_first + value_or(m, CRG_MOD_REFPOINT_V_FRACTION, 0.0) * (v_last - v_first) +
            value_or(m, CRG_MOD_REFPOINT_V_OFFSET, 0.0);
    }
    double x = 0.0;
    double y = 0.0;
    double heading = 0.0;
    crg_eval_uv2xy(ds, u, v, &x, &y, &heading);
    const double angle = value_or(m, CRG_MOD_REFPOINT_PHI, heading) - heading;
    move_line(ds, angle, x, y, value_or(m, CRG_MOD_REFPOINT_X, x) - x, value_or(m, CRG_MOD_REFPOINT_Y, y) - y);
    if (has(m, CRG_MOD_REFPOINT_Z)) {
        const crg_options plain = crg_options_defaults();
        double z = 0.0;
        crg_eval_uv2z(ds, &plain, u, v, &z);
        if (isfinite(z)) {
            ds->z_shift += m.value[CRG_MOD_REFPOINT_Z] - z;
        } else {
            crg_msg(CRG_MSG_LEVEL_WARNING, "crgDataSetModifiersApply: no height at the reference point; "
                                           "REFPOINT_Z not applied.\n");
        }
    }
}

// data set => rotated by REFLINE_OFFSET_PHI about the rotation centre (default the start point),
// then shifted by REFLINE_OFFSET_X, Y, Z
void move_by_offset(crg_data_set *ds)
{
    const crg_modifiers &m = ds->modifiers;
    move_line(ds, value_or(m, CRG_MOD_REFLINE_OFFSET_PHI, 0.0), value_or(m, CRG_MOD_REFLINE_ROTCENTER_X, ds->px[0]),
              value_or(m, CRG_MOD_REFLINE_ROTCENTER_Y, ds->py[0]), value_or(m, CRG_MOD_REFLINE_OFFSET_X, 0.0),
              value_or(m, CRG_MOD_REFLINE_OFFSET_Y, 0.0));
    ds->z_shift += value_or(m, CRG_MOD_REFLINE_OFFSET_Z, 0.0);
}

// modifiers, first, last => whether any key of the range is set
bool any_set(const crg_modifiers &m, crg_mod_key first, crg_mod_key last)
{
    for (int k = first; k <= last; ++k) {
        if (m.set[k]) {
            return true;
        }
    }
    return false;
}

// data set => scalings and NaN handling applied; whether the reference line must be rebuilt
bool reshape(crg_data_set *ds)
{
    const crg_modifiers &m = ds->modifiers;
    if (has(m, CRG_MOD_SCALE_Z_GRID)) {
        scale_grid(ds, m.value[CRG_MOD_SCALE_Z_GRID]);
    }
    if (has(m, CRG_MOD_SCALE_SLOPE)) {
        scale_channel(ds, ds->slope, CRG_START_S, m.value[CRG_MOD_SCALE_SLOPE]);
        ds->end_z_valid = 0;
    }
    if (has(m, CRG_MOD_SCALE_BANKING)) {
        scale_channel(ds, ds->bank, CRG_START_B, m.value[CRG_MOD_SCALE_BANKING]);
    }
    if (has(m, CRG_MOD_SCALE_LENGTH)) {
        ds->du *= m.value[CRG_MOD_SCALE_LENGTH];
        ds->end_xy_valid = 0;
        ds->end_z_valid = 0;
    }
    if (has(m, CRG_MOD_SCALE_WIDTH)) {
        const double factor = m.value[CRG_MOD_SCALE_WIDTH];
        for (int j = 0; j < ds->nv; ++j) {
            ds->v[j] *= factor;
        }
        ds->dv *= factor;
    }
    if (has(m, CRG_MOD_SCALE_CURVATURE)) {
        scale_curvature(ds, m.value[CRG_MOD_SCALE_CURVATURE]);
        // A bent line no longer ends where the header says.
        ds->end_xy_valid = 0;
    }
    if (has(m, CRG_MOD_GRID_NAN_MODE)) {
        fill_nans(ds, static_cast<int>(m.value[CRG_MOD_GRID_NAN_MODE]), value_or(m, CRG_MOD_GRID_NAN_OFFSET, 0.0));
    }
    return any_set(m, CRG_MOD_SCALE_Z_GRID, CRG_MOD_GRID_NAN_MODE);
}

} // namespace

// data-set id => its modifiers applied, once
void crgDataSetModifiersApply(int data_set_id)
{
    crg_data_set *ds = crg_data_set_find(data_set_id);
    if (ds == NULL) {
        crg_msg(CRG_MSG_LEVEL_WARNING, "crgDataSetModifiersApply: invalid data set id <%d>.\n", data_set_id);
        return;
    }
    if (ds->modifiers_applied) {
        return;
    }
    ds->modifiers_applied = 1;
    // The arrays exist already, so the rebuild cannot fail.
    if (reshape(ds)) {
        crg_reference_line_build(ds);
    }
    if (any_set(ds->modifiers, CRG_MOD_REFPOINT_U, CRG_MOD_REFPOINT_PHI)) {
        move_by_reference_point(ds);
    } else if (any_set(ds->modifiers, CRG_MOD_REFLINE_ROTCENTER_X, CRG_MOD_REFLINE_OFFSET_Z)) {
        move_by_offset(ds);
    }
    crg_reference_line_derive(ds);
    // Contact points made before this answered on the unmodified road.
    crg_contact_points_forget_answers(ds);
}
