// The geology folders of the style tree by kind: the root accessors and the folders below them
// give null ids on a drawing without the branch, and with the branch every kind finds its
// folder.
#include "GeologyTestSupport.h"

#include "AbortRecorder.h"
#include "VdDbTreeNode.h"
#include "VdGoStyleManager.h"
#include "vdstProductFunctions.h"

#include <string>

namespace vdGoStyleManagerTest
{
class StyleManagerTest : public GeologyTest
{
protected:
    // A child node under the key of the parent node.
    AcDbObjectId node(const AcDbObjectId& parent, const wchar_t* key) const
    {
        AcDbObjectPointer<VdDbTreeNode> open(parent, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open->create(key, key, 0, 0);
    }
};

TEST_F(StyleManagerTest, FoldersByKind)
{
    // The load-drawing message lets the styles module make the drawing's style tree.
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    const AcDbObjectId styles = vdstGetStylesRoot(db);
    ASSERT_FALSE(styles.isNull());
    {
        // The geology module's own branch goes: the drawing is one without it.
        AcDbObjectPointer<VdDbTreeNode> open(styles, AcDb::kForWrite);
        open->remove(CString(L"Geology"));
    }
    EXPECT_TRUE(VdGoStyleManager::root(db).isNull());
    EXPECT_TRUE(VdGoStyleManager::rootBoreholeView(db).isNull());
    EXPECT_TRUE(VdGoStyleManager::styleRoot(VdGo::kStyleBoreholeViewRoot, db).isNull());
    {
        AbortRecorder aborts;
        EXPECT_TRUE(VdGoStyleManager::styleRoot(VdGo::kStyleBoreholeViewColumnElement, db).isNull());
        EXPECT_TRUE(aborts.messages().empty());
    }

    // The key is found ignoring case.
    const AcDbObjectId geology = node(styles, L"GEOLOGY");
    EXPECT_EQ(VdGoStyleManager::root(db), geology);
    EXPECT_EQ(VdGoStyleManager::styleRoot(VdGo::kStyleRoot, db), geology);
    const AcDbObjectId borehole = node(geology, L"Borehole");
    const AcDbObjectId view = node(geology, L"Borehole_View");
    const AcDbObjectId classifier = node(geology, L"Classifier");
    const AcDbObjectId columns = node(view, L"Borehole_View_Column_Styles");
    struct Case
    {
        VdGo::StyleType type;
        AcDbObjectId expected;
    };
    const Case cases[] = {
        {VdGo::kStyleBoreholeRoot, borehole},
        {VdGo::kStyleBoreholeViewRoot, view},
        {VdGo::kStyleClassifier, classifier},
        {VdGo::kStyleBorehole, node(borehole, L"Borehole_Object_Styles")},
        {VdGo::kStyleBoreholeView, node(view, L"Borehole_View_Object_Styles")},
        {VdGo::kStyleBoreholeViewColumns, columns},
        {VdGo::kStyleBoreholeViewColumnSet, node(columns, L"Borehole_View_Column_Set")},
        {VdGo::kStyleBoreholeViewColumnElement, node(columns, L"Borehole_View_Column_Element")},
        {VdGo::kStyleBoreholeViewColumnGraph, node(columns, L"Borehole_View_Column_Graph")},
        {VdGo::kStyleClassGround, node(classifier, L"Class_Ground")},
        {VdGo::kStyleBoreholeViewColumnProbe, AcDbObjectId()}, // no such key yet
        {VdGo::kStyleImportGround, AcDbObjectId()},
        {VdGo::kStyleImportGeoindex, AcDbObjectId()},
        {static_cast<VdGo::StyleType>(99), AcDbObjectId()},
        {VdGo::kStyleElementRoot, AcDbObjectId()},
    };
    AbortRecorder aborts;
    for (const Case& c : cases)
        EXPECT_EQ(VdGoStyleManager::styleRoot(c.type, db), c.expected) << static_cast<int>(c.type);
    EXPECT_EQ(VdGoStyleManager::rootClassGround(db), cases[9].expected);
    EXPECT_TRUE(VdGoStyleManager::rootClassGeoindex(db).isNull());
    EXPECT_TRUE(aborts.messages().empty());
}
} // namespace vdGoStyleManagerTest
