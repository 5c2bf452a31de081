#pragma once
// A refused read changes nothing: `target` reads every cut of `source`'s stream (every length
// short of the whole) and every single-byte change of it through dwgIn, and whenever the read
// is refused its filing must be what it was. `source` and `target` are objects of one class,
// best in different states (the caller checks that), so a half-read shows. A read that
// succeeds is put back before the next one.

#include "db/AcDbObject.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> refusedReadFiling(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Answers how many reads were refused; every cut must be.
inline int checkRefusedReads(const AcDbObject& source, AcDbObject& target, const char* what)
{
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, source.database());
    EXPECT_EQ(source.dwgOut(&out), Acad::eOk) << what;
    const std::vector<std::uint8_t> stream = out.bytes();
    const std::vector<std::uint8_t> before = refusedReadFiling(target);

    int refused = 0;
    int changed = 0;
    const auto tryRead = [&](const std::vector<std::uint8_t>& bytes, size_t at, const char* how) {
        vdhost::DwgMemoryFiler in(AcDb::kFileFiler, target.database());
        in.setBytes(bytes);
        if (target.dwgIn(&in) == Acad::eOk)
        {
            // Taken whole: back to the first state for the next read.
            vdhost::DwgMemoryFiler back(AcDb::kFileFiler, target.database());
            back.setBytes(before);
            EXPECT_EQ(target.dwgInFields(&back), Acad::eOk) << what;
            return;
        }
        ++refused;
        if (refusedReadFiling(target) != before && ++changed <= 5)
            ADD_FAILURE() << what << ": a read refused " << how << " " << at << " of " << stream.size()
                          << " bytes changed the object";
    };
    for (size_t length = 0; length < stream.size(); ++length)
        tryRead(std::vector<std::uint8_t>(stream.begin(), stream.begin() + static_cast<long>(length)), length,
                "when cut at");
    for (size_t at = 0; at < stream.size(); ++at)
    {
        std::vector<std::uint8_t> flipped = stream;
        flipped[at] ^= 0xFF;
        tryRead(flipped, at, "with a changed byte at");
    }
    EXPECT_EQ(changed, 0) << what;
    EXPECT_GE(refused, static_cast<int>(stream.size())) << what;
    return refused;
}

// The same for a record kept inside an object (or any class filed by dwgOutFields and read by
// dwgInFields without the host's class name and handle): `target` reads every cut and every
// single-byte change of `source`'s fields through its own dwgInFields, and whenever the read is
// refused it must file what it filed before.
template <class Record>
inline std::vector<std::uint8_t> refusedRecordFiling(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

template <class Record>
inline int checkRefusedRecordReads(const Record& source, Record& target, const char* what)
{
    const std::vector<std::uint8_t> stream = refusedRecordFiling(source);
    const std::vector<std::uint8_t> before = refusedRecordFiling(target);
    EXPECT_NE(stream, before) << what << ": the two states file alike";

    int refused = 0;
    int changed = 0;
    const auto tryRead = [&](const std::vector<std::uint8_t>& bytes, size_t at, const char* how) {
        vdhost::DwgMemoryFiler in;
        in.setBytes(bytes);
        if (target.dwgInFields(&in) == Acad::eOk && in.filerStatus() == Acad::eOk)
        {
            vdhost::DwgMemoryFiler back;
            back.setBytes(before);
            EXPECT_EQ(target.dwgInFields(&back), Acad::eOk) << what;
            return;
        }
        ++refused;
        if (refusedRecordFiling(target) != before && ++changed <= 5)
            ADD_FAILURE() << what << ": a read refused " << how << " " << at << " of " << stream.size()
                          << " bytes changed the record";
    };
    // A cut at the very end may still read whole where the last field is optional; every
    // shorter one must be refused.
    for (size_t length = 0; length < stream.size(); ++length)
        tryRead(std::vector<std::uint8_t>(stream.begin(), stream.begin() + static_cast<long>(length)), length,
                "when cut at");
    for (size_t at = 0; at < stream.size(); ++at)
    {
        std::vector<std::uint8_t> flipped = stream;
        flipped[at] ^= 0xFF;
        tryRead(flipped, at, "with a changed byte at");
    }
    EXPECT_EQ(changed, 0) << what;
    return refused;
}
