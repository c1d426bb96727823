/*
 * Shows one of a group's level objects according to the main camera's distance, measured each
 * step; without a camera the choice stays as it was.
 */
#include "engine/render/level_of_detail.h"

#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <glm/glm.hpp>

namespace engine {

int LodGroup::LevelFor(float distance, const std::vector<float>& distances) {
    // The first limit that fits wins, so limits must ascend: with {10, 30}, 10 gives level 0, 12
    // gives 1 and 31 gives -1, which hides every level.
    for (std::size_t i = 0; i < distances.size(); ++i)
        if (distance <= distances[i])
            return static_cast<int>(i);
    return -1;
}

void LodGroup::Show(int level) {
    // Objects are switched only when the level changes.
    if (level == current_)
        return;
    current_ = level;
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (Object* object = levels_[i].Get())
            object->SetActive(static_cast<int>(i) == level);
}

void LodGroup::Step() {
    const Camera* camera = Camera::Main(GetWorld());
    if (!camera)
        return;
    const float distance = glm::distance(camera->GetTransform().Position(), GetTransform().Position());
    Show(LevelFor(distance, distances_));
}

void LodGroup::OnDisable() {
    // Only a group switched off itself gives up choosing; one whose object went away keeps its level.
    if (!IsEnabled())
        Show(0);
}

} // namespace engine
