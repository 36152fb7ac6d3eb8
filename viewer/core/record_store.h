// The scene's record store: records are carved out of large blocks, one
// after another, and all released together with the store. A record never
// moves, costs no per-record allocation overhead, and the store's memory is
// close to the records' own size.
#pragma once

#include <cstddef>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <type_traits>
#include <utility>
#include <vector>

namespace trelvix {

class RecordStore {
 public:
  RecordStore() = default;
  ~RecordStore() {
    for (const Block& b : blocks_) {
      if (b.large)
        ::operator delete(b.p, std::align_val_t(kHugePage));
      else
        ::operator delete(b.p);
    }
  }
  RecordStore(const RecordStore&) = delete;
  RecordStore& operator=(const RecordStore&) = delete;

  // A new record, value-initialised or initialised from `fields` in their
  // order (each byte is written once). Throws std::bad_alloc when no memory
  // can be obtained; the store is unchanged then.
  template <class T, class... Fields>
  T* make(Fields&&... fields) {
    static_assert(std::is_trivially_destructible_v<T>, "records are released without destructors");
    static_assert(alignof(T) <= alignof(std::max_align_t));
    void* p = allocate(sizeof(T), alignof(T));
    if constexpr (sizeof...(Fields) == 0)
      return ::new (p) T();
    else
      return ::new (p) T{std::forward<Fields>(fields)...};
  }

  std::size_t bytes_reserved() const { return reserved_; }

 private:
  // Blocks grow from 4 KiB to 4 MiB, so that a small scene stays small and a
  // large one wastes at most part of one block.
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kLargestBlock = std::size_t(4) << 20;
  static constexpr std::size_t kHugePage = std::size_t(2) << 20;
  static_assert(std::size_t(kFirstBlock) << 10 == kLargestBlock, "block sizes double up to the largest");

  struct Block {
    void* p;
    bool large;
  };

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
    // The largest blocks are aligned to the system's huge pages and offered
    // to it as such: a large scene then takes far fewer page faults.
    const bool large = cap == kLargestBlock;
    char* b = static_cast<char*>(large ? ::operator new(cap, std::align_val_t(kHugePage)) : ::operator new(cap));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (large) madvise(b, cap, MADV_HUGEPAGE);
#endif
    blocks_.push_back(Block{b, large});
    cur_ = b;
    cap_ = cap;
    used_ = 0;
    reserved_ += cap;
  }

  std::vector<Block> blocks_;
  char* cur_ = nullptr;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
  std::size_t reserved_ = 0;
};

}  // namespace trelvix
