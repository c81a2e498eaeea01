/*
 * Builds one screen of sample controls in a single pass. build() makes the canvas and hands it to
 * five helpers; four fill a titled panel made by section(), and hud() hangs its parts straight
 * from the canvas. Places are fixed numbers from the parent's top left with y growing downward, so
 * resizing a parent means working out its children's numbers again. After the build the listeners
 * carry on, holding Ref handles by value and testing them before use.
 */
#include "scenes/GalleryScene.hpp"

#include <string>
#include <vector>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "render/SceneBackground.hpp"
#include "scenes/SceneStage.hpp"
#include "ui/Button.hpp"
#include "ui/GridLayoutGroup.hpp"
#include "ui/Image.hpp"
#include "ui/InputField.hpp"
#include "ui/RectMask.hpp"
#include "ui/RectTransform.hpp"
#include "ui/ScrollRect.hpp"
#include "ui/Slider.hpp"
#include "ui/Text.hpp"
#include "ui/Toggle.hpp"
#include "ui/ToggleGroup.hpp"
#include "ui/UiEventSystem.hpp"
#include "ui/UiFactory.hpp"

namespace {
// Children are placed with numbers worked out for this width, such as 500 for the middle, so
// changing it means moving them too.
constexpr float kPanelWidth = 1000.0f;

// An element centred at (x, y) from its parent's top left.
UiPlace at(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
}

Sprite clear() {
    Sprite s;
    s.shape = ImageShape::Rect;
    return s;
}

// A transparent image: it takes touches and draws nothing.
Image& hitArea(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place) {
    Image& image = UiFactory::image(scene, name, parent, place, clear());
    image.color = Palette::Transparent;
    return image;
}

// Returns the panel for the caller to fill. `top` is the distance from the canvas's top to the
// panel's top edge, since anchor and pivot are both at the top centre. The callers stack panels 50
// apart: the first runs from 305 to 635 and the next starts at 685.
GameObject& section(Scene& scene, GameObject& canvas, const std::string& name, const std::string& title,
                    float top, float height) {
    Image& panel = UiFactory::image(
        scene, name, canvas,
        {.anchor = {0.5f, 0}, .position = {0, top}, .size = {kPanelWidth, height}, .pivot = {0.5f, 0}},
        UiTheme::panel());
    // Centred on the panel's top edge, so 42 of its 84 units stand above it; the gap of 50 leaves
    // 8 clear under the previous panel.
    Image& ribbon = UiFactory::image(scene, "Header", panel.gameObject(), at(kPanelWidth / 2, 0, 440, 84),
                                     UiTheme::header());
    Text& label = UiFactory::text(scene, "Title", ribbon.gameObject(), at(220, 36, 400, 70), title);
    UiTheme::buttonLabel(label, 46);
    return panel.gameObject();
}

void buttonsSection(Scene& scene, GameObject& canvas) {
    GameObject& panel = section(scene, canvas, "Buttons", "Buttons", 305, 330);
    UiFactory::button(scene, "PlayBtn", panel, at(180, 125, 290, 130),
                      UiTheme::button(Palette::ButtonPrimary), "Play");
    UiFactory::button(scene, "ShopBtn", panel, at(500, 125, 290, 130), UiTheme::button(Palette::ButtonWarm),
                      "Shop");
    UiFactory::button(scene, "LockedBtn", panel, at(820, 125, 290, 130),
                      UiTheme::button(Palette::ButtonDanger), "Skip")
        .interactable = false;

    struct Round {
        const char* name;
        IconKind icon;
        Color color;
    };
    const Round round[] = {{"PauseBtn", IconKind::Pause, Palette::ButtonWarm},
                           {"RestartBtn", IconKind::Restart, Palette::ButtonSecondary},
                           {"HomeBtn", IconKind::Home, Palette::ButtonSecondary},
                           {"ShareBtn", IconKind::Share, Palette::ButtonSecondary},
                           {"SettingsBtn", IconKind::Gear, Palette::Magic},
                           {"SoundBtn", IconKind::Sound, Palette::ButtonPrimary},
                           {"CloseBtn", IconKind::Close, Palette::ButtonDanger}};
    // The centres run from 110 to 110 + 130 * 6 = 890, which leaves 18 between buttons 112 wide
    // and 54 at both ends. A new entry needs the count and the step changed.
    for (int i = 0; i < 7; ++i)
        UiFactory::button(scene, round[i].name, panel, at(110.0f + 130.0f * i, 262, 112, 112),
                          UiTheme::roundButton(round[i].color, round[i].icon));
}

// Three segments of which one is chosen; the chosen one carries a raised pill.
void segmented(Scene& scene, GameObject& panel) {
    Image& well = UiFactory::image(scene, "Difficulty", panel, at(500, 104, 900, 104), UiTheme::well());
    well.sprite.cornerRadius = 52.0f;
    ToggleGroup& group = well.gameObject().addComponent<ToggleGroup>();
    const char* names[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // The toggle sits on this transparent area, so the segment takes touches beyond its words.
        // The centres are 150, 450 and 750, and 4 units part the areas.
        Image& area = hitArea(scene, names[i], well.gameObject(), at(150.0f + 300.0f * i, 52, 296, 92));
        Toggle& toggle = area.gameObject().addComponent<Toggle>();
        Sprite pill = UiTheme::button(Palette::ButtonWarm);
        pill.cornerRadius = 46.0f;
        pill.bevel = 8.0f;
        pill.shadowOffset = {0, 6};
        toggle.graphic = &UiFactory::image(scene, "Chosen", area.gameObject(), at(148, 46, 288, 84), pill);
        Text& label = UiFactory::text(scene, "Label", area.gameObject(), at(148, 42, 280, 70), names[i], 44);
        label.bold = true;
        toggle.isOn = i == 1;
        // The listener outlives this function, so it keeps a Ref to the label by value and does
        // nothing when get() gives null.
        Ref<Text> labelRef(&label);
        auto paint = [labelRef](bool on) {
            if (Text* t = labelRef.get()) t->color = on ? Palette::White : Palette::InkSoft;
        };
        // isOn was set before the listener was added, so the first colours are painted by hand:
        // white on the chosen segment, soft ink on the other two.
        paint(toggle.isOn);
        toggle.onValueChanged.AddListener(paint);
        toggle.group = &group;
    }
}

// The toggle joins no group, so it switches without touching the others. It sits on the 280 wide
// area around box and caption, so a touch on either works.
void checkBox(Scene& scene, GameObject& panel, const std::string& name, float x, bool on) {
    Image& area = hitArea(scene, name, panel, at(x, 200, 280, 90));
    Toggle& toggle = area.gameObject().addComponent<Toggle>();
    toggle.isOn = on;
    Image& box = UiFactory::image(scene, "Box", area.gameObject(), at(45, 45, 72, 72), UiTheme::well());
    box.sprite.cornerRadius = 20.0f;
    toggle.graphic = &UiFactory::image(scene, "Check", box.gameObject(), at(36, 34, 64, 64),
                                       UiTheme::icon(IconKind::Check, Palette::ButtonPrimary));
    Text& label = UiFactory::text(scene, "Label", area.gameObject(), at(180, 45, 180, 80), name, 44);
    label.alignment = TextAnchor::MiddleLeft;
}

void sliderRow(Scene& scene, GameObject& panel) {
    Text& caption = UiFactory::text(scene, "PinSpeedLabel", panel, at(150, 285, 240, 70), "Pin speed", 42);
    caption.alignment = TextAnchor::MiddleLeft;
    caption.bold = true;
    GameObject& o = UiFactory::element(scene, "PinSpeed", panel, at(575, 285, 560, 72));
    Slider& slider = o.addComponent<Slider>();
    slider.minValue = 1;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    slider.value = 7;
    Image& bubble = UiFactory::image(scene, "ValueBadge", panel, at(920, 285, 88, 72), UiTheme::well());
    // The badge's first number is typed text, so it must match `slider.value`: the listener is
    // added after the value is set and writes later changes.
    Text& value = UiFactory::text(scene, "Value", bubble.gameObject(), at(44, 36, 80, 64), "7", 44);
    value.bold = true;
    Ref<Text> valueRef(&value);
    slider.onValueChanged.AddListener([valueRef](float v) {
        // wholeNumbers keeps the value on whole steps, so the cast loses nothing; printing the
        // float itself would give 7.000000 for 7.
        if (Text* t = valueRef.get()) t->text = std::to_string(static_cast<int>(v));
    });
}

void inputRow(Scene& scene, GameObject& panel) {
    Image& box = UiFactory::image(scene, "PromoCode", panel, at(345, 370, 590, 96), UiTheme::well());
    InputField& field = box.gameObject().addComponent<InputField>();
    field.characterLimit = 12;
    field.characterValidation = InputField::CharacterValidation::Alphanumeric;
    // A starting text should keep to the two rules above, letters and digits and at most 12 of
    // them; this one has 8.
    field.text = "FERROWIN";
    Text& text = UiFactory::text(scene, "Text", box.gameObject(), at(295, 48, 530, 80), "", 44);
    text.alignment = TextAnchor::MiddleLeft;
    text.bold = true;
    Text& hint = UiFactory::text(scene, "Placeholder", box.gameObject(), at(295, 48, 530, 80), "Promo code",
                                 44, Palette::InkSoft.withAlpha(0.6f));
    hint.alignment = TextAnchor::MiddleLeft;
    field.textComponent = &text;
    field.placeholder = &hint;
    UiFactory::button(scene, "RedeemBtn", panel, at(822, 366, 300, 104),
                      UiTheme::button(Palette::ButtonSecondary), "Redeem", 48);
}

void controlsSection(Scene& scene, GameObject& canvas) {
    GameObject& panel = section(scene, canvas, "Controls", "Controls", 685, 430);
    segmented(scene, panel);
    checkBox(scene, panel, "Music", 170, true);
    checkBox(scene, panel, "Sound", 480, true);
    checkBox(scene, panel, "Hints", 790, false);
    sliderRow(scene, panel);
    inputRow(scene, panel);
}

// One level button as level selection shows it: number and stars, or a padlock.
void levelCell(Scene& scene, GameObject& page, int level, int stars, bool locked) {
    // Locked wins over the star count. Of the open cells, 3 stars gets a face of its own, while 0,
    // 1 and 2 share one.
    Sprite face = locked       ? UiTheme::levelLocked()
                  : stars == 3 ? UiTheme::levelThreeStars()
                               : UiTheme::levelOpen();
    // The page's grid places and sizes its children, so the position and the 10 x 10 given here
    // don't matter. What goes inside is measured for the grid's 132 x 140 cell: x = 66 is the
    // middle.
    Button& button = UiFactory::button(scene, "Level " + std::to_string(level), page, at(0, 0, 10, 10), face);
    GameObject& o = button.gameObject();
    if (locked) {
        UiFactory::image(scene, "Lock", o, at(66, 60, 78, 78), UiTheme::icon(IconKind::Lock, Palette::Cream));
        return;
    }
    Text& number = UiFactory::text(scene, "LevelIndex", o, at(66, 52, 120, 80), std::to_string(level), 64);
    UiTheme::title(number, 64);
    number.outlineColor = face.gradientBottom.darker(0.45f);
    for (int k = 0; k < 3; ++k) {
        // Stars are centred at 28, 66 and 104, and the middle one is raised by 8, to y = 110. With
        // stars = 2, k = 0 and 1 are on and k = 2 is off.
        float lift = k == 1 ? 8.0f : 0.0f;
        UiFactory::image(scene, "Star" + std::to_string(k), o, at(28.0f + 38.0f * k, 118 - lift, 44, 44),
                         k < stars ? UiTheme::starOn() : UiTheme::starOff());
    }
}

// The ScrollRect joins the parts: the arrows ask it for another page, and its onPageChanged
// repaints the dots.
void levelsSection(Scene& scene, GameObject& canvas) {
    GameObject& panel = section(scene, canvas, "Levels", "Levels", 1165, 430);
    Image& view = hitArea(scene, "LevelPages", panel, at(500, 214, 940, 336));
    view.gameObject().addComponent<RectMask>();
    // Anchor and pivot are both top left, so position 0 lines the strip up with the window's left
    // edge and page one shows first. Each page is as wide as the window.
    GameObject& content =
        UiFactory::element(scene, "Pages", view.gameObject(),
                           {.anchor = {0, 0}, .position = {0, 0}, .size = {940 * 3, 336}, .pivot = {0, 0}});
    // One entry for each open level. It is read as stars[level - 1] and only when the level is
    // open, so opening more than 6 levels needs more entries here.
    const int stars[] = {3, 2, 3, 1, 0, 2};
    for (int p = 0; p < 3; ++p) {
        GameObject& page = UiFactory::element(scene, "Page-" + std::to_string(p + 1), content,
                                              at(470.0f + 940.0f * p, 168, 940, 336));
        GridLayoutGroup& grid = page.addComponent<GridLayoutGroup>();
        // Five cells take 5 * 132 + 4 * 44 = 836 of the 940, and a sixth would need 1012, so ten
        // cells make two rows. Those are 2 * 140 + 26 = 306 high and fit into 336.
        grid.cellSize = {132, 140};
        grid.spacing = {44, 26};
        grid.childAlignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 10; ++i) {
            int level = p * 10 + i + 1;
            bool locked = level > 6;
            levelCell(scene, page, level, locked ? 0 : stars[level - 1], locked);
        }
    }
    ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.content = content.getComponent<RectTransform>();
    scroll.paging = true;

    std::vector<Ref<Image>> dots;
    for (int i = 0; i < 3; ++i)
        dots.push_back(&UiFactory::image(scene, "Dot" + std::to_string(i), panel,
                                         at(460.0f + 40.0f * i, 396, 22, 22),
                                         UiTheme::badge(i == 0 ? Palette::PanelHeader : Palette::StarEmpty)));
    for (Ref<Image>& dot : dots) dot->sprite.outlineWidth = 0.0f;
    // The vector is copied into the listener, since the local one is gone when this function
    // returns. Pages count from 0, as the dots do.
    scroll.onPageChanged.AddListener([dots](int page) {
        for (size_t i = 0; i < dots.size(); ++i)
            if (Image* d = dots[i].get())
                d->sprite.fill = static_cast<int>(i) == page ? Palette::PanelHeader : Palette::StarEmpty;
    });
    Ref<ScrollRect> scrollRef(&scroll);
    UiFactory::button(scene, "LastPageBtn", panel, at(370, 396, 68, 68),
                      UiTheme::roundButton(Palette::ButtonSecondary, IconKind::ArrowLeft))
        .onClick.AddListener([scrollRef] {
            if (scrollRef) scrollRef->previousPage();
        });
    UiFactory::button(scene, "NextPageBtn", panel, at(630, 396, 68, 68),
                      UiTheme::roundButton(Palette::ButtonSecondary, IconKind::ArrowRight))
        .onClick.AddListener([scrollRef] {
            if (scrollRef) scrollRef->nextPage();
        });
}

void typeSection(Scene& scene, GameObject& canvas) {
    GameObject& panel = section(scene, canvas, "Look", "Text & icons", 1645, 255);
    Text& title = UiFactory::text(scene, "LevelLabel", panel, at(200, 92, 330, 90), "Level 12");
    UiTheme::title(title, 70);
    Text& score = UiFactory::text(scene, "Score", panel, at(560, 80, 330, 60), "Score: 1164", 46);
    score.bold = true;
    UiFactory::text(scene, "BestScore", panel, at(560, 128, 330, 40), "Best Score: 1200", 32,
                    Palette::InkSoft);
    Image& badge =
        UiFactory::image(scene, "new", panel, at(820, 92, 150, 64), UiTheme::button(Palette::ButtonDanger));
    badge.sprite.bevel = 6.0f;
    badge.transform().setLocalRotation(-12.0f);
    Text& fresh = UiFactory::text(scene, "Label", badge.gameObject(), at(75, 29, 140, 56), "NEW!", 36);
    UiTheme::buttonLabel(fresh, 36);

    struct Glyph {
        IconKind icon;
        Color color;
    };
    const Glyph glyphs[] = {
        {IconKind::Star, Palette::Gold},           {IconKind::Heart, Palette::ButtonDanger},
        {IconKind::Lightning, Palette::Gold},      {IconKind::Coin, Palette::Gold},
        {IconKind::Lock, Palette::Locked},         {IconKind::Hammer, Palette::MetalDark},
        {IconKind::Gift, Palette::ButtonDanger},   {IconKind::Cart, Palette::ButtonSecondary},
        {IconKind::Check, Palette::ButtonPrimary}, {IconKind::Close, Palette::ButtonDanger},
        {IconKind::Plus, Palette::ButtonPrimary},  {IconKind::Music, Palette::Magic},
        {IconKind::Play, Palette::ButtonWarm},     {IconKind::ArrowRight, Palette::Ink}};
    // Icons 58 wide, 66 apart from centre to centre, run from 42 to 958 and leave equal margins; a
    // new glyph needs the count and the step changed.
    for (int i = 0; i < 14; ++i)
        UiFactory::image(scene, "Icon" + std::to_string(i), panel, at(71.0f + 66.0f * i, 196, 58, 58),
                         UiTheme::icon(glyphs[i].icon, glyphs[i].color));
}

// Both bars share one pill, whose radius of 44 is half their height. They are placed from the
// canvas's left edge, while section() centres its panels.
void hud(Scene& scene, GameObject& canvas) {
    Sprite pill;
    pill.shape = ImageShape::RoundedRect;
    pill.cornerRadius = 44.0f;
    pill.fill = Color{0.32f, 0.12f, 0.08f, 0.32f};

    Image& coins = UiFactory::image(scene, "Coins", canvas, at(230, 100, 320, 88), pill);
    UiFactory::image(scene, "CoinIcon", coins.gameObject(), at(30, 44, 104, 104),
                     UiTheme::icon(IconKind::Coin, Palette::Gold));
    Text& amount = UiFactory::text(scene, "Amount", coins.gameObject(), at(180, 44, 200, 70), "1,250", 50);
    UiTheme::buttonLabel(amount, 50);
    UiFactory::button(scene, "AddCoinsBtn", coins.gameObject(), at(300, 44, 64, 64),
                      UiTheme::roundButton(Palette::ButtonPrimary, IconKind::Plus));

    Image& energy = UiFactory::image(scene, "Energy", canvas, at(800, 100, 400, 88), pill);
    UiFactory::image(scene, "EnergyIcon", energy.gameObject(), at(30, 44, 96, 96),
                     UiTheme::icon(IconKind::Lightning, Palette::Gold));
    Image& track =
        UiFactory::image(scene, "Track", energy.gameObject(), at(215, 44, 270, 40), UiTheme::well());
    track.sprite.cornerRadius = 20.0f;
    Image& bar = UiFactory::image(scene, "Bar", track.gameObject(), at(135, 20, 262, 32),
                                  UiTheme::button(Palette::ButtonPrimary));
    bar.sprite.cornerRadius = 16.0f;
    bar.sprite.bevel = 4.0f;
    bar.sprite.shadow = false;
    // 24 of 30 is 0.8. The label's text is typed separately, so the two must be changed together.
    bar.fillAmount = 0.8f;
    Text& count =
        UiFactory::text(scene, "currenteneregylabel", track.gameObject(), at(135, 20, 260, 40), "24/30", 34);
    UiTheme::buttonLabel(count, 34);
    count.outlineWidth = 3.0f;
    count.outlineColor = Palette::DinoDark;

    Text& title = UiFactory::text(scene, "GalleryTitle", canvas, at(540, 205, 900, 110), "Ferrowin UI");
    UiTheme::title(title, 92);
}
}  // namespace

// The canvas must exist before the sections, which attach their parts to it.
void GalleryScene::build(Scene& scene) {
    SceneStage::addMainCamera(scene);
    SceneStage::addBackdrop(scene, Palette::MenuTop, Palette::MenuBottom);

    GameObject& canvas = UiFactory::canvas(scene, "Gallery");
    hud(scene, canvas);
    buttonsSection(scene, canvas);
    controlsSection(scene, canvas);
    levelsSection(scene, canvas);
    typeSection(scene, canvas);
    UiEventSystem::ensure(scene);
}
