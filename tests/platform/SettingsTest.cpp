/*
 * Checks how settings are put together from compiled-in defaults, a JSON file and values set in
 * code, and what is reported when part of that is wrong. The loading tests read a settings.json
 * from a temporary directory and compare the getters with a default-constructed Settings or a
 * literal. A bad value costs only its own key: it leaves an error naming the file and the key
 * while good neighbours still apply, whereas a document that cannot be parsed or is not an object
 * leaves the defaults. One test swaps the process-wide instance and puts it back for the tests
 * after it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.hpp"
#include "platform/Settings.hpp"

namespace fs = std::filesystem;

namespace {

// The stream is a temporary destroyed at the end of the statement, which flushes and closes the
// file, so the text is there before a test goes on to load it. Binary mode keeps the bytes as
// given, so a later byte comparison holds.
void writeText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string allErrors(const Settings& settings) {
    std::string text;
    for (const auto& error : settings.errors()) text += error + "\n";
    return text;
}

}  // namespace

TEST(SettingsTest, MissingFileGivesTheCompiledInDefaults) {
    TempDir dir;
    const Settings settings = Settings::load(dir / "settings.json");
    EXPECT_TRUE(settings.errors().empty());
    EXPECT_EQ(settings.storePageUrl(), "https://ferrowin.example/store");
    EXPECT_EQ(settings.encryptionPassword().size(), 4u);
    EXPECT_EQ(settings.encryptionSalt().size(), 8u);
    // Runs over the table itself, so a setting added later is covered without a change here; one
    // with an empty default fails until it is named among the exceptions.
    for (const auto& entry : Settings::entries()) {
        SCOPED_TRACE(entry.key);
        EXPECT_EQ(settings.getString(entry.key), entry.defaultValue);
        // The settings whose empty default means something: the system's certificate authorities,
        // and no version document or promo service of the game's own.
        if (std::string_view(entry.key) != "httpCaFile" && std::string_view(entry.key) != "versionUrl" &&
            std::string_view(entry.key) != "promoServiceUrl") {
            EXPECT_FALSE(std::string(entry.defaultValue).empty());
        }
    }
    // An unknown key gives an empty result, which can be told apart from a setting whose value is
    // the empty string.
    EXPECT_FALSE(settings.getString("noSuchKey"));
    EXPECT_FALSE(fs::exists(dir / "settings.json"));  // nothing written
}

TEST(SettingsTest, FileValuesOverrideDefaultsKeyByKey) {
    TempDir dir;
    writeText(
        dir / "settings.json",
        R"({"versionUrl": "http://127.0.0.1:8080/v.txt", "encryptionPassword": "abcd", "adUnitId": "u/1"})");
    const Settings settings = Settings::load(dir / "settings.json");
    EXPECT_TRUE(settings.errors().empty()) << allErrors(settings);
    EXPECT_EQ(settings.versionUrl(), "http://127.0.0.1:8080/v.txt");
    EXPECT_EQ(settings.encryptionPassword(), "abcd");
    EXPECT_EQ(settings.adUnitId(), "u/1");
    EXPECT_EQ(settings.storePageUrl(), "https://ferrowin.example/store");
}

TEST(SettingsTest, MalformedFileIsAnErrorNamingTheFileWithoutQuotingSecrets) {
    TempDir dir;
    const fs::path file = dir / "settings.json";
    const std::string text = "{\n  \"storePageUrl\": \"https://shop\",\n  \"encryptionSalt\": \"s3cr3tSa";
    writeText(file, text);
    const Settings settings = Settings::load(file);
    ASSERT_EQ(settings.errors().size(), 1u);
    const std::string& error = settings.errors()[0];
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    // The JSON library's own parse messages quote the last token read, here the start of the salt,
    // so the reported text has to leave that part out.
    EXPECT_EQ(error.find("s3cr3t"), std::string::npos) << error;
    EXPECT_EQ(settings.storePageUrl(), "https://ferrowin.example/store");  // nothing half-applied
    EXPECT_EQ(readText(file), text);                                       // and nothing overwritten
}

TEST(SettingsTest, BadEntriesAreErrorsNamingTheKeyAndKeepTheirDefault) {
    TempDir dir;
    const fs::path file = dir / "settings.json";
    // Four of the five entries are refused: a number where text belongs, an empty password, an
    // array, and a misspelt key. The fifth is good and must apply all the same.
    writeText(file, R"({"adAppId": 42, "encryptionPassword": "", "encryptionSalt": ["x"],
                        "storePageUrl": "https://shop", "storePageUlr": "typo"})");
    const Settings settings = Settings::load(file);
    const std::string errors = allErrors(settings);
    ASSERT_EQ(settings.errors().size(), 4u) << errors;
    for (const char* key : {"/adAppId: ", "/encryptionPassword: ", "/encryptionSalt: ", "/storePageUlr: "})
        EXPECT_NE(errors.find(key), std::string::npos) << key << " not named in:\n" << errors;
    for (const auto& error : settings.errors())
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(settings.adAppId(), Settings().adAppId());
    EXPECT_EQ(settings.encryptionPassword(), Settings().encryptionPassword());
    EXPECT_EQ(settings.encryptionSalt(), Settings().encryptionSalt());
    EXPECT_EQ(settings.storePageUrl(), "https://shop");
}

TEST(SettingsTest, NonObjectDocumentIsAnError) {
    TempDir dir;
    // The array is valid JSON and even holds a key and a value side by side, so it is the
    // document's type that is refused, not its syntax.
    writeText(dir / "settings.json", R"(["storePageUrl", "https://shop"])");
    const Settings settings = Settings::load(dir / "settings.json");
    ASSERT_EQ(settings.errors().size(), 1u);
    EXPECT_EQ(settings.storePageUrl(), "https://ferrowin.example/store");
}

TEST(SettingsTest, InstalledSettingsAreTheOnesServicesSee) {
    Settings custom;
    ASSERT_TRUE(custom.set("promoServiceUrl", "http://127.0.0.1:9/promo"));
    EXPECT_FALSE(custom.set("noSuchKey", "x"));
    Settings::install(&custom);
    EXPECT_EQ(Settings::get().promoServiceUrl(), "http://127.0.0.1:9/promo");
    // An EXPECT that fails does not leave the test, so this line is reached either way and the
    // custom settings are taken out before their object goes away.
    Settings::install(nullptr);
    EXPECT_EQ(Settings::get().promoServiceUrl(), Settings().promoServiceUrl());
}

TEST(SettingsTest, RedactedDumpMasksEverySecret) {
    Settings settings;
    settings.set("encryptionPassword", "pw42");
    settings.set("encryptionSalt", "saltsalt");
    const std::string dump = settings.toRedactedJson().dump();
    EXPECT_EQ(dump.find("pw42"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("saltsalt"), std::string::npos) << dump;
    // A value that is no secret must still be readable, or an empty dump would pass the two checks
    // above.
    EXPECT_NE(dump.find(settings.storePageUrl()), std::string::npos) << dump;
}

TEST(SettingsTest, NumberSettingsTakeWholeNumbersInTheirRangeOnly) {
    TempDir dir;
    // A whole number counts whether it is written as a JSON number (250) or as text ("100"). 0
    // lies under the lower bound of 1 and "many" is no number, which makes the two errors expected
    // below.
    writeText(dir / "settings.json",
              R"({"httpTimeoutMs": 250, "httpConnectTimeoutMs": "100", "httpMaxBodyBytes": 0,
                  "httpMaxRedirects": "many", "httpCaFile": "/tmp/ca.pem"})");
    const Settings settings = Settings::load(dir / "settings.json");
    EXPECT_EQ(settings.httpTimeoutMs(), 250);
    EXPECT_EQ(settings.httpConnectTimeoutMs(), 100);
    EXPECT_EQ(settings.httpMaxBodyBytes(), Settings().httpMaxBodyBytes()) << "0 is below the range";
    EXPECT_EQ(settings.httpMaxRedirects(), Settings().httpMaxRedirects());
    EXPECT_EQ(settings.httpCaFile(), "/tmp/ca.pem");
    ASSERT_EQ(settings.errors().size(), 2u) << allErrors(settings);
    EXPECT_NE(allErrors(settings).find("/httpMaxBodyBytes: must be a whole number from 1 to 1073741824"),
              std::string::npos)
        << allErrors(settings);

    Settings custom;
    // set answers a bad value with false; "3s" shows that the whole text has to be a number, not
    // just its start.
    EXPECT_FALSE(custom.set("httpTimeoutMs", "-5"));
    EXPECT_FALSE(custom.set("httpTimeoutMs", "3s"));
    EXPECT_TRUE(custom.set("httpTimeoutMs", "300"));
    EXPECT_EQ(custom.httpTimeoutMs(), 300);
}

TEST(SettingsTest, WebAddressesAndChoicesMustHaveTheirForm) {
    TempDir dir;
    const fs::path file = dir / "settings.json";
    // facebookPageUrl has a scheme other than the web's, storePageUrl has none at all and
    // adNetwork is not one of its three words: three errors. The https address and the word "on"
    // are accepted.
    writeText(file,
              R"({"facebookPageUrl": "file:///etc/passwd", "instagramPageUrl": "https://insta.example/fw",
                        "storePageUrl": "--help", "adNetwork": "sometimes", "developerMenu": "on"})");
    const Settings settings = Settings::load(file);
    const std::string errors = allErrors(settings);
    ASSERT_EQ(settings.errors().size(), 3u) << errors;
    for (const char* named : {"/facebookPageUrl:", "/storePageUrl:", "/adNetwork:", "online|offline|noFill"})
        EXPECT_NE(errors.find(named), std::string::npos) << named << " not named in:\n" << errors;
    EXPECT_EQ(settings.facebookPageUrl(), Settings().facebookPageUrl());
    EXPECT_EQ(settings.storePageUrl(), Settings().storePageUrl());
    EXPECT_EQ(settings.instagramPageUrl(), "https://insta.example/fw");
    EXPECT_EQ(settings.adNetwork(), "online");
    EXPECT_TRUE(settings.developerMenu());
    EXPECT_FALSE(Settings().developerMenu()) << "off unless asked for";
}

TEST(SettingsTest, ChoiceSettingsTakeOneOfTheirWordsOnly) {
    TempDir dir;
    writeText(dir / "settings.json", R"({"purchaseService": "test", "testPurchaseOutcome": "sometimes"})");
    const Settings settings = Settings::load(dir / "settings.json");
    EXPECT_EQ(settings.purchaseService(), "test");
    EXPECT_EQ(settings.testPurchaseOutcome(), "success");
    ASSERT_EQ(settings.errors().size(), 1u) << allErrors(settings);
    EXPECT_NE(allErrors(settings).find("/testPurchaseOutcome: must be one of success|cancel|fail"),
              std::string::npos)
        << allErrors(settings);
    EXPECT_EQ(Settings().purchaseService(), "desktop") << "no store sells coin packs on the desktop";
}
