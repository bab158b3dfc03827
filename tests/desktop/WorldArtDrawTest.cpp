// The renderer draws the world's art: every piece the prison and its people name is in the
// atlas; a character is its picture, turned with its body, not a flat disc; floors repeat
// their tile; a missing piece falls back to the flat shape; and shadows start at the foot of
// what casts them at every time of day.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "DesktopFixture.h"
#include "content/Characters.h"
#include "content/GuardRoster.h"
#include "content/PrisonLayout.h"
#include "content/TaskParts.h"
#include "content/WalkCycle.h"
#include "gameplay/DayAndNightControl.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/DirectionalLight.h"
#include "platform/render/WorldShape.h"

namespace desktop::test {
namespace {

using namespace platform;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kPixelsPerUnit = 36;

class WorldArtDrawTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        MakeRenderer(kWidth, kHeight);
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0.0f, 10.0f, 0.0f});
        Camera* camera = eye->AddComponent<Camera>();
        camera->SetOrthographicSize(5.0f);
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    static WorldShape* MakeShape(ShapeKind kind, glm::vec3 at, glm::vec2 size, glm::vec4 color,
                                 const std::string& art = {}) {
        GameObject* object = GameObject::Create("Shape");
        object->transform()->SetPosition(at);
        WorldShape* shape = object->AddComponent<WorldShape>();
        shape->SetKind(kind);
        shape->SetSize(size);
        shape->SetColor(color);
        shape->SetArt(art);
        return shape;
    }
    // Screen pixel of a ground point.
    static glm::ivec2 Screen(float x, float z) {
        return {kWidth / 2 + static_cast<int>(std::lround(x * kPixelsPerUnit)),
                kHeight / 2 - static_cast<int>(std::lround(z * kPixelsPerUnit))};
    }
    std::set<std::array<int, 3>> ColoursAround(glm::ivec2 centre, int half) const {
        std::set<std::array<int, 3>> colours;
        for (int y = centre.y - half; y <= centre.y + half; ++y)
            for (int x = centre.x - half; x <= centre.x + half; ++x) {
                Pixel p = At(x, y);
                colours.insert({p[0], p[1], p[2]});
            }
        return colours;
    }
    static int Sum(Pixel p) { return p[0] + p[1] + p[2]; }
    using DesktopTest::At;
    Pixel At(glm::ivec2 p) const { return At(p.x, p.y); }
};

TEST_F(WorldArtDrawTest, EveryPieceThePrisonAndItsPeopleNameIsInTheAtlas) {
    content::BuildPrison();
    for (const content::GuardProfile& guard : content::GuardRoster())
        content::DressGuard(*GameObject::Create(guard.name), guard);
    for (const char* name : {"Prisoner 1", "Rioter 1", "New prisoner"})
        content::MakePrisoner(name, {0, 0, 0}, {}, nullptr);
    content::AddProp("Parcel", {0, 0, 0}, {0.7f, 0.5f}, content::kParcelColor, "", nullptr);
    Step();
    renderer_->DrawFrame();
    ASSERT_TRUE(renderer_->Art().loaded());
    std::set<std::string> named;
    for (WorldShape* shape : GameObject::FindObjectsOfType<WorldShape>())
        if (!shape->art().empty()) named.insert(shape->art());
    for (content::WalkCycle* walker : GameObject::FindObjectsOfType<content::WalkCycle>())
        for (const char* frame : {"_walk0", "_walk1", "_walk2", "_walk3", "_down"})
            named.insert(walker->kind() + frame);
    // The prison is not drawn in flat shapes any more: floors, walls, bars, doors, furniture.
    for (const char* piece : {"floor_hall", "wall", "bars", "door_swing", "desk", "counter",
                              "shelf", "attendance_machine", "parcel", "rioter_down"})
        EXPECT_TRUE(named.count(piece)) << piece << " is not used";
    for (const std::string& name : named)
        EXPECT_NE(renderer_->Art().Find(name), nullptr) << name << " is not in the atlas";
}

TEST_F(WorldArtDrawTest, ACharacterIsItsPictureTurnedWithItsBodyAndAMissingPieceIsFlat) {
    WorldShape* body = MakeShape(ShapeKind::Capsule, {0, 0, 0}, {0.8f, 0.8f},
                                 {0.93f, 0.52f, 0.15f, 1}, "prisoner_walk0");
    body->SetArtScale(1.9f);
    WorldShape* stand = MakeShape(ShapeKind::Disc, {0, 0, 0}, {1.0f, 1.0f}, {0, 1, 0, 1});
    stand->SetDrawLayer(-1);
    stand->SetShownWithArt(false);
    renderer_->DrawFrame();
    const glm::ivec2 centre = Screen(0, 0);
    // A flat disc shows one colour over its middle; the picture shows head, shoulders, outline.
    EXPECT_GE(ColoursAround(centre, 10).size(), 8u);
    EXPECT_FALSE(Near(At(centre.x, centre.y - 12), Rgb(0, 255, 0)))
        << "a stand-in for the art is left out while the art is there";

    // The picture turns with the body: a guard's cap, with its brim, sits forward of the
    // middle of him whichever way he faces.
    // Drawn large, so the brim's lead is several pixels.
    body->SetArt("guard1_walk0");
    body->SetSize({2.5f, 2.5f});
    for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        body->transform()->SetEulerAngles({0, yaw, 0});
        renderer_->DrawFrame();
        glm::vec2 cap(0.0f);
        int found = 0;
        for (int y = centre.y - 60; y < centre.y + 60; ++y)
            for (int x = centre.x - 60; x < centre.x + 60; ++x)
                if (Near(At(x, y), Rgb(26, 51, 122), 12)) {
                    cap += glm::vec2(x + 0.5f, y + 0.5f);
                    ++found;
                }
        ASSERT_GT(found, 200);
        const glm::vec3 forward = body->transform()->forward();
        const glm::vec2 onScreen(forward.x, -forward.z);
        EXPECT_GT(glm::dot(cap / static_cast<float>(found) - glm::vec2(centre), onScreen), 1.0f)
            << "cap at " << cap.x / static_cast<float>(found) << ", "
            << cap.y / static_cast<float>(found) << "; forward " << onScreen.x << ", "
            << onScreen.y;
    }

    body->SetSize({0.8f, 0.8f});
    body->SetArt("no such piece");
    renderer_->DrawFrame();
    EXPECT_TRUE(Near(At(centre.x, centre.y), Rgb(237, 133, 38))) << "the flat body instead";
    EXPECT_EQ(ColoursAround(centre, 6).size(), 1u);
}

TEST_F(WorldArtDrawTest, AFloorRepeatsItsTileAndAStretchedPieceDoesNot) {
    WorldShape* floor =
        MakeShape(ShapeKind::Box, {0, 0, 0}, {6.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 1}, "floor_showers");
    floor->SetHeight(0.0f);
    floor->SetArtTile(1.0f);
    auto alike = [&] {
        int alikeTiles = 0;
        // The same point of each tile along the row: left edge at x = -3, a tile per unit.
        for (int tile = 1; tile < 6; ++tile) {
            bool all = true;
            for (glm::vec2 in :
                 {glm::vec2(0.13f, 0.21f), glm::vec2(0.52f, 0.77f), glm::vec2(0.86f, 0.40f)}) {
                const glm::ivec2 first = Screen(-3.0f + in.x, 1.0f - in.y);
                const glm::ivec2 here =
                    Screen(-3.0f + static_cast<float>(tile) + in.x, 1.0f - in.y);
                all = all && Near(At(here.x, here.y), At(first.x, first.y), 6);
            }
            alikeTiles += all;
        }
        return alikeTiles;
    };
    renderer_->DrawFrame();
    EXPECT_EQ(alike(), 5);
    floor->SetArtTile(0.0f);
    renderer_->DrawFrame();
    EXPECT_LT(alike(), 5) << "stretched once over the floor, the tiles are not repeated";
}

TEST_F(WorldArtDrawTest, AShadowStartsAtItsCastersFootMorningNoonAndEvening) {
    MakeShape(ShapeKind::Box, {0, 0, 0}, {10.0f, 8.0f}, {0.5f, 0.5f, 0.5f, 1})->SetHeight(0.0f);
    // A thin wall along x: a shadow merely moved away from it would leave a gap of lit floor.
    WorldShape* wall = MakeShape(ShapeKind::Box, {0, 0, 0}, {6.0f, 0.3f}, {0.2f, 0.2f, 0.25f, 1});
    wall->SetHeight(1.4f);
    wall->SetDrawLayer(1);
    DirectionalLight* sun = GameObject::Create("Sun")->AddComponent<DirectionalLight>();
    auto* day = GameObject::Create("Day and Night Controller")->AddComponent<DayAndNightControl>();
    day->directionalLight = sun;
    day->lightIntensity = 1.0f;
    struct Case {
        const char* when;
        float t;
    };
    for (Case c : {Case{"morning", 0.3f}, Case{"noon", 0.45f}, Case{"evening", 0.7f}}) {
        SCOPED_TRACE(c.when);
        day->UpdateLight(c.t);
        renderer_->DrawFrame();
        // The side of the wall away from the light (+z is up on screen).
        const float away = sun->direction().z > 0 ? 1.0f : -1.0f;
        const Pixel floor = At(Screen(-4.0f, -3.5f * away));
        const glm::ivec2 foot = Screen(0.0f, away * (0.15f + 2.0f / kPixelsPerUnit));
        const glm::ivec2 lit = Screen(0.0f, -away * (0.15f + 2.0f / kPixelsPerUnit));
        EXPECT_LT(Sum(At(foot)), Sum(floor) - 12) << "shadow right at the wall's foot";
        EXPECT_TRUE(Near(At(lit), floor, 3)) << "and none on the sunny side";
    }
}

}  // namespace
}  // namespace desktop::test
