/*
 * Drives buttons on a headless engine with simulated fingers and checks which touch events reach
 * their listeners, in which order, and what the buttons then show. The listeners append to one
 * shared list of strings, which a test compares with the expected sequence and clears before its
 * next scenario. Presses, moves and releases go in through the app, which passes them to the
 * widgets of the running scene. The later tests look at the result instead: the picture chosen for
 * a state and the colour drawn for it.
 */
#include <string>
#include <variant>
#include <vector>

#include "engine/draw_list.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "ui_fixture.h"

namespace {

using eng::Vec2;
using eng::ui::Button;
using eng::ui::TouchEventType;
using eng::ui::Widget;

const char* nameOf(TouchEventType type) {
    switch (type) {
        case TouchEventType::BEGAN:
            return "began";
        case TouchEventType::MOVED:
            return "moved";
        case TouchEventType::ENDED:
            return "ended";
        case TouchEventType::CANCELED:
            return "canceled";
    }
    // Reached only by a value outside the four cases; it gives the function a result on that path
    // too.
    return "?";
}

class WidgetTouch : public UiTest {
protected:
    // A 100 x 40 button centred on (360, 640) that records what it hears.
    Button* addButton(std::vector<std::string>& heard, const std::string& name, int z = 0) {
        Button* button = Button::create("button.png", "button_down.png");
        button->setPosition(360, 640);
        button->setName(name);
        // The listener outlives this call, so it keeps its own copy of the name, while the list is
        // captured by reference so that the test sees what is added.
        button->addTouchEventListener([&heard, name](Widget*, TouchEventType type) {
            heard.push_back(name + " " + nameOf(type));
        });
        // Buttons added here share one position, so z alone decides which lies on top.
        scene->addChild(button, z);
        return button;
    }
    std::vector<std::string> heard;
};

TEST_F(WidgetTouch, EndedOnlyWhenTheFingerLiftsInside) {
    Button* button = addButton(heard, "b");
    ASSERT_EQ(button->getContentSize(), eng::Size(100, 40));

    app.press({360, 640});
    EXPECT_EQ(heard, (std::vector<std::string>{"b began"}));
    EXPECT_TRUE(button->isHighlighted());
    app.release({400, 655});  // still inside (310..410, 620..660)
    EXPECT_EQ(heard, (std::vector<std::string>{"b began", "b ended"}));
    EXPECT_FALSE(button->isHighlighted());

    heard.clear();
    app.press({360, 640});
    // y 700 is above the button's top edge at 660. The highlight goes at once, but the button
    // still owns the touch: it hears the move, and the lift out there cancels.
    app.move({360, 700});
    EXPECT_FALSE(button->isHighlighted());
    app.release({360, 700});
    EXPECT_EQ(heard, (std::vector<std::string>{"b began", "b moved", "b canceled"}));

    heard.clear();
    app.press({360, 640});
    app.move({360, 700});
    app.move({361, 641});  // back inside before lifting
    EXPECT_TRUE(button->isHighlighted());
    app.release({361, 641});
    // Only the last entry matters here, as the two moves come before it.
    EXPECT_EQ(heard.back(), "b ended");

    heard.clear();
    app.press({360, 640});
    app.cancelTouches();
    EXPECT_EQ(heard, (std::vector<std::string>{"b began", "b canceled"}));

    heard.clear();
    app.tap({360, 700});  // outside: never claimed
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetTouch, TheWidgetDrawnOnTopTakesTheTouchAndSwallowsIt) {
    addButton(heard, "below", 0);
    Button* above = addButton(heard, "above", 1);
    app.tap({360, 640});
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "above ended"}));

    heard.clear();
    // Both buttons now claim the same finger, and each phase goes to the upper one first: both
    // begin before either ends.
    above->setSwallowTouches(false);
    app.tap({360, 640});
    EXPECT_EQ(heard, (std::vector<std::string>{"above began", "below began", "above ended",
                                               "below ended"}));
}

TEST_F(WidgetTouch, DisabledHiddenOrUntouchableWidgetsLetTouchesThrough) {
    addButton(heard, "below", 0);
    Button* above = addButton(heard, "above", 1);
    // Passing true puts the obstacle in place and false takes it away, hence the negated flags.
    // Undoing it after each tap means that each case tests one cause alone.
    const struct {
        const char* what;
        void (*set)(Button*, bool);
    } cases[] = {
        {"disabled", [](Button* b, bool on) { b->setEnabled(!on); }},
        {"hidden", [](Button* b, bool on) { b->setVisible(!on); }},
        {"touch off", [](Button* b, bool on) { b->setTouchEnabled(!on); }},
    };
    for (const auto& c : cases) {
        heard.clear();
        c.set(above, true);
        app.tap({360, 640});
        EXPECT_EQ(heard, (std::vector<std::string>{"below began", "below ended"})) << c.what;
        c.set(above, false);
    }
    heard.clear();
    above->setBright(false);  // not bright still takes touches
    app.tap({360, 640});
    EXPECT_EQ(heard.front(), "above began");
}

TEST_F(WidgetTouch, AWidgetDisabledWhileTheFingerIsDownIsCancelledNotEnded) {
    Button* button = addButton(heard, "b");
    app.press({360, 640});
    button->setEnabled(false);  // a panel redrew while the finger was down
    // The finger stays inside the button throughout, so the cancel at the lift comes from the
    // disabling and not from the position.
    app.move({361, 640});
    EXPECT_FALSE(button->isHighlighted());
    app.release({361, 640});
    EXPECT_EQ(heard, (std::vector<std::string>{"b began", "b moved", "b canceled"}));

    heard.clear();
    // Holds the button once its parent lets go of it, since its highlight is still read after the
    // removal.
    const eng::RefPtr<Button> kept(button);
    button->setEnabled(true);
    app.press({360, 640});
    button->removeFromParent(false);  // leaves the scene mid-touch
    app.release({360, 640});
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(WidgetTouch, HiddenParentAndClippingPanelLimitTheTouchArea) {
    eng::ui::Panel* panel = eng::ui::Panel::create();
    panel->setContentSize({720, 650});  // its top edge cuts the button at y 650
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    Button* button = Button::create("button.png");
    button->setPosition(360, 640);
    button->addTouchEventListener(
        [this](Widget*, TouchEventType type) { heard.push_back(nameOf(type)); });
    panel->addChild(button);

    // The button covers y 620 to 660 and the panel ends at 650: 655 hits the button alone, 645
    // lies within both.
    app.tap({360, 655});  // on the button, outside the clip
    EXPECT_TRUE(heard.empty());
    app.tap({360, 645});
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));

    heard.clear();
    // Only the parent is hidden; the button's own visible flag is left as it was.
    panel->setVisible(false);
    app.tap({360, 645});
    EXPECT_TRUE(heard.empty());
}

TEST_F(WidgetTouch, TouchPositionsAreInDesignSpace) {
    Button* button = addButton(heard, "b");
    // Each phase uses a different point, so a position stored under the wrong phase would show.
    app.press({330, 630});
    app.move({335, 632});
    app.release({340, 634});
    EXPECT_EQ(button->getTouchBeganPosition(), Vec2(330, 630));
    EXPECT_EQ(button->getTouchMovePosition(), Vec2(335, 632));
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(340, 634));
}

TEST_F(WidgetTouch, ACallbackMayRemoveItsOwnWidget) {
    Button* button = Button::create("button.png");
    button->setPosition(360, 640);
    button->addTouchEventListener([&](Widget* sender, TouchEventType type) {
        heard.push_back(nameOf(type));
        // The widget leaves the tree while its own listener is still running. The frame stepped
        // afterwards shows that the engine carries on and that no further event arrives.
        if (type == TouchEventType::ENDED) sender->removeFromParent();
    });
    scene->addChild(button);
    app.tap({360, 640});
    app.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"began", "ended"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTouch, ButtonShowsThePictureOfItsState) {
    Button* button = Button::create("button.png", "button_down.png", "");
    scene->addChild(button);
    EXPECT_EQ(button->getShownPicture().getName(), "button.png");
    button->setPosition(360, 640);
    app.press({360, 640});
    EXPECT_EQ(button->getShownPicture().getName(), "button_down.png");
    app.release({360, 640});
    button->setEnabled(false);  // no disabled picture: the normal one
    EXPECT_EQ(button->getShownPicture().getName(), "button.png");
    // Loaded while the button is already disabled, so the shown picture must change at once,
    // without another state change.
    button->loadTextureDisabled("bar.png");
    EXPECT_EQ(button->getShownPicture().getName(), "bar.png");
    button->setEnabled(true);
    // Enabled but not bright also selects the disabled picture.
    button->setBright(false);
    EXPECT_EQ(button->getShownPicture().getName(), "bar.png");
    EXPECT_FALSE(button->isBright());
    button->setBright(true);
    EXPECT_EQ(button->getShownPicture().getName(), "button.png");
    EXPECT_EQ(button->getContentSize(), eng::Size(100, 40));  // follows the normal picture
}

TEST_F(WidgetTouch, AButtonWithoutAPictureForItsStateIsShadedInstead) {
    Button* button = Button::create("button.png");
    button->setPosition(360, 640);
    scene->addChild(button);
    // Steps a frame first, so that the draw list reflects the current state, then takes the colour
    // of the first image drawn; the button is the only node the test adds. The failure is a
    // non-fatal one because the lambda must still return a colour.
    auto drawnColour = [this] {
        app.step();
        for (const auto& command : app.lastDrawList().commands) {
            if (const auto* image = std::get_if<eng::DrawImage>(&command)) return image->color;
        }
        ADD_FAILURE() << "the button drew nothing";
        return eng::Color4B{};
    };
    const eng::Color4B white{255, 255, 255, 255};
    EXPECT_EQ(drawnColour(), white);

    app.press({360, 640});
    const eng::Color4B pressed = drawnColour();
    EXPECT_LT(pressed.r, 255) << "no pressed picture and no zoom: darker under the finger";
    app.release({360, 640});
    EXPECT_EQ(drawnColour(), white);

    button->setEnabled(false);
    const eng::Color4B disabled = drawnColour();
    // Red stands for brightness here: disabled is below pressed, and pressed below 255. Alpha
    // stays at 255, so shading darkens the button without making it transparent.
    EXPECT_LT(disabled.r, pressed.r) << "greyed further than pressed";
    EXPECT_EQ(disabled.a, 255);

    button->loadTextureDisabled("bar.png");  // a picture of its own: drawn as it is
    EXPECT_EQ(drawnColour(), white);
}

}  // namespace
