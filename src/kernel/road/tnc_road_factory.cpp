// Road factory: one row per road type; a road type without a row is refused.

#include "kernel/road/tnc_road.h"

#include "generic/tnc_log.h"
#include "kernel/road/tnc_road_host.h"
#include "kernel/road/tnc_road_opencrg.h"
#include "kernel/road/tnc_road_sti.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

typedef tnc_road *(*road_creator)(const tnc_road_init_data *p_road_init_data);

// creation data => flat road (the flat road needs none)
tnc_road *create_flat_road(const tnc_road_init_data *p_road_init_data)
{
    (void)p_road_init_data;
    return tnc_road_default_flat_create();
}

// creation data => patch road (the host writes the patch later)
tnc_road *create_patch_road(const tnc_road_init_data *p_road_init_data)
{
    (void)p_road_init_data;
    return tnc_road_simulink_create();
}

struct road_factory_row {
    int road_type;
    road_creator create;
    int changes_in_time; /* the host answers or sets the road */
};

const road_factory_row road_factory_rows[] = {
    {TNC_ROAD_TYPE_FLAT, create_flat_road, 0},
    {TNC_ROAD_TYPE_ROAD_FILES, tnc_road_opencrg_create, 0},
    {TNC_ROAD_TYPE_STI, tnc_road_sti_create, 1},
    {TNC_ROAD_TYPE_EXTERNAL_CALLBACK, tnc_road_sdk_create, 1},
    {TNC_ROAD_TYPE_EXTERNAL_PATCH, create_patch_road, 1},
};

} // namespace

tnc_road *tnc_road_create(const tnc_road_init_data *p_road_init_data, int road_type)
{
    for (const road_factory_row &row : road_factory_rows) {
        if (row.road_type == road_type) {
            tnc_road *p_road = row.create(p_road_init_data);
            if (p_road != NULL) {
                p_road->changes_in_time = row.changes_in_time;
            }
            return p_road;
        }
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Road type %d cannot be created: no road model for it in this version.", road_type);
    return NULL;
}
