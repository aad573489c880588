#pragma once
#include <vector>

#include "mainscreen/MyMainSecondMenu.h"

// The shop page ("Ui_shop", menu button 5): gold, gem essence and gems for diamonds. A goods
// button records its order code on release; the next frame serves it.
class MyShop : public MyMainSecondMenu {
public:
    static constexpr int NO_ORDER = -1;
    static constexpr int ITEM_PAGE = 1;
    static constexpr float REFRESH_SECONDS = 1.0f;
    static constexpr double LEAST_GOLD = 500000;
    static constexpr double GOLD_SECONDS = 12 * 60;  // the gold of twelve minutes of the heroes

    // Codes of the goods, row r holding 2r and 2r + 1 (row 0 holds gold alone).
    enum Code {
        GOLD = 0,
        ESSENCE = 2,
        ESSENCE_10 = 3,
        RANDOM_GEM = 4,
        RANDOM_GEM_10 = 5,
        // 6..15: a level-4 gem and ten of them, green, blue, purple, red, yellow
        FIRST_LEVEL4_GEM = 6,
        LAST_CODE = 15,
    };

    explicit MyShop(eng::Node* node);

    void run(float dt) override;
    void show() override;
    void showPage(int page);
    void reloadData();

    // The gold order's amount now: twelve minutes of the heroes' damage per second, at least
    // LEAST_GOLD.
    static double goldOffer();
    // Diamonds of an order; 0 for a code that sells nothing.
    static int priceOf(int code);

    float refreshTimer = 0;
    int pendingOrder = NO_ORDER;

private:
    struct Gem {
        int color;
        int level;  // index, 0 = level 1
    };

    void serve(int code);
    // The gems an order adds, random ones drawn now.
    static std::vector<Gem> gemsOf(int code);
    static bool fitsStacks(const std::vector<Gem>& gems);
    static void deliver(int code, const std::vector<Gem>& gems);
};
