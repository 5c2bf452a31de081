#pragma once
// Streams of the records a utility line files inside its own: a record filed into bytes, bytes
// read into a record, a stream written by hand, and a text as a wide string for comparisons.

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace netRecordStreams
{
using Bytes = std::vector<std::uint8_t>;

// The bytes the record files (its filing expected to succeed).
template <class T> Bytes filed(const T& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// The record's read of the bytes.
template <class T> Acad::ErrorStatus readInto(T& record, const Bytes& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

// A hand-built stream: what the writer adds.
inline Bytes stream(const std::function<void(AcDbDwgFiler&)>& write)
{
    vdhost::DwgMemoryFiler filer;
    write(filer);
    return filer.bytes();
}

// The bytes with the one double `from` (which must occur exactly once) written over by `to`;
// false when `from` is not there once.
inline bool replaceDouble(Bytes& bytes, double from, double to)
{
    std::uint8_t pattern[sizeof from];
    std::memcpy(pattern, &from, sizeof from);
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
    if (at == bytes.end() || std::search(at + 1, bytes.end(), std::begin(pattern), std::end(pattern)) != bytes.end())
        return false;
    std::memcpy(&*at, &to, sizeof to);
    return true;
}

inline std::wstring text(const CString& value)
{
    return std::wstring(static_cast<const wchar_t*>(value));
}
} // namespace netRecordStreams
