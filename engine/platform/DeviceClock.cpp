/*
 * Gives the local date and time, either from the system or from a chosen start that advances with
 * Time::frameClock(). Date text is checked for shape first and for real calendar values second,
 * and only a value that passes both becomes the start. Calendar arithmetic goes through chrono's
 * day counts with no time zone involved, so a day in it always has 24 hours.
 */
#include "engine/platform/DeviceClock.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {
namespace {

using namespace std::chrono;

// Empty means the system's time is used.
std::optional<LocalDateTime> gStart;

// The caller must have checked that the text reaches at + digits. The end pointer rejects a field
// such as "12a4" that stops early, and the isdigit test rejects a leading minus, which from_chars
// would accept.
bool number(std::string_view text, size_t at, size_t digits, int& out) {
    const char* first = text.data() + at;
    auto [ptr, ec] = std::from_chars(first, first + digits, out);
    return ec == std::errc() && ptr == first + digits && std::isdigit(static_cast<unsigned char>(*first));
}

// Builds the date without checking it; an impossible day such as 30 February shows up only through
// ok().
year_month_day dateOf(const LocalDateTime& t) {
    return year{t.year} / month{static_cast<unsigned>(t.month)} / day{static_cast<unsigned>(t.day)};
}

// Which part of a well-shaped date is out of range, or "" when it is a real time.
std::string rangeProblem(const LocalDateTime& t) {
    if (t.month < 1 || t.month > 12) return "month " + std::to_string(t.month) + " is not 1..12";
    if (t.year < 1) return "year " + std::to_string(t.year) + " is not 1..9999";
    // Month and year are checked first, so the day is judged against a real month: 2023-02-30
    // gives "day 30 is not in 2023-02".
    if (!dateOf(t).ok()) return "day " + std::to_string(t.day) + " is not in " + t.toString().substr(0, 7);
    // Upper bounds are enough here, as number() lets no negative value through.
    if (t.hour > 23) return "hour " + std::to_string(t.hour) + " is not 0..23";
    if (t.minute > 59) return "minute " + std::to_string(t.minute) + " is not 0..59";
    if (t.second > 59) return "second " + std::to_string(t.second) + " is not 0..59";
    return "";
}

LocalDateTime systemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0. A leap second, reported as 60, is held at 59 to
    // stay in the range parse() accepts.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            std::min(local.tm_sec, 59)};
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text, std::string* problem) {
    constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
    LocalDateTime t;
    // The length is settled before any character is read, which keeps the indexing here and in
    // number() within the text.
    bool shaped = text.size() == kShape.size();
    for (size_t i = 0; shaped && i < kShape.size(); ++i)
        if (kShape[i] != 'd' && text[i] != kShape[i]) shaped = false;
    shaped = shaped && number(text, 0, 4, t.year) && number(text, 5, 2, t.month) && number(text, 8, 2, t.day) &&
             number(text, 11, 2, t.hour) && number(text, 14, 2, t.minute) && number(text, 17, 2, t.second);
    const std::string why = shaped ? rangeProblem(t) : "expected YYYY-MM-DDTHH:MM:SS";
    if (why.empty()) return t;
    if (problem) *problem = why;
    return std::nullopt;
}

std::string LocalDateTime::toString() const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return text;
}

int LocalDateTime::dayOfYear() const {
    const sys_days date{dateOf(*this)};
    const sys_days newYear{year_month_day{std::chrono::year{year} / January / 1}};
    // Counts from 1: 1 March 2024 is 60 days after New Year and gives 61.
    return static_cast<int>((date - newYear).count()) + 1;
}

LocalDateTime LocalDateTime::plusSeconds(std::int64_t seconds) const {
    const sys_seconds at = sys_days{dateOf(*this)} + hours{hour} + minutes{minute} + std::chrono::seconds{second} +
                           std::chrono::seconds{seconds};
    // floor rounds toward the past even for negative totals, so the time of day is never negative:
    // one second before 1970-01-01T00:00:00 gives 1969-12-31 and 23:59:59.
    const sys_days date = floor<days>(at);
    const year_month_day ymd{date};
    const hh_mm_ss clock{at - date};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()), static_cast<int>(clock.seconds().count())};
}

void DeviceClock::start(const LocalDateTime& at) { gStart = at; }

// On failure the clock keeps its earlier setting and error names the rejected text and the reason.
bool DeviceClock::start(std::string_view dateText, std::string& error) {
    std::string problem;
    const auto at = LocalDateTime::parse(dateText, &problem);
    if (!at) {
        error = "--date \"" + std::string(dateText) + "\": " + problem;
        return false;
    }
    start(*at);
    return true;
}

void DeviceClock::useSystemTime() { gStart.reset(); }
bool DeviceClock::isFixed() { return gStart.has_value(); }

LocalDateTime DeviceClock::now() {
    if (!gStart) return systemNow();
    // Whole seconds only: a start of 23:59:58 with the frame clock at 2.7 gives 00:00:00 on the
    // next day.
    return gStart->plusSeconds(static_cast<std::int64_t>(std::floor(Time::frameClock())));
}

}  // namespace engine
