#include "demo_components.h"

#include "core/log.h"
#include "core/random.h"
#include "core/safe_file.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"
#include "engine/scene/registry.h"
#include "engine/scene/transform.h"
#include "platform/data_folder.h"

#include <glm/glm.hpp>

#include <cmath>

namespace demo {

void Stroller::Start() {
    if (auto* body = body_.Get()) {
        // Two steps a second: up on each, with a small sway from side to side.
        engine::Tweens::LocalMoveY(body->GetTransform(), 0.18f, 0.25f)
            .SetRelative()
            .SetEase(engine::Ease::OutQuad)
            .SetLoops(-1, engine::LoopType::Yoyo);
        engine::Tweens::LocalRotate(body->GetTransform(), {0, 0, 5}, 0.5f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    Run(Walk());
}

engine::Routine Stroller::Walk() {
    while (true) {
        const glm::vec3 from = GetTransform().Position() - centre_;
        const float angle = std::atan2(from.z, from.x) + glm::radians(core::Random::Range(-80.0f, 80.0f));
        const float radius = core::Random::Range(inner_, outer_);
        const glm::vec3 to = centre_ + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
        const glm::vec3 way = to - GetTransform().Position();
        const float distance = glm::length(way);
        if (distance < 0.5f) {
            co_await engine::NextFrame();
            continue;
        }
        // The heading turns the short way round and stays upright whatever the angles read back as.
        float yaw = glm::degrees(std::atan2(way.x, way.z));
        yaw = yaw_ + std::remainder(yaw - yaw_, 360.0f);
        engine::Tweens::To(
            *this, [this] { return yaw_; },
            [this](float v) {
                yaw_ = v;
                GetTransform().SetEuler({0, v, 0});
            },
            yaw, 0.3f)
            .SetEase(engine::Ease::OutQuad);
        const float time = distance / speed_;
        engine::Tweens::Move(GetTransform(), to, time).SetEase(engine::Ease::Linear);
        co_await engine::Seconds(time);
        co_await engine::Seconds(core::Random::Range(0.5f, 2.0f));
    }
}

void TapCounter::Start() {
    if (!button_)
        return;
    Follow(button_->OnClick, [this] {
        ++count_;
        if (label_) {
            std::string text = text_;
            if (auto at = text.find('#'); at != std::string::npos)
                text.replace(at, 1, std::to_string(count_));
            label_->SetText(std::move(text));
        }
        core::Log::Info("{} tapped {} times", button_->GetObject().Path(), count_);
        core::WriteFileSafely(platform::DataFolder::CurrentPath() + "/" + kTapFile, std::to_string(count_));
    });
}

void RegisterComponents(engine::ComponentRegistry& registry) {
    registry.Add<Stroller>("Stroller");
    registry.Add<TapCounter>("TapCounter");
}

} // namespace demo
