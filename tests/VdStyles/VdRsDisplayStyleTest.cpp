// Display and hatch components: resolution of layer "0", frozen and off layers, BYBLOCK and
// BYLAYER colours and linetypes, the entity's linetype scale and the special lineweights
// against the entity drawn; the traits set while drawing and while a preview draws; the
// properties given to an exported entity; the editor texts; the filing ladders.

#include "StoreTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdGsViewer.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdedColors.h"
#include "vdstNumberText.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "gi/GiDisplayTraits.h"

#include <gtest/gtest.h>

namespace vdRsDisplayStyleTest
{
namespace
{
using vdStoreTest::fileOut;
using vdSymbolTest::addLayer;

// The index carries special values as well as plain colours: 256 means by layer and 0 means by
// block, and the cases below use both.
AcCmColor aci(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

// A drawing, made the working one, with layers in every state and an entity on each.
class VdRsDisplayStyleTest : public vdStoreTest::StoreTest
{
protected:
    // Runs before each test body. The drawing has to be the working one before a component is
    // built, because a component finds layer "0" through the working database and not through an
    // argument.
    void SetUp() override
    {
        // Read before the next line replaces it; the other way round the pointer to the former
        // drawing would be lost and TearDown could not put it back.
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
        m_zero = vdSymbolTest::layerZero(m_db);
        m_dashed = vdSymbolTest::addLinetype(m_db, L"Штрих");
        m_dotted = vdSymbolTest::addLinetype(m_db, L"Пунктир");
        // The entities sit mostly on this layer. Its linetype and lineweight differ from those
        // entityOn gives the line, so a result shows whether it came from the layer or from the
        // entity.
        m_thawed = addLayer(m_db, L"Талый", false, false, AcDb::kLnWt050, m_dashed);
        // The two flags are passed as off, then frozen: false, true freezes this layer, and true,
        // false on the next line switches that one off.
        m_frozen = addLayer(m_db, L"Замороженный", false, true);
        m_off = addLayer(m_db, L"Выключенный", true, false);
        m_fixed = addLayer(m_db, L"Постоянный", false, false, AcDb::kLnWt030, m_dotted);
    }
    // m_db is destroyed with the fixture after this call, so the host must stop pointing at it
    // first.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // A line on the layer with colour 5, the dotted linetype, scale 3 and lineweight 0.25,
    // in model space.
    AcDbObjectId entityOn(const AcDbObjectId& layer)
    {
        // The caller gets only the id back and opens the line itself, in the mode it needs.
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        // Must come before the setters: it assigns the drawing's current layer, colour, linetype,
        // scale and lineweight and would overwrite values set earlier.
        line->setDatabaseDefaults(&m_db);
        line->setLayer(layer);
        line->setColor(aci(5));
        line->setLinetype(m_dotted);
        line->setLinetypeScale(3.0);
        line->setLineWeight(AcDb::kLnWt025);
        return vdStoreTest::appendToModelSpace(m_db, line);
    }

    // Lives as long as the fixture, so the ids below stay valid through the whole test body.
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
    AcDbObjectId m_zero, m_dashed, m_dotted, m_thawed, m_frozen, m_off, m_fixed;
};

// The defaults are mixed: colour and lineweight start by layer, the linetype starts by block. The
// null second argument is enough to construct a component.
TEST_F(VdRsDisplayStyleTest, ANamedComponentStartsOnLayerZeroByLayerByBlockAndTheEntityScale)
{
    const VdRsDisplayStyle component(L"Касательные", nullptr);
    EXPECT_STREQ(component.name(), L"Касательные");
    EXPECT_EQ(component.visible(), 1);
    EXPECT_EQ(component.isHidden(), 0);
    EXPECT_EQ(component.layerId(), m_zero);
    EXPECT_TRUE(component.color().isByLayer());
    EXPECT_EQ(component.linetypeId(), m_db.byBlockLinetype());
    // -1e20 is not a scale but the mark for "take the entity's";
    // TraitsResolveAgainstTheEntityDrawn shows it resolving to the entity's 3.0.
    EXPECT_EQ(component.linetypeScale(), -1e20);
    EXPECT_EQ(component.lineWeight(), AcDb::kLnWtByLayer);
    // The last two arguments are the visible switch and the hidden flag. They are stored
    // separately, and each gets here the value opposite to its default.
    const VdRsDisplayStyle hidden(L"Подписи", nullptr, 0, 1);
    EXPECT_EQ(hidden.visible(), 0);
    EXPECT_EQ(hidden.isHidden(), 1);
}

// A component on layer "0" or on none takes the layer of the entity drawn; on another layer that
// layer alone decides. Being off or frozen hides the component, and so does its own switch,
// whatever the layer says.
TEST_F(VdRsDisplayStyleTest, VisibilityFollowsTheResolvedLayer)
{
    struct Case
    {
        const char* what;
        AcDbObjectId componentLayer;
        AcDbObjectId entityLayer;
        // The component's own switch, given to the constructor; drawn is the answer expected from
        // visibleForDraw.
        int visible;
        int drawn;
    };
    // Two rows show that the entity's layer is ignored once the component has its own: m_fixed is
    // on and thawed, so the part is drawn though the entity is frozen, while m_off hides it on a
    // thawed entity.
    const Case cases[] = {
        {"layer 0, entity thawed", m_zero, m_thawed, 1, 1},
        {"layer 0, entity frozen", m_zero, m_frozen, 1, 0},
        {"layer 0, entity off", m_zero, m_off, 1, 0},
        {"no layer, entity frozen", AcDbObjectId(), m_frozen, 1, 0},
        {"fixed thawed, entity frozen", m_fixed, m_frozen, 1, 1},
        {"fixed off, entity thawed", m_off, m_thawed, 1, 0},
        {"fixed frozen, entity on 0", m_frozen, m_zero, 1, 0},
        {"switched off", m_fixed, m_thawed, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdRsDisplayStyle component(L"Часть", nullptr, c.visible);
        // A null id is set as it stands in the fourth case and must act like layer "0": the
        // entity's frozen layer then gives 0.
        component.setLayerId(c.componentLayer);
        AcDbObjectPointer<AcDbEntity> entity(entityOn(c.entityLayer), AcDb::kForRead);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        EXPECT_EQ(component.visibleForDraw(entity.object()), c.drawn);
    }
    // A layer that cannot be opened counts as none: the component is drawn.
    VdRsDisplayStyle component(L"Часть", nullptr);
    component.setLayerId(m_fixed);
    // An object open for write cannot be opened again for read, so the lookup in visibleForDraw
    // fails as long as this pointer lives.
    AcDbObjectPointer<AcDbLayerTableRecord> blocker(m_fixed, AcDb::kForWrite);
    // If the lookup succeeded, the layer being off would give 0. The 1 expected below therefore
    // comes from the failed open and not from the state of the layer.
    blocker->setIsOff(true);
    AcDbObjectPointer<AcDbEntity> entity(entityOn(m_thawed), AcDb::kForRead);
    EXPECT_EQ(component.visibleForDraw(entity.object()), 1);
}

// Layer first, then the rest: by-layer values are looked up on the layer that was resolved, not on
// the one stored. The same expected values serve for the traits and for an exported entity.
TEST_F(VdRsDisplayStyleTest, TraitsResolveAgainstTheEntityDrawn)
{
    struct Case
    {
        const char* what;
        AcDbObjectId layer;
        AcCmColor color;
        AcDbObjectId linetype;
        double scale;
        AcDb::LineWeight weight;
        // expected
        AcDbObjectId traitLayer;
        AcCmEntityColor traitColor;
        AcDbObjectId traitLinetype;
        double traitScale;
        AcDb::LineWeight traitWeight;
    };
    // A by-layer colour is passed on as by layer and not replaced by the layer's colour, unlike
    // the linetype and lineweight, which arrive as the layer's real values.
    AcCmEntityColor byLayer;
    byLayer.setColorMethod(AcCmEntityColor::kByLayer);
    // In the second case layer "0" becomes m_thawed, and the by-layer linetype and lineweight are
    // then read there: m_dashed and 0.50, not the entity's m_dotted and 0.25. The scale 2.0
    // replaces the entity's 3.0 and is not multiplied by it.
    const Case cases[] = {
        {"all taken from the entity", m_zero, aci(0), m_db.byBlockLinetype(), -1e20, AcDb::kLnWtByBlock,
         m_thawed, aci(5).entityColor(), m_dotted, 3.0, AcDb::kLnWt025},
        {"by layer of the entity's layer", m_zero, aci(256), m_db.byLayerLinetype(), 2.0, AcDb::kLnWtByLayer,
         m_thawed, byLayer, m_dashed, 2.0, AcDb::kLnWt050},
        {"by layer of a fixed layer", m_fixed, aci(2), m_db.byLayerLinetype(), 0.5, AcDb::kLnWtByLayer,
         m_fixed, aci(2).entityColor(), m_dotted, 0.5, AcDb::kLnWt030},
        {"fixed values", m_fixed, aci(1), m_dashed, 4.0, AcDb::kLnWt050, m_fixed, aci(1).entityColor(),
         m_dashed, 4.0, AcDb::kLnWt050},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VdRsDisplayStyle component(L"Часть", nullptr);
        component.setLayerId(c.layer);
        component.setColor(c.color);
        component.setLinetypeId(c.linetype);
        component.setLinetypeScale(c.scale);
        component.setLineWeight(c.weight);
        AcDbObjectPointer<AcDbEntity> entity(entityOn(m_thawed), AcDb::kForRead);
        // New for each case, so that a trait left unset cannot pass with the value of the case
        // before.
        vdhost::GiDisplayTraits traits;
        component.setSubEntityTraits(&traits, entity.object());
        EXPECT_EQ(traits.layerId(), c.traitLayer);
        EXPECT_TRUE(traits.trueColor() == c.traitColor);
        EXPECT_EQ(traits.lineTypeId(), c.traitLinetype);
        EXPECT_EQ(traits.lineTypeScale(), c.traitScale);
        EXPECT_EQ(traits.lineWeight(), c.traitWeight);

        // Outside a drawing call the component answers what it stores.
        EXPECT_TRUE(component.color() == c.color);
        EXPECT_EQ(component.linetypeId(), c.linetype);
        // In the first case this is still -1e20 although the traits have just received 3.0:
        // resolving for one entity must not change what the component stores, or the next entity
        // would inherit it.
        EXPECT_EQ(component.linetypeScale(), c.scale);
        EXPECT_EQ(component.lineWeight(), c.weight);

        // An exported entity gets the same properties.
        AcDbLine exported(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        // Gives the line ordinary starting properties for setEntityProperties to replace. It is
        // never added to the drawing, so it can live on the stack.
        exported.setDatabaseDefaults(&m_db);
        component.setEntityProperties(&exported, entity.object());
        EXPECT_EQ(exported.layerId(), c.traitLayer);
        EXPECT_TRUE(exported.color().entityColor() == c.traitColor);
        EXPECT_EQ(exported.linetypeId(), c.traitLinetype);
        EXPECT_EQ(exported.linetypeScale(), c.traitScale);
        EXPECT_EQ(exported.lineWeight(), c.traitWeight);
    }
}

// While the preview count is above zero the layer is left as the caller set it, for traits and
// exported entities alike; the other properties are still resolved.
TEST_F(VdRsDisplayStyleTest, APreviewSetsNoLayerTrait)
{
    VdRsDisplayStyle component(L"Часть", nullptr);
    component.setLayerId(m_fixed);
    component.setColor(aci(3));
    AcDbObjectPointer<AcDbEntity> entity(entityOn(m_thawed), AcDb::kForRead);
    vdhost::GiDisplayTraits traits;
    // A layer that is neither the component's nor the entity's, so that finding it afterwards
    // proves nothing was written over it.
    traits.setLayer(m_off);
    // The counter is static and shared by all tests in the process. Nothing between here and the
    // decrement may leave the function early, so the checks come after it and no ASSERT stands
    // between.
    ++VdGsViewer::sm_nDrawPreviewCount;
    component.setSubEntityTraits(&traits, entity.object());
    AcDbLine exported(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    exported.setDatabaseDefaults(&m_db);
    exported.setLayer(m_off);
    component.setEntityProperties(&exported, entity.object());
    --VdGsViewer::sm_nDrawPreviewCount;
    EXPECT_EQ(traits.layerId(), m_off);
    EXPECT_TRUE(traits.trueColor() == aci(3).entityColor());
    // The component still has the default scale mark, so the 3.0 shows that resolving against the
    // entity goes on during a preview.
    EXPECT_EQ(traits.lineTypeScale(), 3.0);
    EXPECT_EQ(exported.layerId(), m_off);
    EXPECT_EQ(exported.color().colorIndex(), 3);

    // With the count back at its former value the same call on the same traits does set the layer,
    // so the earlier result was due to the preview alone.
    component.setSubEntityTraits(&traits, entity.object());
    EXPECT_EQ(traits.layerId(), m_fixed);
}

// Layers and linetypes are shown by name, numbers with four decimals, and values that have no name
// of their own with fixed texts.
TEST_F(VdRsDisplayStyleTest, EditorTexts)
{
    VdRsDisplayStyle component(L"Часть", nullptr);
    EXPECT_STREQ(component.visibleString(), L"1");
    EXPECT_STREQ(component.layerString(), L"0");
    EXPECT_STREQ(component.linetypeString(), L"ПоБлоку");
    EXPECT_STREQ(component.linetypeScaleString(), L"<ПоБлоку>");
    // -1 is the number of the by-layer lineweight. The text is taken from the shared converter, so
    // this checks the value handed over and not the wording.
    EXPECT_STREQ(component.lineWeightString(), vdstLineweightToString(-1));
    EXPECT_STREQ(component.colorString(), vdedColorToString(aci(256)));

    component.setVisible(0);
    component.setLayerId(m_fixed);
    component.setLinetypeId(m_db.byLayerLinetype());
    component.setLinetypeScale(2.5);
    component.setLineWeight(AcDb::kLnWt050);
    component.setColor(aci(1));
    EXPECT_STREQ(component.visibleString(), L"0");
    EXPECT_STREQ(component.layerString(), L"Постоянный");
    EXPECT_STREQ(component.linetypeString(), L"ПоСлою");
    EXPECT_STREQ(component.linetypeScaleString(), L"2.5000");
    EXPECT_STREQ(component.lineWeightString(), L"0.50 мм");
    EXPECT_STREQ(component.colorString(), vdedColorToString(aci(1)));
    component.setLinetypeId(m_dashed);
    EXPECT_STREQ(component.linetypeString(), L"Штрих");
    // A null linetype id gets the text in angle brackets, the same one the unset scale shows; the
    // real by-block linetype above is shown by its name without brackets.
    component.setLinetypeId(AcDbObjectId());
    EXPECT_STREQ(component.linetypeString(), L"<ПоБлоку>");
}

// A component record of the version, with every field set apart from the defaults.
void writeComponent(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const AcDbObjectId& layer,
                    const AcDbObjectId& linetype, Adesk::Int32 weight = AcDb::kLnWt030)
{
    // The order of the writes is the record's format and must match the order in which dwgInFields
    // reads them; the version comes first because it decides what follows.
    filer.writeUInt32(version);
    // A version 0 record consists of its number alone.
    if (version == 0)
        return;
    filer.writeString(L"Кривые");
    filer.writeBoolean(false);
    filer.writeHardPointerId(layer);
    aci(4).dwgOut(&filer);
    filer.writeHardPointerId(linetype);
    filer.writeDouble(0.75);
    // Written as a plain integer, which lets a test store numbers that are no lineweight.
    filer.writeInt32(weight);
    // The hidden flag joined the record with version 2; a version 1 record ends after the
    // lineweight.
    if (version >= 2)
        filer.writeBoolean(true);
}

// First writes a component and reads it into an empty one, then feeds hand-made records of
// versions 0 to 3 to the reader. Version 3 is beyond what the reader accepts and is answered with
// eMakeMeProxy.
TEST_F(VdRsDisplayStyleTest, FilingRoundTripAndVersionLadder)
{
    VdRsDisplayStyle source(L"Кривые", nullptr, 0, 1);
    source.setLayerId(m_fixed);
    source.setColor(aci(4));
    source.setLinetypeId(m_dashed);
    source.setLinetypeScale(0.75);
    source.setLineWeight(AcDb::kLnWt030);
    vdhost::DwgMemoryFiler out;
    ASSERT_EQ(source.dwgOutFields(&out), Acad::eOk);
    // The same filer serves for writing and reading; without this the read would start at the end
    // of the data.
    out.rewind();
    VdRsDisplayStyle read(nullptr);
    ASSERT_EQ(read.dwgInFields(&out), Acad::eOk);
    EXPECT_STREQ(read.name(), L"Кривые");
    EXPECT_EQ(read.visible(), 0);
    EXPECT_EQ(read.layerId(), m_fixed);
    EXPECT_EQ(read.color().colorIndex(), 4);
    EXPECT_EQ(read.linetypeId(), m_dashed);
    EXPECT_EQ(read.linetypeScale(), 0.75);
    EXPECT_EQ(read.lineWeight(), AcDb::kLnWt030);
    EXPECT_EQ(read.isHidden(), 1);

    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        const wchar_t* name;
        int hidden;
    };
    const Case cases[] = {
        {0, Acad::eOk, L"Исходная", 1},
        {1, Acad::eOk, L"Кривые", 1}, // the hidden flag of the constructor stays
        {2, Acad::eOk, L"Кривые", 0},
        {3, Acad::eMakeMeProxy, L"Исходная", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        // Version 2 stores a null layer, which reads as layer "0" of the working drawing.
        writeComponent(filer, c.version, c.version == 2 ? AcDbObjectId() : m_fixed, m_dashed);
        filer.rewind();
        // The name tells whether a record was taken over: it stays as given here for versions 0
        // and 3 and becomes the stored one for 1 and 2.
        VdRsDisplayStyle component(L"Исходная", nullptr, 1, 1);
        EXPECT_EQ(component.dwgInFields(&filer), c.status);
        EXPECT_STREQ(component.name(), c.name);
        EXPECT_EQ(component.isHidden(), c.version == 2 ? 1 : c.hidden);
        if (c.version == 2)
        {
            EXPECT_EQ(component.layerId(), m_zero);
        }
    }
}

TEST_F(VdRsDisplayStyleTest, AStoredLineweightThatIsNoneReadsAsByLayer)
{
    // Values outside the lineweights (one a damaged record held) and next to them; the
    // lineweights themselves read as stored.
    struct Case
    {
        Adesk::Int32 stored;
        AcDb::LineWeight read;
    };
    // The values just outside are -4, below the lowest special value -3, and 212, above the
    // highest weight 211. The 1 lies inside that range but in the gap between 0 and 5, so
    // comparing with the two ends is not enough.
    const Case cases[] = {
        {-36865, AcDb::kLnWtByLayer},        {-4, AcDb::kLnWtByLayer},         {1, AcDb::kLnWtByLayer},
        {212, AcDb::kLnWtByLayer},           {0x7fffffff, AcDb::kLnWtByLayer}, {AcDb::kLnWtByBlock, AcDb::kLnWtByBlock},
        {AcDb::kLnWtByLwDefault, AcDb::kLnWtByLwDefault}, {AcDb::kLnWt000, AcDb::kLnWt000}, {AcDb::kLnWt211, AcDb::kLnWt211},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        vdhost::DwgMemoryFiler filer;
        writeComponent(filer, 2, m_fixed, m_dashed, c.stored);
        filer.rewind();
        VdRsDisplayStyle component(L"Исходная", nullptr, 1, 1);
        // Neither the default nor a value from the table, so a by-layer result must have been set
        // by the read.
        component.setLineWeight(AcDb::kLnWt050);
        ASSERT_EQ(component.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(component.lineWeight(), c.read);
        // The scale stands before the lineweight in the record and the hidden flag after it;
        // replacing a bad lineweight must not disturb its neighbours.
        EXPECT_EQ(component.linetypeScale(), 0.75);
        EXPECT_EQ(component.isHidden(), 1);
    }
}

TEST_F(VdRsDisplayStyleTest, HatchComponentsKeepTheirPatternAndFileIt)
{
    VdRsDisplayHatchStyle hatch(L"Заливка", nullptr);
    EXPECT_STREQ(hatch.name(), L"Заливка");
    EXPECT_EQ(hatch.type(), AcDbHatch::kPreDefined);
    EXPECT_STREQ(hatch.hatchName(), L"SOLID");
    EXPECT_EQ(hatch.angle(), 0.0);
    EXPECT_EQ(hatch.scale(), 1.0);

    // setScale keeps the size and drops the sign, so -2.5 becomes 2.5; setAngle keeps the sign.
    hatch.setScale(-2.5);
    hatch.setAngle(-0.5);
    // On a hatch component setVisible takes the pattern type, and type() returns it.
    hatch.setVisible(AcDbHatch::kCustomDefined);
    hatch.setHatchName(L"ANSI31");
    EXPECT_EQ(hatch.scale(), 2.5);
    EXPECT_EQ(hatch.angle(), -0.5);
    EXPECT_EQ(hatch.type(), AcDbHatch::kCustomDefined);
    EXPECT_STREQ(hatch.scaleString(), L"2.5000");
    EXPECT_STREQ(hatch.angleString(), L"-0.5000");

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(hatch.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsDisplayHatchStyle read(nullptr);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_STREQ(read.name(), L"Заливка");
    EXPECT_EQ(read.type(), AcDbHatch::kCustomDefined);
    EXPECT_STREQ(read.hatchName(), L"ANSI31");
    EXPECT_EQ(read.angle(), -0.5);
    EXPECT_EQ(read.scale(), 2.5);

    // Version 0 is accepted and version 2 refused, yet in both cases the component keeps its
    // values. The name written after the version would show up if the reader went on past it.
    for (const Adesk::UInt32 version : {0u, 2u})
    {
        vdhost::DwgMemoryFiler stored;
        stored.writeUInt32(version);
        stored.writeString(L"Другая");
        stored.rewind();
        VdRsDisplayHatchStyle kept(L"Своя", nullptr);
        EXPECT_EQ(kept.dwgInFields(&stored), version == 0 ? Acad::eOk : Acad::eMakeMeProxy);
        EXPECT_STREQ(kept.name(), L"Своя");
        EXPECT_STREQ(kept.hatchName(), L"SOLID");
    }

    // A stored pattern type that is none (a damaged record held the first) reads as predefined;
    // the fields after it read as stored.
    for (const Adesk::Int32 type : {50331648, -1, 3})
    {
        SCOPED_TRACE(type);
        vdhost::DwgMemoryFiler stored;
        // A version 1 hatch record holds the name, the pattern type, the pattern name, the angle
        // and the scale, in that order.
        stored.writeUInt32(1);
        stored.writeString(L"Другая");
        // -1 and 3 lie directly beside the valid types 0 to 2.
        stored.writeInt32(type);
        stored.writeString(L"ANSI31");
        stored.writeDouble(0.25);
        stored.writeDouble(4.0);
        stored.rewind();
        VdRsDisplayHatchStyle damaged(L"Своя", nullptr);
        // Differs from the expected predefined type, so that type must come from the read and not
        // from the constructor.
        damaged.setVisible(AcDbHatch::kUserDefined);
        ASSERT_EQ(damaged.dwgInFields(&stored), Acad::eOk);
        EXPECT_EQ(damaged.type(), AcDbHatch::kPreDefined);
        EXPECT_STREQ(damaged.hatchName(), L"ANSI31");
        EXPECT_EQ(damaged.scale(), 4.0);
    }
}
} // namespace
} // namespace vdRsDisplayStyleTest
