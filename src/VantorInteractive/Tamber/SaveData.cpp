#include "VantorInteractive/Tamber/SaveData.h"

#include <utility>

namespace VantorInteractive::Tamber::Generic {

SaveData::SaveData(std::int32_t level, std::int32_t coins, bool playtutorial,
                   std::vector<PlayerData> playersData, std::int32_t vantorAdsCounter,
                   std::int32_t vantorAdsConditionalCounter)
    : Level(level),
      Coins(coins),
      PlayTutorial(playtutorial),
      PlayersData(std::move(playersData)),
      VantorAdsCounter(vantorAdsCounter),
      VantorAdsConditionalCounter(vantorAdsConditionalCounter) {}

SaveData SaveData::SaveObjectCreator() const {
    return SaveData(Level, Coins, PlayTutorial, PlayersData, VantorAdsCounter,
                    VantorAdsConditionalCounter);
}

}  // namespace VantorInteractive::Tamber::Generic
