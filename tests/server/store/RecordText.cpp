#include "RecordText.h"

#include <sstream>

namespace server {
namespace {

template <typename T>
std::string Optional(const std::optional<T>& value) {
    if (!value) return "unset";
    std::ostringstream text;
    text << std::boolalpha << *value;
    return text.str();
}

}  // namespace

std::string Text(const ProjectRecord& r) {
    return std::to_string(r.projectId) + " " + r.platform + " name=" + r.name +
           " signature=" + r.signature + " brand=" + r.brand + " category=" + r.category +
           " link=" + r.storeLink + " testAds=" + Optional(r.testAds) +
           " showAds=" + Optional(r.showAds) + " showCrossPromo=" + Optional(r.showCrossPromo) +
           " enableLog=" + Optional(r.enableLog) + " campaignType=" + Optional(r.campaignType) +
           " campaignOverride=" + Optional(r.campaignOverride) + " inEea=" + Optional(r.inEea);
}

std::string Text(const PlacementRecord& r) {
    return std::to_string(r.projectId) + " " + r.platform + " #" + std::to_string(r.position) +
           " " + r.placement + " " + r.placementType + " use=" + std::to_string(r.use);
}

std::string Text(const BannerRecord& r) {
    std::ostringstream timer;
    timer << r.adTimer;
    return std::to_string(r.projectId) + " " + r.platform +
           " size=" + std::to_string(r.bannerSize) +
           " position=" + std::to_string(r.bannerPosition) + " timer=" + timer.str();
}

std::string Text(const AdIdRecord& r) {
    return std::to_string(r.projectId) + " " + r.platform + " " + r.network + "=" + r.adKey;
}

std::string Text(const PromoTextRecord& r) {
    return std::to_string(r.projectId) + " #" + std::to_string(r.position) + " " + r.message;
}

std::string Text(const CreativeListing& r) {
    return r.name + " " + std::to_string(r.projectId) + " type=" + std::to_string(r.adType) + " " +
           r.fileLink + " link=" + r.downloadLink;
}

}  // namespace server
