/*
 * Builds a walkable mesh with Recast and Detour from a world's grounds and obstacles, then moves
 * agents over it with a Detour crowd. Changes to geometry or settings mark the mesh dirty, and
 * EnsureBuilt replaces it at the next use, which empties the crowd and leaves agents without a
 * slot. Per frame, Update places agents that lack a slot or were moved, lets Steer set their
 * targets and speeds, steps the crowd once, and then Follow copies the results to the transforms.
 * An agent's slot_ ties it to the current crowd and is -1 while it has no place there.
 */
#include "engine/navigation/navigation.h"

#include "core/log.h"
#include "engine/navigation/nav_agent.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/physics/per_world.h"
#include "engine/scene/registry.h"
#include "engine/scene/world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Build sets this bit on walkable polygons and the query filter asks for it, so the two must
// agree.
constexpr unsigned short WalkableFlag = 1;
constexpr int MaxSearchNodes = 4096;
// IsPathPossible answers false for a route through more polygons than this, since the end polygon
// no longer fits in its buffer.
constexpr int MaxPathPolys = 1024;
// Detour accepts at most six vertices per polygon, so raising this makes dtCreateNavMeshData fail.
constexpr int VertsPerPoly = 6;
// The crowd's neighbour grid must be coarser than the largest agent.
constexpr float MaxAgentRadius = 2.0f;
// A figure moved by anything but its agent by more than this was put somewhere new.
constexpr float MovedElsewhere = 1e-3f;
// Closer than this to the path's end counts as there, whatever the stopping distance.
constexpr float ArrivalSlack = 0.1f;
// A destination that moved less than this needs no new path.
constexpr float SameDestination = 0.01f;
// The least share of its speed an agent keeps while it turns towards its path.
constexpr float TurningSpeedShare = 0.05f;
// The least share of its speed an agent keeps while braking, so that it does reach the point it brakes for.
constexpr float LeastBrakingShare = 0.05f;

// Turns a library's free function into a stateless deleter, so that the early returns in Build
// release what was allocated so far.
template <auto Free>
struct FreeWith {
    template <typename T>
    void operator()(T* p) const {
        Free(p);
    }
};

template <typename T, auto Free>
using Owned = std::unique_ptr<T, FreeWith<Free>>;

// The length on the ground plane, leaving height out.
float Flat(const glm::vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

glm::vec3 At(const float* p) { return {p[0], p[1], p[2]}; }

// The walk left along the path: through the corners the crowd looks ahead to, then straight on to the
// path's end when that is not among them.
float PathLeft(const dtCrowdAgent& state) {
    // From (0,0,0) with corners (3,0,0) and (3,0,4) the loop gives 3 + 4 = 7. If the last corner
    // is not flagged as the end and the target is (3,0,10), the straight rest adds 6, which makes
    // 13.
    glm::vec3 from = At(state.npos);
    float left = 0.0f;
    for (int i = 0; i < state.ncorners; ++i) {
        const glm::vec3 corner = At(&state.cornerVerts[static_cast<std::ptrdiff_t>(i) * 3]);
        left += glm::length(corner - from);
        from = corner;
    }
    if (state.ncorners == 0 || !(state.cornerFlags[state.ncorners - 1] & DT_STRAIGHTPATH_END))
        left += glm::length(At(state.corridor.getTarget()) - from);
    return left;
}

// The corners' outline seen from above, for marking an obstacle's footprint.
std::vector<glm::vec2> Footprint(const std::vector<glm::vec3>& corners) {
    // The vec2's y holds the world z from here on.
    std::vector<glm::vec2> points;
    points.reserve(corners.size());
    for (auto& c : corners)
        points.emplace_back(c.x, c.z);
    // The hull is built as two chains that sweep the points in order, so they must be sorted by x
    // and then by z.
    std::sort(points.begin(), points.end(),
              [](auto& a, auto& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (const glm::vec2& point : points) {
        // Zero is popped as well as negative, which removes points on a straight edge and
        // duplicates. An upright box has its top corners right over its bottom ones, so its eight
        // corners end as four.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], point) <= 0)
            --k;
        hull[k++] = point;
    }
    // The way back starts at the last point but one. The bound `lower` keeps this chain from
    // popping points of the first.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0)
            --k;
        hull[k++] = points[i - 1];
    }
    // The second chain ends on the point the first began with, so the repeat is dropped.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

} // namespace

// The query and the crowd hold pointers to navMesh. Members are destroyed in reverse order, so
// navMesh must stay declared before them.
struct Navigation::Mesh {
    Owned<dtNavMesh, dtFreeNavMesh> navMesh;
    Owned<dtNavMeshQuery, dtFreeNavMeshQuery> query;
    Owned<dtCrowd, dtFreeCrowd> crowd;
    dtQueryFilter filter;
};

Navigation::Navigation(World& world) : world_(world) {
    hook_ = world.Hook(Phase::Navigation, [this] { Update(); });
}

// Defined here because destroying the unique_ptr needs the complete Mesh type, which the header
// only declares.
Navigation::~Navigation() = default;

std::shared_ptr<Navigation> Navigation::Of(World& world) { return PerWorld<Navigation>::Of(world); }

// The new settings take effect at the next use, when the rebuild also places the agents in a new
// crowd.
void Navigation::SetSettings(const NavSettings& settings) {
    settings_ = settings;
    Changed();
}

bool Navigation::HasMesh() {
    EnsureBuilt();
    return mesh_ != nullptr;
}

void Navigation::EnsureBuilt() {
    // A path-search callback that changes the geometry must not pull the crowd from under the frame's steps;
    // the change is built at the next use after it.
    if (!dirty_ || updating_)
        return;
    // Cleared before building, so a build that fails or finds no ground is not repeated until
    // something changes again.
    dirty_ = false;
    // Slots index into the crowd that is about to be destroyed, so they are dropped together with
    // it. Update places the agents again.
    for (NavAgent* agent : agents_)
        agent->slot_ = -1;
    mesh_.reset();
    if (!grounds_.empty())
        Build();
}

// Runs the Recast stages in order and assigns mesh_ as its last step. An early return therefore
// leaves mesh_ null, which HasMesh reports as no mesh.
void Navigation::Build() {
    const NavSettings& s = settings_;
    std::vector<float> verts;
    std::vector<int> tris;
    for (NavGround* ground : grounds_)
        for (const glm::vec3& v : ground->Triangles()) {
            // Corners are not shared between triangles, so the index is that of the vertex about
            // to be appended: with 9 floats stored, the next corner is number 3.
            tris.push_back(static_cast<int>(verts.size() / 3));
            verts.insert(verts.end(), {v.x, v.y, v.z});
        }
    const int vertCount = static_cast<int>(verts.size() / 3);
    const int triCount = static_cast<int>(tris.size() / 3);
    if (triCount == 0)
        return;

    // Recast wants these sizes in cells. Height and radius round up and climb rounds down, so
    // rounding does not make the mesh more permissive. The default settings give a height of 18
    // cells, a climb of 4 and a radius of 2.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells: at a cell size of 0.2, 64 cells cover 2.56 square units and 400
    // cover 16. Isolated regions below the first are dropped, and those below the second are
    // merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = VertsPerPoly;
    cfg.detailSampleDist = s.cellSize * 6.0f;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
    // A border of empty cells round the ground keeps its edges inside the grid.
    for (int axis : {0, 2}) {
        cfg.bmin[axis] -= 2 * s.cellSize;
        cfg.bmax[axis] += 2 * s.cellSize;
    }
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // Recast's own logging and timing are off, so failures are reported through `fail` below.
    rcContext context(false);
    auto fail = [](const char* step) { core::Log::Error("Navigation mesh: {} failed", step); };
    Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("the height field");
    // Triangles start as unwalkable and the marking raises those whose upward normal is within
    // maxSlope. Steep or downward-facing ones are still rasterised, so they take up space without
    // being floor.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                              cfg.walkableClimb))
        return fail("rasterising");
    // This filter can make spans walkable again that the ledge filter rules out, so it must run
    // before it.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return fail("the compact height field");
    // Obstacles are cut out before the erosion, so that figures keep their radius from them too.
    for (NavObstacle* obstacle : obstacles_) {
        const auto corners = obstacle->Corners();
        // The outline's height is ignored by the marking, which takes its vertical range
        // separately.
        std::vector<float> outline;
        for (const glm::vec2& p : Footprint(corners))
            outline.insert(outline.end(), {p.x, 0.0f, p.y});
        // Seeds the range from the first corner, so Corners must not be empty. A box from 0 to 3
        // with a maxClimb of 0.4 cuts ground between -0.4 and 3, while a floor higher up stays
        // walkable.
        float low = corners[0].y;
        float high = corners[0].y;
        for (auto& c : corners) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
        // The ground an obstacle stands on lies just below its bottom.
        rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(outline.size() / 3), low - s.maxClimb,
                             high, RC_NULL_AREA, *compact);
    }
    // Pulls the walkable area in by the agent's radius, so a figure's centre may go right up to
    // the mesh's edge.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact))
        return fail("eroding");
    // The regions are grown from the distance field, so it has to be built first. The border is 0
    // because the mesh is a single tile.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("the regions");
    Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    if (!rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("the contours");
    Owned<rcPolyMesh, rcFreePolyMesh> polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *polys))
        return fail("the polygons");
    Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!rcBuildPolyMeshDetail(&context, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *detail))
        return fail("the detail mesh");
    // Ground that is too narrow or too steep can leave no polygons. That is a valid outcome, so it
    // is not logged as a failure.
    if (polys->npolys == 0)
        return;
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? WalkableFlag : 0;

    // The arrays here belong to `polys` and `detail`, which must live until dtCreateNavMeshData
    // has copied them. The agent's sizes are in world units this time, not in cells.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.maxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize))
        return fail("the mesh data");

    // Kept local until it is complete, so that a failed init does not leave a half-built mesh in
    // mesh_.
    auto mesh = std::make_unique<Mesh>();
    mesh->navMesh.reset(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the data once init succeeds. On failure it is still
    // ours to free.
    if (dtStatusFailed(mesh->navMesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return fail("the mesh");
    }
    mesh->query.reset(dtAllocNavMeshQuery());
    mesh->crowd.reset(dtAllocCrowd());
    if (dtStatusFailed(mesh->query->init(mesh->navMesh.get(), MaxSearchNodes)) ||
        !mesh->crowd->init(s.maxAgents, MaxAgentRadius, mesh->navMesh.get()))
        return fail("the queries");
    // A new crowd starts with the library's defaults, so this set is adjusted after each rebuild.
    // Place gives agents the same index, 0.
    dtObstacleAvoidanceParams avoidance = *mesh->crowd->getObstacleAvoidanceParams(0);
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 7;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 3;
    mesh->crowd->setObstacleAvoidanceParams(0, &avoidance);
    mesh->filter.setIncludeFlags(WalkableFlag);
    mesh_ = std::move(mesh);
}

std::optional<glm::vec3> Navigation::NearestPoint(const glm::vec3& point, const glm::vec3& reach) {
    if (!HasMesh())
        return std::nullopt;
    // Finding nothing is not a failure status in Detour: the reference stays 0, so both are
    // checked. The reach is a half size, measured to either side of the point.
    dtPolyRef ref = 0;
    glm::vec3 nearest{0.0f};
    const dtStatus status =
        mesh_->query->findNearestPoly(&point.x, &reach.x, &mesh_->filter, &ref, &nearest.x);
    if (dtStatusFailed(status) || ref == 0)
        return std::nullopt;
    return nearest;
}

bool Navigation::IsPathPossible(const glm::vec3& from, const glm::vec3& to) {
    const auto start = NearestPoint(from);
    const auto end = NearestPoint(to);
    if (!start || !end)
        return false;
    // NearestPoint returns no polygon reference, so the snapped points are looked up again, with a
    // small reach because they already lie on the mesh.
    const glm::vec3 reach{0.1f, 1.0f, 0.1f};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 snapped{0.0f};
    mesh_->query->findNearestPoly(&start->x, &reach.x, &mesh_->filter, &startRef, &snapped.x);
    mesh_->query->findNearestPoly(&end->x, &reach.x, &mesh_->filter, &endRef, &snapped.x);
    if (!startRef || !endRef)
        return false;
    std::vector<dtPolyRef> path(MaxPathPolys);
    int count = 0;
    const dtStatus status = mesh_->query->findPath(startRef, endRef, &start->x, &end->x, &mesh_->filter,
                                                   path.data(), &count, MaxPathPolys);
    // When the end cannot be reached, findPath still succeeds with a path to the closest polygon.
    // The partial flag and the comparison with endRef turn that into false.
    return dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && path[count - 1] == endRef;
}

// Only lists the agent. It gets its place in the crowd during a later Update.
void Navigation::AddAgent(NavAgent& agent) {
    ++agentChanges_;
    agents_.push_back(&agent);
    agent.slot_ = -1;
}

// Gives the crowd slot back before the agent leaves the list. The raised count makes a running
// Update check its copied pointers.
void Navigation::RemoveAgent(NavAgent& agent) {
    Unplace(agent);
    ++agentChanges_;
    std::erase(agents_, &agent);
}

// Expects `at` to lie on the mesh already, and slot_ to be released. On failure slot_ is negative,
// so the next Update tries again.
bool Navigation::Place(NavAgent& agent, const glm::vec3& at) {
    if (!mesh_)
        return false;
    dtCrowdAgentParams params{};
    params.radius = agent.radius_;
    params.height = agent.height_;
    params.maxAcceleration = agent.acceleration_;
    params.maxSpeed = agent.speed_;
    // Both ranges grow with the agent: a radius of 0.4 looks 4.8 units round for neighbours and 12
    // units along the path for shortcuts.
    params.collisionQueryRange = agent.radius_ * 12.0f;
    params.pathOptimizationRange = agent.radius_ * 30.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    params.separationWeight = 2.0f;
    params.obstacleAvoidanceType = 0;
    agent.slot_ = mesh_->crowd->addAgent(&at.x, &params);
    if (agent.slot_ < 0) {
        core::Log::Warning("Navigation: no room on the mesh for the agent of \"{}\"",
                           agent.GetObject().Path());
        return false;
    }
    agent.GetTransform().SetPosition(at);
    // Read back from the transform, so that Update compares against what Position returns and does
    // not take rounding for a move.
    agent.written_ = agent.GetTransform().Position();
    // A newly added crowd agent has no target, so the earlier request is void and a search is
    // queued to ask again.
    agent.requestValid_ = false;
    if (agent.hasDestination_)
        agent.searchPending_ = true;
    return true;
}

void Navigation::Unplace(NavAgent& agent) {
    if (mesh_ && agent.slot_ >= 0)
        mesh_->crowd->removeAgent(agent.slot_);
    agent.slot_ = -1;
}

void Navigation::Update() {
    EnsureBuilt();
    if (!mesh_)
        return;
    const float dt = static_cast<float>(world_.Time().delta);
    updating_ = true;
    // Clears the flag even when an exception leaves Update. Otherwise EnsureBuilt would go on
    // refusing to rebuild.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{updating_};
    // A callback may switch agents on or off while the frame's agents are stepped; only then does each need
    // looking up before its turn.
    std::vector<NavAgent*>& agents = stepping_;
    agents.assign(agents_.begin(), agents_.end());
    const uint64_t changes = agentChanges_;
    for (NavAgent* agent : agents) {
        // A removed agent may already be destroyed, so its pointer is compared here but not
        // dereferenced.
        if (agentChanges_ != changes && std::find(agents_.begin(), agents_.end(), agent) == agents_.end())
            continue;
        const glm::vec3 at = agent->GetTransform().Position();
        // Placed afresh when it is new on the mesh or something else moved its object.
        if (agent->slot_ < 0 || glm::length(at - agent->written_) > MovedElsewhere) {
            // The old slot must be released first, since Place overwrites slot_. If no mesh is
            // within reach, the agent stays unplaced and is tried again next frame.
            Unplace(*agent);
            if (const auto onMesh = NearestPoint(at))
                Place(*agent, *onMesh);
        }
        if (agent->slot_ >= 0)
            Steer(*agent, dt);
    }
    if (dt > 0.0f)
        mesh_->crowd->update(dt, nullptr);
    // Goes through the live list, which no longer holds agents removed by callbacks. Those added
    // meanwhile have no slot yet and are skipped.
    for (NavAgent* agent : agents_)
        if (agent->slot_ >= 0)
            Follow(*agent, dt);
}

// Needs an agent with a slot. Decides in turn whether to search, whether to halt, and how fast the
// agent may go in the coming crowd step.
void Navigation::Steer(NavAgent& agent, float dt) {
    dtCrowd& crowd = *mesh_->crowd;
    agent.repathTimer_ -= dt;
    if (agent.hasDestination_ && agent.repathTimer_ <= 0.0f)
        agent.searchPending_ = true;
    if (agent.stopped_) {
        crowd.resetMoveTarget(agent.slot_);
        // Forgetting the request makes the next search ask the crowd again, even for an unchanged
        // destination.
        agent.requestValid_ = false;
    } else if (agent.searchPending_ && agent.hasDestination_) {
        agent.repathTimer_ = agent.repathInterval_;
        // An exception from a handler is logged here, so the remaining agents still get their
        // step.
        try {
            agent.OnSearchPath.Raise();
        } catch (const std::exception& e) {
            core::Log::Exception(e, "path search of \"" + agent.GetObject().Path() + "\"");
        }
        // A destination set from inside the callback belongs to this search.
        agent.searchPending_ = false;
        // The callback may have switched the agent off, which takes it off the crowd.
        if (agent.slot_ < 0)
            return;
        const dtCrowdAgent* state = crowd.getAgent(agent.slot_);
        const bool failed = state->targetState == DT_CROWDAGENT_TARGET_FAILED;
        // An unchanged destination keeps its path, so a periodic search costs no new request. It
        // also leaves a halted agent halted, because halting does not clear requestValid_.
        if (agent.hasDestination_ && (!agent.requestValid_ || failed ||
                                      glm::length(agent.destination_ - agent.requested_) > SameDestination)) {
            const glm::vec3 reach{2.0f, 4.0f, 2.0f};
            dtPolyRef ref = 0;
            glm::vec3 target{0.0f};
            mesh_->query->findNearestPoly(&agent.destination_.x, &reach.x, &mesh_->filter, &ref, &target.x);
            // A destination with no mesh within reach leaves the request invalid, so the next
            // search tries again.
            agent.requestValid_ = ref && crowd.requestMoveTarget(agent.slot_, ref, &target.x);
            agent.requested_ = agent.destination_;
            agent.halted_ = false;
        }
    }
    if (!agent.hasDestination_ && crowd.getAgent(agent.slot_)->targetState != DT_CROWDAGENT_TARGET_NONE)
        crowd.resetMoveTarget(agent.slot_);
    const dtCrowdAgent* state = crowd.getAgent(agent.slot_);
    const bool walking = state->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (agent.stopped_ || !agent.requestValid_) {
        agent.halted_ = false;
    } else if (!agent.halted_ && agent.stoppingDistance_ > 0.0f && walking &&
               PathLeft(*state) <= agent.stoppingDistance_ + ArrivalSlack) {
        // The path's end is saved before the target is cleared, because RemainingDistance measures
        // to it while halted. With a stopping distance of 2, the halt comes at 2.1 or less.
        agent.haltedAt_ = At(state->corridor.getTarget());
        agent.halted_ = true;
        crowd.resetMoveTarget(agent.slot_);
    }

    // Starts from the agent's current parameters, so speed and acceleration follow changes while
    // the rest stays as Place set it.
    dtCrowdAgentParams params = state->params;
    params.maxSpeed = agent.speed_;
    params.maxAcceleration = agent.acceleration_;
    if (agent.slowWhenNotFacing_ && state->ncorners > 0) {
        const glm::vec3 toCorner = glm::vec3(state->cornerVerts[0], 0, state->cornerVerts[2]) -
                                   glm::vec3(state->npos[0], 0, state->npos[2]);
        glm::vec3 forward = agent.GetTransform().Forward();
        forward.y = 0;
        if (Flat(toCorner) > 0.0f && Flat(forward) > 0.0f) {
            // The cosine of the angle to the next corner: 60 degrees off halves the speed, and 90
            // or more leaves the least share.
            const float facing = glm::dot(glm::normalize(toCorner), glm::normalize(forward));
            params.maxSpeed *= std::clamp(facing, TurningSpeedShare, 1.0f);
        }
    }
    // Braking in time: no faster than it can still shed before the stopping point.
    if (walking && !agent.halted_ && agent.acceleration_ > 0.0f) {
        // From v² = 2ad: with acceleration 8 and 0.25 units of room, the limit is 2. With no room
        // left, a speed of 3.5 still keeps 0.175.
        const float room = std::max(0.0f, PathLeft(*state) - agent.stoppingDistance_);
        const float braking = std::sqrt(2.0f * agent.acceleration_ * room);
        params.maxSpeed = std::min(params.maxSpeed, std::max(braking, agent.speed_ * LeastBrakingShare));
    }
    crowd.updateAgentParameters(agent.slot_, &params);
}

void Navigation::Follow(NavAgent& agent, float dt) {
    const dtCrowdAgent* state = mesh_->crowd->getAgent(agent.slot_);
    Transform& transform = agent.GetTransform();
    transform.SetPosition({state->npos[0], state->npos[1], state->npos[2]});
    agent.written_ = transform.Position();
    if (agent.turnSpeed_ <= 0.0f || dt <= 0.0f)
        return;
    // Face where the path goes when turning first, else where the agent is going.
    glm::vec3 heading{state->vel[0], 0, state->vel[2]};
    if (agent.slowWhenNotFacing_ && state->ncorners > 0)
        heading = {state->cornerVerts[0] - state->npos[0], 0, state->cornerVerts[2] - state->npos[2]};
    // An agent that hardly moves keeps its rotation, and a zero vector is not normalised.
    if (Flat(heading) < 1e-3f)
        return;
    // quatLookAt points the -Z axis along its argument, so the negated heading makes the object's
    // +Z face the way it goes.
    const glm::quat goal = glm::quatLookAt(-glm::normalize(heading), glm::vec3(0, 1, 0));
    const glm::quat now = transform.Rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * goal));
    const float step = agent.turnSpeed_ * dt;
    // With 180 degrees per second and a dt of 0.1 the step is 18 degrees, so an angle of 90 is
    // covered by a fifth. A last, smaller angle snaps to the goal.
    transform.SetRotation(angle <= step ? goal : glm::slerp(now, goal, step / angle));
}

// Answers false while a search is pending, so a newly set destination is not judged by the old
// path.
bool NavAgent::ReachedDestination() const {
    if (!hasDestination_ || searchPending_ || !requestValid_ || slot_ < 0)
        return false;
    if (halted_)
        return true;
    // A slot of 0 or more implies a live mesh_, because EnsureBuilt resets the slots whenever it
    // drops the mesh.
    const dtCrowdAgent* state = navigation_->mesh_->crowd->getAgent(slot_);
    if (state->targetState != DT_CROWDAGENT_TARGET_VALID)
        return false;
    return RemainingDistance() <= std::max(stoppingDistance_, ArrivalSlack);
}

// Zero also means no destination or no place on the mesh, so it does not prove arrival;
// ReachedDestination tells these apart.
float NavAgent::RemainingDistance() const {
    if (slot_ < 0 || !hasDestination_)
        return 0.0f;
    const dtCrowdAgent* state = navigation_->mesh_->crowd->getAgent(slot_);
    if (halted_)
        return glm::length(haltedAt_ - At(state->npos));
    return PathLeft(*state);
}

glm::vec3 NavAgent::Velocity() const {
    if (slot_ < 0)
        return glm::vec3(0.0f);
    const dtCrowdAgent* state = navigation_->mesh_->crowd->getAgent(slot_);
    return {state->vel[0], state->vel[1], state->vel[2]};
}

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Add<NavGround>("NavGround");
    registry.Add<NavObstacle>("NavObstacle");
    registry.Add<NavAgent>("NavAgent");
}

} // namespace engine
