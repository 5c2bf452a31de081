// A refused read changes nothing at any level of the class chain: an object of each of the
// module's filed classes reads every cut and every single-byte change of the stream of one in
// another state, and keeps its filing (the host's object and entity parts included).

#include "StoreTestSupport.h"
#include "VdDbSettingsGeneral.h"
#include "VdDbStorageMap.h"
#include "VdDbStyleCopyHelper.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabel.h"
#include "VdRsLabelEntityBlock.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelGenerator.h"
#include "VdRsLabelLayout.h"
#include "VdRsLabelMarkerFactory.h"
#include "VdRsProjectionSource.h"
#include "VdRsProjectionSourceSet.h"
#include "VdRsStyleSelector.h"
#include "VdStPropertyBlock.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyInteger.h"
#include "VdStPropertyLayer.h"
#include "VdStPropertyLinetype.h"
#include "VdStPropertyString.h"
#include "VdStPropertyTextStyle.h"
#include "VdStStationEquations.h"

#include "RefusedReads.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ge/AcGeCircArc2d.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdStRefusedReadTest
{
namespace
{
// Two states that differ in every part the classes can be told to hold; the ids are objects
// of `db` (the objects themselves stay out of it, so any stream reads into any of them).
void giveState(AcDbObject* object, int variant, AcDbDatabase& db)
{
    // Variant 1 is the short state and variant 2 the long one. The texts differ in length as well
    // as in content, so the two filings differ in size and a cut taken from one does not fall at
    // the same field in the other. Each block below tests the class at run time, and an object
    // that matches none of them keeps the state it was constructed with.
    const CString name = variant == 1 ? L"Старый" : L"Новый, длиннее";
    const CString description = variant == 1 ? L"" : L"Описание";
    if (object->isKindOf(AcDbEntity::desc()))
        static_cast<AcDbEntity*>(object)->setColorIndex(static_cast<Adesk::UInt16>(variant + 1));
    if (object->isKindOf(VdDbStyleObject::desc()))
    {
        static_cast<VdDbStyleObject*>(object)->setName(name);
        static_cast<VdDbStyleObject*>(object)->setDescription(description);
    }
    // Variant 1 gives number 7 and variant 2 gives 14. The casts in these blocks are static, so
    // the isKindOf test before each one is what makes it valid.
    if (object->isKindOf(VdDbStyleEntity::desc()))
    {
        auto* entity = static_cast<VdDbStyleEntity*>(object);
        entity->setName(name);
        entity->setDescription(description);
        entity->setNumber(variant * 7);
    }
    if (object->isKindOf(VdDbStyleCurve::desc()))
    {
        auto* curve = static_cast<VdDbStyleCurve*>(object);
        curve->setName(name);
        curve->setDescription(description);
        curve->setNumber(variant * 7);
    }
    if (object->isKindOf(VdDbTreeNode::desc()))
    {
        auto* node = static_cast<VdDbTreeNode*>(object);
        node->setCaption(name);
        node->setKey(description);
        node->setData(variant * 11);
    }
    if (object->isKindOf(VdDbSettingsGeneral::desc()))
        static_cast<VdDbSettingsGeneral*>(object)->setOutputScale(variant * 250.0);
    // Four ids that exist in every new database and differ from one another. Only their being
    // different matters here, not the kind of table behind them.
    const AcDbObjectId ids[] = {db.layerTableId(), db.blockTableId(), db.textStyleTableId(), db.linetypeTableId()};
    if (auto* helper = VdDbStyleCopyHelper::cast(object))
    {
        // One id against three, in another order.
        helper->m_ids.append(ids[variant == 1 ? 3 : 0]);
        // Variant 2 ends up with the layer, block and text style table ids, while variant 1 holds
        // the linetype table id alone. The two lists share no id, so even one element taken over
        // from the stream would show.
        for (int i = 1; variant == 2 && i < 3; ++i)
            helper->m_ids.append(ids[i]);
    }
    if (auto* map = VdDbStorageMap::cast(object))
    {
        // Variant 1 stores the single pair 1 -> ids[1]. Variant 2 stores 2 -> ids[2], 12 ->
        // ids[3], 22 -> ids[0] and 32 -> ids[1]. No key is common to both, so a map that was
        // partly read differs from the old one in its keys too.
        for (int key = 0; key < (variant == 1 ? 1 : 4); ++key)
            map->m_map.SetAt(key * 10 + variant, ids[(key + variant) % 4]);
    }
}

class VdStRefusedReadTest : public vdStoreTest::StoreTest
{
};

// For each class name a source in state 2 and a target in state 1 are made through the class
// dictionary, and checkRefusedReads then feeds the target damaged forms of the source's stream. A
// new filed class has to be added to the list of names and, if it has state of its own, to
// giveState.
TEST_F(VdStRefusedReadTest, CutAndDamagedStreamsLeaveEveryFiledClassAsItWas)
{
    // Every class the module registers with a maker (the abstract bases are read as the parts
    // of these).
    AcDbDatabase db;
    for (const wchar_t* name : {L"VdDbStyleCopyHelper", L"VdDbSettingsGeneral", L"VdDbStorageMap", L"VdDbTreeNode",
                                L"VdDbLabelSet", L"VdDbLabelStyle", L"VdDbTableStyle", L"VdDbStationDataSet"})
    {
        const CString what(name);
        // Puts the class name into every failure message of this pass, which would otherwise not
        // tell which of the eight names it belongs to.
        SCOPED_TRACE(what.toUtf8());
        // The lookup goes by registered name, so the module's classes must be registered before
        // the test runs. A missing name ends the whole test here, and the names after it are not
        // tried.
        AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(name));
        ASSERT_NE(cls, nullptr);
        // The objects are never added to the database, so the test owns them and the pointers
        // delete them at the end of each pass.
        std::unique_ptr<AcDbObject> source(AcDbObject::cast(cls->create()));
        std::unique_ptr<AcDbObject> target(AcDbObject::cast(cls->create()));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        giveState(source.get(), 2, db);
        giveState(target.get(), 1, db);
        // A precondition of the check. If both filings were equal, a target overwritten by the
        // source could not be told from one left alone, and the test would pass without proving
        // anything. A class whose state giveState does not change stops here.
        ASSERT_NE(refusedReadFiling(*source), refusedReadFiling(*target));
        checkRefusedReads(*source, *target, what.toUtf8().c_str());
    }
}
// A record kept inside an object reads whole or not at all as well, through its own
// dwgInFields, whatever level of its class chain refuses the stream: each record class of the
// module, in one state, reads every cut and every changed byte of one in another.
template <class Record>
void checkRecord(const char* what, const Record& source, Record target)
{
    // The target comes by value, so a caller can pass a temporary, and a named record passed as
    // target still has its own state afterwards.
    SCOPED_TRACE(what);
    checkRefusedRecordReads(source, target, what);
}

// Lets a colour be written as one expression inside the property constructors below, as AcCmColor
// takes its index through a setter.
AcCmColor colorOf(Adesk::UInt16 index)
{
    AcCmColor color;
    color.setColorIndex(index);
    return color;
}

TEST_F(VdStRefusedReadTest, CutAndDamagedStreamsLeaveEveryRecordAsItWas)
{
    AcDbDatabase db;
    // The same two ids serve as layer, linetype, text style and block ids. They belong to tables
    // and not to records of those kinds, which is enough here because the properties only have to
    // file two different ids.
    const AcDbObjectId a = db.layerTableId();
    const AcDbObjectId b = db.textStyleTableId();

    checkRecord("VdStPropertyString", VdStPropertyString(L"Отметка"), VdStPropertyString(L"x"));
    checkRecord("VdStPropertyBoolean", VdStPropertyBoolean(0), VdStPropertyBoolean(1));
    checkRecord("VdStPropertyEnum", VdStPropertyEnum(4), VdStPropertyEnum(1));
    checkRecord("VdStPropertyDouble", VdStPropertyDouble(6543210.125), VdStPropertyDouble(-2.5));
    // -70000 does not fit into 16 bits and is negative, so the stream holds a value that needs the
    // full width and the sign.
    checkRecord("VdStPropertyInteger", VdStPropertyInteger(-70000), VdStPropertyInteger(3));
    checkRecord("VdStPropertyColor", VdStPropertyColor(colorOf(5), nullptr), VdStPropertyColor(colorOf(1), nullptr));
    checkRecord("VdStPropertyLayer", VdStPropertyLayer(a, nullptr), VdStPropertyLayer(b, nullptr));
    checkRecord("VdStPropertyLinetype", VdStPropertyLinetype(a, nullptr), VdStPropertyLinetype());
    checkRecord("VdStPropertyTextStyle", VdStPropertyTextStyle(b, nullptr), VdStPropertyTextStyle(a, nullptr));
    checkRecord("VdStPropertyBlock", VdStPropertyBlock(a, nullptr), VdStPropertyBlock(b, nullptr));

    // Plan elements: the element base part (number, links) and each kind's own part.
    checkRecord("VdRsEntityTangent", VdRsEntityTangent(0.0, 0.0, 100.0, 50.0), VdRsEntityTangent(5.0, 5.0, 6.0, 5.0));
    checkRecord("VdRsEntityCurve", VdRsEntityCurve(AcGeCircArc2d(AcGePoint2d(10, 20), 300.0, 0.25, 1.5)),
                VdRsEntityCurve(AcGeCircArc2d(AcGePoint2d(-1, 0), 2.0, 0.0, 3.0)));
    checkRecord("VdRsEntitySpiral", VdRsEntitySpiral(AcGePoint2d(1, 2), 1e20, 0.5, 400.0, 120.0, 0.0),
                VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 30.0, 0.0));
    checkRecord("VdRsEntityBreak", VdRsEntityBreak(AcGePoint2d(1, 2), 0.5, 0.25), VdRsEntityBreak(AcGePoint2d(3, 4), 0.0, 1.0));
    checkRecord("VdRsEntitySwitch", VdRsEntitySwitch(AcGePoint2d(7, 8), 1), VdRsEntitySwitch(AcGePoint2d(0, 1), 0));
    VdRsAlignmentPlan plan;
    // The plan is given elements made with new, and the test deletes none of them afterwards. The
    // second line starts at (100, 0), where the first one ends.
    ASSERT_EQ(plan.append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100.0, 0.0, 150.0, 50.0)), 1);
    VdRsAlignmentPlan shortPlan;
    // One element against two, so the plans differ in the length of the element list and not only
    // in the values of the elements.
    ASSERT_EQ(shortPlan.append(new VdRsEntityTangent(0.0, 0.0, 10.0, 0.0)), 1);
    checkRecord("VdRsAlignmentPlan", plan, shortPlan);

    // Label components are filed by their layout only: a layout with a text and a line against
    // one with a block, each with its base part and its own properties changed.
    VdRsLabelEntityText text;
    // In each pair the new component and the old one have different members changed. A read that
    // stopped halfway would therefore mix values of both, whichever member it stopped at.
    text.setName(L"Пикет");
    text.setDescription(L"Над осью");
    text.contents().setValue(L"<[Station]>");
    text.height().setValue(2.5);
    VdRsLabelEntityText oldText;
    oldText.visibility().setValue(0);
    VdRsLabelEntityLine line;
    line.setName(L"Выноска");
    line.length().setValue(12.5);
    VdRsLabelEntityLine oldLine;
    oldLine.angle().setValue(1.0);
    VdRsLabelEntityBlock block;
    block.setName(L"Знак");
    block.displayMode().setValue(2);
    VdRsLabelEntityBlock oldBlock;
    oldBlock.setDescription(L"Старый");

    VdRsLabelLayout layout;
    layout.visibility().setValue(0);
    layout.planReadableBias().setValue(0.5);
    layout.setAllowStationData(1);
    // Copies are handed over, so the local components stay with the test and are destroyed with
    // it.
    ASSERT_EQ(layout.append(new VdRsLabelEntityText(text)), 1);
    ASSERT_EQ(layout.append(new VdRsLabelEntityLine(line)), 1);
    ASSERT_EQ(layout.append(new VdRsLabelEntityBlock(block)), 1);
    VdRsLabelLayout oldLayout;
    oldLayout.setEntityAllowedType(3);
    // The names have to be set before the appends below, because the layout receives copies made
    // at that moment and later changes to the locals would not reach it.
    oldText.setName(L"Старый текст");
    oldLine.setName(L"Старая линия");
    oldBlock.setName(L"Старый блок");
    // The old layout holds the same three kinds in the opposite order: block, line, text against
    // text, line, block. The first and last components therefore differ in kind, and a read that
    // replaced only some of them leaves a mixture that shows in the filing.
    ASSERT_EQ(oldLayout.append(new VdRsLabelEntityBlock(oldBlock)), 1);
    ASSERT_EQ(oldLayout.append(new VdRsLabelEntityLine(oldLine)), 1);
    ASSERT_EQ(oldLayout.append(new VdRsLabelEntityText(oldText)), 1);
    // Equal counts mean that the difference between the layouts lies in the components and the
    // layout's own properties, not in how many components there are.
    ASSERT_EQ(layout.count(), 3);
    ASSERT_EQ(oldLayout.count(), 3);
    checkRecord("VdRsLabelLayout", layout, oldLayout);

    VdRsLabel label;
    label.setStyleId(a);
    label.setIsFlip(1);
    VdRsLabel oldLabel;
    oldLabel.setVisibility(0);
    checkRecord("VdRsLabel", label, oldLabel);
    VdRsLabelGenerator generator;
    generator.setName(L"Пикеты");
    generator.setStyleId(b);
    VdRsLabelGenerator oldGenerator;
    oldGenerator.setUseStart(0);
    checkRecord("VdRsLabelGenerator", generator, oldGenerator);
    VdRsLabelMarkerFactory markers;
    // Two markers against the single one of the old factory, so the lists differ in length as well
    // as in values.
    markers.append(VdStLabelMarkerData{3, 1, 2, -1, 12.5});
    markers.append(VdStLabelMarkerData{4, -1, -1, -1, 0.0});
    VdRsLabelMarkerFactory oldMarkers;
    oldMarkers.append(VdStLabelMarkerData{1, 7, -1, -1, 1.0});
    checkRecord("VdRsLabelMarkerFactory", markers, oldMarkers);

    VdRsDisplayStyle display(L"Ось", nullptr, 0, 1);
    display.setLayerId(a);
    checkRecord("VdRsDisplayStyle", display, VdRsDisplayStyle(L"Старый", nullptr));
    VdRsDisplayHatchStyle hatch(L"Штриховка", nullptr);
    hatch.setHatchName(L"ANSI31");
    checkRecord("VdRsDisplayHatchStyle", hatch, VdRsDisplayHatchStyle(L"Старая", nullptr));
    VdRsStyleSelector selector;
    selector.setUseSelector(1);
    // The second range begins at 100, exactly where the first ends, and is still accepted. The old
    // selector has one range, which also overlaps the first of these.
    ASSERT_NE(selector.append(0.0, 100.0, a), 0);
    ASSERT_NE(selector.append(100.0, 500.0, b), 0);
    VdRsStyleSelector oldSelector;
    ASSERT_NE(oldSelector.append(-5.0, 5.0, b), 0);
    checkRecord("VdRsStyleSelector", selector, oldSelector);

    VdRsProjectionSource source;
    ASSERT_NE(source.setName(L"Колодец"), 0);
    source.setDescription(L"Ж/б");
    VdRsProjectionSource oldSource;
    oldSource.setSemanticMaterial(L"Сталь");
    checkRecord("VdRsProjectionSource", source, oldSource);
    VdRsProjectionSourceSet sources;
    sources.setName(L"Сети");
    // A copy again, so that source remains an ordinary local. The check above took it by const
    // reference and left its state as it was set.
    sources.append(new VdRsProjectionSource(source));
    VdRsProjectionSourceSet oldSources;
    oldSources.setDescription(L"Старые");
    // checkRecord worked on its own copy of oldSource, so the material set above is still there to
    // be copied into the set.
    oldSources.append(new VdRsProjectionSource(oldSource));
    checkRecord("VdRsProjectionSourceSet", sources, oldSources);

    // The stationing of an alignment, with its five lists.
    VdStStationEquations stationing;
    stationing.set(12.5, VdSt::kStationIncreasing, 2500.0, 1);
    // With a start at 12.5, whole station 4 by hundreds lies at 400 - 12.5 = 387.5, so the
    // equation begins exactly on a whole station. It ends 150 further on at whole 5, which makes a
    // long unit of 150 instead of 100.
    VdStStationEquation::Value equation;
    equation.lengthFrom = 387.5;
    equation.wholeFrom = 4;
    equation.lengthTo = 537.5;
    equation.wholeTo = 5;
    equation.description = L"Мост";
    ASSERT_EQ(stationing[VdSt::kDelimiterDigit2].append(equation), 1);
    VdStStationEquations oldStationing;
    // The old stationing differs in start, order, length and the flag, and has no equation, so
    // both the base values and the list would betray a partial read.
    oldStationing.set(-3.0, VdSt::kStationDecreasing, 10.0, 0);
    checkRecord("VdStStationEquations", stationing, oldStationing);
}
} // namespace
} // namespace vdStRefusedReadTest
