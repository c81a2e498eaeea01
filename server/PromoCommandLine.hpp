#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

class PromoServer;

// The promo-code service's command line:
//   ferrowin-promo-server serve  --db FILE [--host ADDRESS] [--port N] [--account NAME]
//                                [--rate N] [--rate-window SECONDS]
//   ferrowin-promo-server add    --db FILE --code CODE --value TEXT [--uses N]
//                                [--expires YYYY-MM-DD | --expires-at UNIX-SECONDS]
//   ferrowin-promo-server list   --db FILE
//   ferrowin-promo-server revoke --db FILE --code CODE
// A code must be one the game can send: at most 17 characters, a '-' among them, no white space.
// --expires keeps the code valid through that day (UTC). The exit code is 0 when the command was
// done, 2 for a wrong command line (the message names the option) and 1 when it failed.
class PromoCommandLine {
  public:
    // What `serve` does once the server listens: serve until told to stop.
    using ServeLoop = std::function<void(PromoServer& server)>;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const ServeLoop& serveLoop);
    static std::string usage();
};
