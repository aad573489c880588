#include "panels/MyAchievementMenu.h"

#include <cstdio>

#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"
#include "panels/ClaimButton.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

namespace {

constexpr float REFRESH_SECONDS = 1.0f;

std::string iconName(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "success_ico_%02d.png", kind + 1);
    return name;
}

}  // namespace

MyAchievementMenu::MyAchievementMenu(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(panels::widget(node, "close"), [this] { close(); });
    for (int r = 0; r < KIND_COUNT; ++r) {
        eng::Node* rowNode = panels::child(node, "success_" + std::to_string(r));
        rows[r] = {panels::child(rowNode, "name"),       panels::child(rowNode, "head"),
                   panels::child(rowNode, "successnum"), panels::child(rowNode, "successBar_2"),
                   panels::child(rowNode, "dmg"),        panels::child(rowNode, "get")};
        kt::bindButton(dynamic_cast<eng::ui::Widget*>(rows[r].get), [this, r] { pendingRow = r; });
    }
    for (int r = 0; r < KIND_COUNT; ++r) order[r] = r;
}

void MyAchievementMenu::show() {
    panels::setVisible(node, true);
    order = displayOrder();
    pendingRow = NO_ROW;
    reloadData();
    if (auto* list = dynamic_cast<eng::ui::ScrollView*>(panels::child(node, "success_di"))) {
        list->jumpToTop();
    }
}

void MyAchievementMenu::run(float dt) {
    if (pendingRow != NO_ROW) {
        claim(order[pendingRow]);
        reloadData();
        pendingRow = NO_ROW;
    }
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyAchievementMenu::reloadData() {
    for (int r = 0; r < KIND_COUNT; ++r) loadData(order[r], r);
    panels::setText(panels::child(node, "Text_1"), heroBonusText());
    refreshTimer = REFRESH_SECONDS;
}

void MyAchievementMenu::loadData(int kind, int row) {
    if (row < 0 || row >= KIND_COUNT) return;
    const Row& r = rows[row];
    panels::setText(r.name, titleText(kind));
    if (auto* head = dynamic_cast<eng::ui::ImageView*>(r.head)) {
        head->loadTexture(iconName(kind), eng::ui::TextureType::Frame);
    }
    panels::setText(r.progress, progressText(kind));
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(r.bar)) bar->setPercent(barPercent(kind));
    panels::setText(r.reward, rewardText(kind));
    panels::showClaimButton(r.get, isClaimButtonEnabled(kind), isLadderDone(kind));
}
