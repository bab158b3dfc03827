/*
 * Answers whether a form field's text is one of the known platform, brand or category names, by a
 * linear search of a fixed table. The match is exact, so "google" or "Apple " with a trailing
 * space is not a name.
 */
#include "server/http/ProtocolNames.h"

#include <algorithm>
#include <array>

namespace server {
namespace {

constexpr std::array<std::string_view, 4> kPlatforms{"Google", "Apple", "Amazon", "UDP"};
constexpr std::array<std::string_view, 4> kBrands{"Quorlane", "Vessimo", "Tarnwick", "Brindlemoor"};
constexpr std::array<std::string_view, 17> kCategories{
    "Action",     "Adventure", "Arcade",   "Board",  "Card",   "Casino",
    "Casual",     "Education", "Music",    "Puzzle", "Racing", "RolePlaying",
    "Simulation", "Sports",    "Strategy", "Trivia", "Word"};

// The size is a template parameter so that one search serves tables of 4 and of 17 names.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool ProtocolNames::IsPlatform(std::string_view name) {
    return Contains(kPlatforms, name);
}
bool ProtocolNames::IsBrand(std::string_view name) {
    return Contains(kBrands, name);
}
bool ProtocolNames::IsCategory(std::string_view name) {
    return Contains(kCategories, name);
}

}  // namespace server
