/*
 * Puts the guard at the top of an exported call, expanded in place so that a failed test can
 * return from that call directly, which a helper function could not do. Handle checks accept only
 * the result 1 of the liveness test, and they belong before the first field read through the
 * handle. The do/while wrapper turns each use into one statement that ends in a semicolon and fits
 * an unbraced if. An argument may be evaluated more than once, as the tyre is in the initialised
 * check, so pass plain variables without side effects.
 */
#pragma once
/* Argument checks shared by the exported calls. Each refuses with an ERROR reported from the
 * exported call itself and returns the given failure value (empty for calls without result). */

#include "generic/tnc_log.h"
#include "interface/tnc/tnc_api_handles.h"
#include "interface/tnc/tnc_api_objects.h"

/* A handle that was never created, or was terminated already. */
#define TNC_API_CHECK_SIMULATION(simulation, failure)                                           \
    do {                                                                                        \
        if (tnc_api_handle_is_live((simulation), TNC_API_HANDLE_SIMULATION) != 1) {             \
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : invalid simulation handle");            \
            return failure;                                                                     \
        }                                                                                       \
    } while (0)

/* Tests liveness only, so a tyre that is not yet initialised passes. The configuration calls rely
   on this because they run before initialisation. */
#define TNC_API_CHECK_TIRE(tire, failure)                                                       \
    do {                                                                                        \
        if (tnc_api_handle_is_live((tire), TNC_API_HANDLE_TIRE) != 1) {                         \
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : invalid tyre handle");                  \
            return failure;                                                                     \
        }                                                                                       \
    } while (0)

/* A live tyre on which tnc_api_tire_init succeeded. */
#define TNC_API_CHECK_INITIALISED_TIRE(tire, failure)                                           \
    do {                                                                                        \
        TNC_API_CHECK_TIRE(tire, failure);                                                      \
        if ((tire)->initialized != 1 || (tire)->platform_data == NULL) {                        \
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : the tyre is not initialised");          \
            return failure;                                                                     \
        }                                                                                       \
    } while (0)

/* Compares with NULL and nothing more: an empty string passes, and the caller still has to supply
   as many elements as the call reads. */
#define TNC_API_CHECK_POINTER(pointer, failure)                                                 \
    do {                                                                                        \
        if ((pointer) == NULL) {                                                                \
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : null pointer argument");                \
            return failure;                                                                     \
        }                                                                                       \
    } while (0)

/* An empty failure argument leaves a plain return, which suits a call without a result; otherwise
   its type must convert to the call's return type. */
#define TNC_API_CHECK_MF_EVAL(context, failure)                                                 \
    do {                                                                                        \
        if (tnc_api_handle_is_live((context), TNC_API_HANDLE_MF_EVAL) != 1) {                   \
            TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error : invalid evaluation context");           \
            return failure;                                                                     \
        }                                                                                       \
    } while (0)
