// The point labels of geological section views and their set: the kind the setter takes,
// copies and owners, removal by index, and the filing of both, whole or not at all.

#include "GeologyTestSupport.h"

#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"

#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace vdRsGeologySectionViewLabelSetTest
{
using Label = VdRsGeologySectionViewLabel;
using LabelSet = VdRsGeologySectionViewLabelSet;

template <class T> std::vector<std::uint8_t> filedRecord(const T& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

template <class T> Acad::ErrorStatus readRecord(T& record, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

Label* makeLabel(double station, double elevation)
{
    auto* label = new Label;
    label->setPositionSE(AcGePoint2d(station, elevation));
    return label;
}

// A label record: the placed label's part, then the given version, kind and position.
std::vector<std::uint8_t> labelRecord(Adesk::UInt32 version, Adesk::UInt8 type)
{
    vdhost::DwgMemoryFiler filer;
    VdRsLabel().dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeUInt8(type);
    filer.writePoint2d(AcGePoint2d(1234567.5, 98.25));
    return filer.bytes();
}

std::vector<double> stations(const LabelSet& set)
{
    std::vector<double> out;
    for (int i = 0; i < set.count(); ++i)
        out.push_back(set.at(i)->positionSE().x);
    return out;
}

class ViewLabelSetTest : public GeologyTest
{
};

// The setter takes kind 73 only; a stored kind and a 7-digit station read back as they stand;
// version 0 reads no own field; version 2 is refused and changes nothing.
TEST_F(ViewLabelSetTest, LabelKindAndFiling)
{
    Label label;
    EXPECT_EQ(label.type(), VdGo::kStyleSectionViewLabelPoint);
    EXPECT_EQ(label.positionSE(), AcGePoint2d(0.0, 0.0));
    label.setType(static_cast<VdGo::StyleType>(74));
    EXPECT_EQ(label.type(), VdGo::kStyleSectionViewLabelPoint);

    Label read;
    ASSERT_EQ(readRecord(read, labelRecord(1, 74)), Acad::eOk);
    EXPECT_EQ(static_cast<int>(read.type()), 74);
    EXPECT_EQ(read.positionSE(), AcGePoint2d(1234567.5, 98.25));
    EXPECT_EQ(filedRecord(read), labelRecord(1, 74));

    Label* source = makeLabel(3.0, 101.0);
    source->setIsFlip(1);
    const std::vector<std::uint8_t> before = filedRecord(*source);
    vdhost::DwgMemoryFiler empty;
    VdRsLabel().dwgOutFields(&empty);
    empty.writeUInt32(0);
    Label zero(*source);
    ASSERT_EQ(readRecord(zero, empty.bytes()), Acad::eOk);
    EXPECT_EQ(zero.positionSE(), AcGePoint2d(3.0, 101.0));
    EXPECT_EQ(zero.isFlip(), 0); // the placed label's part was read
    EXPECT_EQ(readRecord(*source, labelRecord(2, 73)), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filedRecord(*source), before);
    delete source;
}

// Appended labels take the set's owner; deleting labels 1 and 3 of four leaves 0 and 2; a copy
// holds its own labels under its own owner.
TEST_F(ViewLabelSetTest, OwnersRemovalAndCopies)
{
    VdDbGeologySite owner;
    VdDbGeologySite other;
    LabelSet set(&owner);
    for (int i = 0; i < 4; ++i)
        set.append(makeLabel(10.0 * i, 100.0));
    EXPECT_EQ(set.at(3)->ownerDbObject(), &owner);
    set.removeAt(3);
    set.removeAt(1);
    EXPECT_EQ(stations(set), (std::vector<double>{0.0, 20.0}));

    LabelSet copy(&other);
    copy = set;
    EXPECT_EQ(copy.ownerDbObject(), &other);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), set.at(0));
    EXPECT_EQ(copy.at(0)->ownerDbObject(), &other);
    copy.at(0)->setPositionSE(AcGePoint2d(-1.0, -1.0));
    EXPECT_EQ(set.at(0)->positionSE().x, 0.0);
    EXPECT_EQ(filedRecord(LabelSet(set)), filedRecord(set));

    copy.setOwnerDbObject(&owner);
    EXPECT_EQ(copy.at(1)->ownerDbObject(), &owner);
    copy.removeAll();
    EXPECT_EQ(copy.count(), 0);
}

// The set reads back what it filed, each label owned by the set's owner; a version 0 keeps the
// labels; a newer version, an oversized count, a newer or cut label change nothing.
TEST_F(ViewLabelSetTest, SetFilingWholeOrNothing)
{
    VdDbGeologySite owner;
    LabelSet source;
    source.append(makeLabel(5.0, 120.5));
    source.append(makeLabel(1234567.0, 98.125));
    source.at(1)->setVisibility(0);
    const std::vector<std::uint8_t> bytes = filedRecord(source);

    LabelSet read(&owner);
    read.append(makeLabel(-3.0, 1.0));
    ASSERT_EQ(readRecord(read, bytes), Acad::eOk);
    EXPECT_EQ(stations(read), (std::vector<double>{5.0, 1234567.0}));
    EXPECT_EQ(read.at(1)->visibility(), 0);
    EXPECT_EQ(read.at(0)->ownerDbObject(), &owner);
    EXPECT_EQ(filedRecord(read), bytes);

    const auto header = [](Adesk::UInt32 version, Adesk::Int32 count) {
        vdhost::DwgMemoryFiler filer;
        filer.writeUInt32(version);
        if (version != 0)
            filer.writeInt32(count);
        return filer.bytes();
    };
    // Two labels, the second of a newer version: tagged items concatenate as bytes.
    std::vector<std::uint8_t> newerLabel = header(1, 2);
    for (const std::vector<std::uint8_t>& part : {labelRecord(1, 73), labelRecord(2, 73)})
        newerLabel.insert(newerLabel.end(), part.begin(), part.end());
    const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.end() - 4);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> stream;
        Acad::ErrorStatus status; // eEndOfFile: any failure
    };
    const Case cases[] = {
        {"version 0", header(0, 0), Acad::eOk},
        {"version 2", header(2, 0), static_cast<Acad::ErrorStatus>(301)},
        {"count beyond the record", header(1, INT_MAX), Acad::eFilerError},
        {"second label of a newer version", newerLabel, static_cast<Acad::ErrorStatus>(301)},
        {"second label cut short", truncated, Acad::eEndOfFile},
    };
    const std::vector<std::uint8_t> before = filedRecord(read);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Acad::ErrorStatus es = readRecord(read, c.stream);
        if (c.status == Acad::eEndOfFile)
            EXPECT_NE(es, Acad::eOk);
        else
            EXPECT_EQ(es, c.status);
        EXPECT_EQ(filedRecord(read), before);
    }
}
} // namespace vdRsGeologySectionViewLabelSetTest
