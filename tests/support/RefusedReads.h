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
