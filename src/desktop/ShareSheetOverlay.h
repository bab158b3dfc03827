#pragma once
// The front-end's face of the share sheet: while one shows, a card with what is shared (the
// text and the address) and the buttons "Copy" and "Cancel" sits on a dimmed screen, modal
// like an alert and under any alert that comes up over it. Copy puts the text and the address
// on the window's clipboard (NativeShare's, as DesktopApp installs it). It survives scene
// changes and follows NativeShare::Current in LateUpdate, as the alert card follows its alert.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/services/NativeShare.h"

namespace desktop {

class ShareSheetOverlay : public platform::Component {
public:
    // Makes the overlay's canvas in the current world.
    static ShareSheetOverlay* Create();

    void LateUpdate() override;

private:
    void Build(const platform::ShareSheet& sheet);
    static void Answer(std::uint64_t sheet, bool copy);

    // The layer holding the shade and the card.
    platform::Ref<platform::GameObject> shade_;
    platform::Ref<platform::GameObject> card_;
    std::uint64_t shown_ = 0;  // the sheet the card was built for; 0 for none
};

}  // namespace desktop
