/*
 * Turns the daily-reward JSON text into a vector of Reward, one per day, or into an error message.
 * load checks that the file exists and is not too large, reads it whole and hands the text to
 * parse, which checks the outer object and then passes the rows one by one to Reader::row. Reader
 * holds references to the caller's origin and error, so a failed check writes one message there
 * and the result is nullopt. Picture names become sprites through kPictures.
 */
#include "economy/DailyRewardTable.hpp"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/TextPosition.hpp"
#include "platform/GameData.hpp"

namespace {
struct Picture {
    const char* name;
    IconKind icon;
    Color color;
};
// The one list behind both picture() and pictureNames(), so a row added here is accepted in the
// file and named in the error message as well.
constexpr Picture kPictures[] = {
    {"Coin", IconKind::Coin, Palette::Gold},          {"Lightning", IconKind::Lightning, Palette::Gold},
    {"Hammer", IconKind::Hammer, Palette::MetalDark}, {"Gift", IconKind::Gift, Palette::ButtonDanger},
    {"Star", IconKind::Star, Palette::Gold},          {"Heart", IconKind::Heart, Palette::ButtonDanger},
};
// Used only for the log line at the end of parse(); the units that pay out are matched separately
// in DailyRewards::credit, so the two must be kept in step.
constexpr const char* kKnownUnits[] = {"Coins", "Energy", "Hammer"};

// A JSON-quoted text, so that control characters in a broken file cannot garble the message.
std::string quoted(const std::string& text) {
    // With its default handler dump throws on invalid UTF-8; replace keeps the error message
    // itself from failing.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

class Reader {
  public:
    Reader(const std::string& origin, std::string& error) : origin_(origin), error_(error) {}

    // Returns false so that row() can report and leave in one statement; an empty pointer drops
    // the middle part of the message.
    bool fail(const std::string& pointer, const std::string& message) {
        error_ = origin_ + ": " + (pointer.empty() ? "" : pointer + ": ") + message;
        return false;
    }

    bool row(const nlohmann::json& entry, const std::string& at, Reward& out) {
        if (!entry.is_object()) return fail(at, "must be an object with unit, reward and picture");
        for (const auto& [key, value] : entry.items())
            if (key != "unit" && key != "reward" && key != "picture")
                return fail(at + "/" + key, "unknown member " + quoted(key));
        // Has to come before the entry[...] reads below: on a const json object, operator[]
        // requires the key to exist.
        for (const char* member : {"unit", "reward", "picture"})
            if (!entry.contains(member)) return fail(at, std::string("is missing \"") + member + "\"");

        const nlohmann::json& unit = entry["unit"];
        if (!unit.is_string() || unit.get_ref<const std::string&>().empty() ||
            unit.get_ref<const std::string&>().size() > DailyRewardTable::kMaxUnitLength)
            return fail(at + "/unit", "must be a text of 1 to " +
                                          std::to_string(DailyRewardTable::kMaxUnitLength) + " characters");
        out.unit = unit.get<std::string>();

        const nlohmann::json& amount = entry["reward"];
        // Read as 64 bits so that a large number is compared before it is narrowed: 3000000000 is
        // rejected here instead of being cut down to an int. A value written as 100.0 is parsed as
        // floating point and fails the type test.
        if (!amount.is_number_integer() || amount.get<int64_t>() < 0 ||
            amount.get<int64_t>() > DailyRewardTable::kMaxAmount)
            return fail(at + "/reward",
                        "must be a whole number from 0 to " + std::to_string(DailyRewardTable::kMaxAmount));
        out.reward = amount.get<int>();

        const nlohmann::json& name = entry["picture"];
        std::optional<Sprite> sprite =
            name.is_string() ? DailyRewardTable::picture(name.get_ref<const std::string&>()) : std::nullopt;
        if (!sprite) return fail(at + "/picture", "must be one of " + DailyRewardTable::pictureNames());
        out.sprite = *sprite;
        return true;
    }

  private:
    const std::string& origin_;
    std::string& error_;
};
}  // namespace

std::filesystem::path DailyRewardTable::defaultFile() {
    return GameData::file("daily-rewards.json");
}

std::optional<Sprite> DailyRewardTable::picture(std::string_view name) {
    for (const Picture& p : kPictures) {
        if (name != p.name) continue;
        Sprite sprite = UiTheme::icon(p.icon, p.color);
        sprite.name = p.name;
        return sprite;
    }
    return std::nullopt;
}

std::string DailyRewardTable::pictureNames() {
    std::string names;
    for (const Picture& p : kPictures) names += (names.empty() ? "" : ", ") + std::string(p.name);
    return names;
}

std::optional<std::vector<Reward>> DailyRewardTable::load(const std::filesystem::path& file,
                                                          std::string& error) {
    const std::string origin = file.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = origin + ": no such file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        error = origin + ": " +
                (ec ? "cannot be read" : "is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A failed open shows up here, on the input stream. An empty file does not: it leaves this
    // stream good, and parse() then rejects the empty text as invalid JSON.
    if (!in) {
        error = origin + ": cannot be read";
        return std::nullopt;
    }
    return parse(buffer.str(), origin, error);
}

std::optional<std::vector<Reward>> DailyRewardTable::parse(const std::string& text, const std::string& origin,
                                                           std::string& error) {
    Reader reader(origin, error);
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        reader.fail("", "not valid JSON (error at " + TextPosition::describe(text, e.byte) + ")");
        return std::nullopt;
    }
    if (!document.is_object()) {
        reader.fail("", "must hold a JSON object with a \"rewards\" list");
        return std::nullopt;
    }
    for (const auto& [key, value] : document.items())
        if (key != "rewards" && key != "about") {
            reader.fail("/" + key, "unknown member " + quoted(key));
            return std::nullopt;
        }
    // contains comes first because operator[] on a non-const object would insert a null member of
    // that name.
    if (!document.contains("rewards") || !document["rewards"].is_array()) {
        reader.fail("/rewards", "must be a list of days");
        return std::nullopt;
    }
    const nlohmann::json& rows = document["rewards"];
    if (rows.empty() || rows.size() > kMaxRows) {
        reader.fail("/rewards", "must hold 1 to " + std::to_string(kMaxRows) + " days");
        return std::nullopt;
    }
    // Sized up front so that row() can fill each element in place; the first bad row returns
    // nullopt and drops those already filled.
    std::vector<Reward> rewards(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        if (!reader.row(rows[i], "/rewards/" + std::to_string(i), rewards[i])) return std::nullopt;
    for (size_t i = 0; i < rewards.size(); ++i) {
        bool known = false;
        for (const char* unit : kKnownUnits) known = known || rewards[i].unit == unit;
        // Allowed (the day is still recorded as claimed), but worth a word to whoever edits it.
        if (!known)
            std::clog << origin << ": /rewards/" << i << "/unit: " << quoted(rewards[i].unit)
                      << " gives nothing (Coins, Energy and Hammer give something)\n";
    }
    return rewards;
}
