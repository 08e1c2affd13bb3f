/* The road-surface data-set reader: loads road files in the OpenCRG format (text and binary,
 * reference line, modifiers, options, included files) through the foundation's file access, and
 * evaluates the surface at a global x, y. Data sets and contact points are named by small ints;
 * the calls keep the names and results the road model expects of the OpenCRG library.
 * Threads: data sets and contact points are loaded, made, deleted and released by one thread at a
 * time (the interface serialises its set-up), while other threads evaluate their own contact
 * points; an evaluation takes no lock, and what it reads never moves while its contact point lives. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Message levels handed to the message callback. */
#define CRG_MSG_LEVEL_FATAL 1
#define CRG_MSG_LEVEL_WARNING 2
#define CRG_MSG_LEVEL_NOTICE 3
#define CRG_MSG_LEVEL_INFO 4
#define CRG_MSG_LEVEL_DEBUG 5

/* level, text (at most 1023 characters, usually ending in a newline) => 0 */
typedef int (*crg_msg_callback)(int level, char *message);

/* callback => installed for every later message; NULL prints to stderr again */
void crgMsgSetCallback(crg_msg_callback callback);
/* => the reader's fixed release text */
const char *crgGetReleaseInfo(void);
/* path => data-set id >= 1, or 0 when the file cannot be read or is not a valid road */
int crgLoaderReadFile(const char *path);
/* data-set id => its modifiers applied (once; later calls change nothing) */
void crgDataSetModifiersApply(int data_set_id);
/* data-set id => contact-point id >= 0 with the data set's options, or -1 */
int crgContactPointCreate(int data_set_id);
/* contact-point id => 1 when it was deleted, else 0 */
int crgContactPointDelete(int contact_point_id);
/* contact point, global x, y => 1 with the surface value in *z, or 0 with *z = 0 */
int crgEvalxy2z(int contact_point_id, double x, double y, double *z);
/* contact point, n points, their x at x[i * stride] and y at y[i * stride] => each point's value as
 * crgEvalxy2z gives it at z[i * stride] (0 where it fails); 1 when every point was answered, else 0.
 * Many points in one call cost less than one call each. */
int crgEvalxy2zPoints(int contact_point_id, unsigned int n, const double *x, const double *y, double *z,
                      size_t stride);
/* data-set id => 1 when it and its contact points were released, else 0 */
int crgDataSetRelease(int data_set_id);

#ifdef __cplusplus
}
#endif
