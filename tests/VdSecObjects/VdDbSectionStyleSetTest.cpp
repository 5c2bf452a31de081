// The section style set: its fixed entries and lists, the surface lookup, the owner its entries
// answer to when the set is embedded, copies (to itself included), filing with older set and
// entry versions, counts the record cannot hold, an entry that refuses its version, and refused
// reads that change nothing.

#include "RefusedReads.h"
#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleLineStyle.h"
#include "VdDbSectionStyleSet.h"
#include "VdRsSectionStyleSetCode.h"

#include "db/AcDbDwgFiler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vdDbSectionStyleSetTest
{
namespace
{
using Code = VdRsSectionStyleSetCode;

class SectionStyleSetTest : public SampleLineTest
{
protected:
    std::vector<std::uint8_t> filed(const VdDbSectionStyleSet& set) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    Acad::ErrorStatus read(VdDbSectionStyleSet& set, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return set.dwgInFields(&filer);
    }
    // A set record written by hand: the label-set part of a new set, the version, then `rest`.
    std::vector<std::uint8_t> record(Adesk::UInt32 version, const std::function<void(AcDbDwgFiler&)>& rest) const
    {
        const VdDbSectionStyleSet shape;
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        shape.VdDbLabelSet::dwgOutFields(&filer);
        filer.writeUInt32(version);
        rest(filer);
        return filer.bytes();
    }
    AcDbObjectId styleId() const { return alignmentId; } // any id of the drawing
};

// An entry record of the version with its fields.
void writeEntry(AcDbDwgFiler& f, Adesk::UInt32 version, const wchar_t* code, const AcDbObjectId& additional = {},
                const wchar_t* other = L"")
{
    f.writeUInt32(version);
    if (version == 0 || version > Code::kCurrentVersionNumber)
        return;
    f.writeString(code);
    f.writeString(L"описание");
    f.writeBoolean(false);
    f.writeHardPointerId(AcDbObjectId::kNull);
    f.writeHardPointerId(AcDbObjectId::kNull);
    if (version >= 2)
        f.writeHardPointerId(additional);
    if (version >= 3)
        f.writeString(other);
}

// A family of the given entry version: default, no-code, then the listed codes.
void writeFamily(AcDbDwgFiler& f, Adesk::UInt32 version, const std::vector<const wchar_t*>& codes,
                 Adesk::Int32 count = -1)
{
    writeEntry(f, version, L"<ПО УМОЛЧАНИЮ>");
    writeEntry(f, version, L"<БЕЗ КОДА>");
    f.writeInt32(count >= 0 ? count : static_cast<Adesk::Int32>(codes.size()));
    for (const wchar_t* code : codes)
        writeEntry(f, version, code);
}

std::vector<std::wstring> codesOf(const VdDbSectionStyleSet& set)
{
    std::vector<std::wstring> codes;
    for (int i = 0; i < set.surfaceCount(); ++i)
        codes.emplace_back(static_cast<const wchar_t*>(set.surfaceCodeAt(i)->code()));
    return codes;
}

// A new set: six fixed entries with their codes, visible, without styles; empty lists.
TEST_F(SectionStyleSetTest, ANewSetHasSixFixedEntries)
{
    const VdDbSectionStyleSet set;
    const Code* fixed[] = {set.pointCodeDefault(),   set.pointCodeNoCodes(),  set.surfaceCodeDefault(),
                           set.surfaceCodeNoCodes(), set.volumeCodeDefault(), set.volumeCodeNoCodes()};
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(fixed[i]->code(), i % 2 == 0 ? L"<ПО УМОЛЧАНИЮ>" : L"<БЕЗ КОДА>") << i;
        EXPECT_EQ(fixed[i]->visibility(), 1);
        EXPECT_TRUE(fixed[i]->objectStyleId().isNull());
        EXPECT_TRUE(fixed[i]->labelStyleId().isNull());
        EXPECT_TRUE(fixed[i]->labelStyleIdAdditional().isNull());
        EXPECT_EQ(fixed[i]->ownerDbObject(), &set);
    }
    EXPECT_EQ(set.pointCount() + set.surfaceCount() + set.volumeCount(), 0);
    EXPECT_EQ(set.optionFlag(), 0);
}

// The lookup walks the listed section entries without regard to case and takes the first.
TEST_F(SectionStyleSetTest, SurfaceLookupIgnoresCaseAndTheFixedEntries)
{
    VdDbSectionStyleSet set;
    set.surfaceAppend(L"Земля")->setDescription(L"первая");
    set.surfaceAppend(L"Проект");
    set.surfaceAppend(L"ЗЕМЛЯ")->setDescription(L"вторая");
    const struct
    {
        const wchar_t* name;
        const wchar_t* description; // null: none found
    } cases[] = {
        {L"земля", L"первая"}, {L"ЗЕМЛЯ", L"первая"}, {L"проект", L""}, {L"Грунт", nullptr},
        {L"<БЕЗ КОДА>", nullptr}, {L"<ПО УМОЛЧАНИЮ>", nullptr}, {L"", nullptr},
    };
    for (const auto& c : cases)
    {
        const Code* found = set.surfaceAt(c.name);
        EXPECT_EQ(found == nullptr, c.description == nullptr) << static_cast<int>(c.name[0]);
        if (found != nullptr && c.description != nullptr)
        {
            EXPECT_STREQ(found->description(), c.description);
        }
    }
    EXPECT_EQ(set.surfaceCodeNoCodes()->code(), CString(L"<БЕЗ КОДА>"));
}

// Embedded, the set hands its holder to every entry, also to entries read or copied in later;
// a clone has no holder; assigning the set to itself keeps its entries.
TEST_F(SectionStyleSetTest, EntriesAnswerToTheHolder)
{
    VdDbSampleLineStyle holder;
    VdDbSectionStyleSet set;
    set.surfaceAppend(L"Земля");
    set.setOwnerDbObject(&holder);
    EXPECT_EQ(set.ownerDbObject(), &holder);
    EXPECT_EQ(set.surfaceCodeAt(0)->ownerDbObject(), &holder);
    EXPECT_EQ(set.volumeCodeNoCodes()->ownerDbObject(), &holder);
    EXPECT_EQ(set.surfaceCodeAt(0)->ownerStyleSet(), nullptr);

    VdDbSectionStyleSet source;
    source.pointAppend(L"ВЕРХ");
    source.volumeAppend(L"Насыпь");
    set = source;
    ASSERT_EQ(set.pointCount(), 1);
    EXPECT_EQ(set.pointCodeAt(0)->ownerDbObject(), &holder);
    EXPECT_EQ(set.pointCodeDefault()->ownerDbObject(), &holder);
    EXPECT_EQ(source.pointCodeAt(0)->ownerDbObject(), &source);
    EXPECT_EQ(source.pointCodeAt(0)->ownerStyleSet(), &source);

    ASSERT_EQ(read(set, filed(source)), Acad::eOk);
    EXPECT_EQ(set.volumeCodeAt(0)->ownerDbObject(), &holder);

    const std::unique_ptr<AcRxObject> clone(set.clone());
    auto* copy = VdDbSectionStyleSet::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ownerDbObject(), copy);
    EXPECT_EQ(copy->pointCodeAt(0)->ownerDbObject(), copy);
    EXPECT_EQ(filed(*copy), filed(source));

    const std::vector<std::uint8_t> before = filed(source);
    VdDbSectionStyleSet& same = source;
    source = same;
    EXPECT_EQ(filed(source), before);
    EXPECT_EQ(source.pointCount(), 1);
}

// Round trip of a full set; a version 1 set keeps the option values; version 1 and 2 entries
// keep the fields they lack; a version 0 set empties the lists.
TEST_F(SectionStyleSetTest, FilingAndOlderVersions)
{
    VdDbSectionStyleSet source;
    source.pointAppend(L"ВЕРХ")->setLabelStyleId(styleId());
    source.surfaceAppend(L"Земля")->setOtherSurface(L"Проект");
    source.surfaceCodeNoCodes()->setObjectStyleId(styleId());
    source.volumeAppend(L"Насыпь")->setVisibility(0);
    source.setOptionFlag(1);
    source.setOptionValue(2.5);
    VdDbSectionStyleSet read;
    ASSERT_EQ(this->read(read, filed(source)), Acad::eOk);
    EXPECT_EQ(filed(read), filed(source));
    EXPECT_STREQ(read.surfaceCodeAt(0)->blackSurface(), L"Проект");
    EXPECT_EQ(read.surfaceCodeNoCodes()->objectStyleId(), styleId());

    // Version 1 set of version 1 entries, read over a set whose fixed entries hold an additional
    // label style and another surface.
    VdDbSectionStyleSet older;
    older.setOptionFlag(1);
    older.setOptionValue(7.0);
    older.surfaceCodeDefault()->setLabelStyleIdAdditional(styleId());
    older.surfaceCodeDefault()->setOtherSurface(L"Прежняя");
    ASSERT_EQ(this->read(older, record(1, [](AcDbDwgFiler& f) {
                  writeFamily(f, 1, {L"ВЕРХ"});
                  writeFamily(f, 1, {L"Земля", L"Проект"});
                  writeFamily(f, 2, {});
              })),
              Acad::eOk);
    EXPECT_EQ(older.optionFlag(), 1);
    EXPECT_DOUBLE_EQ(older.optionValue(), 7.0);
    EXPECT_EQ(older.surfaceCodeDefault()->labelStyleIdAdditional(), styleId());
    EXPECT_STREQ(older.surfaceCodeDefault()->blackSurface(), L"Прежняя");
    EXPECT_STREQ(older.surfaceCodeDefault()->description(), L"описание");
    EXPECT_EQ(older.surfaceCodeDefault()->visibility(), 0);
    EXPECT_EQ(codesOf(older), (std::vector<std::wstring>{L"Земля", L"Проект"}));
    EXPECT_EQ(older.pointCount(), 1);

    VdDbSectionStyleSet emptied;
    emptied.surfaceAppend(L"Земля");
    ASSERT_EQ(this->read(emptied, record(0, [](AcDbDwgFiler&) {})), Acad::eOk);
    EXPECT_EQ(emptied.surfaceCount(), 0);
}

// A set or entry of a newer version, a count the record cannot hold and an entry cut short are
// refused with their status, and the set stays as it was; a negative count reads as none.
TEST_F(SectionStyleSetTest, RefusedRecordsChangeNothing)
{
    VdDbSectionStyleSet target;
    target.surfaceAppend(L"Прежняя");
    target.setOptionValue(3.0);
    const std::vector<std::uint8_t> before = filed(target);
    const struct
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        Acad::ErrorStatus status;
    } cases[] = {
        {"newer set", record(3, [](AcDbDwgFiler&) {}), Acad::eMakeMeProxy},
        {"newer listed entry", record(2, [](AcDbDwgFiler& f) {
             writeFamily(f, 3, {});
             writeFamily(f, 3, {L"Земля"});
             f.writeUInt32(4); // the first listed volume entry
         }),
         Acad::eMakeMeProxy},
        {"newer fixed entry", record(2, [](AcDbDwgFiler& f) { writeEntry(f, 4, L""); }), Acad::eMakeMeProxy},
        {"count beyond the record", record(2, [](AcDbDwgFiler& f) {
             writeFamily(f, 3, {L"ВЕРХ"}, 2000000000);
         }),
         Acad::eFilerError},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(read(target, c.bytes), c.status) << c.what;
        EXPECT_EQ(filed(target), before) << c.what;
    }
    VdDbSectionStyleSet negative;
    ASSERT_EQ(read(negative, record(2, [](AcDbDwgFiler& f) {
                  writeFamily(f, 3, {}, 0);
                  writeEntry(f, 3, L"");
                  writeEntry(f, 3, L"");
                  f.writeInt32(-5);
                  writeFamily(f, 3, {});
                  f.writeBoolean(true);
                  f.writeDouble(1.0);
              })),
              Acad::eOk);
    EXPECT_EQ(negative.surfaceCount(), 0);

    VdDbSectionStyleSet source;
    source.pointAppend(L"ВЕРХ");
    source.surfaceAppend(L"Земля")->setOtherSurface(L"Проект");
    source.setOptionFlag(1);
    checkRefusedRecordReads(source, target, "style set");
}
} // namespace
} // namespace vdDbSectionStyleSetTest
