#pragma once

#include <filesystem>
#include <string>
#include <system_error>

// The preference store's file and the companions SQLite keeps beside it ("-wal", "-shm",
// "-journal"), as files on disk: what they are, a fresh store made whole before it appears, and
// the damaged ones set aside under a name of their own. The store (PreferenceStore) decides when;
// this class only does it, and never deletes a damaged file.
class StoreFiles {
  public:
    explicit StoreFiles(std::filesystem::path file) : path_(std::move(file)) {}

    const std::filesystem::path& path() const { return path_; }
    // "<file><suffix>": a companion's name, or a name beside the file.
    std::filesystem::path withSuffix(const std::string& suffix) const;

    // What is wrong when the file or a companion is a pipe, a device or a socket (SQLite would
    // hang on a pipe, or read and write a device as if it held the store); empty when none is.
    std::string notRegularFile() const;
    // A file there with no bytes at all: SQLite would take it for a new store, and the progress
    // would be gone.
    bool isEmptyFile() const;
    // Makes a new store file with `createTable`, whole under a temporary name and then renamed into
    // place (synced, and its folder too), so a store file that exists has always been written.
    // When that fails nothing is left behind, and opening makes the file in place.
    void createFresh(const char* createTable) const;

    // A free name for a damaged store: "<file>.damaged-<unix time>", "-2" ... when taken.
    std::filesystem::path asideName() const;
    // Copies the file and what is left of its log and the log's index to `target`, as they are.
    void copyAside(const std::filesystem::path& target, std::error_code& ec) const;
    // Renames the file and its companions to `target`; false with `reason` when one cannot be.
    // `fileMoved` tells whether the file itself went (a companion may still have failed).
    bool moveAside(const std::filesystem::path& target, std::string& reason, bool& fileMoved) const;

  private:
    std::filesystem::path path_;
};
