#pragma once
// The root of a UI tree: its reference resolution, its draw order and its mapping to the
// screen.
//
// Layout happens in canvas units at the reference resolution; the screen shows the canvas
// scaled uniformly by min(screen / reference) and centred, with bars on the sides that have
// room left over (letterboxing), so a layout looks the same on every window shape. The screen
// size is one for the process, set by the front-end; until it is set every canvas sees a
// screen of its own reference size (scale 1, no bars).
//
// Canvases draw in ascending sortingOrder (higher on top); equal orders keep hierarchy order.
// A Canvas below another canvas is part of the outer canvas's tree: only root canvases sort
// and map to the screen.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class Graphic;
class RectTransform;

class Canvas : public Component {
public:
    static constexpr glm::vec2 kLandscape{1280.0f, 720.0f};
    static constexpr glm::vec2 kPortrait{720.0f, 1280.0f};

    Canvas();
    ~Canvas() override;

    glm::vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(glm::vec2 resolution);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    static void SetScreenSize(int width, int height);
    // Back to "the screen is each canvas's reference size" (tests, front-end shutdown).
    static void ResetScreenSize() { screenSize_.reset(); }
    glm::vec2 screenSize() const;

    // Screen pixels per canvas unit, and where the canvas's upper-left corner lands.
    float scaleFactor() const;
    glm::vec2 screenOffset() const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    Rect RectToScreen(const Rect& canvasRect) const;
    glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

    // Not below another canvas.
    bool isRootCanvas() const;
    RectTransform* rectTransform() const;

    // Enabled root canvases on active objects, bottom first.
    static std::vector<Canvas*> AllInDrawOrder();
    // This canvas's active, enabled graphics, depth first (parents under their children,
    // earlier siblings under later ones).
    std::vector<Graphic*> GraphicsInDrawOrder() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The enabled root canvases in hierarchy order, kept while nothing they depend on changed.
    struct Roots {
        std::uint64_t hierarchy = 0, canvases = 0;
        std::vector<Canvas*> inHierarchyOrder;
    };
    static Roots& CachedRoots();

    static inline std::optional<glm::vec2> screenSize_;
    glm::vec2 referenceResolution_ = kLandscape;
    int sortingOrder_ = 0;
};

}  // namespace platform
