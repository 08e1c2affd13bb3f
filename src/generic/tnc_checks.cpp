// Stop on a violated precondition (builds with extra checks).
#include "generic/tnc_checks.h"

#include <cstdio>
#include <cstdlib>

#include "generic/tnc_log.h"

// condition text, function, line => logs the violated precondition, also to stderr because no
// writer may be registered yet, and aborts
void tnc_require_failed(const char *condition, const char *function, int line)
{
    char text[TNC_LOG_BUFFER_SIZE];
    std::snprintf(text, sizeof text, "Program error: precondition failed: %s", condition ? condition : "");
    tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, text, function ? function : "", line);
    std::fprintf(stderr, "%s [%s (%d)]\n", text, function ? function : "", line);
    std::fflush(stderr);
    std::abort();
}
