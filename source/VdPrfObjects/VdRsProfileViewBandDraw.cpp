// A band draws itself while its profile view draws: the band style's frame and title over the
// band's rectangle, then the contents through the style of the band's kind. Whatever a kind
// needs (profiles, the alignment, the station-data series, the typed style) is opened for read
// and closed again; when something does not open, that band's contents are left out.

#include "VdRsProfileViewBand.h"

#include "VdDbProfile.h"
#include "VdDbProfileStationDataSet.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdDbAlignment.h"
#include "VdDbProfileViewBandStyleError.h"
#include "VdDbProfileViewBandStyleHG.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdDbProfileViewBandStyleSD.h"
#include "VdDbProfileViewBandStyleVG.h"
#include "VdDbTreeNode.h"
#include "VdMtProfile.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "VdRsProfileStationData.h"
#include "VdRsProfileStationDataValue.h"
#include "VdStTextFence.h"

#include "db/AcDbObjectPointer.h"

namespace vdRsProfileViewBandDraw
{
// Makes the profile's alignment the current one of the profile services for the scope.
class AlignmentProfileScope
{
public:
    AlignmentProfileScope(const VdDbProfile* profile, const VdDbProfileView* view)
    {
        VdMtProfile::openAlignmentProfile(profile, view);
    }
    ~AlignmentProfileScope() { VdMtProfile::closeAlignmentProfile(); }
    AlignmentProfileScope(const AlignmentProfileScope&) = delete;
    AlignmentProfileScope& operator=(const AlignmentProfileScope&) = delete;
};

// Makes the view's alignment the current one of the profile services for the scope.
class AlignmentViewScope
{
public:
    explicit AlignmentViewScope(const VdDbProfileView* view) { VdMtProfile::openAlignmentView(view); }
    ~AlignmentViewScope() { VdMtProfile::closeAlignmentView(); }
    AlignmentViewScope(const AlignmentViewScope&) = delete;
    AlignmentViewScope& operator=(const AlignmentViewScope&) = delete;
};

// Hands the alignment (opened for read) to the profile services for the scope; they close it.
class AlignmentBandHGScope
{
public:
    explicit AlignmentBandHGScope(VdDbAlignment* alignment) { VdMtProfile::openAlignmentBandHG(alignment); }
    ~AlignmentBandHGScope() { VdMtProfile::closeAlignmentBandHG(); }
    AlignmentBandHGScope(const AlignmentBandHGScope&) = delete;
    AlignmentBandHGScope& operator=(const AlignmentBandHGScope&) = delete;
};

// The profile of the id opened for read, or a pointer that holds nothing.
void openProfile(AcDbObjectPointer<VdDbProfile>& profile, const AcDbObjectId& id)
{
    if (!id.isNull())
        profile.open(id, AcDb::kForRead);
}
} // namespace vdRsProfileViewBandDraw

void VdRsProfileViewBand::worldDraw(AcGiWorldDraw* worldDraw, int& marker, AcArray<AcGePoint2d>& segmentStarts,
                                    AcArray<AcGePoint2d>& segmentEnds)
{
    assertReadEnabled();
    VdDbProfileView* view = ownerProfileView();
    double startStation = 0.0;
    double endStation = 0.0;
    if (view == nullptr || stationRange(startStation, endStation) == 0)
        return;
    const AcGeBoundBlock2d rectangle = acadBound();
    const AcGePoint2d lowerLeft = rectangle.minPoint();
    const AcGePoint2d upperRight = rectangle.maxPoint();
    {
        AcDbObjectPointer<VdDbProfileViewBandStyle> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBandBorder(worldDraw, view, this, lowerLeft, upperRight, marker, segmentStarts, segmentEnds);
    }
    // An invisible band keeps its frame and title.
    if (m_bVisibility == 0)
        return;
    // The band's values stand inside its frame, clear of its borders and of its lines.
    VdStTextFence::drawInside(worldDraw, lowerLeft, upperRight, [&](AcGiWorldDraw* draw) {
        drawContents(draw, view, lowerLeft.y, startStation, endStation);
    });
}

void VdRsProfileViewBand::drawContents(AcGiWorldDraw* worldDraw, VdDbProfileView* view, double bottom,
                                       double startStation, double endStation)
{
    using namespace vdRsProfileViewBandDraw;
    // Station texts of every kind are those of the view's alignment.
    AlignmentViewScope viewAlignment(view);
    switch (m_type)
    {
    case kTypeProfile:
    {
        AcDbObjectPointer<VdDbProfile> profile1;
        AcDbObjectPointer<VdDbProfile> profile2;
        openProfile(profile1, profile1Work());
        openProfile(profile2, profile2Work());
        AcDbObjectPointer<VdDbProfileViewBandStyleProfile> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBand(worldDraw, bottom, view, profile1.object(), profile2.object(), startStation, endStation,
                        m_weeding, &m_styleSelector, m_stationDataNames);
        break;
    }
    case kTypeVerticalGeometry:
    {
        AcDbObjectPointer<VdDbProfile> profile(profile1Work(), AcDb::kForRead);
        if (profile.openStatus() != Acad::eOk)
            return;
        AlignmentProfileScope alignment(profile.object(), view);
        AcDbObjectPointer<VdDbProfileViewBandStyleVG> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBand(worldDraw, bottom, view, profile.object(), startStation, endStation, &m_styleSelector);
        break;
    }
    case kTypeHorizontalGeometry:
    {
        VdDbAlignment* plan = nullptr;
        if (m_alignmentId.isNull() || acdbOpenObject(plan, m_alignmentId, AcDb::kForRead) != Acad::eOk)
            return;
        AlignmentBandHGScope alignment(plan);
        AcDbObjectPointer<VdDbProfile> profile1;
        AcDbObjectPointer<VdDbProfile> profile2;
        openProfile(profile1, profile1Work());
        openProfile(profile2, profile2Work());
        AcDbObjectPointer<VdDbProfileViewBandStyleHG> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBand(worldDraw, bottom, view, profile1.object(), profile2.object(), startStation, endStation,
                        &m_styleSelector);
        break;
    }
    case kTypeStationData:
        drawStationData(worldDraw, view, bottom, startStation, endStation);
        break;
    case kTypeError:
    {
        AcDbObjectPointer<VdDbProfile> profile(profile1Work(), AcDb::kForRead);
        if (profile.openStatus() != Acad::eOk)
            return;
        AlignmentProfileScope alignment(profile.object(), view);
        AcDbObjectPointer<VdDbProfileViewBandStyleError> style(m_styleId, AcDb::kForRead);
        if (style.openStatus() != Acad::eOk)
            return;
        style->drawBand(worldDraw, bottom, view, profile.object(), this);
        break;
    }
    default:
        break;
    }
}

void VdRsProfileViewBand::drawStationData(AcGiWorldDraw* worldDraw, VdDbProfileView* view, double bottom,
                                          double startStation, double endStation)
{
    using vdRsProfileViewBandDraw::AlignmentProfileScope;
    AcDbObjectPointer<VdDbProfile> profile(profile1Work(), AcDb::kForRead);
    if (profile.openStatus() != Acad::eOk)
        return;
    AlignmentProfileScope alignment(profile.object(), view);
    VdRsProfileStationData* series = profile->stationDataSet().at(stationDataName());
    if (series == nullptr)
        return;
    AcDbObjectPointer<VdDbProfileViewBandStyleSD> style(m_styleId, AcDb::kForRead);
    if (style.openStatus() != Acad::eOk)
        return;
    const CString name = style->name();
    if (name.IsEmpty() || name[0] != L'#')
    {
        style->drawBand(worldDraw, bottom, view, profile.object(), startStation, endStation, series,
                        &m_styleSelector, -1);
        return;
    }
    // A style per row: the row's text in the named string column is the key of its style in the
    // station-data band style node.
    const int column = series->columnIndex(name.Mid(1));
    if (column < 0 || series->valueType(column) != VdSt::kValueString)
        return;
    AcDbDatabase* db = view->database();
    if (db == nullptr)
        return;
    AcDbObjectPointer<VdDbTreeNode> node(VdPfStyleManager().styleRoot(VdPf::kStyleBandSD, db), AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return;
    for (int row = 0; row < series->count(); ++row)
    {
        const AcDbObjectId rowStyleId = node->at(series->at(row)->valueString(column));
        if (rowStyleId.isNull())
            continue;
        AcDbObjectPointer<VdDbProfileViewBandStyleSD> rowStyle(rowStyleId, AcDb::kForRead);
        if (rowStyle.openStatus() != Acad::eOk)
            continue;
        rowStyle->drawBand(worldDraw, bottom, view, profile.object(), startStation, endStation, series,
                           &m_styleSelector, row);
    }
}
