// The point labels of a geological section and their set: the kind the setter takes, copies,
// the owner handed to every label, and the filing of both, whole or not at all.
#include "AbortRecorder.h"
#include "GeologyTestSupport.h"

#include "VdRsGeologySectionLabel.h"
#include "VdRsGeologySectionLabelSet.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace vdRsGeologySectionLabelSetTest
{
std::vector<std::uint8_t> filedLabel(const VdRsGeologySectionLabel& label)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(label.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

std::vector<std::uint8_t> filedSet(const VdRsGeologySectionLabelSet& set)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

Acad::ErrorStatus readLabel(VdRsGeologySectionLabel& label, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return label.dwgInFields(&filer);
}

Acad::ErrorStatus readSet(VdRsGeologySectionLabelSet& set, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return set.dwgInFields(&filer);
}

VdRsGeologySectionLabel* makeLabel(double station, double elevation)
{
    auto* label = new VdRsGeologySectionLabel;
    label->setPositionSE(AcGePoint2d(station, elevation));
    label->setPositionSEoffset(AcGePoint2d(station + 2.0, elevation + 1.5));
    label->setIsFlip(1);
    return label;
}

// A label record: the placed label's part, then the given version and own fields.
std::vector<std::uint8_t> labelRecord(Adesk::UInt32 version, Adesk::UInt8 type)
{
    vdhost::DwgMemoryFiler filer;
    VdRsLabel().dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeUInt8(type);
    filer.writePoint2d(AcGePoint2d(12.5, 98.25));
    filer.writePoint2d(AcGePoint2d(14.0, 99.0));
    return filer.bytes();
}

class SectionLabelSetTest : public GeologyTest
{
};

// The setter takes kind 73 only; a stored kind is read back as it stands; versions 0 and 2.
TEST_F(SectionLabelSetTest, LabelKindAndFiling)
{
    VdRsGeologySectionLabel label;
    EXPECT_EQ(label.type(), VdGo::kStyleSectionViewLabelPoint);
    label.setType(static_cast<VdGo::StyleType>(74));
    EXPECT_EQ(label.type(), VdGo::kStyleSectionViewLabelPoint);

    VdRsGeologySectionLabel read;
    ASSERT_EQ(readLabel(read, labelRecord(1, 74)), Acad::eOk);
    EXPECT_EQ(static_cast<int>(read.type()), 74);
    EXPECT_EQ(read.positionSE(), AcGePoint2d(12.5, 98.25));
    EXPECT_EQ(read.positionSEoffset(), AcGePoint2d(14.0, 99.0));
    EXPECT_EQ(filedLabel(read), labelRecord(1, 74));

    // Version 0 reads no own field; version 2 is refused and changes nothing.
    VdRsGeologySectionLabel* source = makeLabel(3.0, 101.0);
    const std::vector<std::uint8_t> before = filedLabel(*source);
    vdhost::DwgMemoryFiler empty;
    VdRsLabel().dwgOutFields(&empty);
    empty.writeUInt32(0);
    VdRsGeologySectionLabel zero(*source);
    ASSERT_EQ(readLabel(zero, empty.bytes()), Acad::eOk);
    EXPECT_EQ(zero.positionSE(), AcGePoint2d(3.0, 101.0));
    EXPECT_EQ(zero.isFlip(), 0); // the placed label's part was read
    EXPECT_EQ(readLabel(*source, labelRecord(2, 73)), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filedLabel(*source), before);
    delete source;
}

// Appended labels take the set's owner; removal moves the later ones down; a copy holds its
// own labels.
TEST_F(SectionLabelSetTest, OwnersRemovalAndCopies)
{
    VdDbGeologySite owner;
    VdDbGeologySite other;
    VdRsGeologySectionLabelSet set(&owner);
    for (int i = 0; i < 3; ++i)
        set.labelAppend(makeLabel(10.0 * i, 100.0));
    EXPECT_EQ(set.labelCount(), 3);
    EXPECT_EQ(set.labelAt(2)->ownerDbObject(), &owner);
    set.labelRemoveAt(1);
    ASSERT_EQ(set.labelCount(), 2);
    EXPECT_EQ(set.labelAt(1)->positionSE().x, 20.0);

    VdRsGeologySectionLabelSet copy(&other);
    copy = set;
    EXPECT_EQ(copy.ownerDbObject(), &other);
    ASSERT_EQ(copy.labelCount(), 2);
    EXPECT_NE(copy.labelAt(0), set.labelAt(0));
    EXPECT_EQ(copy.labelAt(0)->ownerDbObject(), &other);
    copy.labelAt(0)->setPositionSE(AcGePoint2d(-1.0, -1.0));
    EXPECT_EQ(set.labelAt(0)->positionSE().x, 0.0);
    EXPECT_EQ(filedSet(VdRsGeologySectionLabelSet(set)), filedSet(set));

    copy.setOwnerDbObject(&owner);
    EXPECT_EQ(copy.labelAt(1)->ownerDbObject(), &owner);
    copy.labelRemoveAll();
    EXPECT_EQ(copy.labelCount(), 0);

    // Emptying the set of an owner open for read is a write: the host is told.
    const AcDbObjectId siteId = addSite(L"Площадка 2");
    AcDbObjectPointer<VdDbGeologySite> reading(siteId, AcDb::kForRead);
    VdRsGeologySectionLabelSet owned(reading.object());
    AbortRecorder aborts;
    owned.labelRemoveAll();
    EXPECT_FALSE(aborts.messages().empty());
}

// The set reads back what it filed, each label owned by the set's owner; a version 0 keeps
// the labels; a newer version, an oversized count or a damaged label changes nothing.
TEST_F(SectionLabelSetTest, SetFilingWholeOrNothing)
{
    VdDbGeologySite owner;
    VdRsGeologySectionLabelSet source;
    source.labelAppend(makeLabel(5.0, 120.5));
    source.labelAppend(makeLabel(1234567.0, 98.125));
    const std::vector<std::uint8_t> bytes = filedSet(source);

    VdRsGeologySectionLabelSet read(&owner);
    read.labelAppend(makeLabel(-3.0, 1.0));
    ASSERT_EQ(readSet(read, bytes), Acad::eOk);
    ASSERT_EQ(read.labelCount(), 2);
    EXPECT_EQ(read.labelAt(1)->positionSE(), AcGePoint2d(1234567.0, 98.125));
    EXPECT_EQ(read.labelAt(0)->ownerDbObject(), &owner);
    EXPECT_EQ(filedSet(read), bytes);

    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> stream;
        Acad::ErrorStatus status;
    };
    vdhost::DwgMemoryFiler zero;
    zero.writeUInt32(0);
    vdhost::DwgMemoryFiler newer;
    newer.writeUInt32(2);
    newer.writeInt32(0);
    vdhost::DwgMemoryFiler huge;
    huge.writeUInt32(1);
    huge.writeInt32(INT_MAX);
    // Two labels, the second of a newer version: tagged items concatenate as bytes.
    vdhost::DwgMemoryFiler header;
    header.writeUInt32(1);
    header.writeInt32(2);
    std::vector<std::uint8_t> newerLabel = header.bytes();
    for (const std::vector<std::uint8_t>& part : {labelRecord(1, 73), labelRecord(2, 73)})
        newerLabel.insert(newerLabel.end(), part.begin(), part.end());
    std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 4);
    const Case cases[] = {
        {"version 0", zero.bytes(), Acad::eOk},
        {"version 2", newer.bytes(), static_cast<Acad::ErrorStatus>(301)},
        {"count beyond the record", huge.bytes(), Acad::eFilerError},
        {"second label of a newer version", newerLabel, static_cast<Acad::ErrorStatus>(301)},
        {"second label cut short", truncated, Acad::eEndOfFile},
    };
    const std::vector<std::uint8_t> before = filedSet(read);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Acad::ErrorStatus es = readSet(read, c.stream);
        if (c.status == Acad::eEndOfFile)
            EXPECT_NE(es, Acad::eOk);
        else
            EXPECT_EQ(es, c.status);
        EXPECT_EQ(filedSet(read), before);
        EXPECT_EQ(read.labelCount(), 2);
    }
}
} // namespace vdRsGeologySectionLabelSetTest
