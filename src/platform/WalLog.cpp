#include "platform/WalLog.hpp"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace {
constexpr uint32_t kMagicLittle = 0x377f0682;  // checksums over little-endian words
constexpr uint32_t kMagicBig = 0x377f0683;     // checksums over big-endian words
constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;

uint32_t bigEndian(const uint8_t* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}
uint32_t littleEndian(const uint8_t* p) {
    return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | uint32_t{p[0]};
}

// SQLite's log checksum: pairs of 32-bit words folded into two running sums.
struct Checksum {
    bool bigEndianWords = false;
    uint32_t s1 = 0, s2 = 0;

    void add(const uint8_t* data, size_t bytes) {
        for (size_t i = 0; i + 8 <= bytes; i += 8) {
            const uint32_t a = bigEndianWords ? bigEndian(data + i) : littleEndian(data + i);
            const uint32_t b = bigEndianWords ? bigEndian(data + i + 4) : littleEndian(data + i + 4);
            s1 += a + s2;
            s2 += b + s1;
        }
    }
    bool matches(const uint8_t* stored) const {
        return bigEndian(stored) == s1 && bigEndian(stored + 4) == s2;
    }
};

bool readExactly(std::ifstream& in, std::vector<uint8_t>& into, size_t bytes) {
    into.resize(bytes);
    in.read(reinterpret_cast<char*>(into.data()), static_cast<std::streamsize>(bytes));
    return static_cast<size_t>(in.gcount()) == bytes;
}

// What the log's index (the "-shm" file beside it) says the last writer had committed: SQLite
// keeps there, twice, a header with the number of the last committed frame and the log's salts.
// A process killed at any moment leaves it as it was; a clean close removes it.
struct IndexHeader {
    uint32_t lastFrame = 0;
    uint8_t salts[8] = {};
};

std::optional<IndexHeader> readIndexHeader(const std::filesystem::path& index) {
    constexpr size_t kCopy = 48, kChecksummed = 40;
    std::ifstream in(index, std::ios::binary);
    std::vector<uint8_t> bytes;
    if (!in || !readExactly(in, bytes, 2 * kCopy)) return std::nullopt;
    const uint8_t* h = bytes.data();
    // Both copies alike (a writer killed between them leaves them unlike), initialised, and whole
    // by their checksum, over words in this machine's order.
    if (!std::equal(h, h + kCopy, h + kCopy) || h[12] != 1) return std::nullopt;
    uint32_t version = 0, lastFrame = 0, stored[2] = {};
    std::memcpy(&version, h, 4);
    std::memcpy(&lastFrame, h + 16, 4);
    std::memcpy(stored, h + kChecksummed, 8);
    uint32_t s1 = 0, s2 = 0;
    for (size_t i = 0; i < kChecksummed; i += 8) {
        uint32_t a = 0, b = 0;
        std::memcpy(&a, h + i, 4);
        std::memcpy(&b, h + i + 4, 4);
        s1 += a + s2;
        s2 += b + s1;
    }
    if (version != 3007000 || s1 != stored[0] || s2 != stored[1]) return std::nullopt;
    IndexHeader header;
    header.lastFrame = lastFrame;
    std::memcpy(header.salts, h + 32, 8);
    return header;
}

std::string lostFrames(uint32_t kept, uint32_t known) {
    return "its write-ahead log ends at frame " + std::to_string(kept) +
           " but the store had saved up to frame " + std::to_string(known) +
           ", so the saved changes after it would be lost";
}
}  // namespace

WalLog::Verdict WalLog::check(const std::filesystem::path& log) {
    Verdict verdict;
    std::filesystem::path indexFile = log;
    indexFile.replace_filename(log.filename().string().substr(0, log.filename().string().size() - 4) +
                               "-shm");
    const std::optional<IndexHeader> index =
        log.filename().string().ends_with("-wal") ? readIndexHeader(indexFile) : std::nullopt;
    // Read a frame at a time: a log of any size costs one page of memory.
    std::ifstream in(log, std::ios::binary);
    std::vector<uint8_t> header;
    if (!in || !readExactly(in, header, kHeaderSize)) {
        // No log, or one never written to; unless its index knows of frames that were saved in it.
        if (index && index->lastFrame > 0) {
            verdict.damaged = true;
            verdict.reason = lostFrames(0, index->lastFrame);
        }
        return verdict;
    }
    const uint32_t magic = bigEndian(header.data());
    uint32_t pageSize = bigEndian(header.data() + 8);
    if (pageSize == 1) pageSize = 65536;
    const bool validPageSize = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    Checksum sum{magic == kMagicBig};
    sum.add(header.data(), 24);
    if ((magic != kMagicLittle && magic != kMagicBig) || bigEndian(header.data() + 4) != 3007000 ||
        !validPageSize || !sum.matches(header.data() + 24)) {
        // SQLite ignores a log with a bad header altogether, frames and all.
        if (in.peek() != std::char_traits<char>::eof()) {
            verdict.damaged = true;
            verdict.reason = "the header of its write-ahead log is damaged, so none of the log would be read";
        }
        return verdict;
    }
    const uint32_t salt1 = bigEndian(header.data() + 16), salt2 = bigEndian(header.data() + 20);
    std::vector<uint8_t> frameBytes;
    int badFrame = 0;         // 1-based number of the first frame that fails; 0 while all are sound
    uint32_t lastCommit = 0;  // the last commit frame before any damage: where SQLite's replay ends
    for (int frame = 1; readExactly(in, frameBytes, kFrameHeaderSize + pageSize); ++frame) {
        const uint8_t* f = frameBytes.data();
        // Frames of another salt are left from before the log was restarted: the log ends here.
        if (bigEndian(f + 8) != salt1 || bigEndian(f + 12) != salt2) break;
        const bool commit = bigEndian(f + 4) != 0;
        Checksum next = sum;
        next.add(f, 8);
        next.add(f + kFrameHeaderSize, pageSize);
        const bool sound = bigEndian(f) != 0 && next.matches(f + 16);
        if (!sound && badFrame == 0) badFrame = frame;
        if (sound && commit) (badFrame == 0 ? verdict.keptCommits : verdict.droppedCommits) += 1;
        if (sound && commit && badFrame == 0) lastCommit = static_cast<uint32_t>(frame);
        // Past a bad frame the chain goes on from the sums that frame claims, so the frames
        // written after it can still be told sound or not.
        if (sound) {
            sum = next;
        } else {
            sum.s1 = bigEndian(f + 16);
            sum.s2 = bigEndian(f + 20);
        }
    }
    if (verdict.droppedCommits > 0) {
        verdict.damaged = true;
        verdict.reason = "frame " + std::to_string(badFrame) + " of its write-ahead log is damaged, so " +
                         std::to_string(verdict.droppedCommits) + " saved change(s) after it would be lost";
    } else if (index && std::equal(index->salts, index->salts + 8, header.data() + 16) &&
               index->lastFrame > lastCommit) {
        // The log was cut short or overwritten past its last sound commit: committed frames are
        // gone that no check of the log alone can see.
        verdict.damaged = true;
        verdict.reason = lostFrames(lastCommit, index->lastFrame);
    }
    return verdict;
}
