#pragma once
// The day as a player finds it: a fresh kit world with the GamePlay scene loaded and one frame
// stepped, and the questions the day's tests ask of its cards.

#include <gtest/gtest.h>

#include "content/GamePlayScene.h"
#include "gameplay/TMB_GameController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "support/KitFixture.h"

class GamePlayTest : public support::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        content::RegisterGamePlayScene();
        ASSERT_TRUE(platform::World::Instance().LoadSceneNow(content::kGamePlayScene));
        Step();
    }

    static TMB_GameController& GC() { return *TMB_GameController::Current(); }

    // A card is up while its object is active, and on screen while it is also drawn rather
    // than waiting its turn behind another card.
    static bool Up(const platform::GameObject* card) { return card && card->activeInHierarchy(); }
    static bool Up(const platform::Ref<platform::GameObject>& card) { return Up(card.Get()); }
    static bool OnScreen(const platform::GameObject* card) {
        return Up(card) && platform::CanvasGroup::EffectiveAlpha(*card) > 0.0f;
    }
    static bool OnScreen(const platform::Ref<platform::GameObject>& card) {
        return OnScreen(card.Get());
    }

    // Steps until the condition holds, at most `seconds` of frames.
    template <class F>
    bool StepUntil(F condition, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) Step();
        return condition();
    }
};
