#pragma once
// A control that raises onClick when the pointer goes down and up on it.
//
// The button itself draws nothing: its object usually carries an Image (the face, which
// catches the pointer) and a child Text (the label, found by UiQuery).

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Button : public Selectable {
public:
    // Kept in TypeRegistry<Button> so the bot and tests find controls without a world search.
    Button();
    ~Button() override;

    UiEvent<>& onClick() { return onClick_; }

    // Raises onClick as a click would, without any pointer (keyboard shortcuts, content).
    void Press();

protected:
    void OnClick() override;

private:
    UiEvent<> onClick_;
};

}  // namespace platform
