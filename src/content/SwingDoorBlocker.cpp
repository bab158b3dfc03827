#include "content/SwingDoorBlocker.h"

#include "gameplay/InterDoorController.h"

namespace content {

void SwingDoorBlocker::Update() {
    if (!door || !wall) return;
    // Dooropened flips when a swing ends: solid while shut or opening, open while closing.
    wall->SetEnabled(!door->Dooropened);
}

}  // namespace content
