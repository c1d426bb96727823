/*
 * Sends pointer, key and text input to a canvas and checks which object reacts. The default screen
 * is 1125 by 2250 at scale 1, so its centre, (562.5, 1125), is where a panel placed at {0, 0}
 * lies. Covered are which target is hit, button states and clicks, enter, exit and drag events,
 * sliders and text fields. Most input takes effect at once, and tests run a frame where the
 * visible result needs one.
 */
#include "ui_fixture.h"

#include "engine/widgets/controls.h"
#include "engine/widgets/groups.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine::testing {
namespace {

class PointerTest : public UiTest {
protected:
    // Makes a 300 by 200 panel that counts its clicks. The counter is held by reference and must
    // outlive the taps.
    Button& MakeButton(Object& parent, const char* name, glm::vec2 at, int& clicks) {
        Object& object = Panel(parent, name, at, {300, 200});
        Button& button = object.AddComponent<Button>();
        button.OnClick.Connect(subs, [&clicks] { ++clicks; });
        return button;
    }
    core::Subscriptions subs;
};

TEST_F(PointerTest, TheTopmostTargetTakesThePointerAndBlocksWhatLiesBelow) {
    int backClicks = 0;
    int frontClicks = 0;
    MakeButton(root, "Back", {0, 0}, backClicks);
    MakeButton(root, "Front", {100, 0}, frontClicks);
    const glm::vec2 centre{562.5f, 1125};

    // Back spans x from 412.5 to 712.5 and Front from 512.5 to 812.5. The first tap, at 612.5,
    // hits both and goes to Front, which was added later. The second, at 442.5, hits Back alone.
    Tap(centre + glm::vec2(50, 0));
    Tap(centre + glm::vec2(-120, 0));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    // A plain picture on top catches the tap even though nothing on it listens.
    Object& cover = Panel(root, "Cover", {0, 0}, {1125, 400});
    Tap(centre);
    // The total stays at 2, so the cover swallowed the tap.
    EXPECT_EQ(backClicks + frontClicks, 2);
    EXPECT_EQ(canvas.RaycastTopmost(centre), &cover);

    struct Case {
        const char* what;
        // Called with true to let the pointer through the cover and with false to make it block
        // again.
        std::function<void(bool)> passThrough;
    };
    const Case cases[] = {
        {"graphic not a raycast target",
         [&](bool on) { cover.GetComponent<Image>()->SetRaycastTarget(!on); }},
        {"group not blocking",
         [&](bool on) {
             // The first call adds the group and the second finds it, so the cover ends up with
             // one group.
             auto* group = cover.GetComponent<CanvasGroup>();
             (group ? *group : cover.AddComponent<CanvasGroup>()).SetBlocksRaycasts(!on);
         }},
        {"cover inactive", [&](bool on) { cover.SetActive(!on); }},
    };
    for (const auto& c : cases) {
        const int before = frontClicks;
        c.passThrough(true);
        Tap(centre + glm::vec2(50, 0));
        EXPECT_EQ(frontClicks, before + 1) << c.what;
        // Blocking is restored and the count must stay as it was, which also leaves the cover
        // ready for the next case.
        c.passThrough(false);
        Tap(centre + glm::vec2(50, 0));
        EXPECT_EQ(frontClicks, before + 1) << c.what;
    }
}

TEST_F(PointerTest, OnAWideWindowTheInterfaceKeepsItsColumnAndAScreenFillSpansTheWindow) {
    Object& surface = Panel(root, "Surface", {0, 0}, {0, 0});
    surface.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    surface.AddComponent<ScreenFill>();
    int clicks = 0;
    Button& corner = MakeButton(root, "Corner", {150, 100}, clicks);
    corner.GetComponent<RectTransform>()->SetAnchors({0, 0}, {0, 0});
    // One frame at the default size first, so that the later ones must lay out again for a changed
    // window.
    world->Frame();

    canvas.SetScreenSize({2000, 1000});
    world->Frame();
    // On a wide window the height sets the scale. The column is 1125 * scale wide and the rest is
    // split evenly between both sides.
    const float scale = 1000 * Canvas::kWidestAspect / 1125;
    const float left = (2000 - 1125 * scale) / 2;
    EXPECT_FLOAT_EQ(canvas.Scale(), scale);
    const Rect button = canvas.ScreenRect(corner.GetObject());
    // The button is 300 wide with its centre 150 from the corner, so its left edge is the column's
    // left edge.
    EXPECT_NEAR(button.min.x, left, 1e-3) << "the interface stands in a centred column";
    EXPECT_EQ(canvas.RaycastTopmost(button.Centre()), &corner.GetObject());
    Tap(button.Centre());
    EXPECT_EQ(clicks, 1);
    const Rect fill = canvas.ScreenRect(surface);
    EXPECT_NEAR(fill.min.x, 0, 1e-2);
    EXPECT_NEAR(fill.max.x, 2000, 1e-2);
    EXPECT_EQ(canvas.RaycastTopmost({20, 500}), &surface);

    canvas.SetScreenSize({1125, 2250});
    world->Frame();
    EXPECT_FLOAT_EQ(canvas.Scale(), 1.0f) << "a phone-shaped window is filled by the width";
    EXPECT_NEAR(canvas.ScreenRect(surface).max.x, 1125, 1e-2);
}

TEST_F(PointerTest, AClickNeedsPressAndReleaseOnTheSameInteractableButton) {
    int clicks = 0;
    int otherClicks = 0;
    Button& button = MakeButton(root, "Button", {0, 0}, clicks);
    MakeButton(root, "Other", {0, 600}, otherClicks);
    const glm::vec2 centre{562.5f, 1125};

    canvas.PointerMove(centre);
    EXPECT_EQ(button.CurrentState(), Button::State::Highlighted);
    canvas.PointerDown(centre);
    EXPECT_EQ(button.CurrentState(), Button::State::Pressed);
    // The state changes with the press itself, while the tint is checked after a frame.
    Frame();
    EXPECT_EQ(button.GetComponent<Image>()->Tint(), glm::vec4(0.78f, 0.78f, 0.78f, 1));
    // The release lands on the other button. Neither one clicks, because the press and the release
    // hit different targets.
    canvas.PointerUp(centre + glm::vec2(0, 600));
    EXPECT_EQ(clicks + otherClicks, 0);
    EXPECT_EQ(button.CurrentState(), Button::State::Normal);

    Object& group = Box(root, "Group", {0, 0}, {1125, 2250});
    // The group fills the canvas, so the button keeps its place and the same point still hits it.
    button.GetObject().SetParent(&group, false);
    group.AddComponent<CanvasGroup>().SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    // The button itself was not changed: it is disabled through its parent group.
    EXPECT_EQ(button.CurrentState(), Button::State::Disabled);
    group.GetComponent<CanvasGroup>()->SetInteractable(true);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AFailingClickHandlerIsLoggedAndEndsOnlyItself) {
    int clicks = 0;
    Button& button = MakeButton(root, "Button", {0, 0}, clicks);
    // Connected after the counting handler. The count, the single logged error and the released
    // pointer show that the exception stays inside the event.
    button.OnClick.Connect(subs, [] { throw std::runtime_error("boom"); });
    Tap({562.5f, 1125});
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(core::Log::ErrorCount(), 1);
    EXPECT_FALSE(canvas.IsPointerDown());
}

// Writes down each event it receives as the object's name and a word, so that one shared list
// shows the order across objects. The list is borrowed and must be set before the first event
// arrives.
struct Recorder final : public Component,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public DragHandler,
                        public PointerClickHandler {
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(GetObject().Name() + " " + what); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
};

TEST_F(PointerTest, EnterExitAndDragGoToTheObjectsThatListen) {
    std::vector<std::string> log;
    Object& outer = Panel(root, "Outer", {0, 0}, {800, 800});
    Object& inner = Panel(outer, "Inner", {0, 0}, {200, 200});
    outer.AddComponent<Recorder>().log = &log;
    inner.AddComponent<Recorder>().log = &log;
    const glm::vec2 centre{562.5f, 1125};

    // 300 from the centre is inside Outer, which reaches 400, but outside Inner, which reaches
    // 100.
    canvas.PointerMove(centre + glm::vec2(300, 0));
    canvas.PointerMove(centre);
    canvas.PointerMove(centre + glm::vec2(1000, 0));
    // Going on to Inner does not leave Outer, since Inner is its child. Entering runs from parent
    // to child and leaving from child to parent.
    EXPECT_EQ(log, (std::vector<std::string>{"Outer enter", "Inner enter", "Inner exit", "Outer exit"}));

    log.clear();
    canvas.PointerDown(centre);
    // 5 is too short to start a drag and 40 is enough. The drag goes to Inner alone, and the
    // release after it counts as no click.
    canvas.PointerMove(centre + glm::vec2(5, 0));
    canvas.PointerMove(centre + glm::vec2(40, 0));
    canvas.PointerUp(centre + glm::vec2(40, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"Outer enter", "Inner enter", "Inner begin", "Inner drag",
                                             "Inner end"}));
}

TEST_F(PointerTest, SlidersFollowThePointerAndCleanTheirValues) {
    Object& bar = Panel(root, "Bar", {0, 0}, {1000, 60});
    Object& fill = Box(bar, "Fill", {0, 0}, {0, 0});
    fill.GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    Slider& slider = bar.AddComponent<Slider>();
    slider.Bind(fill.GetComponent<RectTransform>(), nullptr);
    std::vector<float> seen;
    slider.OnValueChanged.Connect(subs, [&](float v) { seen.push_back(v); });
    slider.SetRange(0, 10);

    // The bar starts at x = 62.5 and is 1000 wide, so 250 along it is a quarter of the range, 2.5.
    canvas.PointerDown({62.5f + 250, 1125});
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 0.25f);
    // Far past the right end the value stops at 10.
    canvas.PointerMove({62.5f + 2000, 1125});
    canvas.PointerUp({62.5f + 2000, 1125});
    EXPECT_FLOAT_EQ(slider.Value(), 10);
    Frame();
    EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->AnchorMax().x, 1);
    slider.SetValue(10);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Setting 10 again reports nothing because the value is unchanged, and NaN is turned into 0.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 0}));
}

TEST_F(PointerTest, TextFieldsTakeTypingWhileFocused) {
    Object& field = Panel(root, "Field", {0, 0}, {600, 100});
    Object& text = Box(field, "Text", {0, 0}, {600, 100});
    Label& label = text.AddComponent<Label>();
    Object& hint = Box(field, "Hint", {0, 0}, {600, 100});
    TextField& input = field.AddComponent<TextField>();
    input.Bind(&label, &hint);
    Frame();
    EXPECT_TRUE(hint.IsActive());
    std::vector<std::string> ended;
    input.OnEndEdit.Connect(subs, [&](const std::string& t) { ended.push_back(t); });

    // Nothing has the focus yet, so the text is dropped.
    canvas.TextInput("ignored");
    EXPECT_EQ(input.Text(), "");
    Tap({562.5f, 1125});
    ASSERT_TRUE(input.IsFocused());
    // The line break is not accepted, so the first backspace removes the closing bracket. The next
    // three remove b, the opening bracket and the accented letter, whose two bytes go together.
    canvas.TextInput("h\xC3\xA9<b>\n");
    canvas.KeyPress(UiKey::Backspace);
    EXPECT_EQ(input.Text(), "h\xC3\xA9<b");
    canvas.KeyPress(UiKey::Backspace);
    canvas.KeyPress(UiKey::Backspace);
    canvas.KeyPress(UiKey::Backspace);
    EXPECT_EQ(input.Text(), "h");
    Frame();
    // Just the first character is compared, which leaves open what the label shows after the typed
    // text.
    EXPECT_EQ(label.Text().substr(0, 1), "h");
    EXPECT_FALSE(hint.IsActive());
    // A tap outside the field takes the focus away and reports the finished text once.
    Tap({10, 10});
    EXPECT_FALSE(input.IsFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"h"});
}

} // namespace
} // namespace engine::testing
