/*
 * Holds a line of editable text that gains focus from a touch and takes its input from the
 * engine's text input. attachWithIME() starts editing and puts up a listener for touches
 * elsewhere; didDetach() undoes both and reports the end. Committed text is in text_ and text the
 * IME is still composing in composition_; the two are shown together, or the placeholder if both
 * are empty. Text entering text_ passes through fitted(), which sanitizes it and applies the
 * length limit.
 */
#include "engine/ui/text_field.h"

#include "engine/director.h"
#include "engine/text_measure.h"
#include "engine/ui/text.h"
#include "ui/utf8.h"

namespace eng::ui {
namespace {

// Ahead of every other listener, so the focus moves before anyone claims the touch.
constexpr int kFocusWatcherPriority = -1000000;

}  // namespace

TextField* TextField::create() {
    return createObject<TextField>();
}

TextField* TextField::create(const std::string& placeholder, const std::string& font,
                             float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->placeholder_ = placeholder;
    field->font_ = font;
    field->fontSize_ = fontSize;
    field->updateSize();
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    updateSize();
    return true;
}

TextField::~TextField() {
    Director* engine = Director::current();
    if (!engine || !attached_) return;
    // Callback and flag are cleared before detach(), so that a call back into didDetach() would
    // return at once and no event would go out for a field being destroyed.
    eventCallback_ = nullptr;
    if (focusWatcher_)
        engine->getTouchDispatcher().removeFixedPriorityListener(focusWatcher_.get());
    focusWatcher_.reset();
    attached_ = false;
    engine->getTextInput().detach(this);
}

std::size_t TextField::getStringLength() const {
    return utf8::length(text_);
}

std::string TextField::getShownText() const {
    const std::string shown = text_ + composition_;
    return shown.empty() ? placeholder_ : shown;
}

// Counts what text_ already holds: with a limit of 5 and "abc" in place, "defg" is cut to "de". A
// limit of 0 or less admits nothing. The used >= limit test keeps the unsigned subtraction from
// wrapping around.
std::string TextField::fitted(const std::string& text) const {
    const std::string clean = utf8::sanitize(text);
    if (!maxLengthEnabled_) return clean;
    const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : 0;
    const std::size_t used = utf8::length(text_);
    return utf8::prefix(clean, used >= limit ? 0 : limit - used);
}

void TextField::setString(const std::string& text) {
    const std::string wanted = text;  // may be text_ itself
    // Emptied first so that fitted() grants the whole limit to the new text.
    text_.clear();
    text_ = fitted(wanted);
    updateSize();
}

void TextField::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    drawChanged();
}

void TextField::setFontName(const std::string& font) {
    font_ = font;
    updateSize();
}

void TextField::setFontSize(float size) {
    fontSize_ = size;
    updateSize();
}

void TextField::setTextAreaSize(Size size) {
    area_ = size;
    updateSize();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    maxLengthEnabled_ = enabled;
    // Setting the text to itself cuts it down to the limit now in force.
    if (enabled) setString(text_);
}

void TextField::setMaxLength(int length) {
    maxLength_ = length;
    if (maxLengthEnabled_) setString(text_);
}

// Every change of what is shown comes through here.
void TextField::updateSize() {
    setContentSize(area_ == Size::ZERO ? measureText(getShownText(), font_, fontSize_) : area_);
    drawChanged();
}

void TextField::fire(TextFieldEvent event) {
    if (eventCallback_) {
        // Runs a copy, so the handler may replace or clear eventCallback_ while it is running.
        EventCallback callback = eventCallback_;
        callback(this, event);
    }
}

void TextField::attachWithIME() {
    Director* engine = Director::current();
    if (attached_ || !engine) return;
    // Set before anything else happens, so a repeated call returns at the check above.
    attached_ = true;
    engine->getTextInput().attach(this);
    watchOtherTouches(true);
    fire(TextFieldEvent::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    Director* engine = Director::current();
    if (!attached_) return;
    if (engine) {
        engine->getTextInput().detach(this);
    } else {
        didDetach();
    }
}

// Ends editing once: the flag drops first, and a second call does nothing. Composed text that was
// not committed is discarded, and the event goes out last, when the field is already back in its
// unfocused state.
void TextField::didDetach() {
    if (!attached_) return;
    attached_ = false;
    composition_.clear();
    watchOtherTouches(false);
    updateSize();
    fire(TextFieldEvent::DETACH_WITH_IME);
}

void TextField::watchOtherTouches(bool watch) {
    Director* engine = Director::current();
    // Any previous watcher goes first, so turning the watch on twice does not leave two listeners.
    if (focusWatcher_) {
        if (engine) engine->getTouchDispatcher().removeFixedPriorityListener(focusWatcher_.get());
        focusWatcher_.reset();
    }
    if (!watch || !engine) return;
    focusWatcher_ = TouchListener::create();
    focusWatcher_->onTouchBegan = [this](Touch& touch) {
        if (!hitTest(touch.getLocation())) {
            // The detach event may make its handler release the field, so this reference keeps it
            // alive until the call returns.
            RefPtr<TextField> keep(this);
            detachWithIME();
        }
        return false;  // the touch goes on to whoever is there
    };
    engine->getTouchDispatcher().addFixedPriorityListener(focusWatcher_.get(),
                                                          kFocusWatcherPriority);
}

void TextField::insertText(const std::string& utf8) {
    // Input ends at the first line break, which acts as the enter key: "hi\nyou" adds "hi" and
    // ends editing. A lone "\n" adds nothing, so the field detaches without an INSERT_TEXT event.
    const std::size_t lineEnd = utf8.find_first_of("\r\n");
    const std::string added = fitted(utf8.substr(0, lineEnd));
    // Committed text replaces whatever was being composed.
    composition_.clear();
    text_ += added;
    updateSize();
    if (!added.empty()) fire(TextFieldEvent::INSERT_TEXT);
    if (lineEnd != std::string::npos) detachWithIME();
}

void TextField::setCompositionText(const std::string& utf8) {
    composition_ = utf8::sanitize(utf8);
    updateSize();
}

void TextField::deleteBackward() {
    if (!composition_.empty()) return;  // the IME edits its own text
    if (utf8::popBack(text_)) {
        updateSize();
        fire(TextFieldEvent::DELETE_BACKWARD);
    }
}

void TextField::onExit() {
    // Done before the base class leaves the scene, so a removed field does not hold on to the text
    // input.
    detachWithIME();
    Widget::onExit();
}

void TextField::onTouchEnded(Touch& touch) {
    // Decided before Widget handles the touch, so nothing that handling changes can alter the
    // answer.
    const bool inside =
        isEnabled() && isTouchEnabled() && isVisibleInTree() && hitTest(touch.getLocation());
    Widget::onTouchEnded(touch);
    if (inside) attachWithIME();
}

void TextField::draw(DrawList& out, const AffineTransform& toWorld, const Tint& tint) {
    const std::string shown = getShownText();
    if (shown.empty()) return;
    // Composed text counts as content, so the placeholder color goes away as soon as composing
    // begins.
    const bool placeholder = text_.empty() && composition_.empty();
    out.addText(shown, font_, fontSize_, tinted(placeholder ? placeholderColor_ : textColor_, tint),
                Color4B(), 0, hAlign_, vAlign_, getContentSize(), toWorld);
}

void TextField::copySpecialProperties(const Widget* source) {
    Widget::copySpecialProperties(source);
    auto* field = static_cast<const TextField*>(source);
    placeholder_ = field->placeholder_;
    font_ = field->font_;
    fontSize_ = field->fontSize_;
    textColor_ = field->textColor_;
    placeholderColor_ = field->placeholderColor_;
    hAlign_ = field->hAlign_;
    vAlign_ = field->vAlign_;
    area_ = field->area_;
    maxLengthEnabled_ = field->maxLengthEnabled_;
    maxLength_ = field->maxLength_;
    // Comes last because fitted() needs the copied limit and updateSize() the copied font and
    // area.
    setString(field->text_);
}

}  // namespace eng::ui
