#include "gl_context.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/safe_file.h"
#include "engine/motion/animator.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/model_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

/// A location's scene, its shops in their order along the street, and what only that location has.
struct Location {
    const char* scene;
    /// Starts the names of the pictures drawn of it.
    const char* prefix;
    std::vector<const char*> businesses;
    /// Objects beyond those of every shop, as name or path tail.
    std::vector<const char*> extras;
    std::size_t tutorialWaypoints = 0;
};

void PrintTo(const Location& location, std::ostream* out) { *out << location.scene; }

const std::array<Location, 3> Locations = {{
    {"Level_MegaMall",
     "megamall",
     {"bakery", "jewelery", "clothing", "stationary", "electro", "fastfood", "toys", "furniture"},
     {"clothing/ManagerSpot2", "jewelery/TutorialWaypoint1", "WaypointStationaryTutorial1",
      "CameraSpotStationaryTutorial1"},
     3},
    {"Level_Fantasy",
     "fantasy",
     {"armory", "herbalist", "tavern", "alchemy", "runestone", "dragonry"},
     {},
     0},
    {"Level_Apo", "apo", {"gunshop", "zombie", "scrapyard", "bunker", "garage", "radio"}, {}, 0},
}};

// The level at which each of the twelve props shows: the first from the start, then one per level
// milestone of a business.
constexpr std::array<int, 12> PropLevels = {0, 3, 5, 7, 10, 15, 25, 30, 50, 75, 100, 150};
constexpr float ArrivalRadius = 5.0f;
constexpr float TapReach = 50.0f;
constexpr std::size_t TriangleBudget = 20000;
constexpr std::size_t RenderersPerProp = 14;

/// Stands in for the game's components that the street names (its shops, camera spots, the camera's
/// reporter and the signs' swing), so that a location loads on the engine alone; their fields are read as
/// plain texts.
class GameComponentStandIn final : public Component {
public:
    void Describe(Fields& fields) override {
        for (const char* name : {"id", "upgradeList", "CameId", "virtualCamera", "yoyloop", "xRotationMin",
                                 "xRotationMax", "speed", "duration"})
            fields(name, text_);
    }

private:
    std::string text_;
};

/// Stands in for the components of the street's people (their points, volumes, managers and cars); their
/// fields are read as plain texts too.
class PeopleStandIn final : public Component {
public:
    void Describe(Fields& fields) override {
        for (const char* name : {"id", "isPreZone", "isQuestman", "actions", "businessID", "shopID", "model",
                                 "noEnergy", "next", "waypoint", "speed", "canMove", "bubble"})
            fields(name, text_);
    }

private:
    std::string text_;
};

/// A shipped location loaded with the engine's drawing components and nothing of the game on top.
class LocationScene : public ::testing::TestWithParam<Location> {
protected:
    LocationScene() {
        core::Clock::Install(clock_);
        hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        world.SetContentDir(MARROWBY_CONTENT_DIR);
        ServeDownloadedContent();
        RegisterRenderComponents(world.Registry());
        RegisterPhysicsComponents(world.Registry());
        RegisterNavigationComponents(world.Registry());
        RegisterMotionComponents(world.Registry());
        world.DefineLayer("Clickable");
        world.DefineLayer("People");
        for (const char* name :
             {"BusinessMono", "CameraSpot", "CameraBrainEvents", "UpgradeObject", "RotateTween"})
            world.Registry().Add<GameComponentStandIn>(name);
        for (const char* name :
             {"Waypoint", "ShopTrigger", "GiftSpawnPoint", "HumanoidSpawner", "ManagerHuman",
              "BusinessManagerController", "CarWaypoint", "CarController", "EmojiController"})
            world.Registry().Add<PeopleStandIn>(name);
        auto loading = world.LoadScene(GetParam().scene);
        Frame();
        scene = loading.GetScene();
    }
    ~LocationScene() override {
        core::Log::RemoveHook(hook_);
        core::Clock::Install(nullptr);
    }

    /// The further locations come in a bundle, not from the content folder: serve its files as the game does.
    void ServeDownloadedContent() {
        const std::filesystem::path root = std::filesystem::path(MARROWBY_CONTENT_DIR) / "addlocations";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file())
                if (auto text = core::ReadFile(entry.path().string()))
                    world.AddContentText(std::filesystem::relative(entry.path(), root).string(), *text);
    }

    const std::vector<const char*>& Businesses() const { return GetParam().businesses; }
    void Frame() {
        clock_->Advance(20);
        world.Frame();
    }
    Object& Shop(const char* id) {
        Object* shop = world.FindObject(id);
        if (!shop)
            throw std::runtime_error(fmt::format("no shop \"{}\"", id));
        return *shop;
    }
    Object* Part(const char* id, const std::string& name) { return Shop(id).Find(name); }
    static std::string PropName(std::size_t index) { return fmt::format("Prop{:02}", index + 1); }

    void ShowLevel(int level) {
        for (const char* id : Businesses())
            for (std::size_t i = 0; i < PropLevels.size(); ++i)
                Part(id, PropName(i))->SetActive(PropLevels[i] <= level);
    }
    /// Puts the main camera at a business's camera spot, or between two.
    void LookFrom(const char* id, const char* towards = nullptr, float share = 0.0f) {
        Transform& from = Part(id, "CameraSpot")->GetTransform();
        glm::vec3 at = from.Position();
        if (towards)
            at = glm::mix(at, Part(towards, "CameraSpot")->GetTransform().Position(), share);
        Camera* camera = Camera::Main(world);
        camera->GetObject().GetTransform().SetPosition(at);
        camera->GetObject().GetTransform().SetRotation(from.Rotation());
        camera->GetObject().GetComponent<CameraBrain>()->SetEnabled(false);
        camera->SetFieldOfView(Part(id, "CameraSpot")->GetComponent<VirtualCamera>()->Pose().fieldOfView);
    }

    std::shared_ptr<core::ManualClock> clock_ = std::make_shared<core::ManualClock>(1'700'000'000'000);
    std::vector<std::string> errors;
    int hook_ = 0;
    World world;
    Scene* scene = nullptr;
};

TEST_P(LocationScene, EveryShopHasItsPropsSpotsVolumesAndPoints) {
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_NE(world.FindComponent<Light>(), nullptr);
    ASSERT_NE(Camera::Main(world), nullptr);
    for (const char* id : Businesses()) {
        SCOPED_TRACE(id);
        for (std::size_t i = 0; i < PropLevels.size(); ++i) {
            Object* prop = Part(id, PropName(i));
            ASSERT_NE(prop, nullptr) << PropName(i);
            EXPECT_FALSE(prop->GetComponentsInChildren<MeshRenderer>().empty()) << PropName(i);
            EXPECT_LE(prop->GetComponentsInChildren<MeshRenderer>().size(), RenderersPerProp);
        }
        for (const char* part :
             {"CameraSpot", "ShopVolume", "PreZoneVolume", "WalkPoint1", "WalkPoint2", "PreZonePoint1",
              "PreZonePoint2", "QuestPoint", "GiftPoint1", "GiftPoint2", "ManagerSpot1"})
            EXPECT_NE(Part(id, part), nullptr) << part;
        EXPECT_NE(Part(id, "CameraSpot")->GetComponent<VirtualCamera>(), nullptr);
    }
    for (const char* extra : GetParam().extras)
        EXPECT_NE(world.FindObject(extra), nullptr) << extra;
    EXPECT_EQ(world.FindAllWithTag("tutorial_waypoint").size(), GetParam().tutorialWaypoints);
    for (const char* group : {"StreetPoints", "SpawnPoints", "RoadPoints"}) {
        Object* points = world.FindObject(group);
        ASSERT_NE(points, nullptr) << group;
        EXPECT_GE(points->ChildCount(), 2u) << group;
    }
}

// Models are read only when first drawn, so a misspelt or broken one would otherwise show only as a gap
// in the picture when its prop comes into view.
TEST_P(LocationScene, EveryRendererNamesAModelThatLoads) {
    ModelLibrary models(std::filesystem::path(MARROWBY_CONTENT_DIR) / "models");
    const auto renderers = world.FindComponents<MeshRenderer>(Include::Inactive);
    EXPECT_GT(renderers.size(), 100u);
    // A figure's empty hat or face slot names no model on purpose and draws nothing.
    for (MeshRenderer* renderer : renderers) {
        if (!renderer->Model().empty()) {
            EXPECT_NO_THROW(models.Get(renderer->Model())) << renderer->GetObject().Path();
        }
    }
}

// A customer counts as arrived 5 units from its waypoint: a walk point must lie deeper than that inside its
// shop, a pre-zone point further than that outside, and every target within the tap's reach of the spot.
TEST_P(LocationScene, PointsLieClearOfTheShopEdgesAndWithinReachOfTheSpot) {
    for (const char* id : Businesses()) {
        SCOPED_TRACE(id);
        Transform& volume = Part(id, "ShopVolume")->GetTransform();
        const glm::vec3 centre = volume.Position();
        const glm::vec3 half = volume.LossyScale() * 0.5f;
        auto depthInside = [&](const glm::vec3& p) {
            return std::min(half.x - std::abs(p.x - centre.x), half.z - std::abs(p.z - centre.z));
        };
        const glm::vec3 spot = Part(id, "CameraSpot")->GetTransform().Position();
        for (const char* name : {"WalkPoint1", "WalkPoint2"})
            EXPECT_GT(depthInside(Part(id, name)->GetTransform().Position()), ArrivalRadius) << name;
        for (const char* name : {"PreZonePoint1", "PreZonePoint2"})
            EXPECT_LT(depthInside(Part(id, name)->GetTransform().Position()), -ArrivalRadius) << name;
        for (const char* name : {"WalkPoint1", "PreZonePoint1", "QuestPoint", "GiftPoint1", "GiftPoint2",
                                 "ManagerSpot1", "Prop12/Emblem", "ShopVolume"})
            EXPECT_LT(glm::distance(spot, Part(id, name)->GetTransform().Position()), TapReach) << name;
    }
}

// Every point a figure walks to lies on the walkable floor and can be walked to from the street, and every
// point where a figure of a shop stands is within the tap's reach of that shop's camera.
TEST_P(LocationScene, EveryWaypointIsReachableAndEveryShopsFiguresWithinTapReach) {
    std::vector<const Object*> points, street;
    world.VisitObjects(Include::ActiveOnly, [&](const Object& o) {
        for (std::size_t i = 0; i < o.ComponentCount(); ++i)
            if (o.ComponentAt(i).TypeName() == "Waypoint") {
                points.push_back(&o);
                if (o.Parent() && o.Parent()->Name() == "StreetWaypoints")
                    street.push_back(&o);
            }
        return true;
    });
    ASSERT_FALSE(points.empty()) << "no waypoints: nobody could walk here";
    auto navigation = Navigation::Of(world);
    ASSERT_FALSE(street.empty());
    const glm::vec3 from = street.front()->GetTransform().Position();
    for (const Object* point : points) {
        const glm::vec3 at = point->GetTransform().Position();
        auto onMesh = navigation->NearestPoint(at, {1.0f, 1.0f, 1.0f});
        ASSERT_TRUE(onMesh) << point->Path() << " is off the walkable floor";
        EXPECT_LT(glm::distance(glm::vec2(onMesh->x, onMesh->z), glm::vec2(at.x, at.z)), 0.5f)
            << point->Path();
        EXPECT_TRUE(navigation->IsPathPossible(from, at)) << point->Path() << " cannot be walked to";
    }
    for (const char* id : Businesses()) {
        SCOPED_TRACE(id);
        const glm::vec3 spot = Part(id, "CameraSpot")->GetTransform().Position();
        const Object* people = world.FindObject(std::string(id) + "_people");
        ASSERT_NE(people, nullptr);
        for (std::size_t i = 0; i < people->ChildCount(); ++i)
            EXPECT_LT(glm::distance(spot, people->Child(i).GetTransform().Position()), TapReach)
                << people->Child(i).Name();
        if (const Object* manager = world.FindObject(std::string("Managers/") + id + "1")) {
            EXPECT_LT(glm::distance(spot, manager->GetTransform().Position()), TapReach);
        }
    }
}

// Passers-by and cars keep out of the shops and off the pavement where customers queue.
TEST_P(LocationScene, StreetSpawnAndRoadPointsLieOutsideEveryShop) {
    for (const char* group : {"StreetPoints", "SpawnPoints", "RoadPoints"}) {
        const Object& points = *world.FindObject(group);
        for (std::size_t i = 0; i < points.ChildCount(); ++i) {
            const Object& point = points.Child(i);
            for (const char* id : Businesses())
                for (const char* volume : {"ShopVolume", "PreZoneVolume"}) {
                    Transform& box = Part(id, volume)->GetTransform();
                    const glm::vec3 offset = glm::abs(point.GetTransform().Position() - box.Position());
                    const glm::vec3 half = box.LossyScale() * 0.5f;
                    EXPECT_FALSE(offset.x < half.x && offset.z < half.z)
                        << point.Name() << " lies in " << id << "/" << volume;
                }
        }
    }
}

TEST_P(LocationScene, TheNextBusinessLiesToTheLeftOnScreen) {
    Camera::SetScreenSize({540, 1110});
    const auto& businesses = Businesses();
    for (std::size_t i = 0; i + 1 < businesses.size(); ++i) {
        LookFrom(businesses[i]);
        Camera* camera = Camera::Main(world);
        const float here = camera->WorldToViewportPoint(Shop(businesses[i]).GetTransform().Position()).x;
        const float next = camera->WorldToViewportPoint(Shop(businesses[i + 1]).GetTransform().Position()).x;
        EXPECT_NEAR(here, 0.5f, 0.05f) << businesses[i];
        EXPECT_LT(next, here) << businesses[i + 1];
    }
}

// Draws every shop from its spot at levels 0, 10 and 150, and the way between two spots, into
// <prefix>_*.png beside the test program; each view keeps to the triangle budget and shows no sky below
// the horizon band at the top.
TEST_P(LocationScene, EveryViewDrawsWithinBudgetAndShowsNoVoid) {
    REQUIRE_GL();
    Graphics graphics(world, MARROWBY_CONTENT_DIR);
    RenderTarget target(540, 1110, 4);
    const glm::ivec3 sky =
        glm::ivec3(glm::round(world.FindComponent<Light>()->GetLighting().clearColour * 255.0f));
    std::size_t most = 0;
    auto shoot = [&](const std::string& file) {
        Frame();
        target.Bind();
        const FrameStats stats = graphics.Draw(target.Size());
        const auto pixels = target.ReadPixels();
        EXPECT_TRUE(WritePng(file.c_str(), 540, 1110, pixels));
        EXPECT_LT(stats.triangles, TriangleBudget) << file;
        most = std::max(most, stats.triangles);
        auto at = [&](int x, int yFromTop) {
            const auto i = (static_cast<std::size_t>(yFromTop) * 540 + static_cast<std::size_t>(x)) * 4;
            return glm::ivec3(pixels[i], pixels[i + 1], pixels[i + 2]);
        };
        for (int y : {200, 600, 1100})
            for (int x : {2, 270, 537})
                EXPECT_GT(glm::length(glm::vec3(at(x, y) - sky)), 30.0f) << file << " at " << x << "," << y;
    };
    const auto& businesses = Businesses();
    const char* prefix = GetParam().prefix;
    for (int level : {0, 10, 150}) {
        ShowLevel(level);
        for (const char* id : businesses) {
            LookFrom(id);
            shoot(fmt::format("{}_{}_{}.png", prefix, id, level));
        }
    }
    for (std::size_t i = 0; i + 1 < businesses.size(); ++i) {
        LookFrom(businesses[i], businesses[i + 1], 0.5f);
        shoot(fmt::format("{}_between_{}.png", prefix, businesses[i]));
    }
    RecordProperty("most_triangles", static_cast<int>(most));
    std::printf("%s: most triangles in one view: %zu\n", GetParam().scene, most);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LocationScene, ::testing::ValuesIn(Locations),
                         [](const ::testing::TestParamInfo<Location>& info) {
                             return std::string(info.param.prefix);
                         });

} // namespace
} // namespace engine
