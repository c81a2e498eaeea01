#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

class LevelTemplates;

// `ferrowin --format-level [--check] FILE...`: rewrites level files in the one level style
// (level/LevelFileStyle). A file is rewritten only when it reads as a level and its styled text
// reads back as the same level; a file with an error is named with the reader's message and left
// as it is. The new text goes to "<file>.new" first and is renamed over the file, so a failed
// write never leaves half a level. With --check nothing is written: the files not in the style
// are named.
//
// Exit codes: 0 every file is (now) in the style; 1 --check found files that are not; 2 a file
// could not be read, checked or written.
class LevelFormatCommand {
  public:
    static int run(const std::vector<std::string>& files, bool checkOnly, const LevelTemplates& templates,
                   std::FILE* out, std::FILE* err);

    // The styled text of a level file, or the reason it has none (the reader's message).
    static bool styled(const std::filesystem::path& file, const LevelTemplates& templates,
                       std::string& original, std::string& text, std::string& error);
};
