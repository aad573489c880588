/*
 * Shows one dialog page at a time in its host and fills in the parts that vary: the ask-first box
 * and a skill's icon, name and description. The page pointers must be set before show(), which
 * touches each of them.
 */
#include "mainscreen/MainScreenDialogs.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "rules/SkillTable.h"

void MainScreenDialogs::show(eng::Node* host, Page page) {
    host->setVisible(true);
    for (int k = 0; k < PAGE_COUNT; ++k) pages[k]->setVisible(k == page);
}

void MainScreenDialogs::drawAskFirstBox(eng::ui::Button* box, bool askFirst) {
    const char* image = askFirst ? "menu_levelup_25.png" : "menu_levelup_26.png";
    mainscreen::setButtonImages(box, image, image);
}

void MainScreenDialogs::drawSkillFace(Face& face, int i) {
    // Skills count from 0 but their images from 1, so i = 0 loads "skill_01.png".
    face.icon->loadTexture("skill_0" + std::to_string(i + 1) + ".png", eng::ui::TextureType::Frame);
    face.title->setString(std::string(rules::ACTIVE_SKILLS[i].name));
    face.text->setString(std::string(rules::ACTIVE_SKILLS[i].description));
}
