// SPDX-License-Identifier: Apache-2.0
/* Invariant checks of the checking build. With ESL_VERIFY_CHECKS defined (the
 * sanitizer build defines it) a failed VERIFY_CHECK stops the program at once;
 * in every other build the condition is not even evaluated. The library calls
 * no libc, so the stop is the compiler's trap instruction. */
#ifndef RAVELIN_ESL_CHECK_H
#define RAVELIN_ESL_CHECK_H

#if defined(ESL_VERIFY_CHECKS) && ESL_VERIFY_CHECKS
#define VERIFY_CHECK(cond)          \
  do {                              \
    if (!(cond)) __builtin_trap();  \
  } while (0)
#else
#define VERIFY_CHECK(cond) \
  do {                     \
  } while (0)
#endif

#endif /* RAVELIN_ESL_CHECK_H */
