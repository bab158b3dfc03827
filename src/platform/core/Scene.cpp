/*
 * Answers questions about a scene by looking its handle up in World on each call, so a handle
 * whose scene is gone yields false, an empty list or 0.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

bool Scene::IsValid() const {
    return handle_ != 0 && World::Instance().FindScene(handle_);
}

bool Scene::isLoaded() const {
    SceneContents* s = World::Instance().FindScene(handle_);
    // A scene that is built but not yet switched to is valid, yet not loaded.
    return s && s->activated;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (SceneContents* s = World::Instance().FindScene(handle_))
        for (auto& root : s->roots) roots.push_back(root.get());
    return roots;
}

std::size_t Scene::rootCount() const {
    SceneContents* s = World::Instance().FindScene(handle_);
    return s ? s->roots.size() : 0;
}

}  // namespace platform
