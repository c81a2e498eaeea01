#include "services/RewardedVideoOverlay.hpp"

#include <algorithm>
#include <cmath>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Scene.hpp"
#include "engine/Time.hpp"
#include "services/AdNetworkStandIn.hpp"
#include "services/AdVideoGraphic.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
// Anchors are fractions of the parent with y growing downwards, so offsets from the right or
// bottom edge are negative: kTopRight with {-100, 110} lies 100 left of the corner and 110 below
// it.
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr Vec2 kTopRight{1.0f, 0.0f};
constexpr Vec2 kBottom{0.5f, 1.0f};
constexpr Vec2 kCentre{0.5f, 0.5f};

Sprite pill(Color fill) {
    Sprite s;
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = 40.0f;
    s.fill = fill;
    return s;
}
}  // namespace

std::string RewardedVideoOverlay::countdownText(double secondsLeft) {
    if (secondsLeft <= 0.0) return "Reward earned!";
    // Rounds up, so 11.2 seconds left reads "Reward in 12". The tiny subtraction absorbs rounding
    // error in the summed frame times: 3.0000000001 still reads 3 instead of jumping to 4.
    return "Reward in " + std::to_string(static_cast<int>(std::ceil(secondsLeft - 1e-9)));
}

RewardedVideoOverlay& RewardedVideoOverlay::open(Scene& scene, AdNetworkStandIn& network) {
    GameObject& root = UiFactory::canvas(scene, kObjectName, kSortingOrder);
    // The overlay lives with the network, so a scene change cannot cut an ad short.
    root.dontDestroyOnLoad();
    Image& backdrop = UiFactory::stretchedImage(scene, "Backdrop", root, pill(Palette::Black));
    // pill() gives rounded corners, which would let the game show through at the edges of the
    // screen.
    backdrop.sprite.shape = ImageShape::Rect;
    backdrop.raycastTarget = true;  // the game underneath takes no touches while the ad plays
    AdVideoGraphic& video = UiFactory::stretched(scene, "Video", root).addComponent<AdVideoGraphic>();

    Image& badge = UiFactory::image(scene, "Countdown", root,
                                    {.anchor = kTopLeft, .position = {250, 110}, .size = {420, 96}},
                                    pill(Color{0.0f, 0.0f, 0.0f, 0.45f}));
    Image& ad = UiFactory::image(scene, "Ad", badge.gameObject(),
                                 {.anchor = {0.0f, 0.5f}, .position = {62, 0}, .size = {92, 60}},
                                 pill(Palette::Gold));
    ad.sprite.cornerRadius = 14.0f;
    Text& adLabel = UiFactory::text(scene, "Label", ad.gameObject(), {.anchor = kCentre, .size = {92, 60}},
                                    "Ad", 40.0f, Palette::Ink);
    adLabel.bold = true;
    Text& countdown = UiFactory::text(scene, "Text", badge.gameObject(),
                                      {.anchor = {0.0f, 0.5f}, .position = {260, 0}, .size = {300, 80}},
                                      countdownText(AdNetwork::kVideoSeconds), 42.0f, Palette::White);
    countdown.bold = true;

    Button& close = UiFactory::button(scene, "CloseBtn", root,
                                      {.anchor = kTopRight, .position = {-100, 110}, .size = {120, 120}},
                                      UiTheme::roundButton(Color{0.0f, 0.0f, 0.0f, 0.55f}, IconKind::Close));
    close.getComponent<Image>()->sprite.bevel = 0.0f;

    Image& track = UiFactory::image(scene, "Progress", root,
                                    {.anchor = kBottom, .position = {0, -40}, .size = {1080, 16}},
                                    pill(Color{1.0f, 1.0f, 1.0f, 0.25f}));
    track.sprite.shape = ImageShape::Rect;
    Image& fill = UiFactory::stretchedImage(scene, "Fill", track.gameObject(), pill(Palette::Gold));
    fill.sprite.shape = ImageShape::Rect;
    // Starts empty; update() raises it from 0 to 1 as the video plays.
    fill.fillAmount = 0.0f;

    Image& banner = UiFactory::image(scene, "RewardBanner", root,
                                     {.anchor = kCentre, .position = {0, -560}, .size = {760, 150}},
                                     UiTheme::header(Palette::ButtonPrimary));
    UiFactory::image(scene, "Check", banner.gameObject(),
                     {.anchor = {0.0f, 0.5f}, .position = {90, -6}, .size = {90, 90}},
                     UiTheme::icon(IconKind::Check, Palette::White));
    Text& earned =
        UiFactory::text(scene, "Text", banner.gameObject(),
                        {.anchor = kCentre, .position = {40, -6}, .size = {560, 120}}, "Reward earned!");
    UiTheme::title(earned, 66.0f);
    // Hidden until update() grants the reward.
    banner.gameObject().setActive(false);

    RewardedVideoOverlay& overlay = root.addComponent<RewardedVideoOverlay>();
    overlay.network_ = &network;
    // Taken from the network at opening and held weakly, so the overlay does not keep the ad's
    // state alive; the same handle goes back with both the reward and the close notice.
    overlay.ad_ = network.showing();
    overlay.video_ = &video;
    overlay.countdown_ = &countdown;
    overlay.progress_ = &fill;
    overlay.rewardBanner_ = &banner.gameObject();
    overlay.closeButton_ = &close;
    Ref<RewardedVideoOverlay> self(&overlay);
    // The listener holds a Ref rather than the local reference, so a click that comes after the
    // overlay is destroyed does nothing.
    close.onClick.AddListener([self] {
        if (self) self->onClose();
    });
    return overlay;
}

void RewardedVideoOverlay::update() {
    if (closed_) return;
    // Keeps counting after the video's length is reached, which is why the bar below is clamped to
    // 1 and why the button's pulse can go on.
    watched_ += Time::unscaledDeltaTime();
    const double left = AdNetwork::kVideoSeconds - watched_;
    if (AdVideoGraphic* video = video_.get()) video->seconds = watched_;
    if (Image* bar = progress_.get())
        bar->fillAmount = static_cast<float>(std::clamp(watched_ / AdNetwork::kVideoSeconds, 0.0, 1.0));
    if (Text* label = countdown_.get()) label->text = countdownText(left);
    // The tolerance keeps a sum of frame times that ends a hair short of the full length from
    // delaying the reward by a frame. The flag is set first, so the network hears of the reward
    // once.
    if (!rewarded_ && left <= 1e-9) {
        rewarded_ = true;
        if (GameObject* banner = rewardBanner_.get()) banner->setActive(true);
        if (AdNetworkStandIn* network = network_.get()) network->rewardEarned(ad_);
    }
    // The close button calls for attention once the reward is in.
    if (rewarded_)
        if (Button* close = closeButton_.get()) {
            // Swings the scale between 0.92 and 1.08; at 7 radians per second one full pulse takes
            // about 0.9 seconds.
            const float pulse = 1.0f + 0.08f * std::sin(static_cast<float>(watched_) * 7.0f);
            close->transform().setLocalScale({pulse, pulse});
        }
}

void RewardedVideoOverlay::onClose() {
    if (closed_) return;
    // Set before the network is told, so a second call made meanwhile returns at once and update()
    // stops counting. An ad closed before the countdown ends can therefore no longer earn its
    // reward.
    closed_ = true;
    if (AdNetworkStandIn* network = network_.get()) network->closed(ad_);
    scene().destroy(gameObject());
}
