#pragma once

#include <cstdint>

// A small repeatable integer hash (two rounds of multiply and xor-shift) of two numbers: the
// noise behind looks that must be the same in every run (effects, liquids), never a random draw.
struct HashNoise {
    // The same 32 bits for the same two numbers, in every run and build.
    static constexpr uint32_t mix(uint32_t a, uint32_t b) {
        uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return h;
    }
};
