/*
 * Asks the sound question with a picture: a touch that ends in one of its two squares sets
 * SaveData::_isNeedSound, and the loading scene then replaces this one. A touch that ends
 * elsewhere leaves the question open.
 */
#include "scenes/MyMusic.h"

#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/touch.h"
#include "save/SaveData.h"
#include "scenes/LogoMenu.h"
#include "scenes/gamemenu.h"

namespace {

// The two squares of the picture, in scene coordinates, edges included.
bool inSquare(eng::Vec2 point, float left) {
    // With left = 90, x runs from 90 to 190, so a touch at (190, 230) still counts and one at
    // (191, 230) doesn't.
    return point.x >= left && point.x <= left + 100 && point.y >= 130 && point.y <= 230;
}

bool inYes(eng::Vec2 point) {
    return inSquare(point, 90);
}

bool inNo(eng::Vec2 point) {
    return inSquare(point, 530);
}

}  // namespace

MyMusic* MyMusic::create() {
    return eng::createObject<MyMusic>();
}

bool MyMusic::init() {
    if (!kt::KtScene::init()) return false;
    eng::Sprite* picture = LogoMenu::addNotice(this, "music01.jpg");
    if (!picture) return false;
    picture->setScale(1.5f);

    eng::TouchListener* listener = eng::TouchListener::create();
    listener->setSwallowTouches(true);
    // Accepts a touch wherever it begins; only the point where it ends decides the answer.
    listener->onTouchBegan = [](eng::Touch&) { return true; };
    listener->onTouchEnded = [this](eng::Touch& touch) { answer(convertTouchToNodeSpace(touch)); };
    addTouchListener(listener);
    return true;
}

void MyMusic::answer(eng::Vec2 point) {
    if (answered_) return;
    if (inYes(point)) {
        SaveData::_isNeedSound = true;
    } else if (inNo(point)) {
        SaveData::_isNeedSound = false;
    } else {
        return;
    }
    kt::KtScene* loading = gamemenu::getScene(gamemenu::MENU_LOADING);
    if (!loading) return;  // logged by the scene manager; a later touch tries again
    // Set only once there is a scene to go to, so a failed try can be answered again, even
    // differently.
    answered_ = true;
    eng::director().replaceScene(loading);
}
