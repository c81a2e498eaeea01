/*
 * Polls the swiper's current page each frame and writes the title of its world, touching the label
 * only when the text differs.
 */
#include "shell/WorldTitleScript.hpp"

#include "level/LevelWorld.hpp"
#include "shell/PageSwiper.hpp"
#include "shell/levelSelectionManagerScript.hpp"
#include "ui/Text.hpp"

int WorldTitleScript::worldOfPage(int page, int perPage) {
    if (page < 1 || perPage < 1) return 0;
    // Page 3 with 20 levels a page begins at level (3 - 1) * 20 + 1 = 41, whose world is taken.
    return LevelWorld::of((page - 1) * perPage + 1);
}

void WorldTitleScript::update() {
    const levelSelectionManagerScript* levels = manager.get();
    Text* text = label.get();
    if (!levels || !text) return;
    const PageSwiper* pages = levels->swiper();
    const int world = pages ? worldOfPage(pages->currentPage, levels->amountPerPage) : 0;
    const std::string title = LevelWorld::title(world);
    if (text->text != title) text->text = title;
}
