// The alignment settings: defaults, accessors by kind, the filed order of the fifty values, copies,
// older records and the standard styles that createDefault names; the style manager's lookups.

#include "VdAgStyleManager.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbTreeNode.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vdDbSettingsAlignmentTest
{
namespace
{
// Loads the object module once before the first test of a suite and unloads everything after the
// last. StyleTreeTest derives from this class and is a suite of its own, so the pair runs again
// for it.
class SettingsAlignmentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

// Reads one string and frees the filer's buffer with acutDelString after copying it, so the caller
// has nothing to release. A null string comes back as an empty CString.
CString readText(vdhost::DwgMemoryFiler& filer)
{
    ACHAR* text = nullptr;
    filer.readString(&text);
    CString result = text != nullptr ? CString(text) : CString();
    acutDelString(text);
    return result;
}

// The names of the values in a filed settings record, in their filed order.
std::vector<std::wstring> filedNames(const VdDbSettingsAlignment& settings)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(settings.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    // The record opens with the part that AcDbObject files. The qualified call on an empty xrecord
    // reads just that part and leaves the filer at the version number; without it every later read
    // would be out of step.
    AcDbXrecord plain;
    EXPECT_EQ(plain.AcDbObject::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    filer.readUInt32(&version);
    Adesk::Int32 count = 0;
    filer.readInt32(&count);
    std::vector<std::wstring> names;
    // Each value is filed as name, type tag, then the value itself in the form the tag names. The
    // value is of no interest here but must still be read, or the next name would be taken from
    // the middle of it.
    for (int i = 0; i < count; ++i)
    {
        names.emplace_back(static_cast<const wchar_t*>(readText(filer)));
        Adesk::Int32 type = -1;
        filer.readInt32(&type);
        if (type == 0)
        {
            Adesk::Int32 value;
            filer.readInt32(&value);
        }
        else if (type == 1)
        {
            double value;
            filer.readDouble(&value);
        }
        else if (type == 2)
            readText(filer);
        else
        {
            // Tags other than 0 (integer), 1 (real) and 2 (text) are read as a hard pointer id,
            // the form of the style and alignment references.
            AcDbHardPointerId id;
            filer.readHardPointerId(&id);
        }
    }
    return names;
}

TEST_F(SettingsAlignmentTest, ANewObjectHoldsTheDefaultsOfANewDrawing)
{
    VdDbSettingsAlignment settings;
    // The object kinds with tooltip flags run from 0 to 6.
    for (int kind = 0; kind < 7; ++kind)
    {
        EXPECT_EQ(settings.showTooltip(VdAg::ObjectType(kind)), 1) << kind;
        EXPECT_EQ(settings.newObjectTooltip(VdAg::ObjectType(kind)), 1) << kind;
    }
    // Seven flags in one check: as they hold 0 or 1, a sum of 0 means that each of them is 0.
    EXPECT_EQ(settings.useCurrentAlignment() + settings.useCurrentProfile() + settings.checkErrorAlignment() +
                  settings.useFullLength() + settings.useFullLengthExcludeLast() + settings.useStationSnap() +
                  settings.useOffsetSnap(),
              0);
    EXPECT_EQ(settings.stationSnapStep(), 1.0);
    EXPECT_EQ(settings.offsetSnapStep(), 1.0);
    EXPECT_STREQ(settings.negativeSymbol(), L"-");
    EXPECT_STREQ(settings.layerName(VdAg::kObjectSection), L"Т_СЕЧЕНИЕ");
    EXPECT_STREQ(settings.layerName(VdAg::kObjectCorridor), L"Т_КОРИДОР");
    EXPECT_STREQ(settings.layerName(VdAg::kObjectSampleGroup), L"");
    EXPECT_TRUE(settings.currentAlignment().isNull());
}

// Setters given a kind with no member must drop the value quietly, and getters must answer null,
// an empty text or 0. A real label kind goes first to show that the same id is stored where a
// member exists.
TEST_F(SettingsAlignmentTest, KindsWithoutAMemberAreIgnored)
{
    AcDbDatabase db;
    AcDbObjectId someId;
    // The xrecord only supplies an id that is not null, so a null answer below proves that the
    // value was dropped and not stored.
    auto* probe = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(someId, probe), Acad::eOk);
    probe->close();

    VdDbSettingsAlignment settings;
    settings.setStyleId(VdAg::kStyleLabelCurve, someId);
    EXPECT_EQ(settings.styleId(VdAg::kStyleLabelCurve), someId);
    for (int type : {0, 10, 30, 60, 44, 99})
    {
        settings.setStyleId(VdAg::StyleType(type), someId);
        EXPECT_TRUE(settings.styleId(VdAg::StyleType(type)).isNull()) << type;
    }
    // 7 and -1 lie just outside the range 0 to 6, one at each end.
    settings.setLayerName(VdAg::ObjectType(7), L"X");
    settings.setShowTooltip(VdAg::ObjectType(-1), 0);
    EXPECT_STREQ(settings.layerName(VdAg::ObjectType(7)), L"");
    EXPECT_EQ(settings.showTooltip(VdAg::ObjectType(-1)), 0);
}

TEST_F(SettingsAlignmentTest, TheFiftyValuesAreFiledInRegistrationOrder)
{
    // The strings are compared as filed, spelling and position both. Renaming or moving one
    // changes the record that existing drawings hold, even where the name differs from that of its
    // accessor.
    const std::vector<std::wstring> expected{
        L"ShowTooltipAlignment", L"ShowTooltipProfile", L"ShowTooltipProfileView", L"ShowTooltipSampleLine",
        L"ShowTooltipSection", L"ShowTooltipSectionView", L"ShowTooltipCorridor", L"NewObjectTooltipAlignment",
        L"NewObjectTooltipProfile", L"NewObjectTooltipProfileView", L"NewObjectTooltipSampleLine",
        L"NewObjectTooltipSection", L"NewObjectTooltipSectionView", L"NewObjectTooltipCorridor",
        L"UseCurrentAlignment", L"CurrentAlignment", L"UseCurrentProfile", L"CheckErrorAlignment", L"UseFullLength",
        L"UseFullLengthExcludeLength", L"NegativeValue", L"LayerNameAlignment", L"LayerNameProfile",
        L"LayerNameProfileView", L"LayerNameSampleLine", L"LayerNameSection", L"LayerNameSectionView",
        L"LayerNameCorridor", L"AlignmentObjectStyle", L"AlignmentLabelSet", L"AlignmentLabelStyleStation",
        L"AlignmentLabelStyleHGP", L"AlignmentLabelStylePI", L"AlignmentLabelStyleEquation",
        L"AlignmentLabelStyleProfileVGP", L"AlignmentLabelStyleProfilePVI", L"AlignmentLabelStyleSO",
        L"AlignmentLabelStylePointOn", L"AlignmentLabelStyleTangent", L"AlignmentLabelStyleCurve",
        L"AlignmentLabelStyleSpiral", L"AlignmentLabelStyleBreak", L"AlignmentErrorStyle", L"CorridorStyleSet",
        L"CorridorStylePolyline", L"CorridorStyleSurface", L"UseStationSnap", L"StationSnapStep", L"UseOffsetSnap",
        L"OffsetSnapStep"};
    VdDbSettingsAlignment settings;
    EXPECT_EQ(filedNames(settings), expected);
    // A copy binds its own members, so it files the same record.
    settings.setNegativeSymbol(L"м");
    VdDbSettingsAlignment copy(settings);
    EXPECT_EQ(filedNames(copy), expected);
    EXPECT_STREQ(copy.negativeSymbol(), L"м");
}

TEST_F(SettingsAlignmentTest, ValuesSurviveTheFilerAndMissingOnesKeepTheirDefaults)
{
    // The values chosen differ from the defaults (tooltip 0 against 1, step 5.0 against 1.0), so
    // the reader can only have them from the filer.
    VdDbSettingsAlignment writer;
    writer.setShowTooltip(VdAg::kObjectProfileView, 0);
    writer.setLayerName(VdAg::kObjectAlignment, L"Оси");
    writer.setUseStationSnap(1);
    writer.setStationSnapStep(5.0);
    writer.setUseFullLengthExcludeLast(1);
    writer.setNegativeSymbol(L"–");
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(writer.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdDbSettingsAlignment reader;
    ASSERT_EQ(reader.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(reader.showTooltip(VdAg::kObjectProfileView), 0);
    EXPECT_STREQ(reader.layerName(VdAg::kObjectAlignment), L"Оси");
    EXPECT_EQ(reader.useStationSnap(), 1);
    EXPECT_EQ(reader.stationSnapStep(), 5.0);
    EXPECT_EQ(reader.useFullLengthExcludeLast(), 1);
    EXPECT_STREQ(reader.negativeSymbol(), L"–");

    // A record of an older drawing without the snaps: the base part with one value only.
    vdhost::DwgMemoryFiler old;
    AcDbXrecord plain;
    ASSERT_EQ(plain.AcDbObject::dwgOutFields(&old), Acad::eOk);
    // The hand-written layout is the base part, the number 30, the count, the values as name, tag
    // and value, and a closing number. With a single value filed, finding it in UseCurrentProfile
    // shows that values are matched by name and not by position.
    old.writeUInt32(30);
    old.writeInt32(1);
    old.writeString(L"UseCurrentProfile");
    old.writeInt32(0);
    old.writeInt32(1);
    old.writeUInt32(1);
    old.rewind();
    VdDbSettingsAlignment older;
    ASSERT_EQ(older.dwgInFields(&old), Acad::eOk);
    EXPECT_EQ(older.useCurrentProfile(), 1);
    EXPECT_EQ(older.useStationSnap(), 0);
    EXPECT_EQ(older.stationSnapStep(), 1.0);
    EXPECT_EQ(older.showTooltip(VdAg::kObjectAlignment), 1);
}

// The same layout with no values and a closing number of 2 where the older record above has 1.
// eMakeMeProxy tells the database to keep the object as a proxy, so data of a newer version is not
// lost.
TEST_F(SettingsAlignmentTest, ANewerVersionIsRefused)
{
    vdhost::DwgMemoryFiler filer;
    AcDbXrecord plain;
    ASSERT_EQ(plain.AcDbObject::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(30);
    filer.writeInt32(0);
    filer.writeUInt32(2);
    filer.rewind();
    VdDbSettingsAlignment settings;
    EXPECT_EQ(settings.dwgInFields(&filer), Acad::eMakeMeProxy);
}

// A drawing with the product's trees and the alignment and corridor style folders, each
// holding a "Стандартный" entry except the folders listed as bare.
class StyleTreeTest : public SettingsAlignmentTest
{
protected:
    // Order matters: prepareDrawing makes the product's trees before the styles root is asked for,
    // and each parent node exists before the folders under it are created.
    void SetUp() override
    {
        VdStStylesApp::prepareDrawing(&db);
        const AcDbObjectId stylesRoot = vdstGetStylesRoot(&db);
        alignmentNode = createChild(stylesRoot, L"Alignment");
        corridorNode = createChild(stylesRoot, L"Corridor");
        labelNode = createChild(alignmentNode, L"Alignment_Label_Styles");
        for (VdAg::StyleType type : VdDbSettingsAlignment::kStyleKinds)
        {
            // The parent follows from the order of the enumeration: kinds from kStyleCorridorSet
            // up go to the corridor node, the range from label set to label break to the label
            // node, the rest to the alignment node. A new kind must fit these ranges.
            const AcDbObjectId parent = type >= VdAg::kStyleCorridorSet ? corridorNode
                                        : (type >= VdAg::kStyleLabelSet && type <= VdAg::kStyleLabelBreak)
                                            ? labelNode
                                            : alignmentNode;
            const AcDbObjectId folder = createChild(parent, VdAgStyleManager::styleKey(type));
            if (type == VdAg::kStyleLabelBreak)
                continue; // no standard style in this folder
            // This folder gets another entry ahead of the standard one, so a lookup that simply
            // took the first entry would fail the test.
            if (type == VdAg::kStyleLabelStation)
                addEntry(folder, L"Начало и Конец");
            standard[type] = addEntry(folder, L"Стандартный");
        }
    }

    // The parent is open for write only during the call; the smart pointer closes it on return, so
    // the next call can open the same node again.
    AcDbObjectId createChild(const AcDbObjectId& parentId, const wchar_t* key)
    {
        AcDbObjectPointer<VdDbTreeNode> parent(parentId, AcDb::kForWrite);
        EXPECT_EQ(parent.openStatus(), Acad::eOk);
        return parent->create(key, key, 0, 1);
    }

    // Files an empty xrecord under the given name. The lookups are compared by id alone, so the
    // entry need not be a real style.
    AcDbObjectId addEntry(const AcDbObjectId& folderId, const wchar_t* name)
    {
        AcDbObjectId id;
        auto* style = new AcDbXrecord;
        EXPECT_EQ(db.addAcDbObject(id, style), Acad::eOk);
        style->close();
        AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForWrite);
        folder->setAt(name, id);
        return id;
    }

    AcDbDatabase db;
    AcDbObjectId alignmentNode, corridorNode, labelNode;
    // The id of each folder's standard entry by style kind. There is none for kStyleLabelBreak, so
    // the tests must not look it up here: operator[] would add a null id.
    std::map<int, AcDbObjectId> standard;
};

TEST_F(StyleTreeTest, CreateDefaultNamesTheStandardStyleOfEveryKind)
{
    VdDbSettingsAlignment settings;
    // Set away from its default to show that createDefault also resets the plain values, not just
    // the style ids.
    settings.setUseCurrentAlignment(1);
    settings.createDefault(&db);
    EXPECT_EQ(settings.useCurrentAlignment(), 0);
    for (VdAg::StyleType type : VdDbSettingsAlignment::kStyleKinds)
    {
        if (type == VdAg::kStyleLabelBreak)
            EXPECT_TRUE(settings.styleId(type).isNull());
        else
            EXPECT_EQ(settings.styleId(type), standard[type]) << type;
    }
}

TEST_F(StyleTreeTest, TheStyleManagerFindsFoldersStandardStylesAndNames)
{
    const VdAgStyleManager manager;
    EXPECT_EQ(manager.alignmentRoot(&db), alignmentNode);
    EXPECT_EQ(manager.corridorRoot(&db), corridorNode);
    EXPECT_EQ(manager.styleRoot(VdAg::kStyleLabelRoot, &db), labelNode);
    EXPECT_EQ(manager.styleStandard(VdAg::kStyleLabelStation, &db), standard[VdAg::kStyleLabelStation]);
    EXPECT_EQ(manager.styleStandard(VdAg::kStyleCorridorSurface, &db), standard[VdAg::kStyleCorridorSurface]);
    EXPECT_TRUE(manager.styleByName(VdAg::kStyleLabelStation, L"Нет такого", &db).isNull());
    // The tree has no settings entry yet, so the answer is null until the entry is added further
    // down.
    EXPECT_TRUE(manager.settings(&db).isNull());

    // Kinds without a folder answer null without opening anything, so nothing aborts.
    AbortRecorder aborts;
    EXPECT_TRUE(manager.styleRoot(VdAg::StyleType(99), &db).isNull());
    EXPECT_TRUE(manager.styleRoot(VdAg::kStyleNone, &db).isNull());
    EXPECT_TRUE(aborts.messages().empty());

    // The settings entry makes the default styles reachable.
    AcDbObjectId settingsId;
    // The defaults are filled in before the object joins the drawing. From addAcDbObject on the
    // database owns it, so it is closed and not deleted.
    auto* settings = new VdDbSettingsAlignment(&db);
    settings->createDefault(&db);
    ASSERT_EQ(db.addAcDbObject(settingsId, settings), Acad::eOk);
    settings->close();
    {
        // The inner block closes the node before the manager is asked: an object still open for
        // write could not be opened for reading.
        AcDbObjectPointer<VdDbTreeNode> node(alignmentNode, AcDb::kForWrite);
        node->setAt(L"Alignment_Settings", settingsId);
    }
    EXPECT_EQ(manager.settings(&db), settingsId);
    // styleDefault goes by way of the settings object: it answers the id that createDefault stored
    // there for the kind, here the folder's standard entry.
    EXPECT_EQ(manager.styleDefault(VdAg::kStyleError, &db), standard[VdAg::kStyleError]);
}

TEST_F(StyleTreeTest, AFolderThatIsMissingEndsInTheFatalReport)
{
    // This drawing has the product's trees but none of the alignment folders that StyleTreeTest
    // adds to its own.
    AcDbDatabase bare;
    VdStStylesApp::prepareDrawing(&bare);
    const VdAgStyleManager manager;
    AbortRecorder aborts;
    EXPECT_TRUE(manager.styleRoot(VdAg::kStyleAlignment, &bare).isNull());
    ASSERT_EQ(aborts.messages().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    // The text after the @ is left open.
    EXPECT_EQ(aborts.messages()[0].rfind(L"!VdAgStyleManager@", 0), 0u);
}

// A plain test without the fixture: the captions and help topics are answered with neither a
// drawing nor the module loaded.
TEST(VdAgStyleManagerTexts, KindsWithoutTextsAnswerTheUnknownCaption)
{
    const VdAgStyleManager manager;
    // The first five numbers are those that KindsWithoutAMemberAreIgnored uses for kinds without a
    // style member; 1000 lies beyond them.
    for (int type : {0, 10, 30, 60, 44, 1000})
    {
        EXPECT_STREQ(manager.styleTypeString(VdAg::StyleType(type)), L"Неизвестный стиль") << type;
        EXPECT_STREQ(manager.styleHelpTheme(VdAg::StyleType(type)), L"") << type;
    }
    EXPECT_STREQ(manager.styleTypeString(VdAg::kStyleLabelPI), L"Стиль подписей трассы - Вершина угла");
    EXPECT_STREQ(manager.styleHelpTheme(VdAg::kStyleLabelPI), L"vardino.chm::/ugol_tr.htm");
    EXPECT_STREQ(manager.styleTypeString(VdAg::kStyleCorridorSurface), L"Стиль объекта коридора - Поверхность");
}
} // namespace
} // namespace vdDbSettingsAlignmentTest
