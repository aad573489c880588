/*
 * Shows the achievements as rows and pays claimed rewards. A press on a claim button only records
 * its row; run then claims, redraws and clears it. Rows are places on screen and kinds are
 * achievements, with order mapping one to the other. While run is being called, the rows are also
 * refreshed about once a second.
 */
#include "panels/MyAchievementMenu.h"

#include <cstdio>

#include "engine/ui/button.h"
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
    // File numbers start at 1: kind 0 gives success_ico_01.png.
    std::snprintf(name, sizeof name, "success_ico_%02d.png", kind + 1);
    return name;
}

}  // namespace

MyAchievementMenu::MyAchievementMenu(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    for (int r = 0; r < KIND_COUNT; ++r) {
        eng::Node* rowNode = nodes.find(node, "success_" + std::to_string(r));
        Row& row = rows[r];
        row.name = nodes.find(rowNode, "name");
        row.head = nodes.find<eng::ui::ImageView>(rowNode, "head");
        row.progress = nodes.find(rowNode, "successnum");
        row.bar = nodes.find<eng::ui::LoadingBar>(rowNode, "successBar_2");
        row.reward = nodes.find(rowNode, "dmg");
        row.get = nodes.find<eng::ui::Button>(rowNode, "get");
        // The row is stored, not the kind, since order may change each time the panel opens.
        kt::bindButton(row.get, [this, r] { pendingRow = r; });
    }
    for (int r = 0; r < KIND_COUNT; ++r) order[r] = r;
}

void MyAchievementMenu::show() {
    panels::setVisible(node, true);
    // Sorted only on opening, so rows do not jump under the finger after a claim. A press left
    // from an earlier showing is dropped before the rows are drawn.
    order = displayOrder();
    pendingRow = NO_ROW;
    reloadData();
    if (auto* list = nodes.find<eng::ui::ScrollView>(node, "success_di")) list->jumpToTop();
}

void MyAchievementMenu::run(float dt) {
    if (pendingRow != NO_ROW) {
        // Claims before the reload, so the redrawn row already shows the new state.
        claim(order[pendingRow]);
        reloadData();
        pendingRow = NO_ROW;
    }
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyAchievementMenu::reloadData() {
    for (int r = 0; r < KIND_COUNT; ++r) loadData(order[r], r);
    panels::setText(nodes.find(node, "Text_1"), heroBonusText());
    // Any reload restarts the wait, so a claim also puts off the next timed refresh.
    refreshTimer = REFRESH_SECONDS;
}

void MyAchievementMenu::loadData(int kind, int row) {
    // Guards the access to rows; the kind is passed on unchecked.
    if (row < 0 || row >= KIND_COUNT) return;
    const Row& r = rows[row];
    panels::setText(r.name, titleText(kind));
    if (r.head) r.head->loadTexture(iconName(kind), eng::ui::TextureType::Frame);
    panels::setText(r.progress, progressText(kind));
    if (r.bar) r.bar->setPercent(barPercent(kind));
    panels::setText(r.reward, rewardText(kind));
    panels::showClaimButton(r.get, isClaimButtonEnabled(kind), isLadderDone(kind));
}
