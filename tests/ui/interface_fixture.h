#pragma once

#include "../engine/scene/world_fixture.h"
#include "state/adventure.h"
#include "ui/ui_host.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Object;
}

namespace ui::testing {

/// Stands in for the city, the boot and the ad layer, and remembers what the interface asked of them.
class FakeHost final : public UiHost {
public:
    Adventure& Playthrough() override { return *adventure; }
    void PlaySound(const std::string& id) override { sounds.push_back(id); }
    bool HasRewarded() override { return videoReady; }
    void ShowRewarded(std::function<void()> onReward) override { pendingReward = std::move(onReward); }
    void FlyCurrency(const engine::Object&, double amount, const std::string&, float) override {
        flown.push_back(amount);
    }
    void FlyReward(const engine::Object&, const Adventure::RewardStruct& reward, float) override {
        flown.push_back(reward.amount);
    }
    void FlyDiamonds(const engine::Object&, int count, float) override { flown.push_back(count); }
    void FlyEnergy(int amount, float) override { flown.push_back(amount); }
    void FlyQuestCube(const engine::Object& to, std::function<void()> arrived) override;
    std::string StoreAddress() override { return store; }
    void OpenAddress(const std::string& address) override { opened.push_back(address); }
    void Abdicate() override { ++abdications; }
    void QuitGame() override { ++quits; }
    float MusicVolume() override { return music; }
    void SetMusicVolume(float volume) override { music = volume; }

    Adventure* adventure = nullptr;
    std::vector<std::string> sounds;
    bool videoReady = false;
    std::function<void()> pendingReward;
    std::vector<double> flown;
    std::vector<std::string> cubes;
    std::string store;
    std::vector<std::string> opened;
    int abdications = 0;
    int quits = 0;
    float music = 0.5f;
};

/// A world with the interface's components, a playthrough on the small state fixture and a fake host.
class InterfaceTest : public engine::testing::WorldTest {
protected:
    InterfaceTest();
    ~InterfaceTest() override;

    /// Loads scenes/NAME.xml from the given text and runs a frame.
    engine::Object* LoadScene(const std::string& name, const std::string& text);
    engine::Object& Find(const std::string& name);
    /// Presses and releases at the centre of the object on the screen.
    void Tap(const std::string& name);
    Adventure& Play() { return *adventure; }
    int Count(const std::vector<std::string>& list, const std::string& item) const;

    std::unique_ptr<Adventure> adventure;
    FakeHost host;
    std::string folder;
    core::Subscription motion;
};

} // namespace ui::testing
