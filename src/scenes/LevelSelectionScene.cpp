#include "scenes/LevelSelectionScene.hpp"

#include <algorithm>
#include <iostream>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Camera.hpp"
#include "engine/Scene.hpp"
#include "engine/render/SceneBackground.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEventSystem.hpp"
#include "engine/ui/UiFactory.hpp"
#include "level/LevelSceneName.hpp"
#include "scenes/MenuTopBar.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SceneStage.hpp"
#include "shell/LevelSelectionPlaceholderScript.hpp"

namespace fs = std::filesystem;

namespace {
constexpr int kPerPage = LevelSelectionScene::kColumns * LevelSelectionScene::kRows;
constexpr Vec2 kCell{196.0f, 214.0f};
constexpr Vec2 kSpacing{34.0f, 34.0f};
constexpr Vec2 kPanelSize{1000.0f, 1440.0f};
constexpr Vec2 kViewSize{940.0f, 1250.0f};
constexpr int kNoteCanvasOrder = 10;

UiPlace at(float x, float y, float w, float h) {
    return {.anchor = {0, 0}, .position = {x, y}, .size = {w, h}};
}

Image& hitArea(Scene& scene, const std::string& name, GameObject& parent, const UiPlace& place) {
    Sprite clear;
    clear.shape = ImageShape::Rect;
    Image& image = UiFactory::image(scene, name, parent, place, clear);
    image.color = Palette::Transparent;
    return image;
}

void header(Scene& scene, GameObject& canvas) {
    Image& ribbon = UiFactory::image(scene, "Header", canvas, at(540, 300, 560, 130), UiTheme::header());
    Text& title = UiFactory::text(scene, "Title", ribbon.gameObject(), at(280, 56, 520, 110), "Levels");
    UiTheme::title(title, 84.0f);
}

// One level button: its face, the number, three stars and a padlock; the script decides which
// show.
Button& levelButton(Scene& scene, GameObject& page, int level) {
    Button& button = UiFactory::button(scene, "Level " + std::to_string(level), page,
                                       at(0, 0, kCell.x, kCell.y), UiTheme::levelLocked());
    // A locked level shows the locked face as it is, not dimmed over again.
    button.disabledTint = Palette::White;
    GameObject& o = button.gameObject();
    Text& number = UiFactory::text(scene, "LevelIndex", o, at(kCell.x / 2, 82, kCell.x - 30, 110), "");
    UiTheme::title(number, 88.0f);
    GameObject& stars = UiFactory::element(scene, "Stars", o, at(kCell.x / 2, 160, 160, 56));
    for (int k = 0; k < 3; ++k) {
        const float lift = k == 1 ? 10.0f : 0.0f;
        UiFactory::image(scene, "Star" + std::to_string(k), stars, at(28.0f + 52.0f * k, 30 - lift, 54, 54),
                         UiTheme::starOff());
    }
    UiFactory::image(scene, "Lock", o, at(kCell.x / 2, 96, 100, 100),
                     UiTheme::icon(IconKind::Lock, Palette::Cream));
    return button;
}

GameObject& page(Scene& scene, GameObject& content, int index) {
    GameObject& page =
        UiFactory::element(scene, "Page-" + std::to_string(index + 1), content,
                           at(kViewSize.x * (index + 0.5f), kViewSize.y / 2, kViewSize.x, kViewSize.y));
    GridLayoutGroup& grid = page.addComponent<GridLayoutGroup>();
    grid.cellSize = kCell;
    grid.spacing = kSpacing;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = LevelSelectionScene::kColumns;
    grid.childAlignment = TextAnchor::UpperCenter;
    grid.paddingTop = 10.0f;
    return page;
}

// Dots under the pages, the current one lit, and arrows to turn them.
void pageControls(Scene& scene, GameObject& panel, ScrollRect& scroll, int pages) {
    const float y = 1362.0f;
    std::vector<Ref<Image>> dots;
    const float first = kPanelSize.x / 2 - 22.0f * (pages - 1);
    for (int i = 0; i < pages; ++i) {
        Image& dot =
            UiFactory::image(scene, "Dot" + std::to_string(i), panel, at(first + 44.0f * i, y, 26, 26),
                             UiTheme::badge(i == 0 ? Palette::PanelHeader : Palette::StarEmpty));
        dot.sprite.outlineWidth = 0.0f;
        dots.push_back(&dot);
    }
    scroll.onPageChanged.AddListener([dots](int current) {
        for (size_t i = 0; i < dots.size(); ++i)
            if (Image* d = dots[i].get())
                d->sprite.fill = static_cast<int>(i) == current ? Palette::PanelHeader : Palette::StarEmpty;
    });
    Ref<ScrollRect> scrollRef(&scroll);
    const float arrowGap = 22.0f * (pages - 1) + 110.0f;
    UiFactory::button(scene, "LastPageBtn", panel, at(kPanelSize.x / 2 - arrowGap, y, 96, 96),
                      UiTheme::roundButton(Palette::ButtonSecondary, IconKind::ArrowLeft))
        .onClick.AddListener([scrollRef] {
            if (scrollRef) scrollRef->previousPage();
        });
    UiFactory::button(scene, "NextPageBtn", panel, at(kPanelSize.x / 2 + arrowGap, y, 96, 96),
                      UiTheme::roundButton(Palette::ButtonSecondary, IconKind::ArrowRight))
        .onClick.AddListener([scrollRef] {
            if (scrollRef) scrollRef->nextPage();
        });
}

void levelPages(Scene& scene, GameObject& panel, const std::vector<int>& numbers,
                LevelSelectionPlaceholderScript& script) {
    const int pages = std::max(1, static_cast<int>((numbers.size() + kPerPage - 1) / kPerPage));
    Image& view = hitArea(scene, "LevelPages", panel,
                          at(kPanelSize.x / 2, 60 + kViewSize.y / 2, kViewSize.x, kViewSize.y));
    view.gameObject().addComponent<RectMask>();
    GameObject& content = UiFactory::element(
        scene, "Pages", view.gameObject(),
        {.anchor = {0, 0}, .position = {0, 0}, .size = {kViewSize.x * pages, kViewSize.y}, .pivot = {0, 0}});
    for (int p = 0; p < pages; ++p) {
        GameObject& grid = page(scene, content, p);
        const size_t end = std::min(numbers.size(), static_cast<size_t>((p + 1) * kPerPage));
        for (size_t i = static_cast<size_t>(p * kPerPage); i < end; ++i)
            script.levels.push_back({numbers[i], &levelButton(scene, grid, numbers[i])});
    }
    ScrollRect& scroll = view.gameObject().addComponent<ScrollRect>();
    scroll.content = content.getComponent<RectTransform>();
    scroll.paging = true;
    if (pages > 1) pageControls(scene, panel, scroll, pages);
}

void noLevelsMessage(Scene& scene, GameObject& panel, const std::string& why) {
    Text& message = UiFactory::text(scene, "NoLevels", panel, at(kPanelSize.x / 2, 600, 860, 400),
                                    "No levels found.\n" + why, 44.0f);
    UiTheme::body(message, 44.0f);
    message.wrap = true;
}

// A small card over the bottom of the screen; the script shows it for a moment.
GameObject& noEnergyNote(Scene& scene) {
    GameObject& canvas = UiFactory::canvas(scene, "NoEnergyCanvas", kNoteCanvasOrder);
    Image& card = UiFactory::image(scene, "NoEnergyNote", canvas, at(540, 1690, 720, 190), UiTheme::panel());
    card.sprite.cornerRadius = 48.0f;
    UiFactory::image(scene, "Icon", card.gameObject(), at(110, 95, 130, 130),
                     UiTheme::roundButton(Palette::ButtonSecondary, IconKind::Lightning));
    Text& title = UiFactory::text(scene, "Title", card.gameObject(), at(430, 70, 480, 80), "No energy", 60.0f,
                                  Palette::Ink);
    title.bold = true;
    title.alignment = TextAnchor::MiddleLeft;
    Text& hint = UiFactory::text(scene, "Hint", card.gameObject(), at(430, 130, 480, 50),
                                 "It refills over time.", 38.0f, Palette::InkSoft);
    hint.alignment = TextAnchor::MiddleLeft;
    return card.gameObject();
}
}  // namespace

std::vector<int> LevelSelectionScene::levelNumbers(const fs::path& levelsDir, std::string* error) {
    std::vector<int> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(levelsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(ec)) continue;
        const std::string stem = file.stem().string();
        if (!LevelSceneName::isLevelName(stem)) continue;
        if (int n = LevelSceneName::number(stem); n > 0) numbers.push_back(n);
    }
    if (ec && error) *error = levelsDir.string() + ": " + ec.message();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void LevelSelectionScene::build(Scene& scene, const std::string& levelsDir) {
    SceneStage::addScreenStage(scene);

    LevelSelectionPlaceholderScript& script =
        scene.createObject("LevelSelectionPlaceholder").addComponent<LevelSelectionPlaceholderScript>();
    GameObject& canvas = UiFactory::canvas(scene, "LevelSelection");
    MenuTopBar::build(scene, canvas, false);
    script.homeButton = &UiFactory::button(scene, "HomeBtn", canvas, at(115, 100, 130, 130),
                                           UiTheme::roundButton(Palette::ButtonSecondary, IconKind::Home));
    header(scene, canvas);

    Image& panel =
        UiFactory::image(scene, "LevelsPanel", canvas,
                         at(540, 380 + kPanelSize.y / 2, kPanelSize.x, kPanelSize.y), UiTheme::panel());
    std::string error;
    const std::vector<int> numbers = levelNumbers(levelsDir, &error);
    if (numbers.empty()) {
        const std::string why = error.empty() ? "There is no LevelN.json in " + levelsDir + "." : error;
        std::cerr << "ferrowin: level selection: " << why << "\n";
        noLevelsMessage(scene, panel.gameObject(), why);
    } else {
        levelPages(scene, panel.gameObject(), numbers, script);
    }
    script.noEnergyNote = &noEnergyNote(scene);
    UiEventSystem::ensure(scene);
}
