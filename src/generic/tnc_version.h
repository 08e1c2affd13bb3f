/* Library version numbers, build status, repository id and the banner. */
#pragma once

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TNC_TARNIC_VERSION_MAJOR 2020
#define TNC_TARNIC_VERSION_MINOR 2
#define TNC_TARNIC_VERSION_PATCH 0

/* Room that the version, repository and status texts need (terminator included). */
#define TNC_VERSION_TEXT_SIZE 32
#define TNC_REPOSITORY_TEXT_SIZE 256
#define TNC_LIBRARY_STATUS_SIZE 32

int tnc_get_tarnic_version_major(void);
int tnc_get_tarnic_version_minor(void);
int tnc_get_tarnic_patch_version(void);

/* buffer, size => "2020.2" (or "0.0.0" when that cannot be formatted); 0, or -1 when formatting failed or was cut */
int tnc_get_kernel_version_number(char *buffer, size_t size);
/* buffer, size => "(<repository id>)"; 0, or -1 when formatting failed or was cut */
int tnc_get_repository_version(char *buffer, size_t size);
/* buffer, size => zero-filled, then "Release"; 0, or -1 when it does not fit */
int tnc_get_library_status(char *buffer, size_t size);
/* => banner logged at INFO; 0 or -1 */
int tnc_write_logo(void);

#ifdef __cplusplus
}
#endif
