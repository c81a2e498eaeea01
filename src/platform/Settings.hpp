#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's settings: service addresses, the store page, ad identifiers, the HTTP limits and the
// encrypting preference layer's password and salt. They live in one JSON object file,
// settings.json in the data folder, whose members override compiled-in defaults:
//   { "storePageUrl": "https://...", "adAppId": "...", "httpTimeoutMs": 5000 }
// A missing file means the defaults. A file that cannot be read or is not a JSON object, a value
// that is not a string, a number setting that is not a whole number in its range, a secret left
// empty or an unknown key is reported (stderr and errors(), naming the file and the key) and the
// default is kept for that key; the file is never rewritten. Secret values never appear in a
// message or in toRedactedJson().
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";

    struct Entry {
        const char* key;
        const char* defaultValue;
        bool secret = false;
        // A whole number from `minimum` to `maximum`, written as a JSON number or as its digits.
        bool number = false;
        long long minimum = 0;
        long long maximum = 0;
        // One of these words, separated by "|" ("desktop|test"); null for free text.
        const char* choices = nullptr;
    };
    // Every known key with its default, in a fixed order.
    static std::span<const Entry> entries();

    Settings();  // the compiled-in defaults
    static Settings load(const std::filesystem::path& file);

    // The installed settings, else the compiled-in defaults.
    static const Settings& get();
    // The caller keeps ownership and uninstalls (null) before destroying it.
    static void install(const Settings* settings) { installed_ = settings; }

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

    // Problems found while loading, one message each; empty when the file was fine or missing.
    const std::vector<std::string>& errors() const { return errors_; }
    // The file the settings were loaded from (empty for the defaults).
    const std::filesystem::path& file() const { return file_; }

    // All settings for reports, secrets masked.
    nlohmann::json toRedactedJson() const;

  private:
    const std::string& value(std::string_view key) const;
    long long number(std::string_view key) const;
    void apply(const nlohmann::json& document);
    void fail(std::string message);

    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> errors_;
    std::filesystem::path file_;

    static inline const Settings* installed_ = nullptr;
};
