/*
 * Turns an argument list into one operation on a promo-code store and reports the outcome as text
 * and an exit code. run picks the option names its command accepts, optionsOf gathers them into a
 * map, and codeToAdd or serveOptions converts that map into typed settings before the store is
 * constructed. The helpers report a wrong command line by throwing UsageError, so a value that
 * comes back from them has passed its checks. Only run catches exceptions and turns them into exit
 * codes.
 */
#include "server/PromoCommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "server/PromoCodeStore.hpp"
#include "server/PromoServer.hpp"

namespace {
constexpr size_t kGameCodeLength = 17;   // the longest code the game's input accepts
constexpr size_t kMaxValueLength = 200;  // the longest value text the game reads

// A wrong command line; the message names the option.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "--name value" pairs after the command word; each option at most once.
std::map<std::string, std::string> optionsOf(const std::vector<std::string>& args,
                                             const std::vector<std::string>& known) {
    // Names are looked for at odd positions only, because args[0] is the command word. The word
    // after a name is taken as its value whatever it looks like, so "--value --db" stores the text
    // "--db" and does not start a new option.
    std::map<std::string, std::string> options;
    for (size_t i = 1; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw UsageError("unknown option \"" + name + "\" for " + args[0]);
        // The name is checked first, so a stray last word is reported as an unknown option and not
        // as one without a value.
        if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
        // emplace leaves an existing entry alone and returns false, which is how a repeated option
        // is noticed.
        if (!options.emplace(name, args[i + 1]).second)
            throw UsageError("option " + name + " is given twice");
    }
    return options;
}

// The result refers into the map, so the map must outlive it and keep that entry. Only absence is
// refused here; an empty value is returned as it is.
const std::string& required(const std::map<std::string, std::string>& options, const std::string& name) {
    auto found = options.find(name);
    if (found == options.end()) throw UsageError("option " + name + " is missing");
    return found->second;
}

// The fallback is returned without a range check, so callers pass one that already suits them.
// Both bounds are inclusive.
long long wholeNumber(const std::map<std::string, std::string>& options, const std::string& name,
                      long long fallback, long long minimum, long long maximum) {
    auto found = options.find(name);
    if (found == options.end()) return fallback;
    const std::string& text = found->second;
    long long number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars skips no blanks and takes no plus sign. "12x" stops before the end of the text,
    // an empty text and an overflowing number set ec, and each of these ends in the same message.
    if (ec != std::errc() || end != text.data() + text.size() || number < minimum || number > maximum)
        throw UsageError("option " + name + " takes a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not \"" + text + "\"");
    return number;
}

bool hasControlOrSpace(const std::string& text, bool spaceAllowed) {
    return std::any_of(text.begin(), text.end(), [spaceAllowed](char c) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters, which would refuse UTF-8 text. A tab or line break is refused even
        // when spaces are allowed.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || (!spaceAllowed && u == ' ');
    });
}

// The first second after the UTC day YYYY-MM-DD.
int64_t endOfDay(const std::string& date) {
    std::tm day{};
    std::istringstream in(date);
    in >> std::get_time(&day, "%Y-%m-%d");
    // fail() is asked before peek(), since peeking at a stream already at its end can set the fail
    // bit itself. peek() catches text after the date, and the length check refuses unpadded forms
    // such as 2025-1-5.
    if (in.fail() || in.peek() != EOF || date.size() != 10)
        throw UsageError("option --expires takes a date YYYY-MM-DD, not \"" + date + "\"");
    // get_time accepts day 30 for February, and timegm then normalises the fields in place:
    // 2025-02-30 becomes March 2, so tm_mon goes from 1 to 2. Comparing months is enough because a
    // day of at most 31 can spill only into the next month.
    const int month = day.tm_mon;
    const int64_t start = timegm(&day);
    if (day.tm_mon != month) throw UsageError("option --expires: there is no day " + date);  // 2025-02-30
    // Unix time gives every UTC day 86400 seconds. For 2025-01-01 the start is 1735689600 and the
    // result 1735776000, an exclusive bound that matches the >= in stateOf.
    return start + 86400;
}

std::string utcText(int64_t unix) {
    std::time_t time = static_cast<std::time_t>(unix);
    std::tm parts{};
    gmtime_r(&time, &parts);
    std::ostringstream out;
    out << std::put_time(&parts, "%Y-%m-%d %H:%M:%S UTC");
    return out.str();
}

// A value that grants coins ("250 coins": what is left of it without "coins") grants a positive
// whole number of them that fits the game's balance; a value without "coins" (a skin) grants none.
bool grantsSensibleCoins(const std::string& value) {
    if (value.find("coins") == std::string::npos) return true;
    std::string rest = value;
    // The search goes on from where the word was cut out, so a "coins" formed by joining the text
    // on both sides is not removed, and its letters then fail the number check.
    for (size_t at = rest.find("coins"); at != std::string::npos; at = rest.find("coins", at))
        rest.erase(at, 5);
    // Blanks go everywhere, also between digits: "1 000 coins" is read as 1000.
    std::erase_if(rest, [](unsigned char c) { return std::isspace(c); });
    // from_chars knows no plus sign, so a single leading one is dropped; "++5" still fails.
    if (rest.starts_with('+')) rest.erase(0, 1);
    // The type sets the upper limit: "3000000000 coins" overflows a 32-bit int, from_chars reports
    // it and the value is refused. "0 coins" and "-5 coins" parse but fail the test for a positive
    // number.
    int coins = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), coins);
    return ec == std::errc() && end == rest.data() + rest.size() && coins > 0;
}

PromoCodeStore::Code codeToAdd(const std::map<std::string, std::string>& options) {
    // Options are checked in a fixed order and the first wrong one throws, so the user hears of
    // one problem at a time.
    PromoCodeStore::Code code;
    code.code = required(options, "--code");
    if (code.code.empty() || code.code.size() > kGameCodeLength || code.code.find('-') == std::string::npos ||
        hasControlOrSpace(code.code, false))
        throw UsageError("option --code: \"" + code.code +
                         "\" is not a code the game can send (at most 17 characters, a '-' among them, no "
                         "white space)");
    code.value = required(options, "--value");
    if (code.value.empty() || code.value.size() > kMaxValueLength || hasControlOrSpace(code.value, true))
        throw UsageError("option --value takes a text of 1 to 200 characters without control characters");
    if (!grantsSensibleCoins(code.value))
        throw UsageError("option --value: \"" + code.value +
                         "\" must grant a positive whole number of coins (\"250 coins\")");
    // Without --uses a code can be redeemed once.
    code.maxRedemptions = wholeNumber(options, "--uses", 1, 1, 1'000'000'000);
    if (options.count("--expires") && options.count("--expires-at"))
        throw UsageError("give either --expires or --expires-at, not both");
    if (options.count("--expires")) code.expiresAt = endOfDay(options.at("--expires"));
    // The given second is the first one at which the code counts as expired, the same meaning
    // endOfDay gives to --expires.
    if (options.count("--expires-at"))
        code.expiresAt = wholeNumber(options, "--expires-at", 0, 0, 253'402'300'799LL);  // up to year 9999
    return code;
}

std::string stateOf(const PromoCodeStore::Code& code, int64_t now) {
    // The order decides what is shown when several states apply: a revoked code that is also past
    // its end and used up reads "revoked".
    if (code.revoked) return "revoked";
    if (code.expiresAt && now >= *code.expiresAt) return "expired";
    if (code.redemptions >= code.maxRedemptions) return "used up";
    return "active";
}

void printList(const std::vector<PromoCodeStore::Code>& codes, std::ostream& out) {
    if (codes.empty()) {
        out << "no promo codes\n";
        return;
    }
    // The clock is read once, so all rows are judged at the same moment.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    // The starting widths are the lengths of the headings CODE and VALUE, so short entries cannot
    // make a column narrower than its heading.
    size_t codeWidth = 4, valueWidth = 5;
    for (const auto& code : codes) {
        codeWidth = std::max(codeWidth, code.code.size());
        valueWidth = std::max(valueWidth, code.value.size());
    }
    auto row = [&](const std::string& c, const std::string& v, const std::string& used,
                   const std::string& until, const std::string& state) {
        // setw holds for the next item only and is repeated for each column. The width of 25 fits
        // the 23 characters of utcText and a gap of two; a longer text is not cut but pushes the
        // rest of its row to the right.
        out << std::left << std::setw(static_cast<int>(codeWidth) + 2) << c
            << std::setw(static_cast<int>(valueWidth) + 2) << v << std::setw(14) << used << std::setw(25)
            << until << state << "\n";
    };
    row("CODE", "VALUE", "USED", "VALID UNTIL", "STATE");
    for (const auto& code : codes)
        row(code.code, code.value,
            std::to_string(code.redemptions) + "/" + std::to_string(code.maxRedemptions),
            code.expiresAt ? utcText(*code.expiresAt) : "no end", stateOf(code, now));
}

PromoServer::Options serveOptions(const std::map<std::string, std::string>& options, std::ostream& log) {
    // The defaults live in PromoServer::Options. Each number passes its own default as the
    // fallback, so an absent option changes nothing.
    PromoServer::Options settings;
    if (options.count("--host")) settings.host = options.at("--host");
    settings.port = static_cast<int>(wholeNumber(options, "--port", settings.port, 0, 65535));
    if (options.count("--account")) settings.account = options.at("--account");
    // redeem refuses longer account names in requests, so a server set up with one could never
    // match any request.
    if (settings.account.empty() || settings.account.size() > PromoServer::kMaxAccountLength)
        throw UsageError("option --account takes a name of 1 to 64 characters");
    // The upper limits also keep the rate limiter's arithmetic in range: 1000000 attempts times a
    // window of 86400000 ms is 8.64e13 credits, well inside 64 bits.
    settings.rateBurst = static_cast<int>(wholeNumber(options, "--rate", settings.rateBurst, 1, 1'000'000));
    settings.rateWindowSeconds =
        static_cast<int>(wholeNumber(options, "--rate-window", settings.rateWindowSeconds, 1, 86'400));
    if (options.count("--allow-origin")) {
        std::string error;
        if (!CorsPolicy::parseList(options.at("--allow-origin"), settings.allowedOrigins, error))
            throw UsageError("option --allow-origin: " + error);
    }
    // Only the address is kept, so the stream must outlive the server that gets these settings.
    settings.log = &log;
    return settings;
}

int serve(const PromoServer::Options& settings, PromoCodeStore& store, std::ostream& out, std::ostream& err,
          const PromoCommandLine::ServeLoop& serveLoop) {
    PromoServer server(store, settings);
    std::string error;
    // The returned port is printed below in place of the requested one, because port 0 lets the
    // system choose.
    const int port = server.bind(error);
    if (port < 0) {
        err << "ferrowin-promo-server: " << error << "\n";
        return 1;
    }
    out << "ferrowin-promo-server: serving account \"" << settings.account << "\" on http://" << settings.host
        << ":" << port << "/ (" << settings.rateBurst << " redeem attempts per address per "
        << settings.rateWindowSeconds << " s)\n"
        << std::flush;
    // This call blocks for as long as the loop serves, which is why the line above is flushed
    // first: buffered text could stay unseen until shutdown.
    serveLoop(server);
    return 0;
}
}  // namespace

std::string PromoCommandLine::usage() {
    return "usage:\n"
           "  ferrowin-promo-server serve  --db FILE [--host ADDRESS] [--port N] [--account NAME]\n"
           "                               [--rate N] [--rate-window SECONDS] [--allow-origin ORIGIN,...]\n"
           "  ferrowin-promo-server add    --db FILE --code CODE --value TEXT [--uses N]\n"
           "                               [--expires YYYY-MM-DD | --expires-at UNIX-SECONDS]\n"
           "  ferrowin-promo-server list   --db FILE\n"
           "  ferrowin-promo-server revoke --db FILE --code CODE\n";
}

int PromoCommandLine::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const ServeLoop& serveLoop) {
    // Help is recognised only as the first word. Asked for, it goes to the normal output with exit
    // code 0; an empty command line gets the same text on the error stream with code 2.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        (args.empty() ? err : out) << usage();
        return args.empty() ? 2 : 0;
    }
    try {
        const std::string& command = args[0];
        std::map<std::string, std::string> options;
        if (command == "serve")
            options = optionsOf(
                args, {"--db", "--host", "--port", "--account", "--rate", "--rate-window", "--allow-origin"});
        else if (command == "add")
            options = optionsOf(args, {"--db", "--code", "--value", "--uses", "--expires", "--expires-at"});
        else if (command == "list")
            options = optionsOf(args, {"--db"});
        else if (command == "revoke")
            options = optionsOf(args, {"--db", "--code"});
        else
            throw UsageError("unknown command \"" + command + "\"");
        // This refers into options, which is not changed after this point.
        const std::string& file = required(options, "--db");
        // Everything about the command line is checked before the file is touched.
        std::optional<PromoCodeStore::Code> toAdd;
        std::optional<PromoServer::Options> toServe;
        if (command == "add") toAdd = codeToAdd(options);
        // Called only for its exception; it also guarantees that options.at("--code") finds an
        // entry below.
        if (command == "revoke") required(options, "--code");
        if (command == "serve") toServe = serveOptions(options, out);

        PromoCodeStore store(file);
        if (toServe) return serve(*toServe, store, out, err, serveLoop);
        if (command == "list") {
            printList(store.list(), out);
            return 0;
        }
        if (command == "revoke") {
            if (!store.revoke(options.at("--code"))) {
                err << "ferrowin-promo-server: no code \"" << options.at("--code") << "\"\n";
                return 1;
            }
            out << "revoked " << options.at("--code") << "\n";
            return 0;
        }
        // Only "add" gets this far, since the other commands have returned, so toAdd is set.
        std::string error;
        if (!store.add(*toAdd, error)) {
            err << "ferrowin-promo-server: " << error << "\n";
            return 1;
        }
        // The time printed is the exclusive end: --expires 2025-12-31 shows "valid until
        // 2026-01-01 00:00:00 UTC".
        out << "added " << toAdd->code << " (" << toAdd->value << ", " << toAdd->maxRedemptions << " use"
            << (toAdd->maxRedemptions == 1 ? "" : "s") << ", "
            << (toAdd->expiresAt ? "valid until " + utcText(*toAdd->expiresAt) : std::string("no end date"))
            << ")\n";
        return 0;
    } catch (const UsageError& e) {
        // This handler must stay before the one for std::exception, which is a base of UsageError
        // and would otherwise catch it and return 1.
        err << "ferrowin-promo-server: " << e.what() << "\n" << usage();
        return 2;
    } catch (const std::exception& e) {
        err << "ferrowin-promo-server: " << e.what() << "\n";
        return 1;
    }
}
