#include "services/ShareSheet.hpp"

#include <SDL.h>

#include <cstring>
#include <iostream>
#include <memory>
#include <vector>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/ui/BackAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiFactory.hpp"
#include "platform/ExternalLauncher.hpp"

namespace {
constexpr int kDialogSortingOrder = 500;  // above every screen of the game

// Everything the dialog's buttons need, shared by both so that the result is reported once.
struct PendingShare {
    ShareSheet::Callback callback;
    std::string target;
    bool reported = false;

    void finish(const std::string& result) {
        if (reported) return;
        reported = true;
        if (callback) callback(result, target);
    }
};
}  // namespace

ShareSheet& ShareSheet::AddFile(const std::filesystem::path& file) {
    request_.file = file;
    return *this;
}

ShareSheet& ShareSheet::SetSubject(std::string subject) {
    request_.subject = std::move(subject);
    return *this;
}

ShareSheet& ShareSheet::SetText(std::string text) {
    request_.text = std::move(text);
    return *this;
}

ShareSheet& ShareSheet::SetCallback(Callback callback) {
    callback_ = std::move(callback);
    return *this;
}

bool ShareSheet::copyToClipboard(const std::string& text, std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (error) *error = "no window, so no clipboard";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

void ShareSheet::Share() {
    lastRequest_ = request_;
    std::string target;
    if (desktopIntegration_) {
        std::string problem;
        if (copyToClipboard(request_.text, &problem))
            target = "Clipboard";
        else
            std::clog << "share: the text was not copied: " << problem << "\n";
        if (request_.file && !ExternalLauncher::open(request_.file->string(), &problem))
            std::clog << "share: the picture was not opened: " << problem << "\n";
    }
    if (!Engine::current()) {
        if (callback_) callback_("Failed", target);
        return;
    }
    openDialog(target);
}

void ShareSheet::openDialog(const std::string& target) {
    Scene& scene = Engine::get().scene();
    auto pending = std::make_shared<PendingShare>(PendingShare{callback_, target});

    GameObject& root = UiFactory::canvas(scene, kDialogName, kDialogSortingOrder);
    Image& dim = UiFactory::stretchedImage(scene, "Dim", root, UiTheme::backdrop(Palette::Dim, Palette::Dim));
    dim.raycastTarget = true;
    Image& card = UiFactory::image(scene, "Container", root, {.position = {0, 40}, .size = {900, 1040}},
                                   UiTheme::panel());
    GameObject& body = card.gameObject();
    UiFactory::image(scene, "Header", body, {.anchor = {0.5f, 0.0f}, .position = {0, 10}, .size = {620, 150}},
                     UiTheme::header(Palette::ButtonSecondary));
    Text& title = UiFactory::text(scene, "Title", body,
                                  {.anchor = {0.5f, 0.0f}, .position = {0, 4}, .size = {600, 130}},
                                  request_.subject.empty() ? "Share" : request_.subject);
    UiTheme::title(title, 70.0f);
    UiFactory::image(scene, "Icon", body, {.anchor = {0.5f, 0.0f}, .position = {0, 220}, .size = {150, 150}},
                     UiTheme::icon(IconKind::Share, Palette::ButtonSecondary));
    Text& message = UiFactory::text(scene, "Message", body,
                                    {.anchor = {0.5f, 0.0f}, .position = {0, 470}, .size = {780, 300}},
                                    request_.text, 42.0f);
    UiTheme::body(message, 42.0f);
    message.wrap = true;
    std::string where = request_.file ? "Picture: " + request_.file->string() : std::string("No picture");
    if (target == "Clipboard") where += "\nThe text is on the clipboard.";
    Text& path = UiFactory::text(scene, "Picture", body,
                                 {.anchor = {0.5f, 0.0f}, .position = {0, 690}, .size = {780, 120}}, where,
                                 30.0f, Palette::InkSoft);
    path.wrap = true;

    Ref<GameObject> dialog(&root);
    auto close = [dialog, pending](const std::string& result) {
        return [dialog, pending, result] {
            pending->finish(result);
            if (GameObject* d = dialog.get()) d->scene().destroy(*d);
        };
    };
    UiFactory::button(scene, "Done", body,
                      {.anchor = {0.5f, 1.0f}, .position = {0, -130}, .size = {480, 160}},
                      UiTheme::button(Palette::ButtonPrimary, IconKind::Check), "Done", 60.0f)
        .onClick.AddListener(close("Completed"));
    UiFactory::button(scene, "Close", body,
                      {.anchor = {1.0f, 0.0f}, .position = {-20, 20}, .size = {120, 120}},
                      UiTheme::roundButton(Palette::ButtonDanger, IconKind::Close))
        .onClick.AddListener(close("Dismissed"));
    root.addComponent<BackAction>().action = close("Dismissed");
}
