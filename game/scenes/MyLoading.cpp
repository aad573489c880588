#include "scenes/MyLoading.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/RunClock.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "scenes/PreloadLists.h"
#include "sound/sound.h"
#include "toolkit/LayoutAnimation.h"
#include "toolkit/LocalTime.h"
#include "toolkit/LogTag.h"
#include "toolkit/NodeFinder.h"
#include "toolkit/SaturatedInt.h"

namespace {

constexpr const char* kLoadingLayout = "Obj_Layer_csd/Layer_loading.csb";

int sheetCount = 0;
int layoutCount = 0;

// Runs the looping animation of an effect file on a node of the loading layout.
void runEffect(eng::Node* root, const char* name, const char* file) {
    eng::Node* node = kt::findChild(root, name);
    const kt::LayoutAnimation timeline(file, node);
    if (!node || !timeline.isLoaded()) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "loading: no node \"%s\" to play \"%s\" on",
                  name, file);
        return;
    }
    timeline.play("animation0", true);
}

// The pause time counts as now from here on, so the next start counts from this one.
int noOfflineTime(int64_t now) {
    SaveData::_lastPauseTime = std::to_string(now);
    SaveData::_save = true;
    return 0;
}

// The seconds since the stored pause time. A stored time that is not a number, or one ahead of
// the clock (a clock that was set forward), gives no offline time rather than hours of it, and
// is taken as now.
int offlineSeconds(int64_t now) {
    const std::string& stored = SaveData::_lastPauseTime;
    int64_t paused = 0;
    const char* end = stored.data() + stored.size();
    const auto [rest, error] = std::from_chars(stored.data(), end, paused);
    if (stored.empty() || error != std::errc() || rest != end || paused < 0) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG,
                  "loading: the stored pause time \"%s\" is not a time; no offline time",
                  stored.c_str());
        return noOfflineTime(now);
    }
    if (paused > now) {
        eng::logf(eng::LogLevel::Warn, kt::LOG_TAG,
                  "loading: the stored pause time %lld lies after now (%lld); no offline time",
                  static_cast<long long>(paused), static_cast<long long>(now));
        return noOfflineTime(now);
    }
    return saturatedInt(now - paused);
}

// A later tutorial step not done sends the one before it back, so a sequence left half-way
// starts again from its first step.
void repairHelp(bool laterDone, bool& earlier) {
    if (laterDone || !earlier) return;
    earlier = false;
    SaveData::_save = true;
}

}  // namespace

MyLoading* MyLoading::create(gamemenu::MenuType type) {
    return eng::createObject<MyLoading>(type);
}

bool MyLoading::init(gamemenu::MenuType type) {
    if (!kt::KtScene::init()) return false;
    menuType = type;
    timer = 0;
    step = 0;
    isUIReady = false;
    scheduleUpdate();
    return true;
}

void MyLoading::playBGM() {}

void MyLoading::update(float dt) {
    timer += dt;
    if (menuType != gamemenu::MENU_LOADING) return;
    loadUI();
    if (step == kDone && timer > kMinimumSeconds && !openingRequested_) {
        openingRequested_ = true;
        gamemenu::replaceScene(gamemenu::MENU_OPEN);
    }
}

void MyLoading::loadUI() {
    if (isUIReady) showProgress();
    switch (step) {
        case 0:
            kt::init();
            step = 1;
            break;
        case 1:
            loadLoading();
            step = 2;
            break;
        case 2:
            GlobalVariable::init();
            step = 3;
            break;
        case 3:
            initSaveData();
            step = 4;
            break;
        case 4:
            GlobalVariable::reloadDailyData();
            GlobalVariable::offlineTime = offlineSeconds(getLocalTime());
            step = 5;
            break;
        case 5:
            loadSheet();
            if (sheetCount >= preload::kSheetCount) step = 6;
            break;
        case 6:
            loadLayout();
            if (layoutCount >= preload::kLayoutCount) step = 7;
            break;
        case 7:
            sound::initSound();
            step = 8;
            break;
        case 8:
            if (gamemenu::initMenus()) step = 9;
            break;
        case 9:
            step = kDone;
            break;
        default:
            break;
    }
}

void MyLoading::showProgress() {
    if (progress_) progress_->setString(progressText(step, sheetCount, layoutCount));
}

std::string MyLoading::progressText(int step, int sheets, int layouts) {
    const int percent = step == kDone ? 100 : (step + sheets + layouts) * 100 / kProgressTotal;
    return std::to_string(percent) + "%";
}

void MyLoading::loadSheet() {
    if (sheetCount < preload::kSheetCount) {
        eng::director().getSpriteFrameCache().addSpriteFramesWithFile(
            preload::sheets()[sheetCount]);
    }
    ++sheetCount;
}

void MyLoading::loadLayout() {
    // Built once and dropped with the frame's autorelease pool: only the caches are wanted.
    if (layoutCount < preload::kLayoutCount)
        eng::layout::createNode(preload::layouts()[layoutCount]);
    ++layoutCount;
}

void MyLoading::loadLoading() {
    eng::Node* ui = eng::layout::createNode(kLoadingLayout);
    if (!ui) {
        // Loading goes on without its screen; the loader has named the fault.
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG,
                  "loading: no loading screen, \"%s\" did not load", kLoadingLayout);
        return;
    }
    addChild(ui, 0, "ui");
    kt::NodeFinder nodes(std::string("loading: \"") + kLoadingLayout + "\"");
    progress_ = nodes.find<eng::ui::Text>(ui, "Text_1");
    if (progress_) progress_->setString("0%");
    if (auto* hint = nodes.find<eng::ui::Text>(ui, "Text_2")) {
        const auto index = static_cast<std::size_t>(std::trunc(
            static_cast<double>(lrand48()) * std::ldexp(1.0, -31) * preload::kHintCount));
        hint->setString(preload::loadingHints()[index]);
    }
    runEffect(ui, "FileNode_1", "Obj_Node_eff/Node_loading_01.csb");
    runEffect(ui, "FileNode_2", "Obj_Node_eff/Node_loading_02.csb");
    removeChildByName("text");
    isUIReady = true;
}

void MyLoading::initSaveData() {
    repairHelp(SaveData::_isHelpClean_02, SaveData::_isHelpClean_01);
    repairHelp(SaveData::_isHelpClean_05, SaveData::_isHelpClean_04);
    repairHelp(SaveData::_isHelpClean_10, SaveData::_isHelpClean_08);
    repairHelp(SaveData::_isHelpClean_10, SaveData::_isHelpClean_09);
    repairHelp(SaveData::_isHelpClean_13, SaveData::_isHelpClean_12);

    // This start's answer to the sound prompt wins over the stored switches.
    if (SaveData::_isBGM != SaveData::_isNeedSound) sound::changeBGMState();
    if (SaveData::_isSE != SaveData::_isNeedSound) sound::changeSEState();

    if (SaveData::_isFirstInit) {
        const int64_t now = getLocalTime();
        SaveData::_isFirstInit = false;
        SaveData::_startDay = saturatedInt(now / 86400);
        SaveData::_lastPauseTime = std::to_string(now);
        GlobalVariable::offlineTime = 0;
        SaveData::_save = true;
    }
}

int MyLoading::loadedSheets() {
    return sheetCount;
}

int MyLoading::loadedLayouts() {
    return layoutCount;
}

void MyLoading::resetLoadCounters() {
    sheetCount = 0;
    layoutCount = 0;
}
