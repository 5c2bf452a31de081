#pragma once
// A drawing with the profiles module loaded for the design-entity tests: profile views of given
// scales in it (the view class is registered here when the module has not), design
// entities listed in them, filing through a memory filer and drawing into a display list.

#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileView.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class ProfileEntityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The styles module sets the global point tolerance when it attaches; other suites of
        // this program run with the host's.
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdPrfObjects10.dbx", false));
        m_viewRegistered = acrxClassDictionary->at(L"VdDbProfileView") == nullptr;
        if (m_viewRegistered)
        {
            VdDbProfileView::rxInit();
            acrxBuildClassHierarchy();
        }
        doc = acDocManager->createDocument();
        db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(db);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        if (m_viewRegistered && acrxClassDictionary->at(L"VdDbProfileView") != nullptr)
            deleteAcRxClass(VdDbProfileView::desc());
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    // A view in the drawing: insertion point, window from (s0, e0) to (s1, e1), scales h and v.
    AcDbObjectId addView(double h, double v, const AcGePoint3d& position = AcGePoint3d(0.0, 0.0, 0.0),
                         double s0 = 0.0, double e0 = 0.0, double s1 = 2000.0, double e1 = 50.0) const
    {
        auto* view = new VdDbProfileView;
        view->setScale(h, v, 1.0);
        view->setPosition(position);
        view->setStationElevation(s0, e0, s1, e1);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, view), Acad::eOk);
        view->close();
        return id;
    }
    // The entity in the drawing, owned by the view and listed in it.
    AcDbObjectId addEntity(VdDbProfileEntity* entity, const AcDbObjectId& viewId) const
    {
        entity->setOwnerView(viewId);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, entity), Acad::eOk);
        entity->close();
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (view.openStatus() == Acad::eOk)
            view->entityAppend(id);
        return id;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;

private:
    AcGeTol m_tolerance;
    bool m_viewRegistered = false;
};

inline std::vector<std::uint8_t> filedBytes(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

inline Acad::ErrorStatus readBytes(AcDbObject& object, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

inline vdhost::GiDisplayList drawnEntity(AcDbEntity& entity, AcGiRegenType type = kAcGiStandardDisplay)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setRegenType(type);
    context.draw(&entity);
    return list;
}
