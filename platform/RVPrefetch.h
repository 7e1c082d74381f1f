// Asking the processor for memory ahead of its use. Walks over many small heap objects (the
// cells of a large table, their items) spend most of their time waiting for each object in
// turn; asked for a few steps early, the objects arrive while earlier ones are worked on.
#pragma once

inline void RVPrefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}
