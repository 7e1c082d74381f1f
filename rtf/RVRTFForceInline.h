// RVRTF_FORCE_INLINE: marks the few helpers on the reader's per-control-word path that pay
// for a call frame of their own but that the compiler would not inline by itself.
#pragma once

#if defined(__GNUC__)
#define RVRTF_FORCE_INLINE __attribute__((always_inline)) inline
#elif defined(_MSC_VER)
#define RVRTF_FORCE_INLINE __forceinline
#else
#define RVRTF_FORCE_INLINE inline
#endif
