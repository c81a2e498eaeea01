/*
 * Holds a level being edited as JSON and keeps it parsed alongside. Changes such as place(),
 * move() and setField() go through edit(), which takes a snapshot, runs the change, parses the
 * result and either records an undo step or puts the snapshot back. Whenever level_ is replaced,
 * check() must follow so that checked_ and error_ speak of the current JSON. The undo and redo
 * lists hold whole levels, so a step is restored by swapping JSON, not by reversing the change.
 */
#include "scenes/LevelEditModel.hpp"

#include <algorithm>
#include <set>

#include "engine/FileText.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "level/LevelFileStyle.hpp"
#include "level/LevelTemplates.hpp"

namespace {
nlohmann::json pair(float a, float b) {
    return nlohmann::json::array({a, b});
}

// What a new object gets for a field it must have: a small, valid value near where it is put.
nlohmann::json starting(const LevelField& f, Vec2 at) {
    switch (f.type) {
        case LevelField::Type::Number:
        case LevelField::Type::Integer:
            // 1 when the range allows it, else the nearest end: a range of 2 to 5 gives 2.
            return std::clamp(1.0, f.range.low, f.range.high);
        case LevelField::Type::Flag:
            return false;
        case LevelField::Type::Text:
            return "Text";
        case LevelField::Type::Choice:
            return f.choices.empty() ? nlohmann::json("") : nlohmann::json(f.choices.front());
        case LevelField::Type::Point:
            return pair(at.x + 2.0f, at.y);
        case LevelField::Type::Vector:
            return pair(0.0f, 0.0f);
        case LevelField::Type::Size:
            return pair(1.0f, 1.0f);
        case LevelField::Type::Rect:
        case LevelField::Type::Area:
            // A 1 x 1 rectangle centred on `at`: (3, 4) gives [2.5, 3.5, 1, 1].
            return nlohmann::json::array({at.x - 0.5f, at.y - 0.5f, 1.0f, 1.0f});
        case LevelField::Type::Points:
            return nlohmann::json::array({pair(at.x, at.y), pair(at.x + 2.0f, at.y)});
        case LevelField::Type::Names:
            return nlohmann::json::array();
    }
    return nullptr;
}

// The JSON pointer of a member path "A/B" of an object (or of the level).
nlohmann::json::json_pointer pointerOf(std::optional<size_t> object, const std::string& path) {
    // Object 3 with "A/B" gives "/objects/3/A/B"; without an object the path starts at the level's
    // root.
    std::string text = object ? "/objects/" + std::to_string(*object) : "";
    return nlohmann::json::json_pointer(text + "/" + path);
}

}  // namespace

LevelEditModel::LevelEditModel(const LevelTemplates& templates) : templates_(templates) {
    newLevel();
}

size_t LevelEditModel::objectCount() const {
    return level_.contains("objects") && level_["objects"].is_array() ? level_["objects"].size() : 0;
}

std::string LevelEditModel::text() const {
    return LevelFileStyle(templates_).write(level_);
}

std::string LevelEditModel::origin() const {
    return file_ ? file_->string() : "(new level)";
}

// The JSON goes through the level parser as text, and checked_ is empty when that fails, with the
// reason in error_.
void LevelEditModel::check() {
    error_.clear();
    checked_ = LevelFile::parse(level_.dump(), origin(), templates_, error_);
}

void LevelEditModel::newLevel() {
    // Ground centred at -8.8 and 2.6 high has its top at -7.5, which is the height the girl is put
    // at.
    level_ = {{"levelType", "RescueGirl"},
              {"oneStarTime", 30},
              {"twoStarsTime", 20},
              {"threeStarsTime", 10},
              {"objects",
               nlohmann::json::array({{{"prefab", "Ground"}, {"position", {0, -8.8}}, {"size", {11.8, 2.6}}},
                                      {{"prefab", "Girl"}, {"position", {-3.6, -7.5}}}})}};
    saved_ = level_;
    file_.reset();
    undo_.clear();
    redo_.clear();
    check();
}

bool LevelEditModel::open(const std::filesystem::path& file, std::string& problem) {
    std::optional<std::string> text = FileText::read(file, LevelFile::kMaxFileBytes, problem);
    if (!text) {
        problem = file.string() + ": " + problem;
        return false;
    }
    // level_ is assigned after the parse has succeeded, so a file that can't be read or parsed
    // leaves the open level as it was.
    try {
        level_ = JsonDocument::parse(*text, file.string()).root();
    } catch (const JsonError& e) {
        problem = e.what();
        return false;
    }
    saved_ = level_;
    file_ = file;
    undo_.clear();
    redo_.clear();
    // A file of good JSON that is no valid level still opens, with the reason in error_, so it can
    // be mended here.
    check();
    return true;
}

bool LevelEditModel::save(std::string& problem) {
    if (!file_) {
        problem = "the level has no file yet: save it as one";
        return false;
    }
    return saveAs(*file_, problem);
}

bool LevelEditModel::saveAs(const std::filesystem::path& file, std::string& problem) {
    // A failed write changes nothing: the old file name and saved_ stay.
    if (!LevelFileStyle::writeWhole(file, text(), problem)) return false;
    file_ = file;
    saved_ = level_;
    check();  // messages now name the new file
    return true;
}

bool LevelEditModel::edit(const std::function<void(nlohmann::json&)>& change, std::string& problem) {
    nlohmann::json before = level_;
    const bool wasGood = checked_.has_value();
    try {
        change(level_);
    } catch (const nlohmann::json::exception& e) {
        // The change may have thrown halfway, so the whole level is put back.
        level_ = std::move(before);
        problem = std::string("cannot change the level: ") + e.what();
        return false;
    }
    // No difference, no undo step; the redo list is kept too.
    if (level_ == before) return true;
    check();
    // A level that was already bad may be changed and stay bad, so it can be mended step by step.
    // A good one must stay good.
    if (wasGood && !checked_) {
        problem = error_;
        level_ = std::move(before);
        // checked_ was emptied by the failed check, so it is filled again from the restored level;
        // `problem` took the message first, because check() clears it.
        check();
        return false;
    }
    undo_.push_back(std::move(before));
    if (undo_.size() > kUndoSteps) undo_.pop_front();
    // A new change starts from here, so steps undone earlier no longer fit.
    redo_.clear();
    return true;
}

bool LevelEditModel::undo() {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(level_));
    level_ = std::move(undo_.back());
    undo_.pop_back();
    check();
    return true;
}

bool LevelEditModel::redo() {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(level_));
    level_ = std::move(redo_.back());
    redo_.pop_back();
    check();
    return true;
}

nlohmann::json LevelEditModel::newObject(const LevelTemplate& t, Vec2 at) {
    nlohmann::json object = {{"prefab", t.name()}};
    if (t.placed()) object["position"] = pair(at.x, at.y);
    for (const LevelField& f : t.fields())
        if (f.required) object[f.name] = starting(f, at);
    // Optional fields are left out, and a section appears just when it has a required field.
    for (const LevelTemplate::Section& s : t.sections())
        for (const LevelField& f : s.fields)
            if (f.required) object[s.name][f.name] = starting(f, at);
    return object;
}

// Wraps one new object in a small level, because the parser takes whole levels. The result is
// nullopt if the object doesn't pass on its own; the message is dropped.
std::optional<LevelFile> LevelEditModel::sample(const LevelTemplate& t, Vec2 at) const {
    nlohmann::json level = {{"levelType", "RescueGirl"},
                            {"oneStarTime", 40},
                            {"twoStarsTime", 20},
                            {"threeStarsTime", 10},
                            {"objects", nlohmann::json::array({newObject(t, at)})}};
    std::string error;
    return LevelFile::parse(level.dump(), "the palette's " + t.name(), templates_, error);
}

bool LevelEditModel::place(const std::string& prefab, Vec2 at, std::string& problem) {
    const LevelTemplate* t = templates_.find(prefab);
    if (!t) {
        problem = "no template named \"" + prefab + "\"";
        return false;
    }
    const nlohmann::json object = newObject(*t, at);
    return edit([&](nlohmann::json& level) { level["objects"].push_back(object); }, problem);
}

bool LevelEditModel::move(const std::vector<size_t>& objects, Vec2 by, std::string& problem) {
    auto shift = [by](nlohmann::json& point) {
        // Added as doubles, so the stored number isn't first rounded to float. Values that are not
        // points are left alone.
        if (point.is_array() && point.size() >= 2 && point[0].is_number() && point[1].is_number())
            point = nlohmann::json::array({point[0].get<double>() + by.x, point[1].get<double>() + by.y});
    };
    return edit(
        [&](nlohmann::json& level) {
            for (size_t i : objects) {
                nlohmann::json& o = level["objects"].at(i);
                const LevelTemplate* t = o.contains("prefab") && o["prefab"].is_string()
                                             ? templates_.find(o["prefab"].get<std::string>())
                                             : nullptr;
                // An object whose template is unknown still moves by its position. One without a
                // position counts as being at (0, 0).
                if (!t || t->placed()) {
                    if (!o.contains("position")) o["position"] = pair(0, 0);
                    shift(o["position"]);
                }
                if (!t) continue;
                // Fields that are places in the world go along (a pin's max spot, a fill).
                for (const LevelField& f : t->fields()) {
                    if (!o.contains(f.name)) continue;
                    nlohmann::json& v = o[f.name];
                    if (f.type == LevelField::Type::Point) shift(v);
                    // A rectangle is x, y, width and height, so just the first two move; a
                    // polygon's corners all move.
                    if ((f.type == LevelField::Type::Rect || f.type == LevelField::Type::Area) &&
                        v.is_array() && !v.empty() && v[0].is_number() && v.size() == 4) {
                        v[0] = v[0].get<double>() + by.x;
                        v[1] = v[1].get<double>() + by.y;
                    } else if (f.type == LevelField::Type::Points || f.type == LevelField::Type::Area) {
                        if (v.is_array())
                            for (nlohmann::json& p : v) shift(p);
                    }
                }
            }
        },
        problem);
}

bool LevelEditModel::remove(const std::vector<size_t>& objects, std::string& problem) {
    // Sorted from the highest index down and free of repeats. Erasing 3 before 1 keeps both right;
    // after erasing 1 first, 3 would name its neighbour.
    std::set<size_t, std::greater<>> doomed(objects.begin(), objects.end());
    return edit(
        [&](nlohmann::json& level) {
            for (size_t i : doomed)
                if (i < level["objects"].size()) level["objects"].erase(i);
        },
        problem);
}

bool LevelEditModel::duplicate(const std::vector<size_t>& objects, std::string& problem) {
    if (objects.empty()) return true;
    if (!edit(
            [&](nlohmann::json& level) {
                // Copies go to the end, so the indexes of the originals hold throughout. A bad
                // index throws in at(), and edit() puts the level back.
                for (size_t i : objects) level["objects"].push_back(level["objects"].at(i));
            },
            problem))
        return false;
    // The copies and their move are one step: the move's own step is folded into the copy's.
    std::vector<size_t> copies;
    // With 5 objects and 2 copied, the count is now 7 and the copies are 5 and 6.
    for (size_t k = 0; k < objects.size(); ++k) copies.push_back(objectCount() - objects.size() + k);
    nlohmann::json copied = std::move(undo_.back());
    undo_.pop_back();
    if (!move(copies, {0.5f, -0.5f}, problem)) {
        undo_.push_back(std::move(copied));
        return true;  // the copies stay where the originals are
    }
    undo_.back() = std::move(copied);
    return true;
}

bool LevelEditModel::setField(std::optional<size_t> object, const std::string& path,
                              const nlohmann::json& value, std::string& problem) {
    // The pointer is built inside the change, so a path it can't parse is reported through
    // `problem`.
    return edit([&](nlohmann::json& level) { level[pointerOf(object, path)] = value; }, problem);
}

namespace {
// The index of the level's first Hint object.
std::optional<size_t> firstHint(const nlohmann::json& level) {
    const nlohmann::json& objects = level.value("objects", nlohmann::json::array());
    for (size_t i = 0; objects.is_array() && i < objects.size(); ++i)
        if (objects[i].is_object() && objects[i].value("prefab", "") == "Hint") return i;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> LevelEditModel::hint() const {
    const std::optional<size_t> i = firstHint(level_);
    if (!i) return std::nullopt;
    // firstHint() found this index, so "objects" exists, which the const [] needs.
    const nlohmann::json& text = level_["objects"][*i].value("text", nlohmann::json());
    return text.is_string() ? std::optional<std::string>(text.get<std::string>()) : std::nullopt;
}

bool LevelEditModel::setHint(const std::string& text, std::string& problem) {
    // An existing hint is reused, so setting the text twice leaves one hint.
    if (const std::optional<size_t> i = firstHint(level_)) return setField(i, "text", text, problem);
    // Where the shipped levels keep theirs: across the top of the play area, under the top bar.
    const nlohmann::json hint = {
        {"prefab", "Hint"}, {"position", pair(0.0f, 7.25f)}, {"text", text}, {"size", pair(10.2f, 1.1f)}};
    return edit([&](nlohmann::json& level) { level["objects"].push_back(hint); }, problem);
}
