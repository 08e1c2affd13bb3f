// Registry of loaded data sets: ids, lookup, release; the defaults of options and modifiers.
#include "opencrg/crg_data_set.h"

#include <string.h>

#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"

namespace {

// Growable table of registered data sets; unused entries are NULL.
crg_data_set **s_data_sets = NULL;
int s_capacity = 0;

} // namespace

// => default options: keep the last row or column, no offsets, no smoothing
crg_options crg_options_defaults(void)
{
    crg_options options;
    memset(&options, 0, sizeof(options));
    options.border_mode_u = 2;
    options.border_mode_v = 2;
    options.refline_search_far = 1.5;
    options.refline_search_close = 1.5 / 5.0;
    options.check_eps = 1e-6;
    options.check_inc = 1e-3;
    options.check_tol = 1e-4;
    return options;
}

// => the modifiers of a file without a modifier block: NaNs filled from the neighbours and the
// road moved so that its start sits at the origin, heading 0, height 0
crg_modifiers crg_modifiers_defaults(void)
{
    crg_modifiers modifiers;
    memset(&modifiers, 0, sizeof(modifiers));
    modifiers.value[CRG_MOD_GRID_NAN_MODE] = 2.0;
    modifiers.set[CRG_MOD_GRID_NAN_MODE] = 1;
    modifiers.set[CRG_MOD_REFPOINT_X] = 1;
    modifiers.set[CRG_MOD_REFPOINT_Y] = 1;
    modifiers.set[CRG_MOD_REFPOINT_Z] = 1;
    modifiers.set[CRG_MOD_REFPOINT_PHI] = 1;
    return modifiers;
}

// data set => every block and the record freed
void crg_data_set_free(crg_data_set *data_set)
{
    if (data_set == NULL) {
        return;
    }
    tnc_free(data_set->z);
    tnc_free(data_set->v);
    tnc_free(data_set->phi);
    tnc_free(data_set->slope);
    tnc_free(data_set->bank);
    tnc_free(data_set->px);
    tnc_free(data_set->py);
    tnc_free(data_set->zref);
    tnc_free(data_set->nodes);
    tnc_free(data_set->grid_start);
    tnc_free(data_set->grid_nodes);
    tnc_free(data_set);
}

// data set => stored under the largest existing id + 1; the id, or 0 when the table cannot grow
int crg_data_set_register(crg_data_set *data_set)
{
    int largest = 0;
    int free_slot = -1;
    for (int i = 0; i < s_capacity; ++i) {
        if (s_data_sets[i] == NULL) {
            if (free_slot < 0) {
                free_slot = i;
            }
        } else if (s_data_sets[i]->id > largest) {
            largest = s_data_sets[i]->id;
        }
    }
    if (free_slot < 0) {
        const int capacity = s_capacity == 0 ? 8 : 2 * s_capacity;
        void *grown = tnc_realloc(s_data_sets, static_cast<size_t>(capacity) * sizeof(*s_data_sets));
        if (grown == NULL) {
            return 0;
        }
        s_data_sets = static_cast<crg_data_set **>(grown);
        for (int i = s_capacity; i < capacity; ++i) {
            s_data_sets[i] = NULL;
        }
        free_slot = s_capacity;
        s_capacity = capacity;
    }
    data_set->id = largest + 1;
    s_data_sets[free_slot] = data_set;
    return data_set->id;
}

// id => the registered data set, or NULL
crg_data_set *crg_data_set_find(int id)
{
    if (id <= 0) {
        return NULL;
    }
    for (int i = 0; i < s_capacity; ++i) {
        if (s_data_sets[i] != NULL && s_data_sets[i]->id == id) {
            return s_data_sets[i];
        }
    }
    return NULL;
}

// data-set id => 1 when it and its contact points were released, else 0
int crgDataSetRelease(int data_set_id)
{
    int slot = -1;
    for (int i = 0; i < s_capacity && data_set_id > 0; ++i) {
        if (s_data_sets[i] != NULL && s_data_sets[i]->id == data_set_id) {
            slot = i;
        }
    }
    if (slot < 0) {
        crg_msg(CRG_MSG_LEVEL_WARNING, "crgDataSetRelease: invalid data set id <%d>.\n", data_set_id);
        return 0;
    }
    crg_contact_points_delete_for(s_data_sets[slot]);
    crg_data_set_free(s_data_sets[slot]);
    s_data_sets[slot] = NULL;
    // The table goes with the last data set, so a process that releases everything holds nothing.
    for (int i = 0; i < s_capacity; ++i) {
        if (s_data_sets[i] != NULL) {
            return 1;
        }
    }
    tnc_free(s_data_sets);
    s_data_sets = NULL;
    s_capacity = 0;
    return 1;
}
