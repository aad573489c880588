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
    std::vector<Ref*> releasing;
    releasing.swap(objects_);
    for (Ref* object : releasing) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace eng
