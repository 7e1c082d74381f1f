// Blocks of one size for the objects a document makes by the hundred thousand (text items,
// table cells). They come from 64 KB chunks, without a heap header each, and a block given back
// waits on a free list for the next object of its size: a large import spends less time in the
// heap and touches less memory. Each thread has its own chunks, which it keeps for the next
// document; a block given back on another thread joins that thread's list. Under a sanitizer the
// blocks come from the global heap, so that it still sees every object's life.
#pragma once
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define RV_FIXED_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define RV_FIXED_POOL_OFF 1
#endif
#endif

template <size_t Size, size_t Align>
class TRVFixedPool {
 public:
  /// A block of Size bytes aligned to Align.
  static void* Take() {
#ifdef RV_FIXED_POOL_OFF
    return ::operator new(Size);
#else
    State& s = state();
    if (s.free) {
      Node* n = s.free;
      s.free = n->next;
      return n;
    }
    if (s.left < kBlock) {
      s.chunks.push_back(static_cast<char*>(::operator new(kChunk)));
      s.next = s.chunks.back();
      s.left = kChunk;
    }
    void* p = s.next;
    s.next += kBlock;
    s.left -= kBlock;
    return p;
#endif
  }

  /// Gives back a block Take returned.
  static void Give(void* p) noexcept {
#ifdef RV_FIXED_POOL_OFF
    ::operator delete(p);
#else
    State& s = state();
    Node* n = static_cast<Node*>(p);
    n->next = s.free;
    s.free = n;
#endif
  }

 private:
  struct Node {
    Node* next;
  };
  // Blocks follow each other at the object's own alignment: a 72-byte item takes 72 bytes.
  static constexpr size_t kBlock = (Size + Align - 1) / Align * Align;
  static constexpr size_t kChunk = 64 * 1024;
  static_assert(Size >= sizeof(Node) && Align >= alignof(Node) && Align <= alignof(std::max_align_t) &&
                kBlock <= kChunk);
  struct State {
    Node* free = nullptr;
    char* next = nullptr;
    size_t left = 0;
    std::vector<char*> chunks;  // every chunk stays: blocks in it may still be in use
  };
  // Made once per thread and never destroyed, so that no exit order can free a chunk under an
  // object that lives longer.
  static State& state() {
    static thread_local State* s = new State;
    return *s;
  }
};

/// Base of a class whose objects come from a TRVFixedPool: objects of exactly that class use
/// the pool, objects of a larger derived class the global heap. Adds nothing to the object.
template <class Class>
class TRVPoolAllocated {
 public:
  static void* operator new(size_t n) {
    using Pool = TRVFixedPool<sizeof(Class), alignof(Class)>;
    return n == sizeof(Class) ? Pool::Take() : ::operator new(n);
  }
  static void operator delete(void* p, size_t n) noexcept {
    using Pool = TRVFixedPool<sizeof(Class), alignof(Class)>;
    if (n == sizeof(Class))
      Pool::Give(p);
    else
      ::operator delete(p);
  }
};
