#pragma once
// Records as one line of text each, so a failed comparison shows what differs.

#include <string>
#include <vector>

#include "server/store/Records.h"

namespace server {

std::string Text(const ProjectRecord& record);
std::string Text(const PlacementRecord& record);
std::string Text(const BannerRecord& record);
std::string Text(const AdIdRecord& record);
std::string Text(const PromoTextRecord& record);
std::string Text(const CreativeListing& record);

template <typename Record>
std::vector<std::string> Texts(const std::vector<Record>& records) {
    std::vector<std::string> lines;
    for (const Record& record : records) lines.push_back(Text(record));
    return lines;
}

}  // namespace server
