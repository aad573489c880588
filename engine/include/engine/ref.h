#pragma once
#include <new>
#include <utility>

namespace eng {

// Intrusive reference count of every scene-graph object. A new object starts with one
// reference; the last release() deletes it. autorelease() hands one reference to the current
// autorelease pool, which drops it after the frame (see autorelease_pool.h).
// Counts are not atomic: scene-graph objects belong to the drawing thread.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++referenceCount_; }
    // Inline while others hold it too (the common case of a RefPtr let go).
    void release() {
        if (referenceCount_ > 1) {
            --referenceCount_;
            return;
        }
        releaseLast();
    }
    Ref* autorelease();
    int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    void releaseLast();
    int referenceCount_ = 1;
};

// Holds one reference for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) {  // NOLINT: implicit on purpose, like a raw pointer
        if (object_) object_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.object_) {}
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    void reset() {
        if (object_) std::exchange(object_, nullptr)->release();
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const RefPtr& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

// The factory pattern of every scene-graph class: allocate, run init(args...), and hand back
// the object with one autoreleased reference; null (and the object deleted) when init fails.
//   static MyNode* create(int kind) { return eng::createObject<MyNode>(kind); }
// T needs a default constructor reachable from here (declare `friend` or make it public).
template <class T, class... InitArgs>
T* createObject(InitArgs&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<InitArgs>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same for an object already constructed with `new` (for constructors with arguments).
template <class T, class Init>
T* adoptObject(T* object, Init&& init) {
    if (object && init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace eng
