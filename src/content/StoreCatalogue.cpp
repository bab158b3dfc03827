/*
 * Lists the goods on sale and turns a purchase into inventory. After a sale GrantStoreItem asks
 * GrantOf which entry to fill and by how many, then adds that to the save. The store panel reads
 * GrantOf too, so its owned counts follow the same mapping.
 */
#include "content/StoreCatalogue.h"

#include <string>
#include <utility>

#include "VantorInteractive/Tamber/SaveData.h"
#include "content/ShiftGear.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"

namespace content {
namespace {

using VantorInteractive::Tamber::Generic::CurrencyTypes;
using VantorInteractive::Tamber::Generic::SaveData;
using VantorInteractive::Tamber::Generic::VirtualItem;

platform::Sprite Icon(const char* path) {
    return {path, platform::Resources::Load<platform::Texture>(path)};
}

VirtualItem Item(const char* name, std::string description, const char* identifier, int price,
                 const char* icon) {
    VirtualItem item;
    item.Name = name;
    item.Description = std::move(description);
    item.Identifier = identifier;
    item.Currency = CurrencyTypes::Coins;
    item.Price = price;
    item.Icon = Icon(icon);
    return item;
}

}  // namespace

// The pack costs 100 + 100 + 50 = 250 for its three passes. The helmet's text takes its number
// from ShiftGear, cast to int because to_string would write the float as 150.000000.
std::vector<VirtualItem> StoreCatalogue() {
    return {
        Item("Overtime Pass", "+30 seconds on a task's countdown", kOvertimePass, 100,
             "Store/OvertimePass"),
        Item("Overtime Pack", "Three overtime passes, one at half price", kOvertimePack, 250,
             "Store/OvertimePack"),
        Item("Riot Helmet",
             "Start your next shift with " +
                 std::to_string(static_cast<int>(ShiftGear::kHelmetHealth)) + " health",
             kRiotHelmet, 150, "Store/RiotHelmet"),
    };
}

StoreGrant GrantOf(const std::string& identifier) {
    if (identifier == kOvertimePass) return {kOvertimePass, 1, "pass", "passes"};
    // A pack has no inventory entry of its own: it adds three to the count of single passes.
    if (identifier == kOvertimePack) return {kOvertimePass, kPassesInPack, "pass", "passes"};
    if (identifier == kRiotHelmet) return {kRiotHelmet, 1, "helmet", "helmets"};
    // The default grant has a null inventoryItem, which callers test to recognise an unknown
    // identifier.
    return {};
}

void GrantStoreItem(const std::string& identifier) {
    const StoreGrant grant = GrantOf(identifier);
    if (!grant.inventoryItem) {
        platform::Log::Warning("The store sold '" + identifier + "', which the game does not use");
        return;
    }
    if (!SaveData::Instance) {
        platform::Log::Error("No save record to add '" + identifier + "' to");
        return;
    }
    SaveData::Instance->AddItem(grant.inventoryItem, grant.count);
}

}  // namespace content
