#pragma once
/* The process-wide set of live handles. Every exported call checks the handle it is given
 * against it, so that a handle that was never created, or was terminated already, is refused
 * instead of being used. */

#ifdef __cplusplus
extern "C" {
#endif

typedef enum tnc_api_handle_kind {
    TNC_API_HANDLE_SIMULATION = 1,
    TNC_API_HANDLE_TIRE = 2,
    TNC_API_HANDLE_MF_EVAL = 3
} tnc_api_handle_kind;

/* handle, kind => recorded as live; 0, or -1 when memory runs out */
int tnc_api_handle_register(const void *handle, int kind);
/* handle => no longer live (unknown handles are ignored) */
void tnc_api_handle_unregister(const void *handle);
/* handle, kind => 1 when the handle is live and of that kind, else 0 */
int tnc_api_handle_is_live(const void *handle, int kind);

#ifdef __cplusplus
}
#endif
