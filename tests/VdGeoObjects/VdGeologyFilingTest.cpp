// Filing of the geology classes: every class through a drawing file (.vdw), hand-built streams
// of older versions read with their rules, newer versions refused with 301 changing nothing,
// and damaged streams refused whole.

#include "GeologyTestSupport.h"

#include "RefusedReads.h"
#include "TempFolder.h"
#include "VdDbGeologyClassGeoindex.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElementStyle.h"
#include "VdDbGeologyExtendedData.h"
#include "VdRsGeologyBoreholeAquifer.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeProbe.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHandle.h"
#include "db/AcGeDwgIO.h"

#include <map>
#include <string>

namespace vdGeologyFilingTest
{
using FilingTest = GeologyTest;

// AcCmColor is built first and then given its index, so this helper lets a colour be passed inside
// a single setter call.
AcCmColor indexColor(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// A site with one object of every class, all fields away from their defaults.
struct Drawing
{
    // The ids belong to the fixture's database. A database read back from the file has ids of its
    // own, so the tests go from one to the other by handle.
    AcDbObjectId site;
    AcDbObjectId ground;
    AcDbObjectId geoindex;
    AcDbObjectId element;
    AcDbObjectId style;
    AcDbObjectId aquifer;
    AcDbObjectId borehole;
    AcDbObjectId data;
};

class DrawingFiling : public FilingTest
{
protected:
    // Objects are created in the order their ids are needed: the classes and the style before the
    // element that points to them, the element and aquifer before the borehole, and the borehole
    // before the extended data. Moving a step up would pass on an id that is still null.
    Drawing build()
    {
        Drawing d;
        d.site = addSite(L"Площадка 7");
        auto* ground = new VdDbGeologyClassGround;
        ground->setName(L"Суглинок");
        ground->setHatchMainName(L"ANSI31");
        ground->setHatchMainAngle(0.25);
        ground->setHatchMainScale(2.5);
        // The main and include colours differ (30 and 41), so a read that swapped the two would
        // change the filed bytes.
        ground->setColorMain(indexColor(30));
        ground->setHatchIncludeName(L"DOTS");
        ground->setColorInclude(indexColor(41));
        d.ground = addObject(ground);
        auto* geoindex = new VdDbGeologyClassGeoindex;
        geoindex->setN1(L"J");
        geoindex->setH1(L"3");
        geoindex->setL1(L"k");
        geoindex->setN3(L"Q");
        geoindex->setColor(indexColor(5));
        d.geoindex = addObject(geoindex);
        auto* style = new VdDbGeologyElementStyle;
        style->setName(L"ИГЭ стиль");
        // The three sources have to be values the file read accepts, because a value outside its
        // set is replaced on reading and the bytes would then differ. The hatch, for instance,
        // can't use kColorGroundInclude here: it is 4 and reads back as 5.
        style->setColor2dHatch(VdDbGeologyElementStyle::kColorGeoindex);
        style->setColor2dBackground(VdDbGeologyElementStyle::kColorElement);
        style->setColor3d(VdDbGeologyElementStyle::kColorGroundInclude);
        d.style = addObject(style);
        d.element = addElement(d.site, L"1");
        {
            // The inner block closes the element as soon as its fields are set. Left open for
            // write, it would make the later opens for read fail.
            AcDbObjectPointer<VdDbGeologyElement> element(d.element, AcDb::kForWrite);
            element->setGroundMain(d.ground);
            element->setGroundInclude(d.ground);
            element->setGeoindex(d.geoindex);
            element->setStyleId(d.style);
            element->setConsistency(static_cast<VdGo::ConsistencyType>(3));
            element->setColor(indexColor(12));
        }
        d.aquifer = addAquifer(d.site, L"W");
        // Two layers share one element, with powers 1.2 and 3.3. Together they give the depth of
        // 4.5 that the round trip test checks after reading.
        d.borehole = addBorehole(d.site, L"С-12", AcGePoint3d(7654321.5, 1234567.25, 151.75),
                                 {{d.element, 1.2}, {d.element, 3.3}});
        {
            AcDbObjectPointer<VdDbGeologyBorehole> borehole(d.borehole, AcDb::kForWrite);
            borehole->setBoreholeType(static_cast<VdGo::BoreholeType>(13));
            borehole->setIsVirtual(1);
            borehole->setPicketPlusOffset(12, 34.5, -2.0);
            borehole->aquiferAppend(d.aquifer, 2.25);
            borehole->probeAppend(1.5, VdGo::kProbeDisturbed);
            // The number is set on the stored probe, reached by index 0, so the append has to come
            // first.
            borehole->probeAt(0)->setNumber(4);
            // Each call adds one entry to three parallel lists, so these two calls make a
            // resistanceCount of 2.
            borehole->addResistancelData(0.5, 1.5, 2.5);
            borehole->addResistancelData(1.0, 3.5, 4.5);
            borehole->setIndividualMarkerRotationType(VdGo::kMarkerRotationUser);
            borehole->setIndividualMarkerRotation(0.75);
            borehole->setDepthExtrapolation(1);
        }
        auto* data = new VdDbGeologyExtendedData(d.site, d.borehole);
        data->boreholeAppend(d.borehole);
        data->boreholeAppend(d.borehole);
        data->setSurfaceName(L"Земля");
        data->setIsNeedRecalculateSection(1);
        d.data = addToModelSpace(data);
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> open(d.data, AcDb::kForWrite);
            // References are updated through the id, once the object is already in the model space
            // and its borehole list is filled.
            open->updateReferences();
        }
        {
            AcDbObjectPointer<VdDbGeologySite> site(d.site, AcDb::kForWrite);
            site->setNumber(7);
            site->setInfoOrganizationName(L"Изыскания");
            site->setInfoObjective(L"Мост");
            site->setIs3dModelValid(1);
        }
        return d;
    }
};

TEST_F(DrawingFiling, EveryClassRoundTripsThroughADrawingFile)
{
    const Drawing d = build();
    // The expected bytes are kept by handle, since handles are saved in the drawing while an
    // AcDbObjectId is tied to the open database. They are taken before saving, so they show the
    // state that went into the file.
    std::map<AcDbHandle, std::vector<std::uint8_t>> stored;
    for (const AcDbObjectId& id :
         {d.site, d.ground, d.geoindex, d.element, d.style, d.aquifer, d.borehole, d.data})
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        stored[id.handle()] = filed(*open.object());
    }
    TempFolder folder("vd-geology");
    const std::string path = (folder / "geology.vdw").string();
    const CString file = CString::fromUtf8(path);
    ASSERT_EQ(db->saveAs(file), Acad::eOk);
    // The arguments ask for a database with no default content and no document, which is what
    // readDwgFile needs to fill it from the file.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(file), Acad::eOk);
    for (const auto& [handle, bytes] : stored)
    {
        SCOPED_TRACE(handle.low());
        AcDbObjectId id;
        // With false as the second argument the lookup doesn't create an entry for an unknown
        // handle, so an object lost in the file fails here.
        ASSERT_EQ(read.getAcDbObjectId(id, false, handle), Acad::eOk);
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        // The two objects live in different databases, yet they must file the same bytes. This
        // covers the fields that have no spot check below.
        EXPECT_EQ(filed(*open.object()), bytes);
    }
    // Spot checks through the accessors of the read drawing.
    AcDbObjectId boreholeId;
    // Declared after the database it reads from, so it is destroyed first and closes the borehole
    // while that database still exists.
    AcDbObjectPointer<VdDbGeologyBorehole> borehole;
    ASSERT_EQ(read.getAcDbObjectId(boreholeId, false, d.borehole.handle()), Acad::eOk);
    ASSERT_EQ(borehole.open(boreholeId, AcDb::kForRead), Acad::eOk);
    // The depth is a sum of the layer powers, 1.2 + 3.3, neither of which is exact in binary,
    // hence the tolerance. The coordinates below end in .5, .25 and .75, which are exact, so they
    // can be compared directly.
    EXPECT_NEAR(borehole->depth(), 4.5, 1e-12);
    EXPECT_EQ(borehole->position(), AcGePoint3d(7654321.5, 1234567.25, 151.75));
    EXPECT_EQ(borehole->probeAt(0)->number(), 4);
    EXPECT_EQ(borehole->resistanceCount(), 2);
    EXPECT_EQ(borehole->depthExtrapolation(), 1);
}

// A borehole filed by an older release: version 2 holds one more id list after the views (read
// and dropped); version 1 also lacks the trailing depth-extrapolation flag, which keeps its
// value.
std::vector<std::uint8_t> storedBorehole(Adesk::UInt32 version, AcDbDatabase* db)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    // The qualified call bypasses the virtual override and writes just the base part of a default
    // borehole. The class's own fields are then written by hand, starting with the version.
    VdDbGeologyBorehole().VdDbStyleEntity::dwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeHardPointerId(AcDbObjectId::kNull);
    filer.writeInt8(9);
    filer.writePoint3d(AcGePoint3d(1.0, 2.0, 3.0));
    AcDbDate date;
    // The month comes first: 7, 5, 2014 is 5 July, which the accessor shows as 05.07.2014. The
    // same date is filed twice, for two date fields in a row.
    date.setDate(7, 5, 2014);
    date.dwgOut(&filer);
    date.dwgOut(&filer);
    filer.writeBoolean(false);
    filer.writeUInt8(2);
    filer.writeInt32(5);
    filer.writeDouble(12.5);
    filer.writeDouble(-1.0);
    filer.writeSoftPointerId(AcDbObjectId::kNull);
    // Lists are filed as an Int32 count followed by their records. The layer writes itself through
    // its own dwgOutFields, and its power of 2.5 is the whole depth expected after reading.
    filer.writeInt32(1); // layers
    VdRsGeologyBoreholeElement layer;
    layer.setPower(2.5);
    layer.dwgOutFields(&filer);
    filer.writeInt32(0); // water levels
    filer.writeInt32(0); // samples
    filer.writeInt32(0); // views
    if (version <= 2)
    {
        // The count is 2 rather than 0 so that two ids really have to be skipped. A reader that
        // missed them would take all the following fields from the wrong place.
        filer.writeInt32(2);
        filer.writeSoftPointerId(AcDbObjectId::kNull);
        filer.writeSoftPointerId(AcDbObjectId::kNull);
    }
    filer.writeHardPointerId(AcDbObjectId::kNull);
    // This 1 reads back as kMarkerRotationUser, and the 0.5 after it is the next field of the
    // stream.
    filer.writeUInt8(1);
    filer.writeDouble(0.5);
    // Three resistance lists of one value each: 1.0, 2.0 and 3.0. The frontal values are the third
    // list, so frontalValueAt(0) must be 3.0, and a mixed-up list order would give another number.
    for (int list = 0; list < 3; ++list)
    {
        filer.writeInt32(1);
        filer.writeDouble(1.0 + list);
    }
    if (version >= 2)
        filer.writeBoolean(true);
    return filer.bytes();
}

TEST_F(FilingTest, OlderBoreholesReadByTheirVersion)
{
    // The flag is set before the read as well as checked after it. Version 1 needs two rows, 1 to
    // 1 and 0 to 0, because one row alone could not tell a kept value from a fixed one.
    struct Row
    {
        Adesk::UInt32 version;
        int extrapolationBefore;
        int extrapolationAfter;
    };
    // Versions 2 and 3 set the flag they hold; version 1 keeps the value before.
    const Row rows[] = {{3, 0, 1}, {2, 0, 1}, {1, 1, 1}, {1, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.version);
        VdDbGeologyBorehole borehole;
        borehole.setDepthExtrapolation(row.extrapolationBefore);
        ASSERT_EQ(readInto(borehole, storedBorehole(row.version, nullptr)), Acad::eOk);
        EXPECT_EQ(borehole.boreholeType(), 9);
        EXPECT_NEAR(borehole.depth(), 2.5, 1e-12);
        EXPECT_EQ(borehole.positionType(), 2);
        // The two ids that versions 1 and 2 hold after the views must not turn up as views.
        EXPECT_EQ(borehole.viewCount(), 0);
        EXPECT_EQ(borehole.individualMarkerRotationType(), VdGo::kMarkerRotationUser);
        EXPECT_EQ(borehole.frontalValueAt(0), 3.0);
        EXPECT_STREQ(borehole.startDateString(), L"05.07.2014");
        EXPECT_EQ(borehole.depthExtrapolation(), row.extrapolationAfter);
        // A layer read from the stream has to point back to the very borehole it was read into.
        EXPECT_EQ(borehole.elementAt(0)->ownerBorehole(), &borehole);
    }
}

// The site files each descriptive record's five integers as first, third, second, fifth,
// fourth, and reads them back into their own places; version 1 has no extended data list and
// keeps the one it has.
TEST_F(FilingTest, SiteDescriptiveRecordsAndVersionOne)
{
    VdDbGeologySite site;
    {
        vdhost::DwgMemoryFiler filer;
        VdDbGeologySite().VdDbStyleObject::dwgOutFields(&filer);
        filer.writeUInt32(2);
        // The site's number, checked below as 3u.
        filer.writeUInt32(3);
        for (int i = 0; i < 6; ++i)
            filer.writeString(L"");
        AcDbDate().dwgOut(&filer);
        AcDbDate().dwgOut(&filer);
        for (int i = 0; i < 4; ++i)
            filer.writeString(L"");
        // Four empty lists, each just a zero count.
        for (int list = 0; list < 4; ++list)
            filer.writeInt32(0);
        // Two flags follow each other, and the second is the one isAnalysis returns. They differ,
        // so reading them in the wrong order would give 0 instead of 1.
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        filer.writeInt32(1);
        // In stored order these land as borehole 1, elements 3, attribute1 2, attribute4 5 and
        // attribute3 4. Each value equals the place of its field in the record, so the checks
        // below expect 1 to 5 in field order.
        for (Adesk::Int32 value : {1, 3, 2, 5, 4})
            filer.writeInt32(value);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(1.0, 2.0, 3.0));
        AcGeDwgIO::outFields(&filer, points);
        filer.writeInt32(1);
        // One contents record of three integers. The third, 9, is its last field.
        for (Adesk::Int32 value : {7, 8, 9})
            filer.writeInt32(value);
        // An empty extended data list closes the version 2 stream.
        filer.writeInt32(0);
        ASSERT_EQ(readInto(site, filer.bytes()), Acad::eOk);
        // Written back, the record's integers are in the stored order again: the same bytes.
        EXPECT_EQ(filed(site), filer.bytes());
    }
    AcArray<DescriptiveAdjectives> descriptive;
    AcArray<AcGePoint3d> points;
    AcArray<ContentsList> contents;
    site.getDescriptiveAdjectives(descriptive, points, contents);
    ASSERT_EQ(descriptive.length(), 1);
    EXPECT_EQ(descriptive[0].borehole, 1);
    EXPECT_EQ(descriptive[0].attribute1, 2);
    EXPECT_EQ(descriptive[0].elements, 3);
    EXPECT_EQ(descriptive[0].attribute3, 4);
    EXPECT_EQ(descriptive[0].attribute4, 5);
    ASSERT_EQ(contents.length(), 1);
    EXPECT_EQ(contents[0].last, 9);
    EXPECT_EQ(points[0], AcGePoint3d(1.0, 2.0, 3.0));
    EXPECT_EQ(site.isAnalysis(), 1);
    EXPECT_EQ(site.number(), 3u);

    const std::vector<std::uint8_t> bytes = filed(site);

    // Version 1: the same without the extended data list, which stays as it was.
    const AcDbObjectId listed = db->modelSpaceId();
    // The id is appended after the bytes were taken, so the stream holds an empty list while the
    // site holds one entry. If the read touched the list, the count below would no longer be 1.
    site.extendedDataAppend(listed);
    std::vector<std::uint8_t> v1 = bytes;
    v1.resize(v1.size() - 4); // the empty extended data list is one Int32 at the end
    vdhost::DwgMemoryFiler head;
    // Filing the base part of a default site gives its length, and so the place where the version
    // starts. This works because the base fields of the site under test are at their defaults too.
    VdDbGeologySite().VdDbStyleObject::dwgOutFields(&head);
    const size_t at = head.bytes().size();
    v1[at + 1] = 1; // the version's low byte, after the item's tag
    ASSERT_EQ(readInto(site, v1), Acad::eOk);
    ASSERT_EQ(site.extendedDataCount(), 1);
    EXPECT_EQ(site.extendedDataAt(0), listed);
}

TEST_F(FilingTest, ElementStyleSourcesOutsideTheirSetsFallBack)
{
    // Both arrays run hatch, background, 3D. The rows show a fallback of 5 for the hatch (3 and 4
    // become 5), 7 for the background (0 and 8 become 7) and 1 for 3D (9 and -1 become 1), while
    // accepted values such as 6, 2 and 7 stay.
    struct Row
    {
        Adesk::Int32 stored[3];
        int read[3];
    };
    const Row rows[] = {
        {{3, 0, 9}, {5, 7, 1}}, {{1, 1, 1}, {1, 1, 1}}, {{4, 8, 7}, {5, 7, 7}}, {{6, 2, -1}, {6, 2, 1}}};
    for (const Row& row : rows)
    {
        vdhost::DwgMemoryFiler filer;
        VdDbGeologyElementStyle().VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(1);
        for (Adesk::Int32 value : row.stored)
            filer.writeInt32(value);
        VdDbGeologyElementStyle style;
        ASSERT_EQ(readInto(style, filer.bytes()), Acad::eOk);
        EXPECT_EQ(style.color2dHatch(), row.read[0]) << row.stored[0];
        EXPECT_EQ(style.color2dBackground(), row.read[1]) << row.stored[1];
        EXPECT_EQ(style.color3d(), row.read[2]) << row.stored[2];
    }
    // The setter keeps any value; the file read applies the sets.
    VdDbGeologyElementStyle style;
    // kColorGroundInclude is 4. The object keeps it in memory, but after filing and reading it
    // comes back as the hatch fallback, 5.
    style.setColor2dHatch(VdDbGeologyElementStyle::kColorGroundInclude);
    EXPECT_EQ(style.color2dHatch(), 4);
    VdDbGeologyElementStyle read;
    ASSERT_EQ(readInto(read, filed(style)), Acad::eOk);
    EXPECT_EQ(read.color2dHatch(), 5);
}

// Each part's lower index is filed before its upper index and reads back into its own field;
// the index text stacks the upper index over the lower one at 0.6 of the height.
TEST_F(FilingTest, GeoindexLowerBeforeUpperAndItsIndexText)
{
    VdDbGeologyClassGeoindex index;
    index.setN1(L"J");
    index.setH1(L"3");
    index.setL1(L"k");
    const std::vector<std::uint8_t> bytes = filed(index);
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    // A temporary object consumes the base part, which leaves the filer standing at the version.
    // The fields after it can then be read one at a time to see their order.
    ASSERT_EQ(VdDbGeologyClassGeoindex().VdDbStyleObject::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    EXPECT_EQ(version, 1u);
    EXPECT_STREQ(vdstReadString(&filer), L"J");
    EXPECT_STREQ(vdstReadString(&filer), L"k");
    EXPECT_STREQ(vdstReadString(&filer), L"3");
    VdDbGeologyClassGeoindex read;
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_STREQ(read.h1(), L"3");
    EXPECT_STREQ(read.l1(), L"k");
    // The first part has upper index 3 and lower index k, which gives the stacked text \S3^k;. The
    // second and third parts are empty but still give a group with an empty stack, \S^;, so the
    // text has three groups here.
    EXPECT_STREQ(read.indexFormat(), L"\\Q0;\\A1;J{\\H0.6x;\\S3^k;}{\\H0.6x;\\S^;}{\\H0.6x;\\S^;}");
    // No colour was set, so the default index 7 has to survive the filing.
    EXPECT_EQ(read.color().colorIndex(), 7);
}

TEST_F(FilingTest, AquiferRecordOfVersionOneKeepsItsDate)
{
    vdhost::DwgMemoryFiler out;
    // A record has no base part: its stream starts with the version. Version 1 holds an id and the
    // depth after it but no date, so the date set below must still be there after the read.
    out.writeUInt32(1);
    out.writeHardPointerId(AcDbObjectId::kNull);
    out.writeDouble(3.25);
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(out.bytes());
    VdRsGeologyBoreholeAquifer record;
    AcDbDate date;
    date.setDate(7, 5, 2014);
    record.setDetectionDate(date);
    ASSERT_EQ(record.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(record.depth(), 3.25);
    EXPECT_STREQ(record.detectionDateString(), L"05.07.2014");
}

TEST_F(FilingTest, ExtendedDataOfVersionZeroReadsLikeVersionOne)
{
    VdDbGeologyExtendedData source;
    source.boreholeAppend(db->modelSpaceId());
    source.setSurfaceName(L"Рельеф");
    source.setIsNeedRecalculateSection(1);
    std::vector<std::uint8_t> bytes = filed(source);
    vdhost::DwgMemoryFiler head;
    // The source's base part was left at its defaults, so a default object files a base part of
    // the same length, and the version follows it.
    VdDbGeologyExtendedData().VdDbStyleEntity::dwgOutFields(&head);
    bytes[head.bytes().size() + 1] = 0; // version 1 becomes 0 (the low byte after the item's tag)
    VdDbGeologyExtendedData read;
    ASSERT_EQ(readInto(read, bytes), Acad::eOk);
    EXPECT_EQ(read.boreholeCount(), 1);
    EXPECT_STREQ(read.surfaceName(), L"Рельеф");
    EXPECT_EQ(read.isNeedRecalculateSection(), 1);
}

// The stream with the class's version (right after the base part) raised by one.
template <class Base> std::vector<std::uint8_t> newerStream(const AcDbObject& source, Adesk::UInt32 current)
{
    std::vector<std::uint8_t> bytes = geologyFiled(source);
    vdhost::DwgMemoryFiler head;
    // The explicit Base:: call files just the part before the version. Base therefore has to be
    // the class whose dwgOutFields the source's own filing starts with, or the offset would point
    // elsewhere.
    EXPECT_EQ(static_cast<const Base&>(source).Base::dwgOutFields(&head), Acad::eOk);
    const size_t at = head.bytes().size() + 1; // after the item's tag
    EXPECT_LT(at + 4, bytes.size());
    // Confirms that the byte about to be changed is the current version, so a shift in the layout
    // fails here. These checks are EXPECT because ASSERT can't be used in a function that returns
    // a value.
    EXPECT_EQ(bytes[at], current);
    bytes[at] = static_cast<std::uint8_t>(current + 1); // the low byte of a little-endian UInt32
    return bytes;
}

// The target is filed before and after the refused read, and the two byte vectors are compared, so
// a change to any filed field would show. Class and Base are named at each call because Base can't
// be deduced from the arguments.
template <class Class, class Base>
void expectNewerRefused(const Class& source, Class& target, const char* what)
{
    SCOPED_TRACE(what);
    const std::vector<std::uint8_t> before = geologyFiled(target);
    EXPECT_EQ(geologyReadInto(target, newerStream<Base>(source, Class::kCurrentVersionNumber)),
              Acad::eMakeMeProxy);
    EXPECT_EQ(geologyFiled(target), before);
}

TEST_F(FilingTest, NewerVersionsAreRefusedAndChangeNothing)
{
    VdDbGeologySite site;
    site.setName(L"Источник");
    site.setNumber(4);
    VdDbGeologySite siteTarget;
    // Source and target are given different fields, here and in the pairs below. If the refused
    // read had already stored something, the target's own value would be lost or the source's
    // would appear.
    siteTarget.setInfoAuthors(L"Иванов");
    expectNewerRefused<VdDbGeologySite, VdDbStyleObject>(site, siteTarget, "site");

    VdDbGeologyBorehole borehole;
    borehole.elementAppend(AcDbObjectId::kNull, 2.0);
    VdDbGeologyBorehole boreholeTarget;
    // The target has entries in its probe and resistance lists, so lists cleared ahead of the
    // version check would be noticed as well.
    boreholeTarget.probeAppend(3.0, VdGo::kProbeWater);
    boreholeTarget.addResistancelData(1.0, 2.0, 3.0);
    expectNewerRefused<VdDbGeologyBorehole, VdDbStyleEntity>(borehole, boreholeTarget, "borehole");

    VdDbGeologyAquifer aquifer;
    VdDbGeologyAquifer aquiferTarget;
    aquiferTarget.setName(L"W");
    expectNewerRefused<VdDbGeologyAquifer, VdDbStyleObject>(aquifer, aquiferTarget, "aquifer");

    VdDbGeologyClassGround ground;
    VdDbGeologyClassGround groundTarget;
    groundTarget.setHatchMainName(L"ANSI31");
    expectNewerRefused<VdDbGeologyClassGround, VdDbStyleObject>(ground, groundTarget, "ground class");

    VdDbGeologyClassGeoindex geoindex;
    VdDbGeologyClassGeoindex geoindexTarget;
    geoindexTarget.setN2(L"Q");
    expectNewerRefused<VdDbGeologyClassGeoindex, VdDbStyleObject>(geoindex, geoindexTarget, "geoindex");

    VdDbGeologyElement element;
    VdDbGeologyElement elementTarget;
    elementTarget.setConsistency(static_cast<VdGo::ConsistencyType>(2));
    expectNewerRefused<VdDbGeologyElement, VdDbStyleEntity>(element, elementTarget, "element");

    VdDbGeologyElementStyle style;
    VdDbGeologyElementStyle styleTarget;
    styleTarget.setColor3d(VdDbGeologyElementStyle::kColorElement);
    // This class is based on VdDbObjectStyle, unlike the others, and the template argument has to
    // follow that for the version to be found.
    expectNewerRefused<VdDbGeologyElementStyle, VdDbObjectStyle>(style, styleTarget, "element style");

    VdDbGeologyExtendedData data;
    VdDbGeologyExtendedData dataTarget;
    dataTarget.setSurfaceName(L"Земля");
    expectNewerRefused<VdDbGeologyExtendedData, VdDbStyleEntity>(data, dataTarget, "extended data");

    // The records: a newer record refuses the whole borehole.
    struct RecordRow
    {
        const char* what;
        Adesk::UInt32 version;
        int list; // the record list that holds it: 0 layers, 1 water levels, 2 samples
    };
    for (const RecordRow& row :
         {RecordRow{"layer", 2, 0}, RecordRow{"water level", 3, 1}, RecordRow{"sample", 2, 2}})
    {
        SCOPED_TRACE(row.what);
        vdhost::DwgMemoryFiler out;
        // The stream holds nothing but the version, so the record has to refuse it before reading
        // further. Each record is read directly here, with no borehole around it.
        out.writeUInt32(row.version);
        vdhost::DwgMemoryFiler filer;
        filer.setBytes(out.bytes());
        VdRsGeologyBoreholeElement element;
        VdRsGeologyBoreholeAquifer water;
        VdRsGeologyBoreholeProbe probe;
        // The list number selects which of the three records reads the stream. The records are new
        // in each pass, so no state carries over.
        const Acad::ErrorStatus es = row.list == 0   ? element.dwgInFields(&filer)
                                     : row.list == 1 ? water.dwgInFields(&filer)
                                                     : probe.dwgInFields(&filer);
        EXPECT_EQ(es, Acad::eMakeMeProxy);
    }
}

// Cuts and changed bytes of a populated stream are refused whole: the target files as before.
TEST_F(DrawingFiling, DamagedStreamsAreRefusedWhole)
{
    const Drawing d = build();
    // Opens the source for read and leaves the damaging and comparing to checkRefusedReads. A
    // failed ASSERT in here returns from the lambda alone, so the remaining classes are still
    // checked.
    const auto check = [&](const AcDbObjectId& sourceId, AcDbObject& target, const char* what)
    {
        AcDbObjectPointer<AcDbObject> source(sourceId, AcDb::kForRead);
        ASSERT_EQ(source.openStatus(), Acad::eOk);
        checkRefusedReads(*source.object(), target, what);
    };
    VdDbGeologyBorehole borehole;
    borehole.setName(L"Другая");
    // The target already holds a probe that differs from the source's (depth 9.0 against 1.5), so
    // a partly applied read would show in its bytes.
    borehole.probeAppend(9.0, VdGo::kProbeWater);
    check(d.borehole, borehole, "borehole");
    VdDbGeologySite site;
    site.setInfoAuthors(L"Петров");
    check(d.site, site, "site");
    VdDbGeologyExtendedData data;
    data.setSurfaceName(L"Другая");
    check(d.data, data, "extended data");
    VdDbGeologyElement element;
    // Consistency 5 differs from the source's 3. The other targets likewise get a value of their
    // own that the source doesn't have.
    element.setConsistency(static_cast<VdGo::ConsistencyType>(5));
    check(d.element, element, "element");
    VdDbGeologyAquifer aquifer;
    aquifer.setName(L"Другой");
    check(d.aquifer, aquifer, "aquifer");
    VdDbGeologyElementStyle style;
    style.setColor3d(VdDbGeologyElementStyle::kColorGeoindex);
    check(d.style, style, "element style");
    VdDbGeologyClassGround ground;
    ground.setHatchIncludeScale(4.0);
    check(d.ground, ground, "ground class");
    VdDbGeologyClassGeoindex geoindex;
    geoindex.setL2(L"Другой");
    check(d.geoindex, geoindex, "geoindex");
}
} // namespace vdGeologyFilingTest
