/*
 * Turns JSON text into the rows of the reward calendar, checking each value as it is read. Loading
 * from a file and parsing from a string share one reader, which differs only in the callable that
 * supplies the document. A JsonError raised on the way becomes an error text and an empty result.
 * The picture names accepted in the data and the icons built for them come from the same list.
 */
#include "economy/DailyRewardTable.hpp"

#include <functional>
#include <iostream>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "engine/PlantedFault.hpp"
#include "platform/GameData.hpp"

namespace {
struct Picture {
    const char* name;
    IconKind icon;
    Color color;
};
// A row added here is accepted in the data, drawn by picture() and listed in messages without
// further changes.
constexpr Picture kPictures[] = {
    {"Coin", IconKind::Coin, Palette::Gold},          {"Lightning", IconKind::Lightning, Palette::Gold},
    {"Hammer", IconKind::Hammer, Palette::MetalDark}, {"Gift", IconKind::Gift, Palette::ButtonDanger},
    {"Star", IconKind::Star, Palette::Gold},          {"Heart", IconKind::Heart, Palette::ButtonDanger},
};
constexpr const char* kKnownUnits[] = {"Coins", "Energy", "Hammer"};

std::vector<std::string> pictureList() {
    std::vector<std::string> names;
    for (const Picture& p : kPictures) names.emplace_back(p.name);
    return names;
}

Reward day(const JsonCursor& at) {
    at.expectObject();
    at.allowOnly({"unit", "reward", "picture"}, "a day");
    Reward out;
    out.unit = at.member("unit").nonEmptyString(DailyRewardTable::kMaxUnitLength);
    FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(out.unit));
    out.reward = static_cast<int>(at.member("reward").integer(0, DailyRewardTable::kMaxAmount));
    // The names offered to choice() are the ones picture() searches, so a name from that list
    // always yields a sprite and the optional can be dereferenced.
    out.sprite = *DailyRewardTable::picture(at.member("picture").choice(pictureList()));
    return out;
}

// The document is produced by calling `read` inside the try block, so that a JsonError from
// loading or parsing is handled like one from a bad row.
std::optional<std::vector<Reward>> readTable(const std::function<JsonDocument()>& read, std::string& error) {
    try {
        const JsonDocument document = read();
        const JsonCursor top = document.cursor();
        if (!top.isObject()) top.fail("must hold a JSON object with a \"rewards\" list, not " + top.kind());
        // An "about" member is accepted but not read.
        top.allowOnly({"about", "rewards"});
        std::vector<Reward> rewards;
        for (const JsonCursor& row : top.member("rewards").items(1, DailyRewardTable::kMaxRows))
            rewards.push_back(day(row));
        // Runs after all rows have been read, so a table that fails gives its error without these
        // notes. The index counts from 0 as in the JSON pointer: day 4 is reported as /rewards/3.
        for (size_t i = 0; i < rewards.size(); ++i) {
            bool known = false;
            for (const char* unit : kKnownUnits) known = known || rewards[i].unit == unit;
            // Allowed (the day is still recorded as claimed), but worth a word to whoever edits it.
            if (!known)
                std::clog << document.origin() << ": /rewards/" << i
                          << "/unit: " << JsonError::quoted(rewards[i].unit)
                          << " gives nothing (Coins, Energy and Hammer give something)\n";
        }
        return rewards;
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::filesystem::path DailyRewardTable::defaultFile() {
    return GameData::file("daily-rewards.json");
}

std::optional<Sprite> DailyRewardTable::picture(std::string_view name) {
    for (const Picture& p : kPictures) {
        // The match is exact, including case: "Coin" is found, "coin" is not.
        if (name != p.name) continue;
        Sprite sprite = UiTheme::icon(p.icon, p.color);
        sprite.name = p.name;
        return sprite;
    }
    return std::nullopt;
}

std::string DailyRewardTable::pictureNames() {
    return JsonCursor::joined(pictureList());
}

std::optional<std::vector<Reward>> DailyRewardTable::load(const std::filesystem::path& file,
                                                          std::string& error) {
    return readTable([&file] { return JsonDocument::load(file, kMaxFileBytes); }, error);
}

std::optional<std::vector<Reward>> DailyRewardTable::parse(const std::string& text, const std::string& origin,
                                                           std::string& error) {
    return readTable([&] { return JsonDocument::parse(text, origin); }, error);
}
