#pragma once
// Reads the kit server's list replies: an object whose member "Data" holds the array.

#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/Json.h"

namespace VantorInteractive::Shared {

template <class T>
struct Wrapper {
    std::vector<T> Data;
    static constexpr auto Fields() { return std::tuple{platform::Field("Data", &Wrapper::Data)}; }
};

class JsonHelper {
public:
    // The array under "Data"; nothing when the text is not an object with that member or an
    // element does not fit T. An empty array is an empty list, not nothing.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        nlohmann::json parsed;
        if (!platform::ParseJson(json, parsed) || !parsed.is_object() || !parsed.contains("Data"))
            return std::nullopt;
        Wrapper<T> wrapper;
        if (!platform::FromJsonOverwrite(json, wrapper)) return std::nullopt;
        return std::move(wrapper.Data);
    }
};

}  // namespace VantorInteractive::Shared
