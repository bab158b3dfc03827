#include "content/DownedLook.h"

namespace content {

void DownedLook::Start() {
    health_ = GetComponent<platform::Health>();
    body_ = GetComponent<platform::WorldShape>();
}

void DownedLook::Update() {
    platform::Health* health = health_.Get();
    platform::WorldShape* body = body_.Get();
    if (!health || !body || health->isDead() == down_) return;
    down_ = health->isDead();
    if (down_) {
        color_ = body->color();
        size_ = body->size();
        body->SetColor({0.45f, 0.42f, 0.40f, 1.0f});
        body->SetSize({size_.x * 0.8f, size_.y * 2.0f});
        // Under those still standing, so the last rioters are not hidden by the fallen.
        layer_ = body->drawLayer();
        body->SetDrawLayer(layer_ - 1);
    } else {
        body->SetColor(color_);
        body->SetSize(size_);
        body->SetDrawLayer(layer_);
    }
}

}  // namespace content
