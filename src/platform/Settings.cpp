#include "platform/Settings.hpp"

#include <array>
#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "engine/PlantedFault.hpp"
#include "platform/DesktopLauncher.hpp"

namespace fs = std::filesystem;

namespace {

// The shipped configuration. The password and salt only need to stay the same across runs: the
// energy entries were encrypted with them.
// The network time and the connectivity probe ask well-known public sites, which answer any
// install; the game's own services (the version document, the promo-code service) have no
// built-in address: unset, the version check is skipped and promo codes are not offered. The
// HTTP limits are generous
// for the game's small documents and still bound what a hostile server can make it wait for or
// hold in memory.
using Form = Settings::Form;
constexpr std::array<Settings::Entry, 21> kEntries{{
    {"encryptionPassword", "fw26", Form::Secret},
    {"encryptionSalt", "t3ss1nQb", Form::Secret},
    {"storePageUrl", "https://ferrowin.example/store", Form::WebAddress},
    {"versionUrl", ""},
    {"promoServiceUrl", ""},
    {"connectivityUrl", "https://www.example.com/"},
    {"timeServerUrl", "https://www.google.com/"},
    {"promoAccount", "ferrowin"},
    {"adAppId", "ca-app-pub-0000000000000000~0000000000"},
    {"adUnitId", "ca-app-pub-0000000000000000/0000000000"},
    {"facebookPageUrl", "https://www.facebook.com/ferrowin.game", Form::WebAddress},
    {"instagramPageUrl", "https://www.instagram.com/ferrowin.game", Form::WebAddress},
    {"adNetwork", "online", Form::Choice, "online|offline|noFill"},
    {"developerMenu", "off", Form::Choice, "on|off"},
    {"httpConnectTimeoutMs", "10000", Form::Number, "", 1, 600'000},
    {"httpTimeoutMs", "30000", Form::Number, "", 1, 3'600'000},
    {"httpMaxBodyBytes", "1048576", Form::Number, "", 1, 1LL << 30},
    {"httpMaxRedirects", "5", Form::Number, "", 0, 50},
    {"httpCaFile", ""},
    {"purchaseService", "desktop", Form::Choice, "desktop|test"},
    {"testPurchaseOutcome", "success", Form::Choice, "success|cancel|fail"},
}};

bool isOneOf(std::string_view value, std::string_view choices) {
    while (!choices.empty()) {
        const size_t bar = choices.find('|');
        if (choices.substr(0, bar) == value) return true;
        if (bar == std::string_view::npos) break;
        choices.remove_prefix(bar + 1);
    }
    return false;
}

const Settings::Entry* findEntry(std::string_view key) {
    for (const auto& entry : kEntries)
        if (key == entry.key) return &entry;
    return nullptr;
}

// The value of a number setting, or nullopt when `text` is not a whole number in its range.
std::optional<long long> wholeNumber(const Settings::Entry& entry, std::string_view text) {
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (number < entry.minimum || number > entry.maximum) return std::nullopt;
    return number;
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
    std::error_code ec;
    // A missing file means the defaults; anything else of that name is read (or reported).
    if (!fs::exists(fs::symlink_status(file, ec))) {
        Settings settings;
        settings.file_ = file;
        return settings;
    }
    return from(file, [&file] { return JsonDocument::load(file, kMaxFileBytes); });
}

Settings Settings::parse(std::string_view text, const fs::path& file) {
    return from(file, [text, &file] {
        if (text.size() > kMaxFileBytes)
            throw JsonError::ofFile(file.string(), "is too large (" + std::to_string(text.size()) +
                                                       " bytes; at most " + std::to_string(kMaxFileBytes) +
                                                       " bytes are read from a file of this kind)");
        return JsonDocument::parse(text, file.string());
    });
}

Settings Settings::from(const fs::path& file, const std::function<JsonDocument()>& read) {
    Settings settings;
    settings.file_ = file;
    try {
        JsonDocument document = read();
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
            values_[key] = checkedValue(*entry, value);
            given_.insert(key);
        } catch (const JsonError& error) {
            fail(std::string(error.what()) + (entry ? "; using the built-in value" : ""));
        }
    }
}

std::string Settings::checkedValue(const Entry& entry, const JsonCursor& value) {
    if (entry.number()) {
        // A whole number in range, as a JSON number or a string of its digits.
        const nlohmann::json& v = value.value();
        const std::string text = v.is_number_integer() ? v.dump()
                                 : v.is_string()       ? value.string(kMaxValueLength)
                                                       : "";
        const std::optional<long long> number = wholeNumber(entry, text);
        if (!number)
            value.fail("must be a whole number from " + std::to_string(entry.minimum) + " to " +
                       std::to_string(entry.maximum));
        return std::to_string(*number);
    }
    // An empty password or salt cannot key the encrypting layer. No message quotes a value.
    if (entry.secret()) return value.nonEmptyString(kMaxValueLength);
    std::string text = value.string(kMaxValueLength);
    FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(text));
    if (entry.form == Form::WebAddress && !DesktopLauncher::isWebAddress(text))
        value.fail("must be an http:// or https:// address without spaces");
    if (entry.form == Form::Choice && !isOneOf(text, entry.choices))
        value.fail("must be one of " + std::string(entry.choices));
    return text;
}

void Settings::fail(std::string message) {
    std::cerr << "ferrowin: " << message << "\n";
    errors_.push_back(std::move(message));
}

const std::string& Settings::value(std::string_view key) const {
    return values_.find(key)->second;
}

long long Settings::number(std::string_view key) const {
    // Number settings hold only digits that passed wholeNumber, so this cannot fail.
    long long number = 0;
    const std::string& text = value(key);
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

std::optional<std::string> Settings::getString(std::string_view key) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool Settings::set(std::string_view key, std::string value) {
    auto found = values_.find(key);
    if (found == values_.end()) return false;
    const Entry* entry = findEntry(key);
    if (entry->number() && !wholeNumber(*entry, value)) return false;
    if (entry->form == Form::Choice && !isOneOf(value, entry->choices)) return false;
    found->second = std::move(value);
    given_.emplace(key);
    return true;
}

nlohmann::json Settings::toRedactedJson() const {
    nlohmann::json result = nlohmann::json::object();
    for (const auto& entry : kEntries) result[entry.key] = entry.secret() ? "(secret)" : value(entry.key);
    return result;
}
