// The corridor branch of the style tree found by its keys (made by hand here): every folder by
// its type, the standard entries, the settings entry, and null ids (no abort) wherever a folder
// or entry is missing; the type strings of the style kinds.

#include "CorridorDrawingTest.h"

#include "VdCrStyleManager.h"
#include "vdcrFunctions.h"

#include "rx/acrxAbort.h"

#include "AbortRecorder.h"

#include <map>

namespace vdCrStyleManagerTest
{
namespace
{
class StyleManagerTest : public CorridorDrawingTest
{
protected:
    VdCrStyleManager manager;
};

TEST_F(StyleManagerTest, FoldersAreFoundByTheirKeysAndMissingOnesAreNull)
{
    AbortRecorder aborts;
    // Nothing of the branch yet: every lookup is null.
    for (const int type : {1, 10, 15, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 50, 51})
    {
        EXPECT_TRUE(manager.styleRoot(static_cast<VdCr::StyleType>(type), db).isNull()) << type;
        EXPECT_TRUE(manager.styleStandard(static_cast<VdCr::StyleType>(type), db).isNull()) << type;
    }
    EXPECT_TRUE(manager.settings(db).isNull());

    std::map<int, AcDbObjectId> nodes;
    nodes[1] = corridorRoot();
    nodes[10] = node(nodes[1], L"Common");
    nodes[15] = node(nodes[10], L"Style_Set", 1);
    nodes[20] = node(nodes[10], L"Object", 1);
    nodes[21] = node(nodes[20], L"Object_Point_Style", 1);
    nodes[22] = node(nodes[20], L"Object_Link_Style", 1);
    nodes[23] = node(nodes[20], L"Object_Shape_Style", 1);
    nodes[30] = node(nodes[10], L"Label", 1);
    nodes[31] = node(nodes[30], L"Label_Point_Style", 1);
    nodes[32] = node(nodes[30], L"Label_Link_Style", 1);
    nodes[33] = node(nodes[30], L"Label_Shape_Style", 1);
    nodes[40] = node(nodes[1], L"Surface_description");
    nodes[41] = node(nodes[40], L"Object_Slope_Style", 1);
    nodes[42] = node(nodes[40], L"Object_Surface_Desc_Style", 1);
    nodes[50] = node(nodes[1], L"Assembly");
    // Keys are looked up without regard to case.
    nodes[51] = node(nodes[50], L"ASSEMBLY_STYLE", 1);
    for (const auto& [type, id] : nodes)
    {
        ASSERT_FALSE(id.isNull()) << type;
        EXPECT_EQ(manager.styleRoot(static_cast<VdCr::StyleType>(type), db), id) << type;
    }
    EXPECT_EQ(manager.root(db), nodes[1]);
    EXPECT_EQ(manager.rootCommon(db), nodes[10]);
    EXPECT_EQ(manager.rootObjects(db), nodes[20]);
    EXPECT_EQ(manager.rootLabels(db), nodes[30]);
    EXPECT_EQ(manager.rootSurfaceDesc(db), nodes[40]);
    EXPECT_EQ(manager.rootAssembly(db), nodes[50]);
    EXPECT_EQ(manager.rootStyleSet(db), nodes[15]);
    EXPECT_EQ(manager.rootAssemblyStyle(db), nodes[51]);
    for (const int type : {0, 2, 16, 24, 25, 34, 43, 52, 100, -1})
        EXPECT_TRUE(manager.styleRoot(static_cast<VdCr::StyleType>(type), db).isNull()) << type;

    // Standard entries: only where "Стандартный" is.
    const AcDbObjectId standardSet = entry(nodes[15], L"Стандартный");
    const AcDbObjectId standardPoint = entry(nodes[21], L"Стандартный");
    entry(nodes[22], L"Другой");
    EXPECT_EQ(manager.styleStandard(VdCr::kStyleSet, db), standardSet);
    EXPECT_EQ(manager.styleStandard(VdCr::kStyleObjectPoint, db), standardPoint);
    EXPECT_TRUE(manager.styleStandard(VdCr::kStyleObjectLink, db).isNull());
    EXPECT_TRUE(manager.styleStandard(static_cast<VdCr::StyleType>(25), db).isNull());

    // The settings entry of the root, and what the exported functions reach through it.
    const AcDbObjectId settings = addSettings();
    EXPECT_EQ(manager.settings(db), settings);
    EXPECT_EQ(vdcrStyleManager()->settings(db), settings);
    EXPECT_TRUE(aborts.messages().empty());

    // A folder that cannot be opened gives null too.
    {
        AcDbObjectPointer<VdDbTreeNode> open(nodes[15], AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    EXPECT_TRUE(manager.styleStandard(VdCr::kStyleSet, db).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}

TEST(VdCrStyleManager, TypeStrings)
{
    const VdCrStyleManager manager;
    const struct
    {
        int type;
        const wchar_t* text;
    } cases[] = {
        {15, L"Базовый стиль"},
        {21, L"Стиль объекта точка"},
        {22, L"Стиль объекта звено"},
        {23, L"Стиль объекта фигура"},
        {31, L"Стиль подписи точка"},
        {32, L"Стиль подписи звено"},
        {33, L"Стиль подписи фигура"},
        {41, L"Стиль объекта откос"},
        {42, L"Стиль объекта описание поверхности"},
        {51, L"Стиль конструкции"},
        {1, L"Неизвестный стиль"},
        {20, L"Неизвестный стиль"},
        {50, L"Неизвестный стиль"},
        {-3, L"Неизвестный стиль"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(manager.styleTypeString(static_cast<VdCr::StyleType>(c.type)), c.text) << c.type;
        EXPECT_STREQ(manager.styleHelpTheme(static_cast<VdCr::StyleType>(c.type)), L"") << c.type;
    }
}
} // namespace
} // namespace vdCrStyleManagerTest
