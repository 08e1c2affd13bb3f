#pragma once
/* Preconditions that only the builds with extra checks verify. In those builds a violated
 * condition is logged at ERROR with its text and the program stops; otherwise the condition
 * is not evaluated at all. */

#include <stddef.h> /* NULL, which most conditions compare with */

#ifdef __cplusplus
extern "C" {
#endif

/* condition text, function, line => logs the violated precondition and aborts the program */
__attribute__((noreturn)) void tnc_require_failed(const char *condition, const char *function, int line);

#ifdef __cplusplus
}
#endif

#if defined(TNC_EXTRA_CHECKS)
#define TNC_REQUIRE(cond)                                   \
    do {                                                    \
        if (!(cond)) {                                      \
            tnc_require_failed(#cond, __func__, __LINE__);  \
        }                                                   \
    } while (0)
#else
/* sizeof keeps the expression compiled (names stay checked) without evaluating it */
#define TNC_REQUIRE(cond) ((void)sizeof(!(cond)))
#endif
