// The fade of the launcher window: six steps 20 ms apart that raise (or lower) the layered
// window's alpha cap in fifths, the first at once. Pure state; the window runs the timer and
// applies what each step asks for.
#pragma once

namespace zelk {

enum FadeKind : int { kFadeIdle = 0, kFadeIn = 1, kFadeOut = 2 };

// What the window does after a step.
struct FadeStepResult {
    enum class Action {
        None,        // no fade running
        ApplyAlpha,  // cap the window's alpha at `alpha`
        FinishIn,    // stop the timer, refresh the running marks, lift the cap
        FinishOut,   // stop the timer, hide the window, lift the cap
    };
    Action action = Action::None;
    int alpha = -1;
};

class FadeSequence {
public:
    // Restarts from 0 whatever is running.
    void Start(FadeKind kind) {
        state_ = kind;
        percent_ = 0;
    }
    FadeStepResult Step();

    FadeKind State() const { return state_; }
    int Percent() const { return percent_; }
    bool Running() const { return state_ != kFadeIdle; }
    void Stop() { state_ = kFadeIdle; }

private:
    FadeKind state_ = kFadeIdle;
    int percent_ = 0;
};

}  // namespace zelk
