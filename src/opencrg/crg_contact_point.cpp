// Contact points: evaluation handles on a data set, each with its options and search history.
#include <string.h>

#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// Growable table; a slot's index is its id, and freed slots are reused first.
crg_contact_point *s_points = NULL;
int s_capacity = 0;

// => the table released when no contact point is alive, so nothing stays allocated
void release_table_when_empty()
{
    for (int i = 0; i < s_capacity; ++i) {
        if (s_points[i].data_set != NULL) {
            return;
        }
    }
    tnc_free(s_points);
    s_points = NULL;
    s_capacity = 0;
}

} // namespace

// data-set id => contact-point id >= 0 with the data set's options, or -1
int crgContactPointCreate(int data_set_id)
{
    const crg_data_set *data_set = crg_data_set_find(data_set_id);
    if (data_set == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgContactPointCreate: invalid data set id <%d>.\n", data_set_id);
        return -1;
    }
    int slot = -1;
    for (int i = 0; i < s_capacity && slot < 0; ++i) {
        if (s_points[i].data_set == NULL) {
            slot = i;
        }
    }
    if (slot < 0) {
        const int capacity = s_capacity == 0 ? 8 : 2 * s_capacity;
        void *grown = tnc_realloc(s_points, static_cast<size_t>(capacity) * sizeof(*s_points));
        if (grown == NULL) {
            crg_msg(CRG_MSG_LEVEL_FATAL, "crgContactPointCreate: out of memory.\n");
            return -1;
        }
        s_points = static_cast<crg_contact_point *>(grown);
        memset(s_points + s_capacity, 0, static_cast<size_t>(capacity - s_capacity) * sizeof(*s_points));
        slot = s_capacity;
        s_capacity = capacity;
    }
    memset(&s_points[slot], 0, sizeof(s_points[slot]));
    s_points[slot].data_set = data_set;
    s_points[slot].options = data_set->options;
    return slot;
}

// contact-point id => 1 when it was deleted, else 0
int crgContactPointDelete(int contact_point_id)
{
    if (crg_contact_point_find(contact_point_id) == NULL) {
        return 0;
    }
    memset(&s_points[contact_point_id], 0, sizeof(s_points[contact_point_id]));
    release_table_when_empty();
    return 1;
}

// contact-point id => the live contact point, or NULL
crg_contact_point *crg_contact_point_find(int id)
{
    if (id < 0 || id >= s_capacity || s_points[id].data_set == NULL) {
        return NULL;
    }
    return &s_points[id];
}

// data set => its contact points deleted
void crg_contact_points_delete_for(const crg_data_set *data_set)
{
    for (int i = 0; i < s_capacity; ++i) {
        if (s_points[i].data_set == data_set) {
            memset(&s_points[i], 0, sizeof(s_points[i]));
        }
    }
    release_table_when_empty();
}

// data set => the answers its contact points keep dropped
void crg_contact_points_forget_answers(const crg_data_set *data_set)
{
    for (int i = 0; i < s_capacity; ++i) {
        if (s_points[i].data_set == data_set) {
            s_points[i].answer_count = 0;
            s_points[i].next_answer = 0;
        }
    }
}
