/*
 * Binds two card pages that share one panel, shows one of them at a time and hands purchases and
 * daily claims to the rules in cards. The buttons call buy() or take() with their card's index,
 * and a successful action ends in reloadData(), which redraws from the saved state. show(int)
 * stores the page before reloading, because reloadData() chooses what is visible by it.
 */
#include "panels/MyCard.h"

#include <string>

#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/CardRules.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

MyCard::MyCard(eng::Node* node) : MyMainSecondMenu(node) {
    bindPage(cards::MONTH, "yueka");
    bindPage(cards::LIFELONG, "zhongshenka");
}

void MyCard::bindPage(int index, const char* name) {
    Page& p = pages[index];
    p.root = nodes.find(node, name);
    p.buy = nodes.find<eng::ui::Widget>(p.root, "Button_2");
    p.take = nodes.find<eng::ui::Widget>(p.root, "Button_2_0");
    if (index == cards::MONTH) p.daysLeft = nodes.find<eng::ui::Text>(p.root, "Text_1");
    kt::bindButton(nodes.find<eng::ui::Widget>(p.root, "Button_1"), [this] { close(); });
    kt::bindButton(p.buy, [this, index] { buy(index); });
    kt::bindButton(p.take, [this, index] { take(index); });
}

void MyCard::show(int page) {
    panels::setVisible(node, true);
    this->page = page;
    reloadData();
}

bool MyCard::canGetReward(int page) {
    return cards::canGetReward(page);
}

void MyCard::reloadData() {
    // The page is a public field and show(int) takes any number, so this guards the index into
    // pages.
    if (page != cards::MONTH && page != cards::LIFELONG) return;
    panels::setVisible(pages[cards::MONTH].root, page == cards::MONTH);
    panels::setVisible(pages[cards::LIFELONG].root, page == cards::LIFELONG);
    const Page& p = pages[page];
    const bool owned = cards::isOwned(page);
    panels::setVisible(p.buy, !owned);
    panels::setVisible(p.take, owned);
    // An owner always sees the take button; it is greyed out while there is nothing to collect.
    if (owned && p.take) p.take->setEnabled(cards::canGetReward(page));
    if (page == cards::MONTH) {
        panels::setVisible(p.daysLeft, owned);
        if (owned)
            panels::setText(p.daysLeft, "剩余" + std::to_string(SaveData::_monthCardDay) + "天");
    }
}

void MyCard::buy(int card) {
    if (cards::buy(card) == cards::BuyResult::NOT_ENOUGH_DIAMONDS) {
        MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
        close();
        // The panel has just closed, so there is nothing to redraw.
        return;
    }
    reloadData();
}

void MyCard::take(int card) {
    if (cards::takeDailyDiamonds(card)) reloadData();
}
