/*
 * Checks a web address, or makes a file path absolute, before launch() gets it; a refused request
 * never gets that far, so lastRequest() stays as it was.
 */
#include "platform/DesktopLauncher.hpp"

bool DesktopLauncher::isWebAddress(const std::string& text) {
    std::string_view rest = text;
    if (rest.starts_with("https://"))
        rest.remove_prefix(8);
    else if (rest.starts_with("http://"))
        rest.remove_prefix(7);
    else
        return false;
    // Where char is signed, bytes from 0x80 up would count as negative and be refused without the
    // cast.
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    return !rest.empty();
}

bool DesktopLauncher::openUrl(const std::string& url, std::string* error) {
    if (!isWebAddress(url)) {
        if (error) *error = "not an http:// or https:// address: \"" + url + "\"";
        return false;
    }
    return launch(url, error);
}

bool DesktopLauncher::openFile(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    // An absolute path can never be read as an option by the opener.
    const std::filesystem::path path = std::filesystem::absolute(file, ec);
    if (ec) {
        if (error) *error = ec.message();
        return false;
    }
    return launch(path.string(), error);
}
