/*
 * Drives a clipping panel and a vertical list through the fixture's app, with steps, taps and
 * drags, and reads back positions, events and draw commands. The list tests share one list, 200 x
 * 100 with a margin of 5, and fill it with plain rows. Their numbers rest on one rule: the inner
 * container's y is 100 less its height when the list is at its top, and 0 when it is at its
 * bottom. Dragging upwards raises that y. Adding or resizing items takes effect at the next
 * layout, so the tests force one, jump or step before they read positions.
 */
#include <string>
#include <vector>

#include <variant>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using eng::Size;
using eng::Vec2;
using eng::ui::ListView;
using eng::ui::Panel;

// The width equals the list's own, so only the height matters to the stacking; the name lets a
// test recognise the row by its place.
Panel* row(const std::string& name, float height) {
    Panel* panel = Panel::create();
    panel->setName(name);
    panel->setContentSize({200, height});
    return panel;
}

TEST_F(UiTest, AClippingPanelDrawsItsBackgroundAndChildrenInsideItsClip) {
    Panel* panel = Panel::create();
    panel->setContentSize({200, 100});
    panel->setPosition(50, 60);
    panel->setBackgroundColor({10, 20, 30}, 100);
    panel->setClippingEnabled(true);
    auto* image = eng::ui::ImageView::create("button.png");
    panel->addChild(image);
    scene->addChild(panel);
    app.step();
    const auto& commands = app.lastDrawList().commands;
    // The order is the point here: the background comes after the clip is pushed and the child
    // before it is popped, so both are cut to the panel. The clip's rectangle is in scene
    // coordinates, with the panel's position as its origin.
    ASSERT_EQ(commands.size(), 4u);
    const auto* clip = std::get_if<eng::PushClip>(&commands[0]);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->rect, eng::Rect(50, 60, 200, 100));
    const auto* background = std::get_if<eng::DrawRect>(&commands[1]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->color, eng::Color4B(10, 20, 30, 100));
    EXPECT_TRUE(std::holds_alternative<eng::DrawImage>(commands[2]));
    EXPECT_TRUE(std::holds_alternative<eng::PopClip>(commands[3]));

    // Without children the panel is a leaf of the tree, and its background is still clipped.
    image->removeFromParent();
    app.step();
    const auto& alone = app.lastDrawList().commands;
    ASSERT_EQ(alone.size(), 3u);
    EXPECT_TRUE(std::holds_alternative<eng::PushClip>(alone[0]));
    EXPECT_TRUE(std::holds_alternative<eng::DrawRect>(alone[1]));
    EXPECT_TRUE(std::holds_alternative<eng::PopClip>(alone[2]));
}

class ListTest : public UiTest {
protected:
    // The fixture's base is constructed first, so the scene already exists when the list is added
    // to it.
    ListTest() {
        list = ListView::create();
        list->setContentSize({200, 100});
        list->setPosition(100, 500);  // the view covers 100..300, 500..600
        list->setItemsMargin(5);
        scene->addChild(list);
    }
    ListView* list = nullptr;
};

TEST_F(ListTest, StacksItemsFromTheTopWithTheMargin) {
    list->pushBackCustomItem(row("a", 60));
    list->pushBackCustomItem(row("c", 40));
    list->insertCustomItem(row("b", 0), 1);  // a zero-sized item takes no room
    list->forceDoLayout();
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(1)->getName(), "b");
    EXPECT_EQ(list->getIndex(list->getItem(2)), 2);

    // The empty row still costs a margin: without it the height would be 60 + 5 + 40 = 105.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 110));  // 60 + 0 + 40 + 2 margins
    // Panels sit on their lower-left corners: tops at 110, 45 and 40.
    EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 50));
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 45));
    EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));

    list->jumpToTop();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -10));
    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));

    list->removeItem(0);
    list->removeItem(7);  // out of range: nothing
    list->forceDoLayout();
    EXPECT_EQ(list->getItemCount(), 2u);
    // The two rows left need only 0 + 5 + 40 = 45, so the container is held at the view's height
    // of 100 and the rows hang from its top.
    EXPECT_EQ(list->getInnerContainerSize(), Size(200, 100));  // never below the view
    EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 55));   // top of the view: 100 - 5 - 40
}

TEST_F(ListTest, AnItemResizedByTheCodeMovesTheOthersOnTheNextLayout) {
    for (int i = 0; i < 9; ++i) list->pushBackCustomItem(row("hero_" + std::to_string(i), 50));
    list->jumpToTop();
    // No layout was asked for by hand: the jump above has already brought the sizes up to date.
    EXPECT_EQ(list->getInnerContainerSize().height, 9 * 50 + 8 * 5);
    for (int i = 3; i < 9; ++i) {
        list->getItem(i)->setVisible(false);
        list->getItem(i)->setContentSize(Size::ZERO);
    }
    list->requestDoLayout();
    app.step();  // laid out before drawing
    // The six hidden rows give up their height but keep their margins, so all 8 gaps still count:
    // 150 + 40 = 190.
    EXPECT_EQ(list->getInnerContainerSize().height, 3 * 50 + 8 * 5);
    list->jumpToItem(1);
    // Row 1 starts 50 + 5 = 55 below the top of the 190-high container, at height 135. Bringing
    // that edge to the view's top at 100 gives y = -35.
    EXPECT_EQ(list->getInnerContainerPosition().y, 100 - (190 - 55));
}

TEST_F(ListTest, ClonedRowsKeepTheirContentButNotTheirCallbacks) {
    Panel* templateRow = row("hero", 80);
    auto* label = eng::ui::Text::create("name", "", 20);
    label->setName("name");
    templateRow->addChild(label);
    auto* button = eng::ui::Button::create("button.png", "button_down.png");
    button->setName("levelup_01");
    button->setTitleText("Buy");
    button->setPosition(100, 40);
    int presses = 0;
    button->addTouchEventListener([&](eng::ui::Widget*, eng::ui::TouchEventType) { ++presses; });
    templateRow->addChild(button);
    list->pushBackCustomItem(templateRow);

    // The template is already item 0 when it is copied, so the copies become items 1 and 2.
    for (int k = 1; k <= 2; ++k) {
        eng::ui::Widget* copy = templateRow->clone();
        copy->setName("hero_" + std::to_string(k));
        list->pushBackCustomItem(copy);
    }
    templateRow->setName("hero_0");
    list->jumpToTop();
    ASSERT_EQ(list->getItemCount(), 3u);
    // The children keep their names when cloned, so each row has its own "levelup_01", and the
    // search has to start at one row instead of the whole list.
    auto* copiedButton =
        dynamic_cast<eng::ui::Button*>(eng::layout::findNode(list->getItem(2), "levelup_01"));
    ASSERT_NE(copiedButton, nullptr);
    EXPECT_EQ(copiedButton->getTitleText(), "Buy");
    EXPECT_EQ(copiedButton->getPressedPicture().getName(), "button_down.png");
    EXPECT_EQ(copiedButton->getPosition(), Vec2(100, 40));
    auto* copiedLabel =
        dynamic_cast<eng::ui::Text*>(eng::layout::findNode(list->getItem(1), "name"));
    ASSERT_NE(copiedLabel, nullptr);
    EXPECT_EQ(copiedLabel->getString(), "name");
    EXPECT_EQ(list->getItem(1)->getContentSize(), Size(200, 80));

    app.tap(button->convertToWorldSpace(Vec2(50, 20)));  // the template row's button
    app.tap(copiedButton->convertToWorldSpace(Vec2(50, 20)));
    EXPECT_EQ(presses, 2);  // began and ended, from the template only
}

TEST_F(ListTest, DraggingFromAButtonScrollsTheListAndCancelsTheButton) {
    std::vector<std::string> heard;
    for (int i = 0; i < 4; ++i) {
        Panel* item = row("row" + std::to_string(i), 60);
        auto* button = eng::ui::Button::create("button.png");
        button->setPosition(100, 30);
        button->addTouchEventListener([&heard](eng::ui::Widget*, eng::ui::TouchEventType type) {
            heard.push_back(type == eng::ui::TouchEventType::ENDED      ? "ended"
                            : type == eng::ui::TouchEventType::CANCELED ? "canceled"
                            : type == eng::ui::TouchEventType::BEGAN    ? "began"
                                                                        : "moved");
        });
        item->addChild(button);
        list->pushBackCustomItem(item);
    }
    list->jumpToTop();  // inner 255 high; at the top its y is 100 - 255
    const float top = list->getInnerContainerPosition().y;
    EXPECT_EQ(top, -155);

    app.press({200, 570});  // the first row's button
    app.move({200, 575});   // within the threshold: still the button's
    EXPECT_EQ(list->getInnerContainerPosition().y, top);
    app.move({200, 600});  // beyond: the list takes the drag
    app.move({200, 640});
    app.release({200, 640});
    // The button hears the small move, and once the list takes the drag it gets a single
    // "canceled": no further moves and no "ended", so the release does not count as a press.
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "moved", "canceled"}));
    // The list counts from 575, the last point that was still the button's, and not from the press
    // at 570: 640 - 575 = 65.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 65);

    list->jumpToBottom();
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    // At the bottom the last row covers 500..560 and its button is centred at 530. The drag of 100
    // would lift the container to y = 100, but 0 is its upper limit.
    app.press({200, 520});
    app.move({200, 620});  // dragging up past the bottom edge stops at it
    app.release({200, 620});
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);

    heard.clear();
    app.tap({200, 530});  // a plain tap still reaches the button under it
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ListTest, ADragHeardThroughAButtonThatDoesNotSwallowMovesTheListOnce) {
    Panel* item = row("row", 300);
    auto* button = eng::ui::Button::create("button.png");
    button->setPosition(100, 270);
    button->setSwallowTouches(false);  // the list hears the touch itself as well
    item->addChild(button);
    list->pushBackCustomItem(item);
    list->jumpToTop();
    const float top = list->getInnerContainerPosition().y;
    app.press({200, 570});
    app.move({200, 600});
    app.move({200, 640});
    app.release({200, 640});
    // The drag is counted in full from the press, 640 - 570 = 70. Counting it through both the
    // button and the list would give more, and the limit at 0 could not hide that, since the
    // container starts at -200.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, top + 70);
}

TEST_F(ListTest, ScrollsToAPositionOverTimeAndFlingsAfterADrag) {
    for (int i = 0; i < 10; ++i) list->pushBackCustomItem(row("r" + std::to_string(i), 50));
    list->jumpToBottom();
    // Ten rows of 50 and nine margins make 545, so the top lies at 100 - 545 = -445. The move is
    // even: half the time brings it half the way, to -222.5.
    list->scrollToTop(0.5f, false);
    EXPECT_TRUE(list->isScrolling());
    app.step(15);  // a quarter second
    EXPECT_NEAR(list->getInnerContainerPosition().y, -(500 + 45 - 100) / 2.0f, 1);
    // One step more than the 15 that remain, so the scroll is over even if rounding leaves a trace
    // of time after the thirtieth.
    app.step(16);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_EQ(list->getInnerContainerPosition().y, -(500 + 45 - 100));

    list->jumpToPercentVertical(50);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -(500 + 45 - 100) / 2.0f);

    // Time must pass between the moves for the drag to have a speed when it is let go; here it is
    // 20 units a step.
    app.press({200, 550});
    app.step();
    app.move({200, 570});
    app.step();
    app.move({200, 590});
    app.step();
    app.release({200, 590});
    const float released = list->getInnerContainerPosition().y;
    app.step(10);
    EXPECT_GT(list->getInnerContainerPosition().y, released);  // it carries on a little
    app.step(120);
    EXPECT_FALSE(list->isScrolling());
}

}  // namespace
