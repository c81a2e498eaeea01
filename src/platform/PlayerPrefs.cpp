#include "platform/PlayerPrefs.hpp"

#include "platform/PreferenceStore.hpp"

// Failed writes are reported by the store itself (stderr and lastError); the game's API has no
// way to hear about them, as on the phone.

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (store_ != nullptr) store_->setInt(key, value);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return store_ != nullptr ? store_->getInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (store_ != nullptr) store_->setFloat(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return store_ != nullptr ? store_->getFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (store_ != nullptr) store_->setString(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return store_ != nullptr ? store_->getString(key, defaultValue) : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return store_ != nullptr && store_->hasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (store_ != nullptr) store_->deleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    if (store_ != nullptr) store_->deleteAll();
}
