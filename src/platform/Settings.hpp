#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class JsonCursor;
class JsonDocument;

// The game's settings: service addresses, the store page, ad identifiers, the HTTP limits and the
// encrypting preference layer's password and salt. They live in one JSON object file,
// settings.json in the config folder (DataFolders), whose members override compiled-in defaults:
//   { "storePageUrl": "https://...", "adAppId": "...", "httpTimeoutMs": 5000 }
// A missing file means the defaults. A file that cannot be read as a whole (not a regular file,
// larger than kMaxFileBytes, not JSON, a key given twice, not an object) is reported and none of
// it is applied. A value of the wrong type, longer than kMaxValueLength, a number setting that is
// not a whole number in its range, a secret left empty, a web address that is not http(s), a
// choice that is not one of its values or an unknown key is reported (stderr and errors(), naming
// the file and the key as a JSON pointer) and the default is kept for that key. The file is never
// rewritten, so a broken one never stops the game from starting. Secret values never appear in a
// message or in toRedactedJson().
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxValueLength = 2048;  // characters

    // What a value must look like beyond being a string.
    enum class Form { Text, Secret, WebAddress, Choice, Number };

    struct Entry {
        const char* key;
        const char* defaultValue;
        Form form = Form::Text;
        const char* choices = "";  // Form::Choice: the allowed values, separated by '|'
        // Form::Number: a whole number from `minimum` to `maximum`, as a JSON number or its digits.
        long long minimum = 0;
        long long maximum = 0;
        bool secret() const { return form == Form::Secret; }
        bool number() const { return form == Form::Number; }
    };
    // Every known key with its default, in a fixed order.
    static std::span<const Entry> entries();

    Settings();  // the compiled-in defaults
    static Settings load(const std::filesystem::path& file);
    // The settings a file of that text gives; `file` names it in messages.
    static Settings parse(std::string_view text, const std::filesystem::path& file);

    // The installed settings, else the compiled-in defaults.
    static const Settings& get();
    // The caller keeps ownership and uninstalls (null) before destroying it.
    static void install(const Settings* settings) { installed_ = settings; }

    // The settings by name: the encryption pair (secrets), service and page addresses, ad identifiers.
    const std::string& encryptionPassword() const { return value("encryptionPassword"); }
    const std::string& encryptionSalt() const { return value("encryptionSalt"); }
    const std::string& storePageUrl() const { return value("storePageUrl"); }
    const std::string& versionUrl() const { return value("versionUrl"); }
    const std::string& promoServiceUrl() const { return value("promoServiceUrl"); }
    const std::string& connectivityUrl() const { return value("connectivityUrl"); }
    const std::string& timeServerUrl() const { return value("timeServerUrl"); }
    const std::string& promoAccount() const { return value("promoAccount"); }
    const std::string& adAppId() const { return value("adAppId"); }
    const std::string& adUnitId() const { return value("adUnitId"); }
    const std::string& facebookPageUrl() const { return value("facebookPageUrl"); }
    const std::string& instagramPageUrl() const { return value("instagramPageUrl"); }
    // "online": ads load; "offline": the ad network cannot be reached; "noFill": it answers
    // without an ad.
    const std::string& adNetwork() const { return value("adNetwork"); }
    // "on" shows the main menu's development buttons (open every level, clear the stored data).
    bool developerMenu() const { return value("developerMenu") == "on"; }

    // Limits of every HTTP request (see docs/online.md).
    long long httpConnectTimeoutMs() const { return number("httpConnectTimeoutMs"); }
    long long httpTimeoutMs() const { return number("httpTimeoutMs"); }
    long long httpMaxBodyBytes() const { return number("httpMaxBodyBytes"); }
    long long httpMaxRedirects() const { return number("httpMaxRedirects"); }
    // A PEM file of the certificate authorities to trust instead of the system's; empty for the
    // system's.
    const std::string& httpCaFile() const { return value("httpCaFile"); }

    // Developer settings of the coin-pack purchases (docs/store-and-rewards.md): "desktop" (no store
    // sells coin packs here; every purchase is unavailable) or "test" (a stand-in store that
    // answers as testPurchaseOutcome says: "success", "cancel" or "fail").
    const std::string& purchaseService() const { return value("purchaseService"); }
    const std::string& testPurchaseOutcome() const { return value("testPurchaseOutcome"); }

    // Any key by name; nullopt for a key that is not a setting.
    std::optional<std::string> getString(std::string_view key) const;
    // Sets a known key in memory (tests, command-line overrides); false for an unknown key or a
    // number setting given a value outside its range, or a value that is not one of its choices.
    bool set(std::string_view key, std::string value);

    // Whether the settings file (or set()) gave this key a value of its own, even one equal to
    // the built-in default; false for keys left at their default and for unknown keys.
    bool isGiven(std::string_view key) const { return given_.contains(key); }

    // Problems found while loading, one message each; empty when the file was fine or missing.
    const std::vector<std::string>& errors() const { return errors_; }
    // The file the settings were loaded from (empty for the defaults).
    const std::filesystem::path& file() const { return file_; }

    // All settings for reports, secrets masked.
    nlohmann::json toRedactedJson() const;

  private:
    const std::string& value(std::string_view key) const;
    long long number(std::string_view key) const;
    // The settings the document that `read` gives (it throws JsonError when there is none).
    static Settings from(const std::filesystem::path& file, const std::function<JsonDocument()>& read);
    void apply(const JsonCursor& document);
    // The value an entry takes from the file; throws JsonError naming the place when it is wrong.
    static std::string checkedValue(const Entry& entry, const JsonCursor& value);
    void fail(std::string message);

    std::map<std::string, std::string, std::less<>> values_;
    std::set<std::string, std::less<>> given_;
    std::vector<std::string> errors_;
    std::filesystem::path file_;

    static inline const Settings* installed_ = nullptr;
};
