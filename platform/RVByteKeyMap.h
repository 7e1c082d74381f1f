// A hash map for small keys that are plain bytes (no padding, no pointers), kept in one flat
// array with open addressing: a lookup hashes the key's words and compares bytes, with no
// node to chase. For the import's per-run caches, which are looked up for every run of text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

template <class Key, class Value>
class TRVByteKeyMap {
  static_assert(std::has_unique_object_representations_v<Key>,
                "keys are hashed and compared as bytes, so they must have no padding");
  static_assert(std::is_trivially_copyable_v<Value>);

 public:
  /// The value stored for `key`, or null.
  const Value* Find(const Key& key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Hash(key) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (std::memcmp(&s.key, &key, sizeof(Key)) == 0) return &s.value;
    }
  }

  /// Stores `value` for `key`, replacing what was there.
  void Set(const Key& key, const Value& value) {
    if ((count_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = Probe(slots_, mask_, key);
    if (!s.used) {
      s.used = true;
      s.key = key;
      ++count_;
    }
    s.value = value;
  }

  void Clear() {
    slots_.clear();
    mask_ = 0;
    count_ = 0;
  }

  size_t Size() const { return count_; }

 private:
  struct Slot {
    Key key;
    Value value;
    bool used;
  };

  // Each word is multiplied by its own odd constant and the products summed, so the
  // multiplications do not wait for one another; a final mix spreads the bits.
  static uint64_t Hash(const Key& key) {
    static constexpr uint64_t kMul[4] = {0x9E3779B97F4A7C15u, 0xC2B2AE3D27D4EB4Fu,
                                         0x165667B19E3779F9u, 0xD6E8FEB86659FD93u};
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
    uint64_t h = sizeof(Key);
    size_t i = 0;
    for (; i + 8 <= sizeof(Key); i += 8) {
      uint64_t w;
      std::memcpy(&w, bytes + i, 8);
      h += w * kMul[(i / 8) % 4];
    }
    if (i < sizeof(Key)) {
      uint64_t w = 0;
      std::memcpy(&w, bytes + i, sizeof(Key) - i);
      h += w * kMul[(i / 8) % 4];
    }
    h ^= h >> 31;
    h *= 0xFF51AFD7ED558CCDu;
    return h ^ (h >> 29);
  }

  static Slot& Probe(std::vector<Slot>& slots, size_t mask, const Key& key) {
    for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      Slot& s = slots[i];
      if (!s.used || std::memcmp(&s.key, &key, sizeof(Key)) == 0) return s;
    }
  }

  void Grow() {
    std::vector<Slot> bigger(slots_.empty() ? 64 : slots_.size() * 2, Slot{Key{}, Value{}, false});
    const size_t mask = bigger.size() - 1;
    for (const Slot& s : slots_)
      if (s.used) Probe(bigger, mask, s.key) = s;
    slots_ = std::move(bigger);
    mask_ = mask;
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  size_t count_ = 0;
};
