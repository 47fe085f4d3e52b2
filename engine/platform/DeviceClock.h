#pragma once
// The device's local date and time. By default the system's local time; with --date the
// clock starts at the given time and advances with the frames' real seconds, so a
// headless run (fixed frame time) sees the same times in every run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "YYYY-MM-DDTHH:MM:SS" with a real calendar date; nullopt with the reason in
    // *problem otherwise.
    static std::optional<LocalDateTime> parse(std::string_view text, std::string* problem = nullptr);
    std::string toString() const;
    int dayOfYear() const;  // 1..366
    LocalDateTime plusSeconds(std::int64_t seconds) const;
    bool operator==(const LocalDateTime&) const = default;
};

class DeviceClock {
public:
    // From now on the clock reads `at` when the frame clock (the sum of the frames' real
    // seconds since the world started) is 0, and advances with it.
    static void start(const LocalDateTime& at);
    // start() from a --date text; false with a message naming the option on a bad date.
    static bool start(std::string_view dateText, std::string& error);
    // Back to the system's local time.
    static void useSystemTime();
    static bool isFixed();

    static LocalDateTime now();
    static int dayOfYear() { return now().dayOfYear(); }
};

}  // namespace engine
