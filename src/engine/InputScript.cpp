/*
 * Turns a JSON list of entries into typed actions and checks them against the limits of
 * InputScript. read() walks the list, and parseAction() finds the one action key of an entry and
 * builds the matching variant. A failed check throws JsonError out of the cursor calls; load() and
 * parse() catch it and return its message, so the caller gets a complete script or none.
 */
#include "engine/InputScript.hpp"

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "engine/PlantedFault.hpp"
#include "engine/WorldLimits.hpp"

namespace {
const JsonRange kWorld = JsonRange::from(-WorldLimits::kMaxCoordinate, WorldLimits::kMaxCoordinate);
const JsonRange kScreen =
    JsonRange::from(-InputScript::kMaxScreenCoordinate, InputScript::kMaxScreenCoordinate);
// The player queues nothing for "stationary": InputState reports that phase by itself while a held
// touch does not move.
const std::vector<std::string> kTouchPhases{"began", "moved", "stationary", "ended"};
const std::vector<std::string> kAppEvents{"pause", "resume", "quit"};
const std::vector<std::string> kActionNames{"tap", "drag", "touch", "key", "app", "clock"};
// The action names plus the two fields that go with them. A new action needs a place here, in
// kActionNames and in the branches of parseAction(); a name absent here is refused as unknown.
const std::vector<std::string> kEntryFields{"frame", "tap", "drag", "touch", "key", "app", "clock", "screen"};

// The shape is checked first, so both items exist when they are read.
Vec2 point(const JsonCursor& at, JsonRange range) {
    if (!at.value().is_array() || at.size() != 2) at.fail("expected a point [x, y], not " + at.kind());
    return {at.item(0).real(range), at.item(1).real(range)};
}

InputAction parseAction(const JsonCursor& entry) {
    if (!entry.isObject())
        entry.fail("expected an object with \"frame\" and one action, not " + entry.kind());
    // With unknown fields refused here, the loop below can take any key other than frame and
    // screen as the action.
    entry.allowOnly(kEntryFields);
    InputAction action;
    action.frame = entry.member("frame").integer(0, InputScript::kMaxFrame);

    std::string name;
    for (const std::string& key : entry.keys()) {
        if (key == "frame" || key == "screen") continue;
        // Keys come in sorted order, so an entry with both tap and key fails at tap, with the
        // message that it already has "key".
        if (!name.empty()) entry.member(key).fail("one action per entry (already has \"" + name + "\")");
        name = key;
    }
    if (name.empty()) entry.fail("no action (expected one of " + JsonCursor::joined(kActionNames) + ")");
    if (entry.has("screen") && name != "touch")
        entry.member("screen").fail("only a touch takes a screen point");
    const JsonCursor v = entry.member(name);
    const size_t kText = InputScript::kMaxTextLength;
    if (name == "tap") {
        action.action = InputAction::Tap{v.nonEmptyString(kText)};
        FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(std::get<InputAction::Tap>(action.action).path));
    } else if (name == "drag") {
        v.expectObject();
        v.allowOnly({"from", "to", "frames"});
        // Without "frames" a drag has a single move between press and release.
        int frames = 1;
        // The upper limit of 36000 fits an int, so the cast loses nothing.
        if (auto n = v.find("frames")) frames = static_cast<int>(n->integer(1, InputScript::kMaxDragFrames));
        action.action =
            InputAction::Drag{point(v.member("from"), kWorld), point(v.member("to"), kWorld), frames};
    } else if (name == "touch") {
        const std::string phase = v.choice(kTouchPhases);
        if (!entry.has("screen")) entry.fail("a touch needs \"screen\": [x, y]");
        action.action = InputAction::TouchAt{phase, point(entry.member("screen"), kScreen)};
    } else if (name == "key") {
        action.action = InputAction::Key{v.nonEmptyString(kText)};
    } else if (name == "app") {
        action.action = InputAction::App{v.choice(kAppEvents)};
    } else {
        // Only "clock" can reach this branch, and negative seconds are accepted.
        action.action = InputAction::Clock{
            v.number(JsonRange::from(-InputScript::kMaxClockSeconds, InputScript::kMaxClockSeconds))};
    }
    return action;
}

// Entries keep the order of the file and are not sorted by frame. The player works through them in
// that order, so an entry for frame 5 listed after one for frame 10 is played at frame 10.
InputScript::Actions read(const JsonCursor& top) {
    if (!top.value().is_array()) top.fail("expected a list of actions, not " + top.kind());
    InputScript::Actions actions;
    for (const JsonCursor& entry : top.items(0, InputScript::kMaxActions))
        actions.push_back(parseAction(entry));
    return actions;
}
}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    try {
        JsonDocument document = JsonDocument::load(file, kMaxFileBytes);
        InputScript script;
        script.actions_ = read(document.cursor());
        return script;
    } catch (const JsonError& e) {
        // `error` is written only on failure; after a success it keeps what it held before.
        error = e.what();
        return std::nullopt;
    }
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& origin,
                                              std::string& error) {
    try {
        JsonDocument document = JsonDocument::parse(text, origin);
        InputScript script;
        script.actions_ = read(document.cursor());
        return script;
    } catch (const JsonError& e) {
        error = e.what();
        return std::nullopt;
    }
}
