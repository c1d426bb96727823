/*
 * Keeps keys sorted by time with no two at the same time, which Evaluate needs for its search and
 * its division.
 */
#include "engine/motion/curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(const std::vector<Key>& keys) {
    for (const Key& key : keys)
        AddKey(key.time, key.value);
}

int AnimationCurve::AddKey(float time, float value) {
    // Finds the first key not earlier than `time`: the one to replace or the place to insert.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Key& key, float t) { return key.time < t; });
    if (at != keys_.end() && at->time == time)
        at->value = value;
    else
        at = keys_.insert(at, Key{time, value});
    return static_cast<int>(at - keys_.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    // The end checks leave a key on both sides: (1, 10) and (3, 20) at 2.5 give f = 0.75 and 17.5.
    const float f = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * f;
}

} // namespace engine
