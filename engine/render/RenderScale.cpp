#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr double kWindowSeconds = 1.0;  // frames are judged a second at a time
constexpr double kDropShare = 0.05;     // missed frames in a second that lower the scale
// The render cost follows the pixel count; a climb must leave this much of the budget
// spare, so a scale that only just fits is not left and re-entered every second.
constexpr double kClimbHeadroom = 0.8;
constexpr double kDropPays = 0.95;       // a drop must make the mean frame this much shorter
constexpr double kDropRestSeconds = 30.0;  // no drop is tried for this long after one did not pay

float clampScale(float s) { return std::clamp(s, RenderScale::kMin, RenderScale::kMax); }

// Steps are kept on a grid of tenths so repeated climbs and drops land on the same sizes.
float onGrid(float s) { return clampScale(std::round(s * 10.0f) / 10.0f); }

}  // namespace

void RenderScale::setFixed(float scale) {
    scale_ = clampScale(scale);
    auto_ = false;
}

void RenderScale::setAuto(float start, double budgetSeconds) {
    scale_ = onGrid(start);
    auto_ = true;
    budget_ = budgetSeconds;
    judging_ = false;
    frames_ = missed_ = 0;
    slowest_ = total_ = 0.0;
    droppedFrom_ = 0.0f;
    noDropsUntil_ = 0.0;
    stride_ = 1;
}

bool RenderScale::addFrame(double frameSeconds, double nowSeconds) {
    if (!auto_) return false;
    if (!judging_) {
        judging_ = true;
        windowStart_ = nowSeconds - frameSeconds;
    }
    ++frames_;
    if (frameSeconds > budget_) ++missed_;
    slowest_ = std::max(slowest_, frameSeconds);
    total_ += frameSeconds;
    if (nowSeconds - windowStart_ < kWindowSeconds - 1e-9) return false;
    const bool changed = judge(nowSeconds);
    windowStart_ = nowSeconds;
    frames_ = missed_ = 0;
    slowest_ = total_ = 0.0;
    return changed;
}

bool RenderScale::judge(double nowSeconds) {
    const float before = scale_;
    if (droppedFrom_ > 0.0f) {
        const bool paid = meanFrame() < kDropPays * meanBeforeDrop_;
        const float from = droppedFrom_;
        droppedFrom_ = 0.0f;
        if (!paid) {
            // Where the smaller view's stretch costs a fixed amount, only a deeper drop
            // pays: the next one goes a step further, and after one to the floor none
            // is tried for a while.
            if (scale_ <= kMin) noDropsUntil_ = nowSeconds + kDropRestSeconds;
            else ++stride_;
            scale_ = from;
            return true;
        }
    }
    const float step = static_cast<float>(stride_) * kStep;
    if (static_cast<double>(missed_) > kDropShare * static_cast<double>(frames_)) {
        if (scale_ <= kMin || nowSeconds < noDropsUntil_) return false;
        droppedFrom_ = scale_;
        meanBeforeDrop_ = meanFrame();
        scale_ = onGrid(scale_ - step);
    } else if (missed_ == 0 && scale_ < kMax) {
        // Climbs retrace the drops' stride, so a scale that did not pay is not re-entered.
        const float up = onGrid(scale_ + step);
        const double growth = static_cast<double>(up * up) / static_cast<double>(scale_ * scale_);
        if (slowest_ * growth < kClimbHeadroom * budget_) scale_ = up;
    }
    return scale_ != before;
}

}  // namespace engine
