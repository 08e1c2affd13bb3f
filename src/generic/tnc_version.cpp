// Version numbers, build status, repository id and the banner logged when a host listens.
#include "generic/tnc_version.h"

#include <stdio.h>
#include <string.h>

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "tnc_repository_id.h"

namespace {

constexpr char k_build_status[] = "Release";
constexpr char k_fallback_version[] = "0.0.0";

// buffer, size, text => text copied, cut and terminated; TNC_TRUE when it fitted
bool copy_bounded(char *buffer, size_t size, const char *text)
{
    const int written = snprintf(buffer, size, "%s", text);
    return written >= 0 && static_cast<size_t>(written) < size;
}

} // namespace

int tnc_get_tarnic_version_major(void)
{
    return TNC_TARNIC_VERSION_MAJOR;
}

int tnc_get_tarnic_version_minor(void)
{
    return TNC_TARNIC_VERSION_MINOR;
}

int tnc_get_tarnic_patch_version(void)
{
    return TNC_TARNIC_VERSION_PATCH;
}

// buffer, size => "2020.2", or "0.0.0" (cut to the buffer) with -1 when that does not fit
int tnc_get_kernel_version_number(char *buffer, size_t size)
{
    if (buffer == NULL || size == 0) {
        return -1;
    }
    const int written = snprintf(buffer, size, "%d.%d", TNC_TARNIC_VERSION_MAJOR, TNC_TARNIC_VERSION_MINOR);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        copy_bounded(buffer, size, k_fallback_version);
        return -1;
    }
    return TNC_SUCCESS;
}

// buffer, size => "(<repository id>)", cut with -1 when it does not fit
int tnc_get_repository_version(char *buffer, size_t size)
{
    if (buffer == NULL || size == 0) {
        return -1;
    }
    const int written = snprintf(buffer, size, "(%s)", TNC_REPOSITORY_ID);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        return -1;
    }
    return TNC_SUCCESS;
}

// buffer, size => size characters zero-filled, then the build status; -1 when it does not fit
int tnc_get_library_status(char *buffer, size_t size)
{
    if (buffer == NULL || size == 0) {
        return -1;
    }
    memset(buffer, 0, size);
    return copy_bounded(buffer, size, k_build_status) ? TNC_SUCCESS : -1;
}

// => "Pelmar/Tarnic <version> <status> <repository>" logged at INFO; 0, or -1 when a part failed
int tnc_write_logo(void)
{
    int result = TNC_SUCCESS;
    char version[TNC_VERSION_TEXT_SIZE];
    if (tnc_get_kernel_version_number(version, sizeof(version)) != TNC_SUCCESS) {
        result = -1;
    }
    char repository[TNC_REPOSITORY_TEXT_SIZE];
    if (tnc_get_repository_version(repository, sizeof(repository)) != TNC_SUCCESS) {
        result = -1;
    }
    char status[TNC_LIBRARY_STATUS_SIZE];
    tnc_get_library_status(status, sizeof(status));
    // A release build shows no status, leaving two blanks between version and repository.
    if (strcmp(status, k_build_status) == 0) {
        status[0] = '\0';
    }
    char logo[256];
    const int written = snprintf(logo, sizeof(logo), "Pelmar/Tarnic %s %s %s", version, status, repository);
    if (written < 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: unable to construct logo.");
        return -1;
    }
    TNC_LOG(TNC_LOG_LEVEL_INFO, logo);
    return result;
}
