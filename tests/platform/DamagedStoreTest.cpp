/*
 * Runs one test body over a table of damages to a preference store. The suite first builds a store
 * in a child process that kills itself, which leaves a database file, a write-ahead log and its
 * index behind. Each case copies the three files into a folder of its own, applies its damage,
 * notes the bytes it finds and only then opens the store, because opening may move or rewrite
 * them. The expected `Outcome` then selects the checks on the messages, the files kept aside and
 * the entries that survive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <regex>

#include "TempDir.hpp"
#include "platform/PreferenceStore.hpp"

namespace fs = std::filesystem;

// One table of the ways a player's store is found damaged: the file or its write-ahead log cut
// short at several places, zero-filled, overwritten with random bytes, emptied; a file that is
// another program's database; a folder, a pipe or an unreadable file where the store should be.
// Each ends in a clear message naming the file, with the damaged files kept aside as they were
// found (or, where nothing can be opened, left untouched), never a silent fresh start.
namespace {
constexpr size_t kPage = 4096;
// A frame in SQLite's write-ahead log is a 24-byte header followed by one page, here 24 + 4096 =
// 4120 bytes. The offsets in the table hold only while the store uses pages of `kPage` bytes.
constexpr size_t kFrame = 24 + kPage;
constexpr size_t kLogHeader = 32;
constexpr int kCheckpointed = 300;  // entries in the file itself
constexpr int kLogged = 20;         // entries only in the write-ahead log, one commit each

// Adds to the whole name, as SQLite does: prefs.db becomes prefs.db-wal, whereas replacing the
// extension would lose the .db.
fs::path withSuffix(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Opening for both reading and writing keeps the rest of the file; writing alone would empty it
// first. This mode does not create a file, so the target must exist.
void writeAt(const fs::path& file, size_t offset, const std::string& bytes) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(offset));
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixed seed gives the same bytes on every run, so a failing case can be repeated.
std::string randomBytes(size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Removing a file that does not exist is no error here, so this also works on a store without a
// log.
void removeStore(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(withSuffix(file, suffix));
}

// What the player's store is left as, and what must come of it.
enum class Outcome {
    SetAside,        // the file (with its log) moved aside whole; a fresh store in its place
    LogCopiedAside,  // the file and its log copied aside; the store goes on with what SQLite recovers
    NotOpened,       // nothing opened, moved or changed; progress cannot be saved
};

// `damage` receives the path of the database file and finds the log through `wal`. `reason` is
// matched as a part of the text, in either the last error or the first warning.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> damage;
    Outcome outcome;
    std::string reason;  // in the message
};

// Test listings name a case by what it does to the store, not by its bytes.
void PrintTo(const Damage& d, std::ostream* out) {
    *out << d.name;
}

// The result refers to one string per thread, which the next call overwrites. Copy it before
// asking for the log of another file.
const fs::path& wal(const fs::path& file) {
    static thread_local fs::path log;
    log = withSuffix(file, "-wal");
    return log;
}

// The log cases leave the database file alone, which is why its entries must all survive them.
// Offsets count whole frames after the log's header: the random bytes in a frame start at 32 + 3 *
// 4120 + 500 = 12892, past three frames and inside the page of the next, so the message must name
// frame 4.
const Damage kDamages[] = {
    // The file itself.
    {"the file empty (0 bytes)", [](const fs::path& f) { fs::resize_file(f, 0); }, Outcome::SetAside,
     "the file is empty (0 bytes)"},
    {"the file cut inside its header", [](const fs::path& f) { fs::resize_file(f, 60); }, Outcome::SetAside,
     "malformed"},
    {"the file cut after its first page", [](const fs::path& f) { fs::resize_file(f, kPage); },
     Outcome::SetAside, "integrity check failed"},
    {"the file cut in the middle of a page",
     [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2 + 1000); }, Outcome::SetAside,
     "integrity check failed"},
    {"the file's header zero-filled", [](const fs::path& f) { writeAt(f, 0, std::string(100, '\0')); },
     Outcome::SetAside, "file is not a database"},
    {"the file's pages zero-filled",
     [](const fs::path& f) { writeAt(f, kPage, std::string(fs::file_size(f) - kPage, '\0')); },
     Outcome::SetAside, "integrity check failed"},
    {"random bytes over the file's pages",
     [](const fs::path& f) { writeAt(f, kPage, randomBytes(fs::file_size(f) - kPage, 1)); },
     Outcome::SetAside, "damaged"},
    {"random bytes over the whole file",
     [](const fs::path& f) { writeAt(f, 0, randomBytes(fs::file_size(f), 2)); }, Outcome::SetAside,
     "file is not a database"},
    {"another program's database",
     [](const fs::path& f) {
         // The log and index go too, so that nothing of the old store lies beside the new file.
         // What follows is a sound SQLite database whose `prefs` table has the wrong columns, so
         // only a look at the table itself can reject it.
         removeStore(f);
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr, nullptr,
                      nullptr);
         sqlite3_close(db);
     },
     Outcome::SetAside, "its prefs table is not a preference table"},

    // Its write-ahead log, which holds the last commits.
    {"the log's header zero-filled",
     [](const fs::path& f) { writeAt(wal(f), 0, std::string(kLogHeader, '\0')); }, Outcome::LogCopiedAside,
     "the header of its write-ahead log is damaged"},
    {"random bytes in a frame of the log",
     [](const fs::path& f) { writeAt(wal(f), kLogHeader + 3 * kFrame + 500, randomBytes(100, 3)); },
     Outcome::LogCopiedAside, "frame 4 of its write-ahead log is damaged"},
    {"random bytes over the whole log",
     [](const fs::path& f) { writeAt(wal(f), 0, randomBytes(fs::file_size(wal(f)), 4)); },
     Outcome::LogCopiedAside, "the header of its write-ahead log is damaged"},
    {"the log cut at a frame", [](const fs::path& f) { fs::resize_file(wal(f), kLogHeader + 5 * kFrame); },
     Outcome::LogCopiedAside, "its write-ahead log ends at frame 4 but the store had saved up to frame"},
    {"the log cut inside a frame",
     [](const fs::path& f) { fs::resize_file(wal(f), kLogHeader + 5 * kFrame + 700); },
     Outcome::LogCopiedAside, "its write-ahead log ends at frame 4"},
    {"the log cut inside its header", [](const fs::path& f) { fs::resize_file(wal(f), 20); },
     Outcome::LogCopiedAside, "its write-ahead log ends at frame 0"},
    {"the log zero-filled from a frame on",
     [](const fs::path& f) {
         // Skips the header and five whole frames, 32 + 5 * 4120 = 20632 bytes. The zeros run from
         // there to the end, so the log keeps its length, unlike in the cases that cut it.
         const size_t from = kLogHeader + 5 * kFrame;
         writeAt(wal(f), from, std::string(fs::file_size(wal(f)) - from, '\0'));
     },
     Outcome::LogCopiedAside, "its write-ahead log ends at frame 4"},
    {"the log empty (0 bytes)", [](const fs::path& f) { fs::resize_file(wal(f), 0); },
     Outcome::LogCopiedAside, "its write-ahead log ends at frame 0"},
    {"the log gone", [](const fs::path& f) { fs::remove(wal(f)); }, Outcome::LogCopiedAside,
     "its write-ahead log ends at frame 0"},

    // Something that is no store where the store should be.
    {"a folder", [](const fs::path& f) { removeStore(f), fs::create_directory(f); }, Outcome::NotOpened,
     "prefs.db cannot be opened (unable to open database file)"},
    {"a pipe (FIFO)", [](const fs::path& f) { removeStore(f), mkfifo(f.c_str(), 0600); }, Outcome::NotOpened,
     "prefs.db cannot be opened (prefs.db is a pipe (FIFO), not a regular file)"},
    {"a pipe where the log should be",
     [](const fs::path& f) { fs::remove(wal(f)), mkfifo(wal(f).c_str(), 0600); }, Outcome::NotOpened,
     "prefs.db cannot be opened (prefs.db-wal is a pipe (FIFO), not a regular file)"},
    {"a device", [](const fs::path& f) { removeStore(f), fs::create_symlink("/dev/zero", f); },
     Outcome::NotOpened, "prefs.db is a device, not a regular file"},
    {"an unreadable file (chmod 000)", [](const fs::path& f) { chmod(f.c_str(), 0); }, Outcome::NotOpened,
     "prefs.db cannot be opened ("},
};

// The store in `history_` is shared and only copied from, while `dir_` is new for each case, so
// the damage of one case cannot reach another.
class DamagedStoreTest : public testing::TestWithParam<Damage> {
  protected:
    // A player's store, made once: entries in the file, more in its log and its index, as a game
    // killed before it checkpointed leaves them.
    static void SetUpTestSuite() {
        history_ = new TempDir;
        const fs::path file = *history_ / "prefs.db";
        const pid_t child = fork();
        // The child must not return into the test runner, or the remaining tests would run twice.
        // It leaves through `_exit` or the kill.
        if (child == 0) {
            {
                // The inner scope closes this store, which moves its entries from the log into the
                // database file before the second store opens.
                PreferenceStore store(file);
                for (int i = 0; i < kCheckpointed; ++i)
                    store.setString("saved" + std::to_string(i), std::string(60, 'v'));
            }
            PreferenceStore store(file);
            for (int i = 0; i < kLogged; ++i)
                if (!store.setInt("logged" + std::to_string(i), i)) _exit(1);
            // SIGKILL runs no destructors. A normal end would close the store and fold the log
            // into the file, leaving no log to damage.
            raise(SIGKILL);
        }
        int status = 0;
        // The files are final only once the child is dead, so no case may copy them earlier.
        waitpid(child, &status, 0);
    }
    static void TearDownTestSuite() {
        delete history_;
        history_ = nullptr;
    }

    fs::path damagedStore() {
        // Copying throws if one of the three files is missing, so a setup that left no log fails
        // here and is not mistaken for damage.
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::copy_file(withSuffix(*history_ / "prefs.db", suffix), withSuffix(dir_ / "prefs.db", suffix));
        GetParam().damage(dir_ / "prefs.db");
        return dir_ / "prefs.db";
    }

    // Looks for prefix0 up to prefix(count - 1); each key found adds one.
    static int countKeys(const PreferenceStore& store, const char* prefix, int count) {
        int found = 0;
        for (int i = 0; i < count; ++i) found += store.hasKey(prefix + std::to_string(i));
        return found;
    }

    // Held by pointer so that the folder is made before the first case and deleted after the last.
    static TempDir* history_;
    TempDir dir_;
};
TempDir* DamagedStoreTest::history_ = nullptr;
}  // namespace

TEST_P(DamagedStoreTest, EndsInAClearMessageWithTheDamageKept) {
    const Damage& c = GetParam();
    // The case is recognised by "chmod" in its name, so renaming it in the table would also end
    // the skip for root.
    if (c.outcome == Outcome::NotOpened && std::string(c.name).find("chmod") != std::string::npos &&
        geteuid() == 0)
        GTEST_SKIP()
            << "root reads any file; the folder, the pipe and the device are what cannot be opened as root";
    const fs::path file = damagedStore();
    // Only a regular file may be read: a pipe would block without a writer, and /dev/zero, reached
    // through the link, never ends.
    const std::string fileBytes = fs::is_regular_file(file) ? readBytes(file) : "";
    const bool hadLog = fs::is_regular_file(wal(file));
    const std::string logBytes = hadLog ? readBytes(wal(file)) : "";

    // An optional lets the test close the store early, before it opens the same file a second
    // time.
    std::optional<PreferenceStore> opened(std::in_place, file);
    PreferenceStore& store = *opened;
    // Has to stop the test, since `front()` on an empty list is undefined.
    ASSERT_FALSE(store.warnings().empty()) << "a silent start";
    const std::string& warning = store.warnings().front();
    EXPECT_NE(store.lastError().find(file.string()), std::string::npos)
        << "the message names the file: " << store.lastError();
    // If the last error holds the reason, the value is 0, which differs from npos and passes;
    // otherwise the search in the warning decides.
    EXPECT_NE(store.lastError().find(c.reason) == std::string::npos ? warning.find(c.reason) : 0,
              std::string::npos)
        << c.reason << "\n in: " << store.lastError() << "\n and: " << warning;

    switch (c.outcome) {
        case Outcome::SetAside:
            ASSERT_TRUE(store.isOpen()) << store.lastError();
            ASSERT_TRUE(store.movedAsideTo());
            EXPECT_EQ(warning.rfind("Saved progress was damaged (", 0), 0u) << warning;
            EXPECT_TRUE(std::regex_match(store.movedAsideTo()->filename().string(),
                                         std::regex(R"(prefs\.db\.damaged-\d+)")))
                << *store.movedAsideTo();
            EXPECT_EQ(readBytes(*store.movedAsideTo()), fileBytes) << "kept whole, as it was found";
            if (hadLog) {
                // The log must follow the new name, as in prefs.db.damaged-N-wal, to stay paired
                // with its database.
                EXPECT_EQ(readBytes(wal(*store.movedAsideTo())), logBytes) << "its log moved with it";
            }
            EXPECT_EQ(countKeys(store, "saved", kCheckpointed), 0) << "a fresh store, not a mix";
            EXPECT_TRUE(store.setInt("gold", 1));
            break;
        case Outcome::LogCopiedAside:
            ASSERT_TRUE(store.isOpen()) << store.lastError();
            ASSERT_TRUE(store.movedAsideTo());
            EXPECT_EQ(warning.rfind("Saved progress may be incomplete: ", 0), 0u) << warning;
            EXPECT_EQ(readBytes(*store.movedAsideTo()), fileBytes);
            if (hadLog) {
                EXPECT_EQ(readBytes(wal(*store.movedAsideTo())), logBytes) << "the log as it was found";
            }
            EXPECT_EQ(countKeys(store, "saved", kCheckpointed), kCheckpointed)
                << "what the file holds is kept";
            // How many logged entries survive depends on where the log was damaged, so the check
            // asks only for fewer than all 20.
            EXPECT_LT(countKeys(store, "logged", kLogged), kLogged) << "the case lost commits";
            EXPECT_FALSE(store.savingFails());
            EXPECT_TRUE(store.setInt("gold", 1));
            // Closes the store before the next line opens it again. `store` and `warning` refer
            // into it and must not be used after this.
            opened.reset();
            EXPECT_TRUE(PreferenceStore(file).warnings().empty()) << "the log the store rewrote is sound";
            break;
        case Outcome::NotOpened:
            EXPECT_FALSE(store.isOpen());
            EXPECT_TRUE(store.savingFails());
            EXPECT_EQ(warning.rfind("Progress cannot be saved: ", 0), 0u) << warning;
            EXPECT_FALSE(store.movedAsideTo());
            EXPECT_FALSE(store.setInt("gold", 1));
            EXPECT_EQ(fs::is_regular_file(file) ? readBytes(file) : "", fileBytes) << "left untouched";
            break;
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and they must differ from
// each other. Other characters are dropped and the next one kept is capitalised: "the file empty
// (0 bytes)" becomes TheFileEmpty0Bytes.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, testing::ValuesIn(kDamages), [](const auto& info) {
    std::string name;
    bool upper = true;
    for (char c : std::string(info.param.name)) {
        // The cast matters because passing a negative char to `isalnum` is undefined.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name;
});
