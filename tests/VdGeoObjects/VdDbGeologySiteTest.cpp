// The geology site: its five lists (appends once, removes the first occurrence, positions
// outside a list answer null and change nothing), its name services, the report dates, the
// analysis's refusals and the marking of extended data for recalculation.

#include "GeologyTestSupport.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdRsGeologyBoreholeElement.h"

#include "win/WinHost.h"

#include <string>
#include <vector>

namespace vdDbGeologySiteTest
{
using SiteTest = GeologyTest;

// Runs one sequence of calls over all five lists of the site through member pointers, so a list
// whose append, remove or position rule differs from the others fails under its own name. The ids
// of two elements serve for every list, which works because the appends take an id whatever kind
// of object it belongs to.
TEST_F(SiteTest, ListsHoldEachIdOnceAndIgnorePositionsOutside)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId a = addElement(site, L"1");
    const AcDbObjectId b = addElement(site, L"2");
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
    using Append = void (VdDbGeologySite::*)(const AcDbObjectId&);
    using At = AcDbObjectId (VdDbGeologySite::*)(int) const;
    using Count = int (VdDbGeologySite::*)() const;
    using RemoveAt = void (VdDbGeologySite::*)(int);
    using Remove = void (VdDbGeologySite::*)(const AcDbObjectId&);
    // One row per list. The int parameter in At also picks the overload: elementAt and boreholeAt
    // can be called with a name too, and the alias selects the version that takes a position.
    struct List
    {
        const char* name;
        Append append;
        At at;
        Count count;
        RemoveAt removeAt;
        Remove remove;
    };
    const List lists[] = {
        {"elements", &VdDbGeologySite::elementAppend, &VdDbGeologySite::elementAt,
         &VdDbGeologySite::elementCount, &VdDbGeologySite::elementRemoveAt, &VdDbGeologySite::elementRemove},
        {"aquifers", &VdDbGeologySite::aquiferAppend, &VdDbGeologySite::aquiferAt,
         &VdDbGeologySite::aquiferCount, &VdDbGeologySite::aquiferRemoveAt, &VdDbGeologySite::aquiferRemove},
        {"boreholes", &VdDbGeologySite::boreholeAppend, &VdDbGeologySite::boreholeAt,
         &VdDbGeologySite::boreholeCount, &VdDbGeologySite::boreholeRemoveAt,
         &VdDbGeologySite::boreholeRemove},
        {"sample lines", &VdDbGeologySite::sampleLineAppend, &VdDbGeologySite::sampleLineAt,
         &VdDbGeologySite::sampleLineCount, &VdDbGeologySite::sampleLineRemoveAt,
         &VdDbGeologySite::sampleLineRemove},
        {"extended data", &VdDbGeologySite::extendedDataAppend, &VdDbGeologySite::extendedDataAt,
         &VdDbGeologySite::extendedDataCount, &VdDbGeologySite::extendedDataRemoveAt,
         &VdDbGeologySite::extendedDataRemove},
    };
    for (const List& list : lists)
    {
        SCOPED_TRACE(list.name);
        // The two removes give every list the same empty start: addElement has already listed a
        // and b among the elements, while on the other lists the removes find nothing and do
        // nothing. The appends a, b, a must then leave a, b.
        VdDbGeologySite& s = *open.object();
        (s.*list.remove)(a);
        (s.*list.remove)(b);
        (s.*list.append)(a);
        (s.*list.append)(b);
        (s.*list.append)(a);
        ASSERT_EQ((s.*list.count)(), 2);
        // With b still at position 1, the second append of a has neither added an entry nor moved
        // the first one to the end.
        EXPECT_EQ((s.*list.at)(1), b);
        // With two entries the valid positions are 0 and 1, so 2 is the first one past the end.
        // The count checked after the loop shows that removeAt left the list alone for each of
        // these.
        for (int index : {-1, 2, 100})
        {
            EXPECT_TRUE((s.*list.at)(index).isNull()) << index;
            (s.*list.removeAt)(index);
        }
        // A default id is neither a nor b, so removing it must leave both entries.
        AcDbObjectId absent;
        (s.*list.remove)(absent);
        EXPECT_EQ((s.*list.count)(), 2);
        (s.*list.removeAt)(0);
        EXPECT_EQ((s.*list.at)(0), b);
    }
    // Every copy needs read access only, the aquifer list's included.
    open.close();
    // The write pointer has to be closed first, as an object open for write cannot be opened for
    // read at the same time.
    AcDbObjectPointer<VdDbGeologySite> read(site, AcDb::kForRead);
    AcDbObjectIdArray ids;
    read->aquiferObjectIdArray(ids);
    // One id remains, b, because the last removeAt(0) in the loop took a off.
    EXPECT_EQ(ids.length(), 1);
}

TEST_F(SiteTest, NextNamesCompareExactlyAndNameTestsIgnoreCase)
{
    const AcDbObjectId site = addSite();
    {
        // On a site with empty lists numbering starts at 1, and a proposed aquifer name that is
        // free comes back unchanged.
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        EXPECT_STREQ(open->elementNextName(L""), L"1");
        EXPECT_STREQ(open->aquiferNextName(L"W"), L"W");
    }
    for (const wchar_t* name : {L"1", L"5", L"abc", L"-3", L"ABC"})
        addElement(site, name);
    for (const wchar_t* name : {L"W", L"W (1)"})
        addAquifer(site, name);
    for (const wchar_t* name : {L"B-1", L"B-2"})
        addBorehole(site, name, AcGePoint3d());
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    // The largest integer name is 5, so the next is 6. The argument plays no part in the result.
    EXPECT_STREQ(open->elementNextName(L"ignored"), L"6");
    // W and W (1) are both taken, so the suffix goes on to 2. The lower-case w in the next check
    // is free, since this comparison counts letter case.
    EXPECT_STREQ(open->aquiferNextName(L"W"), L"W (2)");
    EXPECT_STREQ(open->aquiferNextName(L"w"), L"w");
    int counter = 1;
    // The star stands for the number. Counting from 1, B-1 and B-2 are taken and B-3 is free, and
    // the counter comes back holding the 3 that was used. Without a star, as in the next check, a
    // taken name gets a bracketed suffix instead.
    EXPECT_STREQ(open->boreholeNextName(L"B-*", &counter), L"B-3");
    EXPECT_EQ(counter, 3);
    EXPECT_STREQ(open->boreholeNextName(L"B-1"), L"B-1 (1)");
    EXPECT_STREQ(open->boreholeNextName(L"B-*"), L"B-3");
    EXPECT_EQ(open->elementIsNameExist(L"abc"), 1);
    EXPECT_EQ(open->aquiferIsNameExist(L"w (1)"), 1);
    EXPECT_EQ(open->boreholeIsNameExist(L"b-2"), 1);
    EXPECT_EQ(open->boreholeIsNameExist(L"B-3"), 0);
    EXPECT_EQ(open->sampleLineIsNameExist(L"Линия"), 0);
    // The exact lookup takes the last element of the name.
    EXPECT_EQ(open->elementAt(CString(L"ABC")), open->elementAt(4));
    // Positions follow the order of adding: 1, 5, abc, -3, ABC. So ABC is at 4 and abc at 2; a
    // lookup that ignored case would give one element for both names.
    EXPECT_EQ(open->elementAt(CString(L"abc")), open->elementAt(2));
    EXPECT_TRUE(open->boreholeAt(CString(L"b-1")).isNull());
}

// Only elements with integer names count, and none lowers the next number below 1.
TEST_F(SiteTest, ElementNumbersComeFromIntegerNamesOnly)
{
    const AcDbObjectId site = addSite();
    // -3 is an integer, but one more than it is -2, so the floor of 1 applies. Reading 2a as 2
    // would give 3.
    for (const wchar_t* name : {L"-3", L"2a", L"x"})
        addElement(site, name);
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
    EXPECT_STREQ(open->elementNextName(L""), L"1");
}

TEST_F(SiteTest, ReportDatesReadDayMonthYear)
{
    VdDbGeologySite site;
    AcDbDate date;
    // setDate takes the month first, so 3, 5, 2009 is 5 March and prints as 05.03.2009. Day and
    // month differ in both dates, so a swap would show.
    date.setDate(3, 5, 2009);
    site.setInfoStartWorkDate(date);
    date.setDate(12, 11, 2010);
    site.setInfoEndWorkDate(date);
    EXPECT_STREQ(site.infoStartWorkDateString(), L"05.03.2009");
    EXPECT_STREQ(site.infoEndWorkDateString(), L"11.12.2010");
    EXPECT_EQ(site.number(), 1u);
    EXPECT_EQ(site.Test(), 1);
}

// The analysis refuses too few boreholes or layers and a borehole that does not open: it
// answers 0, the outputs and the flag stay as they were.
TEST_F(SiteTest, AnalysisRefusalsChangeNothing)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId element = addElement(site, L"1");
    const AcDbObjectId first =
        addBorehole(site, L"1", AcGePoint3d(0.0, 0.0, 100.0), {{element, 2.0}, {element, 1.0}});
    // Each call opens the site for write and closes it on return, so the blocks between the calls
    // can open it again.
    const auto analyse = [&]()
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        return open->analysis();
    };
    const auto outputs = [&]()
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        AcArray<DescriptiveAdjectives> descriptive;
        AcArray<AcGePoint3d> points;
        AcArray<ContentsList> contents;
        EXPECT_EQ(open->getDescriptiveAdjectives(descriptive, points, contents), 1);
        // The lengths are added up, so a sum of 0 means that all three outputs are empty. Fetching
        // them still answers 1 in that case.
        return descriptive.length() + points.length() + contents.length();
    };
    EXPECT_EQ(analyse(), 0); // one borehole
    EXPECT_EQ(outputs(), 0);
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        // The flag is set by hand so that a refusal that cleared it would be noticed.
        open->setIsAnalysis(1);
    }
    EXPECT_EQ(analyse(), 0); // still one borehole: refused, the flag keeps its value
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForRead);
        EXPECT_EQ(open->isAnalysis(), 1);
    }
    // The second borehole has no layers and the first loses one of its two below. That leaves two
    // boreholes with one layer between them, so now the layer count is what refuses.
    const AcDbObjectId second = addBorehole(site, L"2", AcGePoint3d(10.0, 0.0, 100.0));
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(first, AcDb::kForWrite);
        open->elementRemoveAt(1);
    }
    EXPECT_EQ(analyse(), 0); // one layer in all
    EXPECT_EQ(outputs(), 0);
    {
        AcDbObjectPointer<VdDbGeologyBorehole> open(second, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
        AcDbObjectPointer<VdDbGeologySite> listed(site, AcDb::kForWrite);
        listed->boreholeAppend(second); // listed but erased: it does not open
    }
    EXPECT_EQ(analyse(), 0);
}

TEST_F(SiteTest, MarksTheExtendedDataOfABoreholeForRecalculation)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId borehole = addBorehole(site, L"1", AcGePoint3d());
    const AcDbObjectId other = addBorehole(site, L"2", AcGePoint3d());
    const auto addData = [&](const AcDbObjectId& listed)
    {
        auto* data = new VdDbGeologyExtendedData(site, AcDbObjectId::kNull);
        data->boreholeAppend(listed);
        const AcDbObjectId id = addToModelSpace(data);
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        // Runs after the data has its id in the drawing, because this call enters that id in the
        // lists of the objects it refers to. The borehole's own list is checked at the end.
        open->updateReferences();
        return id;
    };
    const AcDbObjectId listing = addData(borehole);
    const AcDbObjectId notListing = addData(other);
    {
        // The block closes the site before the data objects are opened to read their marks.
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        EXPECT_EQ(open->updateSampleLineByBorehole(borehole, 1), 1);
        EXPECT_EQ(open->updateSampleLineByBorehole(AcDbObjectId::kNull, 1), 0);
    }
    AcDbObjectPointer<VdDbGeologyExtendedData> marked(listing, AcDb::kForRead);
    AcDbObjectPointer<VdDbGeologyExtendedData> unmarked(notListing, AcDb::kForRead);
    EXPECT_EQ(marked->isNeedRecalculateSection(), 1);
    EXPECT_EQ(unmarked->isNeedRecalculateSection(), 0);
    AcDbObjectPointer<VdDbGeologyBorehole> open(borehole, AcDb::kForRead);
    const AcDbObjectIdArray data = open->extendedDataArray();
    // Only the data that names this borehole is in its list; the one made for the other borehole
    // is not.
    ASSERT_EQ(data.length(), 1);
    EXPECT_EQ(data[0], listing);
}
} // namespace vdDbGeologySiteTest

namespace vdDbGeologySiteTest
{
// Two boreholes, the first with a layer of an element the site does not list (element number
// 0): one descriptive record and point per layer boundary, mouth first, numbered by the
// boreholes' and elements' places in the site's lists; a run per borehole; the flag set.
TEST_F(SiteTest, AnalysisDescribesEveryLayerBoundary)
{
    const AcDbObjectId site = addSite();
    const AcDbObjectId a = addElement(site, L"1");
    const AcDbObjectId b = addElement(site, L"2");
    // With a null site the element exists in the drawing but is on no site's list, which is what
    // gives it number 0.
    const AcDbObjectId stray = addElement(AcDbObjectId::kNull, L"чужой");
    const AcDbObjectId first =
        addBorehole(site, L"1", AcGePoint3d(0.0, 0.0, 100.0), {{a, 2.0}, {stray, 1.0}});
    addBorehole(site, L"2", AcGePoint3d(10.0, 5.0, 101.0), {{b, 4.0}});
    AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
    ASSERT_EQ(open->analysis(), 1);
    EXPECT_EQ(open->isAnalysis(), 1);
    AcArray<DescriptiveAdjectives> descriptive;
    AcArray<AcGePoint3d> points;
    AcArray<ContentsList> contents;
    open->getDescriptiveAdjectives(descriptive, points, contents);
    struct Row
    {
        int borehole;
        int elements; // 1000 x the element above + the element below
        // For example, 2000 is element 2 above and nothing below, the foot of a borehole, and 2 is
        // nothing above and element 2 below, its mouth.
        AcGePoint3d point;
    };
    // Heights are the mouth less the layers passed: 100, 100 - 2 = 98, 98 - 1 = 97, then 101 and
    // 101 - 4 = 97. At 98 element 1 lies above the unlisted one, giving 1000 x 1 + 0; at 97 the
    // unlisted one lies above nothing, giving 0.
    const Row rows[] = {{1, 1, {0.0, 0.0, 100.0}},
                        {1, 1000, {0.0, 0.0, 98.0}},
                        {1, 0, {0.0, 0.0, 97.0}},
                        {2, 2, {10.0, 5.0, 101.0}},
                        {2, 2000, {10.0, 5.0, 97.0}}};
    ASSERT_EQ(descriptive.length(), 5);
    ASSERT_EQ(points.length(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(descriptive[i].borehole, rows[i].borehole) << i;
        EXPECT_EQ(descriptive[i].elements, rows[i].elements) << i;
        EXPECT_TRUE(points[i].isEqualTo(rows[i].point)) << i;
    }
    ASSERT_EQ(contents.length(), 2);
    EXPECT_EQ(contents[0].id, 1);
    EXPECT_EQ(contents[1].id, 2);
    // The outputs round-trip through the site's filing.
    VdDbGeologySite copy;
    // Reads the record into a site outside the drawing, so what the copy returns can only come
    // from the filed bytes.
    ASSERT_EQ(readInto(copy, filed(*open.object())), Acad::eOk);
    AcArray<DescriptiveAdjectives> read;
    AcArray<AcGePoint3d> readPoints;
    AcArray<ContentsList> readContents;
    copy.getDescriptiveAdjectives(read, readPoints, readContents);
    ASSERT_EQ(read.length(), 5);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(read[i].attribute1, descriptive[i].attribute1);
        EXPECT_EQ(read[i].attribute3, descriptive[i].attribute3);
        EXPECT_EQ(read[i].attribute4, descriptive[i].attribute4);
        EXPECT_EQ(read[i].elements, descriptive[i].elements);
    }
    EXPECT_EQ(readContents[1].last, contents[1].last);

    // A later analysis the mathematics refuses (a layer without thickness) keeps the outputs
    // and the flag of the last one that succeeded, answers 0 and tells why.
    const std::vector<std::uint8_t> stored = filed(*open.object());
    open.close();
    {
        AcDbObjectPointer<VdDbGeologyBorehole> hole(first, AcDb::kForWrite);
        // Position 1 is the borehole's second layer, the one of the unlisted element.
        hole->elementAt(1)->setPower(0.0);
    }
    std::vector<std::wstring> boxes;
    // Collects the message texts and answers IDOK, so no real box waits for a user during the
    // test.
    const vdhost::MessageBoxHandler previous =
        vdhost::setMessageBoxHandler([&](HWND, std::wstring_view text, std::wstring_view, UINT) {
            boxes.emplace_back(text);
            return IDOK;
        });
    ASSERT_EQ(open.open(site, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(open->analysis(), 0);
    // The handler refers to the local boxes, so the previous one goes back before that vector
    // leaves scope.
    vdhost::setMessageBoxHandler(previous);
    EXPECT_EQ(open->isAnalysis(), 1);
    EXPECT_EQ(filed(*open.object()), stored);
    ASSERT_EQ(boxes.size(), 1u);
    // The message has to speak of the layer thickness, which ties the refusal to the layer set to
    // 0 and not to the count checks.
    EXPECT_NE(boxes[0].find(L"мощность слоя"), std::wstring::npos);
}
} // namespace vdDbGeologySiteTest
