// The bench: plays the real game off screen on this machine's renderer and prints how fast it draws, steps,
// starts, changes location and saves, and how much memory it takes, one block per location.
#include "app/game_app.h"
#include "app/options.h"
#include "app/screen_query.h"
#include "city/boss/boss_controller.h"
#include "city/city_host.h"
#include "city/location_preloader.h"
#include "city/people/humanoid_spawner.h"
#include "city/people/manager_human.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/scene/world.h"
#include "people.h"
#include "platform/reminders.h"
#include "platform/window.h"
#include "services/bundles/assets_loader.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/game_data.h"
#include "state/state_host.h"
#include "tables/data_tables.h"
#include "tables/scene_names.h"
#include "travel.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Wall = std::chrono::steady_clock;

constexpr int64_t kFrameMs = 1000 / 35;
/// The loading screen's fade once the city is ready beneath it, which the start leaves out.
constexpr double kStartFadeMs = 1000;
constexpr const char* kSplashScene = "SplashScreen";
constexpr int kBusyCustomers = 101;
constexpr const char* kClickSkill = "click";

/// How long each measurement runs; the short form only proves that the bench works.
struct Sizes {
    int frames = 350;
    int steps = 700;
    double settleSeconds = 40;
    int starts = 3;
    int saves = 50;
};

double MsSince(Wall::time_point start) {
    return std::chrono::duration<double, std::milli>(Wall::now() - start).count();
}

/// The processor time of the calling thread: what a step or a save costs the game's own thread, which a
/// machine busy with other work does not inflate as it does the time on the wall.
double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

double MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The value below which the given share of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(share * static_cast<double>(samples.size()) + 0.999999);
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

/// A line of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double StatusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key + ":"))
            return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

/// Starts the peak of the resident set again from what is resident now.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Print(const std::string& name, double value) {
    fmt::print("{} {:.2f}\n", name, value);
    std::fflush(stdout);
}

class Bench {
public:
    Bench(app::GameApp& game, std::shared_ptr<core::ManualClock> clock, Sizes sizes)
        : game_(game), clock_(std::move(clock)), sizes_(sizes) {}

    /// A frame of 1/35 s on the virtual clock, finished on the renderer, as the player's frame would be.
    void Frame(const std::vector<platform::InputEvent>& events = {}) {
        clock_->Advance(kFrameMs);
        game_.Frame(events);
        glFinish();
    }

    double TimedFrame() {
        const auto start = Wall::now();
        Frame();
        return MsSince(start);
    }

    void RunFor(double seconds) {
        const int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        while (clock_->NowMs() < end)
            Frame();
    }

    /// From the splash screen to the city, accepting the privacy window when it asks.
    void Begin() {
        const int64_t end = clock_->NowMs() + 120000;
        while (game_.World().SceneByName(kSplashScene) || !IsLocationReady()) {
            if (clock_->NowMs() >= end)
                throw std::runtime_error("the city did not come within two minutes");
            if (engine::Object* accept = game_.World().FindObject("AcceptPrivacy"))
                Tap(*accept);
            Frame();
        }
        RunFor(2);
    }

    /// One block of figures for the location, arriving there first when it is not the current one.
    void Measure(const std::string& location) {
        ResetPeakMemory();
        const double change = Arrive(location);
        fmt::print("location {}\n", location);
        game_.SetDrawing(false);
        RunFor(sizes_.settleSeconds);
        game_.SetDrawing(true);
        RunFor(1);
        const double frame = Percentile(DrawnFrames(), 0.95);
        const double step = Percentile(Steps(), 0.5);
        MakeBusy(location);
        const double busyFrame = Percentile(DrawnFrames(), 0.95);
        const double busyStep = Percentile(Steps(), 0.5);
        Print("frame_p95_ms", frame);
        Print("busy_frame_p95_ms", busyFrame);
        Print("step_ms", step);
        Print("busy_step_ms", busyStep);
        Print("start_ms", StartMs());
        Print("location_change_ms", change);
        Print("save_ms", SaveMs());
        Print("peak_rss_mb", StatusMb("VmHWM"));
    }

    /// An hour of play in the current location with a frame in seven drawn, and the resident set every
    /// ten minutes: a leak shows as a climb after the first minutes.
    void Hour() {
        for (int minute = 0; minute <= 60; minute += 10) {
            Print(fmt::format("rss_mb_minute_{}", minute), StatusMb("VmRSS"));
            if (minute == 60)
                break;
            const int64_t end = clock_->NowMs() + 600000;
            for (int i = 0; clock_->NowMs() < end; ++i) {
                game_.SetDrawing(i % 7 == 0);
                Frame();
            }
        }
        game_.SetDrawing(true);
        Print("peak_rss_mb", StatusMb("VmHWM"));
    }

private:
    bool IsLocationReady() const {
        return !city::CityHost::Current().CurrentLocationScene().empty() &&
               StateHost::Current().IsLocationLoaded();
    }

    void Tap(engine::Object& object) {
        auto rect = app::ScreenRectOf(object);
        if (!rect)
            return;
        using K = platform::InputEvent::Kind;
        const auto at = rect->Centre();
        Frame({platform::InputEvent::Pointer(K::PointerMove, at.x, at.y),
               platform::InputEvent::Pointer(K::PointerDown, at.x, at.y)});
        Frame({platform::InputEvent::Pointer(K::PointerUp, at.x, at.y)});
    }

    std::vector<double> DrawnFrames() {
        std::vector<double> times;
        times.reserve(sizes_.frames);
        for (int i = 0; i < sizes_.frames; ++i)
            times.push_back(TimedFrame());
        return times;
    }

    std::vector<double> Steps() {
        game_.SetDrawing(false);
        std::vector<double> times;
        for (int i = 0; i < sizes_.steps; ++i) {
            const double start = ThreadCpuMs();
            Frame();
            times.push_back(ThreadCpuMs() - start);
        }
        game_.SetDrawing(true);
        return times;
    }

    /// The change's own work: the frames from the one in which the fade to black completes to the one in
    /// which the new location is ready, so neither fade is counted. Zero when already there.
    double Arrive(const std::string& location) {
        auto& city = city::CityHost::Current();
        if (city.CurrentLocationScene() == GameUtils::LocationToScene(location))
            return 0;
        if (location != "neutral" && !services::AssetsLoader::IsLoaded()) {
            services::AssetsLoader::Current()->LoadAndDownload(false);
            const int64_t end = clock_->NowMs() + 30000;
            while (!services::AssetsLoader::IsLoaded() && clock_->NowMs() < end)
                Frame();
        }
        const int64_t begin = clock_->NowMs();
        const auto fadeMs = static_cast<int64_t>(city::UILocationPreloader::kFadeSeconds * 1000);
        double work = 0;
        auto timed = [&] {
            const double ms = TimedFrame();
            if (clock_->NowMs() - begin >= fadeMs)
                work += ms;
        };
        drive::Travel(location, timed, *clock_);
        while (!IsLocationReady())
            timed();
        // Let the fade back in and the new location's first spawns pass before anything is measured.
        RunFor(2);
        return work;
    }

    /// A hundred and one more shoppers, the location's first boss and the click skill running in two
    /// shops.
    void MakeBusy(const std::string& location) {
        auto* spawner = city::HumanoidSpawnerManager::Instance();
        for (int i = 0; i < kBusyCustomers; ++i)
            spawner->SpawnRandomCustomer();
        for (const data::boss& row : data::boss::items)
            if (row.location == location && !city::BossController::IsBossActive()) {
                city::BossController::Instance()->SpawnBoss(row.id);
                break;
            }
        int skills = 0;
        for (const auto& business : city::Playthrough().GetOpenedBusinessesAtCurrentLocation()) {
            if (skills == 2)
                break;
            if (StartClickSkill(business->GetID()))
                ++skills;
        }
        if (skills < 2)
            core::Log::Warning("bench: only {} click skills run", skills);
        RunFor(3);
        const std::size_t crowd = spawner->Customers().size();
        fmt::print(stderr, "bench: {} busy with {} shoppers, boss {}, {} skills\n", location, crowd,
                   city::BossController::IsBossActive() ? "on" : "off", skills);
    }

    bool StartClickSkill(const std::string& shop) {
        try {
            drive::Develop({"dev", "mana", "1000"});
            drive::Develop({"dev", "skill", shop, kClickSkill});
        } catch (const std::exception&) {
            return false;
        }
        Frame();
        for (auto* manager : game_.World().FindComponents<city::ManagerHuman>())
            if (manager->BusinessID() == shop && manager->Index() == 1)
                manager->ActivateSkillFromDialog(true);
        Frame();
        return drive::SkillRuns(shop);
    }

    /// The late game's record made into its text and written out, as a save does, less the flush to disk.
    double SaveMs() {
        Adventure* adventure = city::CityHost::Current().GetAdventure();
        const fs::path file = fs::temp_directory_path() / fmt::format("marrowby-bench-{}.txt", ::getpid());
        std::vector<double> times;
        for (int i = 0; i < sizes_.saves; ++i) {
            const double start = ThreadCpuMs();
            const std::string text = adventure->GetGameData().Save();
            std::ofstream(file, std::ios::binary) << text;
            times.push_back(ThreadCpuMs() - start);
        }
        fs::remove(file);
        return Percentile(times, 0.5);
    }

    /// Median of fresh processes started on a copy of the data folder as the game has just kept it: from
    /// the start of the process to the city ready and its loading screen gone, less that screen's fade.
    double StartMs() {
        game_.SetPaused(true);
        const fs::path copy = fs::temp_directory_path() / fmt::format("marrowby-bench-start-{}", ::getpid());
        std::vector<double> times;
        for (int i = 0; i < sizes_.starts; ++i) {
            fs::remove_all(copy);
            fs::copy(game_.GetOptions().dataDir, copy, fs::copy_options::recursive);
            if (auto ms = StartProcess(copy))
                times.push_back(*ms - kStartFadeMs);
        }
        fs::remove_all(copy);
        game_.SetPaused(false);
        return Percentile(times, 0.5);
    }

    std::optional<double> StartProcess(const fs::path& dataDir) {
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        std::vector<std::string> words = {self,
                                          "--probe-start",
                                          "--data-dir",
                                          dataDir.string(),
                                          "--content-dir",
                                          game_.GetOptions().contentDir};
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (auto& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int pipe[2];
        if (::pipe(pipe) != 0)
            return std::nullopt;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        pid_t child = 0;
        const double spawned = MonotonicMs();
        const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string answer;
        char buffer[256];
        ssize_t n = 0;
        while (!failed && (n = ::read(pipe[0], buffer, sizeof buffer)) > 0)
            answer.append(buffer, static_cast<std::size_t>(n));
        ::close(pipe[0]);
        int status = 0;
        if (failed || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            core::Log::Warning("bench: the start probe failed");
            return std::nullopt;
        }
        return std::stod(answer) - spawned;
    }

    app::GameApp& game_;
    std::shared_ptr<core::ManualClock> clock_;
    Sizes sizes_;
};

/// The child of a start measurement: runs the game on the system clock as fast as it goes and prints the
/// monotonic time at which its city is ready and the loading screen gone.
int ProbeStart(app::GameApp& game) {
    const double end = MonotonicMs() + 60000;
    while (game.World().SceneByName(kSplashScene) ||
           city::CityHost::Current().CurrentLocationScene().empty()) {
        if (MonotonicMs() > end || game.World().FindObject("AcceptPrivacy"))
            return 1;
        game.Frame({});
        glFinish();
    }
    fmt::print("{:.3f}\n", MonotonicMs());
    std::fflush(stdout);
    return 0;
}

int Usage() {
    fmt::print(stderr, "usage: marrowby-bench [game options] [--short] [--hour] [--save FILE]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    std::vector<std::string> extra;
    if (auto exit = app::ParseOptions(argc, argv, options, &extra))
        return *exit;
    Sizes sizes;
    bool hour = false;
    bool probe = false;
    std::string save = MARROWBY_BENCH_SAVE;
    for (std::size_t i = 0; i < extra.size(); ++i) {
        if (extra[i] == "--short")
            sizes = Sizes{35, 70, 5, 1, 5};
        else if (extra[i] == "--hour")
            hour = true;
        else if (extra[i] == "--probe-start")
            probe = true;
        else if (extra[i] == "--save" && i + 1 < extra.size())
            save = extra[++i];
        else
            return Usage();
    }
    options.offscreen = true;
    options.silent = true;
    platform::Reminders::SetDesktopEnabled(false);

    if (probe) {
        app::GameApp game;
        std::string error;
        if (!game.Start(options, error)) {
            fmt::print(stderr, "marrowby-bench: {}\n", error);
            return 1;
        }
        return ProbeStart(game);
    }

    // The data folder is a fresh copy of the late game, every shop at level 150, all locations open.
    const fs::path data = fs::temp_directory_path() / fmt::format("marrowby-bench-data-{}", ::getpid());
    fs::remove_all(data);
    fs::create_directories(data);
    std::error_code copied;
    fs::copy_file(save, data / "adventure_208.txt", copied);
    if (copied) {
        fmt::print(stderr, "marrowby-bench: cannot read {}\n", save);
        return 1;
    }
    options.dataDir = data.string();

    core::Random::Seed(1);
    auto clock = std::make_shared<core::ManualClock>(1798761600000);
    core::Clock::Install(clock);
    int status = 0;
    {
        app::GameApp game;
        std::string error;
        if (!game.Start(options, error)) {
            fmt::print(stderr, "marrowby-bench: {}\n", error);
            return 1;
        }
        Bench bench(game, clock, sizes);
        try {
            bench.Begin();
            if (hour) {
                bench.Hour();
            } else {
                // Each block arrives by a change from the one before, the street's last.
                for (const char* location : {"trader", "apocalypse", "neutral"})
                    bench.Measure(location);
            }
        } catch (const std::exception& e) {
            fmt::print(stderr, "marrowby-bench: {}\n", e.what());
            status = 1;
        }
        game.Close();
    }
    fs::remove_all(data);
    return status;
}
