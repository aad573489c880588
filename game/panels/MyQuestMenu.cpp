/*
 * Shows the current quest, or the end of the chain, and serves presses on the claim button and the
 * gem icons. The buttons only set claimRequest or gemRequest; run handles the claim first, then
 * the gem dialog, then the timed redraw. reloadData asks for the current quest anew each time, so
 * the redraw after a paid claim already shows the next one. What may be claimed and paid is
 * decided by the static rules, not by the drawing.
 */
#include "panels/MyQuestMenu.h"

#include "engine/ui/image_view.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/ClaimButton.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "rules/GlobalVariable.h"
#include "rules/PlainNumber.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

namespace {

using GV = GlobalVariable;

constexpr float REFRESH_SECONDS = 1.0f;

// Place 2 gives "gem_2_0".
std::string gemPlaceName(int place) {
    return "gem_" + std::to_string(place) + "_0";
}

}  // namespace

MyQuestMenu::MyQuestMenu(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    kt::bindButton(nodes.find<eng::ui::Widget>(nodes.find(node, "dikuang"), "Button_1"),
                   [this] { claimRequest = true; });
    for (int place = 0; place < quest::GEM_PLACES; ++place) {
        kt::bindButton(
            nodes.find<eng::ui::Widget>(nodes.find(node, gemPlaceName(place)), "Button_4"),
            [this, place] { gemRequest = place; });
    }
    kt::bindButton(nodes.find<eng::ui::Widget>(nodes.find(node, "baoshijieshao"), "Button_3"),
                   [this] { panels::setVisible(nodes.find(this->node, "erji"), false); });
}

void MyQuestMenu::show() {
    panels::setVisible(node, true);
    // Requests left from an earlier opening are dropped, so showing the page can never claim a
    // reward by itself.
    claimRequest = false;
    gemRequest = NO_GEM;
    reloadData();
    // The gem dialog may still be open from the last visit and would describe a gem of that time.
    panels::setVisible(nodes.find(node, "erji"), false);
}

void MyQuestMenu::run(float dt) {
    if (claimRequest) {
        claimRequest = false;
        // Only a full gem stack needs a message; after the other results the redraw alone shows
        // where the chain stands.
        if (claim() == ClaimResult::GemsFull) MyMainMenu::showMessage(MyMessage::GEMS_FULL);
        reloadData();
    }
    if (gemRequest != NO_GEM) {
        // Served after the claim, so a gem pressed in the same frame is described from the quest
        // now on the page.
        showGemDialog(gemRequest);
        gemRequest = NO_GEM;
    }
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyQuestMenu::reloadData() {
    if (const quest::Quest* quest = currentQuest()) {
        drawQuest(*quest);
    } else {
        drawFinished();
    }
    refreshTimer = REFRESH_SECONDS;
}

void MyQuestMenu::drawQuest(const quest::Quest& quest) {
    panels::setText(nodes.find(node, "Text_1"), std::string(quest.title));
    panels::setText(nodes.find(node, "jianjie"), std::string(quest.story));
    drawTarget(quest.targetStage);
    // Stage 15 of 30 gives 15 * 10000 / 30 = 5000 hundredths, so 50 percent. The division rounds
    // down: stage 29999 of 30000 gives 99.99, and the button's test for 100 holds only from the
    // target stage on.
    const float percent = completionPercent(SaveData::_stageIndex, quest.targetStage);
    panels::setText(nodes.find(node, "wancheng_2"), rules::plainNumber(percent) + "%");
    panels::showClaimButton(nodes.find(nodes.find(node, "dikuang"), "Button_1"), percent >= 100,
                            false);
    panels::setText(nodes.find(node, "Text_2_0"), GV::doubleToString(quest.gold));
    panels::setText(nodes.find(node, "Text_2_1"), std::to_string(quest.diamonds));
    drawGems(&quest);
}

// Past the last quest: the chain's end, with nothing left to claim.
void MyQuestMenu::drawFinished() {
    // The last quest supplies the target number, as there is no current quest to take one from.
    const quest::Quest& last = *quest::find(quest::QUEST_COUNT - 1);
    panels::setText(nodes.find(node, "Text_1"), std::string(quest::FINISHED_TITLE));
    panels::setText(nodes.find(node, "jianjie"), std::string(quest::FINISHED_STORY));
    drawTarget(last.targetStage);
    panels::setText(nodes.find(node, "wancheng_2"), "100%");
    panels::showClaimButton(nodes.find(nodes.find(node, "dikuang"), "Button_1"), false, true);
    panels::setText(nodes.find(node, "Text_2_0"), "0");
    panels::setText(nodes.find(node, "Text_2_1"), "0");
    // Null hides every gem place.
    drawGems(nullptr);
}

// The trailing label is placed from the leading one each time, so it never drifts.
void MyQuestMenu::drawTarget(int targetStage) {
    panels::setText(nodes.find(node, "dmg_2"), std::to_string(targetStage));
    eng::Node* leading = nodes.find(node, "dmg_1");
    eng::Node* trailing = nodes.find(node, "dmg_1_0");
    if (leading && trailing) {
        // With the leading label at x 100 and target 120, the trailing one goes to 100 + 3 * 16 +
        // 8 = 156.
        trailing->setPositionX(trailingLabelX(leading->getPositionX(), targetStage));
    }
}

void MyQuestMenu::drawGems(const quest::Quest* quest) {
    for (int place = 0; place < quest::GEM_PLACES; ++place) {
        eng::Node* placeNode = nodes.find(node, gemPlaceName(place));
        const quest::Gem* gem = quest ? &quest->gems[place] : nullptr;
        // A level of 0 marks a place without a gem.
        const bool shown = gem && gem->level > 0;
        panels::setVisible(placeNode, shown);
        if (!shown) continue;
        if (auto* icon = nodes.find<eng::ui::ImageView>(placeNode, "Image_9")) {
            // Quest gems count levels from 1, but the icon and description calls are passed one
            // less: a level 2 gem is asked for as 1.
            icon->loadTexture(GV::gemIconName(gem->colour, gem->level - 1),
                              eng::ui::TextureType::Frame);
        }
    }
}

void MyQuestMenu::showGemDialog(int place) {
    const quest::Quest* quest = currentQuest();
    // Checked again here because a claim served just before may have ended the chain, or moved on
    // to a quest without a gem in this place.
    if (!quest || place < 0 || place >= quest::GEM_PLACES) return;
    const quest::Gem& gem = quest->gems[place];
    if (gem.level <= 0) return;
    eng::Node* dialog = nodes.find(node, "erji");
    panels::setVisible(dialog, true);
    panels::setText(nodes.find(dialog, "Text_2"), gemName(gem));
    panels::setText(nodes.find(dialog, "Text_3"), GV::getGemDescription(gem.colour, gem.level - 1));
}
