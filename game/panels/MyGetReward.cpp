/*
 * Runs the reward pop-up as a small state machine kept in flightStart: waiting, flight due, then
 * the elapsed time at which the flight began. Both markers are negative, so zero or more means the
 * icon is flying. setReward() must come before show(), which draws the icon and caption; run()
 * reads the target during the flight.
 */
#include "panels/MyGetReward.h"

#include "engine/sprite.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

namespace {

// Where the icon sprite sits inside its holder "Image_3".
constexpr eng::Vec2 ICON_POSITION{58.5f, 58.5f};

}  // namespace

MyGetReward::MyGetReward(eng::Node* node) : MyMainSecondMenu(node), timeline(LAYOUT_FILE, node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_1"), [this] {
        // Taps during the flight are ignored; otherwise they would start it again.
        if (flightStart < 0) flightStart = FLIGHT_DUE;
    });
}

void MyGetReward::setReward(const std::string& icon, const std::string& caption, eng::Vec2 target) {
    this->icon = icon;
    this->caption = caption;
    this->target = target;
}

void MyGetReward::show() {
    panels::setVisible(node, true);
    if (eng::Node* holder = nodes.find(node, "Image_3")) {
        // The previous flight left the holder near its target.
        holder->setPosition(FLIGHT_START);
        while (eng::Node* old = holder->getChildByName("Image_4")) holder->removeChild(old);
        // A name that is no loaded frame shows the engine's labelled placeholder.
        if (eng::Sprite* iconSprite = eng::Sprite::createWithSpriteFrameName(icon)) {
            iconSprite->setPosition(ICON_POSITION);
            holder->addChild(iconSprite, 1, "Image_4");
        }
    }
    panels::setText(nodes.find(node, "Text_1"), caption);
    panels::setVisible(nodes.find(node, "Image_2"), true);
    panels::setVisible(nodes.find(node, "Text_1"), true);
    timeline.play("light", true);
    elapsed = 0;
    flightStart = WAITING;
}

// The rays stop turning while nobody can see them: show() plays them again from the start.
void MyGetReward::close() {
    MyMainSecondMenu::close();
    timeline.pause();
}

void MyGetReward::run(float dt) {
    elapsed += dt;
    // The marker is assigned and never calculated, so comparing floats for equality is exact.
    if (flightStart == FLIGHT_DUE) {
        flightStart = elapsed;
        panels::setVisible(nodes.find(node, "Image_2"), false);
        panels::setVisible(nodes.find(node, "Text_1"), false);
    } else if (flightStart >= 0) {
        if (elapsed >= flightStart + FLIGHT_SECONDS) {
            close();
        } else if (eng::Node* holder = nodes.find(node, "Image_3")) {
            // The share of the flight done: 0.25 seconds in, u is 0.5 and the icon is halfway.
            const float u = (elapsed - flightStart) / FLIGHT_SECONDS;
            holder->setPosition(FLIGHT_START + (target - FLIGHT_START) * u);
        }
    } else if (elapsed >= WAIT_SECONDS) {
        flightStart = FLIGHT_DUE;
    }
}
