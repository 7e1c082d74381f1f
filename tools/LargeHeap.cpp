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
  constexpr int kDefaultTopPad = 128 * 1024;  // glibc's own settings
  constexpr int kDefaultTrimThreshold = 128 * 1024;
  if (inputBytes < kSmall) return;
  // A document takes up to about six times its file; ask for eight, within 1 GB.
  const uint64_t want = std::min<uint64_t>(inputBytes * 8, uint64_t{1} << 30);
  const int pad = static_cast<int>(want);
  // The next growth of the heap asks for `want` more than it needs, and what is freed stays.
  if (!mallopt(M_TOP_PAD, pad) || !mallopt(M_TRIM_THRESHOLD, pad)) return;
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
  // Later growth asks for no more than it needs: under a limit on the process's memory, a pad
  // it never needed must not make an allocation fail.
  mallopt(M_TOP_PAD, kDefaultTopPad);
  char* const after = static_cast<char*>(sbrk(0));
  if (static_cast<uint64_t>(after - before) < want / 2) {  // the heap could not grow so far
    mallopt(M_TRIM_THRESHOLD, kDefaultTrimThreshold);
    return;
  }
  // Blocks up to 32 MB come from the prepared heap rather than from mappings of their own.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  const uintptr_t from = (reinterpret_cast<uintptr_t>(before) + kHugePage - 1) & ~(kHugePage - 1);
  const uintptr_t to = reinterpret_cast<uintptr_t>(after) & ~(kHugePage - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}
