// Date and time texts shared by both backends. The test backend fixes the texts so that file
// names and records made from them are reproducible; the real backend never does.
#pragma once
#include <ctime>
#include <optional>
#include <string>

namespace plat::common {

// "%d %b %Y" with English month abbreviations and a two-digit day, whatever the locale.
std::string FormatDate(const std::tm& when);
// "%H:%M:%S".
std::string FormatTime(const std::tm& when);

// The local time now, formatted as above (ignores any fixed texts).
std::string LocalDate();
std::string LocalTime();

// Makes CurrentDate/CurrentTime answer these texts; nullopt goes back to the local clock.
void SetFixedDateTime(std::optional<std::string> date, std::optional<std::string> time);

}  // namespace plat::common
