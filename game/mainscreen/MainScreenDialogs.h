#pragma once
#include <array>

#include "engine/ui/forward.h"

// The five dialogs of "Ui_main_second" the main screen shows itself (the skill and item page,
// the offline earnings, the cooldown page, the diamonds notice, the information list): their
// nodes, found once at creation, and how a page is shown and a skill drawn on it. The screen
// keeps the dialog's request slots and its host node.
struct MainScreenDialogs {
    enum Page {
        SKILL_PAGE = 0,
        OFFLINE_PAGE,
        COOLDOWN_PAGE,
        NO_DIAMONDS_PAGE,
        INFO_PAGE,
        PAGE_COUNT
    };

    std::array<eng::Node*, PAGE_COUNT> pages{};  // "erji", "erji_0" .. "erji_3"
    // "erji": the skill and item page; "erji_1": the cooldown page
    struct Face {
        eng::ui::Button* askFirst = nullptr;  // "Button_2"
        eng::ui::ImageView* icon = nullptr;   // "Image_5"
        eng::ui::Text* title = nullptr;       // "Text_2"
        eng::ui::Text* text = nullptr;        // "Text_3"
        eng::ui::Text* note = nullptr;        // "Text_4"
        eng::ui::Button* use = nullptr;       // "Button_3"
    };
    Face skill, cooldown;
    eng::ui::Text* priceText = nullptr;            // "erji_1" -> "Text_9"
    eng::ui::Text* offlineTimeText = nullptr;      // "erji_0" -> "Text_3"
    eng::ui::Text* offlineGoldText = nullptr;      // "erji_0" -> "Text_3_0"
    eng::ui::ListView* informationList = nullptr;  // "erji_3" -> "ListView_1"
    // The seconds the cooldown page's note shows: only the screen's cooldown step writes it, so
    // its text is built again only when they change.
    int cooldownNoteSeconds = -1;
    // The page alone in its host, which shows.
    void show(eng::Node* host, Page page);
    // The ask-first box ticked or not.
    static void drawAskFirstBox(eng::ui::Button* box, bool askFirst);
    // The icon, name and description of the main hero's skill i.
    static void drawSkillFace(Face& face, int i);
};
