#pragma once

// The two reward cards, apart from their panel: the month card runs 30 days and pays 120
// diamonds a day, the lifelong card pays 150 a day for ever. Their state lives in the save
// alone; the day change at load counts the month card down and clears both "taken today" flags.
namespace cards {

enum Page { MONTH = 0, LIFELONG = 1 };

constexpr int MONTH_PRICE = 2000;
constexpr int MONTH_DAYS = 30;
constexpr int MONTH_DAILY_DIAMONDS = 120;
constexpr int LIFELONG_PRICE = 8000;
constexpr int LIFELONG_DAILY_DIAMONDS = 150;

bool isOwned(int page);
// The card of the page is held and today's diamonds are still there; false for another page.
bool canGetReward(int page);

enum class BuyResult { BOUGHT, NOT_ENOUGH_DIAMONDS, ALREADY_OWNED, NO_CARD };
// Charges the price, counts it as spent and starts the card, with the card's pop-up.
BuyResult buy(int page);
// Pays today's diamonds of a held card, with their pop-up; false when there is nothing to take.
bool takeDailyDiamonds(int page);

}  // namespace cards
