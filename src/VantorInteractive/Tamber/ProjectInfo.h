#pragma once
// The project's identity on one store platform.

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "VantorInteractive/Shared/Enums.h"
#include "platform/io/Json.h"

namespace VantorInteractive::Tamber::Settings {

struct ProjectInfo {
    std::string ProjectName;
    Shared::Brands Brand = Shared::Brands::Quorlane;
    Shared::ProjectCategory Category = Shared::ProjectCategory::Action;
    std::string BundleIdentifier;
    std::string Version;
    std::int32_t BuildCode = 0;

    ProjectInfo() = default;
    // Version and build code are per build, so a record made from another platform's leaves
    // them empty.
    ProjectInfo(std::string projectName, Shared::Brands brand, Shared::ProjectCategory category,
                std::string bundleIdentifier)
        : ProjectName(std::move(projectName)),
          Brand(brand),
          Category(category),
          BundleIdentifier(std::move(bundleIdentifier)) {}

    // A record nobody filled in, the form a platform missing from the settings takes.
    bool IsEmpty() const { return *this == ProjectInfo(); }
    bool operator==(const ProjectInfo&) const = default;

    static constexpr auto Fields() {
        return std::tuple{platform::Field("ProjectName", &ProjectInfo::ProjectName),
                          platform::Field("Brand", &ProjectInfo::Brand),
                          platform::Field("Category", &ProjectInfo::Category),
                          platform::Field("BundleIdentifier", &ProjectInfo::BundleIdentifier),
                          platform::Field("Version", &ProjectInfo::Version),
                          platform::Field("BuildCode", &ProjectInfo::BuildCode)};
    }
};

}  // namespace VantorInteractive::Tamber::Settings
