/*
 * Turns a 29-character HTTP date into Unix seconds by reading each field at its fixed offset.
 * parse checks length and separators first, which keeps the later reads inside the text; a field
 * that is not a name or number comes back as -1 and fails the range checks. The day count then
 * serves twice, to verify the weekday and to build the result.
 */
#include "platform/HttpDate.hpp"

#include <array>
#include <cctype>

#include "engine/PlantedFault.hpp"

namespace {
// Sunday must stay at index 0: parse compares these indexes with a weekday computed on that basis.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The index of `name` in `names` (ignoring case), else -1.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    for (size_t i = 0; i < N; ++i) {
        bool same = name.size() == names[i].size();
        for (size_t c = 0; same && c < name.size(); ++c)
            same = std::tolower(static_cast<unsigned char>(name[c])) ==
                   std::tolower(static_cast<unsigned char>(names[i][c]));
        if (same) return static_cast<int>(i);
    }
    return -1;
}

// The number written by exactly `count` digits at `at`, else -1.
int digits(std::string_view text, size_t at, size_t count) {
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
int64_t daysSinceEpoch(int year, int month, int day) {
    // Years are counted from March, so that the leap day falls at the end; January and February
    // belong to the year before. For 1970-01-01 that gives year 1969, era 4, year of era 369 and
    // day of year 306, so 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    // Months since March give the days before them: April is (153 * 1 + 2) / 5 = 31, May is (153 *
    // 2 + 2) / 5 = 61.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
}  // namespace

std::optional<int64_t> HttpDate::parse(std::string_view text) {
    // "Tue, 15 Nov 1994 08:12:31 GMT": every field has its fixed place.
    if (text.size() != 29) return std::nullopt;
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    FERROWIN_PLANTED_FAULT(text[24] == '7');  // the seconds' last digit
    const int weekday = indexOf(kDays, text.substr(0, 3));
    const int day = digits(text, 5, 2);
    const int month = indexOf(kMonths, text.substr(8, 3)) + 1;
    const int year = digits(text, 12, 4);
    const int hour = digits(text, 17, 2);
    const int minute = digits(text, 20, 2);
    const int second = digits(text, 23, 2);
    // A leap second written as 60 is refused as well.
    if (weekday < 0 || month < 1 || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    // Relies on the month check above, since daysInMonth indexes its table with month - 1.
    if (day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // In the weekday check below, 4 is Thursday's index and the added 7 keeps dates before 1970
    // from giving a negative remainder: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
    const int64_t days = daysSinceEpoch(year, month, day);
    // 1970-01-01 was a Thursday.
    if (((days % 7 + 7 + 4) % 7) != weekday) return std::nullopt;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}
