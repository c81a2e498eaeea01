#include "render/WindowPlaceFile.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::optional<WindowRect> WindowPlaceFile::load(const fs::path& file, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<WindowRect> {
        if (problem)
            *problem = "the window place file " + quoted(file) + " " + why + "; opening at the default place";
        return std::nullopt;
    };
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (bytes > kMaxFileBytes) return fail("is too large to be a window place");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) return fail("cannot be read");
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (!document.is_object()) return fail("is not a JSON object");
    WindowRect place;
    struct Member {
        const char* name;
        int* value;
        int low;
        int high;
    };
    const Member members[] = {{"x", &place.x, -kMaxCoordinate, kMaxCoordinate},
                              {"y", &place.y, -kMaxCoordinate, kMaxCoordinate},
                              {"width", &place.w, 1, kMaxSide},
                              {"height", &place.h, 1, kMaxSide}};
    for (const Member& m : members) {
        auto found = document.find(m.name);
        if (found == document.end() || !found->is_number_integer())
            return fail(std::string("needs a whole number \"") + m.name + "\"");
        const auto v = found->get<long long>();
        if (v < m.low || v > m.high)
            return fail(std::string("has \"") + m.name + "\" out of range (" + std::to_string(m.low) +
                        " to " + std::to_string(m.high) + ")");
        *m.value = static_cast<int>(v);
    }
    return place;
}

bool WindowPlaceFile::save(const fs::path& file, const WindowRect& place, std::string* error) {
    const nlohmann::json document = {{"x", place.x}, {"y", place.y}, {"width", place.w}, {"height", place.h}};
    fs::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << "\n";
        out.flush();
        if (!out) {
            if (error) *error = "cannot write the window place file " + quoted(temporary);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        if (error) *error = "cannot replace the window place file " + quoted(file) + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
