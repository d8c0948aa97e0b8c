// A callable held in place: like std::function, but what it calls lives inside the
// object (at most `Capacity` bytes of captures, checked when compiled), so making,
// moving and calling one never touches the heap. For callbacks made many times a
// frame (tweens, delayed calls). Move-only.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace fl {

template <class Signature, size_t Capacity = 48> class InlineFunction;

template <class R, class... Args, size_t Capacity> class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class Fn = std::decay_t<F>>
    requires(!std::is_same_v<Fn, InlineFunction> && std::is_invocable_r_v<R, Fn&, Args...>)
  InlineFunction(F&& f) {
    static_assert(sizeof(Fn) <= Capacity, "the callable's captures do not fit: capture less or raise the capacity");
    static_assert(alignof(Fn) <= alignof(std::max_align_t), "the callable is over-aligned");
    if constexpr (std::is_constructible_v<bool, const Fn&>)
      if (!static_cast<bool>(f)) return;  // an empty std::function or a null pointer stays empty
    ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(f));
    ops_ = &opsFor<Fn>;
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const {
    return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
  }

 private:
  struct Ops {
    R (*call)(void* self, Args&&... args);
    void (*moveTo)(void* self, void* to);  // move-constructs at `to`, then destroys self
    void (*destroy)(void* self);
  };
  template <class Fn>
  static constexpr Ops opsFor = {
      [](void* self, Args&&... args) -> R { return (*static_cast<Fn*>(self))(std::forward<Args>(args)...); },
      [](void* self, void* to) {
        ::new (to) Fn(std::move(*static_cast<Fn*>(self)));
        static_cast<Fn*>(self)->~Fn();
      },
      [](void* self) { static_cast<Fn*>(self)->~Fn(); },
  };

  void Reset() {
    if (ops_) ops_->destroy(storage_);
    ops_ = nullptr;
  }
  void TakeFrom(InlineFunction& other) {
    if (!other.ops_) return;
    other.ops_->moveTo(other.storage_, storage_);
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }

  // The pointer first: a check for emptiness reads the object's first bytes, next to
  // whatever its holder keeps before it.
  const Ops* ops_ = nullptr;
  alignas(std::max_align_t) unsigned char storage_[Capacity];
};

}  // namespace fl
