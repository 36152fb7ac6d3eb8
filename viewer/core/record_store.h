// The scene's record store: records are carved out of large blocks, one
// after another, and all released together with the store. A record never
// moves, costs no per-record allocation overhead, and the store's memory is
// close to the records' own size.
//
// Records are made by one thread, except that reading threads may take
// blocks of their own (`shared_block`) and fill them with records that the
// scene takes over later.
#pragma once

#include <cstddef>
#include <mutex>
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
      if (b.aligned)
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

  // A block of `bytes` (kSharedBlock unless smaller blocks are asked for),
  // aligned for any record, for records made on another thread; nullptr
  // when no memory can be had. Safe to call from any thread, also while
  // records are made.
  static constexpr std::size_t kSharedBlock = std::size_t(2) << 20;
  char* shared_block(std::size_t bytes = kSharedBlock) noexcept {
    const bool aligned = bytes >= kHugePage;
    try {
      char* b = aligned ? obtain_aligned(bytes) : static_cast<char*>(::operator new(bytes));
      std::lock_guard lock(blocks_mutex_);
      try {
        blocks_.push_back(Block{b, aligned});
      } catch (const std::bad_alloc&) {
        if (aligned)
          ::operator delete(b, std::align_val_t(kHugePage));
        else
          ::operator delete(b);
        return nullptr;
      }
      reserved_ += bytes;
      return b;
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }

  std::size_t bytes_reserved() const {
    std::lock_guard lock(blocks_mutex_);
    return reserved_;
  }

 private:
  // Blocks grow from 4 KiB to 4 MiB, so that a small scene stays small and a
  // large one wastes at most part of one block.
  static constexpr std::size_t kFirstBlock = 4096;
  static constexpr std::size_t kLargestBlock = std::size_t(4) << 20;
  static constexpr std::size_t kHugePage = std::size_t(2) << 20;
  static_assert(std::size_t(kFirstBlock) << 10 == kLargestBlock, "block sizes double up to the largest");

  struct Block {
    void* p;
    bool aligned;  // obtained aligned to kHugePage
  };

  // A block aligned to the system's huge pages and offered to it as such:
  // a large scene then takes far fewer page faults.
  static char* obtain_aligned(std::size_t size) {
    char* b = static_cast<char*>(::operator new(size, std::align_val_t(kHugePage)));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(b, size, MADV_HUGEPAGE);
#endif
    return b;
  }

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
    const bool aligned = cap == kLargestBlock;
    std::lock_guard lock(blocks_mutex_);
    blocks_.reserve(blocks_.size() + 1);  // may throw: nothing changed yet
    char* b = aligned ? obtain_aligned(cap) : static_cast<char*>(::operator new(cap));
    blocks_.push_back(Block{b, aligned});
    cur_ = b;
    cap_ = cap;
    used_ = 0;
    reserved_ += cap;
  }

  mutable std::mutex blocks_mutex_;  // blocks_ and reserved_
  std::vector<Block> blocks_;
  std::size_t reserved_ = 0;
  // The block records are made in, by the thread that makes them.
  char* cur_ = nullptr;
  std::size_t cap_ = 0;
  std::size_t used_ = 0;
};

}  // namespace trelvix
