#pragma once

namespace engine {

/// How a scrolled content behaves at its ends.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// The motion of scrolled content along one axis: dragging with a rubber band past the ends,
/// gliding on after release, and springing back into range.
///
/// Positions are the content's offset; the content is in range when the offset lies in
/// [0, contentSize - viewSize] (or is 0 when the content is smaller than the view).
class ScrollMotion {
public:
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f; ///< seconds the spring takes, roughly, to bring content back
    bool inertia = true;
    float decelerationRate = 0.135f; ///< share of speed kept after one second
    float contentSize = 0;
    float viewSize = 0;

    float Position() const { return position_; }
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }
    void SetVelocity(float velocity) { velocity_ = velocity; }
    /// Jumps to an offset (clamped unless unrestricted) and stops.
    void SetPosition(float position);
    /// 0 at the start, 1 at the far end; 0 when everything fits.
    float Normalised() const;
    void SetNormalised(float value);

    void BeginDrag();
    /// Moves by a pointer step; past an end the content follows less and less.
    void Drag(float delta);
    void EndDrag();
    /// A wheel step: moves at once, within range unless unrestricted.
    void Scroll(float delta);
    /// Once a frame: glides and springs back while not dragged, and follows the drag's speed while dragged.
    void Advance(float dt);
    /// Takes the content's actual offset (code may have moved it), keeping the motion's speed.
    void Track(float position) { position_ = position; }

    float MaxPosition() const;
    /// How far the position lies outside the range (negative below it).
    float Overshoot(float position) const;

private:
    float RubberBand(float overStretch) const;

    float position_ = 0;
    float velocity_ = 0;
    float dragStartPosition_ = 0;
    float dragOffset_ = 0;
    float lastFramePosition_ = 0;
    bool dragging_ = false;
};

} // namespace engine
