#include "gl_context.h"

#include "core/clock.h"
#include "core/log.h"
#include "engine/motion/animator.h"
#include "engine/motion/motion.h"
#include "engine/render/camera.h"
#include "engine/render/drawn_components.h"
#include "engine/render/model_library.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// The animator states that the city plays on every person by name.
constexpr std::array<const char*, 12> PersonStates = {
    "Idle", "IdleCrossed", "IdleZombie", "Walk",  "WalkHappy", "WalkZombie",
    "Run",  "Throw",       "Salut",      "Dance", "DanceSexy", "male_emotion_happy"};
// The joints the clips turn; every figure, bosses included, has them under these paths.
constexpr std::array<const char*, 8> Joints = {"Body",
                                               "Body/Hips",
                                               "Body/Hips/LegL",
                                               "Body/Hips/LegR",
                                               "Body/Hips/Torso",
                                               "Body/Hips/Torso/Head",
                                               "Body/Hips/Torso/ArmL",
                                               "Body/Hips/Torso/ArmR"};

constexpr float ShortestPerson = 3.0f;
constexpr float TallestPerson = 4.0f;
constexpr std::size_t PersonTriangles = 320;
constexpr std::size_t BossTriangles = 480;
constexpr std::size_t CarTriangles = 220;

/// The names of the shipped prefabs that start with a prefix, sorted.
std::vector<std::string> Prefabs(std::string_view prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(MARROWBY_CONTENT_DIR "/prefabs")) {
        const std::string name = entry.path().stem().string();
        if (name.starts_with(prefix))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> People() {
    auto names = Prefabs("figure_");
    auto bosses = Prefabs("boss_");
    names.insert(names.end(), bosses.begin(), bosses.end());
    return names;
}

/// The values of an attribute in the rows of one section of the shipped design tables.
std::vector<std::string> TableColumn(const std::string& section, const std::string& attribute) {
    std::ifstream in(MARROWBY_CONTENT_DIR "/data.xml");
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto begin = all.find("<" + section + ">");
    const auto end = all.find("</" + section + ">");
    std::vector<std::string> values;
    if (begin == std::string::npos || end == std::string::npos)
        return values;
    const std::string rows = all.substr(begin, end - begin);
    const std::regex value("\\s" + attribute + "=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(rows.begin(), rows.end(), value); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1]);
    return values;
}

// The boss controller falls back to a random model for a boss whose prefab is missing, and a shop's manager
// is looked up by its id: both must have their figure.
TEST(FigureTables, EveryBossAndManagerHasItsFigure) {
    const auto bosses = TableColumn("boss", "prefab");
    const auto managers = TableColumn("manager", "id");
    ASSERT_FALSE(bosses.empty());
    ASSERT_FALSE(managers.empty());
    const auto have = People();
    auto exists = [&](const std::string& name) {
        return std::find(have.begin(), have.end(), name) != have.end();
    };
    for (const std::string& boss : bosses)
        EXPECT_TRUE(exists(boss)) << boss;
    for (const std::string& manager : managers)
        EXPECT_TRUE(exists("figure_manager_" + manager)) << manager;
}

/// The shipped figures, cars and bosses with the engine's drawing and motion and nothing of the game.
class Figures : public ::testing::Test {
protected:
    Figures() {
        core::Clock::Install(clock_);
        hook_ = core::Log::AddHook([this](core::LogLevel level, std::string_view text, std::string_view) {
            if (level >= core::LogLevel::Error)
                errors.emplace_back(text);
        });
        world.SetContentDir(MARROWBY_CONTENT_DIR);
        RegisterRenderComponents(world.Registry());
        world.Registry().Add<Animator>("Animator");
        motion_ = AttachMotion(world);
        world.CreateScene("lineup");
    }
    ~Figures() override {
        core::Log::RemoveHook(hook_);
        core::Clock::Install(nullptr);
    }

    Object& Place(const std::string& prefab, glm::vec3 at, float turn = 0.0f,
                  const std::map<std::string, std::string>& parameters = {}) {
        Ref<Object> made = world.Instantiate(Prefab{prefab}, nullptr, parameters);
        if (!made)
            throw std::runtime_error(
                fmt::format("prefab \"{}\" failed: {}", prefab, errors.empty() ? "" : errors.back()));
        made->GetTransform().SetLocalPosition(at);
        made->GetTransform().SetLocalEuler({0, turn, 0});
        return *made;
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            clock_->Advance(20);
            world.Frame();
        }
    }

    std::size_t Triangles(const Object& figure) {
        std::size_t count = 0;
        for (MeshRenderer* renderer : figure.GetComponentsInChildren<MeshRenderer>(Include::Inactive))
            if (!renderer->Model().empty())
                count += models.Get(renderer->Model()).TriangleCount();
        return count;
    }
    /// The box around what is drawn, leaving out hats and what floats over the head when asked.
    Bounds WorldBox(const Object& figure, bool withHat = true) {
        Bounds box;
        for (MeshRenderer* renderer : figure.GetComponentsInChildren<MeshRenderer>()) {
            const std::string& part = renderer->GetObject().Name();
            if (!withHat && (part == "Hat" || part == "Gem"))
                continue;
            if (!renderer->Model().empty())
                box.Add(models.Get(renderer->Model())
                            .bounds.Transformed(renderer->GetTransform().LocalToWorld()));
        }
        return box;
    }

    std::shared_ptr<core::ManualClock> clock_ = std::make_shared<core::ManualClock>(1'700'000'000'000);
    std::vector<std::string> errors;
    int hook_ = 0;
    World world;
    core::Subscription motion_;
    ModelLibrary models{MARROWBY_CONTENT_DIR "/models"};
};

// A state the city asks for by name and does not find leaves a figure frozen; a joint a clip cannot find
// fails the load. Each person must also stand within the street's height (hats aside) and draw within its
// budget.
TEST_F(Figures, EveryPersonHasTheJointsStatesHeightAndBudgetTheCityNeeds) {
    const auto names = People();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Object& figure = Place(name, {0, 0, 0});
        Animator* animator = figure.GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->HasController());
        for (const char* joint : Joints)
            EXPECT_NE(figure.Find(joint), nullptr) << joint;
        for (const char* state : PersonStates)
            EXPECT_TRUE(animator->HasState(state)) << state;

        // Measured in the rest pose: a turned joint would swell its part's box.
        animator->SetEnabled(false);
        for (const char* joint : Joints)
            figure.Find(joint)->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
        figure.Find("Body")->GetTransform().SetLocalPosition(glm::vec3(0));
        const bool boss = name.starts_with("boss_");
        const float height = WorldBox(figure, false).Size().y;
        if (boss) {
            EXPECT_GT(height, TallestPerson);
            EXPECT_LT(height, 2 * TallestPerson);
        } else {
            EXPECT_GE(height, ShortestPerson);
            EXPECT_LE(height, TallestPerson);
        }
        const std::size_t triangles = Triangles(figure);
        EXPECT_LE(triangles, boss ? BossTriangles : PersonTriangles);
        std::printf("%-28s %4zu triangles, %.2f tall\n", name.c_str(), triangles, height);
        figure.Destroy();
    }
    Run(0.1f);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Every state's clip moves the figure away from its rest pose; a clip left empty or driving the wrong joint
// shows as a figure that stands still while it should walk, cheer or work.
TEST_F(Figures, EveryStateMovesTheFigure) {
    for (const std::string& name :
         {std::string("figure_casual"), std::string("figure_manager"), std::string("boss_first")}) {
        SCOPED_TRACE(name);
        Object& figure = Place(name, {0, 0, 0});
        Animator& animator = *figure.GetComponent<Animator>();
        std::vector<glm::quat> rest;
        rest.reserve(Joints.size());
        for (const char* joint : Joints)
            rest.push_back(figure.Find(joint)->GetTransform().LocalRotation());
        for (const char* state : PersonStates) {
            animator.Play(state);
            float most = 0;
            for (int frame = 0; frame < 60; ++frame) {
                Run(0.02f);
                for (std::size_t i = 0; i < Joints.size(); ++i) {
                    const glm::quat now = figure.Find(Joints[i])->GetTransform().LocalRotation();
                    most = std::max(most, glm::degrees(glm::angle(now * glm::inverse(rest[i]))));
                }
            }
            EXPECT_GT(most, 5.0f) << state;
        }
        figure.Destroy();
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Cars are scenery driven along the road: each faces +z, the way it is turned to drive, and stays cheap.
TEST_F(Figures, CarsAreLowPolyAndFaceForward) {
    const auto cars = Prefabs("car_");
    ASSERT_GE(cars.size(), 3u);
    for (const std::string& name : cars) {
        SCOPED_TRACE(name);
        Object& car = Place(name, {0, 0, 0});
        const glm::vec3 size = WorldBox(car).Size();
        EXPECT_GT(size.z, size.x * 1.3f);
        EXPECT_LE(Triangles(car), CarTriangles);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

/// One figure of the line-up: its prefab and the parameters that give it its look.
struct Look {
    std::string prefab;
    std::map<std::string, std::string> parameters;
};

// A crowd of each location as a spawner might dress it, then the diamond customer and the quest givers.
const std::vector<Look> Crowd = {
    {"figure_casual", {}},
    {"figure_casual",
     {{"skin", "#8d5524"},
      {"hair", "#2b1b10"},
      {"hairstyle", "curly"},
      {"shirt", "#ffcf33"},
      {"pants", "#3f6fa0"}}},
    {"figure_casual",
     {{"skin", "#f5d0b0"},
      {"hair", "#d9a441"},
      {"hairstyle", "ponytail"},
      {"shirt", "#7cc47f"},
      {"pants", "#f4f0e8"},
      {"bag", "figure_bag"}}},
    {"figure_casual",
     {{"skin", "#e0ac83"},
      {"hairstyle", "short"},
      {"shirt", "#b48be6"},
      {"hat", "figure_hat_cap"},
      {"hatColour", "#ee5a48"}}},
    {"figure_casual",
     {{"skin", "#c68642"},
      {"hair", "#b5452a"},
      {"hairstyle", "bun"},
      {"shirt", "#38c2b0"},
      {"pants", "#5a4a40"},
      {"face", "figure_glasses"},
      {"faceColour", "#3a3a3a"}}},
    {"figure_casual",
     {{"skin", "#f1c7a5"},
      {"hair", "#9a9a9a"},
      {"hairstyle", "bald"},
      {"shirt", "#f47fa6"},
      {"face", "figure_moustache"},
      {"faceColour", "#9a9a9a"}}},
    {"figure_casual",
     {{"skin", "#5c3a21"},
      {"hairstyle", "crop"},
      {"hair", "#1a1010"},
      {"shirt", "#3d6fb5"},
      {"hat", "figure_hat_beanie"},
      {"hatColour", "#ffcf33"}}},
    {"figure_trader", {}},
    {"figure_trader",
     {{"skin", "#f1c7a5"},
      {"hair", "#d9a441"},
      {"tunic", "#c8843a"},
      {"cloak", "#3a5a9a"},
      {"hat", "figure_hat_pointy"},
      {"hatColour", "#3a5a9a"}}},
    {"figure_trader",
     {{"skin", "#8d5524"}, {"hairstyle", "bun"}, {"tunic", "#e8d8a0"}, {"cloak", "#4f8a3a"}, {"hat", ""}}},
    {"figure_apocalypse", {}},
    {"figure_apocalypse",
     {{"skin", "#f1c7a5"},
      {"hair", "#b5452a"},
      {"hairstyle", "long"},
      {"jacket", "#6a7a4a"},
      {"patch", "#c8a060"},
      {"hat", "figure_hat_helmet"},
      {"hatColour", "#8a7a5a"}}},
    {"figure_apocalypse",
     {{"skin", "#e0ac83"},
      {"hairstyle", "mohawk"},
      {"hair", "#5fd6f2"},
      {"jacket", "#4a3a32"},
      {"scarf", "#e8c84a"},
      {"hat", ""}}},
    {"figure_diamond", {}},
    {"figure_quest_giver", {}},
    {"figure_quest_giver", {{"coat", "#7a2a5a"}, {"hatColour", "#3a1a4a"}}},
    {"figure_quest_giver", {{"coat", "#8a5a2a"}, {"hatColour", "#3a2a1a"}, {"skin", "#c68642"}}},
};

// Everyone side by side, mid-walk, drawn from a raised camera into figures.png beside the test program, so
// that the look can be judged by eye: the crowd in front, the managers behind, then bosses and cars.
TEST_F(Figures, LineUpMidWalk) {
    REQUIRE_GL();
    Graphics graphics(world, MARROWBY_CONTENT_DIR);
    constexpr int Width = 1800, Height = 1200;
    RenderTarget target(Width, Height, 4);
    Object& sun = world.CreateObject("Sun");
    sun.GetTransform().SetLocalEuler({50, 160, 0});
    sun.AddComponent<Light>();
    Object& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<Camera>().SetFieldOfView(30);
    eye.GetTransform().SetLocalPosition({0, 40, 46});
    eye.GetTransform().LookAt({0, 0, -7});
    Camera::SetScreenSize({Width, Height});

    auto row = [&](const std::vector<Look>& looks, float z, float spacing, const char* state,
                   float size = 1) {
        float x = (static_cast<float>(looks.size()) - 1) * spacing * 0.5f;
        for (const Look& look : looks) {
            Object& figure = Place(look.prefab, {x, 0, z}, 0, look.parameters);
            figure.GetTransform().SetLocalScale(glm::vec3(size));
            if (Animator* animator = figure.GetComponent<Animator>())
                animator->Play(state);
            x -= spacing;
        }
    };
    std::vector<Look> managers, bosses, cars;
    for (const std::string& name : Prefabs("figure_manager_"))
        if (name != "figure_manager_suit" && name != "figure_manager_apron")
            managers.push_back({name, {}});
    for (const std::string& name : Prefabs("boss_"))
        bosses.push_back({name, {}});
    for (const std::string& name : Prefabs("car_"))
        cars.push_back({name, {}});
    row(Crowd, 8, 2.3f, "Walk");
    row(managers, 1, 1.95f, "Walk");
    // The boss table sizes every boss by 1.2 on top of its own build.
    row(bosses, -8, 4.6f, "WalkHappy", 1.2f);
    row(cars, -26, 7.0f, "");
    Run(0.42f);
    target.Bind();
    const FrameStats stats = graphics.Draw(target.Size());
    EXPECT_TRUE(WritePng("figures.png", Width, Height, target.ReadPixels()));
    std::printf("line-up: %zu triangles\n", stats.triangles);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace engine
