#pragma once

#include <memory>
#include <type_traits>

// Base of everything in a scene that can die: game objects and components. It hands out a
// liveness token so that weak handles can tell, after destruction, that their target is gone.
class Object {
  public:
    Object() : alive_(std::make_shared<bool>(true)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { *alive_ = false; }

    // Expires when this object is destroyed.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

  private:
    std::shared_ptr<bool> alive_;
};

// A weak handle to a game object or component: reads as null once its target was destroyed.
// Never hold a raw pointer to a scene object across frames; hold a Ref.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) alive_ = static_cast<const Object*>(target)->aliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    // The target, or null once it was destroyed.
    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Compares the live targets, so any two refs to destroyed objects are equal.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<bool> alive_;
};
