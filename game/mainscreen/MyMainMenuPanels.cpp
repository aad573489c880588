/*
 * Builds the panels once from the nodes of the main layout and keeps each in a unique_ptr member,
 * so they are destroyed with the screen.
 */
#include <memory>

#include "gems/MyGemMenu.h"
#include "mainscreen/MyLvUp.h"
#include "mainscreen/MyMainMenu.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/MyAchievementMenu.h"
#include "panels/MyCard.h"
#include "panels/MyCustomerService.h"
#include "panels/MyDaily.h"
#include "panels/MyGetReward.h"
#include "panels/MyLoginGift.h"
#include "panels/MyMessage.h"
#include "panels/MyNickname.h"
#include "panels/MyOnline.h"
#include "panels/MyOption.h"
#include "panels/MyQuestMenu.h"
#include "panels/MyRank.h"
#include "panels/MyShop.h"
#include "toolkit/findChild.h"

// Every panel the main screen hosts is built here, and only here.

void MyMainMenu::createPanels(eng::Node* root) {
    auto node = [root](const char* name) { return kt::findChild(root, name); };

    // The slot is the menu number: menuRequest 2 toggles panels[2], built on "Ui_mission". Class
    // and node name are paired by index alone, so a change of order in panelNodeNames must be
    // repeated here.
    panels[0] = std::make_unique<MyLvUp>(node(panelNodeNames[0]));
    panels[1] = std::make_unique<MyGemMenu>(node(panelNodeNames[1]));
    panels[2] = std::make_unique<MyQuestMenu>(node(panelNodeNames[2]));
    panels[3] = std::make_unique<MyAchievementMenu>(node(panelNodeNames[3]));
    panels[4] = std::make_unique<MyRank>(node(panelNodeNames[4]));
    panels[5] = std::make_unique<MyShop>(node(panelNodeNames[5]));

    // These have members of their own and no menu number, so menuRequest does not reach them.
    optionMenu = std::make_unique<MyOption>(node("Ui_setting"));
    nicknameMenu = std::make_unique<MyNickname>(node("Ui_signin"));
    getRewardMenu = std::make_unique<MyGetReward>(node("Ui_get"));
    messageMenu = std::make_unique<MyMessage>(node("Ui_message"));
    loginGiftMenu = std::make_unique<MyLoginGift>(node("Ui_gift_7day"));
    dailyMenu = std::make_unique<MyDaily>(node("Ui_daily"));
    onlineMenu = std::make_unique<MyOnline>(node("Ui_online"));
    cardMenu = std::make_unique<MyCard>(node("Ui_cards"));
    customerServiceMenu = std::make_unique<MyCustomerService>(node("Ui_customer_service"));
}

// Needs createPanels() to have run, since cardMenu is null until then.
void MyMainMenu::showCard(int kind) {
    cardMenu->show(kind);
}
