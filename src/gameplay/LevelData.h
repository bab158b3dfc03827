/*
 * Carries plain set-up data with no logic of its own; the three Enable flags start false and
 * nothing here ties a flag to the list or numbers beside it, so whoever fills in a record has to
 * set both.
 */
#pragma once
// One day of duty: its environment, players, items, objectives, countdown and rewards.

#include <cstdint>
#include <string>
#include <vector>

#include "gameplay/ItemSpawner.h"
#include "gameplay/ObjectivesInfo.h"
#include "gameplay/PlayerSpawn.h"
#include "gameplay/RewardData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

struct LevelData {
    // Display name only.
    std::string LevelName;
    platform::Ref<platform::GameObject> LevelObject;
    std::string LevelBrief;
    PlayerSpawn PrimaryPlayer;
    bool EnableSecondaryPlayers = false;
    std::vector<PlayerSpawn> SecondaryPlayers;
    std::vector<ItemSpawner> Items;
    std::vector<ObjectivesInfo> Objectives;
    bool EnableTimer = false;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;
    bool EnableRewards = false;
    std::vector<RewardData> LevelRewards;
};
