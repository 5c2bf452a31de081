#pragma once
// What the object fuzzers share: the filer a leading input byte selects (file, copy or undo
// filer, with or without a database), an object's filed bytes under it, and the read of one
// input into an object given content first.

#include "db/AcDbDatabase.h"
#include "db/DwgMemoryFiler.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vdfuzz
{
struct Filer
{
    AcDb::FilerType type = AcDb::kFileFiler;
    AcDbDatabase* db = nullptr;
};

// The low seven bits pick the filer type, the high bit a database.
inline Filer filerFor(std::uint8_t byte)
{
    static const AcDb::FilerType kTypes[] = {AcDb::kFileFiler, AcDb::kCopyFiler, AcDb::kUndoFiler};
    // One database for the whole run; the slots made for handles are never freed, so only a
    // share of the inputs reads through it.
    static AcDbDatabase* const db = new AcDbDatabase(true, true);
    Filer setup;
    setup.type = kTypes[(byte & 0x7F) % (sizeof kTypes / sizeof kTypes[0])];
    setup.db = (byte & 0x80) != 0 ? db : nullptr;
    return setup;
}

// A fault of the harness itself (not of the code under test): said, then aborted.
[[noreturn]] inline void fault(const char* target, const char* what)
{
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

// The object's filed bytes; an object that cannot write itself is a harness fault.
template <class T> std::vector<std::uint8_t> bytesOf(const T& object, const Filer& setup, const char* target)
{
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    if (object.dwgOutFields(&filer) != Acad::eOk)
        fault(target, "an object could not write its fields");
    return filer.bytes();
}
// Reads the stream into the object, whole or not at all. A refused record must leave the
// object's filed bytes as they were; a taken one must write out and read back into a fresh
// object to the same bytes. Answers whether the record was taken.
template <class T>
bool readWholeAndRoundTrip(T& object, const Filer& setup, const std::uint8_t* data, size_t size, const char* target)
{
    const std::vector<std::uint8_t> before = bytesOf(object, setup, target);
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (object.dwgInFieldsWhole(&filer) != Acad::eOk)
    {
        if (bytesOf(object, setup, target) != before)
            fault(target, "a refused record changed the object");
        return false;
    }
    const std::vector<std::uint8_t> written = bytesOf(object, setup, target);
    vdhost::DwgMemoryFiler again(setup.type, setup.db);
    again.setBytes(written);
    T copy;
    if (copy.dwgInFieldsWhole(&again) != Acad::eOk)
        fault(target, "a record written out did not read back");
    if (bytesOf(copy, setup, target) != written)
        fault(target, "a record read back wrote other bytes");
    return true;
}

// One input read into an object that `fill` has given content first, so that a half-read shows:
// the first byte picks the filer (filerFor), the rest is the stream, read whole or not at all
// (readWholeAndRoundTrip); an object that took it is handed to `check`.
template <class T, class Fill, class Check>
int readFilledObject(const std::uint8_t* data, size_t size, const char* target, Fill fill, Check check)
{
    if (size < 1)
        return 0;
    const Filer setup = filerFor(data[0]);
    T object;
    fill(object);
    if (readWholeAndRoundTrip(object, setup, data + 1, size - 1, target))
        check(object);
    return 0;
}
} // namespace vdfuzz
