#pragma once

#include <functional>
#include <string>

#include "engine/Component.hpp"
#include "ui/UiEvent.hpp"

// Decides whether the game is online by fetching a well-known page (the setting connectivityUrl,
// read when the checker is made). Any answer with a body counts as online, whatever its status
// and however long (only its first kMaxPageBytes are read); a request that fails (no connection,
// a name that does not resolve, a refused or reset connection, a certificate that does not
// verify, no answer within the HTTP time-out) counts as offline. Each finished check sets
// internetStatus and tells every listener.
//
// One check runs when the checker's scene starts and one per StartInternetCheck; several may run
// at once, and internetStatus holds the result of the one that finished last. The promo screen
// adds its continuation, starts a check, and the continuation removes the listeners before it
// reads internetStatus. Sits on the object tagged "internetCheck".
class InternetCheckerScript : public Component {
  public:
    static constexpr size_t kPageTextLength = 80;
    static constexpr size_t kMaxPageBytes = 4096;  // read of the page at most

    InternetCheckerScript();

    UiEvent<> finishedInternetCheck;
    bool internetStatus = false;
    std::string uri;
    // Told after each finished check whose request went out on the network (not one refused
    // before it was sent, HttpResponse::notSent), with its result: what the game's other users of
    // connectivity follow (the ad network). RemoveListener leaves it alone.
    UiEvent<bool> networkChecked;

    // Starts one more check; addListener() hears the end of every check until RemoveListener().
    void StartInternetCheck();
    void addListener(std::function<void()> listener);
    // Removes every listener added with addListener.
    void RemoveListener();
    bool GetResult() const { return internetStatus; }

  protected:
    void start() override;

  private:
    Routine checkInternetConnection();
};
