/*
 * Assembles a hidden window for entering a code and hands its field, note and button to
 * PromotionCodeLogic. The two helpers each build one piece and return the component the logic
 * takes, so build can assign the pointers directly. Coins come back through the addCoins callback,
 * which plays a sound and credits the account. The checker and the client hang under the same
 * root, so they belong to the window and not to the menu.
 */
#include "scenes/PromoCodeWindow.hpp"

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "economy/CoinAccount.hpp"
#include "economy/PromoNoteBar.hpp"
#include "economy/PromotionCodeLogic.hpp"
#include "engine/Scene.hpp"
#include "scenes/ScreenParts.hpp"
#include "services/InternetCheckerScript.hpp"
#include "services/PromoCodeClient.hpp"
#include "shell/SoundCue.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/InputField.hpp"
#include "ui/Text.hpp"

namespace {
using Frame = ScreenParts;

// Long enough for any code the game sends (17 characters) with room to see a mistake; the local
// check refuses what is too long.
constexpr int kFieldCharacters = 24;

// The field sits on the image's own object, while the typed text and the hint are child objects.
// Both children use the same rectangle and text size, so the code appears where the hint stood.
InputField& codeField(Scene& scene, GameObject& box) {
    Image& well =
        UiFactory::image(scene, "PromotionInput", box,
                         {.anchor = Frame::kTop, .position = {0, 590}, .size = {820, 140}}, UiTheme::well());
    well.sprite.cornerRadius = 46.0f;
    InputField& field = well.gameObject().addComponent<InputField>();
    field.characterLimit = kFieldCharacters;
    field.caretColor = Palette::Ink;
    Text& text =
        UiFactory::text(scene, "Text", well.gameObject(),
                        {.anchor = Frame::kCentre, .position = {0, -2}, .size = {760, 110}}, "", 62.0f);
    text.bold = true;
    text.color = Palette::Ink;
    Text& hint = UiFactory::text(scene, "Placeholder", well.gameObject(),
                                 {.anchor = Frame::kCentre, .position = {0, -2}, .size = {760, 110}},
                                 "ABCD-1234", 62.0f, Palette::InkSoft.withAlpha(0.75f));
    hint.bold = true;
    field.textComponent = &text;
    field.placeholder = &hint;
    return field;
}

// Returns the text line and not the strip, because the line is what PromotionCodeLogic takes. The
// strip ignores touches, and PromoNoteBar is given pointers to both parts.
Text& note(Scene& scene, GameObject& box) {
    Image& bar = UiFactory::image(scene, "NoteBar", box,
                                  {.anchor = Frame::kTop, .position = {0, 740}, .size = {820, 96}},
                                  UiTheme::noteBar());
    bar.raycastTarget = false;
    Text& line =
        UiFactory::text(scene, "PromotionNote", bar.gameObject(),
                        {.anchor = Frame::kCentre, .position = {0, -2}, .size = {780, 80}}, "", 42.0f);
    line.bold = true;
    // Light on the dark strip: the notes that keep the colour they have ("Weak or no internet
    // connection" at start) must read there too.
    line.color = Palette::White;
    PromoNoteBar& strip = bar.gameObject().addComponent<PromoNoteBar>();
    strip.bar = &bar;
    strip.note = &line;
    return line;
}
}  // namespace

GameObject& PromoCodeWindow::build(Scene& scene, GameObject& parent) {
    // Construction stays open until the root has been switched off at the end, so the window is
    // already hidden when it closes. Each begin needs its end; a return added between them would
    // leave construction open.
    scene.beginConstruction();
    GameObject& root = Frame::window(scene, parent, "PromoCodeWindow", "", kSortingOrder);
    GameObject& checker = scene.createObject("InternetChecker", &root);
    checker.setTag("internetCheck");
    checker.addComponent<InternetCheckerScript>();
    scene.createObject("PromotionCodeClient", &root).addComponent<PromoCodeClient>();

    GameObject& box = Frame::card(scene, root, "Container", {960, 1080});
    Frame::ribbon(scene, box, "Promo Code", Palette::ButtonSecondary);
    Image& gift = UiFactory::image(scene, "Gift", box,
                                   {.anchor = Frame::kTop, .position = {0, 280}, .size = {210, 210}},
                                   UiTheme::medallion(Palette::Magic));
    gift.raycastTarget = false;
    UiFactory::image(scene, "Icon", gift.gameObject(),
                     {.anchor = Frame::kCentre, .position = {0, -4}, .size = {140, 140}},
                     UiTheme::icon(IconKind::Gift, Palette::White))
        .raycastTarget = false;
    Text& lead =
        Frame::bodyText(scene, box, "Lead", {.anchor = Frame::kTop, .position = {0, 455}, .size = {820, 110}},
                        "Got a code? Type it in for free coins!", 46.0f);
    lead.bold = true;
    // Not wrapped, so a longer wording has to be checked against the width of 820.
    lead.wrap = false;
    lead.alignment = TextAnchor::MiddleCenter;

    PromotionCodeLogic& logic = root.addComponent<PromotionCodeLogic>();
    logic.promotionInput = &codeField(scene, box);
    logic.promotionNote = &note(scene, box);
    logic.redeemBtn = &UiFactory::button(
        scene, "RedeemBtn", box, {.anchor = Frame::kBottom, .position = {0, -120}, .size = {560, 170}},
        UiTheme::button(Palette::ButtonPrimary), "Redeem", 72.0f);
    // Keeps a reference to the scene, so the callback must not outlive it. The account is looked
    // up at each credit and not stored here.
    logic.addCoins = [&scene](int coins) {
        SoundCue::play("BuySuccessful");
        CoinAccount::of(scene).AddCoins(coins);
    };

    // Hides the window instead of destroying it, so the same object can be shown again.
    Frame::closeButton(scene, box, "CloseBtn").onClick.AddListener([window = Ref<GameObject>(&root)] {
        SoundCue::play("ExitButtonClick");
        if (GameObject* w = window.get()) w->setActive(false);
    });
    root.setActive(false);
    scene.endConstruction();
    return root;
}
