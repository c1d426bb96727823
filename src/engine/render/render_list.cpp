/*
 * Collects the queue numbers used by the four draw lists of a frame, drops repeats and sorts them
 * ascending, so queues 3000, 2000, 3000 come back as 2000, 3000.
 */
#include "engine/render/render_list.h"

#include <algorithm>

namespace engine {

std::vector<int> RenderList::Queues() const {
    std::vector<int> queues;
    auto add = [&queues](int queue) {
        if (std::find(queues.begin(), queues.end(), queue) == queues.end())
            queues.push_back(queue);
    };
    for (const auto& draw : meshes)
        add(draw.queue);
    for (const auto& draw : shadows)
        add(draw.queue);
    for (const auto& draw : quads)
        add(draw.queue);
    for (const auto& draw : particles)
        add(draw.queue);
    std::sort(queues.begin(), queues.end());
    return queues;
}

} // namespace engine
