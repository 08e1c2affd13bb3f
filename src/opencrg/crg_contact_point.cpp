// Contact points: evaluation handles on a data set, each with its options and search history.
#include <atomic>
#include <string.h>

#include "generic/tnc_memory.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// The table is a row of blocks that never move once made: a tyre stepping on one thread reads
// and writes its own contact points while another thread makes or deletes contact points of other
// tyres. Making and deleting happen one thread at a time (the road model's users serialise their
// set-up); a lookup takes no lock. Block k holds k_first_block_size << k contact points, so a
// contact point's id is its index over all blocks, and freed slots are reused first.
constexpr int k_first_block_size = 8;
constexpr int k_block_count = 24; // room for 8 (2^24 - 1) contact points

std::atomic<crg_contact_point *> s_blocks[k_block_count];
// Contact points alive; the blocks go with the last one, so that nothing stays allocated.
int s_live = 0;

// block => the number of contact points it holds
int block_size(int block)
{
    return k_first_block_size << block;
}

// block => id of its first contact point
int first_id(int block)
{
    return k_first_block_size * ((1 << block) - 1);
}

// id >= 0 => the block that holds it (k_block_count or more when beyond the table)
int block_of(int id)
{
    const unsigned int n = static_cast<unsigned int>(id) / k_first_block_size + 1;
    return 31 - __builtin_clz(n);
}

// => every block freed
void release_blocks()
{
    for (std::atomic<crg_contact_point *> &block : s_blocks) {
        tnc_free(block.exchange(NULL, std::memory_order_relaxed));
    }
}

// contact point => deleted; the blocks released with the last one
void delete_point(crg_contact_point *point)
{
    memset(point, 0, sizeof(*point));
    --s_live;
    if (s_live == 0) {
        release_blocks();
    }
}

// => the first free slot, its block made when all before are full; NULL with *id -1 when memory
// runs out or the table is full
crg_contact_point *free_slot(int *id)
{
    *id = -1;
    for (int k = 0; k < k_block_count; ++k) {
        crg_contact_point *block = s_blocks[k].load(std::memory_order_relaxed);
        if (block == NULL) {
            block = static_cast<crg_contact_point *>(
                tnc_calloc(static_cast<size_t>(block_size(k)), sizeof(crg_contact_point)));
            if (block == NULL) {
                return NULL;
            }
            // Published filled with free slots: a lookup on another thread sees them zeroed.
            s_blocks[k].store(block, std::memory_order_release);
        }
        for (int i = 0; i < block_size(k); ++i) {
            if (block[i].data_set == NULL) {
                *id = first_id(k) + i;
                return &block[i];
            }
        }
    }
    return NULL;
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
    int id = -1;
    crg_contact_point *point = free_slot(&id);
    if (point == NULL) {
        crg_msg(CRG_MSG_LEVEL_FATAL, "crgContactPointCreate: out of memory.\n");
        if (s_live == 0) {
            release_blocks();
        }
        return -1;
    }
    memset(point, 0, sizeof(*point));
    point->data_set = data_set;
    point->options = data_set->options;
    ++s_live;
    return id;
}

// contact-point id => 1 when it was deleted, else 0
int crgContactPointDelete(int contact_point_id)
{
    crg_contact_point *point = crg_contact_point_find(contact_point_id);
    if (point == NULL) {
        return 0;
    }
    delete_point(point);
    return 1;
}

// contact-point id => the live contact point, or NULL
crg_contact_point *crg_contact_point_find(int id)
{
    if (id < 0) {
        return NULL;
    }
    const int k = block_of(id);
    if (k >= k_block_count) {
        return NULL;
    }
    crg_contact_point *block = s_blocks[k].load(std::memory_order_acquire);
    if (block == NULL) {
        return NULL;
    }
    crg_contact_point *point = &block[id - first_id(k)];
    return point->data_set != NULL ? point : NULL;
}

// data set => its contact points deleted
void crg_contact_points_delete_for(const crg_data_set *data_set)
{
    for (int k = 0; k < k_block_count; ++k) {
        crg_contact_point *block = s_blocks[k].load(std::memory_order_relaxed);
        for (int i = 0; block != NULL && i < block_size(k); ++i) {
            if (block[i].data_set == data_set) {
                // The last one frees the blocks: this loop ends with them.
                const bool last = s_live == 1;
                delete_point(&block[i]);
                if (last) {
                    return;
                }
            }
        }
    }
}

// data set => the answers its contact points keep dropped
void crg_contact_points_forget_answers(const crg_data_set *data_set)
{
    for (int k = 0; k < k_block_count; ++k) {
        crg_contact_point *block = s_blocks[k].load(std::memory_order_relaxed);
        for (int i = 0; block != NULL && i < block_size(k); ++i) {
            if (block[i].data_set == data_set) {
                block[i].answer_count = 0;
                block[i].next_answer = 0;
            }
        }
    }
}
