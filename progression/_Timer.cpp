/*
 * Counts the time down to the next local midnight and writes it to the text. Enabling the
 * component reads the clock once; from then on Tick takes one second off the stored fields and
 * does not ask the clock again.
 */
#include "progression/_Timer.h"

#include "engine/platform/DeviceClock.h"
#include "engine/ui/Text.h"

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;
}

std::string _Timer::format(int hours, int mints, int seconds) {
    return std::to_string(hours) + (mints <= 9 ? " : 0" : " : ") + std::to_string(mints) +
           (seconds <= 9 ? " : 0" : " : ") + std::to_string(seconds);
}

void _Timer::onEnable() {
    const engine::LocalDateTime now = engine::DeviceClock::now();
    // At 23:58:30 this is 86400 - 86310 = 90, which splits into 0, 1 and 30 and shows as "0 : 01 :
    // 30".
    const int left = kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
    hours = left / 3600;
    mints = left / 60 % 60;
    seconds = left % 60;
    show();
    // Enabled again, the count-down starts over rather than running twice.
    cancelInvoke("Tick");
    invokeRepeating("Tick", 1.0f, 1.0f, [this] { Tick(); });
}

void _Timer::Tick() {
    int left = hours * 3600 + mints * 60 + seconds;
    if (left > 0) --left;
    hours = left / 3600;
    mints = left / 60 % 60;
    seconds = left % 60;
    show();
}

void _Timer::show() {
    if (timerText) timerText->text = format(hours, mints, seconds);
}
