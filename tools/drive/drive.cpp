// The driver: runs the game off screen on a virtual clock, as fast as it can, from a script of commands.
#include "app/game_app.h"
#include "app/options.h"
#include "app/screen_query.h"
#include "city/boss/boss_controller.h"
#include "city/boss/boss_human.h"
#include "city/business_mono.h"
#include "city/city_host.h"
#include "city/main_controller.h"
#include "city/swipe_controller.h"
#include "core/clock.h"
#include "core/log.h"
#include "core/random.h"
#include "demo/demo_components.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/rect_transform.h"
#include "people.h"
#include "platform/reminders.h"
#include "platform/window.h"
#include "script.h"
#include "services/bundles/assets_loader.h"
#include "state/adventure.h"
#include "state/business.h"
#include "state/tutorial.h"
#include "tables/data_tables.h"
#include "tables/scene_names.h"
#include "travel.h"
#include "ui/tutorial/tutorial_mono.h"
#include "ui/windows/window_manager.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

namespace {

// Integer division makes this 28 ms, not 28.57. One virtual second therefore takes 36 frames: 35
// of them reach only 980 ms, and the 36th ends at 1008 ms.
constexpr int64_t FrameMs = 1000 / 35;
constexpr double DefaultWaitSeconds = 30;

// Thrown when a command cannot be carried out or an expectation does not hold. It does not derive
// from std::exception, so a handler for that type lets it through; main catches both.
struct Failure {
    std::string message;
};

// The whole word must be a number: "1.5s", "+3" and an empty word are all refused. std::from_chars
// ignores the locale, so a script reads the same on any machine.
double ToNumber(const std::string& word) {
    double value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || end != word.data() + word.size())
        throw Failure{fmt::format("'{}' is not a number", word)};
    return value;
}

// Looks up the first word of a command in a table of handlers and runs it to its end. Waiting
// means running frames until the virtual clock reaches a deadline, so the length of a wait does
// not depend on the speed of the machine. Handlers report trouble by throwing Failure, and some
// lean on others by passing Run a command made up on the spot.
class Driver {
public:
    // The game is held by reference and must outlive the driver. The clock has to be the one
    // installed as core::Clock, or advancing it here would not move the game's own time.
    Driver(app::GameApp& game, std::shared_ptr<core::ManualClock> clock)
        : game_(game), clock_(std::move(clock)) {}

    // The command must have at least one word, since the first is read unchecked. Handlers receive
    // the full list, the command's name included, so their arguments start at index 1.
    void Run(const drive::Command& c) {
        const auto& w = c.words;
        auto it = commands_.find(w[0]);
        if (it == commands_.end())
            throw Failure{fmt::format("unknown command '{}'", w[0])};
        it->second(w);
    }

    // The clock moves before the game runs, so the game sees the new time in this frame. The pace
    // is sampled afterwards and so judges the screen as the frame left it.
    void Frame(const std::vector<platform::InputEvent>& events = {}) {
        clock_->Advance(FrameMs);
        game_.Frame(events);
        if (pace_.watching)
            WatchPace();
    }

    // Runs whole frames and so may end up to a frame late: 0.1 s takes four frames, 112 ms. Zero
    // or a negative time runs none.
    void RunFor(double seconds) {
        int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        while (clock_->NowMs() < end)
            Frame();
    }

private:
    using Words = std::vector<std::string>;

    /// How a first run is paced: the virtual time since the watch began, and the longest stretch in which
    /// the screen asked nothing of the player: no tutorial message, arrow or catcher, and no level of the
    /// selected shop within reach.
    struct Pace {
        bool watching = false;
        int64_t begin = 0;
        // A clock reading that starts out equal to begin, so a wait right at the start of the
        // watch is counted too.
        int64_t lastBusy = 0;
        int64_t longest = 0;
        // Counted from begin, unlike the two clock readings above, so that the report can print it
        // as it is.
        int64_t longestEnd = 0;
    };

    // The tutorial is asked first, because any of its parts on screen settles the matter whatever
    // the shop costs. Without a city, a selected shop or a playthrough the answer is no, and so it
    // is while the shop is still activating.
    bool SomethingToDo() {
        for (const char* part : {"Tutorial/Message", "Tutorial/Arrow", "Tutorial/Blocker"})
            if (Find(part))
                return true;
        auto* adventure = city::CityHost::Current().GetAdventure();
        auto* main = city::MainController::Instance();
        city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
        if (!adventure || !shop || !shop->Get() || shop->Get()->IsActivating())
            return false;
        return adventure->CanRemoveCurrency(shop->Get()->CalcPrice(1),
                                            adventure->GetCurrentLocationCurrency());
    }

    void WatchPace() {
        const int64_t now = clock_->NowMs();
        if (SomethingToDo()) {
            pace_.lastBusy = now;
            return;
        }
        // An open stretch is measured again on each idle frame, so one still running when the
        // report is made counts as well. With the last busy frame at 10000 ms and the next at
        // 10140 ms, the idle frames between them raise the longest wait to 112 ms. Of two equal
        // stretches the earlier is kept.
        if (now - pace_.lastBusy > pace_.longest) {
            pace_.longest = now - pace_.lastBusy;
            pace_.longestEnd = now - pace_.begin;
        }
    }

    // The figures are printed before the limit is tested, so a failing run shows them too. A wait
    // of exactly the limit passes, and the watch goes on after the report.
    void ReportPace(double limit) {
        const double total = static_cast<double>(clock_->NowMs() - pace_.begin) / 1000.0;
        const double longest = static_cast<double>(pace_.longest) / 1000.0;
        fmt::print("pace: {:.1f} s in all, the longest wait {:.1f} s, ending {:.1f} s in\n", total, longest,
                   static_cast<double>(pace_.longestEnd) / 1000.0);
        if (longest > limit)
            throw Failure{fmt::format("the player waited {:.1f} s with nothing to do", longest)};
    }

    // Both bounds count the command's own name: 2 and 2 stand for exactly one argument.
    void Need(const Words& w, size_t min, size_t max, const char* usage) {
        if (w.size() < min || w.size() > max)
            throw Failure{fmt::format("usage: {}", usage)};
    }

    engine::Object* Find(const std::string& name) { return game_.World().FindObject(name); }

    // Scripts give places as fractions of the window, so they hold for any size: 0.25 across a
    // window 1000 wide is pixel 250.
    glm::vec2 Pixels(double fx, double fy) {
        return {static_cast<float>(fx * game_.Window().Width()),
                static_cast<float>(fy * game_.Window().Height())};
    }

    // Press and release go into separate frames, so the game runs once with the finger down. The
    // pointer is moved first so that it is already in place when it goes down. A press costs two
    // frames of virtual time.
    void Press(glm::vec2 at) {
        using K = platform::InputEvent::Kind;
        Frame({platform::InputEvent::Pointer(K::PointerMove, at.x, at.y),
               platform::InputEvent::Pointer(K::PointerDown, at.x, at.y)});
        Frame({platform::InputEvent::Pointer(K::PointerUp, at.x, at.y)});
    }

    // Serves both until and gone, depending on which state is wanted. The object is looked for
    // before the clock is read, so a limit of 0 still gives one look, and a change in the very
    // last frame counts as in time.
    void WaitFor(const Words& w, bool present) {
        double seconds = w.size() > 2 ? ToNumber(w[2]) : DefaultWaitSeconds;
        int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        while ((Find(w[1]) != nullptr) != present) {
            if (clock_->NowMs() >= end)
                throw Failure{fmt::format("'{}' is {} after {} s", w[1],
                                          present ? "not there" : "still there", seconds)};
            Frame();
        }
    }

    // The object passed in is printed whether active or not; only its children are filtered. This
    // lets a script print a hidden object by name, while hidden branches further down stay out of
    // the listing. An object without a screen rectangle gets no numbers.
    void Tree(engine::Object& root, int depth) {
        std::string line(static_cast<size_t>(depth) * 2, ' ');
        line += root.Name();
        if (auto rect = app::ScreenRectOf(root))
            line +=
                fmt::format(" [{:.0f} {:.0f} {:.0f} {:.0f}]", rect->x, rect->y, rect->width, rect->height);
        for (auto& text : app::OwnTextsOf(root))
            if (!text.empty())
                line += fmt::format(" \"{}\"", text);
        fmt::print("{}\n", line);
        for (size_t i = 0; i < root.ChildCount(); ++i)
            if (root.Child(i).IsActive())
                Tree(root.Child(i), depth + 1);
    }

    /// Fails for a shown label with a placeholder left in it, or whose text does not fit its rectangle.
    static void Check(const engine::Object& root) {
        // Pixels a label may need beyond its box before it fails: in a box 100 wide, a need of 102
        // passes and 103 fails.
        constexpr float kSlack = 2;
        for (auto* label : root.GetComponentsInChildren<engine::Label>()) {
            if (!label->IsActiveAndEnabled())
                continue;
            const std::string text = label->PlainText();
            const std::string where = label->GetObject().Path();
            // The closing brace is searched for from the opening one on, so a lone "{" or a "}"
            // standing before it is not taken for a placeholder.
            const auto open = text.find('{');
            if (open != std::string::npos && text.find('}', open) != std::string::npos)
                throw Failure{fmt::format("'{}' shows a placeholder: \"{}\"", where, text)};
            // A label with no rectangle or no text has nothing to measure. The placeholder test
            // comes before this, so it also covers labels without a rectangle.
            const auto* rect = label->GetObject().GetComponent<engine::RectTransform>();
            if (!rect || text.empty())
                continue;
            const glm::vec2 box = rect->Size();
            // The height needed depends on the width given, so the label is asked at the width of
            // its own box. When it has no answer the label passes.
            const auto needed = label->PreferredSize(box.x);
            if (needed && (needed->x > box.x + kSlack || needed->y > box.y + kSlack))
                throw Failure{
                    fmt::format("'{}' does not fit: \"{}\" needs {:.0f} x {:.0f} of {:.0f} x {:.0f}", where,
                                text, needed->x, needed->y, box.x, box.y)};
        }
    }

    // A new command needs only an entry here. The handlers capture this, so a Driver must not be
    // copied or moved: the copied handlers would go on acting on the first object. They touch the
    // members declared further down only when called, by which time those have been constructed.
    std::map<std::string, std::function<void(const Words&)>> commands_{
        {"wait",
         [this](const Words& w) {
             Need(w, 2, 2, "wait SECONDS");
             RunFor(ToNumber(w[1]));
         }},
        {"until",
         [this](const Words& w) {
             Need(w, 2, 3, "until OBJECT [SECONDS]");
             WaitFor(w, true);
         }},
        {"gone",
         [this](const Words& w) {
             Need(w, 2, 3, "gone OBJECT [SECONDS]");
             WaitFor(w, false);
         }},
        {"tap",
         [this](const Words& w) {
             Need(w, 2, 2, "tap OBJECT");
             auto* object = Find(w[1]);
             if (!object)
                 throw Failure{fmt::format("'{}' is not there", w[1])};
             auto rect = app::ScreenRectOf(*object);
             float width = static_cast<float>(game_.Window().Width());
             float height = static_cast<float>(game_.Window().Height());
             if (!rect || rect->x + rect->width < 0 || rect->y + rect->height < 0 || rect->x > width ||
                 rect->y > height)
                 throw Failure{fmt::format("'{}' is not on screen", w[1])};
             auto at = rect->Centre();
             // Without this test the press would go to whatever lies on top, and the script would
             // carry on as if the object had been tapped.
             if (app::IsCoveredAt(*object, at))
                 throw Failure{fmt::format("'{}' is covered", w[1])};
             Press(at);
         }},
        {"tapat",
         [this](const Words& w) {
             Need(w, 3, 3, "tapat X Y");
             Press(Pixels(ToNumber(w[1]), ToNumber(w[2])));
         }},
        {"drag",
         [this](const Words& w) {
             Need(w, 6, 6, "drag X1 Y1 X2 Y2 SECONDS");
             using K = platform::InputEvent::Kind;
             auto from = Pixels(ToNumber(w[1]), ToNumber(w[2]));
             auto to = Pixels(ToNumber(w[3]), ToNumber(w[4]));
             // 0.15 s gives 150 / 28, cut to 5 moves. At least one is made even for 0 s, which
             // keeps the division below from dividing by zero and brings the finger to its end
             // point.
             int frames = std::max(1, static_cast<int>(ToNumber(w[5]) * 1000 / FrameMs));
             Frame({platform::InputEvent::Pointer(K::PointerMove, from.x, from.y),
                    platform::InputEvent::Pointer(K::PointerDown, from.x, from.y)});
             for (int i = 1; i <= frames; ++i) {
                 // Counting from 1 puts the last move exactly on the end point, so the release
                 // happens where the finger already is instead of jumping there.
                 auto at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
                 Frame({platform::InputEvent::Pointer(K::PointerMove, at.x, at.y)});
             }
             Frame({platform::InputEvent::Pointer(K::PointerUp, to.x, to.y)});
         }},
        {"back",
         [this](const Words& w) {
             Need(w, 1, 1, "back");
             Frame({platform::InputEvent::Key(platform::InputEvent::Kind::Back)});
         }},
        {"away",
         [this](const Words& w) {
             Need(w, 2, 2, "away SECONDS");
             // The clock jumps while the game is paused and no frame runs in between, so the game
             // meets the absence as one gap on its return. Reminders are shown after the jump, as
             // only then have those of the absence fallen due, and before the game resumes.
             game_.SetPaused(true);
             clock_->Advance(static_cast<int64_t>(ToNumber(w[1]) * 1000));
             platform::Reminders::ShowDue();
             game_.SetPaused(false);
             Frame();
         }},
        {"expect",
         [this](const Words& w) {
             Need(w, 3, 3, "expect OBJECT TEXT");
             auto* object = Find(w[1]);
             if (!object)
                 throw Failure{fmt::format("'{}' is not there", w[1])};
             // One matching text is enough, and the words may stand anywhere in it; upper and
             // lower case must agree.
             for (auto& text : app::TextsOf(*object))
                 if (text.find(w[2]) != std::string::npos)
                     return;
             throw Failure{fmt::format("no label in '{}' contains \"{}\"", w[1], w[2])};
         }},
        {"tree",
         [this](const Words& w) {
             Need(w, 1, 2, "tree [OBJECT]");
             if (w.size() == 2) {
                 auto* object = Find(w[1]);
                 if (!object)
                     throw Failure{fmt::format("'{}' is not there", w[1])};
                 Tree(*object, 0);
                 return;
             }
             // With no object named, the active roots of each scene are listed one step in, below
             // a line with the scene's name.
             for (auto* scene : game_.World().Scenes()) {
                 fmt::print("scene {}\n", scene->Name());
                 for (size_t i = 0; i < scene->RootCount(); ++i)
                     if (scene->Root(i).IsActive())
                         Tree(scene->Root(i), 1);
             }
         }},
        {"check",
         [this](const Words& w) {
             Need(w, 2, 2, "check OBJECT");
             auto* object = Find(w[1]);
             if (!object)
                 throw Failure{fmt::format("'{}' is not there", w[1])};
             Check(*object);
         }},
        {"state",
         [this](const Words& w) {
             Need(w, 1, 1, "state");
             auto text = game_.PlaythroughText();
             if (!text)
                 throw Failure{"no playthrough"};
             fmt::print("{}\n", *text);
         }},
        {"shot",
         [this](const Words& w) {
             Need(w, 2, 2, "shot FILE");
             if (!game_.Window().WriteScreenshot(w[1]))
                 throw Failure{fmt::format("cannot write {}", w[1])};
         }},
        {"tapfigure",
         [this](const Words& w) {
             Need(w, 2, 4, "tapfigure customer|diamond|manager|boss|questman [SHOP] [SECONDS]");
             TapFigure(w[1], w.size() > 2 ? w[2] : "", w.size() > 3 ? ToNumber(w[3]) : DefaultWaitSeconds);
         }},
        // One sweep of a finger can serve every figure it touches: this taps a further one only if one
        // turns up within the time given.
        {"tapfigureif",
         [this](const Words& w) {
             Need(w, 3, 4, "tapfigureif KIND SHOP [SECONDS]");
             int64_t end = clock_->NowMs() + static_cast<int64_t>((w.size() > 3 ? ToNumber(w[3]) : 0) * 1000);
             // With no time given the deadline is now, so a single attempt is made and its lack of
             // a target is no failure. A figure that is tapped but does not react still fails the
             // command, as TapOnce checks for that.
             while (!TapOnce(w[1], w[2])) {
                 if (clock_->NowMs() >= end)
                     return;
                 Frame();
             }
             fmt::print("tapped {} {}\n", w[1], w[2]);
         }},
        {"untilfigure",
         [this](const Words& w) {
             Need(w, 3, 4, "untilfigure KIND SHOP [SECONDS]");
             int64_t end = clock_->NowMs() +
                           static_cast<int64_t>((w.size() > 3 ? ToNumber(w[3]) : DefaultWaitSeconds) * 1000);
             // Only asks whether the figure exists; it may still be off screen or covered, which
             // the tap commands test for themselves.
             while (!drive::FindFigure(w[1], w[2])) {
                 if (clock_->NowMs() >= end)
                     throw Failure{fmt::format("no {} in '{}'", w[1], w[2])};
                 Frame();
             }
         }},
        {"hitboss",
         [this](const Words& w) {
             Need(w, 2, 2, "hitboss SECONDS");
             int64_t end = clock_->NowMs() + static_cast<int64_t>(ToNumber(w[1]) * 1000);
             // A tap every 150 ms, just over the boss's gate, while it stands in a shop; when it stands in
             // another shop than the one on screen, a swipe towards that shop, as a player follows it.
             int pressed = 0, outside = 0, hidden = 0, hurt = 0, swipes = 0;
             // Health is tested ahead of the deadline, so a boss beaten by the last tap in time
             // counts as beaten. With no health left at the start the loop is skipped and zero
             // taps are reported.
             while (drive::BossHealth() > 0) {
                 if (clock_->NowMs() >= end)
                     throw Failure{fmt::format("the boss still has {} health after {} taps ({} of them hurt "
                                               "it) and {} swipes; {} times it was in no shop, {} times out "
                                               "of sight",
                                               drive::BossHealth(), pressed, hurt, swipes, outside, hidden)};
                 // A finger moving right brings up later shops, one moving left earlier ones. Only
                 // one swipe is made even when the boss is several shops away; after the street
                 // has had time to settle the distance is worked out anew, since the boss may have
                 // moved meanwhile.
                 if (const int towards = StepsToBossShop(); towards != 0) {
                     const char* from = towards > 0 ? "0.25" : "0.75";
                     const char* to = towards > 0 ? "0.75" : "0.25";
                     Run(drive::Command{0, {}, {"drag", from, "0.45", to, "0.45", "0.15"}});
                     ++swipes;
                     RunFor(1.2);
                     continue;
                 }
                 // Compared with the health after the tap to count the taps that hurt. The
                 // reaction check is switched off, because a tap that does no harm is to be
                 // counted here and must not end the fight.
                 const double before = drive::BossHealth();
                 switch (TapOrSayWhy("boss", "", false)) {
                 case Untapped::None:
                     ++pressed;
                     break;
                 case Untapped::Missing:
                     ++outside;
                     break;
                 case Untapped::Hidden:
                     ++hidden;
                     break;
                 }
                 if (drive::BossHealth() < before)
                     ++hurt;
                 RunFor(0.15);
             }
             fmt::print("boss beaten by {} taps, {} of them hurt it, and {} swipes\n", pressed, hurt, swipes);
         }},
        {"dev",
         [this](const Words& w) {
             // Whatever std::exception the developer command throws is reported as a failure of
             // this line of the script. The frame that follows lets the game run once with the
             // change before the next command looks at it.
             try {
                 drive::Develop(w);
             } catch (const std::exception& e) {
                 throw Failure{e.what()};
             }
             Frame();
         }},
        {"expectskill",
         [this](const Words& w) {
             Need(w, 3, 3, "expectskill SHOP on|off");
             if (drive::SkillRuns(w[1]) != (w[2] == "on"))
                 throw Failure{fmt::format("the skill in {} is not {}", w[1], w[2])};
         }},
        {"expectdefeats",
         [this](const Words& w) {
             Need(w, 2, 2, "expectdefeats N");
             if (drive::Defeats() != static_cast<int>(ToNumber(w[1])))
                 throw Failure{fmt::format("{} boss defeats, not {}", drive::Defeats(), w[1])};
         }},
        // A newcomer's pause over a message: a second to notice it and a quarter of one for each word.
        {"read",
         [this](const Words& w) {
             Need(w, 2, 2, "read OBJECT");
             auto* object = Find(w[1]);
             if (!object)
                 throw Failure{fmt::format("'{}' is not there", w[1])};
             std::size_t words = 0;
             // Words are what whitespace separates, added up over all the texts: a message of 12
             // words is given 1 + 12 / 4 = 4 s.
             for (auto& text : app::TextsOf(*object)) {
                 std::istringstream in(text);
                 words += static_cast<std::size_t>(std::distance(std::istream_iterator<std::string>(in),
                                                                 std::istream_iterator<std::string>()));
             }
             RunFor(1.0 + 0.25 * static_cast<double>(words));
         }},
        {"follow",
         [this](const Words& w) {
             Need(w, 3, 4, "follow LAST_STEP SECONDS [read]");
             FollowTutorial(w[1], ToNumber(w[2]), w.size() == 4 && w[3] == "read", false);
         }},
        // The same, stopping as soon as the step is on screen (or was passed over).
        {"followto",
         [this](const Words& w) {
             Need(w, 3, 3, "followto STEP SECONDS");
             FollowTutorial(w[1], ToNumber(w[2]), false, true);
         }},
        {"pace",
         [this](const Words& w) {
             Need(w, 2, 3, "pace start | pace report MAX_WAIT_SECONDS");
             if (w[1] == "start") {
                 // The values follow the order of the fields in Pace. Starting again drops
                 // everything measured so far.
                 pace_ = Pace{true, clock_->NowMs(), clock_->NowMs(), 0, 0};
             } else if (w[1] == "report" && w.size() == 3) {
                 ReportPace(ToNumber(w[2]));
             } else {
                 throw Failure{"usage: pace start | pace report MAX_WAIT_SECONDS"};
             }
         }},
        // Long runs of random play go on without a picture, which is most of a frame's cost.
        {"drawing",
         [this](const Words& w) {
             Need(w, 2, 2, "drawing on|off");
             if (w[1] != "on" && w[1] != "off")
                 throw Failure{"usage: drawing on|off"};
             game_.SetDrawing(w[1] == "on");
         }},
        {"idle",
         [this](const Words& w) {
             Need(w, 2, 2, "idle SECONDS");
             Idle(ToNumber(w[1]));
         }},
        {"monkey",
         [this](const Words& w) {
             Need(w, 2, 2, "monkey SECONDS");
             Monkey(ToNumber(w[1]));
         }},
        {"travel",
         [this](const Words& w) {
             Need(w, 2, 2, "travel LOCATION");
             Travel(w[1]);
         }},
        // Random play may have abdicated, which closes the further locations again.
        {"travelif",
         [this](const Words& w) {
             Need(w, 2, 2, "travelif LOCATION");
             auto* adventure = city::CityHost::Current().GetAdventure();
             // Only a location known to be locked is passed over. With no playthrough the trip is
             // attempted, and Travel reports what goes wrong.
             if (adventure && !adventure->IsLocationUnlocked(w[1])) {
                 fmt::print("'{}' is not open\n", w[1]);
                 return;
             }
             Travel(w[1]);
         }},
        {"abdicate",
         [this](const Words& w) {
             Need(w, 1, 1, "abdicate");
             auto* controller = game_.World().FindComponent<city::MainController>();
             if (!controller)
                 throw Failure{"no city to abdicate in"};
             controller->Abdicate();
             RunFor(1);
         }},
    };

    void Travel(const std::string& location) {
        try {
            // The trip waits by calling back into Frame, so the clock and the pace watch go on as
            // in any other command. A std::runtime_error is turned into a Failure to be reported
            // like the rest.
            drive::Travel(
                location, [this] { Frame(); }, *clock_);
        } catch (const std::runtime_error& e) {
            throw Failure{e.what()};
        }
        RunFor(2);
    }

    // Plays at random until the time is up: below 70 a press, below 85 a drag, below 90 the back
    // key, below 92 an absence, otherwise a short wait. The choices come from core::Random, which
    // main seeds from the command line, so a seed can be given again to repeat a run.
    void Monkey(double seconds) {
        using K = platform::InputEvent::Kind;
        int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        while (clock_->NowMs() < end) {
            int pick = core::Random::Range(0, 100);
            // Drawn before the choice is acted on, even when no place is needed. Moving it into
            // the branches would change the order of the random draws and so what a given seed
            // plays.
            auto at = Pixels(core::Random::Value(), core::Random::Value());
            if (pick < 70) {
                Press(at);
            } else if (pick < 85) {
                auto to = Pixels(core::Random::Value(), core::Random::Value());
                Frame({platform::InputEvent::Pointer(K::PointerMove, at.x, at.y),
                       platform::InputEvent::Pointer(K::PointerDown, at.x, at.y)});
                for (int i = 1; i <= 8; ++i) {
                    auto p = at + (to - at) * (static_cast<float>(i) / 8.0f);
                    Frame({platform::InputEvent::Pointer(K::PointerMove, p.x, p.y)});
                }
                Frame({platform::InputEvent::Pointer(K::PointerUp, to.x, to.y)});
            } else if (pick < 90) {
                Frame({platform::InputEvent::Key(K::Back)});
            } else if (pick < 92) {
                // The stretch counts time played: an absence moves its end on by as much.
                const int64_t away = core::Random::Range(1, 4 * 3600) * 1000LL;
                // The same pause, jump and return as in away, but without showing the reminders.
                game_.SetPaused(true);
                clock_->Advance(away);
                end += away;
                game_.SetPaused(false);
                Frame();
            } else {
                RunFor(core::Random::Range(0.1f, 2.0f));
            }
        }
    }

    /// Taps the figure once where it stands on screen; false when it is not there, off screen or covered.
    /// Taps an object when it is on screen, uncovered and, for a button, ready to be pressed.
    bool TapIfReady(const std::string& name) {
        engine::Object* object = Find(name);
        if (!object)
            return false;
        // An object that has no button of its own is not held back by this and is tapped as it
        // stands.
        if (auto* button = object->GetComponent<engine::Button>(); button && !button->IsInteractable())
            return false;
        try {
            // Going through the command keeps the tests for being on screen and uncovered in one
            // place. Here their failure is an ordinary answer, not the end of the script.
            Run(drive::Command{0, {}, {"tap", name}});
            return true;
        } catch (const Failure&) {
            return false;
        }
    }

    /// Plays the tutorial as a newcomer does: whatever the screen asks, and nothing else, until the step
    /// given has been stored. Between lessons it earns with the street and fights a boss that has come.
    /// Reading, it pauses over every new message as a newcomer would.
    void FollowTutorial(const std::string& lastStep, double seconds, bool reading, bool untilShown) {
        const int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        // The id of the step last dealt with, kept across the calls of FollowOnce so that a reader
        // pauses once for a message and not on every pass.
        std::string seen;
        // A stored step ends the loop in both modes, which is how followto copes with a step that
        // was passed over. Being on screen counts only when asked for, and needs the tutorial
        // visible, not waiting, and its message present.
        auto done = [&] {
            auto* adventure = city::CityHost::Current().GetAdventure();
            if (adventure && adventure->GetTutorial().IsTaskCompleted(lastStep))
                return true;
            const ui::TutorialMono* tutor = ui::TutorialMono::Instance();
            return untilShown && tutor && ui::TutorialMono::IsActiveTutorialIs(lastStep) &&
                   tutor->IsVisible() && !tutor->IsWaiting() && Find("Tutorial/Message");
        };
        // Each path through FollowOnce must run the game for a while. One that returned without
        // doing so would leave the clock standing, and this loop would never reach its deadline.
        while (!done()) {
            if (clock_->NowMs() >= end)
                throw Failure{fmt::format("the tutorial did not reach '{}' in {} s", lastStep, seconds)};
            FollowOnce(seen, reading);
        }
        if (untilShown)
            fmt::print("lesson {} {}\n", lastStep,
                       ui::TutorialMono::IsActiveTutorialIs(lastStep) ? "shown" : "stored");
    }

    // Makes one move and returns, so that the caller can look at the goal and the deadline again.
    // The order matters: windows that block everything come first, then free play when there is no
    // lesson, then a lesson not yet ready, and only then what the step itself asks for.
    void FollowOnce(std::string& seen, bool reading) {
        const double tapGap = reading ? 0.4 : 0.2;
        // The second object is tried only if the first was not tapped, so a single pass never taps
        // both.
        if (TapIfReady("AcceptPrivacy") || TapIfReady("WindowWelcome/Panel/Close")) {
            RunFor(1);
            return;
        }
        if (Find("WindowDailyBonus/Panel/Close")) {
            // The results are ignored on purpose: if either tap is refused, the window is still
            // there and the next pass tries again.
            TapIfReady("WindowDailyBonus/Panel/Days/Today");
            RunFor(1);
            TapIfReady("WindowDailyBonus/Panel/Close");
            RunFor(1);
            return;
        }
        const data::tutorial* step = ui::TutorialMono::GetCurrent();
        ui::TutorialMono* tutor = ui::TutorialMono::Instance();
        if (!step || !tutor) {
            // A tap on a crowd also reaches the figures beside the one aimed at, a manager among them, whose
            // window is closed again as a player would.
            if (const std::string open = ui::UIManager::GetCurrentWindow(); !open.empty()) {
                // The back key stands in when the window has no close button by that name or it
                // cannot be pressed.
                if (!TapIfReady(open + "/Panel/Close"))
                    Run(drive::Command{0, {}, {"back"}});
                RunFor(0.5);
                return;
            }
            // The boss takes precedence, but when it cannot be tapped the tap goes to the street,
            // so no pass is wasted. The reaction check is off, as a tap that leaves the boss
            // unhurt is nothing unusual here.
            if (!(drive::BossHealth() > 0 && TapOnce("boss", "", false)))
                TapIfReady("CityView");
            RunFor(tapGap);
            return;
        }
        if (!tutor->IsVisible() || tutor->IsWaiting()) {
            // A window the step does not belong to is closed first.
            const std::string open = ui::UIManager::GetCurrentWindow();
            // A step marked "*" goes with any window, so nothing is closed for it. Otherwise a
            // window other than the step's own is closed by its button, or by the back key if the
            // button was not tapped.
            if (!open.empty() && step->for_window != "*" && step->for_window != open &&
                !TapIfReady(open + "/Panel/Close"))
                Run(drive::Command{0, {}, {"back"}});
            RunFor(0.5);
            return;
        }
        // The pop-up of a shop just opened hides the message while it plays; until the message is back the
        // screen asks nothing.
        if (!Find("Tutorial/Message")) {
            RunFor(0.5);
            return;
        }
        // The pause comes before the action, and only when the step differs from the one dealt
        // with last.
        if (reading && seen != step->id)
            Run(drive::Command{0, {}, {"read", "Tutorial/Message"}});
        seen = step->id;
        const std::string& action = step->action;
        if (action == "tap") {
            TapIfReady("Tutorial/Blocker");
            RunFor(1);
        } else if (action == "click") {
            TapIfReady(step->goal);
            RunFor(1);
        } else if (action == "managerclick") {
            // A step that reports a named button rather than a manager points its arrow at that button.
            if (step->show_arrow.empty())
                TapOnce("manager", step->for_business);
            else
                TapIfReady(step->show_arrow);
            RunFor(1);
        } else if (action == "swipe") {
            Run(drive::Command{0, {}, {"drag", "0.25", "0.45", "0.75", "0.45", "0.15"}});
            RunFor(1.5);
        } else if (action == "collect" && !step->show_arrow.empty() && TapIfReady(step->show_arrow)) {
            // The tap has already been made, in the condition above. If the step has no arrow or
            // its target is not ready, the condition is false and the last branch taps the street
            // instead.
            RunFor(tapGap);
        } else if (action == "collect_customer" || action == "waitskill") {
            // Finding no customer is no failure, since the next pass tries again. One that is
            // tapped without reacting does end the command, as the check is on by default.
            TapOnce("customer", SelectedShop());
            RunFor(0.5);
        } else {
            // Steps with any other action are met by earning: the street is tapped until the step
            // changes.
            TapIfReady("CityView");
            RunFor(tapGap);
        }
    }

    // Empty when there is no city or no shop is selected.
    std::string SelectedShop() {
        auto* main = city::MainController::Instance();
        city::BusinessMono* shop = main ? main->GetCurrentBusines() : nullptr;
        return shop ? shop->Id() : std::string();
    }

    /// How many shops along the street the boss stands from the one on screen: above 0 towards the next
    /// ones, 0 when it stands in no shop or in the one on screen.
    int StepsToBossShop() const {
        // The answer is also 0 whenever a swipe could not be made or would be out of place: while
        // the camera moves, swipes are disabled or a lesson is active. The caller then taps
        // instead of swiping.
        auto* main = city::MainController::Instance();
        auto* bosses = city::BossController::Instance();
        city::BossHuman* boss = bosses ? bosses->BossCurrent() : nullptr;
        auto* swipes = game_.World().FindComponent<city::SwipeController>();
        if (!main || !boss || !boss->IsReadyToBuy() || !boss->Behaviour() || main->IsMovingCamera() ||
            !swipes || !swipes->IsEnabledSwipes() || ui::TutorialMono::IsTutorialActive())
            return 0;
        const std::string& shop = boss->Behaviour()->CurrentShopID();
        const auto& order = main->GetBusinesses();
        // Positions in the street's own order, -1 until found. With the boss at 4 and the screen
        // at 1 the answer is 3; from 4 to 1 it is -3. If either is not found the answer is 0, so
        // that -1 never enters the subtraction.
        int at = -1, selected = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i]._data && order[i]._data->id == shop)
                at = static_cast<int>(i);
            if (order[i]._mono && order[i]._mono.Get() == main->GetCurrentBusines())
                selected = static_cast<int>(i);
        }
        return at < 0 || selected < 0 ? 0 : at - selected;
    }

    /// Why a figure was not tapped: not where the kind says, or there but out of sight.
    enum class Untapped { None, Missing, Hidden };

    // Folds both reasons for not tapping into false. With the check on, a tap that brings no
    // reaction is not false but a Failure, so callers that loop on the result do not repeat it.
    bool TapOnce(const std::string& kind, const std::string& shop, bool check = true) {
        return TapOrSayWhy(kind, shop, check) == Untapped::None;
    }

    Untapped TapOrSayWhy(const std::string& kind, const std::string& shop, bool check = true) {
        engine::Object* figure = drive::FindFigure(kind, shop);
        if (!figure)
            return Untapped::Missing;
        // Aimed at the body: a bubble over the head would pull the middle of the whole figure above it.
        engine::Object* body = drive::BodyOf(*figure);
        // A figure without a separate body is aimed at as a whole.
        auto rect = app::ScreenRectOf(body ? *body : *figure);
        float width = static_cast<float>(game_.Window().Width());
        float height = static_cast<float>(game_.Window().Height());
        if (!rect)
            return Untapped::Hidden;
        auto at = rect->Centre();
        // The centre itself has to lie within the window, edges included, because that is where
        // the finger goes down.
        if (at.x < 0 || at.y < 0 || at.x > width || at.y > height || app::IsCoveredAt(*figure, at))
            return Untapped::Hidden;
        // Both are taken before the press, which runs two frames. The health is what Reacted
        // compares against, and the Ref is asked whether the figure still exists before it is used
        // again; a plain pointer could dangle by then.
        const double health = drive::BossHealth();
        engine::Ref<engine::Object> tapped(*figure);
        Press(at);
        if (check && (!tapped || !drive::Reacted(kind, *tapped, health)))
            throw Failure{fmt::format("the {} at {:.0f},{:.0f} did not react to the tap", kind, at.x, at.y)};
        return Untapped::None;
    }

    // Tries before it reads the clock, so a limit of 0 still gets one attempt. A figure that is
    // missing, off screen or covered is waited for frame by frame.
    void TapFigure(const std::string& kind, const std::string& shop, double seconds) {
        int64_t end = clock_->NowMs() + static_cast<int64_t>(seconds * 1000);
        while (!TapOnce(kind, shop)) {
            if (clock_->NowMs() >= end)
                throw Failure{fmt::format("no {} to tap in '{}' on screen after {} s", kind, shop, seconds)};
            Frame();
        }
        fmt::print("tapped {} {}\n", kind, shop);
    }

    /// Runs the game for a long stretch without drawing, watching that the crowd keeps every open shop
    /// busy and that the number of objects does not creep up.
    void Idle(double seconds) {
        game_.SetDrawing(false);
        const drive::Census start = drive::TakeCensus(game_.World());
        // The starting census stands in until the real one is taken, so the comparisons at the end
        // have something to work with even if no frame runs.
        drive::Census lastQuarter = start;
        std::size_t most = start.objects;
        const int64_t begin = clock_->NowMs();
        const int64_t end = begin + static_cast<int64_t>(seconds * 1000);
        // A quarter of the time in milliseconds is seconds * 1000 / 4. For 600 s that is 150000
        // ms, so the last quarter begins 450 s in.
        const int64_t quarter = end - static_cast<int64_t>(seconds * 250);
        bool quarterTaken = false;
        while (clock_->NowMs() < end) {
            Frame();
            if (!quarterTaken && clock_->NowMs() >= quarter) {
                lastQuarter = drive::TakeCensus(game_.World());
                quarterTaken = true;
            }
            // True for one frame in each virtual minute, as frames are 28 ms apart: the one at
            // 60004 ms leaves 4, the next leaves 32. It keeps the count of all objects from being
            // made on every frame.
            if ((clock_->NowMs() - begin) % 60000 < FrameMs)
                most = std::max(most, drive::TakeCensus(game_.World()).objects);
        }
        game_.SetDrawing(true);
        const drive::Census last = drive::TakeCensus(game_.World());
        fmt::print("idle {} s: objects {} at the start, {} at the end, {} at most; {} shoppers\n", seconds,
                   start.objects, last.objects, most, last.customers);
        for (const auto& [shop, visits] : last.visits) {
            // Visits are running totals, so the difference is what the last quarter brought. A
            // shop that was not in the earlier census counts from 0 there.
            const int recent = visits - lastQuarter.visits[shop];
            fmt::print("  {}: {} visits, {} in the last quarter\n", shop, visits, recent);
            if (recent <= 0)
                throw Failure{fmt::format("nobody visited {} in the last quarter of the idle", shop)};
        }
        // Pools grow to their need in the first minutes and then stay; a leak would keep growing.
        if (last.objects > lastQuarter.objects + lastQuarter.objects / 20)
            throw Failure{fmt::format("objects grew from {} to {} in the last quarter", lastQuarter.objects,
                                      last.objects)};
    }

    app::GameApp& game_;
    Pace pace_;
    // Shared with core::Clock, so that the driver and the game always read the same time.
    std::shared_ptr<core::ManualClock> clock_;
};

} // namespace

int main(int argc, char** argv) {
    app::Options options;
    // A fixed default, like the start time below, so that runs with the same script begin alike
    // unless told otherwise.
    uint64_t seed = 1;
    int64_t startMs = 1798761600000; // 2027-01-01 00:00 UTC
    bool allowErrors = false;
    std::string scriptPath;
    // A value here means the program is to end at once with that status. The driver's own options
    // are added to the game's, so both are read from one command line.
    if (auto exit = app::ParseOptions(argc, argv, options, [&](CLI::App& cli) {
            cli.add_option("--seed", seed, "Seed of the random source")->capture_default_str();
            cli.add_option("--time", startMs, "Wall clock at the start, in Unix milliseconds")
                ->capture_default_str();
            cli.add_flag("--allow-errors", allowErrors, "Carry on when the game logs an error");
            cli.add_option("script", scriptPath, "The script to play; - reads standard input")->required();
        }))
        return *exit;
    std::string text;
    if (scriptPath == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        auto file = std::fopen(scriptPath.c_str(), "rb");
        if (!file) {
            fmt::print(stderr, "marrowby-drive: cannot read {}\n", scriptPath);
            return 2;
        }
        char buffer[4096];
        size_t n;
        // Only the bytes just read are appended, so a last, shorter block does not drag in
        // leftovers of the one before.
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }

    // The random source and the clock are set up before the game is constructed, so that nothing
    // in it can start from another seed or from real time.
    core::Random::Seed(seed);
    auto clock = std::make_shared<core::ManualClock>(startMs);
    core::Clock::Install(clock);
    platform::Reminders::SetDesktopEnabled(false);
    // Set after the command line has been read, so no option given there can bring back a window
    // or sound.
    options.offscreen = true;
    options.silent = true;

    app::GameApp game;
    // The engine's test scenes are played by the driver only; the game itself knows nothing of them.
    game.SetExtraComponents(demo::RegisterComponents);
    std::string error;
    if (!game.Start(options, error)) {
        fmt::print(stderr, "marrowby-drive: {}\n", error);
        return 1;
    }
    Driver driver(game, clock);
    // One frame is run first, so the opening command does not meet a game that has started but
    // never run.
    driver.Frame();
    int status = 0;
    for (auto& command : drive::ParseScript(text)) {
        try {
            driver.Run(command);
        } catch (const Failure& f) {
            fmt::print(stderr, "{}:{}: {}: {}\n", scriptPath, command.line, command.text, f.message);
            status = 1;
            break;
        } catch (const std::exception& e) {
            fmt::print(stderr, "{}:{}: {}: {}\n", scriptPath, command.line, command.text, e.what());
            status = 1;
            break;
        }
        // The count is looked at after each command, so an error is reported near its cause. It is
        // a running total that is not reset here, so one logged during the start shows up after
        // the first command.
        if (!allowErrors && core::Log::ErrorCount() > 0) {
            fmt::print(stderr, "{}:{}: {}: the game logged an error\n", scriptPath, command.line,
                       command.text);
            status = 1;
            break;
        }
    }
    game.Close();
    // Closing can log errors too, and no command is left to notice them. After a failure this is
    // skipped, so the first message stays the last word.
    if (status == 0 && !allowErrors && core::Log::ErrorCount() > 0) {
        fmt::print(stderr, "{}: the game logged an error while closing\n", scriptPath);
        status = 1;
    }
    return status;
}
