/*
 * Advances a fade by 20 % per step and turns the percentage into an alpha cap, turned around for a
 * fade-out.
 */
#include "launcher/fade.h"

#include <cmath>

namespace zelk {
namespace {

constexpr int kPercentPerStep = 20;

// trunc(percent * 255 * 0.01f) with the product in double: 20 % gives 50, 100 % 254.
int AlphaAt(int percent) {
    return static_cast<int>(std::trunc(percent * 255 * static_cast<double>(0.01f)));
}

}  // namespace

FadeStepResult FadeSequence::Step() {
    if (state_ != kFadeIn && state_ != kFadeOut) return {};
    percent_ += kPercentPerStep;
    // Step six reaches 120 %, ends the fade and returns no alpha.
    if (percent_ > 100) {
        const bool in = state_ == kFadeIn;
        state_ = kFadeIdle;
        return {in ? FadeStepResult::Action::FinishIn : FadeStepResult::Action::FinishOut, -1};
    }
    const int alpha = AlphaAt(percent_);
    // A fade-out at 20 % caps the window at 255 - 50 = 205.
    return {FadeStepResult::Action::ApplyAlpha, state_ == kFadeIn ? alpha : 255 - alpha};
}

}  // namespace zelk
