/*
 * Keeps the table of scene builders by name and passes loading, queries and events on to World.
 * World comes back to FindBuilder when it builds a requested scene, so a name has to be registered
 * before it is asked for.
 */
#include "platform/core/SceneManager.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {
namespace {
std::map<std::string, SceneBuilder, std::less<>>& Builders() {
    // Built on first use, so code that registers scenes from static initializers in other files
    // finds a ready map.
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}
}  // namespace

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    Builders()[std::move(name)] = std::move(builder);
}

void SceneManager::UnregisterScene(std::string_view name) {
    auto it = Builders().find(name);
    if (it != Builders().end()) Builders().erase(it);
}

bool SceneManager::IsRegistered(std::string_view name) {
    return FindBuilder(name) != nullptr;
}

// The pointer refers to the map's own node: adding other names leaves it valid, erasing this name
// does not.
const SceneBuilder* SceneManager::FindBuilder(std::string_view name) {
    auto it = Builders().find(name);
    return it == Builders().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(std::string name) {
    World::Instance().RequestSceneLoad(std::move(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string name) {
    return World::Instance().RequestSceneLoadAsync(std::move(name));
}

Scene SceneManager::GetActiveScene() {
    return World::Instance().ActiveScene();
}
std::vector<Scene> SceneManager::LoadedScenes() {
    return World::Instance().LoadedScenes();
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() {
    return World::Instance().ActiveSceneChanged();
}
Event<Scene>& SceneManager::sceneLoaded() {
    return World::Instance().SceneLoaded();
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) World::Instance().DontDestroyOnLoad(*object);
}

}  // namespace platform
