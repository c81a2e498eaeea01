#include "engine/InputScript.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

using nlohmann::json;

namespace {
// Thrown inside the parser only, to unwind to the one place that turns it into a message.
struct ScriptError {
    std::string pointer;
    std::string message;
};

[[noreturn]] void fail(const std::string& pointer, const std::string& message) {
    throw ScriptError{pointer, message};
}

Vec2 point(const json& j, const std::string& at) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fail(at, "expected a point [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

const std::set<std::string> kTouchPhases{"began", "moved", "stationary", "ended"};
const std::set<std::string> kAppEvents{"pause", "resume", "quit"};
const std::set<std::string> kActionNames{"tap", "drag", "touch", "key", "app", "clock"};

InputAction parseAction(const json& entry, const std::string& at) {
    if (!entry.is_object()) fail(at, "expected an object with \"frame\" and one action");
    InputAction action;
    const json* frame = entry.contains("frame") ? &entry["frame"] : nullptr;
    if (!frame || !frame->is_number_integer() || frame->get<int64_t>() < 0)
        fail(at + "/frame", "expected a frame number (a whole number from 0)");
    action.frame = frame->get<int64_t>();

    std::string name;
    for (auto& [key, value] : entry.items()) {
        if (key == "frame" || (key == "screen" && entry.contains("touch"))) continue;
        if (!kActionNames.count(key)) fail(at + "/" + key, "unknown field \"" + key + "\"");
        if (!name.empty()) fail(at + "/" + key, "one action per entry (already has \"" + name + "\")");
        name = key;
    }
    if (name.empty()) fail(at, "no action (expected one of tap, drag, touch, key, app, clock)");
    const json& v = entry[name];
    const std::string here = at + "/" + name;
    if (name == "tap") {
        if (!v.is_string() || v.get<std::string>().empty()) fail(here, "expected the path of a UI object");
        action.action = InputAction::Tap{v.get<std::string>()};
    } else if (name == "drag") {
        if (!v.is_object()) fail(here, "expected {\"from\": [x, y], \"to\": [x, y], \"frames\": n}");
        for (auto& [key, value] : v.items())
            if (key != "from" && key != "to" && key != "frames")
                fail(here + "/" + key, "unknown field \"" + key + "\"");
        if (!v.contains("from")) fail(here, "missing \"from\"");
        if (!v.contains("to")) fail(here, "missing \"to\"");
        int frames = 1;
        if (v.contains("frames")) {
            if (!v["frames"].is_number_integer() || v["frames"].get<int>() < 1)
                fail(here + "/frames", "expected a whole number of frames from 1");
            frames = v["frames"].get<int>();
        }
        action.action =
            InputAction::Drag{point(v["from"], here + "/from"), point(v["to"], here + "/to"), frames};
    } else if (name == "touch") {
        if (!v.is_string() || !kTouchPhases.count(v.get<std::string>()))
            fail(here, "expected one of began, moved, stationary, ended");
        if (!entry.contains("screen")) fail(at, "a touch needs \"screen\": [x, y]");
        action.action = InputAction::TouchAt{v.get<std::string>(), point(entry["screen"], at + "/screen")};
    } else if (name == "key") {
        if (!v.is_string() || v.get<std::string>().empty()) fail(here, "expected a key name such as \"R\"");
        action.action = InputAction::Key{v.get<std::string>()};
    } else if (name == "app") {
        if (!v.is_string() || !kAppEvents.count(v.get<std::string>()))
            fail(here, "expected pause, resume or quit");
        action.action = InputAction::App{v.get<std::string>()};
    } else {
        if (!v.is_number()) fail(here, "expected a number of seconds");
        action.action = InputAction::Clock{v.get<double>()};
    }
    return action;
}
}  // namespace

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot read the input script";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& origin,
                                              std::string& error) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = origin + ": not valid JSON";
        return std::nullopt;
    }
    try {
        if (!doc.is_array()) fail("", "expected a list of actions");
        InputScript script;
        for (size_t i = 0; i < doc.size(); ++i)
            script.actions_.push_back(parseAction(doc[i], "/" + std::to_string(i)));
        return script;
    } catch (const ScriptError& e) {
        error = origin + ": at " + (e.pointer.empty() ? "/" : e.pointer) + ": " + e.message;
        return std::nullopt;
    }
}
