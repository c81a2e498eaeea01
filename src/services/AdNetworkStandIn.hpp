#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Component.hpp"
#include "services/RewardedAd.hpp"

// The ad network's side of the desktop stand-in, on an object ("AdNetwork") that lives as long as
// the game: it fetches ads (a load answers after AdNetwork::kLoadSeconds of real time), plays
// them (RewardedVideoOverlay) and delivers every notice.
//
// Notices go through one queue, which may be posted to from any thread (as a phone SDK calls back
// from its own) and is emptied on the main thread in this component's update, in the order
// posted. Real time drives everything, so ads also run while a level is frozen, and headless runs
// stay repeatable.
class AdNetworkStandIn : public Component {
  public:
    static constexpr const char* kObjectName = "AdNetwork";

    // The network of the running engine's scene, made when first needed; null with no engine.
    static AdNetworkStandIn* ensure();

    // Starts fetching `ad` (it answers after kLoadSeconds); show() plays it unless another plays.
    void requestLoad(const std::shared_ptr<RewardedAd::State>& ad);
    void show(const std::shared_ptr<RewardedAd::State>& ad);
    // Queues a notice for the main thread.
    void post(std::function<void()> notice);

    // The ad playing now (its overlay is up), or null.
    std::shared_ptr<RewardedAd::State> showing() const { return showing_.lock(); }
    // Loads still under way.
    size_t pendingLoads() const { return loads_.size(); }

    void update() override;

  private:
    friend class RewardedVideoOverlay;
    struct PendingLoad {
        std::weak_ptr<RewardedAd::State> ad;
        double secondsLeft;
    };

    void finishLoad(const std::weak_ptr<RewardedAd::State>& ad);
    // From the overlay: the video ran to its end / the player closed it.
    void rewardEarned(const std::weak_ptr<RewardedAd::State>& ad);
    void closed(const std::weak_ptr<RewardedAd::State>& ad);
    void deliverNotices();

    std::vector<PendingLoad> loads_;
    std::weak_ptr<RewardedAd::State> showing_;
    std::mutex queueLock_;
    std::deque<std::function<void()>> notices_;
};
