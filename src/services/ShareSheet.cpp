/*
 * Builds a share request by chained setters and, on Share(), delivers it through the clipboard,
 * the desktop's viewer and an in-game dialog. Share() records the request first, then does the
 * desktop work if that is enabled, and only then opens the dialog, because the clipboard's outcome
 * decides both the target the callback hears and a line the dialog shows. The dialog outlives the
 * ShareSheet that opened it: its buttons hold their own copy of the callback in a shared
 * PendingShare, which lets a single result through. The integration switch and the last request
 * are static, so all sheets share them.
 */
#include "services/ShareSheet.hpp"

#include <SDL.h>

#include <iostream>
#include <memory>
#include <vector>

#include "art/Palette.hpp"
#include "art/UiTheme.hpp"
#include "engine/Engine.hpp"
#include "engine/RunScopedState.hpp"
#include "engine/Scene.hpp"
#include "platform/DesktopLauncher.hpp"
#include "ui/BackAction.hpp"
#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/PictureImage.hpp"
#include "ui/Text.hpp"
#include "ui/UiFactory.hpp"

namespace {
constexpr int kDialogSortingOrder = 500;  // above every screen of the game

// Everything the dialog's buttons need, shared by both so that the result is reported once.
struct PendingShare {
    ShareSheet::Callback callback;
    std::string target;
    bool reported = false;

    // Raises the flag before calling out, so a callback that leads back here finds the share
    // already reported. If Done and then the back key both fire, the callback hears "Completed"
    // once and the "Dismissed" is dropped. An empty callback still uses up the one report.
    void finish(const std::string& result) {
        if (reported) return;
        reported = true;
        if (callback) callback(result, target);
    }
};
}  // namespace

// The initialiser exists for its side effect: it registers the reset during static initialisation,
// so a request shared in one run is not seen through lastRequest() in the next.
const bool ShareSheet::forgottenWithTheRun_ = RunScopedState::forgetAtRunEnd([] { lastRequest_.reset(); });

// A request holds a single file, so a second call replaces the first.
ShareSheet& ShareSheet::AddFile(const std::filesystem::path& file) {
    request_.file = file;
    return *this;
}

// The subject is kept in the request, and so in lastRequest(); the dialog's title is "Share"
// whatever it says.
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

// On success `error` is left untouched, so callers must go by the returned value and not by
// whether the string is empty.
bool ShareSheet::copyToClipboard(const std::string& text, std::string* error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        if (error) *error = "no window, so no clipboard";
        return false;
    }
    // SDL reports success here as 0, and any other value as a failure whose reason SDL_GetError()
    // holds.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

void ShareSheet::Share() {
    // Recorded before anything can fail, so lastRequest() also shows requests that end as
    // "Failed".
    lastRequest_ = request_;
    std::string target;
    if (desktopIntegration_) {
        std::string problem;
        if (copyToClipboard(request_.text, &problem))
            target = "Clipboard";
        else
            std::clog << "share: the text was not copied: " << problem << "\n";
        // The viewer is tried whether or not the copy worked, and its failure is only logged: the
        // target tells of the clipboard alone.
        if (request_.file && !DesktopLauncher::openFile(*request_.file, &problem))
            std::clog << "share: the picture was not opened: " << problem << "\n";
    }
    // The desktop steps have already run by now, so a sheet shared without an engine can report
    // "Failed" together with the target "Clipboard".
    if (!Engine::current()) {
        if (callback_) callback_("Failed", target);
        return;
    }
    openDialog(target);
}

void ShareSheet::openDialog(const std::string& target) {
    Scene& scene = Engine::get().scene();
    // One shared object, because each closing handler is a copy: with separate copies each would
    // have its own `reported` flag and the result could be reported more than once.
    auto pending = std::make_shared<PendingShare>(PendingShare{callback_, target});

    GameObject& root = UiFactory::canvas(scene, kDialogName, kDialogSortingOrder);
    Image& dim = UiFactory::stretchedImage(scene, "Dim", root, UiTheme::backdrop(Palette::Dim, Palette::Dim));
    // The backdrop takes the pointer's hits, so that taps beside the card do not reach the screen
    // below.
    dim.raycastTarget = true;
    Image& card = UiFactory::image(scene, "Container", root, {.position = {0, 20}, .size = {900, 1280}},
                                   UiTheme::panel());
    GameObject& body = card.gameObject();
    GameObject& header = UiFactory::image(scene, "Header", body,
                                          {.anchor = {0.5f, 0.0f}, .position = {0, 10}, .size = {520, 150}},
                                          UiTheme::header(Palette::ButtonSecondary))
                             .gameObject();
    // The dialog is the share sheet itself; the subject travels with the message.
    Text& title =
        UiFactory::text(scene, "Title", header, {.position = {40, -6}, .size = {360, 130}}, "Share");
    UiTheme::title(title, 70.0f);
    UiFactory::image(scene, "Icon", header, {.anchor = {0.0f, 0.5f}, .position = {105, -6}, .size = {90, 90}},
                     UiTheme::icon(IconKind::Share, Palette::White));
    // The picture first, as a phone's share sheet shows it.
    GameObject& picture = UiFactory::element(
        scene, "Picture", body, {.anchor = {0.5f, 0.0f}, .position = {0, 420}, .size = {300, 480}});
    if (request_.file) {
        picture.addComponent<PictureImage>().file = request_.file->string();
    } else {
        Text& none = UiFactory::text(scene, "NoPicture", picture, {.size = {300, 200}}, "No picture", 40.0f,
                                     Palette::InkSoft);
        none.bold = true;
    }
    Text& message = UiFactory::text(scene, "Message", body,
                                    {.anchor = {0.5f, 0.0f}, .position = {0, 800}, .size = {780, 230}},
                                    request_.text, 38.0f);
    UiTheme::body(message, 38.0f);
    message.wrap = true;
    if (target == "Clipboard") {
        Text& copied = UiFactory::text(scene, "Copied", body,
                                       {.anchor = {0.5f, 0.0f}, .position = {0, 945}, .size = {780, 50}},
                                       "The text is on the clipboard.", 34.0f, Palette::InkSoft);
        copied.bold = true;
    }

    Ref<GameObject> dialog(&root);
    // Makes a handler for a given result. It captures by value, since openDialog() has returned by
    // the time a button is pressed. The result is reported before the dialog is destroyed, and the
    // handle is looked up only afterwards, in case the callback has already removed the dialog.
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
