#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace kt {

// A list kept in the order its entries came, for entries that mostly leave in that order too
// (the coins flying to the counter arrive in the order they were sent). Erasing an entry moves
// the entries on its shorter side, so the oldest leaves without the others moving, where a vector
// would move every entry behind it. The room left at the front is taken back once it is as large
// as the list itself: a list that stays about the same size stops growing.
template <class T>
class ArrivalList {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    std::size_t size() const { return items_.size() - head_; }
    bool empty() const { return head_ == items_.size(); }
    T& operator[](std::size_t i) { return items_[head_ + i]; }
    const T& operator[](std::size_t i) const { return items_[head_ + i]; }
    iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    const_iterator end() const { return items_.end(); }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (head_ > 0 && head_ >= size()) {
            items_.erase(items_.begin(), begin());
            head_ = 0;
        }
        return items_.emplace_back(std::forward<Args>(args)...);
    }
    // The entry is let go here, as a vector's erase lets it go.
    void erase(std::size_t i) {
        const iterator at = begin() + static_cast<std::ptrdiff_t>(i);
        if (i < size() / 2) {
            std::move_backward(begin(), at, at + 1);
            items_[head_] = T{};
            ++head_;
        } else {
            items_.erase(at);
        }
    }
    void clear() {
        items_.clear();
        head_ = 0;
    }

private:
    std::vector<T> items_;
    std::size_t head_ = 0;  // the entries before it have left (each holds a T{})
};

}  // namespace kt
