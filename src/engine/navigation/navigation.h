#pragma once

#include "core/signal.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;
class NavAgent;
class NavGround;
class NavObstacle;
class ComponentRegistry;

/// How the navigation mesh is cut from the walkable geometry, in world units and degrees.
struct NavSettings {
    /// The grid the ground is sampled on; finer follows edges closer and builds slower.
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    /// How far the mesh keeps from walls, obstacles and edges, so that a figure of this size never clips
    /// them.
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    int maxAgents = 512;
};

/// The navigation of one world: a mesh built from the enabled grounds and obstacles of every loaded scene,
/// the queries on it, and the crowd of steering agents, which move their objects in the world's navigation
/// phase. The mesh is built again, on next use, whenever a ground or obstacle is enabled or disabled.
class Navigation {
public:
    explicit Navigation(World& world);
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    /// The navigation of a world, made on first use.
    static std::shared_ptr<Navigation> Of(World& world);
    bool Attached() const { return hook_.Connected(); }

    const NavSettings& Settings() const { return settings_; }
    void SetSettings(const NavSettings& settings);

    /// Whether there is a mesh to walk on, building it first when the geometry changed.
    bool HasMesh();
    /// The point of the mesh nearest to `point` within `reach` on each axis, or nothing.
    std::optional<glm::vec3> NearestPoint(const glm::vec3& point, const glm::vec3& reach = {10, 10, 10});
    /// Whether a walk leads from the mesh point nearest `from` to the one nearest `to`.
    bool IsPathPossible(const glm::vec3& from, const glm::vec3& to);

    /// Moves the agents one frame; the world calls it in its navigation phase.
    void Update();

private:
    friend class NavAgent;
    friend class NavGround;
    friend class NavObstacle;
    struct Mesh;

    void Changed() { dirty_ = true; }
    void EnsureBuilt();
    void Build();
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    bool Place(NavAgent& agent, const glm::vec3& at);
    void Unplace(NavAgent& agent);
    void Steer(NavAgent& agent, float dt);
    void Follow(NavAgent& agent, float dt);

    World& world_;
    core::Subscription hook_;
    NavSettings settings_;
    bool dirty_ = true;
    bool updating_ = false;
    std::unique_ptr<Mesh> mesh_;
    std::vector<NavGround*> grounds_;
    std::vector<NavObstacle*> obstacles_;
    std::vector<NavAgent*> agents_;
    /// Counts additions and removals of agents, so that a step can tell whether its list is still whole.
    uint64_t agentChanges_ = 0;
    /// The agents of the step under way, kept between steps so that a frame allocates nothing for them.
    std::vector<NavAgent*> stepping_;
};

/// Registers the navigation components under the names that data files use.
void RegisterNavigationComponents(ComponentRegistry& registry);

} // namespace engine
