#pragma once

#include "art/Palette.hpp"
#include "render/Color.hpp"
#include "ui/Sprite.hpp"

class Text;

// The house look of the UI, so that every screen matches: chunky rounded buttons with a lip and
// a gloss, cream panels with a warm edge, gold stars. Screens take their pictures from here.
class UiTheme {
  public:
    static constexpr float kButtonRadius = 40.0f;
    static constexpr float kPanelRadius = 56.0f;

    // A raised rounded button face in `base`, optionally with an icon.
    static Sprite button(Color base, IconKind icon = IconKind::None);
    // A round raised button carrying an icon.
    static Sprite roundButton(Color base, IconKind icon);
    // A window body: cream, warm edge, soft shadow.
    static Sprite panel();
    // A window's title ribbon.
    static Sprite header(Color base = Palette::PanelHeader);
    // A recessed field: input boxes, counters.
    static Sprite well();
    // A pill badge (counters on buttons).
    static Sprite badge(Color base = Palette::BadgeRed);
    // Rating stars, lit and unlit.
    static Sprite starOn();
    static Sprite starOff();
    // An icon on its own, no backing shape.
    static Sprite icon(IconKind icon, Color color);
    // The level buttons of level selection: open, finished with three stars, closed.
    static Sprite levelOpen();
    static Sprite levelThreeStars();
    static Sprite levelLocked();
    // A store or calendar card on a panel: white to cream, a light warm edge, a small shadow.
    static Sprite card();
    // A round raised badge behind an item's picture.
    static Sprite medallion(Color base);
    // A dark strip that keeps white, red and green notes readable.
    static Sprite noteBar();
    // A small tag ("TODAY", "BEST"), slanted by its element.
    static Sprite tag(Color base);
    // A full-screen backdrop gradient.
    static Sprite backdrop(Color top = Palette::MenuTop, Color bottom = Palette::MenuBottom);

    // Text looks: a big outlined title, a label on a button face, body text on a panel.
    static void title(Text& text, float size = 96.0f);
    static void buttonLabel(Text& text, float size = 56.0f);
    static void body(Text& text, float size = 44.0f);
};
