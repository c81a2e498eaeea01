#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

// The promo codes of the service, in one SQLite file: each code with the value text it grants
// ("250 coins"), an optional expiry (a Unix time; the code works before that second) and how many
// redemptions it allows in all; a code can be revoked. Every statement binds its values, and a
// redemption is one transaction, so two players racing for a code's last use cannot both get it.
// Safe to use from several threads.
class PromoCodeStore {
  public:
    struct Code {
        std::string code;
        std::string value;
        std::optional<int64_t> expiresAt;
        int64_t maxRedemptions = 1;
        int64_t redemptions = 0;
        bool revoked = false;
    };
    // RequestReused: the request id was spent on another code.
    enum class Outcome { Redeemed, Unknown, Expired, UsedUp, Revoked, RequestReused };
    struct Redemption {
        Outcome outcome = Outcome::Unknown;
        std::string value;  // when Redeemed
    };

    // Opens (and if need be creates) the file; throws std::runtime_error naming it when it cannot.
    explicit PromoCodeStore(const std::filesystem::path& file);
    ~PromoCodeStore();
    PromoCodeStore(const PromoCodeStore&) = delete;
    PromoCodeStore& operator=(const PromoCodeStore&) = delete;

    // False with `error` set when the code exists already or the write failed.
    bool add(const Code& code, std::string& error);
    std::vector<Code> list() const;
    // False when there is no such code.
    bool revoke(const std::string& code);
    // Uses the code once at Unix time `now`, when it is known, not revoked, not expired and not
    // used up (checked in that order). A non-empty `requestId` is the game's id of this attempt:
    // a use spent under it is recorded, and the same id again gets the same value without
    // spending another use (a retry after an answer that never arrived).
    Redemption redeem(const std::string& code, int64_t now, const std::string& requestId = "");

  private:
    void exec(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
};
