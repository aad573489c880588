/*
 * Deletes an object when its last reference goes, or hands it to the current autorelease pool.
 */
#include "engine/ref.h"

#include "engine/autorelease_pool.h"
#include "engine/log.h"

namespace eng {

void Ref::releaseLast() {
    // A count already at zero is logged and left there, so it never goes negative.
    if (referenceCount_ <= 0) {
        log(LogLevel::Error, "engine", "release() of an object that has no reference left");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

}  // namespace eng
