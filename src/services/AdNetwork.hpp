#pragma once

#include <functional>
#include <string>
#include <string_view>

// What the game asks an ad for. It carries no targeting: the game always sends an empty one.
struct AdRequest {};

// Why an ad could not be loaded.
struct AdError {
    int code = 0;
    std::string message;
};

// What watching a rewarded ad earns, as the network reports it.
struct AdReward {
    std::string type = "Reward";
    double amount = 1.0;
};

// The rewarded-video ad network, as the desktop stands in for a phone's ad SDK: no network is
// contacted. A load succeeds or fails after a short fetch, and a loaded ad plays as a full-screen
// "video" with a countdown and a close button (AdNetworkStandIn, RewardedVideoOverlay).
//
// Whether an ad comes is decided at each load: the ad network unreachable (offline) fails the
// load with a network error; reachable but without an ad (noFill) fails it with "no fill".
// Reachability is the connectivity check when one is plugged in (setConnectivityCheck, the seam
// for the game's connectivity probe), and otherwise the setting "adNetwork".
class AdNetwork {
  public:
    enum class Availability { Online, Offline, NoFill };

    static constexpr int kErrorNetwork = 2;
    static constexpr int kErrorNoFill = 3;
    static constexpr int kErrorInvalidRequest = 1;

    // Real seconds an ad takes to arrive, and the length of its video.
    static constexpr double kLoadSeconds = 1.0;
    static constexpr double kVideoSeconds = 15.0;

    // Initialises the network for an app; the completion runs with the next delivered notices.
    static void Initialize(const std::string& appId, std::function<void()> onComplete);
    // Whether Initialize ran, and the app id it was given.
    static bool isInitialized() { return initialized_; }
    static const std::string& appId() { return appId_; }

    // True when the network can be reached; plugged in by the connectivity probe. Empty: the
    // "adNetwork" setting decides alone.
    using ConnectivityCheck = std::function<bool()>;
    static void setConnectivityCheck(ConnectivityCheck check) { connectivity_ = std::move(check); }

    // What a load started now would meet.
    static Availability availability();

    // The identifier forms of the network: an app is "ca-app-pub-" + 16 digits + "~" + 10 digits,
    // an ad unit the same with "/".
    static bool isAppId(std::string_view id);
    static bool isAdUnitId(std::string_view id);

  private:
    // Forgotten when the run ends (RunScopedState): a fresh process has no ad in hand and no handlers.
    static void forget();
    static const bool forgottenWithTheRun_;
    static inline bool initialized_ = false;
    static inline std::string appId_;
    static inline ConnectivityCheck connectivity_;
};
