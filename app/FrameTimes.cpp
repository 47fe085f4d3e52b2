/*
 * Counts frame times in bins whose upper edges grow by 1% each, then reads a percentile by summing
 * the bins from the fastest up until enough frames are covered.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kSmallestMs = 0.001;
const double kLogStep = std::log(1.01);

}  // namespace

void FrameTimes::add(double ms) {
    // Rounding up picks the bin whose upper edge is at or just above the time: 0.00102 ms gives
    // ceil(1.99), bin 2.
    const double bin = ms > kSmallestMs ? std::ceil(std::log(ms / kSmallestMs) / kLogStep) : 0.0;
    ++bins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(kBins - 1)))];
    ++count_;
    max_ = std::max(max_, ms);
}

double FrameTimes::percentile(double fraction) const {
    if (count_ == 0) return 0.0;
    const auto wanted = static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(count_)));
    std::uint64_t seen = 0;
    for (std::size_t i = 0; i < kBins; ++i) {
        seen += bins_[i];
        // A bin's upper edge, never past the slowest frame seen.
        if (seen >= std::max<std::uint64_t>(wanted, 1))
            return std::min(max_, kSmallestMs * std::exp(static_cast<double>(i) * kLogStep));
    }
    return max_;
}
