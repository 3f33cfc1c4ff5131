#pragma once
#include <memory>

namespace sl {

class Object;

// A reference to a scene object that reads as empty once the object is gone.
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    explicit ObjRef(std::weak_ptr<Object> p) : p_(std::move(p)), raw_(p_.lock().get()) {}
    ObjRef(Object* o);   // empty for nullptr
    ObjRef(Object& o);

    // nullptr once destroyed or removed. The scene holds the only owning
    // reference, so a live count is enough: no lock, no atomic write.
    Object* get() const { return p_.expired() ? nullptr : raw_; }
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjRef& o) const { return get() == o.get(); }
    bool operator==(const Object* o) const { return get() == o; }

private:
    std::weak_ptr<Object> p_;
    Object* raw_ = nullptr;
};

// A reference to a component; empty once its object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* c);
    T* get() const { return owner_.get() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    Object* object() const { return owner_.get(); }

private:
    ObjRef owner_;
    T* ptr_ = nullptr;
};

}  // namespace sl
