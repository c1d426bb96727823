/*
 * Writes very large amounts into a rich-text label, as a short number followed by the name of its
 * magnitude in its own font size. Plain amounts are written at once, while per-second amounts can
 * count up over several frames, with previousNumber_ carrying the last figure shown from one call
 * to the next. An endless pulse can run on the same label, and a simpler viewer keeps rewriting
 * one currency's balance from the game state.
 */
#include "ui/hud/large_number_label.h"

#include "core/log.h"
#include "engine/motion/tween.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/object.h"
#include "engine/widgets/graphic.h"
#include "state/adventure.h"
#include "state/cost.h"
#include "tables/number_text.h"
#include "ui/ui_host.h"

#include <fmt/format.h>

namespace ui {

void LargeNumberLabel::Describe(engine::Fields& fields) {
    fields("isShortName", isShortName_)("isWrapName", isWrapName_)("nameFontSize", nameFontSize_);
}

void LargeNumberLabel::Wake() {
    isPulseAnimated_ = false;
    FindLabel();
}

// Looks the label up again while it is empty, so that a value set before Wake still finds it; each
// miss logs an error.
bool LargeNumberLabel::FindLabel() {
    if (!label_)
        label_ = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    if (!label_)
        core::Log::Error("[{}]: Label is null!", GetObject().Path());
    return static_cast<bool>(label_);
}

std::string LargeNumberLabel::Compose(double value, const std::string& currency, bool shortName, bool wrap,
                                      int nameFontSize) {
    const int length = GameUtils::GetNumberLength(value);
    const std::string name = GameUtils::ConvertNumberToName(length, shortName);
    const std::string number = GameUtils::ConvertNumberToFormat(value, length);
    // Without a magnitude name there is nothing to resize, so the line break and the size tag are
    // left out as well.
    if (name.empty())
        return currency + number;
    return fmt::format("{}{}{}<size={}>{}</size>", currency, number, wrap ? "\n" : "", nameFontSize, name);
}

void LargeNumberLabel::SetValue(double value, const std::string& currency) {
    if (!FindLabel())
        return;
    // If composing throws, the label keeps its earlier text.
    try {
        label_->SetText(Compose(value, currency, isShortName_, isWrapName_, nameFontSize_));
    } catch (const std::exception& error) {
        core::Log::Error("[{}]: Exception!", GetObject().Path());
        core::Log::Error("{}", error.what());
    }
}

void LargeNumberLabel::SetValue(const Cost& cost) {
    if (cost.GetCurrencies().empty())
        return;
    const Cost::Currency& first = cost.Get(0);
    SetValue(first.value, first.id);
}

// Calls made while a count is running are dropped. The first call writes directly because
// notAnimatedNext_ starts out true; later, a value that isn't above the last one is written
// directly too, unless it is negative, which leaves the text alone.
void LargeNumberLabel::SetValuePerSec(double value) {
    if (countUp_.Running())
        return;
    if (value > previousNumber_ && !notAnimatedNext_)
        countUp_ = Run(CountUp(previousNumber_, value));
    else if (value >= 0)
        WritePerSec(value);
    notAnimatedNext_ = false;
}

void LargeNumberLabel::WritePerSec(double value) {
    if (!FindLabel())
        return;
    const int length = GameUtils::GetNumberLength(value);
    const std::string name = GameUtils::ConvertNumberToName(length, isShortName_);
    const std::string number = GameUtils::ConvertNumberToFormat(value, length);
    const char* wrapper = isWrapName_ ? "\n" : "";
    label_->SetText(name.empty()
                        ? fmt::format("${}{}<size={}>/SEC</size>", number, wrapper, nameFontSize_)
                        : fmt::format("${}{}<size={}>{}/SEC</size>", number, wrapper, nameFontSize_, name));
    previousNumber_ = value;
}

// Going from 100 to 400, the label reads 250 after 0.75 s. The loop ends before writing the target
// itself; with the target stored, a repeated call with that value no longer counts and writes it
// exactly.
engine::Routine LargeNumberLabel::CountUp(double from, double to) {
    for (double t = 0; t < kCountUpSeconds; t += Time().delta) {
        WritePerSec(from + (to - from) * t / kCountUpSeconds);
        co_await engine::NextFrame();
    }
    previousNumber_ = to;
}

void LargeNumberLabel::NotAnimateNextIterate() {
    notAnimatedNext_ = true;
    Stop(countUp_);
}

void LargeNumberLabel::SetAnimated(bool isAnimated) {
    // Ignoring an unchanged state keeps a second pair of endless tweens from piling onto the
    // first.
    if (isAnimated == isPulseAnimated_ || !FindLabel())
        return;
    isPulseAnimated_ = isAnimated;
    engine::Transform& transform = label_->GetTransform();
    if (!isAnimated) {
        engine::Tweens::Kill(transform, true);
        return;
    }
    engine::Tweens::Scale(transform, GetTransform().LocalScale() * 1.1f, 1.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::ShakeRotation(transform, 1.5f, glm::vec3(10), 10, 10, false)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void CurrencyViewer::Show() {
    if (!label_)
        return;
    std::string digits, name;
    GameUtils::ConvertNumber(Host().Playthrough().GetCurrency(currency_), digits, name);
    label_->SetText(digits + " " + name);
}

} // namespace ui
