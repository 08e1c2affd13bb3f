// Messages of the road-surface reader: the installed callback, the level filter and the release text.
#include <stdarg.h>
#include <stdio.h>

#include <atomic>

#include "generic/tnc_version.h"
#include "opencrg/crg_api.h"
#include "opencrg/crg_data_set.h"

namespace {

// Text size handed to the callback, terminator included.
constexpr int k_message_size = 1024;

// Installed again with every road the road model makes, on whichever thread makes it, while
// messages may be reported on others.
std::atomic<crg_msg_callback> s_callback{NULL};
// Messages above this level are dropped.
int s_max_level = CRG_MSG_LEVEL_NOTICE;

#define CRG_TEXT_OF(value) #value
#define CRG_NUMBER_TEXT(value) CRG_TEXT_OF(value)
// The reader is this project's own, so its release is the project's: one text fixed at build time.
constexpr char k_release_text[] = "tarnic OpenCRG reader " CRG_NUMBER_TEXT(TNC_TARNIC_VERSION_MAJOR) "."
    CRG_NUMBER_TEXT(TNC_TARNIC_VERSION_MINOR) ", reads OpenCRG road files of format version 1.x";

} // namespace

// callback => installed; NULL prints to stderr again
void crgMsgSetCallback(crg_msg_callback callback)
{
    s_callback.store(callback, std::memory_order_release);
}

// => the reader's fixed release text (its name, version and the file format it reads), which the
// road model logs once
const char *crgGetReleaseInfo(void)
{
    return k_release_text;
}

// level, format, ... => the formatted text (cut to 1023 characters) handed on, when within the level
void crg_msg(int level, const char *format, ...)
{
    if (level > s_max_level) {
        return;
    }
    char text[k_message_size];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    if (length < 0) {
        return;
    }
    const crg_msg_callback callback = s_callback.load(std::memory_order_acquire);
    if (callback != NULL) {
        callback(level, text);
    } else {
        fputs(text, stderr);
    }
}
