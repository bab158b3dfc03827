#include "content/DownedLook.h"

#include "platform/Health.h"
#include "platform/WorldShape.h"

namespace content {

void DownedLook::Update() {
    auto* health = GetComponent<platform::Health>();
    auto* body = GetComponent<platform::WorldShape>();
    if (!health || !body || health->isDead() == down_) return;
    down_ = health->isDead();
    if (down_) {
        color_ = body->color();
        size_ = body->size();
        body->SetColor({0.45f, 0.42f, 0.40f, 1.0f});
        body->SetSize({size_.x * 0.8f, size_.y * 2.0f});
    } else {
        body->SetColor(color_);
        body->SetSize(size_);
    }
}

}  // namespace content
