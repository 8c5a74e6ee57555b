// A hash map from pointers to small values, with open addressing: no
// allocation per entry, where std::unordered_map's node per entry
// dominates the time of maps filled with thousands of entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace pivrawf {

template <class K, class V>
class PtrMap {
  static_assert(std::is_pointer_v<K>);

 public:
  PtrMap() { slots_.resize(16); }

  void reserve(size_t n) {
    size_t cap = 16;
    while (cap < n * 2) cap <<= 1;
    if (cap > slots_.size()) rehash(cap);
  }

  V* find(K key) {
    size_t i = probe(key);
    return slots_[i].key == key && key != nullptr ? &slots_[i].value : nullptr;
  }
  const V* find(K key) const { return const_cast<PtrMap*>(this)->find(key); }
  bool count(K key) const { return find(key) != nullptr; }
  const V& at(K key) const {
    const V* v = find(key);
    if (v == nullptr) throw std::out_of_range("PtrMap::at");
    return *v;
  }

  // Inserts a default value when absent.
  V& operator[](K key) {
    if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.size() * 2);
    size_t i = probe(key);
    if (slots_[i].key != key) {
      slots_[i].key = key;
      slots_[i].value = V();
      ++size_;
    }
    return slots_[i].value;
  }

  size_t size() const { return size_; }

 private:
  struct Slot {
    K key = nullptr;
    V value{};
  };

  static size_t hash(K key) {
    uint64_t x = reinterpret_cast<uintptr_t>(key);
    x ^= x >> 29;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 32;
    return static_cast<size_t>(x);
  }

  // The slot holding key, or the empty slot where it would go.
  size_t probe(K key) const {
    size_t mask = slots_.size() - 1;
    size_t i = hash(key) & mask;
    while (slots_[i].key != nullptr && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }

  void rehash(size_t cap) {
    std::vector<Slot> old = std::move(slots_);
    slots_.clear();
    slots_.resize(cap);
    for (Slot& s : old) {
      if (s.key == nullptr) continue;
      size_t i = probe(s.key);
      slots_[i].key = s.key;
      slots_[i].value = std::move(s.value);
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace pivrawf
