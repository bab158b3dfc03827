#pragma once
// Which graphic and control the pointer would hit at a screen point, against one snapshot of
// the canvases and their graphics (taken at the first Hit), so many points can be tested for
// the cost of one walk of the UI tree. The rule is EventSystem's (see EventSystem.h); it uses
// this class.
//
// The snapshot holds raw pointers: use it within the call that made it, before anything is
// destroyed or re-parented. Between raycasters the walk is kept while nothing it depends on
// changed, so a click and its hovers share one.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

class Graphic;
class Selectable;

struct UiHit {
    Graphic* graphic = nullptr;     // the topmost graphic catching the point, if any
    Selectable* control = nullptr;  // the control that graphic belongs to, if any
    // The control that takes the input, or null when the hit is swallowed.
    Selectable* target() const;
};

class UiRaycaster {
public:
    UiHit Hit(glm::vec2 screenPoint) const;

private:
    // Each canvas's graphics in draw order, the bottom canvas first.
    using Layers = std::vector<std::vector<Graphic*>>;
    // The layers as they stand now. A ray cast goes with every click and hover, so the walk of
    // the UI tree is kept until a graphic or canvas comes or goes, starts or stops being live,
    // or the hierarchy changes.
    static const Layers& CurrentLayers();
    mutable const Layers* layers_ = nullptr;
};

}  // namespace platform
