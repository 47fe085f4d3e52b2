#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    triedFrom_ = 0.0f;
    noDropsUntil_ = 0.0;
    stride_ = 1;
    dropPaid_ = false;
    secondsMissedAtFloor_ = 0;
    noFullUntil_ = 0.0;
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

void RenderScale::tryScale(float scale) {
    triedFrom_ = scale_;
    meanBeforeTry_ = meanFrame();
    scale_ = scale;
}

bool RenderScale::judge(double nowSeconds) {
    const float before = scale_;
    if (triedFrom_ > 0.0f) {
        const bool paid = meanFrame() < kDropPays * meanBeforeTry_;
        const bool drop = scale_ < triedFrom_;
        const float from = triedFrom_;
        triedFrom_ = 0.0f;
        if (paid && drop) dropPaid_ = true;
        // Full scale beat the smallest, whose 3D view costs least: no drop can pay.
        if (paid && !drop) noDropsUntil_ = std::numeric_limits<double>::infinity();
        if (!paid) {
            // A climb to full that did not pay is not tried for a while. Where the smaller
            // view's stretch costs a fixed amount, only a deeper drop pays: the next one
            // goes a step further, and after one to the floor none is tried for a while.
            if (!drop) noFullUntil_ = nowSeconds + kDropRestSeconds;
            else if (scale_ <= kMin) noDropsUntil_ = nowSeconds + kDropRestSeconds;
            else ++stride_;
            scale_ = from;
            return true;
        }
    }
    const float step = static_cast<float>(stride_) * kStep;
    const bool missing = static_cast<double>(missed_) > kDropShare * static_cast<double>(frames_);
    secondsMissedAtFloor_ = missing && scale_ <= kMin ? secondsMissedAtFloor_ + 1 : 0;
    if (missing) {
        // Frames go on missing at the floor, and no drop has paid: where the stretch of a
        // smaller view costs more than the pixels it saves (a renderer on the CPU), full
        // scale is faster. Two seconds, so the one judged against is a steady one.
        if (secondsMissedAtFloor_ >= 2 && !dropPaid_ && nowSeconds >= noFullUntil_) {
            secondsMissedAtFloor_ = 0;
            tryScale(kMax);
            return true;
        }
        if (scale_ <= kMin || nowSeconds < noDropsUntil_) return false;
        tryScale(onGrid(scale_ - step));
    } else if (missed_ == 0 && scale_ < kMax) {
        // Climbs retrace the drops' stride, so a scale that did not pay is not re-entered.
        const float up = onGrid(scale_ + step);
        const double growth = static_cast<double>(up * up) / static_cast<double>(scale_ * scale_);
        if (slowest_ * growth < kClimbHeadroom * budget_) scale_ = up;
    }
    return scale_ != before;
}

}  // namespace engine
