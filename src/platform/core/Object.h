#pragma once
// The base of everything the object model hands out through Ref: game objects and components.

#include "platform/core/ObjectRegistry.h"

namespace platform {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return id_; }

    // Destroys a game object (with its children) or a component at the end of the frame, or
    // after `delay` seconds of scaled time. Asking twice is harmless.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once: for builders, tests and end-of-frame processing. Gameplay code uses
    // Destroy, because the object may still be on the call stack.
    static void DestroyImmediate(Object* object);

    bool IsDestroyRequested() const { return destroyRequested_; }

private:
    friend class World;
    ObjectId id_;
    bool destroyRequested_ = false;
};

}  // namespace platform
