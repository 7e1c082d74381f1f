// The pool of same-size blocks behind text items and table cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "RVFixedPool.h"

namespace {

struct Small : TRVPoolAllocated<Small> {
  virtual ~Small() = default;
  int64_t Value[3] = {};
};

struct Larger : Small {
  int64_t More[40] = {};
};

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(Small) == 0; }

}  // namespace

// Enough objects to fill several chunks: each has a block of its own, aligned, that keeps what
// was written into it; a derived class of another size lives on the global heap and is given
// back there through a base pointer.
TEST(FixedPool, BlocksAreDistinctAlignedAndHoldTheirObjects) {
  std::vector<Small*> objects;
  std::set<const void*> seen;
  for (int i = 0; i < 10000; ++i) {
    Small* s = i % 100 == 0 ? new Larger : new Small;
    s->Value[0] = s->Value[2] = i;
    EXPECT_TRUE(Aligned(s)) << i;
    EXPECT_TRUE(seen.insert(s).second) << "block handed out twice at " << i;
    objects.push_back(s);
  }
  for (int i = 0; i < 10000; ++i) {
    EXPECT_EQ(objects[i]->Value[0], i);
    EXPECT_EQ(objects[i]->Value[2], i);
  }
  for (Small* s : objects) delete s;
}

// Objects made on one thread and freed on another, while both threads keep making objects.
TEST(FixedPool, ObjectsMayDieOnAnotherThread) {
  std::vector<Small*> made(5000);
  for (auto& p : made) p = new Small;
  std::thread other([&made] {
    std::vector<Small*> own;
    for (Small* p : made) {
      delete p;
      own.push_back(new Small);
      own.back()->Value[1] = 7;
    }
    for (Small* p : own) {
      EXPECT_EQ(p->Value[1], 7);
      delete p;
    }
  });
  std::vector<Small*> mine;
  for (int i = 0; i < 5000; ++i) mine.push_back(new Small);
  other.join();
  for (Small* p : mine) delete p;
}
