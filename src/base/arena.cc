#include "base/arena.h"

#include <algorithm>

namespace pivrawf {

BumpArena::~BumpArena() {
  for (auto it = finalizers_.rbegin(); it != finalizers_.rend(); ++it) it->fn(it->p);
}

void* BumpArena::allocateInNewBlock(size_t size, size_t align) {
  // Blocks grow with the use, so a large input needs few of them.
  size_t block = std::max<size_t>(blocks_.size() < 4 ? 64 * 1024 : 512 * 1024, size + align);
  blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[block]));
  cur_ = blocks_.back().get();
  left_ = block;
  size_t pad = (0 - reinterpret_cast<uintptr_t>(cur_)) & (align - 1);
  std::byte* p = cur_ + pad;
  cur_ = p + size;
  left_ -= size + pad;
  return p;
}

}  // namespace pivrawf
