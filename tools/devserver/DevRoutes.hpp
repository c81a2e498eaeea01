#pragma once

#include <cstddef>
#include <string>

class LoopbackServer;

// The pages of the developers' loopback server, also served to the online tests:
//
//   /version.txt    the version document (text/plain, the given text exactly)
//   /date           an empty page whose "Date" header is the given text (now when empty)
//   /               a short home page, as the promo service's (the connectivity probe)
//
// and servers that misbehave, each the way a real one can:
//
//   /hostile/never          accepts the request and never answers
//   /hostile/trickle        answers one byte a second, endlessly
//   /hostile/huge           announces and sends 100 MB
//   /hostile/huge-chunked   sends 100 MB without announcing a length
//   /hostile/loop           redirects to itself
//   /hostile/html           a login page (text/html) where a document was expected
//   /hostile/bad-date       a "Date" header that is not an HTTP date
//   /hostile/no-date        no "Date" header at all
//   /hostile/error          a server error (500) with a body
//   /hostile/empty          200 with an empty body
class DevRoutes {
  public:
    static constexpr size_t kHugeBytes = 100u * 1024 * 1024;

    static void addVersionDocument(LoopbackServer& server, const std::string& text);
    static void addDate(LoopbackServer& server, const std::string& date);
    static void addHomePage(LoopbackServer& server);
    static void addHostile(LoopbackServer& server);

    // The HTTP date of Unix time `unixSeconds` ("Thu, 01 Jan 1970 00:00:10 GMT").
    static std::string httpDate(long long unixSeconds);
};
