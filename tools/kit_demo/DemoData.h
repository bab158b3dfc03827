#pragma once
// The kit server's demo data file (src/server/README.md has the format).

#include <nlohmann/json.hpp>

namespace kitdemo {

// Members keep the order written here, so the file reads like the README's example.
nlohmann::ordered_json DemoData();

}  // namespace kitdemo
