#include "services/AdNetworkStandIn.hpp"

#include <iostream>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "services/RewardedVideoOverlay.hpp"

namespace {
// A notice to one ad, dropped when the ad is gone by the time it is delivered; the ad is held
// while its handlers run, so a handler may let go of its own ad object.
template <class Fire>
std::function<void()> noticeTo(const std::weak_ptr<RewardedAd::State>& ad, Fire fire) {
    return [ad, fire] {
        if (std::shared_ptr<RewardedAd::State> state = ad.lock()) fire(*state);
    };
}
}  // namespace

AdNetworkStandIn* AdNetworkStandIn::ensure() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    if (AdNetworkStandIn* network = engine->scene().findObjectOfType<AdNetworkStandIn>()) return network;
    GameObject& object = engine->scene().createObject(kObjectName);
    object.dontDestroyOnLoad();
    return &object.addComponent<AdNetworkStandIn>();
}

void AdNetworkStandIn::requestLoad(const std::shared_ptr<RewardedAd::State>& ad) {
    loads_.push_back({ad, AdNetwork::kLoadSeconds});
}

void AdNetworkStandIn::post(std::function<void()> notice) {
    std::lock_guard<std::mutex> guard(queueLock_);
    notices_.push_back(std::move(notice));
}

void AdNetworkStandIn::update() {
    const double elapsed = Time::unscaledDeltaTime();
    std::vector<std::weak_ptr<RewardedAd::State>> due;
    std::erase_if(loads_, [&](PendingLoad& load) {
        if (load.ad.expired()) return true;
        load.secondsLeft -= elapsed;
        if (load.secondsLeft > 1e-9) return false;
        due.push_back(load.ad);
        return true;
    });
    for (const auto& ad : due) finishLoad(ad);
    deliverNotices();
}

void AdNetworkStandIn::finishLoad(const std::weak_ptr<RewardedAd::State>& ad) {
    std::shared_ptr<RewardedAd::State> state = ad.lock();
    if (!state) return;
    AdError error;
    if (!AdNetwork::isAdUnitId(state->adUnitId))
        error = {AdNetwork::kErrorInvalidRequest, "Invalid ad unit id \"" + state->adUnitId + "\""};
    else if (AdNetwork::availability() == AdNetwork::Availability::Offline)
        error = {AdNetwork::kErrorNetwork, "Network error: the ad network cannot be reached"};
    else if (AdNetwork::availability() == AdNetwork::Availability::NoFill)
        error = {AdNetwork::kErrorNoFill, "No fill: no ad is available right now"};
    if (error.code == 0) {
        state->phase = RewardedAd::Phase::Loaded;
        post(noticeTo(ad, [](RewardedAd::State& s) { s.OnAdLoaded.fire(); }));
        return;
    }
    std::clog << "ads: load failed: " << error.message << "\n";
    state->phase = RewardedAd::Phase::Failed;
    post(noticeTo(ad, [error](RewardedAd::State& s) { s.OnAdFailedToLoad.fire(error); }));
}

void AdNetworkStandIn::show(const std::shared_ptr<RewardedAd::State>& ad) {
    // One video at a time, as on a phone.
    if (showing()) return;
    ad->phase = RewardedAd::Phase::Showing;
    showing_ = ad;
    RewardedVideoOverlay::open(scene(), *this);
    post(noticeTo(ad, [](RewardedAd::State& s) { s.OnAdOpening.fire(); }));
}

void AdNetworkStandIn::rewardEarned(const std::weak_ptr<RewardedAd::State>& ad) {
    post(noticeTo(ad, [](RewardedAd::State& s) { s.OnUserEarnedReward.fire(AdReward{}); }));
}

void AdNetworkStandIn::closed(const std::weak_ptr<RewardedAd::State>& ad) {
    if (std::shared_ptr<RewardedAd::State> state = ad.lock()) state->phase = RewardedAd::Phase::Closed;
    showing_.reset();
    post(noticeTo(ad, [](RewardedAd::State& s) { s.OnAdClosed.fire(); }));
}

void AdNetworkStandIn::deliverNotices() {
    // Notices posted while these run (a handler loading or showing the next ad) wait for the
    // next frame, so one handler never runs inside another.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> guard(queueLock_);
        batch.swap(notices_);
    }
    for (auto& notice : batch) notice();
}
