#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/ref.h"
#include "toolkit/findChild.h"

namespace {

eng::Node* child(eng::Node* parent, const std::string& name, int tag = eng::Node::INVALID_TAG) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    node->setTag(tag);
    parent->addChild(node);
    return node;
}

// root
//   first            (tag 3)
//     twin           (tag 7)
//     near           (tag 9)
//   second
//     inner
//       twin         (tag 7)   <- the later child's subtree is searched first
//   near             (tag 9)   <- a later sibling comes before an earlier one's subtree
class FindChild : public testing::Test {
protected:
    void SetUp() override {
        root = eng::Node::create();
        root->setName("root");
        root->setTag(1);
        eng::Node* first = child(root.get(), "first", 3);
        earlyTwin = child(first, "twin", 7);
        child(first, "near", 9);
        eng::Node* second = child(root.get(), "second");
        lateTwin = child(child(second, "inner"), "twin", 7);
        lastNear = child(root.get(), "near", 9);
    }

    eng::RefPtr<eng::Node> root;
    eng::Node* earlyTwin = nullptr;
    eng::Node* lateTwin = nullptr;
    eng::Node* lastNear = nullptr;
};

TEST_F(FindChild, TheNodeItselfComesFirst) {
    EXPECT_EQ(kt::findChild(root.get(), "root"), root.get());
    EXPECT_EQ(kt::findChild(root.get(), 1), root.get());
}

TEST_F(FindChild, TwoAlikeNamesGiveTheOneUnderTheLaterChild) {
    EXPECT_EQ(kt::findChild(root.get(), "twin"), lateTwin);
    EXPECT_EQ(kt::findChild(root.get(), 7), lateTwin);
    EXPECT_EQ(kt::findChild(root.get(), "near"), lastNear);
    EXPECT_EQ(kt::findChild(root.get(), 9), lastNear);
    // searched from the earlier child, its own twin is found
    EXPECT_EQ(kt::findChild(root->getChildByName("first"), "twin"), earlyTwin);
}

TEST_F(FindChild, NothingFound) {
    EXPECT_EQ(kt::findChild(root.get(), "Twin"), nullptr);  // byte for byte
    EXPECT_EQ(kt::findChild(root.get(), "twin "), nullptr);
    EXPECT_EQ(kt::findChild(root.get(), 42), nullptr);
    EXPECT_EQ(kt::findChild(nullptr, "twin"), nullptr);
    EXPECT_EQ(kt::findChild(nullptr, 7), nullptr);
}

}  // namespace
