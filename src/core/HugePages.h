#pragma once
// Memory for large arrays that are filled soon after they are made. Each fresh 4 KiB page costs a
// fault that takes far longer than clearing it; a huge page is one fault for 2 MiB.
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace core {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Zeroed memory of at least bytes, in huge pages where the system gives them (all but the part
// after the last whole huge page).
void* AllocateHugePages(std::size_t bytes);
void FreeHugePages(void* p, std::size_t bytes) noexcept;

// Small arrays come from the heap, those of a huge page or more from huge pages.
template <class T>
struct HugePageAllocator {
  using value_type = T;
  HugePageAllocator() = default;
  template <class U>
  HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (n * sizeof(T) < kHugePageBytes) return std::allocator<T>().allocate(n);
    return static_cast<T*>(AllocateHugePages(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kHugePageBytes) std::allocator<T>().deallocate(p, n);
    else FreeHugePages(p, n * sizeof(T));
  }
  template <class U>
  bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const HugePageAllocator<U>&) const noexcept { return false; }
};

// Bytes that are written in place and never move.
class ByteBlock {
 public:
  ByteBlock() = default;
  explicit ByteBlock(std::size_t size) : data_(HugePageAllocator<char>().allocate(size)), size_(size) {}
  ByteBlock(ByteBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  ByteBlock& operator=(ByteBlock&& other) noexcept {
    if (this != &other) {
      Free();
      data_ = std::exchange(other.data_, nullptr);
      size_ = std::exchange(other.size_, 0);
    }
    return *this;
  }
  ~ByteBlock() { Free(); }

  char* data() const { return data_; }
  std::size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  void Free() noexcept {
    if (data_) HugePageAllocator<char>().deallocate(data_, size_);
    data_ = nullptr;
    size_ = 0;
  }

  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace core
