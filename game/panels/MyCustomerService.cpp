#include "panels/MyCustomerService.h"

#include "app/MyJni.h"
#include "engine/layout/layout_loader.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

MyCustomerService::MyCustomerService(eng::Node* node)
    : MyMainSecondMenu(node), timeline(eng::layout::createTimeline(LAYOUT_FILE)) {
    if (node && timeline) node->runAction(timeline.get());
    kt::bindButton(panels::widget(node, "Button_2"), [this] { close(false); });
    kt::bindButton(panels::widget(node, "Button_1"), [] { MyJni::showCustomerService(); });
}

void MyCustomerService::show() {
    panels::setVisible(node, true);
    if (timeline) timeline->play("show", false);
    open = true;
}

void MyCustomerService::close(bool immediately) {
    if (immediately || !timeline) {
        panels::setVisible(node, false);
    } else {
        timeline->play("close", false);
    }
    open = false;
}

void MyCustomerService::run(float) {
    if (!open && !(timeline && timeline->isPlaying())) panels::setVisible(node, false);
}
