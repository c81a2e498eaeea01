/*
 * Keeps the unanswered promo-code redemptions as a JSON list in the player preferences. Both add
 * and remove read the whole list, change it and write it back, so an item that all() skipped as
 * malformed also vanishes from the store at the next write.
 */
#include "services/PendingRedemptions.hpp"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.hpp"

std::string PendingRedemptions::newRequestId() {
    unsigned char bytes[16];
    if (sodium_init() < 0) randombytes_stir();  // cannot fail in practice; the source still serves
    randombytes_buf(bytes, sizeof bytes);
    char text[sizeof bytes * 2 + 1];
    sodium_bin2hex(text, sizeof text, bytes, sizeof bytes);
    return text;
}

std::vector<PendingRedemptions::Entry> PendingRedemptions::all() {
    std::vector<Entry> entries;
    // With exceptions off, broken text parses to a discarded value, which is not an array and so
    // yields an empty list.
    const nlohmann::json list = nlohmann::json::parse(PlayerPrefs::GetString(kKey, "[]"), nullptr, false);
    if (!list.is_array()) return entries;
    for (const nlohmann::json& item : list) {
        if (!item.is_object() || !item.contains("request") || !item.contains("code") ||
            !item["request"].is_string() || !item["code"].is_string())
            continue;
        entries.push_back({item["request"].get<std::string>(), item["code"].get<std::string>()});
    }
    return entries;
}

void PendingRedemptions::store(const std::vector<Entry>& entries) {
    // An empty list is stored as no key at all, which all() reads back as "[]".
    if (entries.empty()) return PlayerPrefs::DeleteKey(kKey);
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& entry : entries) list.push_back({{"request", entry.request}, {"code", entry.code}});
    PlayerPrefs::SetString(kKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

PendingRedemptions::Entry PendingRedemptions::add(const std::string& code) {
    std::vector<Entry> entries = all();
    Entry entry{newRequestId(), code};
    entries.push_back(entry);
    // With 16 entries stored, the new one makes 17 and the range up to end() - 16 covers just the
    // first, oldest one.
    if (entries.size() > kMaxEntries) entries.erase(entries.begin(), entries.end() - kMaxEntries);
    store(entries);
    return entry;
}

void PendingRedemptions::remove(const std::string& request) {
    std::vector<Entry> entries = all();
    std::erase_if(entries, [&request](const Entry& e) { return e.request == request; });
    store(entries);
}
