// The default corridor styles: the branch that createDatabase builds on a new drawing (folders,
// styles, the default code style set, label styles, settings), a second call that adds
// nothing, a drawing with or without the linetype "Dashed", folders that already hold some of
// the styles, openings that fail, the default label styles and the kinds styleType answers.

#include "CorridorDrawingTest.h"

#include "VdCrStyleManager.h"
#include "VdDbCorridorAssemblyStyle.h"
#include "VdDbCorridorCodeStyleSet.h"
#include "VdDbCorridorLinkStyle.h"
#include "VdDbCorridorPointStyle.h"
#include "VdDbCorridorShapeStyle.h"
#include "VdDbCorridorSlopeStyle.h"
#include "VdDbCorridorSurfaceDescStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include "db/AcDbLinetypeTable.h"

#include <memory>
#include <string>
#include <vector>

namespace vdCrStyleManagerDefaultsTest
{
using Manager = VdCrStyleManager;

// The manager's protected creators, reached as its derived classes would.
class OpenManager : public VdCrStyleManager
{
public:
    using VdCrStyleManager::createDefaultObjectStylePoint;
};

struct Folder
{
    VdCr::StyleType type;
    const wchar_t* key;
    int entries; // -1: a node of folders
};

// The sixteen nodes with the number of styles each holds after createDatabase.
const Folder kFolders[] = {
    {VdCr::kStyleRoot, L"Corridor_root", -1},
    {VdCr::kStyleCommon, L"Common", -1},
    {VdCr::kStyleSet, L"Style_Set", 1},
    {VdCr::kStyleObject, L"Object", -1},
    {VdCr::kStyleObjectPoint, L"Object_Point_Style", 2},
    {VdCr::kStyleObjectLink, L"Object_Link_Style", 4},
    {VdCr::kStyleObjectShape, L"Object_Shape_Style", 1},
    {VdCr::kStyleLabel, L"Label", -1},
    {VdCr::kStyleLabelPoint, L"Label_Point_Style", 1},
    {VdCr::kStyleLabelLink, L"Label_Link_Style", 1},
    {VdCr::kStyleLabelShape, L"Label_Shape_Style", 1},
    {VdCr::kStyleSurfaceDesc, L"Surface_description", -1},
    {VdCr::kStyleSlope, L"Object_Slope_Style", 1},
    {VdCr::kStyleSurfaceDescObject, L"Object_Surface_Desc_Style", 1},
    {VdCr::kStyleAssemblyRoot, L"Assembly", -1},
    {VdCr::kStyleAssembly, L"Assembly_style", 1},
};

std::wstring text(const CString& value)
{
    return value.GetString();
}

class StyleDefaultsTest : public CorridorDrawingTest
{
protected:
    int count(const AcDbObjectId& nodeId) const
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
        EXPECT_EQ(node.openStatus(), Acad::eOk);
        return node.openStatus() == Acad::eOk ? node->count() : -1;
    }
    AcDbObjectId at(VdCr::StyleType type, const wchar_t* name) const
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(type, db), AcDb::kForRead);
        EXPECT_EQ(node.openStatus(), Acad::eOk);
        return node.openStatus() == Acad::eOk ? node->at(CString(name)) : AcDbObjectId::kNull;
    }
    // Every object of the drawing's handles, to see that a second call makes none.
    int objectCount() const
    {
        int n = 0;
        for (const VdCr::StyleType type : {VdCr::kStyleObjectPoint, VdCr::kStyleObjectLink, VdCr::kStyleObjectShape,
                                           VdCr::kStyleSet, VdCr::kStyleLabelPoint, VdCr::kStyleLabelLink,
                                           VdCr::kStyleLabelShape, VdCr::kStyleSlope, VdCr::kStyleSurfaceDescObject,
                                           VdCr::kStyleAssembly})
            n += count(manager.styleRoot(type, db));
        return n;
    }
    AcDbObjectId addDashed() const
    {
        AcDbLinetypeTable* table = nullptr;
        EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLinetypeTableRecord;
        record->setName(L"Dashed");
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        record->close();
        table->close();
        return id;
    }

    Manager manager;
};

// A new drawing gets the sixteen typed nodes, each style folder its styles, each style the
// type string of its folder; "Object" and "Label" end unsorted, their children sorted.
TEST_F(StyleDefaultsTest, BuildsTheBranchOnANewDrawing)
{
    ASSERT_EQ(manager.createDatabase(db), 1);
    for (const Folder& folder : kFolders)
    {
        const std::string key = CString(folder.key).toUtf8();
        const AcDbObjectId id = manager.styleRoot(folder.type, db);
        ASSERT_FALSE(id.isNull()) << key;
        EXPECT_EQ(manager.styleType(id), folder.type) << key;
        if (folder.entries < 0)
            continue;
        EXPECT_EQ(count(id), folder.entries) << key;
        const AcDbObjectId standard = manager.styleStandard(folder.type, db);
        ASSERT_FALSE(standard.isNull()) << key;
        EXPECT_EQ(manager.styleType(standard), folder.type) << key;
        AcDbObjectPointer<VdDbStyleObject> style(standard, AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk) << key;
        EXPECT_EQ(text(style->name()), L"Стандартный") << key;
        EXPECT_EQ(style->typeString(), manager.styleTypeString(folder.type)) << key;
    }
    {
        AcDbObjectPointer<VdDbTreeNode> root(manager.root(db), AcDb::kForRead);
        EXPECT_EQ(text(root->caption()), L"КОРИДОРЫ");
        EXPECT_EQ(root->needSort(), 0);
    }
    for (const auto& [type, sorted] : {std::pair{VdCr::kStyleObject, 0}, std::pair{VdCr::kStyleLabel, 0},
                                       std::pair{VdCr::kStyleSet, 1}, std::pair{VdCr::kStyleObjectPoint, 1},
                                       std::pair{VdCr::kStyleAssembly, 1}})
    {
        AcDbObjectPointer<VdDbTreeNode> node(manager.styleRoot(type, db), AcDb::kForRead);
        EXPECT_EQ(node->needSort(), sorted) << type;
    }
    // The settings come last and name the standard assembly style and code style set.
    const AcDbObjectId settingsId = manager.settings(db);
    ASSERT_FALSE(settingsId.isNull());
    AcDbObjectPointer<VdDbSettingsCorridor> settings(settingsId, AcDb::kForRead);
    ASSERT_EQ(settings.openStatus(), Acad::eOk);
    EXPECT_EQ(settings->styleId(VdCr::kStyleAssembly), manager.styleStandard(VdCr::kStyleAssembly, db));
    EXPECT_EQ(settings->styleId(VdCr::kStyleSet), manager.styleStandard(VdCr::kStyleSet, db));
}

// The extra point and link styles, the default code style set that names them, and the three
// label styles with their one text each. A drawing without "Dashed" leaves the linetypes null.
TEST_F(StyleDefaultsTest, ExtraStylesCodeStyleSetAndLabelStyles)
{
    ASSERT_EQ(manager.createDatabase(db), 1);
    const AcDbObjectId marked = at(VdCr::kStyleObjectPoint, L"Помеченная точка");
    {
        AcDbObjectPointer<VdDbCorridorPointStyle> point(marked, AcDb::kForRead);
        ASSERT_EQ(point.openStatus(), Acad::eOk);
        EXPECT_EQ(point->markerType(), VdCr::kMarkerCross);
        EXPECT_EQ(point->additionalMarkerType(), 3);
        EXPECT_EQ(text(point->displayStyle2dAt(0)->name()), L"Точка");
        EXPECT_EQ(point->displayStyle2dAt(0)->color().colorIndex(), 1);
    }
    const struct
    {
        const wchar_t* name;
        Adesk::UInt16 color;
    } links[] = {{L"Компоновка", 1}, {L"Компоновка - да", 1}, {L"Компоновка - нет", 5}};
    AcArray<AcDbObjectId> linkIds;
    for (const auto& expected : links)
    {
        linkIds.append(at(VdCr::kStyleObjectLink, expected.name));
        AcDbObjectPointer<VdDbCorridorLinkStyle> link(linkIds.last(), AcDb::kForRead);
        ASSERT_EQ(link.openStatus(), Acad::eOk);
        EXPECT_EQ(text(link->displayStyle2dAt(0)->name()), L"Звено");
        EXPECT_EQ(link->displayStyle2dAt(0)->color().colorIndex(), expected.color);
        EXPECT_TRUE(link->displayStyle2dAt(0)->linetypeId().isNull()) << "no Dashed in the drawing";
    }

    AcDbObjectPointer<VdDbCorridorCodeStyleSet> set(manager.styleStandard(VdCr::kStyleSet, db), AcDb::kForRead);
    ASSERT_EQ(set.openStatus(), Acad::eOk);
    EXPECT_EQ(set->pointCodeDefault()->objectStyleId(), manager.styleStandard(VdCr::kStyleObjectPoint, db));
    EXPECT_EQ(set->linkCodeNoCodes()->objectStyleId(), manager.styleStandard(VdCr::kStyleObjectLink, db));
    EXPECT_EQ(set->shapeCodeDefault()->objectStyleId(), manager.styleStandard(VdCr::kStyleObjectShape, db));
    ASSERT_EQ(set->pointsCount(), 1);
    EXPECT_EQ(set->pointAt(0)->objectStyleId(), marked);
    ASSERT_EQ(set->linksCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(text(set->linkAt(i)->code()), links[i].name);
        EXPECT_EQ(set->linkAt(i)->objectStyleId(), linkIds[i]);
    }
    EXPECT_EQ(set->shapesCount(), 0);

    const struct
    {
        VdCr::StyleType type;
        const wchar_t* component;
        const wchar_t* value;
        unsigned long anchor;
    } labels[] = {
        {VdCr::kStyleLabelPoint, L"Текст", L"Текущий код точки", 0},
        {VdCr::kStyleLabelLink, L"Уклон (Текст)", L"Текущий код звена", 4},
        {VdCr::kStyleLabelShape, L"Площадь (Текст)", L"Текущий код фигуры", 0},
    };
    for (const auto& expected : labels)
    {
        AcDbObjectPointer<VdDbLabelStyle> style(manager.styleStandard(expected.type, db), AcDb::kForRead);
        ASSERT_EQ(style.openStatus(), Acad::eOk) << expected.type;
        EXPECT_EQ(manager.styleType(style->objectId()), expected.type);
        EXPECT_EQ(style->layout().useScale().value(), 0);
        ASSERT_EQ(style->layout().count(), 1);
        auto* component = static_cast<VdRsLabelEntityText*>(style->layout().at(0));
        EXPECT_EQ(text(component->name()), expected.component);
        const std::unique_ptr<VdStValue> token(vdstDefaultValue(VdSt::kValueString, expected.value, nullptr));
        EXPECT_EQ(component->contents().value(), token->formatString());
        EXPECT_EQ(text(component->contents().value()), L"<[" + std::wstring(expected.value) + L"(Cp)]>");
        EXPECT_EQ(text(component->anchorEntity().value()), L"<ОБЪЕКТ>");
        EXPECT_EQ(component->anchorPoint().value(), expected.anchor);
        EXPECT_EQ(component->height().value(), 0.2);
        EXPECT_EQ(component->attachment().value(), 7u);
        EXPECT_EQ(component->offsetX().value(), 0.0);
    }
}

// With "Dashed" in the drawing the three layout link styles take it; a second call creates
// nothing and answers 1.
TEST_F(StyleDefaultsTest, DashedLinetypeAndASecondCall)
{
    const AcDbObjectId dashed = addDashed();
    ASSERT_EQ(manager.createDatabase(db), 1);
    for (const wchar_t* name : {L"Компоновка", L"Компоновка - да", L"Компоновка - нет"})
    {
        AcDbObjectPointer<VdDbCorridorLinkStyle> link(at(VdCr::kStyleObjectLink, name), AcDb::kForRead);
        ASSERT_EQ(link.openStatus(), Acad::eOk);
        EXPECT_EQ(link->displayStyle2dAt(0)->linetypeId(), dashed) << CString(name).toUtf8();
    }
    const AcDbObjectId set = manager.styleStandard(VdCr::kStyleSet, db);
    const AcDbObjectId settings = manager.settings(db);
    const int before = objectCount();
    ASSERT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(objectCount(), before);
    EXPECT_EQ(manager.styleStandard(VdCr::kStyleSet, db), set);
    EXPECT_EQ(manager.settings(db), settings);
}

// A point folder holding "Стандартный" but not "Помеченная точка" stays so; one holding only
// "Помеченная точка" gets both, the entry then naming the new style while the old object stays.
TEST_F(StyleDefaultsTest, ExtraStylesComeOnlyBesideANewStandardOne)
{
    const AcDbObjectId object = node(node(corridorRoot(), L"Common"), L"Object");
    const AcDbObjectId points = node(object, L"Object_Point_Style");
    const AcDbObjectId standard = entry(points, L"Стандартный");
    ASSERT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(count(points), 1);
    EXPECT_EQ(manager.styleStandard(VdCr::kStyleObjectPoint, db), standard);

    {
        AcDbObjectPointer<VdDbTreeNode> folder(points, AcDb::kForWrite);
        folder->remove(CString(L"Стандартный"));
    }
    const AcDbObjectId old = entry(points, L"Помеченная точка");
    OpenManager open;
    const AcDbObjectId made = open.createDefaultObjectStylePoint(L"Стандартный", db);
    EXPECT_EQ(count(points), 2);
    const AcDbObjectId marked = at(VdCr::kStyleObjectPoint, L"Помеченная точка");
    EXPECT_NE(marked, old);
    EXPECT_EQ(made, marked); // the style made last
    AcDbObjectPointer<AcDbObject> kept(old, AcDb::kForRead);
    EXPECT_EQ(kept.openStatus(), Acad::eOk);
    // A name the folder has: nothing is made.
    EXPECT_TRUE(open.createDefaultObjectStylePoint(L"Стандартный", db).isNull());
    EXPECT_EQ(count(points), 2);
}

// A styles root or a node of the branch that cannot be opened makes createDatabase answer 0
// without aborting; the styles root is then left as it was.
TEST_F(StyleDefaultsTest, OpeningsThatFailAnswerZero)
{
    {
        AcDbObjectPointer<VdDbTreeNode> root(vdstGetStylesRoot(db), AcDb::kForWrite);
        ASSERT_EQ(root.openStatus(), Acad::eOk);
        EXPECT_EQ(manager.createDatabase(db), 0);
        EXPECT_FALSE(root->isKeyExist(CString(L"Corridor_root")));
    }
    const AcDbObjectId common = node(corridorRoot(), L"Common");
    {
        AcDbObjectPointer<VdDbTreeNode> held(common, AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        EXPECT_EQ(manager.createDatabase(db), 0);
    }
    EXPECT_EQ(manager.createDatabase(nullptr), 0);
    EXPECT_EQ(manager.createDatabase(db), 1);
}

// createDefaultLabelStyle makes a typed label style off the output scale for the three label
// kinds and nothing for any other.
TEST_F(StyleDefaultsTest, DefaultLabelStyleByKind)
{
    for (const VdCr::StyleType type : {VdCr::kStyleObjectPoint, VdCr::kStyleSet, VdCr::kStyleLabel})
        EXPECT_EQ(manager.createDefaultLabelStyle(type, L"Новый"), nullptr) << type;
    const std::unique_ptr<VdDbLabelStyle> style(manager.createDefaultLabelStyle(VdCr::kStyleLabelLink, L"Новый"));
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(text(style->name()), L"Новый");
    EXPECT_EQ(style->typeString(), manager.styleTypeString(VdCr::kStyleLabelLink));
    EXPECT_EQ(style->layout().useScale().value(), 0);
    ASSERT_EQ(style->layout().count(), 1);
    EXPECT_EQ(text(style->layout().at(0)->name()), L"Уклон (Текст)");
}

// The kinds of things that are no folder or style of the branch, and of label styles by owner.
TEST_F(StyleDefaultsTest, StyleTypeCases)
{
    ASSERT_EQ(manager.createDatabase(db), 1);
    EXPECT_EQ(manager.styleType(manager.settings(db)), 0);
    EXPECT_EQ(manager.styleType(AcDbObjectId::kNull), 0);
    EXPECT_EQ(manager.styleType(node(node(corridorRoot(), L"Other"), L"common")), 0); // keys compare exactly
    EXPECT_EQ(manager.styleType(node(corridorRoot(), L"Other")), 0);

    const auto addLabelStyle = [&](const AcDbObjectId& owner) {
        auto* style = new VdDbLabelStyle;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        if (!owner.isNull())
            style->setOwnerId(owner);
        style->close();
        return id;
    };
    EXPECT_EQ(manager.styleType(addLabelStyle(AcDbObjectId::kNull)), 0);
    // Owned by something else than a tree node: the owner's answer.
    const AcDbObjectId set = manager.styleStandard(VdCr::kStyleSet, db);
    EXPECT_EQ(manager.styleType(addLabelStyle(set)), VdCr::kStyleSet);
    // Owned by a folder of another key: 0.
    EXPECT_EQ(manager.styleType(addLabelStyle(manager.styleRoot(VdCr::kStyleObject, db))), 0);
    const AcDbObjectId inLinks = addLabelStyle(manager.styleRoot(VdCr::kStyleLabelLink, db));
    EXPECT_EQ(manager.styleType(inLinks), VdCr::kStyleLabelLink);
    // An owner that does not open answers 0, without aborting.
    AcDbObjectPointer<VdDbTreeNode> held(manager.styleRoot(VdCr::kStyleLabelLink, db), AcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    EXPECT_EQ(manager.styleType(inLinks), 0);
}
} // namespace vdCrStyleManagerDefaultsTest
