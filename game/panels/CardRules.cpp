/*
 * Holds the rules for buying the two cards and drawing their daily diamonds, working directly on
 * the save fields. Both actions check everything before changing anything, so a refusal leaves the
 * save untouched. On success they change the balance, mark the save for writing and queue a
 * pop-up.
 */
#include "panels/CardRules.h"

#include <climits>
#include <string>

#include "panels/RewardPoints.h"
#include "panels/RewardPopUps.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace cards {
namespace {

struct Card {
    int price;
    int dailyDiamonds;
    const char* icon;
    const char* name;
};

// Indexed by page number, so the order must follow the Page values.
constexpr Card CARDS[] = {
    {MONTH_PRICE, MONTH_DAILY_DIAMONDS, "jifei_tb_05.png", "月卡"},
    {LIFELONG_PRICE, LIFELONG_DAILY_DIAMONDS, "jifei_tb_06.png", "终身卡"},
};

bool isCard(int page) {
    return page == MONTH || page == LIFELONG;
}

// Returns a reference that takeDailyDiamonds writes through. Any page but MONTH lands on the
// lifelong flag, so the page must be checked beforehand.
bool& takenToday(int page) {
    return page == MONTH ? SaveData::_isMonthCardGet : SaveData::_isLifelongCardGet;
}

// A damaged total near the limit stays at it rather than wrapping to a negative spend.
void countSpent(int diamonds) {
    int& total = SaveData::_totalDiamondConsume;
    // Comparing with INT_MAX - diamonds avoids the overflow itself; this needs a diamonds value
    // that is not negative.
    total = total > INT_MAX - diamonds ? INT_MAX : total + diamonds;
}

}  // namespace

bool isOwned(int page) {
    if (page == MONTH) return SaveData::_monthCardDay > 0;
    if (page == LIFELONG) return SaveData::_isLifelongCardBuy;
    return false;
}

bool canGetReward(int page) {
    // isOwned is false for an unknown page, so takenToday is not reached with one.
    return isOwned(page) && !takenToday(page);
}

BuyResult buy(int page) {
    if (!isCard(page)) return BuyResult::NO_CARD;
    // The buy button shows only while the card is not held: a running card is never extended.
    if (isOwned(page)) return BuyResult::ALREADY_OWNED;
    const Card& card = CARDS[page];
    // A balance equal to the price is enough: 2000 diamonds buy the month card and leave 0.
    if (SaveData::_diamond < card.price) return BuyResult::NOT_ENOUGH_DIAMONDS;

    SaveData::setDiamondOffset(-card.price);
    countSpent(card.price);
    if (page == MONTH) {
        SaveData::_monthCardDay = MONTH_DAYS;
    } else {
        SaveData::_isLifelongCardBuy = true;
    }
    SaveData::_save = true;
    GlobalVariable::setReward(card.icon, card.name, rewardpoint::DIAMONDS);
    return BuyResult::BOUGHT;
}

bool takeDailyDiamonds(int page) {
    if (!canGetReward(page)) return false;
    const Card& card = CARDS[page];
    takenToday(page) = true;
    SaveData::_save = true;
    SaveData::setDiamondOffset(card.dailyDiamonds);
    rewardpopup::diamonds(card.dailyDiamonds);
    return true;
}

}  // namespace cards
