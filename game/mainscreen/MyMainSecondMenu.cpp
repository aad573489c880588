#include "mainscreen/MyMainSecondMenu.h"

#include <string>

#include "engine/node.h"

MyMainSecondMenu::MyMainSecondMenu(eng::Node* node)
    : node(node), nodes("panel: \"" + (node ? node->getName() : std::string()) + "\"") {}

void MyMainSecondMenu::run(float) {}

// Concrete panels open through their own show(); the base has nothing to draw.
void MyMainSecondMenu::show() {}

void MyMainSecondMenu::close() {
    if (node) node->setVisible(false);
}

bool MyMainSecondMenu::isShowing() {
    return node && node->isVisible();
}
