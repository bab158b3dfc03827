#include "content/CoinCounter.h"

#include <string>

#include "VantorInteractive/Tamber/SaveData.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace content {

void CoinCounter::Update() {
    using VantorInteractive::Tamber::Generic::SaveData;
    platform::Text* text = text_.Get(*this);
    // Before the session has loaded the save there is no total to show yet.
    if (!text || !SaveData::Instance) return;
    const std::int32_t coins = SaveData::Instance->Coins;
    if (shown_ == coins) return;
    shown_ = coins;
    text->SetText(std::to_string(coins));
}

}  // namespace content
