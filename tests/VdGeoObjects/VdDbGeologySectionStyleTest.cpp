// The geological section style: its components and which list an accessor answers from, its
// fields and their filing through the versions, the conversion of styles of 21 components and
// the completion of lists stored shorter, and copies that own their components.
#include "GeologyTestSupport.h"

#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionStyle.h"
#include "VdDbTreeNode.h"
#include "VdGoObjectManager.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbDwgFiler.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace vdDbGeologySectionStyleTest
{
class SectionStyleTest : public GeologyTest
{
};

// Component names and visibility in the plan list, by index, as the table of components has
// them: the renamed and inserted ones of the 21-to-22 conversion and the ends of both groups.
struct Named
{
    int index;
    const wchar_t* name;
    int planVisible;
};
const Named kNamed[] = {
    {0, L"Разрез - верхняя граница", 1},
    {13, L"Выработка - подпись левого столбца литологии", 1},
    {14, L"Выработка - подпись правого столбца литологии", 1},
    {15, L"Выработка - подпись проб (знак)", 1},
    {17, L"Выработка - подпись водоносного горизонта", 1},
    {18, L"Выработка - границы элементов", 0},
    {21, L"Выработка - штриховка правой колонки литологии", 0},
};

// A stored style: the object style's record with the given display components (names and
// visibility; the other-views list the same names, invisible unless `otherCount` says none),
// `hatchCount` hatch components per hatch list, then the section style's version and fields.
std::vector<std::uint8_t> storedStyle(AcDbDatabase* db, const std::vector<CString>& names, int otherCount,
                                      int hatchCount, Adesk::UInt32 version)
{
    VdDbGeologySectionStyle model;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    model.VdDbStyleObject::dwgOutFields(&filer);
    filer.writeUInt32(2);
    filer.writeInt32(static_cast<Adesk::Int32>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
        VdRsDisplayStyle(names[i], nullptr, i < 18 ? 1 : 0, 0).dwgOutFields(&filer);
    filer.writeInt32(otherCount);
    for (int i = 0; i < otherCount; ++i)
        VdRsDisplayStyle(names[i], nullptr, 0, 0).dwgOutFields(&filer);
    for (int list = 0; list < 2; ++list)
    {
        filer.writeInt32(hatchCount);
        for (int i = 0; i < hatchCount; ++i)
            VdRsDisplayHatchStyle(L"Стёртая", nullptr).dwgOutFields(&filer);
    }
    filer.writeUInt32(version);
    if (version >= 1)
    {
        for (int i = 0; i < 6; ++i)
            filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeBoolean(false);
        for (double value : {4.0, 5.0, 2.0, 0.75, 0.25, 1.5})
            filer.writeDouble(value);
        filer.writeBoolean(true);
        filer.writeBoolean(true);
        filer.writeDouble(6.0);
        filer.writeDouble(7.0);
    }
    if (version >= 2)
        for (int i = 0; i < 3; ++i)
            filer.writeBoolean(true);
    if (version >= 3)
        filer.writeHardPointerId(AcDbObjectId::kNull);
    return filer.bytes();
}

// The 21 names of the older layout: the 22 of today less the right column's label, component
// 13 named for the element column as a whole.
std::vector<CString> olderNames()
{
    VdDbGeologySectionStyle style;
    std::vector<CString> names;
    for (int i = 0; i < VdDbGeologySectionStyle::kDisplayCount; ++i)
        if (i != 14)
            names.push_back(style.displayStyle2dAt(i)->name());
    names[13] = L"Выработка - подпись столбца литологии";
    return names;
}

TEST_F(SectionStyleTest, NewStyleComponentsAndFields)
{
    VdDbGeologySectionStyle style;
    ASSERT_EQ(style.displayStyle2dCount(), 22);
    ASSERT_EQ(style.displayStyle3dCount(), 22);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 8);
    ASSERT_EQ(style.displayHatchStyle3dCount(), 8);
    for (int i = 0; i < 22; ++i)
    {
        EXPECT_EQ(style.displayStyle2dAt(i)->visible(), i < 18 ? 1 : 0) << i;
        EXPECT_EQ(style.displayStyle3dAt(i)->visible(), 0) << i;
        EXPECT_EQ(style.displayStyle2dAt(i)->name(), style.displayStyle3dAt(i)->name()) << i;
    }
    for (const Named& n : kNamed)
        EXPECT_EQ(style.displayStyle2dAt(n.index)->name(), CString(n.name)) << n.index;
    EXPECT_EQ(style.displayHatchStyle2dAt(0)->name(), CString(L"Неизвестно"));
    EXPECT_EQ(style.displayHatchStyle3dAt(7)->name(), CString(L"Текучая (насыщенная водой)"));

    EXPECT_TRUE(style.boreholeLabelStyle().isNull());
    EXPECT_TRUE(style.rightElementLabelStyle().isNull());
    EXPECT_EQ(style.useElementColor(), 1);
    EXPECT_EQ(style.leftElementColumnWidth(), 3.0);
    EXPECT_EQ(style.rightElementColumnWidth(), 3.0);
    EXPECT_EQ(style.consistencyColumnWidth(), 1.0);
    EXPECT_EQ(style.probeSignOffsetX(), 0.5);
    EXPECT_EQ(style.probeSignOffsetY(), 0.5);
    EXPECT_EQ(style.probeSignSize(), 1.0);
    EXPECT_EQ(style.extrapolateLeftSide(), 0);
    EXPECT_EQ(style.extrapolateRightSide(), 0);
    EXPECT_EQ(style.sectionLeftSideWidth(), 0.5);
    EXPECT_EQ(style.sectionRightSideWidth(), 0.5);
    EXPECT_EQ(style.showGripBoreholeElement(), 0);
    EXPECT_EQ(style.showGripThinning(), 1);
    EXPECT_EQ(style.showGripThinningLens(), 1);
}

// A plan context answers the plan list's component, a shading pass the other-views list's;
// the consistency hatches by consistency, null outside -1 to 6.
TEST_F(SectionStyleTest, AccessorsPickTheListOfTheContext)
{
    VdDbGeologySectionStyle style;
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext plan(list);
    vdhost::GiDisplayContext shaded(list);
    shaded.setRegenType(kAcGiHideOrShadeCommand);
    AcGiWorldDraw* p = &plan.worldDraw();
    AcGiWorldDraw* s = &shaded.worldDraw();

    EXPECT_EQ(style.displaySectionTopBorder(p), style.display2dSectionTopBorder());
    EXPECT_EQ(style.displaySectionTopBorder(s), style.display3dSectionTopBorder());
    EXPECT_EQ(style.display2dSectionTopBorder(), style.displayStyle2dAt(0));
    EXPECT_EQ(style.displayBoreholeRightElementLabel(p), style.displayStyle2dAt(14));
    EXPECT_EQ(style.displayBoreholeAquiferLabel(s), style.displayStyle3dAt(17));
    EXPECT_EQ(style.display2dBoreholeRightElementHatch(s), style.displayStyle2dAt(21));
    EXPECT_EQ(style.display3dBoreholeElementBorder(p), style.displayStyle3dAt(18));
    EXPECT_NE(style.displayStyle2dAt(5), style.displayStyle3dAt(5));

    struct Case
    {
        int consistency;
        const wchar_t* name;
    };
    const Case cases[] = {{-1, L"Неизвестно"}, {0, L"Твердая (маловлажная)"}, {6, L"Текучая (насыщенная водой)"},
                          {7, nullptr}, {-2, nullptr}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.consistency);
        VdRsDisplayHatchStyle* hatch = style.displayHatchConsistency(static_cast<VdGo::ConsistencyType>(c.consistency), p);
        if (c.name == nullptr)
        {
            EXPECT_EQ(hatch, nullptr);
            continue;
        }
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->name(), CString(c.name));
        EXPECT_EQ(style.displayHatchConsistency(static_cast<VdGo::ConsistencyType>(c.consistency), s),
                  style.displayHatchStyle3dAt(c.consistency + 1));
    }
    EXPECT_EQ(style.displayHatchConsistencyRunplastic(p), style.displayHatchStyle2dAt(6));
    EXPECT_EQ(style.displayHatchConsistencyUnknown(s), style.displayHatchStyle3dAt(0));
}

// Every field files and reads back identically; a newer version (4) answers 301 and changes
// nothing; copies own their components.
TEST_F(SectionStyleTest, FilingRoundTripNewerVersionAndCopies)
{
    auto* source = new VdDbGeologySectionStyle;
    const AcDbObjectId labelStyle = addObject(new VdDbGeologySectionStyle);
    source->setBoreholeLabelStyle(labelStyle);
    source->setRightElementLabelStyle(labelStyle);
    source->setUseElementColor(0);
    source->setLeftElementColumnWidth(2.5);
    source->setRightElementColumnWidth(4.25);
    source->setConsistencyColumnWidth(0.75);
    source->setProbeSignOffsetX(1.5);
    source->setProbeSignOffsetY(-0.5);
    source->setProbeSignSize(2.0);
    source->setExtrapolateLeftSide(1);
    source->setExtrapolateRightSide(1);
    source->setSectionLeftSideWidth(12.0);
    source->setSectionRightSideWidth(1234567.5);
    source->setShowGripBoreholeElement(1);
    source->setShowGripThinning(0);
    source->setShowGripThinningLens(0);
    source->displayStyle3dAt(4)->setVisible(1);
    const AcDbObjectId id = addObject(source);
    AcDbObjectPointer<VdDbGeologySectionStyle> open(id, AcDb::kForRead);
    const std::vector<std::uint8_t> bytes = filed(*open.object());

    // Ids file as handles: the styles that read them belong to the drawing.
    AcDbObjectPointer<VdDbGeologySectionStyle> read(addObject(new VdDbGeologySectionStyle), AcDb::kForWrite);
    ASSERT_EQ(readInto(*read.object(), bytes), Acad::eOk);
    EXPECT_EQ(read->boreholeLabelStyle(), labelStyle);
    EXPECT_EQ(read->rightElementLabelStyle(), labelStyle);
    EXPECT_EQ(read->sectionRightSideWidth(), 1234567.5);
    EXPECT_EQ(read->showGripThinningLens(), 0);
    EXPECT_EQ(read->displayStyle3dAt(4)->visible(), 1);
    EXPECT_EQ(filed(*read.object()), bytes);

    std::unique_ptr<AcRxObject> clone(open->clone());
    auto* copy = VdDbGeologySectionStyle::cast(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rightElementLabelStyle(), labelStyle);
    EXPECT_EQ(copy->probeSignOffsetY(), -0.5);
    EXPECT_EQ(copy->displayStyle3dAt(4)->visible(), 1);
    EXPECT_NE(copy->displayStyle2dAt(0), open->displayStyle2dAt(0));
    copy->displayStyle2dAt(0)->setVisible(0);
    EXPECT_EQ(open->displayStyle2dAt(0)->visible(), 1);
    AcDbObjectPointer<VdDbGeologySectionStyle> assigned(addObject(new VdDbGeologySectionStyle), AcDb::kForWrite);
    EXPECT_EQ(assigned->copyFrom(open.object()), Acad::eOk);
    EXPECT_EQ(filed(*assigned.object()), bytes);
    EXPECT_EQ(assigned->copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(assigned->copyFrom(db), Acad::eNotThatKindOfClass);
    open.close();

    VdDbGeologySectionStyle target;
    const std::vector<std::uint8_t> before = filed(target);
    EXPECT_EQ(readInto(target, storedStyle(db, olderNames(), 21, 8, 4)), static_cast<Acad::ErrorStatus>(301));
    EXPECT_EQ(filed(target), before);
}

// Versions 1 and 2 leave what they lack at its value before the read; a style of 21 components
// reads with 22 in each list whatever its version.
TEST_F(SectionStyleTest, OlderVersionsAndTheConversionOf21Components)
{
    for (Adesk::UInt32 version : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(version);
        VdDbGeologySectionStyle style;
        style.setRightElementLabelStyle(db->currentSpaceId());
        ASSERT_EQ(readInto(style, storedStyle(db, olderNames(), 21, 8, version)), Acad::eOk);
        EXPECT_EQ(style.leftElementColumnWidth(), version >= 1 ? 4.0 : 3.0);
        EXPECT_EQ(style.sectionRightSideWidth(), version >= 1 ? 7.0 : 0.5);
        EXPECT_EQ(style.showGripBoreholeElement(), version >= 2 ? 1 : 0);
        EXPECT_EQ(style.rightElementLabelStyle().isNull(), version >= 3);

        ASSERT_EQ(style.displayStyle2dCount(), 22);
        ASSERT_EQ(style.displayStyle3dCount(), 22);
        for (const Named& n : kNamed)
        {
            EXPECT_EQ(style.displayStyle2dAt(n.index)->name(), CString(n.name)) << n.index;
            EXPECT_EQ(style.displayStyle3dAt(n.index)->name(), CString(n.name)) << n.index;
        }
        EXPECT_EQ(style.displayStyle2dAt(14)->visible(), 1);
        EXPECT_EQ(style.displayStyle3dAt(14)->visible(), 0);
        // The stored components 14 to 17 (visible) and 18 to 20 (not) moved up by one.
        EXPECT_EQ(style.displayStyle2dAt(18)->visible(), 1);
        EXPECT_EQ(style.displayStyle2dAt(19)->visible(), 0);
    }
}

// Lists stored shorter than the layout are completed with default components: an empty
// other-views list beside 21 plan components, or short hatch lists; the plan conversion
// happens all the same and accessors answer a component for every stem.
TEST_F(SectionStyleTest, ShortListsAreCompleted)
{
    VdDbGeologySectionStyle style;
    ASSERT_EQ(readInto(style, storedStyle(db, olderNames(), 0, 3, 3)), Acad::eOk);
    ASSERT_EQ(style.displayStyle2dCount(), 22);
    ASSERT_EQ(style.displayStyle3dCount(), 22);
    EXPECT_EQ(style.displayStyle2dAt(14)->name(), CString(kNamed[2].name));
    EXPECT_EQ(style.displayStyle3dAt(21)->name(), CString(kNamed[6].name));
    EXPECT_EQ(style.displayStyle3dAt(3)->visible(), 0);
    ASSERT_EQ(style.displayHatchStyle2dCount(), 8);
    EXPECT_EQ(style.displayHatchStyle2dAt(2)->name(), CString(L"Стёртая"));
    EXPECT_EQ(style.displayHatchStyle2dAt(3)->name(), CString(L"Тугопластичная"));
    EXPECT_EQ(style.displayHatchStyle3dCount(), 8);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext shaded(list);
    shaded.setRegenType(kAcGiHideOrShadeCommand);
    EXPECT_NE(style.displayBoreholeRightElementHatch(&shaded.worldDraw()), nullptr);
    EXPECT_NE(style.displayHatchConsistencyRun(&shaded.worldDraw()), nullptr);

    // A list of 5 plan components is no older layout: it is completed, not converted.
    const std::vector<CString> older = olderNames();
    const std::vector<CString> five(older.begin(), older.begin() + 5);
    ASSERT_EQ(readInto(style, storedStyle(db, five, 5, 8, 3)), Acad::eOk);
    ASSERT_EQ(style.displayStyle2dCount(), 22);
    EXPECT_EQ(style.displayStyle2dAt(13)->name(), CString(kNamed[1].name));
    EXPECT_EQ(style.displayStyle2dAt(20)->visible(), 0);
    EXPECT_EQ(style.displayStyle3dAt(20)->visible(), 0);
}
// Records which objects were modified.
class ModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    bool holds(const AcDbObjectId& id) const { return std::find(modified.begin(), modified.end(), id) != modified.end(); }
    std::vector<AcDbObjectId> modified;
};

// A style that no object uses updates nothing; once a section of the site uses it, updating
// the style reaches the section.
TEST_F(SectionStyleTest, AReferencedStyleUpdatesTheSections)
{
    // The drawing load gives the drawing its trees (the objects root among them).
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    VdGoObjectManager manager;
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId site = addSite(L"1");
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForWrite);
        root->setAtReference(L"1", site);
    }
    const AcDbObjectId style = addObject(new VdDbGeologySectionStyle);
    const AcDbObjectId sectionId = addToModelSpace(new VdDbGeologySection);
    auto* data = new VdDbGeologyExtendedData(site, AcDbObjectId::kNull);
    data->setSecionId(sectionId);
    const AcDbObjectId dataId = addToModelSpace(data);
    {
        AcDbObjectPointer<VdDbGeologySite> open(site, AcDb::kForWrite);
        open->extendedDataAppend(dataId);
    }
    ModifiedRecorder recorder;
    db->addReactor(&recorder);
    const auto update = [&]()
    {
        recorder.modified.clear();
        AcDbObjectPointer<VdDbGeologySectionStyle> open(style, AcDb::kForRead);
        open->referenceUpdate();
    };
    update();
    EXPECT_FALSE(recorder.holds(sectionId));
    {
        AcDbObjectPointer<VdDbGeologySection> open(sectionId, AcDb::kForWrite);
        open->setStyleId(style);
    }
    update();
    EXPECT_TRUE(recorder.holds(sectionId));
    db->removeReactor(&recorder);
}
} // namespace vdDbGeologySectionStyleTest
