#include "LargeHeap.h"

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define RV_FOREIGN_HEAP 1
#endif
#endif
#else
#define RV_FOREIGN_HEAP 1
#endif

#ifndef RV_FOREIGN_HEAP
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#endif

void PrepareHeapForInput(uint64_t inputBytes) {
#ifdef RV_FOREIGN_HEAP
  (void)inputBytes;
#else
  constexpr uint64_t kSmall = uint64_t{1} << 20;
  constexpr uint64_t kHugePage = uint64_t{2} << 20;
  if (inputBytes < kSmall) return;
  // A document takes up to about six times its file; ask for eight, within 1 GB.
  const uint64_t want = std::min<uint64_t>(inputBytes * 8, uint64_t{1} << 30);
  const int pad = static_cast<int>(want);
  // Every growth of the heap asks for `want` more than it needs, blocks up to 32 MB come from
  // the heap rather than from a mapping of their own, and nothing is given back while reading.
  if (!mallopt(M_TOP_PAD, pad) || !mallopt(M_MMAP_THRESHOLD, 32 << 20) || !mallopt(M_TRIM_THRESHOLD, pad))
    return;
  // Make the heap grow now: blocks are taken until the break moves, then given back to the heap.
  char* const before = static_cast<char*>(sbrk(0));
  void* blocks[64];
  int taken = 0;
  while (taken < 64 && static_cast<char*>(sbrk(0)) == before) {
    blocks[taken] = std::malloc(64 << 10);
    if (!blocks[taken]) break;
    ++taken;
  }
  for (int i = 0; i < taken; ++i) std::free(blocks[i]);
  char* const after = static_cast<char*>(sbrk(0));
  const uintptr_t from = (reinterpret_cast<uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(after) & ~(kHugePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}
