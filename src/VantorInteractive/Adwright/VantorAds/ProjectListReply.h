#pragma once
// The project-list reply: line 1 lists the promoted games ({"Data":[{"Id":12},…]}, a line that
// already says "Project" reads the same), line 2 their promo messages; further lines are
// ignored. Read whole or not at all, so a short or broken reply leaves nothing half-set.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "VantorInteractive/Adwright/VantorAds/PromoText.h"

namespace VantorInteractive::VantorAds {

class ProjectListReply {
public:
    // The server's way of saying the project's cross-promotion is not set up.
    static constexpr std::string_view kNotSynced = "No Promo Message Synced";

    std::vector<std::int32_t> projects;
    std::vector<PromoText> promoTexts;

    enum class Outcome { Read, NotSynced, TooShort, Unreadable };

    // Reads a body that already passed the error-word test; `reply` changes only when the
    // outcome is Read.
    static Outcome Parse(std::string_view body, ProjectListReply& reply);

private:
    static std::vector<std::string> Lines(std::string_view body);
};

}  // namespace VantorInteractive::VantorAds
