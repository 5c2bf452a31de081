#pragma once
// A drawing for the tests of the profile module's sample road (the module loaded, a new
// document), the sample road with its profile view added to it, and that view found in model
// space.

#include "ModuleDrawingTest.h"

#include "VdDbProfileView.h"
#include "vdagDemo.h"
#include "vdpfDemo.h"
#include "vdpfDemoView.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"

#include <gtest/gtest.h>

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

class ProfileDemoTest : public ModuleDrawingTest
{
protected:
    ProfileDemoTest() : ModuleDrawingTest(L"VdPrfObjects10.dbx") {}

    // The sample road (its alignment, design profile and profile view) added to the drawing;
    // answers the view, or null when any of them was refused.
    AcDbObjectId addDemoRoadView() const
    {
        const auto added = [](const char* what, Acad::ErrorStatus status) {
            EXPECT_EQ(status, Acad::eOk) << what;
            return status == Acad::eOk;
        };
        if (!added("alignment", vdagAddDemoAlignment(db)) || !added("profile", vdpfAddDemoProfile(db)) ||
            !added("profile view", vdpfAddDemoProfileView(db)))
            return AcDbObjectId();
        return profileViewInModelSpace(*db);
    }
};
