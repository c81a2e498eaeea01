#pragma once

#include <string>
#include <string_view>

class PreferenceStore;

// The preference API the game code calls, the way a phone engine offers it: static, typed reads
// with a default and immediate writes, over the one installed PreferenceStore.
// With no store installed (a test that does not need one), reads give the default and writes do
// nothing. Main thread only.
class PlayerPrefs {
  public:
    // Makes `store` the one the facade uses (null uninstalls). The caller keeps ownership and must
    // uninstall it before destroying it.
    static void install(PreferenceStore* store) { store_ = store; }
    static PreferenceStore* store() { return store_; }

    // The installed store's reads and writes (see PreferenceStore); a write that fails is reported by the
    // store.
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

  private:
    static inline PreferenceStore* store_ = nullptr;
};
