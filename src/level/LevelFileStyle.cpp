/*
 * Writes a level's JSON in one fixed layout, with keys in template order, tidy numbers and short
 * values on one line. write() starts put() at the top, which prints a value on one line or opens
 * it and calls itself for the children. A Place goes down with each value and says what it is
 * within the level; placeOf() works out the child's Place from the parent's, and keysOf() turns a
 * Place into a key order. Keys that no order names are still written, after the others.
 * writeWhole() is separate and puts finished text on disk.
 */
#include "level/LevelFileStyle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "level/LevelTemplates.hpp"

namespace {
constexpr size_t kIndentStep = 2;

// `wanted` first, in that order, where the object has them; its other keys after, sorted.
std::vector<std::string> ordered(const nlohmann::json& object, const std::vector<std::string>& wanted) {
    std::vector<std::string> keys;
    // The search in `keys` keeps a name that is wanted twice from being written twice.
    for (const std::string& k : wanted)
        if (object.contains(k) && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
    for (auto it = object.begin(); it != object.end(); ++it)
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) keys.push_back(it.key());
    return keys;
}
}  // namespace

std::string LevelFileStyle::number(double value) {
    // JSON has no way to write NaN or infinity.
    if (!std::isfinite(value)) return "0";
    const double scale = std::pow(10.0, kDecimals);
    double rounded = std::round(value * scale) / scale;
    // Negative zero compares equal to 0.0, so this assignment drops its sign; a tiny negative
    // value rounded away would otherwise print with a minus.
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", kDecimals, rounded);
    std::string out = text;
    // Zeros are cut only behind a decimal point, or 100 would shrink to 1. So 2.500 becomes 2.5,
    // and 3.000 loses its zeros and then the point.
    if (out.find('.') != std::string::npos) {
        while (out.back() == '0') out.pop_back();
        if (out.back() == '.') out.pop_back();
    }
    return out;
}

std::vector<std::string> LevelFileStyle::topKeys(const nlohmann::json& level) {
    return ordered(level, {"levelType", "oneStarTime", "twoStarsTime", "threeStarsTime", "solverDepth",
                           "designNotes", "objects"});
}

std::vector<std::string> LevelFileStyle::keysOf(const nlohmann::json& object, const Place& place) const {
    std::vector<std::string> wanted;
    switch (place.kind) {
        case Place::Kind::Top:
            return topKeys(object);
        case Place::Kind::Object:
            wanted = {"prefab", "position", "rotation"};
            // Without a known template just the three common keys lead and the rest follow sorted,
            // so an object with an unknown prefab is still written in full.
            if (place.levelTemplate) {
                for (const LevelField& f : place.levelTemplate->fields()) wanted.push_back(f.name);
                for (const LevelTemplate::Section& s : place.levelTemplate->sections())
                    wanted.push_back(s.name);
            }
            break;
        case Place::Kind::Section:
            // `fields` is set by placeOf() together with the Section kind; a Section place made
            // any other way must set it too.
            for (const LevelField& f : *place.fields) wanted.push_back(f.name);
            break;
        case Place::Kind::ObjectList:
        case Place::Kind::Plain:
            break;
    }
    return ordered(object, wanted);
}

// Follows one step down from the parent. Whatever matches no case, such as a value inside a
// section, gets a default Place.
LevelFileStyle::Place LevelFileStyle::placeOf(const Place& parent, const nlohmann::json& parentValue,
                                              const std::string& key) const {
    Place place;
    if (parent.kind == Place::Kind::Top && key == "objects") {
        place.kind = Place::Kind::ObjectList;
    } else if (parent.kind == Place::Kind::ObjectList) {
        place.kind = Place::Kind::Object;
        // For a list the key is the item's index as text, "2" for the third object, so it must be
        // a number within the list.
        const nlohmann::json& item = parentValue.at(std::stoul(key));
        if (item.is_object() && item.contains("prefab") && item["prefab"].is_string())
            place.levelTemplate = templates_.find(item["prefab"].get<std::string>());
    } else if (parent.kind == Place::Kind::Object && parent.levelTemplate) {
        for (const LevelTemplate::Section& s : parent.levelTemplate->sections())
            if (s.name == key) {
                place.kind = Place::Kind::Section;
                // Points into the template's own section, so the templates must stay unchanged
                // while a level is being written.
                place.fields = &s.fields;
            }
    }
    return place;
}

std::string LevelFileStyle::inlined(const nlohmann::json& value, const Place& place) const {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string out = "{ ";
        bool first = true;
        for (const std::string& k : keysOf(value, place)) {
            out += (first ? "" : ", ") + nlohmann::json(k).dump() + ": " +
                   inlined(value.at(k), placeOf(place, value, k));
            first = false;
        }
        return out + " }";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + inlined(value[i], placeOf(place, value, std::to_string(i)));
        return out + "]";
    }
    // Only floating-point values are rounded and trimmed; whole numbers are printed exactly as
    // they are.
    if (value.is_number_float()) return number(value.get<double>());
    return value.dump();
}

void LevelFileStyle::put(std::string& out, const nlohmann::json& value, const Place& place, size_t indent,
                         const std::string& lead, bool last) const {
    const std::string pad(indent, ' ');
    const std::string tail = last ? "" : ",";
    const bool container = value.is_object() || value.is_array();
    // The level itself and its object list are opened even if they would fit on one line, which
    // gives each object a line of its own.
    const bool opened = place.kind == Place::Kind::Top || place.kind == Place::Kind::ObjectList;
    if (!container || value.empty() || !opened) {
        // The width test covers the whole line, with indent, key and comma. An object that fits
        // stays on one line; a longer one is opened, and each of its values then gets the same
        // test at a deeper indent. A lone number or text is never split, however long.
        const std::string line = pad + lead + inlined(value, place) + tail;
        if (!container || value.empty() || line.size() <= kWidth) {
            out += line + "\n";
            return;
        }
    }
    const bool object = value.is_object();
    out += pad + lead + (object ? "{" : "[") + "\n";
    if (object) {
        const std::vector<std::string> keys = keysOf(value, place);
        for (size_t i = 0; i < keys.size(); ++i)
            put(out, value.at(keys[i]), placeOf(place, value, keys[i]), indent + kIndentStep,
                nlohmann::json(keys[i]).dump() + ": ", i + 1 == keys.size());
    } else {
        for (size_t i = 0; i < value.size(); ++i)
            put(out, value[i], placeOf(place, value, std::to_string(i)), indent + kIndentStep, "",
                i + 1 == value.size());
    }
    out += pad + (object ? "}" : "]") + tail + "\n";
}

std::string LevelFileStyle::write(const nlohmann::json& level) const {
    std::string out;
    Place top;
    top.kind = Place::Kind::Top;
    put(out, level, top, 0, "", true);
    return out;
}

bool LevelFileStyle::writeWhole(const std::filesystem::path& file, const std::string& text,
                                std::string& problem) {
    // The text goes to a neighbouring ".new" file that then takes the old one's place, so a write
    // that fails halfway leaves the old level untouched.
    const std::filesystem::path fresh = file.string() + ".new";
    {
        std::ofstream stream(fresh, std::ios::binary | std::ios::trunc);
        stream << text;
        // Flushed before the check, since a full disk may show only when the buffered text is
        // really written.
        stream.flush();
        if (!stream) {
            problem = file.string() + ": cannot be written";
            std::error_code ignored;
            std::filesystem::remove(fresh, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, so the complete file is what gets renamed.
    std::filesystem::rename(fresh, file, ec);
    if (ec) {
        // The message is built before the removal, which reuses `ec` and would overwrite the
        // reason.
        problem = file.string() + ": cannot be replaced (" + ec.message() + ")";
        std::filesystem::remove(fresh, ec);
        return false;
    }
    return true;
}
