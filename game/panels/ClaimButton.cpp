/*
 * Sets a claim button's enabled state and the picture it shows while disabled.
 */
#include "panels/ClaimButton.h"

#include "engine/ui/button.h"

namespace panels {

void showClaimButton(eng::Node* node, bool enabled, bool done) {
    // A null node or one that is not a button yields null and is left alone.
    auto* button = dynamic_cast<eng::ui::Button*>(node);
    if (!button) return;
    button->setEnabled(enabled);
    button->loadTextureDisabled(done ? CLAIM_DONE_FRAME : CLAIM_LOCKED_FRAME,
                                eng::ui::TextureType::Frame);
}

}  // namespace panels
