#pragma once

#include "core/log.h"
#include "engine/scene/object.h"

namespace engine {

/// A component of which the game reaches the one woken copy through T::Instance(); a copy that wakes later
/// takes its place, and destroying a copy that was already replaced leaves the newer one in place.
template <typename T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_.Get(); }
    static void SetInstance(T* instance) { instance_ = Ref<T>(instance); }

protected:
    void Wake() override {
        T* self = dynamic_cast<T*>(this);
        if (!self)
            core::Log::Error("Singleton on \"{}\" is not of its own type", GetObject().Name());
        instance_ = Ref<T>(self);
    }
    void OnDestroy() override {
        if (instance_.Get() == this)
            instance_.Reset();
    }

private:
    static inline Ref<T> instance_;
};

} // namespace engine
