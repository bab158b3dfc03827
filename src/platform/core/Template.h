#pragma once
// A template object built by code: the engine's stand-in for a saved prefab.
//
// Instantiating builds a fresh copy under an inactive holder, places it, then moves it into
// the world, so every component of the copy wakes (Awake, OnEnable) only once the whole copy
// exists. Templates are registered by resource path so content can name them like files.

#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;
class Transform;

class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    void Build(GameObject& root) const { build_(root); }

    static void Register(std::string path, Template t);
    // Null when nothing is registered under the path.
    static const Template* Find(std::string_view path);
    static void Unregister(std::string_view path);

private:
    std::string name_;
    Builder build_;
};

// The copy is named after the template with "(Clone)" appended. An empty template yields null.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, glm::vec3 position, glm::quat rotation,
                        Transform* parent = nullptr);

}  // namespace platform
