// Bump allocation for many small objects that die together.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace pivrawf {

// Hands out memory from growing blocks and frees it all at once. Objects
// made with make() that own memory are destroyed, newest first, when the
// arena goes away; the others are simply dropped with their block.
class BumpArena {
 public:
  BumpArena() = default;
  BumpArena(const BumpArena&) = delete;
  BumpArena& operator=(const BumpArena&) = delete;
  ~BumpArena();

  template <class T, class... Args>
  T* make(Args&&... args) {
    T* p = new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>) {
      finalizers_.push_back({p, [](void* q) { static_cast<T*>(q)->~T(); }});
    }
    return p;
  }

  // `align` is a power of two. The memory is not zeroed.
  void* allocate(size_t size, size_t align) {
    size_t pad = (0 - reinterpret_cast<uintptr_t>(cur_)) & (align - 1);
    if (cur_ == nullptr || size + pad > left_) return allocateInNewBlock(size, align);
    std::byte* p = cur_ + pad;
    cur_ = p + size;
    left_ -= size + pad;
    return p;
  }

 private:
  void* allocateInNewBlock(size_t size, size_t align);

  struct Finalizer {
    void* p;
    void (*fn)(void*);
  };
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* cur_ = nullptr;
  size_t left_ = 0;
  std::vector<Finalizer> finalizers_;
};

}  // namespace pivrawf
