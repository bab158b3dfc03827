/*
 * Compares what the sibling text or mark reads with what was last written there, and refills only
 * on a difference, a first run or a change of device or layout. A Text takes precedence over a
 * WorldShape.
 */
#include "content/ControlPrompt.h"

#include "content/ControlNames.h"
#include "platform/core/GameObject.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/Text.h"

namespace content {

using platform::Input;

const std::string* ControlPrompt::Current() {
    if (const platform::Text* text = text_.Get(*this)) return &text->text();
    if (const platform::WorldShape* shape = shape_.Get(*this)) return &shape->label();
    return nullptr;
}

void ControlPrompt::Show(const std::string& text) {
    if (platform::Text* label = text_.Get(*this)) {
        label->SetText(text);
    } else if (platform::WorldShape* shape = shape_.Get(*this)) {
        shape->SetLabel(text);
    }
    // Must hold the filled text: otherwise the next LateUpdate would take our own output for a
    // template and lose the placeholders.
    shown_ = text;
}

void ControlPrompt::LateUpdate() {
    static const std::string kNothing;
    const std::string* current = Current();
    const std::string& now = current ? *current : kNothing;
    const bool newTemplate = !filled_ || now != shown_;
    if (newTemplate) template_ = now;
    if (!newTemplate && device_ == Input::Device() && layout_ == Input::Layout()) return;
    device_ = Input::Device();
    layout_ = Input::Layout();
    filled_ = true;
    Show(ControlNames::Fill(template_, device_, layout_));
}

}  // namespace content
