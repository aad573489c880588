/*
 * Shows a notice picture for kShowSeconds, then replaces itself with the MyMusic scene, which puts
 * up its own picture through the same addNotice().
 */
#include "scenes/LogoMenu.h"

#include "engine/director.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "scenes/MyMusic.h"
#include "toolkit/LogTag.h"

LogoMenu* LogoMenu::create() {
    return eng::createObject<LogoMenu>();
}

bool LogoMenu::init() {
    if (!kt::KtScene::init() || !addNotice(this, "advice.png")) return false;
    scheduleOnce(
        [](float) {
            // The timer fires only once, so when create() gives null the error is logged and this
            // scene stays on screen.
            if (MyMusic* prompt = MyMusic::create()) {
                eng::director().replaceScene(prompt);
            } else {
                eng::log(eng::LogLevel::Error, kt::LOG_TAG,
                         "LogoMenu: the sound prompt could not be made");
            }
        },
        kShowSeconds, "logo");
    return true;
}

eng::Sprite* LogoMenu::addNotice(eng::Node* scene, const std::string& picture) {
    eng::LayerColor* layer = eng::LayerColor::create(
        eng::Color4B(0, 0, 0, 255), eng::DESIGN_SIZE.width, eng::DESIGN_SIZE.height);
    eng::Sprite* notice = eng::Sprite::create(picture);  // a missing picture shows a placeholder
    // Both nodes are checked before either is attached, so a null return leaves `scene` without a
    // half-built notice.
    if (!layer || !notice) return nullptr;
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    scene->addChild(layer);
    notice->setPosition(360, 640);
    layer->addChild(notice, 10000, "advice");
    return notice;
}
