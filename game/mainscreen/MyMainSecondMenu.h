#pragma once

#include "toolkit/NodeFinder.h"

// Base of every panel shown over the main screen: a thin controller around one node of the
// main layout, shown and hidden with that node. The node belongs to the layout tree.
class MyMainSecondMenu {
public:
    explicit MyMainSecondMenu(eng::Node* node);
    virtual ~MyMainSecondMenu() = default;
    MyMainSecondMenu(const MyMainSecondMenu&) = delete;
    MyMainSecondMenu& operator=(const MyMainSecondMenu&) = delete;

    virtual void run(float dt);
    virtual void show();
    virtual void close();
    virtual bool isShowing();

    eng::Node* node;

protected:
    kt::NodeFinder nodes;  // the panel's look-ups below node
};
