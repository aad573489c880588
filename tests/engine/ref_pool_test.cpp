/*
 * Checks who keeps a reference-counted object alive: the autorelease pool it is made in, a RefPtr,
 * or a parent node. A counter raised in the destructor shows the moment of deletion, and draining
 * a pool by hand takes away its reference, so what is left belongs to the other owners. Pools
 * nest, and a new object goes to the innermost.
 */
#include <gtest/gtest.h>

#include "engine/autorelease_pool.h"
#include "engine/node.h"
#include "engine/ref.h"

namespace {

// Counts its own destruction, so a test sees exactly when the last reference went.
class Tracked : public eng::Ref {
public:
    // The counter is held by reference and written on destruction, so it must outlive the object;
    // the tests declare it before the pool.
    explicit Tracked(int& deaths) : deaths_(deaths) {}
    ~Tracked() override { ++deaths_; }
    bool init(bool succeed) { return succeed; }

private:
    int& deaths_;
};

Tracked* makeTracked(int& deaths, bool succeed) {
    return eng::adoptObject(new Tracked(deaths), [&](Tracked& t) { return t.init(succeed); });
}

TEST(Ref, FactoryHandsBackOneAutoreleasedReferenceAndDeletesWhenInitFails) {
    int deaths = 0;
    eng::AutoreleasePool pool;
    Tracked* made = makeTracked(deaths, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1);
    EXPECT_TRUE(pool.contains(made));

    EXPECT_EQ(makeTracked(deaths, false), nullptr);
    EXPECT_EQ(deaths, 1);  // the failed one, at once
    // The failed object was deleted at once and left no entry behind that a later drain would
    // release again.
    EXPECT_EQ(pool.size(), 1u);

    pool.drain();
    EXPECT_EQ(deaths, 2);  // nobody retained the made one
}

TEST(Ref, AnOwnerThatRetainsKeepsTheObjectPastTheDrain) {
    int deaths = 0;
    eng::AutoreleasePool pool;
    Tracked* kept = makeTracked(deaths, true);
    eng::RefPtr<Tracked> owner(kept);
    EXPECT_EQ(kept->getReferenceCount(), 2);
    pool.drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(kept->getReferenceCount(), 1);

    // The copy adds a reference, so the count goes 1, 2, then 1 after the reset and 0 when copy is
    // cleared.
    eng::RefPtr<Tracked> copy = owner;
    owner.reset();
    EXPECT_EQ(deaths, 0);
    copy = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, NestedPoolsCollectInTheInnermostAndDrainWhenTheyEnd) {
    int deaths = 0;
    eng::AutoreleasePool outer;
    makeTracked(deaths, true);
    {
        eng::AutoreleasePool inner;
        EXPECT_EQ(&eng::AutoreleasePool::current(), &inner);
        makeTracked(deaths, true);
        makeTracked(deaths, true);
        EXPECT_EQ(outer.size(), 1u);
    }
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(&eng::AutoreleasePool::current(), &outer);
    outer.drain();
    EXPECT_EQ(deaths, 3);
}

TEST(Ref, ChildrenLiveAsLongAsTheirParentHoldsThem) {
    eng::AutoreleasePool pool;
    eng::RefPtr<eng::Node> parent(eng::Node::create());
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    pool.drain();
    EXPECT_EQ(child->getReferenceCount(), 1);  // the parent's
    EXPECT_EQ(child->getParent(), parent.get());
    // Without this reference the child would be deleted along with its parent, and the checks
    // below would read a dead object.
    eng::RefPtr<eng::Node> watcher(child);
    parent.reset();  // the parent goes, and lets go of the child
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1);
}

}  // namespace
