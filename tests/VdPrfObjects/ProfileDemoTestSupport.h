#pragma once
// A drawing for the tests of the profile module's sample road: the module loaded, a new
// document, the drawing-loaded message sent to the modules (as the host does when a drawing
// opens); torn down with the project closed and the host's point tolerance back. And the sample
// profile view found in model space.

#include "VdDbProfileView.h"
#include "vdutProject.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

class ProfileDemoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The styles module sets the global point tolerance when it attaches; other suites of
        // this program run with the host's.
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;

private:
    AcGeTol m_tolerance;
};

// The profile view in the drawing's model space (the last one listed, where there are several);
// null when there is none or model space does not open.
inline AcDbObjectId profileViewInModelSpace(AcDbDatabase& db)
{
    AcDbObjectId viewId;
    AcDbObjectPointer<AcDbBlockTableRecord> model(db.modelSpaceId(), AcDb::kForRead);
    EXPECT_EQ(model.openStatus(), Acad::eOk);
    if (model.openStatus() != Acad::eOk)
        return viewId;
    for (const AcDbObjectId& id : model->entityIds())
        if (id.objectClass() == VdDbProfileView::desc())
            viewId = id;
    return viewId;
}
