/*
 * Named colour constants, grouped by what they paint, with no run-time code. Being inline
 * constexpr, each is one constant for the whole program, ready at compile time, so UiTheme can use
 * several as default arguments. A few are aliases of the general Colors set and follow any change
 * made there. The rest are literals that stand alone: two names with equal digits stay equal only
 * while both are edited together.
 */
#pragma once

#include "render/Color.hpp"

// The game's palette: warm, soft and saturated, the look of a casual puzzle game. Every drawn
// thing takes its colours from here so that screens and levels match.
namespace Palette {
inline constexpr Color White = Colors::White;
inline constexpr Color Black = Colors::Black;
inline constexpr Color Transparent = Colors::Transparent;

// Backgrounds: a warm sky from cream at the top to apricot at the bottom.
inline constexpr Color SkyTop = Color::hex(0xFFF1D6);
// Reads as red 0xFF, green 0xC8, blue 0x9A, that is 255, 200, 154. In this pair and in the desert,
// cave, volcano and menu pairs the top is the lighter end.
inline constexpr Color SkyBottom = Color::hex(0xFFC89A);
// The worlds' skies behind their levels: sand, the cool of a cave, the glow of a volcano.
inline constexpr Color DesertTop = Color::hex(0xFFE9A8);
inline constexpr Color DesertBottom = Color::hex(0xF2A65A);
inline constexpr Color CaveTop = Color::hex(0xB9C6E8);
inline constexpr Color CaveBottom = Color::hex(0x7C83B8);
inline constexpr Color VolcanoTop = Color::hex(0xFFB38A);
inline constexpr Color VolcanoBottom = Color::hex(0xC8504A);
// MenuTop and MenuBottom are the default arguments of UiTheme::backdrop, so a backdrop made
// without colours changes with them.
inline constexpr Color MenuTop = Color::hex(0xFFB86B);
inline constexpr Color MenuBottom = Color::hex(0xF46B5B);
inline constexpr Color Letterbox = Color::hex(0x2B1D1E);

// Text and lines.
inline constexpr Color Ink = Colors::Text;
// The ratio is about 6.8:1 on Panel and 5.2:1 on 0xEBD9C3, the darker end of UiTheme::well.
// Lightening this tone, or darkening those backgrounds, uses up that margin.
inline constexpr Color InkSoft = Color::hex(0x6A5153);  // 4.5:1 and more on panels and wells
// Same digits as Panel, but a separate constant: retinting panels leaves whatever is drawn in
// Cream as it was.
inline constexpr Color Cream = Color::hex(0xFFF8EC);

// Panels, windows and buttons.
inline constexpr Color Panel = Color::hex(0xFFF8EC);
inline constexpr Color PanelEdge = Color::hex(0xE8B37A);
inline constexpr Color PanelHeader = Color::hex(0xFF9F43);
inline constexpr Color ButtonPrimary = Color::hex(0x5DBB63);  // go, play, claim
inline constexpr Color ButtonSecondary = Color::hex(0x3FA7D6);
inline constexpr Color ButtonWarm = Color::hex(0xFF9F1C);
inline constexpr Color ButtonDanger = Color::hex(0xE8505B);
// Darker than ButtonDanger, on which white reaches only about 3.7:1; swapping the two would lose
// the contrast small digits need.
inline constexpr Color BadgeRed = Color::hex(0xC62F3B);  // behind small white counts: 5:1
inline constexpr Color ButtonDisabled = Color::hex(0xB8AFA6);
inline constexpr Color Gold = Color::hex(0xFFD23F);
inline constexpr Color GoldDark = Color::hex(0xE09A1F);
// UiTheme::starOff differs from starOn in this colour alone, apart from the name, so it has to
// stay clearly apart from Gold.
inline constexpr Color StarEmpty = Color::hex(0xD9C8B4);
inline constexpr Color Locked = Color::hex(0x9C8F86);
// Given as 0 to 255 channels instead of hex digits; 100, 197, 135 is the same colour as 0x64C587.
inline constexpr Color Success = Color::rgb(100, 197, 135);
// On this tone white stands at about 12:1, Success at 5.8:1 and Failure at 3.1:1, so lightening
// the strip costs the red first.
inline constexpr Color NoteBar = Color::hex(0x4A2C3A);    // dark strip under coloured notes
inline constexpr Color ClaimGlow = Color::hex(0xFFE7A1);  // a day of the calendar that is or was due
inline constexpr Color CardEdge = Color::hex(0xF0CFA4);
inline constexpr Color Failure = Color::rgb(197, 100, 100);

// Level materials.
inline constexpr Color Wall = Color::hex(0x9C6B4E);
inline constexpr Color WallDark = Color::hex(0x6E4632);
inline constexpr Color Grass = Color::hex(0x7BC950);
inline constexpr Color Stone = Color::hex(0xA59C92);
inline constexpr Color StoneDark = Color::hex(0x6F665E);
inline constexpr Color Wood = Color::hex(0xC98A4B);
inline constexpr Color WoodDark = Color::hex(0x85552B);
inline constexpr Color Metal = Color::hex(0xDCE3EA);
inline constexpr Color MetalDark = Color::hex(0x8D99AE);
// Ring has the same digits, so pin heads and rings match only while both are changed together.
inline constexpr Color PinHead = Color::hex(0xFFC93C);

// Liquids.
inline constexpr Color Water = Color::hex(0x3FA7F0);
// From light to dark the water tones run WaterSurface, WaterLight, Water, WaterDeep, WaterRim;
// their red falls 216, 154, 63, 37, 23. A new value should keep its place in that order for the
// shading to read.
inline constexpr Color WaterLight = Color::hex(0x9ADCFF);
inline constexpr Color WaterDeep = Color::hex(0x2577D2);
inline constexpr Color WaterRim = Color::hex(0x17549A);
inline constexpr Color WaterSurface = Color::hex(0xD8F4FF);
inline constexpr Color Lava = Color::hex(0xFF5A1F);
// The lava tones run from light to dark as LavaCore, LavaGlow, LavaHot, Lava, LavaDark, LavaCrust,
// with green falling 233, 176, 138, 90, 39, 26.
inline constexpr Color LavaGlow = Color::hex(0xFFB000);
inline constexpr Color LavaHot = Color::hex(0xFF8A1F);
inline constexpr Color LavaDark = Color::hex(0xC1272D);
inline constexpr Color LavaCrust = Color::hex(0x6A1A12);
inline constexpr Color LavaCore = Color::hex(0xFFE97A);
inline constexpr Color Gas = Color::hex(0xD9D4E7);
inline constexpr Color GasLight = Color::hex(0xF8F6FD);
inline constexpr Color GasEdge = Color::hex(0xC4BED6);

// Characters.
inline constexpr Color Skin = Color::hex(0xF7C59F);
inline constexpr Color Hair = Color::hex(0x6B3E26);
inline constexpr Color Dress = Color::hex(0xE84A7F);
inline constexpr Color Duck = Color::hex(0xFFD93B);
inline constexpr Color Beak = Color::hex(0xFF8C1A);
inline constexpr Color Dino = Color::hex(0x6CBF4B);
inline constexpr Color DinoDark = Color::hex(0x3E8E3A);
inline constexpr Color Fruit = Color::hex(0xF2545B);
inline constexpr Color Leaf = Color::hex(0x4E9F3D);

// Figures: a warm dark outline around every part, the way cartoon characters are inked.
inline constexpr Color FigureInk = Color::hex(0x3B2220);
inline constexpr Color SkinShade = Color::hex(0xE9A57E);
inline constexpr Color Blush = Color::hex(0xFF8A8A);
inline constexpr Color HairLight = Color::hex(0x9A5B36);
inline constexpr Color DressLight = Color::hex(0xFF7EA6);
inline constexpr Color DressDark = Color::hex(0xB8325F);
// Equal to Gold in value but not tied to it, so the bow keeps its colour if the stars are
// retinted.
inline constexpr Color Bow = Color::hex(0xFFD23F);
inline constexpr Color Shoe = Color::hex(0x8E2F45);
inline constexpr Color Iris = Color::hex(0x5A3A2A);
inline constexpr Color EyeWhite = Color::hex(0xFFFFFF);
inline constexpr Color Mouth = Color::hex(0x8E2B3A);
inline constexpr Color Tongue = Color::hex(0xFF7A86);
inline constexpr Color Charred = Color::hex(0x3A3433);
inline constexpr Color CharredLight = Color::hex(0x5C5350);
inline constexpr Color Drowned = Color::hex(0xB9D9F0);
inline constexpr Color DuckBrown = Color::hex(0xB07A4F);
inline constexpr Color DuckBrownLight = Color::hex(0xE2B889);
// Same value as Duck above; change both if the two are meant to go on matching.
inline constexpr Color DuckYellow = Color::hex(0xFFD93B);
inline constexpr Color DuckYellowLight = Color::hex(0xFFF08A);
inline constexpr Color DuckWhite = Color::hex(0xF7F4EE);
inline constexpr Color DuckWhiteShade = Color::hex(0xD5D0C8);
inline constexpr Color DuckGreen = Color::hex(0x2FA36B);
inline constexpr Color DuckGreenLight = Color::hex(0x8EDB9F);
inline constexpr Color DinoLight = Color::hex(0x9BE06F);
inline constexpr Color DinoBelly = Color::hex(0xF4E7A1);
inline constexpr Color DinoSpike = Color::hex(0xFF9F43);
inline constexpr Color Tooth = Color::hex(0xFFFDF2);
inline constexpr Color Bone = Color::hex(0xF3EAD3);
inline constexpr Color BoneShade = Color::hex(0xC9BC9C);

// Props.
inline constexpr Color WoodLight = Color::hex(0xE3A965);
inline constexpr Color WoodBurnable = Color::hex(0xD9964F);
inline constexpr Color WoodCrate = Color::hex(0xB9773E);
inline constexpr Color Rock = Color::hex(0x8F8A86);
inline constexpr Color RockLight = Color::hex(0xBDB7B1);
inline constexpr Color RockDark = Color::hex(0x5E5955);
inline constexpr Color Bamboo = Color::hex(0x9BCB4A);
inline constexpr Color BambooDark = Color::hex(0x5E8F2B);
inline constexpr Color BambooLight = Color::hex(0xD4EE8C);
inline constexpr Color Ring = Color::hex(0xFFC93C);
inline constexpr Color RingDark = Color::hex(0xC98A1B);
inline constexpr Color Gem = Color::hex(0x6FE3FF);
inline constexpr Color Bubble = Color::hex(0xCDEFFF);

// Effects and overlays.
inline constexpr Color Flame = Color::hex(0xFF7B25);
inline constexpr Color FlameCore = Color::hex(0xFFE066);
inline constexpr Color Smoke = Color::hex(0xBDB3AA);
inline constexpr Color Magic = Color::hex(0xB892FF);
inline constexpr Color MagicLight = Color::hex(0xFFF3B0);
inline constexpr Color Outline = Color::hex(0xFFF6A8);
// UiTheme::title uses this with its own alpha, while UiTheme::card replaces the alpha with 0.18,
// so a change of strength here reaches titles but not cards.
inline constexpr Color Shadow = Colors::Shadow;
// Written as 0 to 1 channels because it needs an alpha, which the six hex digits do not carry. The
// colour is about 31, 15, 13 out of 255; at alpha 0.55, ordinary blending leaves 45 percent of
// what lies beneath.
inline constexpr Color Dim = Color{0.12f, 0.06f, 0.05f, 0.55f};
}  // namespace Palette
