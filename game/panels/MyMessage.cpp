/*
 * Turns a message number into a notice: the number is looked up in a fixed table, one of two
 * dialog nodes is shown, and the text is written only when the table has an entry.
 */
#include "panels/MyMessage.h"

#include <string_view>

#include "panels/PanelNodes.h"
#include "toolkit/bindButton.h"

namespace {

struct Message {
    int kind;
    std::string_view text;
};

constexpr Message MESSAGES[] = {
    {MyMessage::NOT_ENOUGH_DIAMONDS, "钻石不足"},
    {MyMessage::NOT_ENOUGH_ITEMS, "道具不足"},
    {MyMessage::NICKNAME_HAS_BANNED_WORDS, "昵称包含敏感词汇"},
    {MyMessage::NICKNAME_EMPTY, "昵称不能为空"},
    {MyMessage::LOGIN_GIFT_LOCKED, "请先完成第三关后\n再来领取哦~"},
    {MyMessage::SAVE_FAILED, "存档失败，进度暂存在游戏中\n稍后会自动重试"},
    {MyMessage::GEMS_FULL, "宝石已满，请先合成宝石\n再来领取哦~"},
};

// Searched by number, since the kinds have gaps and cannot serve as an index: 3 matches no entry
// and gives null.
const Message* findMessage(int kind) {
    for (const Message& message : MESSAGES) {
        if (message.kind == kind) return &message;
    }
    return nullptr;
}

}  // namespace

MyMessage::MyMessage(eng::Node* node) : MyMainSecondMenu(node) {
    for (const char* button : {"Button_46", "Button_24"}) {
        kt::bindButton(nodes.find<eng::ui::Widget>(node, button), [this] { close(); });
    }
}

void MyMessage::show(int kind) {
    panels::setVisible(node, true);
    const bool diamonds = kind == NOT_ENOUGH_DIAMONDS;
    // One of the two nodes is always hidden, so an ordinary notice never appears together with the
    // diamond dialog.
    panels::setVisible(nodes.find(node, "erji"), !diamonds);
    panels::setVisible(nodes.find(node, "erji_0"), diamonds);
    if (const Message* message = findMessage(kind)) {
        panels::setText(nodes.find(node, "Text_3"), std::string(message->text));
    }
}
