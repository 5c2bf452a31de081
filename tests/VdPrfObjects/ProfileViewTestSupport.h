#pragma once
// A drawing for the profile view tests: view styles (plain or reversed), profiles of given PVIs
// and alignments in it, and the access struct that reaches a view's segment lists.

#include "ProfileEntityTestSupport.h"
#include "ProfileTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewStyle.h"

#include <vector>

struct VdDbProfileViewTestAccess
{
    static const AcArray<AcGePoint2d>& segmentStarts(const VdDbProfileView& view) { return view.m_segmentStarts; }
    static const AcArray<AcGePoint2d>& segmentEnds(const VdDbProfileView& view) { return view.m_segmentEnds; }
};

class ProfileViewTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        if (acrxClassDictionary->at(L"VdDbProfileViewStyle") == nullptr)
        {
            VdDbProfileViewStyle::rxInit();
            acrxBuildClassHierarchy();
            m_styleRegistered = true;
        }
    }
    void TearDown() override
    {
        ProfileEntityTest::TearDown();
        if (m_styleRegistered && acrxClassDictionary->at(L"VdDbProfileViewStyle") != nullptr)
            deleteAcRxClass(VdDbProfileViewStyle::desc());
    }

    AcDbObjectId addViewStyle(bool reversed, int negateOffset = 1) const
    {
        auto* style = new VdDbProfileViewStyle;
        style->setGraphDirection(reversed ? VdPf::kRightToLeft : VdPf::kLeftToRight);
        style->setUseNegateOffset(negateOffset);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, style), Acad::eOk);
        style->close();
        return id;
    }
    // A calculated profile of the PVIs in the drawing.
    AcDbObjectId addProfile(std::initializer_list<AcGePoint2d> pvis) const
    {
        auto* profile = new VdDbProfile;
        EXPECT_EQ(appendPVIs(*profile, pvis), 0);
        if (pvis.size() >= 2)
        {
            EXPECT_EQ(profile->calculate(), 1);
        }
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, profile), Acad::eOk);
        profile->close();
        return id;
    }
    // An alignment without plan elements (its plan has zero length).
    AcDbObjectId addAlignment() const
    {
        auto* alignment = new VdDbAlignment;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, alignment), Acad::eOk);
        alignment->close();
        return id;
    }

private:
    bool m_styleRegistered = false;
};
