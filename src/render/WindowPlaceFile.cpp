/*
 * Reads and writes the window's place as a small JSON object. load() gives back a rectangle only
 * after all four members passed their ranges, and turns a JsonError into a message and an empty
 * result. save() writes a neighbouring file and renames it over the real one.
 */
#include "render/WindowPlaceFile.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = 64 * 1024;

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::optional<WindowRect> WindowPlaceFile::load(const fs::path& file, std::string* problem) {
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone goes on to loading
    // instead of counting as absent.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    try {
        const JsonDocument document = JsonDocument::load(file, kMaxFileBytes);
        const JsonCursor top = document.cursor();
        if (!top.isObject()) top.fail("must hold a JSON object, not " + top.kind());
        WindowRect place;
        struct Member {
            const char* name;
            int* value;
            int low;
            int high;
        };
        // A side may be as small as 1 here; WindowPlacement::choose() is what turns down places
        // below the window's minimum.
        const Member members[] = {{"x", &place.x, -kMaxCoordinate, kMaxCoordinate},
                                  {"y", &place.y, -kMaxCoordinate, kMaxCoordinate},
                                  {"width", &place.w, 1, kMaxSide},
                                  {"height", &place.h, 1, kMaxSide}};
        for (const Member& m : members)
            *m.value = static_cast<int>(top.member(m.name).integer(m.low, m.high));
        return place;
    } catch (const JsonError& error) {
        if (problem)
            *problem = "the window place file is not used (" + std::string(error.what()) +
                       "); opening at the default place";
        return std::nullopt;
    }
}

bool WindowPlaceFile::save(const fs::path& file, const WindowRect& place, std::string* error) {
    const nlohmann::json document = {{"x", place.x}, {"y", place.y}, {"width", place.w}, {"height", place.h}};
    fs::path temporary = file;
    // Appending to the name gives window.json.new in the same folder, so the rename stays within
    // one directory.
    temporary += ".new";
    {
        // The enclosing block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << document.dump(2) << "\n";
        // Buffered data may fail only when it is written out, so the flush has to come before the
        // state is tested.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write the window place file " + quoted(temporary);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        // The message is built first because remove() below overwrites `ec`.
        if (error) *error = "cannot replace the window place file " + quoted(file) + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}
