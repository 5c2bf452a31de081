// The parameter value record: equality, its drawing record (a newer version and every damaged
// stream refused without a change) and its archive record byte for byte.

#include "VdRsParamValue.h"

#include "ArchiveRoundTrip.h"
#include "HexBytes.h"
#include "RefusedReads.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"

#include <gtest/gtest.h>

namespace vdRsParamValueTest
{
namespace
{
// Sets all six fields, so no test depends on the defaults of a new value. The arguments follow the
// order of the setters, with the number between the two flags; the flags and the integer are all
// int, so swapping them compiles silently.
VdRsParamValue makeValue(const wchar_t* key, int redefined, double number, int boolean, int integer,
                         const wchar_t* text)
{
    VdRsParamValue value;
    value.setKey(key);
    value.setRedifined(redefined);
    value.setValueDouble(number);
    value.setValueBoolean(boolean);
    value.setValueInteger(integer);
    value.setValueString(text);
    return value;
}

TEST(VdRsParamValue, EqualOnlyWhenEveryFieldIsEqualWithCase)
{
    const VdRsParamValue base = makeValue(L"width", 1, 3.5, 1, 7, L"Асфальт");
    EXPECT_TRUE(base == VdRsParamValue(base));
    // Each entry changes exactly one field of base. The third number is the next double above 3.5,
    // so a comparison with any tolerance would fail here; the first and last entries differ only
    // in the case of one letter.
    const VdRsParamValue differing[] = {
        makeValue(L"Width", 1, 3.5, 1, 7, L"Асфальт"), makeValue(L"width", 0, 3.5, 1, 7, L"Асфальт"),
        makeValue(L"width", 1, 3.5000000000000004, 1, 7, L"Асфальт"),
        makeValue(L"width", 1, 3.5, 0, 7, L"Асфальт"), makeValue(L"width", 1, 3.5, 1, 8, L"Асфальт"),
        makeValue(L"width", 1, 3.5, 1, 7, L"асфальт")};
    for (const VdRsParamValue& other : differing)
        EXPECT_FALSE(base == other) << other.key().GetString() << " " << other.valueString().GetString();
}

TEST(VdRsParamValue, DrawingRecordRoundTripsAndRefusesNewerVersionsAndDamage)
{
    const VdRsParamValue written = makeValue(L"ширина", 1, -0.125, 1, -42, L"текст");
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    // Reading has to start at the first item written, not where writing stopped.
    filer.rewind();
    VdRsParamValue read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(read == written);

    // A record of version 1 answers 301 and changes nothing.
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(1);
    // A key follows the version so that a reader which stored fields before refusing would turn
    // "kept" into "other".
    newer.writeString(L"other");
    newer.rewind();
    VdRsParamValue kept = makeValue(L"kept", 0, 1.0, 0, 1, L"");
    EXPECT_EQ(kept.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_TRUE(kept == makeValue(L"kept", 0, 1.0, 0, 1, L""));

    EXPECT_GT(checkRefusedRecordReads(written, kept, "parameter value"), 0);
}

TEST(VdRsParamValue, ArchiveRecordIsByteExactAndLoadsUnredefined)
{
    const VdRsParamValue written = makeValue(L"w", 1, 0.5, 1, 7, L"");
    const Bytes bytes = storeArchive([&](CArchive& ar) { EXPECT_EQ(const_cast<VdRsParamValue&>(written).serialize(ar), 1); });
    // In order: version 0, the key as prefix, length 1 and one UTF-16 unit, a flag, 0.5 as a
    // little-endian double, the other flag, the integer 7, and the empty text as a prefix with
    // length 0.
    EXPECT_EQ(bytes, hex("00000000 FFFEFF01 7700 01000000 000000000000E03F 01000000 07000000 FFFEFF00"));

    VdRsParamValue read = makeValue(L"old", 0, 9.0, 0, 0, L"old");
    loadArchive(bytes, [&](CArchive& ar) { EXPECT_EQ(read.serialize(ar), 1); });
    // The stored 1 for the redefined flag is not taken over: read held 0 before loading and still
    // does.
    EXPECT_TRUE(read == makeValue(L"w", 0, 0.5, 1, 7, L""));
}

TEST(VdRsParamValue, ArchiveRecordOfANewerVersionOrCutShortChangesNothing)
{
    const VdRsParamValue before = makeValue(L"kept", 1, 2.0, 1, 3, L"x");
    // Version 1: refused after its four bytes, as every record of the archive refuses one.
    VdRsParamValue value(before);
    const Bytes newer = hex("01000000 FFFEFF01 7700 01000000");
    loadArchive(newer, [&](CArchive& ar) {
        EXPECT_EQ(value.serialize(ar), 0);
        // Of the 14 bytes, the 10 after the version must stay unread.
        EXPECT_EQ(ar.BytesRemaining(), newer.size() - 4);
    });
    EXPECT_TRUE(value == before);

    // Cut inside the string value: the archive's end-of-file, and the value as it was.
    const Bytes whole = hex("00000000 FFFEFF01 7700 01000000 000000000000E03F 01000000 07000000 FFFEFF02 6100");
    // The text announces two characters, four bytes, but only one byte is left after the cut.
    // Every earlier field has arrived whole by then, so none may reach the value before the text
    // is read.
    EXPECT_EQ(loadCause(Bytes(whole.begin(), whole.end() - 1), [&](CArchive& ar) { value.serialize(ar); }),
              CArchiveException::endOfFile);
    EXPECT_TRUE(value == before);
}
} // namespace
} // namespace vdRsParamValueTest
