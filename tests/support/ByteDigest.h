#pragma once
// A digest of bytes (64-bit FNV-1a) for tests that record an output once and compare it with
// what later code gives: not for security, only for telling two outputs apart.

#include <cstddef>
#include <cstdint>

struct ByteDigest
{
    std::uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // The bytes of a value of a plain type.
    template <class T> void addValue(const T& v) { add(&v, sizeof v); }
};
