#pragma once
#include "engine/ref.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "toolkit/LayoutAnimation.h"

// The customer-service panel ("Ui_customer_service"): opens and closes with an animation; its
// button opens the host's own customer-service page.
class MyCustomerService : public MyMainSecondMenu {
public:
    static constexpr const char* LAYOUT_FILE = "Obj_Layer_csd/Layer_kefu.csb";

    explicit MyCustomerService(eng::Node* node);

    void run(float dt) override;
    void show() override;
    // Not immediately: the closing animation plays and the panel hides when it ends.
    virtual void close(bool immediately);
    using MyMainSecondMenu::close;

    bool isOpen() const { return open; }

private:
    kt::LayoutAnimation timeline;
    bool open = false;
};
