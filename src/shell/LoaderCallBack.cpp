/*
 * Lowers its flag before calling Loader, so later frames do nothing.
 */
#include "shell/LoaderCallBack.hpp"

#include "shell/Loader.hpp"

void LoaderCallBack::update() {
    if (!isFirstUpdate) return;
    isFirstUpdate = false;
    Loader::LoaderCallback();
}
