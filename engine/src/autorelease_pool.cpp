#include "engine/autorelease_pool.h"

#include <algorithm>

#include "engine/ref.h"

namespace eng {
namespace {
AutoreleasePool* currentPool = nullptr;
}

AutoreleasePool::AutoreleasePool(Bottom) {
    currentPool = this;
}

AutoreleasePool::AutoreleasePool() : previous_(&current()) {
    currentPool = this;
}

AutoreleasePool::~AutoreleasePool() {
    drain();
    // Objects autoreleased while draining went back into this pool; drain until it is empty.
    while (!objects_.empty()) drain();
    if (currentPool == this) currentPool = previous_;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool bottom{Bottom{}};
    if (!currentPool) currentPool = &bottom;
    return *currentPool;
}

void AutoreleasePool::add(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::drain() {
    if (draining_) {  // a release that drains again: the outer drain holds the spare list
        std::vector<Ref*> releasing;
        releasing.swap(objects_);
        for (Ref* object : releasing) object->release();
        return;
    }
    // The two lists trade places, so both keep their storage from frame to frame; what the
    // releases autorelease goes into the other one.
    draining_ = true;
    objects_.swap(releasing_);
    for (Ref* object : releasing_) object->release();
    releasing_.clear();
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
