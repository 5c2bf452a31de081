// Refreshing an alignment record of a section view from the crossing alignment and its
// profiles. Offsets are signed distances along the sample line from its crossing with the
// view's own alignment (negative to the left); the crossing alignment's station there gives the
// profile elevations.

#include "VdRsSectionViewAlignment.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

namespace vdRsSectionViewAlignmentUpdate
{
constexpr double kUndefined = -1e20;
const wchar_t* const kNoProfile = L"<НЕТ ЗНАЧЕНИЯ>";
} // namespace vdRsSectionViewAlignmentUpdate

VdRsSectionViewIntertrack* VdRsSectionViewAlignment::intertrack() const
{
    VdDbSectionView* view = ownerSectionView();
    return view != nullptr ? view->intertrackSet().atNumber(m_intertrackNumber) : nullptr;
}

int VdRsSectionViewAlignment::updateAlignment(const VdDbSampleLine* sampleLine)
{
    using namespace vdRsSectionViewAlignmentUpdate;
    assertReadEnabled();
    if (sampleLine == nullptr)
        return 0;

    // Every value is gathered first and stored only when all steps succeed, so a failed update
    // leaves the whole snapshot as it was.
    double offset = kUndefined;
    double station = kUndefined;
    CString name;
    CString description;
    {
        AcDbObjectPointer<VdDbAlignment> alignment(m_alignmentEntityId, AcDb::kForRead);
        if (alignment.openStatus() != Acad::eOk)
            return 0;
        AcGePoint2dArray crossings;
        sampleLine->getProjection(alignment.object(), crossings);
        // A line that crosses the alignment twice (or not at all) is not updated.
        if (crossings.length() != 1 || crossings[0].x == kUndefined)
            return 0;
        offset = crossings[0].x;
        name = alignment->name();
        description = alignment->description();
        double stationOnPlan = kUndefined;
        double offsetOnPlan = kUndefined;
        alignment->plan().stationOffset(sampleLine->pointLocation(offset), stationOnPlan, offsetOnPlan);
        station = stationOnPlan;
    }
    if (station == kUndefined)
        return 0;

    double elevation = kUndefined;
    CString profileName;
    {
        AcDbObjectPointer<VdDbProfile> profile(m_profileEntityId, AcDb::kForRead);
        if (profile.openStatus() != Acad::eOk)
            return 0;
        elevation = profile->elevationAt(station);
        profileName = profile->name();
    }
    if (elevation == kUndefined)
        return 0;

    double otherElevation = 0.0;
    CString otherName = kNoProfile;
    {
        AcDbObjectPointer<VdDbProfile> other(m_profileOtherEntityId, AcDb::kForRead);
        if (other.openStatus() == Acad::eOk)
        {
            // Kept even when undefined: the difference then shows no value.
            otherElevation = other->elevationAt(station);
            otherName = other->name();
        }
    }

    m_offset = offset;
    m_name = name;
    m_description = description;
    m_elevation = elevation;
    m_profileName = profileName;
    m_profileOtherElevation = otherElevation;
    m_profileOtherName = otherName;
    return 1;
}
