#pragma once
// Scenes by name: each is built by code registered under its name.
//
// LoadScene replaces every loaded scene at the end of the frame; objects marked with
// DontDestroyOnLoad live on. LoadSceneAsync builds the next scene in the background (see
// AsyncOperation). A name that nobody registered is reported and nothing changes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Event.h"
#include "platform/core/Scene.h"

namespace platform {

class GameObject;

// Builds a scene's objects; they wake up once the whole scene is built and switched to.
using SceneBuilder = std::function<void(Scene scene)>;

class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder builder);
    static void UnregisterScene(std::string_view name);
    static bool IsRegistered(std::string_view name);
    static const SceneBuilder* FindBuilder(std::string_view name);

    static void LoadScene(std::string name);
    // Null when the name is not registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    static Scene GetActiveScene();
    static std::vector<Scene> LoadedScenes();

    // Raised after a switch with the replaced scene and the new one.
    static Event<Scene, Scene>& activeSceneChanged();
    static Event<Scene>& sceneLoaded();
};

// Keeps a root object (and its subtree) through scene changes.
void DontDestroyOnLoad(GameObject* object);

}  // namespace platform
