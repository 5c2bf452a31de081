// The flat exports: the removal prompt (its two blanks after the first word, the kinds, the
// objects that keep the starting text), the value texts ("." for the undefined value) and the
// current section item.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleGroup.h"
#include "VdDbSectionViewGroup.h"
#include "VdDbTreeNode.h"
#include "VdScStyleManager.h"
#include "VdSecObjectsModule.h"
#include "vdscFunctions.h"
#include "vdstProductFunctions.h"

namespace vdscFunctionsTest
{
namespace
{
// Checks the module's flat functions against objects placed in the fixture's drawing. The first
// test passes a table of object ids to the removal prompt and compares whole texts. The second
// covers value texts, settings by value kind and the current item, a text held between calls and
// therefore put back to empty at the end. The third erases the branches built on loading, makes a
// small tree by hand from the styles root downwards, and expects each lookup to return exactly the
// id of the node made for it.
class FunctionsTest : public SampleLineTest
{
protected:
    // Names the entity while it is still outside the drawing, so it need not be opened again for
    // writing; the caller keeps just the id.
    AcDbObjectId named(VdDbStyleEntity* entity, const wchar_t* name) const
    {
        entity->setName(name);
        return addToModelSpace(entity);
    }
};

TEST_F(FunctionsTest, TheRemovalPromptNamesKindAndName)
{
    // The last five rows of the table expect this text back unchanged.
    const CString start = L"Удалить вардин из чертежа ?";
    const AcDbObjectId line = addLineAt(100.0);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        open->setName(L"ПК 1+00");
    }
    // The group has a proper name, so only its being erased can account for the unchanged text
    // expected below.
    const AcDbObjectId erased = named(new VdDbSampleGroup, L"Старая");
    {
        AcDbObjectPointer<AcDbEntity> open(erased, AcDb::kForWrite);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    {
        // The alignment is named too, which shows that the kind of object, not a missing name,
        // keeps its row at the starting text.
        AcDbObjectPointer<VdDbAlignment> open(alignmentId, AcDb::kForWrite);
        open->setName(L"Трасса 1");
    }
    // The initializers create the remaining objects as the table is built, so every id exists
    // before the first prompt is asked for. The label is printed when a row fails.
    const struct
    {
        const char* what;
        AcDbObjectId id;
        CString text;
    } cases[] = {
        {"sample line", line, L"Удалить  линию сечения <ПК 1+00> из чертежа ?"},
        {"sample group", named(new VdDbSampleGroup, L"ВСЕ_ЛИНИИ"),
         L"Удалить  группу линий сечений <ВСЕ_ЛИНИИ> из чертежа ?"},
        {"source", named(new VdDbCrossSectionSource, L"Земля"), L"Удалить  источник сечения <Земля> из чертежа ?"},
        {"cross section", named(new VdDbCrossSection, L"Земля"), L"Удалить  сечение <Земля> из чертежа ?"},
        {"view group", named(new VdDbSectionViewGroup, L"Лист 1"), L"Удалить  группу окон сечений <Лист 1> из чертежа ?"},
        {"unnamed group", named(new VdDbSampleGroup, L""), start},
        {"no value", named(new VdDbSampleGroup, L"<НЕТ ЗНАЧЕНИЯ>"), start},
        {"alignment", alignmentId, start},
        {"erased", erased, start},
        {"null", AcDbObjectId::kNull, start},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(vdscRemoveMessage(c.id), c.text) << c.what;
}

TEST_F(FunctionsTest, ValueTextsAndTheCurrentItem)
{
    EXPECT_STREQ(vdscElevationToString(-1e20), L".");
    // Only a non-empty text is asked for, so the check does not depend on the number of decimals
    // in force.
    EXPECT_FALSE(vdscDistanceToString(12.5).IsEmpty());
    EXPECT_EQ(vdscSettingsValue(static_cast<VdSt::ValueType>(13)), nullptr);
    EXPECT_NE(vdscSettingsValue(VdSt::kValueElevation), nullptr);

    EXPECT_STREQ(vdscCurrentSectionItem(), L"");
    vdscSetCurrentSectionItem(L"Сечение 5");
    EXPECT_STREQ(vdscCurrentSectionItem(), L"Сечение 5");
    vdscSetCurrentSectionItem(L"");
}
// The nodes of the module's branch are found by their keys below the styles root; the kinds of
// older drawings and unknown kinds have none.
TEST_F(FunctionsTest, StyleRootsAreFoundByTheirKeys)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    ASSERT_NE(vdscStyleManager(), nullptr);
    const AcDbObjectId stylesRoot = vdstGetStylesRoot(db);
    ASSERT_FALSE(stylesRoot.isNull());
    // The load built the module's tree; the lookups are checked on nodes made here instead.
    for (const wchar_t* key : {L"Sample_Line", L"Section", L"Section_View"})
    {
        // The lambda closes the root as soon as the child's id is known, before that child is
        // opened for writing.
        const AcDbObjectId built = [&] {
            AcDbObjectPointer<VdDbTreeNode> root(stylesRoot, AcDb::kForRead);
            return root->at(CString(key));
        }();
        ASSERT_FALSE(built.isNull());
        AcDbObjectPointer<VdDbTreeNode> node(built, AcDb::kForWrite);
        ASSERT_EQ(node->erase(), Acad::eOk);
    }
    // An erased node must count as absent. Otherwise the comparisons further down could meet the
    // nodes from the load instead of those made here.
    EXPECT_TRUE(vdscSectionStylesRoot(db).isNull());

    AcDbObjectId section;
    AcDbObjectId objects;
    AcDbObjectId sectionStyles;
    AcDbObjectId standard;
    {
        // No Sample_Line node is made again, which is why the line styles lookup must still give a
        // null id further down.
        AcDbObjectPointer<VdDbTreeNode> root(stylesRoot, AcDb::kForWrite);
        section = root->create(L"Section", L"Сечение", 0, 0);
        root->create(L"Section_View", L"Окно сечения", 0, 0);
    }
    {
        // Each level is opened in a block of its own, so the parent is closed before its child is
        // opened; only the ids are carried on.
        AcDbObjectPointer<VdDbTreeNode> node(section, AcDb::kForWrite);
        objects = node->create(L"Section_Object_Styles", L"Стили объектов", 0, 0);
    }
    {
        AcDbObjectPointer<VdDbTreeNode> node(objects, AcDb::kForWrite);
        sectionStyles = node->create(L"Section_Object_Section", L"Сечение", 0, 1);
    }
    {
        AcDbObjectPointer<VdDbTreeNode> node(sectionStyles, AcDb::kForWrite);
        standard = node->create(L"Стандартный", L"Стандартный", 0, 0);
    }
    EXPECT_EQ(vdscSectionStylesRoot(db), section);
    EXPECT_EQ(vdscStylesRoot(VdSc::kStyleSectionRoot, db), section);
    EXPECT_FALSE(vdscViewStylesRoot(db).isNull());
    EXPECT_TRUE(vdscLineStylesRoot(db).isNull());
    EXPECT_EQ(vdscStylesRoot(VdSc::kStyleSectionObjectRoot, db), objects);
    EXPECT_EQ(vdscStylesRoot(VdSc::kStyleSectionObjectSection, db), sectionStyles);
    EXPECT_EQ(VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectSection, db), standard);
    // The object styles node exists but has no child for points, so the missing middle step must
    // yield a null id, not an error.
    EXPECT_TRUE(VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectPoint, db).isNull());
    for (const int kind : {0, 43, 53, 7, 99})
        EXPECT_TRUE(vdscStylesRoot(static_cast<VdSc::StyleType>(kind), db).isNull()) << kind;
    EXPECT_TRUE(VdScStyleManager::settings(db).isNull());
}
} // namespace
} // namespace vdscFunctionsTest
