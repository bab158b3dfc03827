#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "DesktopFixture.h"
#include "desktop/InputPump.h"
#include "desktop/RenderStep.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldShape.h"
#include "platform/ui/DebugGui.h"
#include "platform/ui/GuiDrawer.h"

namespace desktop::test {
namespace {

using namespace platform;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr const char* kNextScene = "RenderStepTest.Next";
const Pixel kRed = Rgb(255, 0, 0);
const Pixel kBlue = Rgb(0, 0, 255);
const Pixel kGreen = Rgb(0, 255, 0);

void MakeCamera(glm::vec4 background) {
    GameObject* object = GameObject::Create("Camera");
    object->transform()->SetPosition({0.0f, 10.0f, 0.0f});
    Camera* camera = object->AddComponent<Camera>();
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(background);
}

// A box in the middle of the picture that, in its first Update, does what makes it leave at
// the end of that frame, and turns red in LateUpdate, so only a picture drawn between the two
// ends of that frame shows it red. It also draws a debug box, so the overlay shows whether it
// was collected in that frame.
class Leaver : public Component, public GuiDrawer {
public:
    explicit Leaver(std::function<void(GameObject&)> leave) : leave_(std::move(leave)) {}
    void Awake() override {
        shape_ = gameObject()->AddComponent<WorldShape>();
        shape_->SetKind(ShapeKind::Box);
        shape_->SetSize({2, 2});
        shape_->SetColor({1, 1, 0, 1});
    }
    void Update() override {
        if (leave_) std::exchange(leave_, nullptr)(*gameObject());
    }
    void LateUpdate() override { shape_->SetColor({1, 0, 0, 1}); }
    void OnGUI() override { DebugGui::Box({0, 0, 10, 10}, ""); }

private:
    std::function<void(GameObject&)> leave_;
    WorldShape* shape_ = nullptr;  // its own, on its object
};

class RenderStepTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        MakeRenderer(kWidth, kHeight);
        SceneManager::RegisterScene(kNextScene, [](Scene) { MakeCamera({0, 1, 0, 1}); });
    }
    void TearDown() override {
        SceneManager::UnregisterScene(kNextScene);
        DesktopTest::TearDown();
    }
    Pixel Middle() const { return At(kWidth / 2, kHeight / 2); }
};

// The picture is the frame's own: what the end of the frame removes is still in it, and gone
// from the next. Drawing after Frame::Run returned would show the box never.
TEST_F(RenderStepTest, TheFramesPictureHoldsWhatItsEndRemoves) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> leave;
        Pixel afterwards;
    };
    const Case cases[] = {
        {"destroyed", [](GameObject& self) { Object::Destroy(&self); }, kBlue},
        {"its scene replaced", [](GameObject&) { SceneManager::LoadScene(kNextScene); }, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        RenderStep step(*renderer_, nullptr);
        MakeCamera({0, 0, 1, 1});
        GameObject* box = GameObject::Create("Box");
        Ref<GameObject> ref(box);
        box->AddComponent<Leaver>(c.leave);

        Step();
        EXPECT_FALSE(ref) << "the end of the frame removed the box";
        EXPECT_TRUE(Near(Middle(), kRed)) << "yet the frame's picture shows it";
        EXPECT_EQ(DebugGui::Commands().size(), 1u) << "and its debug box was collected";
        Step();
        EXPECT_TRUE(Near(Middle(), c.afterwards));
        EXPECT_TRUE(DebugGui::Commands().empty());
    }
}

TEST_F(RenderStepTest, DrawsOnlyWhileItLives) {
    MakeCamera({0, 0, 1, 1});
    auto step = std::make_unique<RenderStep>(*renderer_, nullptr);
    Step();
    EXPECT_TRUE(Near(Middle(), kBlue));
    step.reset();
    SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 255, 255, 255, 255));
    Step();
    EXPECT_TRUE(Near(Middle(), Rgb(255, 255, 255))) << "no draw once it is gone";
}

// The overlay is handed the pointer before it collects, so a press moves a slider in the
// frame it arrives in, not a frame late.
TEST_F(RenderStepTest, TheOverlaySeesThePointerOfItsOwnFrame) {
    InputPump pump;
    RenderStep step(*renderer_, &pump);
    DebugSlider* slider = GameObject::Create("Debug")->AddComponent<DebugSlider>();
    Step();  // the slider is drawn, so a press on it is the overlay's

    auto mouse = [&](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        pump.Handle(e);
    };
    mouse(SDL_MOUSEMOTION, 55, 190);
    mouse(SDL_MOUSEBUTTONDOWN, 55, 190);
    Step();
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
}

}  // namespace
}  // namespace desktop::test
