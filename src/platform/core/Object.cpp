/*
 * Ties each object's lifetime to a registry slot and forwards destruction requests to the World.
 */
#include "platform/core/Object.h"

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace platform {

Object::Object() : id_(ObjectRegistry::Acquire(this)) {}

Object::~Object() {
    // Runs after derived destructors, so Refs still resolve during those and read null afterwards.
    ObjectRegistry::Release(id_);
}

void Object::Destroy(Object* object, float delay) {
    World::Instance().Destroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    World::Instance().DestroyImmediate(object);
}

void ReportNullRefAccess() {
    Log::Error("Access through a Ref to a destroyed object: check the Ref before using it");
    std::abort();
}

}  // namespace platform
