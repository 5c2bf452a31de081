// The projection records of a sample line: unique names, copies, filing and refused reads.

#include "RefusedReads.h"
#include "VdDbSampleLineTestSupport.h"
#include "VdRsProjectionSection.h"
#include "VdRsProjectionSectionSet.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"

#include <gtest/gtest.h>

#include <climits>

namespace vdRsProjectionSectionTest
{
using ProjectionSectionTest = SectionsModuleTest;
// Returns a raw pointer that the callers pass straight to a set's append and do not delete
// themselves.
VdRsProjectionSection* projectionNamed(const wchar_t* name)
{
    auto* projection = new VdRsProjectionSection;
    projection->setName(name);
    return projection;
}

TEST_F(ProjectionSectionTest, NamesAreUniqueIgnoringCase)
{
    VdRsProjectionSectionSet set;
    EXPECT_EQ(set.nextName(L"Труба"), CString(L"Труба"));
    set.append(projectionNamed(L"Труба"));
    set.append(projectionNamed(L"труба (1)"));
    // "Труба" is taken and "труба (1)" blocks the first number despite its lower case, so the next
    // free name is "Труба (2)".
    EXPECT_EQ(set.nextName(L"Труба"), CString(L"Труба (2)"));
    EXPECT_EQ(set.contains(L"ТРУБА"), 1);
    EXPECT_EQ(set.contains(L""), 0);

    VdRsProjectionSection* first = set.at(0);
    // A refused name returns 0 and leaves the old one in place. Even the record's own name in
    // another case is refused while it belongs to the set, as is an empty name; an unused name
    // returns 1.
    EXPECT_EQ(first->setName(L"труба"), 0);
    EXPECT_EQ(first->name(), CString(L"Труба"));
    EXPECT_EQ(first->setName(L""), 0);
    EXPECT_EQ(first->setName(L"Кабель"), 1);
}

TEST_F(ProjectionSectionTest, CopiesTakeEveryField)
{
    VdRsProjectionSectionSet set;
    VdRsProjectionSource source;
    source.setObjectName(L"Водопровод");
    source.setSemanticDiameter(0.3);
    auto* projection = new VdRsProjectionSection(&source, nullptr);
    projection->setName(L"В1");
    projection->setType(4);
    projection->appendPoint(AcGePoint2d(-3.5, 101.25));
    projection->appendPoint(AcGePoint2d(2.0, 100.0));
    set.append(projection);

    VdRsProjectionSectionSet copy(set);
    ASSERT_EQ(copy.count(), 1);
    const VdRsProjectionSection* copied = copy.at(0);
    // The copied set must hold its own record, not a pointer to the original's.
    EXPECT_NE(copied, projection);
    EXPECT_EQ(copied->name(), CString(L"В1"));
    EXPECT_EQ(copied->type(), 4);
    EXPECT_EQ(copied->pointCount(), 2);
    EXPECT_EQ(copied->pointAt(0), AcGePoint2d(-3.5, 101.25));
    EXPECT_EQ(copied->source().objectName(), CString(L"Водопровод"));
    EXPECT_EQ(copied->source().semanticDiameter(), 0.3);

    // Assigns the set to itself through a reference. An assignment that emptied the target before
    // copying would lose the record here.
    VdRsProjectionSectionSet& self = copy;
    copy = self;
    EXPECT_EQ(copy.count(), 1);
    EXPECT_EQ(copy.at(0)->name(), CString(L"В1"));
}

// Works for any record with dwgOutFields. The filer has no database, and equal bytes stand for
// equal contents.
template <class Record> std::vector<std::uint8_t> filed(const Record& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

TEST_F(ProjectionSectionTest, FilingAndRefusedReads)
{
    VdRsProjectionSectionSet source;
    auto* projection = projectionNamed(L"Кабель");
    projection->setDescription(L"связь");
    projection->appendPoint(AcGePoint2d(1234567.5, 7654321.25));
    projection->setVisibility(0);
    projection->source().setObjectName(L"К-1");
    source.append(projection);
    source.append(projectionNamed(L"Труба"));

    VdRsProjectionSectionSet read;
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(filed(source));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filed(read), filed(source));
    EXPECT_EQ(read.at(0)->source().objectName(), CString(L"К-1"));

    VdRsProjectionSectionSet target;
    // The target starts with a record that the source lacks, so a refused read that cleared or
    // partly filled it would show up in its bytes.
    target.append(projectionNamed(L"Старая"));
    EXPECT_GT(checkRefusedRecordReads(source, target, "projection set"), 0);
    VdRsProjectionSection otherProjection;
    otherProjection.setName(L"другая");
    EXPECT_GT(checkRefusedRecordReads(*source.at(0), otherProjection, "projection"), 0);

    // Newer versions are refused; counts of 2^31 - 1 fail at their first missing entry; a
    // negative point count gives no points.
    const std::vector<std::uint8_t> before = filed(target);
    // Version 2 must stop at the version with eMakeMeProxy. Version 1 is accepted and goes on to
    // the count of 2147483647 with no entries behind it, so it must fail with another error. The
    // target keeps its bytes in both cases.
    for (const Adesk::UInt32 version : {2u, 1u})
    {
        vdhost::DwgMemoryFiler stream;
        stream.writeUInt32(version);
        stream.writeInt32(INT_MAX);
        stream.rewind();
        const Acad::ErrorStatus es = target.dwgInFields(&stream);
        EXPECT_EQ(es == Acad::eMakeMeProxy, version == 2);
        EXPECT_NE(es, Acad::eOk);
        EXPECT_EQ(filed(target), before);
    }
    // A single record written field by field, in the order dwgInFields reads it. The count of -3
    // is followed at once by the next field, so the read must take no point data, or the rest
    // would be out of step.
    vdhost::DwgMemoryFiler negative;
    negative.writeUInt32(1);
    negative.writeString(L"Н");
    negative.writeString(L"");
    negative.writeInt8(0);
    negative.writeInt32(-3);
    negative.writeBoolean(true);
    negative.writeHardPointerId(AcDbObjectId::kNull);
    negative.writeHardPointerId(AcDbObjectId::kNull);
    negative.writeHardPointerId(AcDbObjectId::kNull);
    VdRsProjectionSource().dwgOutFields(&negative);
    negative.rewind();
    VdRsProjectionSection one;
    // Gives the record a point beforehand, so a count of 0 afterwards shows that the read replaced
    // the old points.
    one.appendPoint(AcGePoint2d(1, 1));
    EXPECT_EQ(one.dwgInFields(&negative), Acad::eOk);
    EXPECT_EQ(one.pointCount(), 0);
    EXPECT_EQ(one.name(), CString(L"Н"));
}
} // namespace vdRsProjectionSectionTest
