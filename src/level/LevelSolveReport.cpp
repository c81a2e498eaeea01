/*
 * Turns a solver report into a LevelSolveReport, checking each value's type and range as it is
 * read. load() and parse() differ only in how they open the document; both go through readWith(),
 * which calls read() and turns a JsonError into an error text and an empty result. A report is
 * therefore returned whole or not at all.
 */
#include "level/LevelSolveReport.hpp"

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

namespace {
constexpr size_t kMaxText = 4000;
constexpr double kMaxCount = 1e12;
const JsonRange kSeconds = JsonRange::from(0.0, 1e7);

long long count(const JsonCursor& at) {
    // 1e12 is a whole number that a double holds exactly, so the cast loses nothing.
    return at.integer(0, static_cast<int64_t>(kMaxCount));
}

LevelSolveReport read(const JsonCursor& top) {
    top.expectObject();
    // At least one level is required, so front() has an element; levels after the first are not
    // read.
    const std::vector<JsonCursor> levels = top.member("levels").items(1, 10000);
    const JsonCursor& l = levels.front();
    l.expectObject();
    LevelSolveReport r;
    r.level = l.member("level").string(kMaxText);
    r.plans = count(l.member("plans"));
    r.won = count(l.member("won"));
    r.lost = count(l.member("lost"));
    r.neither = count(l.member("neither"));
    r.shareWon = l.member("shareWon").number(JsonRange::from(0.0, 1.0));
    const JsonCursor win = l.member("shortestWin");
    // A null here means that no plan won, and shortestWin stays empty.
    if (!win.value().is_null()) {
        win.expectObject();
        r.shortestWin =
            LevelSolveReport::Win{static_cast<int>(win.member("actions").integer(0, 1000)),
                                  win.member("time").number(kSeconds), win.member("script").value()};
    }
    // The rules and the plan list are optional: when one is absent, its vector stays empty.
    if (auto rules = l.find("rules"))
        for (const JsonCursor& rule : rules->items(0, 1000)) {
            rule.expectObject();
            r.rules.push_back({rule.member("rule").string(kMaxText), rule.member("ok").boolean(),
                               rule.member("message").string(kMaxText)});
        }
    if (auto plans = l.find("planList"))
        for (const JsonCursor& plan : plans->items(0, LevelSolveReport::kMaxPlans)) {
            plan.expectObject();
            LevelSolveReport::Plan p;
            for (const JsonCursor& a : plan.member("actions").items(0, 1000))
                p.actions.push_back(a.string(kMaxText));
            p.outcome = plan.member("outcome").choice({"won", "lost", "neither"});
            p.time = plan.member("time").number(kSeconds);
            // Held as a json value of the plan's own, so the report can outlive the document it
            // was read from.
            p.script = plan.member("script").value();
            // Moved because a plan carries its actions and a whole script, and there may be a
            // million of them.
            r.planList.push_back(std::move(p));
        }
    return r;
}

// Takes a callable, not a finished document, so that opening it happens inside the try and a bad
// file is reported in the same way as a bad value. Exceptions other than JsonError pass through to
// the caller.
template <class Open>
std::optional<LevelSolveReport> readWith(Open open, std::string& error) {
    try {
        const JsonDocument document = open();
        return read(document.cursor());
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}
}  // namespace

std::optional<LevelSolveReport> LevelSolveReport::load(const std::filesystem::path& file,
                                                       std::string& error) {
    return readWith([&] { return JsonDocument::load(file, kMaxFileBytes); }, error);
}

std::optional<LevelSolveReport> LevelSolveReport::parse(const std::string& text, const std::string& origin,
                                                        std::string& error) {
    return readWith([&] { return JsonDocument::parse(text, origin); }, error);
}
