#pragma once
// Work over a long run of rows shared out to a few threads; what a part makes is the part's own.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace core {

inline constexpr int kMostParts = 4;

// Calls work(part, first, last) for parts of [first, last) that cover it in order, part 0 ..
// n - 1, and returns n. A run shorter than 2 * minPart rows is one part, and there are never more
// than four parts; the parts run on threads of their own where the system gives them, part 0 on
// the calling thread. An exception from work is passed on once every part has ended.
template <class Work>
int ForEachPart(int first, int last, int minPart, Work&& work) {
  const long long rows = std::max(0, last - first);
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int parts = static_cast<int>(std::min<long long>({kMostParts, cores, std::max(1LL, rows / std::max(1, minPart))}));
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
  auto run = [&](int part) {
    const int from = first + static_cast<int>(rows * part / parts);
    const int to = first + static_cast<int>(rows * (part + 1) / parts);
    try {
      work(part, from, to);
    } catch (...) {
      errors[static_cast<std::size_t>(part)] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  for (int part = 1; part < parts; ++part) {
    try {
      threads.emplace_back(run, part);
    } catch (const std::system_error&) {
      run(part);  // no thread to spare: this one does it
    }
  }
  run(0);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  return parts;
}

}  // namespace core
