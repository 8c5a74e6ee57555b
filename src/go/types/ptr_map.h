// Maps from syntax-tree nodes to the facts the checker records for
// nearly every expression of a file.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/ptr_map.h"
#include "go/ast.h"

namespace pivrawf::go::types {

using pivrawf::PtrMap;

// A map from syntax-tree nodes to small values: a dense table indexed by
// the nodes' arena serials, so that the facts about neighbouring nodes sit
// side by side, with a PtrMap for nodes whose serial is 0 or already taken
// by a node of another arena.
template <class K, class V>
class NodeMap {
  static_assert(std::is_pointer_v<K>);

 public:
  // Room for the serials of an arena of n nodes.
  void reserve(size_t n) {
    if (n + 1 > dense_.size()) dense_.resize(n + 1);
    hint_ = std::max(hint_, n + 1);
  }
  // Keeps every entry in the PtrMap: for maps with few entries spread over
  // a large tree, where a dense table would be mostly empty memory.
  void hashOnly() { hashOnly_ = true; }

  [[gnu::always_inline]] V* find(K key) {
    uint32_t s = key == nullptr ? 0 : key->serial();
    if (s != 0 && s < dense_.size() && dense_[s].key == key) return &dense_[s].value;
    return other_.size() == 0 ? nullptr : other_.find(key);
  }
  const V* find(K key) const { return const_cast<NodeMap*>(this)->find(key); }
  bool count(K key) const { return find(key) != nullptr; }
  const V& at(K key) const {
    const V* v = find(key);
    if (v == nullptr) throw std::out_of_range("NodeMap::at");
    return *v;
  }

  // Inserts a default value when absent. The common case, a node already
  // in the dense table, is inlined.
  [[gnu::always_inline]] V& operator[](K key) {
    uint32_t s = hashOnly_ ? 0 : key->serial();
    if (s != 0 && s < dense_.size()) {
      if (V* v = inSlot(dense_[s], key)) return *v;
    }
    return insert(key, s);
  }

  size_t size() const { return size_; }

  // Empties the map and gives its memory back.
  void release() {
    dense_ = std::vector<Slot>();
    other_ = PtrMap<K, V>();
    size_ = 0;
    hint_ = 0;
  }

 private:
  [[gnu::noinline]] V& insert(K key, uint32_t s) {
    if (s != 0) {
      if (s >= dense_.size()) dense_.resize(std::max<size_t>(s + 1, s < hint_ ? hint_ : dense_.size() * 2));
      if (V* v = inSlot(dense_[s], key)) return *v;
    }
    size_t before = other_.size();
    V& v = other_[key];
    size_ += other_.size() - before;
    return v;
  }

  struct Slot {
    K key = nullptr;
    V value{};
  };

  // The value of `key` in its dense slot, which a node seen for the first
  // time claims; null when another node holds the slot.
  [[gnu::always_inline]] V* inSlot(Slot& slot, K key) {
    if (slot.key == nullptr) {
      slot.key = key;
      ++size_;
    }
    return slot.key == key ? &slot.value : nullptr;
  }

  std::vector<Slot> dense_;
  PtrMap<K, V> other_;
  size_t size_ = 0;
  size_t hint_ = 0;
  bool hashOnly_ = false;
};

// A list whose elements never move: grows by whole chunks, so pointers to
// its elements stay valid while it lives.
template <class T>
class StableList {
 public:
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (chunks_.empty() || chunks_.back().size() == chunks_.back().capacity()) {
      chunks_.emplace_back();
      chunks_.back().reserve(chunks_.size() == 1 ? 64 : 1024);
    }
    return chunks_.back().emplace_back(std::forward<Args>(args)...);
  }
  void clear() { chunks_ = {}; }

 private:
  std::vector<std::vector<T>> chunks_;
};

// A short list kept inline up to N elements (the common case of one or
// two), on the heap beyond. T is a small trivially copyable type.
template <class T, size_t N>
class SmallList {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  void push_back(T v) {
    if (heap_.empty() && size_ < N) {
      inline_[size_++] = v;
      return;
    }
    if (heap_.empty()) heap_.assign(inline_, inline_ + size_);
    heap_.push_back(v);
    ++size_;
  }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return heap_.empty() ? inline_ : heap_.data(); }
  const T* data() const { return heap_.empty() ? inline_ : heap_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }

 private:
  T inline_[N]{};
  std::vector<T> heap_;
  size_t size_ = 0;
};

}  // namespace pivrawf::go::types
