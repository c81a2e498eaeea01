#include "platform/Settings.hpp"

#include <array>
#include <charconv>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/TextPosition.hpp"
#include "platform/DesktopLauncher.hpp"

namespace fs = std::filesystem;

namespace {

// The shipped configuration. The password and salt only need to stay the same across runs: the
// energy entries were encrypted with them.
// The connectivity probe fetches the promo-code service's home page. The HTTP limits are generous
// for the game's small documents and still bound what a hostile server can make it wait for or
// hold in memory.
using Form = Settings::Form;
constexpr std::array<Settings::Entry, 19> kEntries{{
    {"encryptionPassword", "fw26", Form::Secret},
    {"encryptionSalt", "t3ss1nQb", Form::Secret},
    {"storePageUrl", "https://ferrowin.example/store", Form::WebAddress},
    {"versionUrl", "https://ferrowin.example/version.txt"},
    {"promoServiceUrl", "https://ferrowin.example/promo"},
    {"connectivityUrl", "https://ferrowin.example/promo/"},
    {"timeServerUrl", "https://ferrowin.example/"},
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

// The digits of a number setting, or nullopt when `text` is not a whole number in its range.
std::optional<long long> wholeNumber(const Settings::Entry& entry, std::string_view text) {
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (number < entry.minimum || number > entry.maximum) return std::nullopt;
    return number;
}

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

// A JSON-quoted key, so that control characters in a broken file cannot garble the message.
std::string quotedKey(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
    if (!fs::exists(file, ec)) return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (!in || fs::is_directory(file, ec)) {
        settings.fail("cannot read the settings file " + quoted(file) + "; using the built-in settings");
        return settings;
    }
    const std::string text = buffer.str();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        settings.fail("the settings file " + quoted(file) + " is not valid JSON (error at " +
                      TextPosition::describe(text, error.byte) + "); using the built-in settings");
        return settings;
    }
    if (!document.is_object()) {
        settings.fail("the settings file " + quoted(file) +
                      " must hold a JSON object of settings; using the "
                      "built-in settings");
        return settings;
    }
    settings.apply(document);
    return settings;
}

void Settings::apply(const nlohmann::json& document) {
    for (const auto& [key, value] : document.items()) {
        const Entry* entry = findEntry(key);
        const std::string where = "the settings file " + quoted(file_) + ": ";
        if (entry == nullptr) {
            fail(where + "unknown key " + quotedKey(key) + " ignored");
            continue;
        }
        if (entry->number()) {
            std::optional<long long> number;
            if (value.is_number_integer())
                number = wholeNumber(*entry, value.dump());
            else if (value.is_string())
                number = wholeNumber(*entry, value.get_ref<const std::string&>());
            if (!number) {
                fail(where + quotedKey(key) + " must be a whole number from " +
                     std::to_string(entry->minimum) + " to " + std::to_string(entry->maximum) +
                     "; using the built-in value");
                continue;
            }
            values_[key] = std::to_string(*number);
            given_.insert(key);
            continue;
        }
        if (!value.is_string()) {
            fail(where + quotedKey(key) + " must be a string, not " + value.type_name() +
                 "; using the built-in value");
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        // An empty password or salt cannot key the encrypting layer.
        if (entry->secret() && text.empty()) {
            fail(where + quotedKey(key) + " must not be empty; using the built-in value");
            continue;
        }
        if (entry->form == Form::WebAddress && !DesktopLauncher::isWebAddress(text)) {
            fail(where + quotedKey(key) + " must be an http:// or https:// address without spaces, not " +
                 quotedKey(text) + "; using the built-in value");
            continue;
        }
        if (entry->form == Form::Choice && !isOneOf(text, entry->choices)) {
            fail(where + quotedKey(key) + " must be one of " + std::string(entry->choices) + ", not " +
                 quotedKey(text) + "; using the built-in value");
            continue;
        }
        values_[key] = value.get<std::string>();
        given_.insert(key);
    }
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
    found->second = std::move(value);
    given_.emplace(key);
    return true;
}

nlohmann::json Settings::toRedactedJson() const {
    nlohmann::json result = nlohmann::json::object();
    for (const auto& entry : kEntries) result[entry.key] = entry.secret() ? "(secret)" : value(entry.key);
    return result;
}
