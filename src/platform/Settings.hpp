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

class JsonCursor;

// The game's settings: service addresses, the store page, ad identifiers and the encrypting
// preference layer's password and salt. They live in one JSON object file, settings.json in the
// data folder, whose members override compiled-in defaults:
//   { "storePageUrl": "https://...", "adAppId": "..." }
// A missing file means the defaults. A file that cannot be read as a whole (not a regular file,
// larger than kMaxFileBytes, not JSON, a key given twice, not an object) is reported and none of
// it is applied. A value that is not a string, longer than kMaxValueLength, a secret left empty
// or an unknown key is reported (stderr and errors(), naming the file and the key as a JSON
// pointer) and the default is kept for that key. The file is never rewritten, so a broken one
// never stops the game from starting. Secret values never appear in a message or in
// toRedactedJson().
class Settings {
  public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr size_t kMaxFileBytes = 64 * 1024;
    static constexpr size_t kMaxValueLength = 2048;  // characters

    struct Entry {
        const char* key;
        const char* defaultValue;
        bool secret;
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
    const std::string& adAppId() const { return value("adAppId"); }
    const std::string& adUnitId() const { return value("adUnitId"); }

    // Any key by name; nullopt for a key that is not a setting.
    std::optional<std::string> getString(std::string_view key) const;
    // Sets a known key in memory (tests, command-line overrides); false for an unknown key.
    bool set(std::string_view key, std::string value);

    // Problems found while loading, one message each; empty when the file was fine or missing.
    const std::vector<std::string>& errors() const { return errors_; }
    // The file the settings were loaded from (empty for the defaults).
    const std::filesystem::path& file() const { return file_; }

    // All settings for reports, secrets masked.
    nlohmann::json toRedactedJson() const;

  private:
    const std::string& value(std::string_view key) const;
    void apply(const JsonCursor& document);
    void fail(std::string message);

    std::map<std::string, std::string, std::less<>> values_;
    std::vector<std::string> errors_;
    std::filesystem::path file_;

    static inline const Settings* installed_ = nullptr;
};
