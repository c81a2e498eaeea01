/*
 * Works through the pending redemptions one request at a time. start() subscribes to the client
 * and sends the first, the answer sets sendNext_, and a later update() sends the next. The list is
 * read afresh for every send and its front entry taken, so the chain ends when the list is empty
 * or a request gets no answer.
 */
#include "economy/PromoRedemptionRetry.hpp"

#include "economy/CoinAccount.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "engine/GameObject.hpp"
#include "services/PendingRedemptions.hpp"
#include "services/PromoCodeClient.hpp"

void PromoRedemptionRetry::start() {
    client_ = gameObject().getComponent<PromoCodeClient>();
    // next() uses client_ unchecked, so nothing is sent or subscribed without a client and a
    // service address.
    if (!client_ || client_->serviceUrl.empty()) return;
    client_->onAnswer.addListener([self = Ref<PromoRedemptionRetry>(this)] {
        if (PromoRedemptionRetry* retry = self.get()) retry->onAnswer();
    });
    next();
}

void PromoRedemptionRetry::update() {
    if (!sendNext_) return;
    sendNext_ = false;
    next();
}

void PromoRedemptionRetry::next() {
    const std::vector<PendingRedemptions::Entry> pending = PendingRedemptions::all();
    if (!pending.empty()) client_->Resume(pending.front());
}

void PromoRedemptionRetry::onAnswer() {
    if (!client_) return;
    if (client_->state == PromoCodeClient::State::OK)
        PromotionCodeLogic::creditValue(client_->value,
                                        [this](int coins) { CoinAccount::of(scene()).AddCoins(coins); });
    // Only an answer settles a redemption; after a failed request the rest waits for the next visit.
    if (client_->state == PromoCodeClient::State::OK || !client_->error.empty()) sendNext_ = true;
}
