// Lookups in the in-memory file table. Each open gets a handle of its own with its own read
// position, so two users of one embedded file do not disturb each other.
#include "generic/tnc_data_table.h"

#include <string.h>

#include "generic/tnc_types.h"

namespace {

struct open_file {
    const tnc_data_entry *entry; // NULL marks a free handle
    const char *cursor;
};

open_file s_open_files[TNC_DATA_TABLE_MAX_OPEN];

// name => the last entry whose name equals it exactly, or NULL
const tnc_data_entry *find_entry(const char *name)
{
    if (name == NULL) {
        return NULL;
    }
    const tnc_data_entry *found = NULL;
    for (int i = 0; i < n_data_entries; ++i) {
        if (data_entries[i].name != NULL && strcmp(data_entries[i].name, name) == 0) {
            found = &data_entries[i];
        }
    }
    return found;
}

// handle => the open file it designates, or NULL for anything that is not an open handle
open_file *find_open_file(void *handle)
{
    for (open_file &file : s_open_files) {
        if (static_cast<void *>(&file) == handle) {
            return file.entry != NULL ? &file : NULL;
        }
    }
    return NULL;
}

// entry => number of content bytes (0 for a malformed entry)
size_t entry_size(const tnc_data_entry *entry)
{
    if (entry->start == NULL || entry->end == NULL || entry->end < entry->start) {
        return 0;
    }
    return static_cast<size_t>(entry->end - entry->start);
}

} // namespace

// name => handle positioned at the start of the entry, or NULL (unknown name, all handles busy)
void *tnc_data_table_fopen(const char *name)
{
    const tnc_data_entry *entry = find_entry(name);
    if (entry == NULL) {
        return NULL;
    }
    for (open_file &file : s_open_files) {
        if (file.entry == NULL) {
            file.entry = entry;
            file.cursor = entry->start;
            return &file;
        }
    }
    return NULL;
}

// name, size => 0 with the entry's size, or -1 with the size untouched
int tnc_data_table_stat(const char *name, size_t *file_size)
{
    const tnc_data_entry *entry = find_entry(name);
    if (entry == NULL) {
        return -1;
    }
    if (file_size != NULL) {
        *file_size = entry_size(entry);
    }
    return TNC_SUCCESS;
}

// buffer, item size, count, handle => bytes copied from the handle's position, which advances
size_t tnc_data_table_fread(void *buffer, size_t item_size, size_t count, void *handle)
{
    open_file *file = find_open_file(handle);
    if (file == NULL || buffer == NULL || entry_size(file->entry) == 0) {
        return 0;
    }
    const size_t left = static_cast<size_t>(file->entry->end - file->cursor);
    // Saturate instead of wrapping: any request beyond what is left takes what is left.
    size_t wanted = left;
    if (item_size == 0 || count == 0) {
        wanted = 0;
    } else if (count <= left / item_size) {
        wanted = item_size * count;
    }
    const size_t k = wanted < left ? wanted : left;
    if (k > 0) {
        memcpy(buffer, file->cursor, k);
        file->cursor += k;
    }
    return k;
}

// handle => released; 0, or -1 when it is not an open handle
int tnc_data_table_fclose(void *handle)
{
    open_file *file = find_open_file(handle);
    if (file == NULL) {
        return -1;
    }
    file->entry = NULL;
    file->cursor = NULL;
    return TNC_SUCCESS;
}
