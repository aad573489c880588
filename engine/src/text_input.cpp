/*
 * Passes typed text to the single receiver that holds the focus, and starts or stops the
 * platform's text input as focus is gained or lost.
 */
#include "engine/text_input.h"

#include "engine/platform.h"

namespace eng {

void TextInput::attach(TextInputReceiver* receiver) {
    if (!receiver || receiver == focused_) return;
    TextInputReceiver* previous = focused_;
    focused_ = receiver;
    // A handover leaves the platform's input as it is; only a receiver that finds no predecessor
    // starts it.
    if (previous) {
        previous->didDetach();
    } else if (platform_) {
        platform_->startTextInput();
    }
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (!receiver || receiver != focused_) return;
    // Cleared before didDetach, so a detach call from inside it returns at once.
    focused_ = nullptr;
    if (platform_) platform_->stopTextInput();
    receiver->didDetach();
}

void TextInput::insertText(const std::string& utf8) {
    if (focused_ && !utf8.empty()) focused_->insertText(utf8);
}

void TextInput::setCompositionText(const std::string& utf8) {
    if (focused_) focused_->setCompositionText(utf8);
}

void TextInput::deleteBackward() {
    if (focused_) focused_->deleteBackward();
}

}  // namespace eng
