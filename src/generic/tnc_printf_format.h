/* Format checking of the printf-style calls. mingw-w64 builds format with mingw-w64's own C99
 * printf (the library's messages use %zu and %le), so they are checked against that one. */
#pragma once

#if defined(__MINGW32__)
#define TNC_PRINTF_FORMAT(format_index, first_argument) \
    __attribute__((format(gnu_printf, format_index, first_argument)))
#elif defined(__GNUC__)
#define TNC_PRINTF_FORMAT(format_index, first_argument) \
    __attribute__((format(printf, format_index, first_argument)))
#else
#define TNC_PRINTF_FORMAT(format_index, first_argument)
#endif
