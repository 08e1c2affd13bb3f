// The tyre counter: atomic read-modify-write by default, a plain int in builds that ask for it.
#include "generic/tnc_atomic_counter.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_memory.h"

// start => a new counter holding start, or NULL
int *tnc_atomic_create(int start)
{
    int *counter = static_cast<int *>(tnc_malloc(sizeof(int)));
    if (counter != NULL) {
        *counter = start;
    }
    return counter;
}

// counter => the value after adding 1
int tnc_atomic_counter_increase(int *counter)
{
    TNC_REQUIRE(counter != NULL);
#if defined(TNC_PLAIN_COUNTER)
    return ++*counter;
#else
    return __atomic_add_fetch(counter, 1, __ATOMIC_SEQ_CST);
#endif
}

// counter => the value after subtracting 1
int tnc_atomic_counter_decrease(int *counter)
{
    TNC_REQUIRE(counter != NULL);
#if defined(TNC_PLAIN_COUNTER)
    return --*counter;
#else
    return __atomic_sub_fetch(counter, 1, __ATOMIC_SEQ_CST);
#endif
}

// counter => freed
void tnc_atomic_counter_terminate(int *counter)
{
    tnc_free(counter);
}
