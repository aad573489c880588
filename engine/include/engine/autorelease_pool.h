#pragma once
#include <vector>

namespace eng {

class Ref;

// Collects autoreleased references and drops them when drained. Pools nest: constructing one
// makes it the current pool until it is destroyed (which drains it). A process-wide bottom
// pool always exists; the Director drains the current pool after every frame.
// Drawing thread only.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object);
    // Releases every collected reference; objects autoreleased while draining are kept for
    // the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

    static AutoreleasePool& current();

private:
    struct Bottom {};
    explicit AutoreleasePool(Bottom);

    std::vector<Ref*> objects_;
    std::vector<Ref*> releasing_;  // being released by drain()
    bool draining_ = false;
    AutoreleasePool* previous_ = nullptr;
};

}  // namespace eng
