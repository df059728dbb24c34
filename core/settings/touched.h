#pragma once
// A setting that remembers whether the user set it. A settings file without a key stays without
// it until the user touches what it keeps: only then is the key written.

#include <utility>

namespace core {

template <typename T>
class Touched {
 public:
  Touched() = default;
  explicit Touched(T value) : value_(std::move(value)) {}

  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }
  bool touched() const { return touched_; }

  // As the settings file gave it: not touched by that.
  void Load(T value) { value_ = std::move(value); }
  // The user set it, even to what it was.
  void Set(T value) {
    value_ = std::move(value);
    touched_ = true;
  }
  // The user changes it in place.
  T& Edit() {
    touched_ = true;
    return value_;
  }

 private:
  T value_{};
  bool touched_ = false;
};

}  // namespace core
