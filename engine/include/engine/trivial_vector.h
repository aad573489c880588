#pragma once
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

// A vector of plain bytes: a run of elements is copied in with one memcpy. std::vector copies a
// range element by element unless the type is trivial, and a variant never is (its default
// constructor is not), though it can be trivially copyable. Growing is out of line and cold: the
// draw list keeps its storage from frame to frame, so the common path holds no growth code.
template <class T>
class TrivialVector {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "elements are copied and dropped as bytes");

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    TrivialVector() = default;
    TrivialVector(const TrivialVector& other) { append(other.data(), other.size()); }
    TrivialVector& operator=(const TrivialVector& other) {
        if (this != &other) {
            clear();
            append(other.data(), other.size());
        }
        return *this;
    }
    TrivialVector(TrivialVector&& other) noexcept
        : begin_(std::exchange(other.begin_, nullptr)),
          end_(std::exchange(other.end_, nullptr)),
          capacityEnd_(std::exchange(other.capacityEnd_, nullptr)) {}
    TrivialVector& operator=(TrivialVector&& other) noexcept {
        if (this != &other) {
            release();
            begin_ = std::exchange(other.begin_, nullptr);
            end_ = std::exchange(other.end_, nullptr);
            capacityEnd_ = std::exchange(other.capacityEnd_, nullptr);
        }
        return *this;
    }
    ~TrivialVector() { release(); }

    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    std::size_t capacity() const { return static_cast<std::size_t>(capacityEnd_ - begin_); }
    bool empty() const { return end_ == begin_; }
    bool full() const { return end_ == capacityEnd_; }
    T* data() { return begin_; }
    const T* data() const { return begin_; }
    T* begin() { return begin_; }
    T* end() { return end_; }
    const T* begin() const { return begin_; }
    const T* end() const { return end_; }
    T& operator[](std::size_t i) { return begin_[i]; }
    const T& operator[](std::size_t i) const { return begin_[i]; }
    T& back() { return end_[-1]; }
    const T& back() const { return end_[-1]; }

    // Keeps the storage.
    void clear() { end_ = begin_; }
    void reserve(std::size_t count) {
        if (count > capacity()) reallocate(count);
    }
    // As for append, `args` must not refer into this vector: growing moves what they point at.
    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (end_ == capacityEnd_) [[unlikely]]
            grow(1);
        T* made = ::new (static_cast<void*>(end_)) T(std::forward<Args>(args)...);
        ++end_;
        return *made;
    }
    void push_back(const T& value) { emplace_back(value); }
    // Adds `count` elements copied from `from`, which must not lie inside this vector. A few are
    // copied in place; a call of memcpy pays for many.
    void append(const T* from, std::size_t count) {
        if (count * sizeof(T) > kCopiedInPlace) return appendMany(from, count);
        if (static_cast<std::size_t>(capacityEnd_ - end_) < count) [[unlikely]]
            grow(count);
        appendInPlace(from, count);
    }
    // Whether append() would copy `count` elements in place, in the room there is.
    bool fitsInPlace(std::size_t count) const {
        return count * sizeof(T) <= kCopiedInPlace &&
               static_cast<std::size_t>(capacityEnd_ - end_) >= count;
    }
    // append() when fitsInPlace(count).
    void appendInPlace(const T* from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) ::new (static_cast<void*>(end_ + i)) T(from[i]);
        end_ += count;
    }

private:
    static constexpr std::size_t kCopiedInPlace = 384;  // bytes

    [[gnu::noinline]] void appendMany(const T* from, std::size_t count) {
        if (static_cast<std::size_t>(capacityEnd_ - end_) < count) grow(count);
        std::memcpy(static_cast<void*>(end_), from, count * sizeof(T));
        end_ += count;
    }
    [[gnu::noinline, gnu::cold]] void grow(std::size_t more) {
        reallocate(std::max({size() + more, capacity() * 2, std::size_t{16}}));
    }
    void reallocate(std::size_t capacity) {
        const std::size_t count = size();
        T* moved = std::allocator<T>().allocate(capacity);
        if (count != 0) std::memcpy(static_cast<void*>(moved), begin_, count * sizeof(T));
        release();
        begin_ = moved;
        end_ = moved + count;
        capacityEnd_ = moved + capacity;
    }
    void release() {
        if (begin_) std::allocator<T>().deallocate(begin_, capacity());
        begin_ = end_ = capacityEnd_ = nullptr;
    }

    T* begin_ = nullptr;
    T* end_ = nullptr;
    T* capacityEnd_ = nullptr;
};

}  // namespace eng
