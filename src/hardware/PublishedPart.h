#pragma once
// A component that readers on other threads reach through a pointer which the hardware thread
// may replace by a newly detected one. A replaced object is kept until the owner is freed: a
// reader that took the old pointer a moment before may still be reading it, and a replacement
// happens only when a late driver comes up, so at most a few objects are ever kept.
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace vsm {

template <class T>
class TPublishedPart {
 public:
  TPublishedPart() = default;
  // Only while no other thread can reach either side.
  TPublishedPart(TPublishedPart&& other) noexcept
      : current_(other.current_.exchange(nullptr)), owned_(std::move(other.owned_)) {}
  TPublishedPart& operator=(TPublishedPart&&) = delete;
  TPublishedPart& operator=(std::unique_ptr<T> part) {
    Publish(std::move(part));
    return *this;
  }

  // The object is complete before any reader can see it.
  void Publish(std::unique_ptr<T> part) {
    T* const next = part.get();
    owned_.push_back(std::move(part));
    current_.store(next, std::memory_order_release);
  }
  // Frees the current object and every replaced one; no reader may be left.
  void reset() {
    current_.store(nullptr, std::memory_order_release);
    owned_.clear();
  }

  T* get() const { return current_.load(std::memory_order_acquire); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  friend bool operator==(const TPublishedPart& part, std::nullptr_t) { return part.get() == nullptr; }
  friend bool operator!=(const TPublishedPart& part, std::nullptr_t) { return part.get() != nullptr; }

 private:
  std::atomic<T*> current_{nullptr};
  std::vector<std::unique_ptr<T>> owned_;
};

}  // namespace vsm
