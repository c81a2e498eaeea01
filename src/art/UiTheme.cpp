/*
 * Fills in Sprite descriptions and Text fields for the UI; nothing is drawn here and no state is
 * kept. Most raised looks start as a copy of button(), and the stars start from icon(), then
 * override a few fields. A change to either base therefore reaches every look built on it, except
 * in the fields that look sets again. Sprites are returned by value, so a screen may adjust its
 * own copy.
 */
#include "art/UiTheme.hpp"

#include "art/Palette.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

Sprite UiTheme::button(Color base, IconKind icon) {
    Sprite s;
    s.name = "button";
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = kButtonRadius;
    s.gradient = true;
    // Only the top is lightened; the bottom stays exactly `base`, the same colour as the plain
    // fill.
    s.gradientTop = base.lighter(0.18f);
    s.gradientBottom = base;
    s.fill = base;
    s.bevel = 12.0f;
    s.gloss = true;
    s.shadow = true;
    s.shadowOffset = {0.0f, 12.0f};
    s.shadowBlur = 18.0f;
    s.icon = icon;
    s.iconColor = Palette::White;
    s.iconSize = 0.55f;
    return s;
}

// The gradient, gloss and shadow come from button(); only the shape, lip and icon scale change,
// the icon from 0.55 to 0.5.
Sprite UiTheme::roundButton(Color base, IconKind icon) {
    Sprite s = button(base, icon);
    s.name = "roundButton";
    s.shape = ImageShape::Circle;
    s.bevel = 10.0f;
    s.iconSize = 0.5f;
    return s;
}

Sprite UiTheme::panel() {
    Sprite s;
    s.name = "panel";
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = kPanelRadius;
    s.gradient = true;
    s.gradientTop = Palette::Panel;
    s.gradientBottom = Color::hex(0xFBE7CC);
    s.outlineWidth = 8.0f;
    s.outlineColor = Palette::PanelEdge;
    s.shadow = true;
    s.shadowOffset = {0.0f, 22.0f};
    s.shadowBlur = 36.0f;
    return s;
}

// Keeps the button's blur of 18 but shortens the shadow offset from 12 to 8, and passes no icon.
Sprite UiTheme::header(Color base) {
    Sprite s = button(base);
    s.name = "header";
    s.cornerRadius = 44.0f;
    s.bevel = 14.0f;
    s.shadowOffset = {0.0f, 8.0f};
    return s;
}

Sprite UiTheme::well() {
    Sprite s;
    s.name = "well";
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = 30.0f;
    s.gradient = true;
    // Dark above light, the reverse of panel() and button(), and no shadow: that makes the field
    // look sunken.
    s.gradientTop = Color::hex(0xEBD9C3);
    s.gradientBottom = Color::hex(0xFFF6EA);
    s.outlineWidth = 4.0f;
    s.outlineColor = Color::hex(0xDCC3A5);
    return s;
}

Sprite UiTheme::badge(Color base) {
    Sprite s;
    s.name = "badge";
    s.shape = ImageShape::Circle;
    s.fill = base;
    s.outlineWidth = 5.0f;
    s.outlineColor = Palette::White;
    return s;
}

Sprite UiTheme::starOn() {
    Sprite s = icon(IconKind::Star, Palette::Gold);
    // Set after icon() returns, since icon() writes its own name and a size of 0.9.
    s.name = "starOn";
    s.iconSize = 1.0f;
    return s;
}

Sprite UiTheme::starOff() {
    Sprite s = icon(IconKind::Star, Palette::StarEmpty);
    s.name = "starOff";
    s.iconSize = 1.0f;
    return s;
}

Sprite UiTheme::icon(IconKind kind, Color color) {
    Sprite s;
    s.name = "icon";
    // With no shape there is no face behind the icon, so iconColor alone has to stand out from the
    // background.
    s.shape = ImageShape::None;
    s.icon = kind;
    s.iconColor = color;
    s.iconSize = 0.9f;
    return s;
}

Sprite UiTheme::levelOpen() {
    Sprite s = button(Palette::ButtonSecondary);
    s.name = "levelOpen";
    // The three level looks share this radius, so a level changes state without changing its
    // outline shape.
    s.cornerRadius = 36.0f;
    return s;
}

Sprite UiTheme::levelThreeStars() {
    Sprite s = button(Palette::ButtonWarm);
    // The name differs from the method's; anything that compares sprite names must use this
    // string.
    s.name = "levelGot3Star";
    s.cornerRadius = 36.0f;
    s.outlineWidth = 6.0f;
    s.outlineColor = Palette::Gold;
    return s;
}

Sprite UiTheme::levelLocked() {
    Sprite s = button(Palette::Locked);
    s.name = "levelLocked";
    s.cornerRadius = 36.0f;
    // A flat grey face marks the level as closed, though the button's lip and shadow remain.
    s.gloss = false;
    return s;
}

Sprite UiTheme::card() {
    Sprite s;
    s.name = "card";
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = 36.0f;
    s.gradient = true;
    s.gradientTop = Palette::White;
    s.gradientBottom = Color::hex(0xFFF3E2);
    s.outlineWidth = 5.0f;
    s.outlineColor = Palette::CardEdge;
    s.shadow = true;
    s.shadowOffset = {0.0f, 8.0f};
    s.shadowBlur = 14.0f;
    s.shadowColor = Palette::Shadow.withAlpha(0.18f);
    return s;
}

Sprite UiTheme::medallion(Color base) {
    Sprite s;
    s.name = "medallion";
    s.shape = ImageShape::Circle;
    s.gradient = true;
    // A stronger lift than the button's 0.18, which rounds the disc without a bevel.
    s.gradientTop = base.lighter(0.28f);
    s.gradientBottom = base;
    s.fill = base;
    s.outlineWidth = 7.0f;
    s.outlineColor = Palette::White;
    s.shadow = true;
    s.shadowOffset = {0.0f, 6.0f};
    s.shadowBlur = 12.0f;
    return s;
}

Sprite UiTheme::noteBar() {
    Sprite s;
    s.name = "noteBar";
    s.shape = ImageShape::RoundedRect;
    s.cornerRadius = 40.0f;
    s.fill = Palette::NoteBar;
    s.gradient = true;
    // Darker at the top and lighter at the bottom, so the strip looks set in.
    s.gradientTop = Palette::NoteBar.darker(0.12f);
    s.gradientBottom = Palette::NoteBar.lighter(0.06f);
    return s;
}

Sprite UiTheme::tag(Color base) {
    Sprite s = button(base);
    s.name = "tag";
    s.cornerRadius = 22.0f;
    s.bevel = 6.0f;
    s.shadowOffset = {0.0f, 5.0f};
    s.shadowBlur = 8.0f;
    return s;
}

Sprite UiTheme::backdrop(Color top, Color bottom) {
    Sprite s;
    s.name = "backdrop";
    s.shape = ImageShape::Rect;
    s.gradient = true;
    s.gradientTop = top;
    s.gradientBottom = bottom;
    return s;
}

void UiTheme::title(Text& text, float size) {
    text.fontSize = size;
    text.bold = true;
    text.display = true;
    text.color = Palette::White;
    // Outline and shadow offset scale with the font: size 96 gives 6.72 and 7.68, so a title keeps
    // its proportions at any size.
    text.outlineWidth = size * 0.07f;
    text.outlineColor = Color::hex(0x8A3B2B);
    text.shadow = true;
    text.shadowOffset = {0.0f, size * 0.08f};
    text.shadowColor = Palette::Shadow;
}

void UiTheme::buttonLabel(Text& text, float size) {
    // Delegated so that labels styled here and by UiFactory stay the same.
    UiFactory::styleButtonLabel(text, size);
}

void UiTheme::body(Text& text, float size) {
    text.fontSize = size;
    text.bold = false;
    text.color = Palette::Ink;
    // Cleared explicitly, so a text that wore the title look loses its shadow and outline.
    text.shadow = false;
    text.outlineWidth = 0.0f;
}
