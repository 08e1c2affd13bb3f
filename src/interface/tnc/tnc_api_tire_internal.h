#pragma once
/* Operations on the tyre object that several exported calls share. */

#include <stddef.h>

#include "tnc_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* tyre, callback, points limit, user data => road configuration replaced by the callback: user
 * data and limit stored, STI mode 99, road string empty; 0 */
int tnc_api_tire_set_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback, size_t max_points,
                                   void *user_data);

#ifdef __cplusplus
}
#endif
