#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

/// Thrown when a clip or animator file is wrong; the message starts with "file:line: ".
class ClipError : public std::runtime_error {
public:
    ClipError(const std::string& file, int line, const std::string& what)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

/// What a curve drives on the object at its path.
enum class ClipProperty {
    Position,
    /// Euler angles in degrees, in the order the transform applies them.
    Rotation,
    Scale,
    /// The object's active switch: a key value of 0 is off, anything else on; always stepped.
    Active,
    /// The x and y of an interface rectangle's anchored position; needs a RectTransform.
    AnchoredPosition,
    /// The alpha of a CanvasGroup, which fades everything below it.
    GroupAlpha,
    /// The colour of an interface graphic (image or label), red, green, blue and alpha.
    Colour,
    /// A float that a component offers under a channel name (see ClipBindings).
    Channel,
};

/// How a curve moves from one key to the next.
enum class KeyMode { Linear, Step };

struct ClipKey {
    float time = 0;
    /// Position, Euler angles, scale or colour; Active, GroupAlpha and Channel curves use x only.
    glm::vec4 value{0.0f};
};

/// The keys of one property of one object below the animated one.
struct ClipCurve {
    /// Names below the animated object joined with '/'; empty for the animated object itself.
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::string channel;
    KeyMode mode = KeyMode::Linear;
    std::vector<ClipKey> keys;
    /// Where the curve is written, for errors found when it is bound.
    int line = 0;

    /// The value at a time in seconds; before the first key the first, after the last the last.
    glm::vec4 Sample(float time) const;
};

/// A call of a named handler on the animated object's components at a time of the clip.
struct ClipEvent {
    float time = 0;
    std::string handler;
    int line = 0;
};

/// A keyframed animation read from clips/NAME.xml: curves on paths below the animated object and events.
class Clip {
public:
    /// Reads a clip from its text; `file` names it in errors. Throws ClipError.
    static std::shared_ptr<const Clip> Parse(std::string_view text, const std::string& file);
    /// Reads clips/NAME.xml through the world's content. Throws ClipError.
    static std::shared_ptr<const Clip> Load(const World& world, const std::string& name);

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    /// Seconds of one pass: the `length` attribute, else the last key or event.
    float Length() const { return length_; }
    bool Loops() const { return loop_; }
    const std::vector<ClipCurve>& Curves() const { return curves_; }
    /// Sorted by time.
    const std::vector<ClipEvent>& Events() const { return events_; }

private:
    std::string name_;
    std::string file_;
    float length_ = 0;
    bool loop_ = false;
    std::vector<ClipCurve> curves_;
    std::vector<ClipEvent> events_;
};

} // namespace engine
