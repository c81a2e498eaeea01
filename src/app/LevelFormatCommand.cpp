/*
 * Brings level files into the level style, one after another. run() gets the old and the styled
 * text of a file from styled() and compares them; only a difference leads to a message or a write.
 * An error is reported for its own file and the loop goes on, so the exit code sums up the whole
 * list.
 */
#include "app/LevelFormatCommand.hpp"

#include "engine/FileText.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"
#include "level/LevelFileStyle.hpp"
#include "scenes/LevelFile.hpp"

bool LevelFormatCommand::styled(const std::filesystem::path& file, const LevelTemplates& templates,
                                std::string& original, std::string& text, std::string& error) {
    std::string problem;
    std::optional<std::string> read = FileText::read(file, LevelFile::kMaxFileBytes, problem);
    if (!read) {
        error = file.string() + ": " + problem;
        return false;
    }
    // Set before the level is parsed, so the caller holds the file's text even when styled() then
    // fails.
    original = *read;
    if (!LevelFile::parse(original, file.string(), templates, error)) return false;
    try {
        const JsonDocument document = JsonDocument::parse(original, file.string());
        text = LevelFileStyle(templates).write(document.root());
        // The rounding of the style must leave a level that still reads, and as the same JSON
        // once rounded again.
        const JsonDocument again = JsonDocument::parse(text, file.string() + " (styled)");
        if (!LevelFile::parse(text, file.string() + " (styled)", templates, error)) return false;
        // Styling the styled text must change nothing; otherwise --check would name a file again
        // right after it had been rewritten.
        if (LevelFileStyle(templates).write(again.root()) != text) {
            error = file.string() + ": its styled text does not read back the same";
            return false;
        }
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    }
    return true;
}

int LevelFormatCommand::run(const std::vector<std::string>& files, bool checkOnly,
                            const LevelTemplates& templates, std::FILE* out, std::FILE* err) {
    int code = 0;
    for (const std::string& file : files) {
        std::string original, text, error;
        if (!styled(file, templates, original, text, error)) {
            std::fprintf(err, "ferrowin: %s\n", error.c_str());
            code = 2;
            continue;
        }
        if (text == original) continue;
        if (checkOnly) {
            std::fprintf(out, "%s: not in the level style (ferrowin --format-level rewrites it)\n",
                         file.c_str());
            // A 1 does not replace a 2 from an earlier file, while 2 replaces whatever is there:
            // the worst result wins.
            if (code == 0) code = 1;
        } else if (!LevelFileStyle::writeWhole(file, text, error)) {
            std::fprintf(err, "ferrowin: %s\n", error.c_str());
            code = 2;
        } else {
            std::fprintf(out, "%s: rewritten\n", file.c_str());
        }
    }
    return code;
}
