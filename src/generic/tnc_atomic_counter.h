#pragma once
/* The tyre counter: one int on the heap from which tyres take their numbers. Increase and
 * decrease are atomic unless the build asks for a plain counter (TNC_PLAIN_COUNTER). */

#ifdef __cplusplus
extern "C" {
#endif

/* start value => a new counter holding it, or NULL when memory runs out */
int *tnc_atomic_create(int start);
/* counter => adds 1; the new value */
int tnc_atomic_counter_increase(int *counter);
/* counter => subtracts 1; the new value */
int tnc_atomic_counter_decrease(int *counter);
/* counter => frees it (NULL does nothing) */
void tnc_atomic_counter_terminate(int *counter);

#ifdef __cplusplus
}
#endif
