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

  static uint64_t Hash(const Key& key) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&key);
    uint64_t h = 0x9E3779B97F4A7C15u ^ sizeof(Key);
    size_t i = 0;
    for (; i + 8 <= sizeof(Key); i += 8) {
      uint64_t w;
      std::memcpy(&w, bytes + i, 8);
      h = (h ^ w) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 29;
    }
    if (i < sizeof(Key)) {
      uint64_t w = 0;
      std::memcpy(&w, bytes + i, sizeof(Key) - i);
      h = (h ^ w) * 0xFF51AFD7ED558CCDu;
    }
    h ^= h >> 32;
    return h * 0xC4CEB9FE1A85EC53u >> 7;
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
