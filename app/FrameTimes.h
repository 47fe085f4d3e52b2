#pragma once
// Frame times of a long run in constant memory: a histogram of 1%-wide bins from 1 µs to
// 100 s, so a percentile is within 1% of the true figure however many frames there were.
#include <array>
#include <cstdint>

class FrameTimes {
public:
    void add(double ms);
    std::uint64_t count() const { return count_; }
    double max() const { return max_; }
    // The smallest time that at least `fraction` of the frames took no longer than; 0 with no frames.
    double percentile(double fraction) const;

private:
    static constexpr std::size_t kBins = 2320;  // log(1e8) / log(1.01)
    std::array<std::uint32_t, kBins> bins_{};
    std::uint64_t count_ = 0;
    double max_ = 0.0;
};
