#pragma once
// What the coin store sells and what each item gives. The store takes the coins; the
// purchase handler here puts what was bought in the save's inventory, which the day then
// draws on:
//
//   - an overtime pass adds 30 seconds to a running task countdown, one press of the HUD's
//     "+30 s" button each (OvertimeButton);
//   - a riot helmet is put on at the start of the next shift: the guard takes that shift with
//     half as much health again (ShiftGear).
//
// Items are consumables, so buying one again simply adds to the count.

#include <string>
#include <vector>

#include "VantorInteractive/Tamber/VirtualItem.h"

namespace content {

// Store identifiers, which are also the inventory's for the single items.
inline constexpr const char* kOvertimePass = "extra_time";
inline constexpr const char* kOvertimePack = "extra_time_pack";
inline constexpr const char* kRiotHelmet = "riot_helmet";
inline constexpr int kPassesInPack = 3;

// The items on sale, in display order, icons loaded.
std::vector<VantorInteractive::Tamber::Generic::VirtualItem> StoreCatalogue();

// Adds what `identifier` stands for to the save's inventory (not saved here: the store saves
// right after). An identifier the game does not know is logged and grants nothing.
void GrantStoreItem(const std::string& identifier);

// The inventory entry an item on sale fills, how many of it one purchase gives, and what one
// and several of it are called.
struct StoreGrant {
    const char* inventoryItem = nullptr;
    int count = 0;
    const char* one = "";
    const char* many = "";
};
StoreGrant GrantOf(const std::string& identifier);

}  // namespace content
