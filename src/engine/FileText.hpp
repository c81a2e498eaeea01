#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Reads a whole file the game loads (a level file, an input script, the settings, the sound
// table) into memory, refusing what could stall or swamp start-up: only a regular file is read
// (a FIFO waits for a writer, /dev/zero never ends, a device may act on being opened), and only
// up to a size limit that the kind of file sets.
class FileText {
  public:
    // The file's bytes; nullopt with `problem` set ("is a pipe (FIFO), not a regular file",
    // "cannot be read (No such file or directory)", ...) otherwise. The problem does not repeat
    // the file's name.
    static std::optional<std::string> read(const std::filesystem::path& file, size_t maxBytes,
                                           std::string& problem);
};
