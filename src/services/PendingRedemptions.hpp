#pragma once

#include <string>
#include <vector>

// The promo-code redemptions sent and not yet answered, kept in the preference store (one JSON
// list under kKey) from the moment a redemption is sent until its answer has been applied. Each
// has the id the game sent with it; the service answers a repeated id as it answered the first
// time, without spending another use, so a redemption whose answer was lost (the menu left, the
// game closed or the network gone while it was on its way) is sent again when the game next
// opens its menu and its coins are not lost. At most kMaxEntries are kept; the oldest goes first.
class PendingRedemptions {
  public:
    static constexpr const char* kKey = "PendingPromoRedemptions";
    static constexpr size_t kMaxEntries = 16;

    struct Entry {
        std::string request;
        std::string code;
    };

    // Stores a new redemption of `code` under a fresh random id; the entry.
    static Entry add(const std::string& code);
    // The redemption of that id is answered: it goes from the list.
    static void remove(const std::string& request);
    // Oldest first; an entry that cannot be read is left out.
    static std::vector<Entry> all();

    // 32 hexadecimal digits from the system's secure random source: an id no other player's game
    // makes, which the engine's seeded source (the same for two runs of one seed) cannot promise.
    static std::string newRequestId();

  private:
    static void store(const std::vector<Entry>& entries);
};
