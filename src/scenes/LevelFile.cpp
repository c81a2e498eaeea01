/*
 * Turns JSON into a checked LevelFile and decides the order in which its objects are built. load()
 * and parse() differ only in how they open the document; both go through readWith(), which runs
 * read() and turns a JsonError from any depth into an empty result and a message. The helpers
 * therefore return no error codes: fail() on the cursor of the offending value ends the whole
 * reading. read() checks the top level first, then each object against its template, and last the
 * budgets, which need all the objects.
 */
#include "scenes/LevelFile.hpp"

#include <algorithm>
#include <map>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "engine/WorldLimits.hpp"
#include "level/LevelTemplates.hpp"

namespace {
const JsonRange kCoordinate = JsonRange::from(-WorldLimits::kMaxCoordinate, WorldLimits::kMaxCoordinate);
const JsonRange kRotation = JsonRange::from(-WorldLimits::kMaxRotation, WorldLimits::kMaxRotation);
// read() both allows these names and fetches each one before it looks at any value; the optional
// names are added there, to the allowed list only.
const std::vector<std::string> kTopFields = {"levelType", "oneStarTime", "twoStarsTime", "threeStarsTime",
                                             "objects"};
constexpr size_t kMaxTemplateName = 200;

// Anything but a two-item array fails here, before item() is used: [1, 2, 3] is reported as "a
// list of 3", and a value that is no array by its kind.
Vec2 point(const JsonCursor& at) {
    if (!at.value().is_array() || at.size() != 2)
        at.fail("must be a point [x, y], not " +
                (at.value().is_array() ? "a list of " + std::to_string(at.size()) : at.kind()));
    return {at.item(0).real(kCoordinate), at.item(1).real(kCoordinate)};
}

// The fields of one object (or of one section of it) that the file gave, checked; a required
// field it left out is an error at the object (or section) that lacks it.
void readFields(const std::vector<LevelField>& fields, const JsonCursor& values, const std::string& owner,
                std::vector<LevelTemplate::Setting>& out) {
    // Goes through the declared fields, not the file's, so two objects with the same values get
    // their settings in the same order and hence the same key(), however the file lists them.
    for (const LevelField& f : fields) {
        // The setting keeps the address of the template's own field. An optional field that was
        // left out adds no setting at all, not even a default.
        if (std::optional<JsonCursor> value = values.find(f.name))
            out.push_back({&f, f.read(*value)});
        else if (f.required)
            values.fail(owner + " needs the field \"" + f.name + "\"");
    }
}

std::vector<std::string> namesOf(const std::vector<LevelField>& fields) {
    std::vector<std::string> names;
    for (const LevelField& f : fields) names.push_back(f.name);
    return names;
}

// Tells object() whether a section that is missing altogether may be passed over.
bool needsAny(const std::vector<LevelField>& fields) {
    for (const LevelField& f : fields)
        if (f.required) return true;
    return false;
}

// The template is looked up first because it decides which other fields are allowed and needed.
// Once allowOnly() has passed, the values are read in a fixed order: place, plain fields, then
// sections.
LevelObject object(const JsonCursor& at, const LevelTemplates& templates) {
    at.expectObject();
    if (!at.has("prefab")) at.fail("needs the field \"prefab\" (the template to place)");
    const JsonCursor prefab = at.member("prefab");
    const std::string name = prefab.string(kMaxTemplateName);
    const LevelTemplate* t = templates.find(name);
    if (!t)
        prefab.fail("no template named " + JsonError::quoted(name) +
                    " (known: " + JsonCursor::joined(templates.names()) + ")");
    const std::string owner = "template \"" + name + "\"";

    std::vector<std::string> known = {"prefab"};
    // For a template that is not placed, "position" and "rotation" stay off the list, so a file
    // that gives them is turned down instead of having them ignored.
    if (t->placed()) known.insert(known.end(), {"position", "rotation"});
    for (const LevelField& f : t->fields()) known.push_back(f.name);
    for (const LevelTemplate::Section& s : t->sections()) known.push_back(s.name);
    at.allowOnly(known, owner);

    LevelObject out;
    out.levelTemplate = t;
    out.pointer = at.pointer();
    // Without these fields the object keeps the defaults of LevelObject, position (0, 0) and
    // rotation 0.
    if (auto position = at.find("position")) out.position = point(*position);
    if (auto rotation = at.find("rotation")) out.rotation = rotation->real(kRotation);
    readFields(t->fields(), at, owner, out.settings);
    for (const LevelTemplate::Section& s : t->sections()) {
        std::optional<JsonCursor> section = at.find(s.name);
        if (!section) {
            // A missing section is an error only if one of its fields is required. An empty
            // section {} goes on to readFields(), which names the missing field itself.
            if (needsAny(s.fields)) at.fail(owner + " needs the section \"" + s.name + "\"");
            continue;
        }
        section->expectObject();
        section->allowOnly(namesOf(s.fields), "\"" + s.name + "\"");
        // Section values join the same list as the plain fields; the field pointer in each setting
        // tells them apart.
        readFields(s.fields, *section, "\"" + s.name + "\"", out.settings);
    }
    return out;
}

std::vector<std::string> levelTypeNames() {
    std::vector<std::string> names;
    // The bound is the highest enumeration value a file can name: a new type above 5 is refused by
    // choice() until it is raised.
    for (int i = 0; i <= 5; ++i)
        names.emplace_back(LevelManagerScript::levelTypeName(static_cast<LevelManagerScript::LevelType>(i)));
    return names;
}

// What the objects take of the level's budgets (drops, ...); the object that goes past a limit
// is named.
void checkBudgets(const JsonCursor& list, const std::vector<LevelObject>& objects) {
    // Keyed by the address of the budget, so templates draw on a common total only when their
    // costs point to the same Budget object.
    std::map<const LevelTemplate::Budget*, double> used;
    for (size_t i = 0; i < objects.size(); ++i)
        for (const LevelTemplate::Cost& cost : objects[i].levelTemplate->costs()) {
            const double amount = cost.amount(objects[i].settings);
            double& total = used[cost.budget];
            total += amount;
            // Reaching the limit exactly is allowed. With a limit of 100 and amounts of 60, 30 and
            // 20 the totals are 60, 90 and 110, so the third object is named. The index fits the
            // JSON list because read() adds one object per entry, in file order.
            if (total > cost.budget->limit)
                list.item(i).fail("makes " + JsonRange::show(amount) + " " + cost.budget->what +
                                  ", which brings the level to " + JsonRange::show(total) +
                                  ", more than the " + JsonRange::show(cost.budget->limit) +
                                  " a level may hold (" + cost.budget->advice + ")");
        }
}

// The designer's written reasons for waiving a puzzle rule: rule name to reason, by rule name.
std::vector<std::pair<std::string, std::string>> designNotes(const JsonCursor& notes) {
    notes.expectObject();
    std::vector<std::pair<std::string, std::string>> out;
    // Only the length of a rule name is checked here, not whether such a rule exists.
    for (const std::string& rule : notes.keys()) {
        if (rule.empty() || rule.size() > 100) notes.fail("a rule name has 1 to 100 characters");
        out.emplace_back(rule, notes.member(rule).nonEmptyString(LevelFile::kMaxNoteChars));
    }
    return out;
}

LevelFile read(const JsonCursor& top, const LevelTemplates& templates) {
    if (!top.isObject()) top.fail("a level file must be a JSON object, not " + top.kind());
    std::vector<std::string> known = kTopFields;
    known.push_back("designNotes");
    known.push_back("solverDepth");
    top.allowOnly(known);
    for (const std::string& k : kTopFields) top.member(k);

    LevelFile level;
    // The dereference relies on choice() letting through only names that levelTypeName() produced,
    // which levelTypeFromName() must be able to map back.
    level.levelType =
        *LevelManagerScript::levelTypeFromName(top.member("levelType").choice(levelTypeNames()));
    const JsonRange time = JsonRange::above(0.0, LevelFile::kMaxStarTime);
    level.oneStarTime = top.member("oneStarTime").real(time);
    level.twoStarsTime = top.member("twoStarsTime").real(time);
    level.threeStarsTime = top.member("threeStarsTime").real(time);
    // The top bar takes the stars away one at a time as the clock passes each threshold.
    if (level.threeStarsTime > level.twoStarsTime)
        top.member("threeStarsTime").fail("must not be above twoStarsTime (the faster the more stars)");
    // Equal thresholds pass. Times of 60, 40 and 20 for one, two and three stars are fine; 60, 40
    // and 50 fail at threeStarsTime.
    if (level.twoStarsTime > level.oneStarTime)
        top.member("twoStarsTime").fail("must not be above oneStarTime (the faster the more stars)");

    const JsonCursor list = top.member("objects");
    for (const JsonCursor& entry : list.items(0, LevelFile::kMaxObjects))
        level.objects.push_back(object(entry, templates));
    checkBudgets(list, level.objects);
    if (std::optional<JsonCursor> notes = top.find("designNotes")) level.designNotes = designNotes(*notes);
    // Left out, the depth stays 0; a file cannot write 0 itself, since the range starts at 1.
    if (std::optional<JsonCursor> depth = top.find("solverDepth"))
        level.solverDepth = static_cast<int>(depth->integer(1, LevelFile::kMaxSolverDepth));
    return level;
}

// The document is opened inside the try, so a failure to open it is reported like a wrong value.
// The document ends with this function, so the result must not keep cursors into it. Only
// JsonError is caught, and `error` is left untouched on success.
template <class Open>
std::optional<LevelFile> readWith(Open open, const LevelTemplates& templates, std::string& error) {
    try {
        JsonDocument document = open();
        return read(document.cursor(), templates);
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}
}  // namespace

// The pointer is left out on purpose of comparison: it depends on where the object is listed. Any
// change to this text, even to how a number is shown, can change the build order of existing
// levels.
std::string LevelObject::key() const {
    std::string key = prefab() + " " + JsonRange::show(position.x) + " " + JsonRange::show(position.y) + " " +
                      JsonRange::show(rotation);
    for (const LevelTemplate::Setting& s : settings)
        key += " " + s.field->name + "=" + s.field->show(s.value);
    return key;
}

// Each key is made once, before sorting, rather than in every comparison. The returned pointers
// lead into `objects` and hold only until that list is changed.
std::vector<const LevelObject*> LevelFile::buildOrder() const {
    std::vector<std::pair<std::string, const LevelObject*>> keyed;
    keyed.reserve(objects.size());
    for (const LevelObject& o : objects) keyed.emplace_back(o.key(), &o);
    // Keys compare as text, not as numbers, so an x of 10 comes before an x of 9. Objects with
    // equal keys keep their order in the list.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<const LevelObject*> order;
    order.reserve(keyed.size());
    for (const auto& [key, object] : keyed) order.push_back(object);
    return order;
}

std::optional<LevelFile> LevelFile::load(const std::filesystem::path& file, const LevelTemplates& templates,
                                         std::string& error) {
    return readWith([&] { return JsonDocument::load(file, kMaxFileBytes); }, templates, error);
}

std::optional<LevelFile> LevelFile::parse(const std::string& text, const std::string& origin,
                                          const LevelTemplates& templates, std::string& error) {
    return readWith([&] { return JsonDocument::parse(text, origin); }, templates, error);
}
