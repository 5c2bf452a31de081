// The segment record of a utility line with its channel and casings: defaults from the net,
// the copy a split takes, the bulge through the net, casings handed over, and filing (pipe
// and cable counts as whole numbers, records of versions 0 and 1, newer versions refused).

#include "NetModuleTest.h"
#include "NetRecordStreams.h"
#include "VdDbCase.h"
#include "VdDbChannel.h"
#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace vdDbSegmentInfoTest
{
namespace
{
using netRecordStreams::Bytes;
using netRecordStreams::filed;
using netRecordStreams::readInto;
using netRecordStreams::stream;
using netRecordStreams::text;
using vdhost::DwgMemoryFiler;

// Checks one segment's record by itself: what a new one starts with, what copying carries over,
// who owns its casings, and how it is written and read. The fixture's net supplies the defaults,
// and records built on it need not be in its segment list, which matters only for the bulge.
// Filing tests either pass a record's own bytes back through a reader or spell out an older layout
// item by item. Failed reads are judged by filing the record again and comparing with the bytes
// taken before.
class VdDbSegmentInfoTest : public netModuleTest::NetModuleTest
{
protected:
    VdDbNet m_net;
};


// The fields every version has, in their order.
void writeCommonPart(AcDbDwgFiler& f)
{
    // Items carry no names in the stream, so this order is the format itself. The older-record
    // test expects the same 0.4, 101, 100.5 and 2 back.
    f.writeDouble(0.4);   // diameter
    f.writeDouble(101.0); // start
    f.writeDouble(100.5); // end
    f.writeDouble(0.005); // slope
    f.writeString(L"Сталь");
    f.writeString(L"ГОСТ");
    f.writeDouble(2.0); // water
}

TEST_F(VdDbSegmentInfoTest, ANewRecordTakesTheNetsDefaults)
{
    // Set before the record is constructed, with numbers of their own, so the checks show that
    // they came from the net.
    m_net.setPipeDiamDefault(0.25);
    m_net.setMinBias(0.003);
    VdDbSegmentInfo segment(&m_net);
    EXPECT_DOUBLE_EQ(segment.pipeDiam(), 0.25);
    EXPECT_DOUBLE_EQ(segment.bias(), 0.003);
    EXPECT_DOUBLE_EQ(segment.water(), -1.0);
    EXPECT_EQ(segment.pipeCount(), 1);
    EXPECT_EQ(segment.cableCount(), 1);
    EXPECT_EQ(text(segment.foundationName()), L"Естественное");
    EXPECT_EQ(segment.isFoundationNatural(), 0);
    EXPECT_EQ(segment.isInChannel(), 0);
    EXPECT_EQ(segment.numberCases(), 0);
    // The channel object exists even while the record is not in a channel, so getChannel() can be
    // used without a null check here, and it points back to its record.
    EXPECT_EQ(segment.getChannel()->ownerSegment(), &segment);
    EXPECT_DOUBLE_EQ(segment.getChannel()->width(), 1.0);
    EXPECT_DOUBLE_EQ(segment.getChannel()->height(), 1.0);
    EXPECT_DOUBLE_EQ(segment.getChannel()->thickness(), 0.05);
    EXPECT_EQ(segment.versionVdDbSegmentInfo(), 3);
}

TEST_F(VdDbSegmentInfoTest, CopyTakesThePipeButNotWaterCasingsOrChannel)
{
    VdDbSegmentInfo source(&m_net);
    // Nearly every field gets a value other than its default; otherwise a field that copy() forgot
    // would still compare equal.
    source.setPipeDiam(0.6);
    source.setBias(0.01);
    source.setMaterialPipe(L"ПЭ");
    source.setTypePipe(L"SDR11");
    source.setZInStartOfSegment(5.0);
    source.setZInEndOfSegment(4.0);
    source.setInChannel(1);
    source.getChannel()->setWidth(2.0);
    source.setPipeCount(3);
    source.setCableCount(4);
    source.setIsFoundationNatural(1);
    source.setFoundationName(L"Песок");
    source.setFoundationWidth(0.7);
    // Water and a casing are set only to show that they stay behind: the copy keeps -1 and no
    // casings.
    source.setWater(9.0);
    source.addCase(new VdDbCase(nullptr));

    VdDbSegmentInfo copy(&m_net);
    copy.copy(&source);
    EXPECT_DOUBLE_EQ(copy.pipeDiam(), 0.6);
    EXPECT_DOUBLE_EQ(copy.bias(), 0.01);
    EXPECT_EQ(text(copy.materialPipe()), L"ПЭ");
    EXPECT_EQ(text(copy.typePipe()), L"SDR11");
    EXPECT_DOUBLE_EQ(copy.zInStartOfSegment(), 5.0);
    EXPECT_DOUBLE_EQ(copy.zInEndOfSegment(), 4.0);
    EXPECT_EQ(copy.isInChannel(), 1);
    EXPECT_DOUBLE_EQ(copy.getChannel()->width(), 2.0);
    // The width arrives in the copy's own channel, whose owner remains the copy and not the
    // source.
    EXPECT_EQ(copy.getChannel()->ownerSegment(), &copy);
    EXPECT_EQ(copy.pipeCount(), 3);
    EXPECT_EQ(copy.cableCount(), 4);
    EXPECT_EQ(copy.isFoundationNatural(), 1);
    EXPECT_EQ(text(copy.foundationName()), L"Песок");
    EXPECT_DOUBLE_EQ(copy.foundationWidth(), 0.7);
    EXPECT_DOUBLE_EQ(copy.water(), -1.0);
    EXPECT_EQ(copy.numberCases(), 0);
}

TEST_F(VdDbSegmentInfoTest, CasingsAreTakenOverAndHandedBack)
{
    VdDbSegmentInfo segment(&m_net);
    // Made without an owner; addCase sets it and takes the object over.
    auto* first = new VdDbCase(nullptr);
    auto* second = new VdDbCase(nullptr);
    segment.addCase(first);
    segment.addCase(second);
    EXPECT_EQ(first->ownerSegment(), &segment);
    EXPECT_EQ(segment.getCase(1), second);
    EXPECT_EQ(segment.getCase(2), nullptr);
    EXPECT_EQ(segment.getCase(-1), nullptr);
    // The casing is taken out of the list but not destroyed, so "first" is still valid and must be
    // deleted by the test. Later casings move down: "second" goes from index 1 to 0.
    segment.removeCase(0);
    EXPECT_EQ(segment.numberCases(), 1);
    EXPECT_EQ(segment.getCase(0), second);
    segment.removeCase(5); // nothing
    EXPECT_EQ(segment.numberCases(), 1);
    delete first; // handed to the caller
}

TEST_F(VdDbSegmentInfoTest, BulgeIsTheNetsBulgeOfThatSegment)
{
    VdDbNet& net = m_net;
    ASSERT_NE(net.addVertexAt(0, AcGePoint2d(0, 0), VdDbVertex::kVertex, 620001), nullptr);
    ASSERT_NE(net.addVertexAt(1, AcGePoint2d(10, 0), VdDbVertex::kVertex, 620002), nullptr);
    ASSERT_NE(net.addVertexAt(2, AcGePoint2d(20, 0), VdDbVertex::kVertex, 620003), nullptr);
    VdDbSegmentInfo* second = net.segmentInfo(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->setBulge(0.5), 1);
    EXPECT_DOUBLE_EQ(second->bulge(), 0.5);
    double stored = 0.0;
    // Read straight from the net's polyline to show where the value lives: at index 1, the place
    // of this record in the net's list.
    net.polyline()->getBulgeAt(1, stored);
    EXPECT_DOUBLE_EQ(stored, 0.5);
    // A record outside the net's list has no bulge and sets none.
    VdDbSegmentInfo loose(&net);
    // This record knows its net but has no place in its list, so there is no index to set a bulge
    // at: the call returns 0 and the bulge reads 0.
    EXPECT_EQ(loose.setBulge(0.3), 0);
    EXPECT_DOUBLE_EQ(loose.bulge(), 0.0);
}

TEST_F(VdDbSegmentInfoTest, RecordsRoundTripWithChannelCasingsAndCounts)
{
    VdDbSegmentInfo source(&m_net);
    source.setPipeDiam(0.5);
    source.setZInStartOfSegment(12.5);
    source.setZInEndOfSegment(12.0);
    source.setBias(0.001);
    source.setMaterialPipe(L"Чугун");
    source.setTypePipe(L"ВЧШГ");
    source.setWater(3.5);
    source.setInChannel(1);
    source.getChannel()->setWidth(1.2);
    source.getChannel()->setHeight(0.9);
    source.getChannel()->setThickness(0.1);
    source.getChannel()->setBulge(0.25); // not filed
    // Counts above 1: a Boolean item would have turned them into 1.
    source.setPipeCount(3);
    source.setCableCount(4);
    source.setIsFoundationNatural(1);
    source.setFoundationName(L"Щебень");
    source.setFoundationWidth(0.8);
    for (int i = 0; i < 2; ++i)
    {
        // Both casings differ in id, distances and bulge, so a swap or a repeated read shows: the
        // second has id 41 and ends at 6.
        auto* casing = new VdDbCase(nullptr);
        casing->setId(40u + static_cast<unsigned>(i));
        casing->setStartDist(1.0 + i);
        casing->setEndDist(5.0 + i);
        casing->setBulge(0.1 * i);
        casing->setPipeWidth(0.3);
        source.addCase(casing);
    }
    VdDbSegmentInfo back(&m_net);
    ASSERT_EQ(readInto(back, filed(source)), Acad::eOk);
    // Equal bytes alone are not enough. If a count of 3 were filed as a Boolean, it would read
    // back as 1 and file as the same Boolean again, so the two streams would match. The fields are
    // therefore checked one by one as well.
    EXPECT_EQ(filed(back), filed(source));
    EXPECT_EQ(back.pipeCount(), 3);
    EXPECT_EQ(back.cableCount(), 4);
    EXPECT_EQ(back.isInChannel(), 1);
    EXPECT_DOUBLE_EQ(back.getChannel()->height(), 0.9);
    EXPECT_DOUBLE_EQ(back.getChannel()->bulge(), 0.0);
    EXPECT_EQ(back.getChannel()->ownerSegment(), &back);
    ASSERT_EQ(back.numberCases(), 2);
    EXPECT_EQ(back.getCase(1)->id(), 41u);
    EXPECT_DOUBLE_EQ(back.getCase(1)->endDist(), 6.0);
    EXPECT_EQ(back.getCase(1)->ownerSegment(), &back);
    EXPECT_EQ(back.getCase(1)->versionVdDbCase(), 1);
    EXPECT_EQ(text(back.foundationName()), L"Щебень");
}

TEST_F(VdDbSegmentInfoTest, OlderRecordsReadWithTheirDefaults)
{
    // Version 2 filed the counts as Boolean items: they still read.
    const Bytes two = stream([](AcDbDwgFiler& f) {
        f.writeInt16(2);
        f.writeBoolean(true);  // in channel
        f.writeInt16(1);       // channel version
        f.writeInt32(6);       // channel id
        f.writeDouble(1.5);
        f.writeDouble(1.6);
        f.writeDouble(0.2);
        // A Boolean item holds only yes or no, so true reads as a count of 1 and false as 0.
        f.writeBoolean(true);  // pipe count
        f.writeBoolean(false); // cable count
        writeCommonPart(f);
        f.writeInt16(0);       // no casings
    });
    VdDbSegmentInfo fromTwo(&m_net);
    ASSERT_EQ(readInto(fromTwo, two), Acad::eOk);
    EXPECT_EQ(fromTwo.versionVdDbSegmentInfo(), 2);
    EXPECT_EQ(fromTwo.pipeCount(), 1);
    EXPECT_EQ(fromTwo.cableCount(), 0);
    EXPECT_EQ(fromTwo.getChannel()->id(), 6u);
    EXPECT_DOUBLE_EQ(fromTwo.getChannel()->width(), 1.5);
    // This layout has no foundation items, so the name keeps the default of a new record.
    EXPECT_EQ(text(fromTwo.foundationName()), L"Естественное");

    // Version 1: casings, no channel data; version 0: neither.
    const Bytes one = stream([](AcDbDwgFiler& f) {
        f.writeInt16(1);
        writeCommonPart(f);
        // First the number of casings, then for each casing its own version, its id and four
        // doubles.
        f.writeInt16(1);
        f.writeInt16(1);
        f.writeInt32(9);
        f.writeDouble(0.5);
        f.writeDouble(2.5);
        f.writeDouble(0.0);
        f.writeDouble(0.4);
    });
    const Bytes zero = stream([](AcDbDwgFiler& f) {
        f.writeInt16(0);
        writeCommonPart(f);
    });
    // The tuples hold references, which is fine because "one" and "zero" outlive the loop. Both
    // versions must give the same pipe and the same defaults; only the casing count differs.
    for (const auto& [bytes, version, cases] : {std::tuple<const Bytes&, int, int>{one, 1, 1}, {zero, 0, 0}})
    {
        VdDbSegmentInfo segment(&m_net);
        ASSERT_EQ(readInto(segment, bytes), Acad::eOk) << version;
        EXPECT_EQ(segment.versionVdDbSegmentInfo(), version);
        EXPECT_EQ(segment.numberCases(), cases);
        EXPECT_EQ(segment.isInChannel(), 0);
        EXPECT_DOUBLE_EQ(segment.getChannel()->width(), 1.0);
        EXPECT_EQ(segment.pipeCount(), 1);
        EXPECT_EQ(segment.cableCount(), 1);
        EXPECT_DOUBLE_EQ(segment.pipeDiam(), 0.4);
        EXPECT_DOUBLE_EQ(segment.zInStartOfSegment(), 101.0);
        EXPECT_DOUBLE_EQ(segment.zInEndOfSegment(), 100.5);
        EXPECT_EQ(text(segment.materialPipe()), L"Сталь");
        EXPECT_DOUBLE_EQ(segment.water(), 2.0);
    }
}

TEST_F(VdDbSegmentInfoTest, NewerOrDamagedRecordsChangeNothing)
{
    VdDbSegmentInfo segment(&m_net);
    // A diameter and a casing that no stream below contains, so any part of a refused record that
    // slipped in would change the filed bytes.
    segment.setPipeDiam(0.9);
    segment.addCase(new VdDbCase(nullptr));
    const Bytes before = filed(segment);
    // Version 3 is the current one, so 4 is the first that has to be refused.
    const Bytes records[] = {
        stream([](AcDbDwgFiler& f) { f.writeInt16(4); }),
        // A newer channel inside a current record.
        stream([](AcDbDwgFiler& f) {
            // Three items stand before the in-channel flag here, unlike in version 2, where that
            // flag comes first. The channel's version 2 is one above the 1 in the older record.
            f.writeInt16(3);
            f.writeBoolean(false);
            f.writeString(L"");
            f.writeDouble(0.0);
            f.writeBoolean(true);
            f.writeInt16(2);
        }),
        // A newer casing inside a version 1 record.
        stream([](AcDbDwgFiler& f) {
            // The common part has been read by the time the casing turns out to be too new, so its
            // 0.4 must not have reached the segment, which still holds 0.9.
            f.writeInt16(1);
            writeCommonPart(f);
            f.writeInt16(1);
            f.writeInt16(2);
        }),
    };
    for (const Bytes& bytes : records)
    {
        // A newer version gives eMakeMeProxy; damaged data below only has to give something other
        // than eOk.
        EXPECT_EQ(readInto(segment, bytes), Acad::eMakeMeProxy);
        EXPECT_EQ(filed(segment), before);
    }
    // Cut short, and a negative casing count.
    const Bytes cut(before.begin(), before.end() - 4);
    EXPECT_NE(readInto(segment, cut), Acad::eOk);
    EXPECT_EQ(filed(segment), before);
    const Bytes negative = stream([](AcDbDwgFiler& f) {
        f.writeInt16(1);
        writeCommonPart(f);
        // A count of -3 must be an error and not pass for "no casings".
        f.writeInt16(-3);
    });
    EXPECT_NE(readInto(segment, negative), Acad::eOk);
    EXPECT_EQ(filed(segment), before);
}

TEST_F(VdDbSegmentInfoTest, CasingAndChannelCopiesKeepTheirOwnIdentity)
{
    VdDbSegmentInfo segment(&m_net);
    VdDbCase source(&segment);
    source.setId(5);
    source.setStartDist(1.0);
    source.setEndDist(2.0);
    source.setBulge(0.2);
    source.setPipeWidth(0.6);
    VdDbCase copy(nullptr);
    copy.setId(9);
    // Owner, distances and bulge are taken over; the id 9 and the pipe width 0 remain the copy's
    // own.
    copy.copyFrom(&source);
    EXPECT_EQ(copy.ownerSegment(), &segment);
    EXPECT_DOUBLE_EQ(copy.startDist(), 1.0);
    EXPECT_DOUBLE_EQ(copy.endDist(), 2.0);
    EXPECT_DOUBLE_EQ(copy.bulge(), 0.2);
    EXPECT_EQ(copy.id(), 9u);
    EXPECT_DOUBLE_EQ(copy.pipeWidth(), 0.0);

    VdDbChannel channel(&segment);
    channel.setWidth(3.0);
    channel.setBulge(0.7);
    VdDbChannel other;
    other.copyFrom(&channel);
    EXPECT_EQ(other.ownerSegment(), &segment);
    EXPECT_DOUBLE_EQ(other.width(), 3.0);
    // Unlike a casing, a channel does not pass its bulge on when copied.
    EXPECT_DOUBLE_EQ(other.bulge(), 0.0);
    other.setId(12); // ids are not set from outside
    EXPECT_EQ(other.id(), 0u);
    // Without an owner segment a channel reads nothing.
    VdDbChannel loose;
    const Bytes bytes = filed(channel);
    DwgMemoryFiler filer;
    filer.setBytes(bytes);
    // The result is eOk although nothing was read; only the unmoved position shows it, so eOk from
    // a channel without an owner does not mean that its record was consumed.
    EXPECT_EQ(loose.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.bytePosition(), 0u);
}
} // namespace
} // namespace vdDbSegmentInfoTest
