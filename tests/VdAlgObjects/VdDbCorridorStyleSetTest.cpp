// The plan corridor styles: the code lists of the style set (next free codes, renames ignoring
// case, removal, copies, the holding set of an entry held by a corridor), the filing of the set
// and of both styles with the upgrades of older component lists, the lineweight bytes and the
// refusal of newer or damaged records, and the module's registration of the three classes.

#include "VdDbCorridorStylePolyline.h"
#include "VdDbCorridorStyleSet.h"
#include "VdDbCorridorStyleSurface.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdStStylesApp.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vdDbCorridorStyleSetTest
{
namespace
{
// These tests work on style sets and styles built in memory, file them through a DwgMemoryFiler
// and read them back into other objects. Streams that the current classes would not write are put
// together by hand: the base class part comes from a qualified dwgOutFields call, and the version
// and fields follow one by one, so the order of those writes is the file layout under test.
// polylineCodes, surfaceCodes and componentNames turn a set or a style into a list of names to
// compare. The module is loaded once for all the tests here, and each test gets a fresh database
// that supplies the ids.
class CorridorStylesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    // A new id of the drawing (an empty record), for style ids.
    AcDbObjectId newId()
    {
        // The database owns the record once it is added; closing it leaves the id free to be used,
        // and only the id matters to the tests.
        AcDbObjectId id;
        auto* record = new AcDbXrecord;
        EXPECT_EQ(db.addAcDbObject(id, record), Acad::eOk);
        record->close();
        return id;
    }

    AcDbDatabase db;
};

// Codes come in list order. The default and no-code entries are held apart from the list and do
// not appear here.
std::vector<std::wstring> polylineCodes(const VdDbCorridorStyleSet& set)
{
    std::vector<std::wstring> codes;
    for (int i = 0; i < set.polylineCount(); ++i)
        codes.emplace_back(set.polylineAt(i)->code().GetString());
    return codes;
}

std::vector<std::wstring> surfaceCodes(const VdDbCorridorStyleSet& set)
{
    std::vector<std::wstring> codes;
    for (int i = 0; i < set.surfaceCount(); ++i)
        codes.emplace_back(set.surfaceAt(i)->code().GetString());
    return codes;
}

TEST_F(CorridorStylesTest, TheThreeClassesAreRegisteredWithTheirDxfNames)
{
    const struct
    {
        const wchar_t* name;
        const wchar_t* parent;
        const wchar_t* dxf;
        const wchar_t* caption;
    } classes[] = {
        {L"VdDbCorridorStyleSet", L"VdDbLabelSet", L"VDDBCORRIDORSTYLESET", L"Набор стилей коридора"},
        {L"VdDbCorridorStylePolyline", L"VdDbObjectStyle", L"VDDBCORRIDORSTYLEPOLYLINE", L"Стиль струны коридора"},
        {L"VdDbCorridorStyleSurface", L"VdDbObjectStyle", L"VDDBCORRIDORSTYLESURFACE", L"Стиль поверхности коридора"},
    };
    for (const auto& expected : classes)
    {
        // The lookup goes by name through the class dictionary, so it succeeds only if the loaded
        // module has registered the class there.
        auto* desc = AcRxClass::cast(acrxClassDictionary->at(expected.name));
        ASSERT_NE(desc, nullptr) << CString(expected.name).toUtf8();
        EXPECT_STREQ(desc->myParent()->name(), expected.parent);
        EXPECT_STREQ(desc->dxfName(), expected.dxf);
        EXPECT_STREQ(desc->appName(), CString(L"VdAlgObjects|") + expected.caption);
        // The caller owns what create() returns. Comparing its isA() with the descriptor shows
        // that the object is of this very class and not of its parent.
        std::unique_ptr<AcRxObject> made(desc->create());
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->isA(), desc);
    }
}

TEST_F(CorridorStylesTest, CodesStayUniqueIgnoringCase)
{
    VdDbCorridorStyleSet set;
    const AcDbObjectId style = newId();
    // Set before the first append, because a new entry takes the style that the default entry has
    // at that time.
    set.polylineCodeDefault()->setObjectStyleId(style);

    // On an empty list the code is kept, with the default entry's style, visible.
    VdRsCorridorStyleSetCode* km = set.polylineAppend(L"KM");
    EXPECT_STREQ(km->code(), L"KM");
    EXPECT_EQ(km->objectStyleId(), style);
    EXPECT_EQ(km->visibility(), 1);
    // The code differs from "KM" only in case, so it counts as taken; the suffix is added to the
    // spelling that was passed in.
    set.polylineAppend(L"km");
    EXPECT_EQ(polylineCodes(set), (std::vector<std::wstring>{L"KM", L"km (1)"}));
    // Both "KM" and "KM (1)" are taken ignoring case.
    EXPECT_STREQ(set.polylineNextCode(L"KM"), L"KM (2)");
    EXPECT_STREQ(set.polylineAppend(L"KM")->code(), L"KM (2)");
    // A free code comes back as it is, with no suffix.
    EXPECT_STREQ(set.polylineNextCode(L"Ось"), L"Ось");

    // Renames refuse the entry's own code and any code of the list, ignoring case; Cyrillic
    // letters fold too.
    EXPECT_EQ(set.polylineRenameCode(0, L"km"), 0);
    // Collides with entry 2, "KM (2)", which differs only in case.
    EXPECT_EQ(set.polylineRenameCode(0, L"Km (2)"), 0);
    EXPECT_STREQ(set.polylineAt(0)->code(), L"KM");
    EXPECT_EQ(set.polylineRenameCode(0, L"Бровка"), 1);
    // Refused because entry 0 became "Бровка" on the line before.
    EXPECT_EQ(set.polylineRenameCode(1, L"БРОВКА"), 0);
    EXPECT_EQ(polylineCodes(set), (std::vector<std::wstring>{L"Бровка", L"km (1)", L"KM (2)"}));

    // The fixed entries are not in the list.
    EXPECT_EQ(set.polylineAt(CString(L"<ПО УМОЛЧАНИЮ>")), nullptr);
    EXPECT_EQ(set.polylineContains(L"<БЕЗ КОДА>"), 0);
    EXPECT_STREQ(set.polylineCodeNoCodes()->code(), L"<БЕЗ КОДА>");
    // Lookup by code and by index give the same entry object, not a copy.
    EXPECT_EQ(set.polylineAt(CString(L"km (1)")), set.polylineAt(1));

    EXPECT_EQ(set.polylineRemove(L"нет"), 0);
    // Only case is ignored: a blank inside the code makes it a different one, and nothing is
    // removed.
    EXPECT_EQ(set.polylineRemove(L"K M"), 0);
    // Removes the entry spelled "km (1)"; the one after it moves up to index 1.
    EXPECT_EQ(set.polylineRemove(L"KM (1)"), 1);
    EXPECT_EQ(polylineCodes(set), (std::vector<std::wstring>{L"Бровка", L"KM (2)"}));

    // The surface list is its own.
    const AcDbObjectId surface = newId();
    // The polyline default holds another id, so the check below shows that a surface entry takes
    // its style from the surface default.
    set.surfaceCodeDefault()->setObjectStyleId(surface);
    EXPECT_STREQ(set.surfaceAppend(L"KM")->code(), L"KM");
    EXPECT_EQ(set.surfaceAt(0)->objectStyleId(), surface);
}

TEST_F(CorridorStylesTest, ACopyCopiesEveryEntryAndBelongsToItself)
{
    const AcDbObjectId polylineStyle = newId();
    const AcDbObjectId surfaceStyle = newId();
    VdDbCorridorStyleSet set;
    set.setName(L"Набор");
    set.polylineCodeDefault()->setObjectStyleId(polylineStyle);
    set.polylineAppend(L"A")->setDescription(L"первая");
    set.polylineAppend(L"B")->setVisibility(0);
    set.surfaceAppend(L"S");
    set.surfaceCodeNoCodes()->setObjectStyleId(surfaceStyle);

    // The clone belongs to the caller. The cast is sound because clone() makes an object of the
    // same class as its source.
    const std::unique_ptr<VdDbCorridorStyleSet> copy(static_cast<VdDbCorridorStyleSet*>(set.clone()));
    EXPECT_STREQ(copy->name(), L"Набор");
    EXPECT_EQ(polylineCodes(*copy), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(surfaceCodes(*copy), (std::vector<std::wstring>{L"S"}));
    EXPECT_STREQ(copy->polylineAt(0)->description(), L"первая");
    EXPECT_EQ(copy->polylineAt(1)->visibility(), 0);
    EXPECT_EQ(copy->polylineCodeDefault()->objectStyleId(), polylineStyle);
    EXPECT_EQ(copy->surfaceCodeNoCodes()->objectStyleId(), surfaceStyle);
    // The entries must be separate objects that point back to the copy. A pointer shared with the
    // source, or an owner still naming it, would dangle once the source is destroyed.
    EXPECT_NE(copy->polylineAt(0), set.polylineAt(0));
    EXPECT_EQ(copy->polylineAt(0)->ownerStyleSet(), copy.get());
    EXPECT_EQ(copy->polylineAt(0)->ownerDbObject(), copy.get());

    // Assigning over a set with entries replaces them.
    VdDbCorridorStyleSet other;
    other.polylineAppend(L"X");
    // The entry "X" must be gone afterwards: the lists are replaced, not merged.
    EXPECT_EQ(other.copyFrom(&set), Acad::eOk);
    EXPECT_EQ(polylineCodes(other), (std::vector<std::wstring>{L"A", L"B"}));
}

TEST_F(CorridorStylesTest, AnEntryOfASetHeldByACorridorAnswersItsSet)
{
    // The corridor (here any object) owns the set: entries check it, and still know their set.
    AcDbXrecord corridor;
    VdDbCorridorStyleSet set;
    // The owner is set before the append, yet the fixed entries, which the set already had, must
    // answer with the corridor too.
    set.setOwnerDbObject(&corridor);
    VdRsCorridorStyleSetCode* entry = set.polylineAppend(L"A");
    EXPECT_EQ(entry->ownerDbObject(), &corridor);
    EXPECT_EQ(entry->ownerStyleSet(), &set);
    EXPECT_EQ(set.polylineCodeDefault()->ownerStyleSet(), &set);
    EXPECT_EQ(set.surfaceCodeNoCodes()->ownerDbObject(), &corridor);
    // With no outside owner an entry falls back to the set itself. The entry was appended while
    // the corridor was the owner, so its answer follows the set's present state.
    set.setOwnerDbObject(nullptr);
    EXPECT_EQ(entry->ownerDbObject(), &set);
}

TEST_F(CorridorStylesTest, TheSetFilesItsEntriesAndRefusesNewerOrDamagedRecords)
{
    const AcDbObjectId style = newId();
    VdDbCorridorStyleSet set;
    set.polylineCodeDefault()->setObjectStyleId(style);
    set.polylineAppend(L"A")->setDescription(L"ось");
    set.polylineAppend(L"B")->setVisibility(0);
    set.surfaceAppend(L"S");
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(set.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbCorridorStyleSet read;
    // An entry that is not in the stream, to show that a successful read replaces the old list.
    read.surfaceAppend(L"old");
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(polylineCodes(read), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(surfaceCodes(read), (std::vector<std::wstring>{L"S"}));
    EXPECT_STREQ(read.polylineAt(0)->description(), L"ось");
    EXPECT_EQ(read.polylineAt(1)->visibility(), 0);
    EXPECT_EQ(read.polylineCodeDefault()->objectStyleId(), style);
    EXPECT_EQ(read.polylineAt(0)->ownerStyleSet(), &read);

    // A later set version, a later entry version, and a count beyond the stream: each read
    // fails and the set keeps its entries.
    const auto baseOnly = [](vdhost::DwgMemoryFiler& out) {
        VdDbCorridorStyleSet plain;
        plain.VdDbLabelSet::dwgOutFields(&out);
    };
    vdhost::DwgMemoryFiler newer;
    baseOnly(newer);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(read.dwgInFields(&newer), Acad::eMakeMeProxy);

    vdhost::DwgMemoryFiler newerEntry;
    baseOnly(newerEntry);
    // The set's version is accepted here, and the refusal has to come from the first entry, whose
    // version is 2.
    newerEntry.writeUInt32(1);
    newerEntry.writeUInt32(2);
    newerEntry.rewind();
    EXPECT_EQ(read.dwgInFields(&newerEntry), Acad::eMakeMeProxy);

    vdhost::DwgMemoryFiler damaged;
    baseOnly(damaged);
    damaged.writeUInt32(1);
    // Two well-formed fixed entries, each a version, two strings, a flag and a style id, so that
    // the read gets past them and reaches the count.
    for (int k = 0; k < 2; ++k)
    {
        damaged.writeUInt32(1);
        damaged.writeString(L"fixed");
        damaged.writeString(L"");
        damaged.writeBoolean(true);
        damaged.writeHardPointerId(AcDbObjectId::kNull);
    }
    // The count promises a million entries and the stream ends right after it, so the read has to
    // fail with an error status.
    damaged.writeInt32(1000000);
    damaged.rewind();
    EXPECT_NE(read.dwgInFields(&damaged), Acad::eOk);

    // The damaged stream held readable entries named "fixed" before the bad count. The default
    // entry still has its own code, so a read that fails halfway must leave nothing of the stream
    // in the set.
    EXPECT_EQ(polylineCodes(read), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(surfaceCodes(read), (std::vector<std::wstring>{L"S"}));
    EXPECT_STREQ(read.polylineCodeDefault()->code(), L"<ПО УМОЛЧАНИЮ>");
}

// An object style with the given plan and 3-D components, filed as an older release did.
class OldStyle : public VdDbObjectStyle
{
public:
    // Each name gets two display style objects, one for the plan list and one for the 3-D list,
    // both with this style as owner.
    explicit OldStyle(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names)
        {
            m_arrDisplayStyles2d.append(new VdRsDisplayStyle(name, this, 1, 0));
            m_arrDisplayStyles3d.append(new VdRsDisplayStyle(name, this, 1, 0));
        }
    }
};

std::vector<std::wstring> componentNames(const VdDbObjectStyle& style, bool plan)
{
    std::vector<std::wstring> names;
    const int count = plan ? style.displayStyle2dCount() : style.displayStyle3dCount();
    for (int i = 0; i < count; ++i)
        names.emplace_back((plan ? style.displayStyle2dAt(i) : style.displayStyle3dAt(i))->name().GetString());
    return names;
}

TEST_F(CorridorStylesTest, OlderComponentListsAreBroughtUpToDate)
{
    {
        vdhost::DwgMemoryFiler filer;
        OldStyle old({L"Линии"});
        // The qualified call files just the base class part with the single component; the version
        // number of the polyline style follows it.
        old.VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(1);
        filer.rewind();
        VdDbCorridorStylePolyline read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        // The missing components are added after the stored one, in this fixed order, in both the
        // plan and the 3-D list.
        const std::vector<std::wstring> expected{L"Линии", L"Вершины", L"Проектные точки"};
        EXPECT_EQ(componentNames(read, true), expected);
        EXPECT_EQ(componentNames(read, false), expected);
        // Components added by the upgrade start hidden.
        EXPECT_EQ(read.display2dVertex()->visible(), 0);
        EXPECT_EQ(read.display3dPoint()->visible(), 0);
    }
    {
        vdhost::DwgMemoryFiler filer;
        OldStyle old({L"Граница", L"Поверхность", L"Откос"});
        old.VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(1);
        // From here the slope fields are written in file order. This first flag comes back as
        // slopeFromStart, the group with length 12.0 belongs to the long stroke and the group with
        // 3.0 to the short one.
        filer.writeBoolean(false);
        filer.writeBoolean(true);
        filer.writeDouble(12.0);
        filer.writeDouble(0.5);
        filer.writeUInt8(30);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.writeBoolean(false);
        filer.writeDouble(3.0);
        filer.writeDouble(0.25);
        // The lineweight is filed in one byte: 254 is -2 in eight bits, the value of kLnWtByBlock,
        // while the 30 above is kLnWt030 itself.
        filer.writeUInt8(254);
        filer.writeHardPointerId(AcDbObjectId::kNull);
        filer.rewind();
        VdDbCorridorStyleSurface read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        const std::vector<std::wstring> expected{L"Граница", L"Поверхность", L"Откос", L"Штриховка"};
        EXPECT_EQ(componentNames(read, true), expected);
        EXPECT_EQ(componentNames(read, false), expected);
        EXPECT_EQ(read.display2dHatch()->visible(), 0);
        EXPECT_EQ(read.slopeFromStart(), 0);
        EXPECT_DOUBLE_EQ(read.slopeLongLength(), 12.0);
        EXPECT_EQ(read.slopeLongLineWeight(), AcDb::kLnWt030);
        EXPECT_EQ(read.slopeShortLineWeight(), AcDb::kLnWtByBlock);
        EXPECT_DOUBLE_EQ(read.slopeShortPercent(), 0.25);
    }
}

TEST_F(CorridorStylesTest, TheSurfaceStyleFilesItsStrokesWithLineweightBytes)
{
    VdStStylesApp::prepareDrawing(&db);
    VdDbCorridorStyleSurface style;
    EXPECT_EQ(style.slopeLongLineWeight(), AcDb::kLnWtByLayer);
    EXPECT_DOUBLE_EQ(style.slopeLongPercent(), 0.95);
    EXPECT_DOUBLE_EQ(style.slopeShortPercent(), 0.33);
    EXPECT_STREQ(style.display2dHatchSurface()->name(), L"Штриховка поверхности");
    EXPECT_STREQ(style.display2dHatchSurface()->hatchName(), L"SOLID");
    style.setSlopeLongLineWeigth(AcDb::kLnWt030);
    style.setSlopeShortLineWeigth(AcDb::kLnWtByBlock);
    style.setSlopeLongLineTypeId(db.byLayerLinetype());
    style.setSlopeShortLength(4.5);

    // The negative special values and the largest weight test both ends of the byte. 211 is above
    // 127, so reading the byte as a signed number would turn it into -45.
    const AcDb::LineWeight weights[] = {AcDb::kLnWt030, AcDb::kLnWtByBlock, AcDb::kLnWtByLayer,
                                        AcDb::kLnWtByLwDefault, AcDb::kLnWt211};
    for (AcDb::LineWeight weight : weights)
    {
        // Only the short stroke's weight changes from pass to pass. The long one stays at
        // kLnWt030, so a mix-up of the two fields would show.
        style.setSlopeShortLineWeigth(weight);
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, &db);
        ASSERT_EQ(style.dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        VdDbCorridorStyleSurface read;
        ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(read.slopeLongLineWeight(), AcDb::kLnWt030);
        EXPECT_EQ(read.slopeShortLineWeight(), weight);
        EXPECT_EQ(read.slopeLongLineTypeId(), db.byLayerLinetype());
        EXPECT_DOUBLE_EQ(read.slopeShortLength(), 4.5);
    }

    // A later version of either style is refused and the fields keep their values.
    for (int which = 0; which < 2; ++which)
    {
        vdhost::DwgMemoryFiler filer;
        // With no components the base part is valid for both styles, so the same bytes serve
        // either class and only the version 2 after them can be refused.
        OldStyle base({});
        base.VdDbObjectStyle::dwgOutFields(&filer);
        filer.writeUInt32(2);
        filer.rewind();
        if (which == 0)
        {
            EXPECT_EQ(style.dwgInFields(&filer), Acad::eMakeMeProxy);
            // 4.5 was set before the loop above; the refused read must not have replaced it with a
            // default.
            EXPECT_DOUBLE_EQ(style.slopeShortLength(), 4.5);
        }
        else
        {
            VdDbCorridorStylePolyline polyline;
            EXPECT_EQ(polyline.dwgInFields(&filer), Acad::eMakeMeProxy);
        }
    }
}

TEST_F(CorridorStylesTest, TheSurfaceStylesSettersNeedItOpenForWrite)
{
    VdStStylesApp::prepareDrawing(&db);
    AcDbObjectId id;
    auto* style = new VdDbCorridorStyleSurface;
    ASSERT_EQ(db.addAcDbObject(id, style), Acad::eOk);
    // The style must be closed first: while it is open for write it cannot be opened again for
    // read.
    style->close();
    AcDbObjectPointer<VdDbCorridorStyleSurface> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    // Created after the opening, so it collects only what the setters report.
    AbortRecorder aborts;
    open->setSlopeLongLength(99.0);
    open->setSlopeShortLineWeigth(AcDb::kLnWt050);
    // One message for each of the two setter calls made on an object open only for read.
    EXPECT_EQ(aborts.messages().size(), 2u);
    // Getters make no check.
    EXPECT_EQ(open->slopeFromStart(), 1);
}
} // namespace
} // namespace vdDbCorridorStyleSetTest
