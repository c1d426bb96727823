/*
 * Ties the window, the input, the world and the stored preferences into one process. Start builds
 * the parts in the order they depend on each other and loads the first scene. Run then pumps the
 * window for events and passes them to Frame, which feeds them to the engine's input, steps the
 * world and swaps the picture. Pausing and closing share paused_ and closed_, so a repeated call
 * to either changes nothing. Frame, Run and SetPaused use window_ or world_ directly and so need a
 * Start that succeeded.
 */
#include "app/game_app.h"

#include "app/game_start.h"
#include "app/game_view.h"

#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/scene/world.h"
#include "engine/widgets/canvas.h"
#include "platform/app_settings.h"
#include "platform/data_folder.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/preferences.h"
#include "platform/reminders.h"
#include "platform/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <random>
#include <unistd.h>

namespace app {
namespace {

/// Keeps the sound libraries' own complaints about a missing device off standard error while it lives:
/// a machine without sound plays silent, and that is no error for the player to read.
class QuietStandardError {
public:
    // The real standard error is kept as a duplicate descriptor. If either the duplicate or
    // /dev/null cannot be had, the stream is left as it was.
    QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
        int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        // After dup2 the stream has its own descriptor for /dev/null, so this one is no longer
        // needed.
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError() {
        // A negative saved_ means that dup failed; nothing was redirected then, so there is
        // nothing to restore.
        if (saved_ >= 0) {
            ::dup2(saved_, STDERR_FILENO);
            ::close(saved_);
        }
    }
    // A copy would restore and close the same descriptor a second time.
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

} // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
    // Covers a game dropped without Close, including one whose first scene failed to load. Without
    // a world there is nothing to pause.
    if (!closed_ && world_)
        Close();
    // GameStart and GameView both hold a reference to the world, so they go before it. window_ is
    // left to the member destructors and outlives all three.
    start_.reset();
    view_.reset();
    world_.reset();
    engine::Audio::Close();
}

bool GameApp::Start(const Options& options, std::string& error) {
    options_ = options;
    core::Log::SetPrintLevel(options.verbose ? core::LogLevel::Info : core::LogLevel::Warning);
    if (!std::filesystem::is_directory(options.contentDir)) {
        error = "The game's content is missing: no folder " + options.contentDir;
        return false;
    }
    auto folder = platform::DataFolder::Open(options.dataDir, error);
    if (!folder)
        return false;
    data_ = std::make_unique<platform::DataFolder>(std::move(*folder));
    // GameStart::Begin takes the save's folder from this path, so it has to be set before that
    // call.
    platform::DataFolder::SetCurrentPath(data_->Path());
    platform::Preferences::Install(std::make_shared<platform::Preferences>(data_->File("preferences.json")));

    platform::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.offscreen = options.offscreen;
    window_ = platform::Window::Open(windowOptions, error);
    if (!window_)
        return false;
    platform::Device::SetScreen(window_->Width(), window_->Height(), 160.0f);
    engine::Input::SetScreenSize(window_->Width(), window_->Height());
    {
        QuietStandardError quiet;
        // An offscreen run is silent even without --silent.
        engine::Audio::Open(!options.silent && !options.offscreen);
    }

    world_ = std::make_unique<engine::World>();
    world_->SetContentDir(options.contentDir);
    RegisterComponents(*world_);
    // Built before the canvas entry below, which captures its sprites. The captured shared pointer
    // keeps the atlas alive by itself.
    view_ = std::make_unique<GameView>(*world_, options.contentDir);
    // Canvases made from files know their sprites before they wake, so a misspelt sprite fails the load.
    world_->Registry().Add("Canvas", [sprites = view_->Sprites()] {
        auto canvas = std::make_unique<engine::Canvas>();
        canvas->SetSprites(sprites);
        return canvas;
    });
    // The last step before GameStart, whose Begin loads the first scene: components registered
    // later would be missing from it.
    if (extra_)
        extra_(world_->Registry());
    start_ = std::make_unique<GameStart>(*world_, options_);
    if (!start_->Begin(error))
        return false;
    // A text source set before Start is kept. A content folder without design tables has no
    // adventure, and so no playthrough to report.
    if (!playthrough_ && start_->GetAdventure())
        SetPlaythroughText([this] { return start_->PlaythroughText().value_or(std::string()); });
    return true;
}

void GameApp::Feed(const platform::InputEvent& event) {
    using Kind = platform::InputEvent::Kind;
    switch (event.kind) {
    case Kind::PointerDown:
        engine::Input::Pointer(engine::Input::PointerAction::Down, {event.x, event.y});
        break;
    case Kind::PointerUp:
        engine::Input::Pointer(engine::Input::PointerAction::Up, {event.x, event.y});
        break;
    case Kind::PointerMove:
        engine::Input::Pointer(engine::Input::PointerAction::Move, {event.x, event.y});
        break;
    case Kind::Wheel:
        engine::Input::Wheel(event.wheel);
        break;
    case Kind::Back:
        engine::Input::Back();
        break;
    case Kind::TextInput:
        engine::Input::Text(event.text);
        break;
    case Kind::KeyBackspace:
        engine::Input::Backspace();
        break;
    case Kind::KeyEnter:
        engine::Input::Enter();
        break;
    }
}

void GameApp::Frame(const std::vector<platform::InputEvent>& events) {
    // The frame's input is opened before Feed adds to it, and the screen size is refreshed before
    // the world's step, where GameView hands it to the canvases.
    engine::Input::BeginFrame();
    engine::Input::SetScreenSize(window_->Width(), window_->Height());
    platform::Device::SetScreen(window_->Width(), window_->Height(), 160.0f);
    for (auto& e : events)
        Feed(e);
    platform::Http::Current().Poll();
    world_->Frame();
    // Comes after the world's step, so that preferences changed during this frame are flushed with
    // it.
    platform::Preferences::Current().Flush();
    window_->Swap();
}

// Before Start has built the view this has no effect, and the choice is not remembered.
void GameApp::SetDrawing(bool on) {
    if (view_)
        view_->SetDrawing(on);
}

std::optional<std::string> GameApp::PlaythroughText() const {
    if (!playthrough_)
        return std::nullopt;
    return playthrough_();
}

void GameApp::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    if (paused) {
        // Focus goes first and the flush last, so that what the handlers put into the preferences
        // is written too. Resuming mirrors this: the world wakes before focus returns.
        platform::AppSettings::OnFocusChanged().Raise(false);
        world_->SetAppPaused(true);
        platform::Preferences::Current().Flush();
    } else {
        world_->SetAppPaused(false);
        platform::AppSettings::OnFocusChanged().Raise(true);
    }
    engine::Audio::SetPaused(paused);
}

void GameApp::Close() {
    if (closed_)
        return;
    // Returns at once when already paused, so closing a minimised game does not announce the lost
    // focus twice. The flush below still runs in that case.
    SetPaused(true);
    platform::Preferences::Current().Flush();
    closed_ = true;
}

int GameApp::Run() {
    platform::Window::CatchTerminationSignals();
    std::vector<platform::InputEvent> events;
    uint64_t frequency = SDL_GetPerformanceFrequency();
    uint64_t last = SDL_GetPerformanceCounter();
    while (true) {
        events.clear();
        if (paused_) {
            // Minimised: no frames, and sleep until an event or the next reminder is due.
            int64_t next = platform::Reminders::ShowDue();
            // A reminder due in 250 ms gives a wait of 250, one due in 5000 gives 1000, and an
            // overdue one gives 1 instead of a negative wait.
            int64_t waitMs =
                next == 0 ? 1000 : std::clamp<int64_t>(next - core::Clock::Current().NowMs(), 1, 1000);
            auto state = window_->Pump(events, true, static_cast<int>(waitMs));
            if (state.quit)
                break;
            if (!state.minimised) {
                SetPaused(false);
                // Measures afresh, or the time spent asleep would count against the first frame's
                // budget.
                last = SDL_GetPerformanceCounter();
            }
            continue;
        }
        auto state = window_->Pump(events);
        if (state.quit || platform::AppSettings::QuitRequested())
            break;
        if (state.minimised) {
            // No frame runs on this pass; the next one takes the sleeping branch above.
            SetPaused(true);
            continue;
        }
        Frame(events);
        int fps = platform::AppSettings::TargetFrameRate();
        if (fps > 0) {
            // At 60 frames a second the budget is about 16.7 ms: a frame that took 10 leaves 6.7,
            // cut to a delay of 6. A rate of zero or less sets no limit here.
            double budget = 1.0 / fps;
            double spent =
                static_cast<double>(SDL_GetPerformanceCounter() - last) / static_cast<double>(frequency);
            if (spent < budget)
                SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
        // Taken after the delay, so the next measure covers pumping the events as well as the
        // frame itself.
        last = SDL_GetPerformanceCounter();
    }
    Close();
    return 0;
}

int RunGameProcess(int argc, char** argv, std::function<void(engine::ComponentRegistry&)> extra) {
    Options options;
    // Tests whether there is a code, not its value: --help yields 0 and must still end the
    // process.
    if (auto exit = ParseOptions(argc, argv, options))
        return *exit;
    // Each installation and each session draws its own numbers; only the driver repeats a seed.
    core::Random::Seed(std::random_device{}());
    GameApp game;
    if (extra)
        game.SetExtraComponents(std::move(extra));
    std::string error;
    if (!game.Start(options, error)) {
        fmt::print(stderr, "marrowby: {}\n", error);
        return 1;
    }
    return game.Run();
}

} // namespace app
