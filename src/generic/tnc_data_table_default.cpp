// The library's own in-memory file table: empty. Kept alone in this file so that an application
// (or a test) defining data_entries and n_data_entries itself replaces it at link time.
#include "generic/tnc_data_table.h"

// One zeroed entry because an array cannot be empty; n_data_entries says there are none.
extern "C" const tnc_data_entry data_entries[1] = {{NULL, NULL, NULL, NULL}};
extern "C" const int n_data_entries = 0;
