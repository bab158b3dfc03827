#pragma once
// Draws a frame of the running world with SDL_Renderer: the world from above through the
// active camera, then every canvas's UI on top.
//
// World: drawn into the picture, the screen area the canvases cover (each maps its reference
// resolution to the screen with bars), or the whole output without a canvas; so on a window of
// another shape the world, the HUD and the cards' dimming all stop at the same black bars
// instead of the world running on past the UI. Within it the background is the camera's
// colour; each WorldShape that names a piece of the world's art (WorldArt, loaded at the
// first world drawn) is that piece lit by RenderSettings::LightOnTopFaces (clamped), the others
// are filled with their colour lit the same way (opaque tiled pieces, the floors and walls,
// come out of one picture drawn once: StaticArtCache); boxes and capsules with some height
// cast a soft shadow away from the light, swept from their outline so it always starts at
// their foot; and labels are set over their shapes, the characters' first, moved off one
// another and off other characters' bodies (capsules) or left out where there is no room
// (LabelLayout); LastLabels keeps where the last frame set them. Without a camera only the
// UI is drawn, over black.
//
// Hand goals: every active animator's hand goals with a position weight show as small discs
// over the shapes and under the labels, so what a character holds reads from above.
//
// UI: items of platform::BuildDrawList in its order, in the screen pixels it gives (which
// already hold the canvas scaling and its bars); images with their colour, effective alpha
// and fill (horizontal, vertical, radial as a fan), raw images through their uv window, text
// in DejaVu Sans, and buttons' faces tinted by their state. Textures are uploaded once per
// platform::Texture and kept while it lives. Draws are grouped by DrawBatcher. The control
// with the keyboard's focus gets a ring over its canvas: a bright yellow band round its
// rectangle inside a dark one, 3 and 2 canvas units wide (never under 2 and 1 pixels).
//
// Debug overlay: the commands of the last platform::DebugGui::Collect, over the game's UI but
// under canvases at kModalSortingOrder and above (modal dialogs): boxes with their text at the
// top, labels, vertical sliders with their thumb (white while dragged).
//
// Text and labels of one line draw a control's name in brackets as a key cap (KeyCaps). Once
// RecordDrawnTexts is switched on, the strings a frame drew are kept, as given, until the next
// frame (DrawnTexts), so a test can read what the player was shown; the game never reads them,
// so by default nothing is copied.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "desktop/DrawBatcher.h"
#include "desktop/KeyCaps.h"
#include "desktop/LabelLayout.h"
#include "desktop/StaticArtCache.h"
#include "desktop/TextRenderer.h"
#include "desktop/WorldArt.h"
#include "platform/ui/DebugGuiCommand.h"
#include "platform/ui/UiDrawList.h"

namespace platform {
class Camera;
class Texture;
class WorldShape;
}  // namespace platform

namespace desktop {

class Renderer {
public:
    // Canvases from this sorting order up are modal: they draw over the debug overlay and take
    // the pointer from it.
    static constexpr int kModalSortingOrder = 2000;

    // Null, with the reason logged, when SDL has no renderer for the window. `vsync` is
    // asked for and silently missing where the driver has none.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool vsync);
    // Software rendering into a surface the caller keeps alive (offscreen frames, tests).
    static std::unique_ptr<Renderer> ForSurface(SDL_Surface* surface);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* handle() const { return renderer_; }
    glm::ivec2 OutputSize() const;

    // Clears and draws everything; read pixels (Screenshot) after this and before Present.
    void DrawFrame();
    void Present();

    // A floor label as the last frame drew it: its text and where, in output pixels.
    struct DrawnLabel {
        std::string text;
        platform::Rect rect;
    };
    const std::vector<DrawnLabel>& LastLabels() const { return lastLabels_; }

    // Draw calls the last frame needed.
    std::size_t LastDrawCalls() const { return lastDrawCalls_; }
    std::size_t CachedTextureCount() const { return textures_.size(); }
    TextRenderer& Text() { return text_; }
    // The UI texts and world labels the last frame drew, in drawing order; empty unless
    // recording is on.
    const std::vector<std::string>& DrawnTexts() const { return drawnTexts_; }
    void RecordDrawnTexts(bool on) { recordTexts_ = on; }

    // How a button's face looks in each state: its colour times a tint.
    static glm::vec4 Tint(glm::vec4 color, std::optional<platform::SelectionState> state);
    // A shadow's outline: the caster's convex outline swept by `offset` (screen pixels), so it
    // always touches its caster.
    static std::vector<glm::vec2> ShadowOf(const std::vector<glm::vec2>& outline, glm::vec2 offset);
    const WorldArt& Art() const { return art_; }
    // Floors and walls come out of pictures drawn once (StaticArtCache); off, they are drawn
    // tile by tile every frame, the way to check the pictures against.
    void CacheStaticArt(bool on) { cacheStaticArt_ = on; }
    const StaticArtCache& StaticArt() const { return staticArt_; }
    // Where a debug slider's thumb sits, in screen pixels.
    static platform::Rect SliderThumb(const platform::DebugGuiCommand& slider);

private:
    explicit Renderer(SDL_Renderer* renderer);

    void DrawWorld(const platform::Rect& picture);
    void AddHandGoals(const platform::Camera& camera, const platform::Rect& picture,
                      glm::vec3 light);
    void AddShadow(const std::vector<glm::vec2>& outline, glm::vec2 offset, Uint8 alpha);
    void AddArt(const platform::WorldShape& shape, const ArtPiece& piece,
                const platform::Camera& camera, const platform::Rect& picture, SDL_Color color);
    bool Cacheable(const platform::WorldShape& shape, const ArtPiece* piece, SDL_Color color) const;
    const CachedRun* HeldPicture(const std::vector<platform::WorldShape*>& shapes,
                                 const std::vector<bool>& cacheable, const platform::Camera& camera,
                                 const platform::Rect& picture, glm::vec2& corner);
    void AddFromPicture(const CachedRun& picture, glm::vec2 corner,
                        const std::array<glm::vec2, 4>& c, SDL_Color color);
    void AddBars(glm::vec2 output, const platform::Rect& picture);
    void AddUiItem(const platform::UiDrawItem& item);
    void AddDebugGui(const std::vector<platform::DebugGuiCommand>& commands);
    void AddDebugText(const std::string& text, const platform::Rect& rect, LineAlign align);
    void AddDebugSlider(const platform::DebugGuiCommand& slider);
    void AddImage(const platform::UiDrawItem& item);
    void AddRawImage(const platform::UiDrawItem& item);
    void AddText(const platform::UiDrawItem& item);
    void AddFocusRing(const platform::UiDrawItem& item);
    void AddFrame(const platform::Rect& outer, float width, SDL_Color color);
    struct PendingLabel {
        std::string text;
        glm::vec2 centre;
        platform::Rect body;
        LabelLayout::Owner owner;
        bool character;
    };
    void AddLabels(std::vector<PendingLabel>& labels, const platform::Rect& picture);
    void AddLabel(const PendingLabel& label, int pixelSize);
    void AddKeyCaps(const KeyCapText& text, glm::vec2 corner, int pixelSize, float height);
    SDL_Texture* TextureFor(const std::shared_ptr<platform::Texture>& texture);
    void DropDeadTextures();

    struct CachedTexture {
        std::weak_ptr<platform::Texture> source;
        SDL_Texture* texture = nullptr;
        // What was uploaded: a texture whose pixels changed since (a video's) is uploaded again.
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    SDL_Renderer* renderer_;
    TextRenderer text_;
    DrawBatcher batcher_;
    LabelLayout labelLayout_;
    WorldArt art_;
    StaticArtCache staticArt_;
    bool cacheStaticArt_ = true;
    // Set when SDL reports that render targets lost their contents (some drivers do on a
    // device or window change): the cached picture is drawn again on the next frame. The
    // watch may run on the thread that raised the event.
    std::atomic<bool> targetsLost_ = false;
    static int SDLCALL WatchTargetsReset(void* self, SDL_Event* event);
    std::vector<DrawnLabel> lastLabels_;
    std::unordered_map<const platform::Texture*, CachedTexture> textures_;
    std::size_t lastDrawCalls_ = 0;
    std::vector<std::string> drawnTexts_;
    bool recordTexts_ = false;
};

}  // namespace desktop
