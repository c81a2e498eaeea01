/*
 * Works out sibling names of one store path and acts on the files found there. A fresh store is
 * built and closed under a ".new" name, synced, and only then renamed over the real path. A
 * damaged one is set aside in two steps: asideName picks a free name, then copyAside or moveAside
 * carries the file and its companions to it. The suffixes stay the same, so SQLite still pairs the
 * log with its file.
 */
#include "platform/StoreFiles.hpp"

#include <fcntl.h>
#include <sqlite3.h>

#include <ctime>

#include "engine/FileDescriptor.hpp"

namespace fs = std::filesystem;

namespace {
// Companion files SQLite keeps beside a database; a damaged file is moved aside together with them
// so that a stale log is never replayed into the fresh store (and the set-aside copy stays whole).
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::string quoted(const fs::path& path) {
    return "\"" + path.string() + "\"";
}
}  // namespace

fs::path StoreFiles::withSuffix(const std::string& suffix) const {
    fs::path result = path_;
    result += suffix;
    return result;
}

std::string StoreFiles::notRegularFile() const {
    // The empty suffix checks the store file itself. status() follows symbolic links, so a link to
    // a pipe is caught too, while a missing part matches no case and passes.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path part = withSuffix(suffix);
        std::error_code ec;
        const fs::file_type type = fs::status(part, ec).type();
        const char* what = type == fs::file_type::fifo ? "a pipe (FIFO)"
                           : type == fs::file_type::character || type == fs::file_type::block ? "a device"
                           : type == fs::file_type::socket                                    ? "a socket"
                                                                                              : nullptr;
        if (what != nullptr) return part.filename().string() + " is " + what + ", not a regular file";
    }
    return {};
}

bool StoreFiles::isEmptyFile() const {
    std::error_code ec;
    // The regular-file test comes first; a missing file or a failed size query gives false, not
    // "empty".
    return fs::is_regular_file(path_, ec) && fs::file_size(path_, ec) == 0 && !ec;
}

void StoreFiles::createFresh(const char* createTable) const {
    const StoreFiles fresh(withSuffix(".new"));
    std::error_code ec;
    auto removeFresh = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(fresh.withSuffix(suffix), ec);
    };
    // Clears what an interrupted earlier run left, since SQLITE_OPEN_CREATE would otherwise open
    // that old file.
    removeFresh();
    sqlite3* db = nullptr;
    // The chain stops at the first failure, but the close below still runs, as the handle must be
    // released either way.
    bool made = sqlite3_open_v2(fresh.path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                nullptr) == SQLITE_OK &&
                sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, createTable, nullptr, nullptr, nullptr) == SQLITE_OK;
    // The last connection's close moves the log into the file and removes it.
    made = sqlite3_close(db) == SQLITE_OK && made;
    {
        const FileDescriptor file(made ? ::open(fresh.path().c_str(), O_RDONLY | O_CLOEXEC) : -1);
        made = file.isOpen() && ::fsync(file.get()) == 0 && made;
    }
    // Renaming comes after the fsync, so the real name never points at contents not yet on disk.
    if (made) fs::rename(fresh.path(), path_, ec);
    if (!made || ec) {
        removeFresh();
        return;
    }
    const FileDescriptor folder(::open(path_.parent_path().empty() ? "." : path_.parent_path().c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen()) ::fsync(folder.get());  // the rename itself survives a power cut
}

fs::path StoreFiles::asideName() const {
    const StoreFiles base(
        withSuffix(".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)))));
    StoreFiles target = base;
    std::error_code ec;
    // Suffixes are added to the base, not to the last try: with "x.damaged-1700000000" taken, "-1"
    // is tried, then "-2". A leftover log also counts as taken, since SQLite would pair it with
    // the new copy.
    for (int n = 1; fs::exists(target.path(), ec) || fs::exists(target.withSuffix("-wal"), ec); ++n)
        target = StoreFiles(base.withSuffix("-" + std::to_string(n)));
    return target.path();
}

void StoreFiles::copyAside(const fs::path& target, std::error_code& ec) const {
    const StoreFiles copy(target);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path part = withSuffix(suffix);
        // The first error stops the remaining copies, so `ec` must be clear on entry.
        if (!ec && fs::exists(part)) fs::copy_file(part, copy.withSuffix(suffix), ec);
    }
}

bool StoreFiles::moveAside(const fs::path& target, std::string& reason, bool& fileMoved) const {
    std::error_code ec;
    fs::rename(path_, target, ec);
    // A later companion failure isn't rolled back: the result is then false with fileMoved true.
    fileMoved = !ec;
    if (ec) {
        reason = "renaming to " + quoted(target) + ": " + ec.message();
        return false;
    }
    const StoreFiles moved(target);
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = withSuffix(suffix);
        if (!fs::exists(companion, ec)) continue;
        fs::rename(companion, moved.withSuffix(suffix), ec);
        if (ec) {
            reason = "moving " + quoted(companion) + ": " + ec.message();
            return false;
        }
    }
    return true;
}
