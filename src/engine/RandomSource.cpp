#include "engine/RandomSource.hpp"

#include <chrono>

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::reseed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    for (uint64_t& word : state_) word = splitmix64(x);
}

uint64_t RandomSource::nextU64() {
    const uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

float RandomSource::value() {
    // The top 24 bits: every float of the result is equally likely and 1 is never reached.
    return static_cast<float>(nextU64() >> 40) * (1.0f / 16777216.0f);
}

float RandomSource::range(float min, float max) {
    if (!(max > min)) return min;
    const float r = min + (max - min) * value();
    return r < max ? r : min;  // rounding of a huge span must not reach max
}

int RandomSource::range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Draws below the threshold would favour the small results; they are drawn again.
    const uint64_t threshold = (0 - span) % span;
    uint64_t r = nextU64();
    while (r < threshold) r = nextU64();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

uint64_t RandomSource::seedFromClock() {
    return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}
