#include "platform/Settings.hpp"

#include <array>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

namespace fs = std::filesystem;

namespace {

// The shipped configuration. The password and salt only need to stay the same across runs: the
// energy entries were encrypted with them.
constexpr std::array<Settings::Entry, 8> kEntries{{
    {"encryptionPassword", "fw26", true},
    {"encryptionSalt", "t3ss1nQb", true},
    {"storePageUrl", "https://ferrowin.example/store", false},
    {"versionUrl", "https://ferrowin.example/version.txt", false},
    {"promoServiceUrl", "https://ferrowin.example/promo", false},
    {"connectivityUrl", "https://ferrowin.example/", false},
    {"adAppId", "ca-app-pub-0000000000000000~0000000000", false},
    {"adUnitId", "ca-app-pub-0000000000000000/0000000000", false},
}};

const Settings::Entry* findEntry(std::string_view key) {
    for (const auto& entry : kEntries)
        if (key == entry.key) return &entry;
    return nullptr;
}

std::string knownKeys() {
    std::string out;
    for (const auto& entry : kEntries) out += (out.empty() ? "" : ", ") + std::string(entry.key);
    return out;
}

}  // namespace

std::span<const Settings::Entry> Settings::entries() {
    return kEntries;
}

Settings::Settings() {
    for (const auto& entry : kEntries) values_.emplace(entry.key, entry.defaultValue);
}

const Settings& Settings::get() {
    static const Settings defaults;
    return installed_ != nullptr ? *installed_ : defaults;
}

Settings Settings::load(const fs::path& file) {
    Settings settings;
    settings.file_ = file;
    std::error_code ec;
    // A missing file means the defaults; anything else of that name is read (or reported).
    if (!fs::exists(fs::symlink_status(file, ec))) return settings;
    try {
        JsonDocument document = JsonDocument::load(file, kMaxFileBytes);
        const JsonCursor top = document.cursor();
        if (!top.isObject()) top.fail("must hold a JSON object of settings, not " + top.kind());
        settings.apply(top);
    } catch (const JsonError& error) {
        // Nothing of a file that cannot be read as a whole is applied.
        settings = Settings();
        settings.file_ = file;
        settings.fail(std::string(error.what()) + "; using the built-in settings");
    }
    return settings;
}

void Settings::apply(const JsonCursor& document) {
    for (const std::string& key : document.keys()) {
        const JsonCursor value = document.member(key);
        const Entry* entry = findEntry(key);
        try {
            if (entry == nullptr) value.fail("unknown setting, ignored (known: " + knownKeys() + ")");
            // An empty password or salt cannot key the encrypting layer. No message quotes a value.
            values_[key] =
                entry->secret ? value.nonEmptyString(kMaxValueLength) : value.string(kMaxValueLength);
        } catch (const JsonError& error) {
            fail(std::string(error.what()) + (entry ? "; using the built-in value" : ""));
        }
    }
}

void Settings::fail(std::string message) {
    std::cerr << "ferrowin: " << message << "\n";
    errors_.push_back(std::move(message));
}

const std::string& Settings::value(std::string_view key) const {
    return values_.find(key)->second;
}

std::optional<std::string> Settings::getString(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool Settings::set(std::string_view key, std::string value) {
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    found->second = std::move(value);
    return true;
}

nlohmann::json Settings::toRedactedJson() const {
    nlohmann::json result = nlohmann::json::object();
    for (const auto& entry : kEntries) result[entry.key] = entry.secret ? "(secret)" : value(entry.key);
    return result;
}
