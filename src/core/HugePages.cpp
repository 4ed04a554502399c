#include "core/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace core {

namespace {

std::size_t Rounded(std::size_t bytes) { return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes; }

}  // namespace

void* AllocateHugePages(std::size_t bytes) {
  const std::size_t length = Rounded(bytes);
  if (length < bytes) throw std::bad_alloc();
  // One huge page more than asked, so that the memory can start on a huge-page bound; the rest
  // is given back.
  void* m = ::mmap(nullptr, length + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (m == MAP_FAILED) throw std::bad_alloc();
  char* const base = static_cast<char*>(m);
  char* const data = reinterpret_cast<char*>(Rounded(reinterpret_cast<std::uintptr_t>(base)));
  if (data > base) ::munmap(base, static_cast<std::size_t>(data - base));
  const std::size_t tail = kHugePageBytes - static_cast<std::size_t>(data - base);
  if (tail > 0) ::munmap(data + length, tail);
  // The part after the last whole huge page of bytes stays in small pages: written, a huge page
  // there would be resident beyond what was asked for.
  ::madvise(data, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
  return data;
}

void FreeHugePages(void* p, std::size_t bytes) noexcept {
  if (p) ::munmap(p, Rounded(bytes));
}

}  // namespace core
