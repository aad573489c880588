/*
 * Opens and closes the panel with a timeline and links its button to the host's page. An animated
 * close() clears open but leaves the node visible; run() must keep being called, since it hides
 * the node once playback stops.
 */
#include "panels/MyCustomerService.h"

#include "app/MyJni.h"
#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

MyCustomerService::MyCustomerService(eng::Node* node)
    : MyMainSecondMenu(node), timeline(LAYOUT_FILE, node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_2"), [this] { close(false); });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_1"),
                   [] { MyJni::showCustomerService(); });
}

void MyCustomerService::show() {
    panels::setVisible(node, true);
    timeline.play("show", false);
    open = true;
}

void MyCustomerService::close(bool immediately) {
    // Without a loaded timeline there is no animation to wait for.
    if (immediately || !timeline.isLoaded()) {
        panels::setVisible(node, false);
    } else {
        timeline.play("close", false);
    }
    open = false;
}

void MyCustomerService::run(float) {
    if (!open && !timeline.isPlaying()) panels::setVisible(node, false);
}
