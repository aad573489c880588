#pragma once
#include <string>

namespace eng {

class Platform;

// What a text field implements to receive the keyboard while it has focus.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;  // committed text
    // The IME's text being composed, not yet committed; empty when composing ends.
    virtual void setCompositionText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // Focus was taken away (another receiver attached, or detach()).
    virtual void didDetach() {}
};

// Routes text input to the one receiver with focus, and has the platform run its text input
// (IME) only while some receiver has it. A receiver detaches itself before it is destroyed.
class TextInput {
public:
    void setPlatform(Platform* platform) { platform_ = platform; }

    void attach(TextInputReceiver* receiver);
    void detach(TextInputReceiver* receiver);  // nothing when it does not have focus
    TextInputReceiver* focused() const { return focused_; }
    bool isActive() const { return focused_ != nullptr; }

    // From the platform; dropped when nobody has focus.
    void insertText(const std::string& utf8);
    void setCompositionText(const std::string& utf8);
    void deleteBackward();

private:
    Platform* platform_ = nullptr;
    TextInputReceiver* focused_ = nullptr;
};

}  // namespace eng
