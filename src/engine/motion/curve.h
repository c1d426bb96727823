#pragma once

#include <vector>

namespace engine {

/// A value over time given by keyframes: straight lines between them, the end values held outside.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    /// Keys may come in any order; they are kept sorted by time.
    explicit AnimationCurve(const std::vector<Key>& keys);

    /// Adds a key, replacing one at the same time; returns its index.
    int AddKey(float time, float value);
    const std::vector<Key>& Keys() const { return keys_; }
    /// The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;

private:
    std::vector<Key> keys_;
};

} // namespace engine
