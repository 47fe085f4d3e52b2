#pragma once
// The 3D view's scale of the window's pixels (0.5 to 1.0): fixed, or following the frame
// times. Automatic, it drops a step when too many frames of the last second missed their
// budget and climbs a step when the slowest of them would still fit at the larger scale,
// judged at most once a second so the picture never flickers between two sizes. A drop
// that does not make the next second's frames faster is undone and the next drop goes a
// step further: where stretching the smaller view costs a fixed amount (a CPU
// rasteriser), only a deep enough drop pays. When even the smallest scale did not pay,
// the picture stays where it was and no drop is tried for a while. Frames that go on missing
// at the smallest scale, where no drop has paid, try full scale: where the stretch costs
// more than the pixels it saves, full is faster and stays for good; else it is not tried
// for a while.
#include <cstdint>

namespace engine {

class RenderScale {
public:
    static constexpr float kMin = 0.5f;
    static constexpr float kMax = 1.0f;
    static constexpr float kStep = 0.1f;

    // A fixed scale, clamped to kMin..kMax.
    void setFixed(float scale);
    // Automatic from `start`, each frame given `budgetSeconds` (1/60 s by default).
    void setAuto(float start, double budgetSeconds = 1.0 / 60.0);
    bool isAuto() const { return auto_; }
    float value() const { return scale_; }

    // One frame's own time (without waits for pacing) and the wall clock at its end, in
    // seconds. Returns true when the scale changed.
    bool addFrame(double frameSeconds, double nowSeconds);

private:
    bool judge(double nowSeconds);
    void tryScale(float scale);
    double meanFrame() const { return frames_ > 0 ? total_ / static_cast<double>(frames_) : 0.0; }

    float scale_ = kMax;
    bool auto_ = false;
    double budget_ = 1.0 / 60.0;
    bool judging_ = false;
    double windowStart_ = 0.0;  // wall time the frames being judged began at
    std::int64_t frames_ = 0;
    std::int64_t missed_ = 0;
    double slowest_ = 0.0;
    double total_ = 0.0;
    // After a change on trial: the scale it left and the mean frame before, to judge it by.
    float triedFrom_ = 0.0f;
    double meanBeforeTry_ = 0.0;
    double noDropsUntil_ = 0.0;
    int stride_ = 1;  // steps each change moves by
    bool dropPaid_ = false;  // a drop has made frames faster
    int secondsMissedAtFloor_ = 0;
    double noFullUntil_ = 0.0;
};

}  // namespace engine
