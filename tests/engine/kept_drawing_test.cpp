// World transforms, quads, glyph corners, the widgets' whole commands and the blocks of still
// subtrees are kept from frame to frame. Each case changes a tree that has been drawn (long
// enough for the still widgets and subtrees to replay what they kept) and checks the next frames
// against the same tree built afresh in its final state (nothing kept yet): every command must
// hold the very same bits.
#include <bit>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/layer.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/panel.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bmfont.h"
#include "engine/ui/text_field.h"
#include "headless/headless_app.h"
#include "support/log_capture.h"
#include "temp_content.h"

namespace {

using namespace eng;

// Eight hex digits of the float's bits, so 1.0 gives 3f800000. Unlike ==, this tells -0 (80000000)
// from 0 (00000000) and finds a NaN equal to the same NaN. The buffer needs nine characters with
// the closing zero.
std::string bits(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
    return text;
}
std::string bits(Vec2 p) {
    return bits(p.x) + "," + bits(p.y);
}
std::string bits(const Rect& r) {
    return bits(r.origin) + "," + bits(r.size.width) + "," + bits(r.size.height);
}
std::string bits(const Quad& q) {
    return bits(q[0]) + " " + bits(q[1]) + " " + bits(q[2]) + " " + bits(q[3]);
}
std::string bits(const AffineTransform& t) {
    return bits(t.a) + "," + bits(t.b) + "," + bits(t.c) + "," + bits(t.d) + "," + bits(t.tx) +
           "," + bits(t.ty);
}
// std::to_string takes the 8-bit channels as int, so they come out as numbers and not as
// characters.
std::string bits(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// The list's offset, then one line a command, every float as its bits.
std::vector<std::string> described(const DrawList& list) {
    std::vector<std::string> lines{"offset " + bits(list.offset)};
    for (const DrawCommand& command : list.commands) {
        if (const auto* image = std::get_if<DrawImage>(&command)) {
            lines.push_back("image " + image->image.str() + " " + bits(image->source) + " " +
                            bits(image->corners) + " " + bits(image->color) +
                            (image->flipX ? " flipX" : "") + (image->flipY ? " flipY" : ""));
        } else if (const auto* rect = std::get_if<DrawRect>(&command)) {
            lines.push_back("rect " + bits(rect->corners) + " " + bits(rect->color));
        } else if (const auto* box = std::get_if<DrawPlaceholder>(&command)) {
            lines.push_back("placeholder " + box->label.str() + " " + bits(box->corners));
        } else if (const auto* text = std::get_if<DrawText>(&command)) {
            // The text is copied into the line: the command holds just a view into the list's
            // store, while the descriptions are compared after later frames have refilled it.
            lines.push_back("text " + std::string(text->text) + " " + text->font.str() + " " +
                            bits(text->fontSize) + " " + bits(text->color) + " " +
                            bits(text->outlineColor) + " " + std::to_string(text->outlineWidth) +
                            " " + std::to_string(static_cast<int>(text->hAlign)) +
                            std::to_string(static_cast<int>(text->vAlign)) + " " +
                            bits(text->box.width) + "," + bits(text->box.height) + " " +
                            bits(text->transform));
        } else if (const auto* clip = std::get_if<PushClip>(&command)) {
            lines.push_back("clip " + bits(clip->rect));
        } else {
            // Whatever matched no branch above is written as the end of a clip. A new kind of
            // command needs its own branch, or two different ones would compare equal here.
            lines.push_back("pop");
        }
    }
    return lines;
}

// root
//   grand (moved, scaled)
//     parent (moved, turned, cascading its colour and opacity)
//       sprite, other (sprites of one picture's frames), image, button (titled), bar, label,
//       text (outlined), layer, panel (clipping, with a background colour and a sprite inside),
//       backdrop (a panel with a picture), field (a text field), list (two pictures)
//   side (another parent, moved and turned)
struct Tree {
    // Builds the same state on each call, and in the same order, since siblings of equal z-order
    // are drawn in the order they were added. `live` decides whether frame() draws.
    Tree(headless::HeadlessApp& app, Scene* scene, bool live) : app(app), live(live) {
        root = add(Node::create(), scene, {0, 0});
        grand = add(Node::create(), root, {100, 200});
        // The scale here and the turn of the parent below give the widgets a world whose linear
        // part is not plain, so errors in keeping that part show up in the bits.
        grand->setScale(1.5f);
        parent = add(Node::create(), grand, {30, 40});
        parent->setRotation(30);
        parent->setCascadeColorEnabled(true);
        parent->setCascadeOpacityEnabled(true);
        side = add(Node::create(), root, {300, 300});
        side->setRotation(90);
        sprite = add(Sprite::createWithSpriteFrame(frameA), parent, {5, 6});
        other = add(Sprite::createWithSpriteFrame(frameB), parent, {-7, 8});
        image = add(ui::ImageView::create("box.png"), parent, {20, 0});
        button = add(ui::Button::create("box.png"), parent, {0, 30});
        button->setTitleText("Go");
        bar = add(ui::LoadingBar::create("box.png", ui::TextureType::File, 40), parent, {0, -30});
        label = add(ui::TextBMFont::create("12", "digits.fnt"), parent, {-20, 0});
        text = add(ui::Text::create("Gold 12", "hud.ttf", 20), parent, {15, -15});
        text->enableOutline(Color4B(1, 2, 3, 200), 2);
        layer = add(LayerColor::create(Color4B(10, 20, 30, 200), 10, 10), parent, {40, 40});
        panel = add(ui::Panel::create(), parent, {-40, -40});
        panel->setContentSize({30, 30});
        panel->setBackgroundColor({50, 60, 70}, 255);
        // Makes the panel emit a clip around its child, so clip rectangles are among the things
        // kept and compared.
        panel->setClippingEnabled(true);
        inPanel = add(Sprite::createWithSpriteFrame(frameA), panel, {10, 10});
        backdrop = add(ui::Panel::create(), parent, {-60, 20});
        backdrop->setContentSize({25, 15});
        backdrop->setBackgroundImage("wide.png");
        field = add(ui::TextField::create("Name", "hud.ttf", 18), parent, {50, -20});
        list = add(ui::ListView::create(), parent, {60, 10});
        list->setContentSize({45, 25});
        list->setItemsMargin(2);
        list->setBackgroundColor({5, 5, 5}, 255);
        list->pushBackCustomItem(ui::ImageView::create("box.png"));
        list->pushBackCustomItem(ui::ImageView::create("wide.png"));
    }
    ~Tree() {
        // One case leaves a finger down on the button. The touch is ended while the button is
        // still in the tree; then the whole tree leaves the scene, so that the next one starts
        // from an empty scene.
        app.cancelTouches();
        root->removeFromParent();
    }

    // Returns the node with its own type, so that creating, placing and storing it fit in one
    // line.
    template <class T>
    T* add(T* node, Node* to, Vec2 position) {
        node->setPosition(position);
        to->addChild(node);
        return node;
    }
    // A frame in between, drawn only by the tree that keeps what it drew.
    void frame() {
        // On a tree that is not live this does nothing: the steps of a case still run in full, but
        // the states between them are never drawn, and its first drawing is of the final state.
        if (live) app.step();
    }

    // Two frames of one picture with different sizes, 16 x 16 and 24 x 12, so changing the frame
    // changes the quad and the source rectangle but not the picture's name.
    const SpriteFrame frameA{"a", "box.png", Rect(0, 0, 16, 16)};
    const SpriteFrame frameB{"b", "box.png", Rect(16, 0, 24, 12)};
    headless::HeadlessApp& app;
    bool live;
    // Plain pointers, kept valid by the tree. A case may remove nodes other than root; it must not
    // use their pointers afterwards, and the destructor touches root alone.
    Node *root, *grand, *parent, *side;
    Sprite *sprite, *other, *inPanel;
    ui::ImageView* image;
    ui::Button* button;
    ui::LoadingBar* bar;
    ui::TextBMFont* label;
    ui::Text* text;
    LayerColor* layer;
    ui::Panel *panel, *backdrop;
    ui::TextField* field;
    ui::ListView* list;
};

// A sprite in one of two groups made together, taken to the other (scaled as given) two frames
// later; returns the group it went to.
Node* moveBetweenGroupsPlacedAlike(Tree& t, float toScale) {
    // Both groups are made, placed and drawn in the same frames, so their version counts run alike
    // while their transforms differ.
    Node* from = t.add(Node::create(), t.root, {7, 7});
    Node* to = t.add(Node::create(), t.root, {70, 9});
    to->setScale(toScale);
    Sprite* moved = t.add(Sprite::createWithSpriteFrame(t.frameA), from, {1, 1});
    // Two frames let the sprite take and keep its placement under the first group before it
    // leaves.
    t.frame();
    t.frame();
    // Holds the sprite while it has no parent; without this reference, leaving the first group
    // could destroy it.
    RefPtr<Sprite> keep(moved);
    moved->removeFromParent(false);
    to->addChild(moved);
    return to;
}

// Supplies the pictures and a bitmap font, and one running scene that the cases fill and empty
// again.
class KeptDrawing : public ::testing::Test {
protected:
    // options() writes the files before the application is built from their folder, so the content
    // is there from its first frame.
    KeptDrawing() : app(options()) {
        scene = Scene::create();
        app.director().runWithScene(scene);
        app.step();
    }
    headless::HeadlessOptions options() {
        content.write("box.png", pngHeader(40, 20));
        content.write("wide.png", pngHeader(60, 10));
        content.write("digits.png", pngHeader(100, 20));
        std::string font =
            "common lineHeight=20 base=16 scaleW=100 scaleH=20 pages=1\n"
            "page id=0 file=\"digits.png\"\n";
        // Ten glyphs side by side, each 10 wide with an advance of 11. Digit 3 becomes id 51, the
        // character "3", at x = 30.
        for (int digit = 0; digit < 10; ++digit) {
            font += "char id=" + std::to_string(48 + digit) + " x=" + std::to_string(10 * digit) +
                    " y=0 width=10 height=18 xoffset=0 yoffset=1 xadvance=11 page=0\n";
        }
        content.write("digits.fnt", font);
        return {content.root()};
    }

    // Must stay above `app`: members are built in the order of declaration, and options() writes
    // into this one while `app` is being built.
    TempContent content;
    headless::HeadlessApp app;
    Scene* scene;
};

// Runs each change twice: on a tree that has been drawn for three frames, and on a new tree that
// is drawn for the first time after the change. Both must give the same bits, at once and three
// frames later.
TEST_F(KeptDrawing, EveryChangeAfterAFrameDrawsWhatAFreshTreeDraws) {
    const struct {
        const char* change;
        // Gets either tree, so it must reach the same final state whether or not t.frame() draws.
        std::function<void(Tree&)> apply;
    } cases[] = {
        {"own position", [](Tree& t) { t.sprite->setPosition(9, -3); }},
        {"own position x", [](Tree& t) { t.sprite->setPositionX(9); }},
        {"own position y", [](Tree& t) { t.sprite->setPositionY(-3); }},
        {"own anchor",
         [](Tree& t) {
             t.sprite->setAnchorPoint({0, 1});
         }},
        {"own ignored anchor", [](Tree& t) { t.sprite->setIgnoreAnchorPointForPosition(true); }},
        {"own content size",
         [](Tree& t) {
             t.sprite->setContentSize({30, 5});
         }},
        {"own scale", [](Tree& t) { t.sprite->setScale(0.75f); }},
        {"own scale x", [](Tree& t) { t.sprite->setScaleX(-1); }},
        {"own scale y", [](Tree& t) { t.sprite->setScaleY(3); }},
        {"own rotation", [](Tree& t) { t.sprite->setRotation(-45.5f); }},
        {"own flip x", [](Tree& t) { t.sprite->setFlippedX(true); }},
        {"own flip y", [](Tree& t) { t.other->setFlippedY(true); }},
        {"own frame (another size)", [](Tree& t) { t.sprite->setSpriteFrame(t.frameB); }},
        {"own picture", [](Tree& t) { t.sprite->setTexture("wide.png"); }},
        {"own colour and opacity",
         [](Tree& t) {
             t.sprite->setColor({1, 2, 3});
         }},
        {"parent position", [](Tree& t) { t.parent->setPosition(31, 40); }},
        {"parent rotation", [](Tree& t) { t.parent->setRotation(31); }},
        {"parent anchor and size",
         [](Tree& t) {
             // The size and anchor are changed together: with the anchor at the middle, the size
             // takes part in where the children end up.
             t.parent->setContentSize({50, 50});
             t.parent->setAnchorPoint({0.5f, 0.5f});
         }},
        {"parent colour and opacity",
         [](Tree& t) {
             t.parent->setColor({200, 100, 50});
             t.parent->setOpacity(100);
         }},
        {"grandparent scale", [](Tree& t) { t.grand->setScale(1.25f, 2); }},
        {"grandparent moved away and nearly back",
         [](Tree& t) {
             t.grand->setPosition(0, 0);
             t.frame();
             // One unit off the start, so a drawing kept from the first position would look almost
             // right; the comparison of bits tells them apart.
             t.grand->setPosition(100, 201);
         }},
        {"grandparent moving every frame, then still",
         [](Tree& t) {
             // Positions 100 to 103 on four successive frames, then a jump back to 90: nothing
             // kept on the way may be replayed once the movement ends.
             for (int step = 0; step < 4; ++step) {
                 t.grand->setPosition(100 + float(step), 200);
                 t.frame();
             }
             t.grand->setPosition(90, 190);
         }},
        // A parent that only moves keeps the linear part of its world, and so do its children;
        // whatever turns or scales on the way up makes it anew.
        {"parent moving every frame, then scaled",
         [](Tree& t) {
             for (int step = 0; step < 4; ++step) {
                 t.parent->setPosition(30 + float(step), 40);
                 t.frame();
             }
             // After four frames of pure movement the linear part changes, so corners kept under
             // it must be worked out again and not just shifted.
             t.parent->setScale(0.5f);
         }},
        {"grandparent moving every frame while the parent turns, then still",
         [](Tree& t) {
             // The grandparent only moves, but the parent below it turns in the same frame. Its
             // children need a new linear part although the one handed down from above is
             // unchanged.
             for (int step = 0; step < 4; ++step) {
                 t.grand->setPosition(100 + float(step), 200);
                 t.parent->setRotation(30 + float(step));
                 t.frame();
             }
             t.grand->setPosition(90, 190);
         }},
        {"sprite and grandparent moving every frame, then the grandparent scaled",
         [](Tree& t) {
             for (int step = 0; step < 4; ++step) {
                 t.grand->setPosition(100, 200 + float(step));
                 t.sprite->setPosition(5 + float(step), 6);
                 t.frame();
             }
             // Scale and position change in the same frame, so the sprite's own move must not be
             // taken for a sign that adding a translation is enough.
             t.grand->setScaleY(-2);
             t.sprite->setPosition(0, 6);
         }},
        {"grandparent scaled and back while the parent moves",
         [](Tree& t) {
             t.grand->setScale(2);
             t.parent->setPosition(31, 40);
             t.frame();
             // The scale returns to its first value two changes later. What was made at scale 2
             // has to go, and the last step then moves the parent alone.
             t.grand->setScale(1.5f);
             t.parent->setPosition(32, 40);
             t.frame();
             t.parent->setPosition(33, 41);
         }},
        {"parent turned while the sprite is hidden, then the grandparent moved",
         [](Tree& t) {
             t.sprite->setVisible(false);
             t.frame();
             // The turn happens while the sprite is hidden and not visited. By the time it is
             // shown, the latest change above it is a mere move, yet it must still learn of the
             // turn.
             t.parent->setRotation(-60);
             t.frame();
             t.grand->setPosition(80, 210);
             t.frame();
             t.sprite->setVisible(true);
         }},
        {"sprite moving every frame, then anchored anew and moved",
         [](Tree& t) {
             for (int step = 0; step < 4; ++step) {
                 t.sprite->setPosition(5, 6 + float(step));
                 t.frame();
             }
             // A new anchor shifts the box relative to the position, so the corners kept during
             // the four moves no longer fit even though nothing was turned or scaled.
             t.sprite->setAnchorPoint({0, 1});
             t.sprite->setPosition(5, 2);
         }},
        {"parent tinted anew every frame, then steady",
         [](Tree& t) {
             // Opacity 200 to 203, a new tint on each frame, so no two successive frames are drawn
             // alike until the last value stays.
             for (int step = 0; step < 4; ++step) {
                 t.parent->setOpacity(static_cast<uint8_t>(200 + step));
                 t.frame();
             }
             t.parent->setOpacity(150);
         }},
        // What a still widget keeps at once belongs to the tint it was drawn with.
        {"parent tinted for one frame, then as before",
         [](Tree& t) {
             t.parent->setOpacity(100);
             t.frame();
             t.parent->setOpacity(255);
             // The opacity is back at its first value, so without this move the final drawing
             // would equal the first one and the check that something changed would fail.
             t.sprite->setPosition(9, -3);
         }},
        {"grandparent tinted anew every frame, then steady",
         [](Tree& t) {
             // The constructor turns cascading on for the parent but not for the grandparent. Once
             // it is on here, the opacity passes through both down to the widgets.
             t.grand->setCascadeOpacityEnabled(true);
             for (int step = 0; step < 4; ++step) {
                 t.grand->setOpacity(static_cast<uint8_t>(200 + step));
                 t.frame();
             }
             t.grand->setOpacity(150);
         }},
        {"clipping panel left without children", [](Tree& t) { t.inPanel->removeFromParent(); }},
        {"reparented under a turned node",
         [](Tree& t) {
             // Keeps the sprite alive between the two parents, as removing it gives up the old
             // parent's hold on it.
             RefPtr<Sprite> keep(t.sprite);
             t.sprite->removeFromParent(false);
             t.side->addChild(t.sprite);
         }},
        // Two groups made together hold the same world version while their worlds differ: a
        // child taken from one to the other must not pass for placed.
        {"moved between two groups placed alike",
         [](Tree& t) { moveBetweenGroupsPlacedAlike(t, 1); }},
        // The same with worlds whose linear parts differ (and whose linear versions are the same):
        // what the child keeps of the linear part of its old parent's world must not pass for the
        // new one's.
        {"moved between two groups placed alike, one scaled",
         [](Tree& t) {
             Node* to = moveBetweenGroupsPlacedAlike(t, -2);
             // Draws the sprite once under the scaled group. The move after it leaves the linear
             // part as it was, so corners wrongly kept from the old group would be shifted and
             // drawn again.
             t.frame();
             to->setPosition(71, 9);
         }},
        {"z-order", [](Tree& t) { t.sprite->setLocalZOrder(5), t.label->setLocalZOrder(-1); }},
        {"grandparent moved while the parent is hidden",
         [](Tree& t) {
             t.parent->setVisible(false);
             t.frame();
             // Moves the world while the whole branch below is out of sight; when it is shown, its
             // kept drawing is out of date although nothing inside it was touched.
             t.grand->setPosition(10, 20);
             t.frame();
             t.parent->setVisible(true);
         }},
        {"sprite moved while hidden",
         [](Tree& t) {
             t.sprite->setVisible(false);
             t.frame();
             // The hidden sprite is not visited in the frame after its move, so the change must
             // still be pending when it is shown.
             t.sprite->setPosition(1, 2);
             t.frame();
             t.sprite->setVisible(true);
         }},
        {"image picture", [](Tree& t) { t.image->loadTexture("wide.png"); }},
        {"image flipped y", [](Tree& t) { t.image->setFlippedY(true); }},
        {"image size of its own",
         [](Tree& t) {
             // Turned off first, so that the size given next stands instead of the picture's.
             t.image->setSizeFollowsPicture(false);
             t.image->setContentSize({5, 7});
         }},
        {"image flipped x", [](Tree& t) { t.image->setFlippedX(true); }},
        {"image colour",
         [](Tree& t) {
             t.image->setColor({90, 80, 70});
         }},
        {"image opacity", [](Tree& t) { t.image->setOpacity(128); }},
        {"button picture", [](Tree& t) { t.button->loadTextureNormal("wide.png"); }},
        {"button disabled", [](Tree& t) { t.button->setEnabled(false); }},
        {"button not bright", [](Tree& t) { t.button->setBright(false); }},
        {"button disabled picture while disabled",
         [](Tree& t) {
             t.button->setEnabled(false);
             // Two frames alike let the disabled look be kept before the picture behind it is
             // replaced.
             t.frame();
             t.frame();
             t.button->loadTextureDisabled("wide.png");
         }},
        {"button title text", [](Tree& t) { t.button->setTitleText("Stop"); }},
        {"button title colour",
         [](Tree& t) {
             t.button->setTitleColor({10, 20, 30});
         }},
        {"button title font", [](Tree& t) { t.button->setTitleFontName("other.ttf"); }},
        {"button title size", [](Tree& t) { t.button->setTitleFontSize(31); }},
        {"button size of its own",
         [](Tree& t) {
             t.button->setSizeFollowsPicture(false);
             t.button->setContentSize({8, 9});
         }},
        {"bar percent", [](Tree& t) { t.bar->setPercent(85); }},
        {"bar percent nearly the same", [](Tree& t) { t.bar->setPercent(40.000004f); }},
        {"bar percent -0 after 0",
         [](Tree& t) {
             t.bar->setPercent(0);
             t.frame();
             t.frame();
             // -0 equals 0 under == but has other bits, so a setter or a kept drawing may or may
             // not see a change here; the result must match a fresh bar either way.
             t.bar->setPercent(-0.0f);
         }},
        {"bar direction", [](Tree& t) { t.bar->setDirection(ui::LoadingBar::Direction::RIGHT); }},
        {"bar picture", [](Tree& t) { t.bar->loadTexture("wide.png"); }},
        {"label text", [](Tree& t) { t.label->setString("3456"); }},
        {"label moved", [](Tree& t) { t.label->setPositionY(1); }},
        {"label scaled", [](Tree& t) { t.label->setScale(1.5f); }},
        {"label moving every frame, then turned",
         [](Tree& t) {
             // The label moves to -19, -18 and -17, so its glyph corners are reused with a new
             // translation before the turn makes them useless.
             for (int frame = 1; frame <= 3; ++frame) {
                 t.label->setPositionX(-20.0f + float(frame));
                 t.frame();
             }
             t.label->setRotation(30);
         }},
        {"label font", [](Tree& t) { t.label->setFntFile("none.fnt"); }},
        {"text string", [](Tree& t) { t.text->setString("Gold 13"); }},
        {"text font", [](Tree& t) { t.text->setFontName("other.ttf"); }},
        {"text font size", [](Tree& t) { t.text->setFontSize(30); }},
        {"text colour", [](Tree& t) { t.text->setTextColor(Color4B(200, 0, 0, 255)); }},
        {"text outline colour", [](Tree& t) { t.text->enableOutline(Color4B(9, 9, 9, 255), 2); }},
        {"text outline width", [](Tree& t) { t.text->enableOutline(Color4B(1, 2, 3, 200), 3); }},
        {"text outline off", [](Tree& t) { t.text->disableOutline(); }},
        {"text alignments",
         [](Tree& t) {
             // Both alignments go into the text command itself, so they must reach it even though
             // the string and the box stay the same.
             t.text->setTextHorizontalAlignment(TextHAlign::Right);
             t.text->setTextVerticalAlignment(TextVAlign::Bottom);
         }},
        {"text area",
         [](Tree& t) {
             t.text->setTextAreaSize({40, 50});
         }},
        {"text emptied", [](Tree& t) { t.text->setString(""); }},
        {"text moved", [](Tree& t) { t.text->setPosition(16, -15); }},
        {"text under a parent made transparent", [](Tree& t) { t.parent->setOpacity(0); }},
        {"layer size",
         [](Tree& t) {
             t.layer->setContentSize({12, 3});
         }},
        {"layer colour",
         [](Tree& t) {
             t.layer->setColor({9, 9, 9});
         }},
        {"panel size",
         [](Tree& t) {
             t.panel->setContentSize({20, 40});
         }},
        {"panel moved", [](Tree& t) { t.panel->setPosition(-41, -40); }},
        {"panel colour",
         [](Tree& t) {
             t.panel->setBackgroundColor({1, 2, 3}, 250);
         }},
        {"panel colour removed", [](Tree& t) { t.panel->removeBackgroundColor(); }},
        {"panel picture", [](Tree& t) { t.backdrop->setBackgroundImage("box.png"); }},
        {"panel picture removed", [](Tree& t) { t.backdrop->setBackgroundImage(""); }},
        {"sprite hidden", [](Tree& t) { t.sprite->setVisible(false); }},
        {"parent hidden", [](Tree& t) { t.parent->setVisible(false); }},
        {"shown after its child moved twice while hidden",
         [](Tree& t) {
             t.panel->setVisible(false);
             t.frame();
             // Two moves, with a frame after each, while the panel is out of sight. The block it
             // kept before must still count as outdated when it is shown, however many frames have
             // passed.
             t.inPanel->setPosition(3, 3);
             t.frame();
             t.inPanel->setPosition(4, 3);
             t.frame();
             t.panel->setVisible(true);
         }},
        {"colour cascading from the grandparent",
         [](Tree& t) {
             t.grand->setColor({100, 150, 200});
             // The colour does not reach the children yet. Three frames let that state be kept, so
             // the flag set next is the single change the tints must follow.
             for (int frame = 0; frame < 3; ++frame) t.frame();
             t.grand->setCascadeColorEnabled(true);
         }},
        {"opacity no longer cascading",
         [](Tree& t) {
             t.list->setOpacity(90);
             // The dimmed list is drawn and kept first; what changes afterwards is just the flag,
             // with the opacity left at 90.
             for (int frame = 0; frame < 3; ++frame) t.frame();
             t.list->setCascadeOpacityEnabled(false);
         }},
        {"child added",
         [](Tree& t) {
             t.add(Sprite::createWithSpriteFrame(t.frameB), t.parent, {2, 2});
         }},
        {"child removed", [](Tree& t) { t.other->removeFromParent(); }},
        {"child reordered", [](Tree& t) { t.parent->reorderChild(t.image, -2); }},
        {"child added to a kept panel",
         [](Tree& t) {
             // The panel's own picture of itself stays the same; the new child alone must make the
             // block kept for it invalid.
             t.add(Sprite::createWithSpriteFrame(t.frameB), t.panel, {20, 5});
         }},
        {"own picture missing", [](Tree& t) { t.sprite->setTexture("none.png"); }},
        {"button pressed",
         [](Tree& t) {
             // Presses the middle of the 40 x 20 picture and does not let go, so the button stays
             // in its pressed look until the tree's destructor cancels the touch.
             t.app.press(t.button->convertToWorldSpace({20, 10}));
         }},
        {"panel clipping off", [](Tree& t) { t.panel->setClippingEnabled(false); }},
        {"panel clipping under a clip that moved",
         [](Tree& t) {
             RefPtr<ui::Panel> keep(t.panel);
             t.panel->removeFromParent(false);
             // Puts one clipping panel inside another clip. Nested clips are cut down to their
             // intersection, so the inner rectangle depends on the list's as well.
             t.list->getInnerContainer()->addChild(t.panel);
             t.frame();
             t.frame();
             // Moves the outer clip by one unit after the panel has been kept, so the intersection
             // has to be made anew.
             t.list->setPositionX(61);
         }},
        {"list item added",
         [](Tree& t) { t.list->pushBackCustomItem(ui::ImageView::create("box.png")); }},
        {"list margin", [](Tree& t) { t.list->setItemsMargin(5); }},
        {"list scrolled", [](Tree& t) { t.list->jumpToBottom(); }},
        {"list item resized",
         [](Tree& t) {
             // The cast holds because the constructor made item 0 an ImageView.
             auto* item = static_cast<ui::ImageView*>(t.list->getItem(0));
             item->setSizeFollowsPicture(false);
             item->setContentSize({40, 8});
             // Asks for a new layout once the item has its new size, so the items after it are
             // placed by it.
             t.list->requestDoLayout();
         }},
        {"field text", [](Tree& t) { t.field->setString("Ann"); }},
        {"field composition", [](Tree& t) { t.field->setCompositionText("x"); }},
        {"field placeholder", [](Tree& t) { t.field->setPlaceHolder("Who?"); }},
        {"field placeholder colour",
         [](Tree& t) { t.field->setPlaceHolderColor(Color4B(1, 1, 1, 255)); }},
        {"field text colour",
         [](Tree& t) {
             // With an empty string the field shows its placeholder, and the text colour would not
             // be seen. The text is drawn and kept first, then the colour changes alone.
             t.field->setString("Ann");
             for (int frame = 0; frame < 3; ++frame) t.frame();
             t.field->setTextColor(Color4B(9, 8, 7, 255));
         }},
        {"field alignment",
         [](Tree& t) { t.field->setTextHorizontalAlignment(TextHAlign::Right); }},
        {"field vertical alignment",
         [](Tree& t) { t.field->setTextVerticalAlignment(TextVAlign::Top); }},
        {"a cloned button",
         [](Tree& t) {
             // The copy is taken while the original still exists, and it joins the parent as the
             // last child, so it is drawn after siblings of the same z-order.
             t.parent->addChild(t.button->clone());
             t.button->removeFromParent();
         }},
        // The critical-hit shake: the running scene alone moves, to and fro.
        {"running scene moved to and fro",
         [](Tree& t) {
             // The root's parent is the running scene, shared by both trees. The case ends away
             // from (0, 0), which the loop has to undo.
             t.root->getParent()->setPosition(5, -5);
             t.frame();
             t.root->getParent()->setPosition(-5, 5);
             t.frame();
             t.root->getParent()->setPosition(0, 0);
             t.frame();
             t.root->getParent()->setPosition(5, -5);
         }},
        {"running scene moved while its child moves",
         [](Tree& t) {
             t.root->getParent()->setPosition(-5, 5);
             // The list's offset and a command change in one frame: the scene's move must not hide
             // the sprite's, nor be added to it twice.
             t.sprite->setPosition(9, -3);
         }},
    };
    for (const auto& c : cases) {
        std::vector<std::string> before, kept, keptLater, fresh;
        {
            // The inner scope destroys this tree before the fresh one is built; otherwise both
            // would be drawn.
            Tree tree(app, scene, true);
            // Drawn alike twice, kept, then drawn from what was kept.
            for (int frame = 0; frame < 3; ++frame) app.step();
            before = described(app.lastDrawList());
            c.apply(tree);
            app.step();
            kept = described(app.lastDrawList());
            // Three more frames give the new state time to be kept and replayed, which tests the
            // refilled store as well as the first drawing after the change.
            for (int frame = 0; frame < 3; ++frame) app.step();
            keptLater = described(app.lastDrawList());
        }
        {
            // Not live, so the single step below is the first time that its nodes are drawn.
            Tree tree(app, scene, false);
            c.apply(tree);
            app.step();
            fresh = described(app.lastDrawList());
        }
        // Guards the case itself: a change without a visible effect would pass the two comparisons
        // below while testing nothing.
        EXPECT_NE(before, kept) << c.change << ": the change draws nothing new";
        EXPECT_EQ(kept, fresh) << c.change;
        EXPECT_EQ(keptLater, fresh) << c.change << ", frames later";
        // Undoes the cases that moved the scene, as the scene outlives both trees and its offset
        // would carry over into the next case.
        scene->setPosition(0, 0);
    }
}

// Moving the running scene alone moves the list's offset: the commands stay the very bits they
// were, replayed from what was kept.
TEST_F(KeptDrawing, MovingOnlyTheRunningSceneReplaysWhatWasKept) {
    Tree tree(app, scene, true);
    for (int frame = 0; frame < 3; ++frame) app.step();
    std::vector<std::string> before = described(app.lastDrawList());

    scene->setPosition(5, -5);
    app.step();
    // Equal commands alone would not show that they were replayed; the blocks in the Director's
    // list do.
    EXPECT_TRUE(app.director().getDrawList().hasBlocks());
    EXPECT_EQ(app.lastDrawList().offset, Vec2(5, -5));
    std::vector<std::string> moved = described(app.lastDrawList());
    // The offset line is the one line allowed to differ. It was checked above, so it is replaced
    // before the rest is compared.
    moved.front() = before.front();
    EXPECT_EQ(moved, before);

    scene->setPosition(0, 0);
    app.step();
    EXPECT_TRUE(app.director().getDrawList().hasBlocks());
    EXPECT_EQ(described(app.lastDrawList()), before);
}

// A node placed by its parent's visit keeps no copy of the parent's world: visited on its own, it
// tells by the parent's world version and bits whether what it holds was made under the transform
// it is handed. Under the world it was placed in or any other, it draws what a node never placed
// draws under that transform.
TEST_F(KeptDrawing, ANodeVisitedOnItsOwnDrawsUnderWhatItIsHanded) {
    const struct {
        const char* what;
        std::function<Node*(Tree&)> prepare;  // the node to visit, once the case is set up
    } cases[] = {
        {"the scene the frames placed", [](Tree& t) { return t.root->getParent(); }},
        {"a sprite its parent placed", [](Tree& t) { return t.sprite; }},
        {"a still parent with what it kept", [](Tree& t) { return t.parent; }},
        {"a sprite shown again after its parent moved without it",
         [](Tree& t) {
             // The frame with the new parent position runs without the sprite, and no frame
             // follows its return, so it still holds a placement from the parent's earlier world
             // when it is visited.
             t.sprite->setVisible(false);
             t.parent->setPosition(35, 45);
             t.frame();
             t.sprite->setVisible(true);
             return t.sprite;
         }},
    };
    // The second transform both scales and shears, so a node that used its kept world instead of
    // the one handed to it would give other bits.
    const AffineTransform handed[] = {AffineTransform::IDENTITY, {1.25f, 0.5f, -0.5f, 2, 7, -3}};
    for (const auto& c : cases) {
        for (const AffineTransform& world : handed) {
            DrawList placed, fresh;
            {
                Tree tree(app, scene, true);
                for (int frame = 0; frame < 3; ++frame) app.step();
                // Visits one node directly into a list of its own, with the transform given here
                // instead of the one its parent would have handed down.
                c.prepare(tree)->visit(placed, world, Tint{});
            }
            {
                // This scene is never run, so no frame places the nodes in it. It is declared
                // before the tree, which therefore leaves it while it still exists.
                RefPtr<Scene> unplaced(Scene::create());
                Tree tree(app, unplaced.get(), false);
                c.prepare(tree)->visit(fresh, world, Tint{});
            }
            // Two empty lists would agree too, so the node must draw something for the comparison
            // to mean anything.
            EXPECT_FALSE(fresh.commands.empty()) << c.what;
            EXPECT_EQ(described(placed), described(fresh)) << c.what << ", " << bits(world);
        }
    }
}

// A group of sprites (z-orders -1, 0, 0, 1, 1) beside a second group; the kept visit walks only
// the children that can be seen.
struct Siblings {
    // The second group gives children somewhere to go. The scene is left as it was found when the
    // destructor takes both groups out.
    Siblings(headless::HeadlessApp& app, Scene* scene) : app(app), scene(scene) {
        group = add(Node::create(), scene, 0, {10, 10});
        other = add(Node::create(), scene, 0, {200, 50});
        // Equal z-orders stand in pairs, children 1 and 2 at 0 and children 3 and 4 at 1, so the
        // order among equals can go wrong visibly.
        const int z[] = {-1, 0, 0, 1, 1};
        for (int i = 0; i < 5; ++i) child[i] = sprite(group, z[i], float(i));
    }
    ~Siblings() {
        group->removeFromParent();
        other->removeFromParent();
    }
    template <class T>
    T* add(T* node, Node* to, int z, Vec2 position) {
        node->setPosition(position);
        to->addChild(node, z);
        return node;
    }
    // The place gives each sprite a position of its own, 3 becoming (60, 9), so a command tells
    // which child drew it.
    Sprite* sprite(Node* to, int z, float place) {
        return add(Sprite::createWithSpriteFrame(frame), to, z, {20 * place, 3 * place});
    }
    void move(Node* node, Node* to) {
        // The sprite or group would otherwise lose its last holder between leaving one parent and
        // joining the next.
        RefPtr<Node> keep(node);
        node->removeFromParent(false);
        to->addChild(node);
    }
    // What each visit of its own draws, every node through its visit(): it reads every child.
    std::vector<std::string> drawnFresh() const {
        DrawList fresh;
        // With blocks turned off nothing is replayed, so the same tree serves as its own reference
        // and no second one has to be built. Its offset line can be compared because the scene
        // stays at (0, 0) in this test.
        fresh.setKeepsBlocks(false);
        scene->visit(fresh, AffineTransform::IDENTITY, Tint{});
        return described(fresh);
    }

    const SpriteFrame frame{"a", "box.png", Rect(0, 0, 16, 16)};
    headless::HeadlessApp& app;
    Scene* scene;
    Node *group, *other;
    Sprite* child[5];
};

// Hides, shows, adds, removes and reorders children, with frames in between so that the kept walk
// sees the middle states, then compares it with a walk that reads each child.
TEST_F(KeptDrawing, TheVisibleChildrenFollowEveryChangeOfTheTree) {
    const struct {
        const char* change;
        std::function<void(Siblings&)> apply;  // app.step() between the steps
    } cases[] = {
        {"hidden, then shown again among equal z-orders",
         [](Siblings& s) {
             s.child[1]->setVisible(false);
             s.app.step();
             // Child 1 must come back in front of child 2, its equal in z-order, not at the end.
             // Child 4 is hidden in the same frame so that the result differs from the first
             // drawing.
             s.child[1]->setVisible(true);
             s.child[4]->setVisible(false);
         }},
        {"the first and last hidden, then the first shown",
         [](Siblings& s) {
             s.child[0]->setVisible(false);
             s.child[4]->setVisible(false);
             s.app.step();
             s.child[0]->setVisible(true);
         }},
        {"every child hidden, then one shown",
         [](Siblings& s) {
             for (Sprite* c : s.child) c->setVisible(false);
             // Two frames with nothing to draw let the empty group be kept as such before one
             // child returns.
             s.app.step();
             s.app.step();
             s.child[3]->setVisible(true);
         }},
        {"hidden and shown again before a frame",
         [](Siblings& s) {
             s.child[2]->setVisible(false);
             s.child[2]->setVisible(true);
             // Hiding and showing cancel out before a frame sees them, so the move is what makes
             // the drawing differ.
             s.child[2]->setPositionX(7);
         }},
        {"a child added hidden, then shown",
         [](Siblings& s) {
             Sprite* added = Sprite::createWithSpriteFrame(s.frame);
             // Hidden before it joins the group, so it enters without ever having been among the
             // visible children.
             added->setVisible(false);
             s.add(added, s.group, 0, {5, 50});
             s.app.step();
             added->setVisible(true);
         }},
        {"a child added by its z-order among hidden ones",
         [](Siblings& s) {
             s.child[1]->setVisible(false);
             s.child[3]->setVisible(false);
             s.app.step();
             // The first new sprite belongs after child 2, the last one at z-order 0; the second,
             // at -2, before all the others. Neither place may be counted among visible children
             // alone.
             s.sprite(s.group, 0, 6);
             s.sprite(s.group, -2, 7);
         }},
        {"a hidden child removed",
         [](Siblings& s) {
             s.child[2]->setVisible(false);
             s.app.step();
             s.child[2]->removeFromParent();
             s.app.step();
             // Removing a hidden child changes nothing on screen. This move forces a new walk,
             // which must not meet the removed child.
             s.child[1]->setPositionY(9);
         }},
        {"a shown child removed between hidden ones",
         [](Siblings& s) {
             s.child[1]->setVisible(false);
             s.child[3]->setVisible(false);
             s.app.step();
             // Its neighbours on both sides are hidden, so children 0 and 4 become neighbours in
             // the visible order.
             s.child[2]->removeFromParent();
         }},
        {"a hidden child reordered, then shown",
         [](Siblings& s) {
             s.child[0]->setVisible(false);
             s.app.step();
             // The new z-order is given while the child is out of sight. When it is shown, it has
             // to appear at its new place among those at 1, not in front as before.
             s.group->reorderChild(s.child[0], 1);
             s.app.step();
             s.child[0]->setVisible(true);
         }},
        {"a shown child reordered behind its equal z-orders",
         [](Siblings& s) { s.group->reorderChild(s.child[1], 0); }},
        {"a hidden child taken to another group, then shown",
         [](Siblings& s) {
             s.child[2]->setVisible(false);
             s.app.step();
             // The sprite changes parent while hidden: the old group must forget it, and the new
             // one must notice when it is shown.
             s.move(s.child[2], s.other);
             s.app.step();
             s.child[2]->setVisible(true);
         }},
        {"a shown child taken to another group and back",
         [](Siblings& s) {
             s.move(s.child[3], s.other);
             s.app.step();
             // It returns as the last child added, so a place remembered from before it left would
             // be wrong.
             s.move(s.child[3], s.group);
         }},
        {"a child changed under a hidden child, then shown",
         [](Siblings& s) {
             Sprite* below = s.sprite(s.child[1], 0, 1);
             s.app.step();
             s.child[1]->setVisible(false);
             s.app.step();
             // The grandchild moves under a hidden parent. That must not be lost, though the group
             // does not visit the branch in the frame that follows.
             below->setPosition(30, 30);
             s.app.step();
             s.child[1]->setVisible(true);
         }},
        {"a child hidden under a hidden group, then the group shown",
         [](Siblings& s) {
             s.group->setVisible(false);
             s.app.step();
             s.child[3]->setVisible(false);
             // One child hidden and another moved while the group itself is out of sight; both
             // must show in the first frame after it returns.
             s.child[0]->setPositionX(-4);
             s.app.step();
             s.group->setVisible(true);
         }},
        {"every child removed, then one added",
         [](Siblings& s) {
             // Empties the group and draws it empty, so the new sprite goes into a list of
             // children from which no old entry may remain.
             s.group->removeAllChildren();
             s.app.step();
             s.sprite(s.group, 0, 2);
         }},
    };
    for (const auto& c : cases) {
        // A new pair of groups for each case; it is destroyed at the end of the loop's body, so
        // the changes do not add up.
        Siblings siblings(app, scene);
        for (int frame = 0; frame < 3; ++frame) app.step();
        const std::vector<std::string> before = described(app.lastDrawList());
        c.apply(siblings);
        app.step();
        const std::vector<std::string> kept = described(app.lastDrawList());
        EXPECT_NE(before, kept) << c.change << ": the change draws nothing new";
        EXPECT_EQ(kept, siblings.drawnFresh()) << c.change;
        // Lets the new set of visible children be kept and replayed before it is compared once
        // more.
        for (int frame = 0; frame < 3; ++frame) app.step();
        EXPECT_EQ(described(app.lastDrawList()), siblings.drawnFresh())
            << c.change << ", frames later";
    }
}

// Setting what a widget already shows, as the HUD does every frame, changes nothing drawn.
TEST_F(KeptDrawing, SettingWhatIsShownAgainDrawsTheSame) {
    Tree tree(app, scene, true);
    for (int frame = 0; frame < 3; ++frame) app.step();
    const std::vector<std::string> before = described(app.lastDrawList());
    for (int frame = 0; frame < 3; ++frame) {
        // These calls repeat the values the constructor set, so the drawing must stay the same bit
        // for bit in each frame, whether or not a setter notices that nothing changed.
        tree.image->loadTexture("box.png");
        tree.image->setFlippedX(false);
        tree.button->loadTextureNormal("box.png");
        tree.button->setTitleText("Go");
        tree.bar->setPercent(40);
        tree.text->setString("Gold 12");
        // The constructor sets no text colour, so this holds as long as a Text starts out white.
        tree.text->setTextColor(Color4B::WHITE);
        tree.text->enableOutline(Color4B(1, 2, 3, 200), 2);
        tree.panel->setBackgroundColor({50, 60, 70}, 255);
        tree.backdrop->setBackgroundImage("wide.png");
        app.step();
        EXPECT_EQ(described(app.lastDrawList()), before) << "frame " << frame;
    }
}

// A frame missing when the widget is made is drawn as a placeholder, reported once, and drawn as
// soon as a sheet brings it: a placeholder is never kept.
TEST_F(KeptDrawing, AMissingFrameIsTriedAgainUntilASheetBringsIt) {
    // Started before the view is made, so a report during its creation is counted too.
    LogCapture log;
    Node* holder = Node::create();  // a still parent: what it drew is kept unless it may change
    scene->addChild(holder);
    ui::ImageView* view = ui::ImageView::create("late.png", ui::TextureType::Frame);
    view->setPosition(100, 100);
    holder->addChild(view);
    holder->addChild(ui::ImageView::create("box.png"));
    for (int frame = 0; frame < 4; ++frame) {
        app.step();
        const std::vector<std::string> lines = described(app.lastDrawList());
        // The offset, the placeholder and the picture beside it.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1].substr(0, 21), "placeholder late.png ") << "frame " << frame;
    }
    std::size_t reports = 0;
    // Adds 1 for each log line that names the picture. Four frames must not add up to four
    // reports.
    for (const std::string& line : log.lines()) reports += line.find("late.png") != line.npos;
    EXPECT_EQ(reports, 1u);

    content.write("late.plist", R"({"image": "box.png", "frames": {
        "late.png": {"x": 0, "y": 0, "w": 40, "h": 20}}})");
    ASSERT_TRUE(app.director().getSpriteFrameCache().addSpriteFramesWithFile("late.plist"));
    // Nothing is set on the view or its holder in between: the view has to look the frame up again
    // by itself, and the holder must not replay a block with the placeholder.
    app.step();
    const std::vector<std::string> lines = described(app.lastDrawList());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].substr(0, 14), "image box.png ");
    holder->removeFromParent();
}

// The last frame's list is looked at after the frame (screenshots, tests), when a node whose
// kept block it added may be gone: the block's texts must still be there.
TEST_F(KeptDrawing, AKeptBlockOutlivesItsNodeInTheLastList) {
    Sprite* mover = Sprite::create("box.png");  // the scene is walked, the tree's root replayed
    scene->addChild(mover);
    std::vector<std::string> drawn;
    {
        Tree tree(app, scene, true);
        for (int frame = 0; frame < 4; ++frame) {
            mover->setPositionX(float(frame));
            app.step();
        }
        drawn = described(app.lastDrawList());
    }
    // The tree is gone, but the list still refers to what its blocks held. Describing it reads the
    // texts again, which would fail if the blocks had gone with their nodes.
    EXPECT_EQ(described(app.lastDrawList()), drawn);
    mover->removeFromParent();
}

// A bar made afresh in the state of `bar`, next to it under the same parent.
ui::LoadingBar* twinOf(const ui::LoadingBar& bar) {
    // Copies the properties that the steps of the test below change. A step that sets something
    // else, such as the anchor, needs it copied here too, or the twin will differ for a reason
    // that has nothing to do with keeping.
    ui::LoadingBar* twin = ui::LoadingBar::create();
    // Set before the picture and the size: a bar with a size of its own must not take the
    // picture's when it is loaded.
    twin->setSizeFollowsPicture(bar.isSizeFollowsPicture());
    twin->loadTexture(bar.getPicture().getName(), bar.getPicture().getType());
    twin->setContentSize(bar.getContentSize());
    twin->setPercent(bar.getPercent());
    twin->setDirection(bar.getDirection());
    twin->setPosition(bar.getPosition());
    twin->setScale(bar.getScaleX(), bar.getScaleY());
    twin->setRotation(bar.getRotation());
    twin->setColor(bar.getColor());
    twin->setOpacity(bar.getOpacity());
    // Added as the last child, so the twin's command follows the bar's in the list.
    bar.getParent()->addChild(twin);
    return twin;
}

// A bar that only moved keeps its picture's corners under the linear part of its world and adds
// the translation. After each change, and in the frames after it while the bar moves on, it draws
// the very bits a bar made afresh in its state draws beside it.
TEST_F(KeptDrawing, ALoadingBarDrawsWhatAFreshBarDrawsThroughEveryChange) {
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setRotation(20);
    Node* other = Node::create();
    other->setPosition(300, 50);
    // Unequal scales and a mirrored y-axis, so the bar's linear part changes completely when it
    // moves here from the turned holder.
    other->setScale(2, -1.5f);
    scene->addChild(holder);
    scene->addChild(other);
    ui::LoadingBar* bar = ui::LoadingBar::create("box.png", ui::TextureType::File, 40);
    holder->addChild(bar);

    using Bar = ui::LoadingBar;
    // Unlike the separate cases above, these steps build on one another: each one finds the bar as
    // the steps before it left it.
    const struct {
        const char* change;
        void (*apply)(Bar& bar, Node& holder, Node& other);
    } steps[] = {
        {"moved", [](Bar& b, Node&, Node&) { b.setPosition(3.25f, -7.5f); }},
        {"holder moved", [](Bar&, Node& h, Node&) { h.setPosition(-33.3f, 7.1f); }},
        {"scaled", [](Bar& b, Node&, Node&) { b.setScale(1.37f); }},
        {"turned", [](Bar& b, Node&, Node&) { b.setRotation(-33); }},
        {"holder turned", [](Bar&, Node& h, Node&) { h.setRotation(-61.5f); }},
        {"new percent", [](Bar& b, Node&, Node&) { b.setPercent(73.5f); }},
        {"percent one ulp on", [](Bar& b, Node&, Node&) { b.setPercent(73.500008f); }},
        {"direction", [](Bar& b, Node&, Node&) { b.setDirection(Bar::Direction::RIGHT); }},
        {"new size",
         [](Bar& b, Node&, Node&) {
             b.setSizeFollowsPicture(false);
             // From here on the size is the bar's own 50 x 7, and the next step checks that a new
             // picture leaves it alone.
             b.setContentSize({50, 7});
         }},
        {"new picture, size its own", [](Bar& b, Node&, Node&) { b.loadTexture("wide.png"); }},
        {"size follows the picture", [](Bar& b, Node&, Node&) { b.setSizeFollowsPicture(true); }},
        {"tinted",
         [](Bar& b, Node&, Node&) {
             b.setColor({10, 20, 30});
             b.setOpacity(99);
         }},
        {"missing picture", [](Bar& b, Node&, Node&) { b.loadTexture("gone.png"); }},
        {"back to a picture", [](Bar& b, Node&, Node&) { b.loadTexture("box.png"); }},
        {"empty", [](Bar& b, Node&, Node&) { b.setPercent(0); }},
        {"full, from the left",
         [](Bar& b, Node&, Node&) {
             // Ends the empty state and changes the side it fills from in one frame, so corners
             // must be made again after a stretch in which nothing was drawn.
             b.setPercent(100);
             b.setDirection(Bar::Direction::LEFT);
         }},
        {"to another parent",
         [](Bar& b, Node& h, Node& o) {
             // Holds the bar between the two parents, since the old one gives up its reference.
             RefPtr<Bar> keep(&b);
             h.removeChild(&b, false);
             o.addChild(&b);
         }},
        {"new parent moved", [](Bar&, Node&, Node& o) { o.setPosition(-5, 600); }},
        {"back to plain",
         [](Bar& b, Node&, Node& o) {
             // The bar already hangs under `other`, so undoing the scales and the turn leaves a
             // world that is a translation alone.
             o.setScale(1);
             b.setScale(1);
             b.setRotation(0);
         }},
    };
    for (int frame = 0; frame < 3; ++frame) app.step();
    for (const auto& step : steps) {
        step.apply(*bar, *holder, *other);
        for (int frame = 0; frame < 3; ++frame) {
            // A new twin for each frame, since the bar moves in between and an older twin would
            // itself have something kept.
            RefPtr<ui::LoadingBar> twin(twinOf(*bar));
            app.step();
            // The offset, then the bar's command (if it draws one), then the twin's.
            const std::vector<std::string> lines = described(app.lastDrawList());
            // One offset line plus the same number of lines from the bar and its twin makes an odd
            // total.
            ASSERT_EQ(lines.size() % 2, 1u) << step.change;
            // Integer division drops the offset line: 3 lines give 1 command each, and 1 line
            // gives 0.
            const std::size_t half = lines.size() / 2;
            EXPECT_EQ(std::vector(lines.begin() + 1, lines.begin() + 1 + half),
                      std::vector(lines.begin() + 1 + half, lines.end()))
                << step.change << ", frame " << frame;
            // Also checks that the bar draws at all, as two bars that wrongly draw nothing would
            // match. A missing picture still counts as one command, the placeholder.
            EXPECT_EQ(half, bar->getPercent() > 0 ? 1u : 0u) << step.change;
            twin->removeFromParent();
            // Moves the bar and nothing else, so the next frame takes the path that adds a
            // translation to the kept corners. Three frames shift it by 1.125 in all.
            bar->setPositionX(bar->getPositionX() + 0.375f);
        }
    }
    holder->removeFromParent();
    other->removeFromParent();
}

}  // namespace
