#include "VantorInteractive/Tamber/SaveFileReader.h"

#include <string_view>

#include "platform/io/BoundedFileReader.h"

namespace VantorInteractive::Tamber::Generic {
namespace {

SaveFileReadStatus StatusOf(platform::BoundedReadStatus status) {
    switch (status) {
        case platform::BoundedReadStatus::Read:
            return SaveFileReadStatus::Read;
        case platform::BoundedReadStatus::Missing:
            return SaveFileReadStatus::Missing;
        case platform::BoundedReadStatus::Unreadable:
            return SaveFileReadStatus::Unreadable;
        case platform::BoundedReadStatus::TooLarge:
            return SaveFileReadStatus::TooLarge;
    }
    return SaveFileReadStatus::Unreadable;
}

}  // namespace

// The engine's bounded reader does the reading; the save keeps its own names for the outcomes.
SaveFileRead SaveFileReader::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    platform::BoundedRead read = platform::BoundedFileReader::Read(path, maxBytes);
    // The player reads "more than the N a save can hold" rather than the reader's "allowed".
    constexpr std::string_view kAllowed = " allowed";
    if (read.status == platform::BoundedReadStatus::TooLarge && read.problem.ends_with(kAllowed))
        read.problem.replace(read.problem.size() - kAllowed.size(), kAllowed.size(),
                             " a save can hold");
    return SaveFileRead{StatusOf(read.status), std::move(read.text), std::move(read.problem)};
}

}  // namespace VantorInteractive::Tamber::Generic
