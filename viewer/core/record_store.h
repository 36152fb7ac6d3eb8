// The scene's record store: records are carved out of large blocks, one
// after another, and all released together with the store. A record never
// moves, costs no per-record allocation overhead, and the store's memory is
// close to the records' own size.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <vector>

namespace trelvix {

class RecordStore {
 public:
  RecordStore() = default;
  ~RecordStore() {
    for (void* b : blocks_) ::operator delete(b);
  }
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // A new value-initialised record. Throws std::bad_alloc when no memory can
  // be obtained; the store is unchanged then.
  template <class T>
  T* make() {
    static_assert(std::is_trivially_destructible_v<T>, "records are released without destructors");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* p = allocate(sizeof(T), alignof(T));
    return ::new (p) T();
  }

  std::size_t bytes_reserved() const { return reserved_; }

 private:
  // Blocks grow from 4 KiB to 4 MiB, so that a small scene stays small and a
  // large one wastes at most part of one block.
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kLargestBlock = std::size_t(4) << 20;

  void* allocate(std::size_t size, std::size_t align) {
    std::size_t at = (used_ + align - 1) & ~(align - 1);
    if (cur_ == nullptr || at + size > cap_) {
      new_block(size);
      at = 0;
    }
    used_ = at + size;
    return cur_ + at;
  }

  void new_block(std::size_t at_least) {
    std::size_t cap = cap_ == 0 ? kFirstBlock : (cap_ < kLargestBlock ? cap_ * 2 : kLargestBlock);
    if (cap < at_least) cap = at_least;
    blocks_.reserve(blocks_.size() + 1);  // may throw: nothing changed yet
    char* b = static_cast<char*>(::operator new(cap));
    blocks_.push_back(b);
    cur_ = b;
    cap_ = cap;
    used_ = 0;
    reserved_ += cap;
  }

  std::vector<void*> blocks_;
  char* cur_ = nullptr;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  std::size_t reserved_ = 0;
};

}  // namespace trelvix
