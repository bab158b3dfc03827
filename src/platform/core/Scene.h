#pragma once
// A handle to a loaded scene, cheap to copy; it stays safe after the scene is unloaded
// (IsValid() turns false, the name is kept), so events can carry the scene that was replaced.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    Scene() = default;
    Scene(std::uint32_t handle, std::string name) : handle_(handle), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::uint32_t handle() const { return handle_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t rootCount() const;

    bool operator==(const Scene& other) const { return handle_ == other.handle_; }

private:
    std::uint32_t handle_ = 0;
    std::string name_;
};

}  // namespace platform
