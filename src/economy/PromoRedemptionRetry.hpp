#pragma once

#include "engine/Component.hpp"
#include "engine/Ref.hpp"

class PromoCodeClient;

// Sends again, one after another, the promo-code redemptions whose answer never arrived
// (PendingRedemptions: the menu was left or the game closed while one was on its way) and credits
// the coins of each one the service confirms, through the scene's coin balance. Sits on an object
// of the main menu with its own PromoCodeClient; starts when the menu starts.
class PromoRedemptionRetry : public Component {
  protected:
    void start() override;
    void update() override;

  private:
    void next();
    void onAnswer();

    Ref<PromoCodeClient> client_;
    bool sendNext_ = false;  // the next one goes out in the next frame, once this answer is settled
};
