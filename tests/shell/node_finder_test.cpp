/*
 * Pins down how NodeFinder looks up children by name and kind and how it reports misses. Each test
 * runs lookups against one small tree and then compares the results, complete() and the captured
 * log. By default a miss is logged as it happens; with Report::AllTogether the misses are held
 * back until complete() writes them in one line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/node.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "support/log_capture.h"
#include "toolkit/NodeFinder.h"

namespace {

using kt::NodeFinder;

// page
//   title  (a text)
//   box    (a plain node)
class NodeFinderTest : public testing::Test {
protected:
    void SetUp() override {
        page = eng::Node::create();
        page->setName("page");
        title = eng::ui::Text::create("hello", "", 20);
        title->setName("title");
        page->addChild(title);
        box = eng::Node::create();
        box->setName("box");
        page->addChild(box);
    }

    // Counts lines, not occurrences: the comparison adds 0 or 1, so a line holding the name twice
    // still counts once.
    int linesAbout(const std::string& name) const {
        int count = 0;
        for (const std::string& line : log.lines()) count += line.find(name) != std::string::npos;
        return count;
    }

    LogCapture log;
    // Holds the tree; title and box below are plain pointers that stay valid because the page
    // keeps them as children.
    eng::RefPtr<eng::Node> page;
    eng::ui::Text* title = nullptr;
    eng::Node* box = nullptr;
};

TEST_F(NodeFinderTest, FindsByNameAndKindWithoutALine) {
    NodeFinder nodes("panel: \"page\"");
    EXPECT_EQ(nodes.find(page.get(), "box"), box);
    EXPECT_EQ(nodes.find<eng::ui::Text>(page.get(), "title"), title);
    EXPECT_TRUE(nodes.complete());
    EXPECT_TRUE(log.lines().empty());
}

// A missing node and one of another kind are both misses, each named once however often it is
// looked up; a null scope answers null and leaves the line to whoever missed the scope.
TEST_F(NodeFinderTest, NamesEachMissOnce) {
    NodeFinder nodes("panel: \"page\"");
    for (int again = 0; again < 3; ++again) {
        EXPECT_EQ(nodes.find(page.get(), "gone"), nullptr);
        EXPECT_EQ(nodes.find<eng::ui::Text>(page.get(), "box"), nullptr);
        EXPECT_EQ(nodes.find(nullptr, "orphan"), nullptr);
    }
    EXPECT_FALSE(nodes.complete());
    EXPECT_TRUE(log.contains(
        "ktGame: panel: \"page\" lacks the node \"gone\" under \"page\" (or it is of another "
        "kind)"));
    EXPECT_EQ(linesAbout("\"gone\""), 1);
    EXPECT_EQ(linesAbout("\"box\""), 1);
    EXPECT_EQ(linesAbout("orphan"), 0);
}

TEST_F(NodeFinderTest, AllTogetherNamesEveryMissInOneLineAtComplete) {
    NodeFinder nodes("main screen: \"x.csb\"", NodeFinder::Report::AllTogether);
    nodes.find(page.get(), "gone");
    // This lookup succeeds. "box" becomes a miss only on the next line, where a Text is asked for.
    nodes.find(page.get(), "box");
    nodes.find<eng::ui::Text>(page.get(), "box");
    nodes.find(page.get(), "gone");
    EXPECT_TRUE(log.lines().empty()) << "nothing before complete()";
    EXPECT_FALSE(nodes.complete());
    // Asking again still answers false but must not write the line a second time.
    EXPECT_FALSE(nodes.complete());
    ASSERT_EQ(log.lines().size(), 1u) << "one line, once";
    // Names stand in the order they were first missed, and "gone", looked up twice, appears once.
    EXPECT_EQ(log.lines()[0],
              "ktGame: main screen: \"x.csb\" lacks these nodes (or they are of another kind): "
              "\"gone\", \"box\"");
}

}  // namespace
