/*
 * Draws the consistency column of a borehole view and files its style. A draw call first turns the
 * borehole's layers into zones of equal consistency, then converts each zone's elevations to
 * drawing Y through the view and draws a hatch and an outline between the column's left and right
 * edges. The consistency value itself is the index into the plan hatch list, so the order in which
 * the constructor fills that list, the numbers used by the named hatch accessors and the
 * consistency constants must agree. The style has no fields of its own: assignment and filing rest
 * on the base class, with a version number added.
 */
#include "VdDbGeologyBoreholeViewColumnStyleConsistency.h"

#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyBoreholeView.h"
#include "VdDbGeologyElement.h"
#include "VdGo.h"
#include "VdGoConstants.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologyBoreholeElement.h"
#include "VdRsGeologyBoreholeViewColumn.h"
#include "vdgoFunctions.h"
#include "vdgoRegistration.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "gi/AcGiWorldDraw.h"
#include "rx/AcRxMembers.h"

#include <vector>

VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeViewColumnStyleConsistency)
VD_ACRX_DEFINE_RXINIT(VdDbGeologyBoreholeViewColumnStyleConsistency, VdDbGeologyBoreholeViewColumnStyle, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbGeologyBoreholeViewColumnStyleConsistency(); },
                      ACRX_T("VDDBGEOLOGYBOREHOLEVIEWCOLUMNSTYLECONSISTENCY"),
                      VDGO_APP_TEXT(L"Стиль колонки консистенции"))

namespace vdDbGeologyBoreholeViewColumnStyleConsistency
{
// Consecutive layers of one consistency: elevations of its top and bottom.
struct Zone
{
    // No layer has set the zone yet; drawColumn draws no hatch for this value.
    int consistency = VdGo::kConsistencyNone;
    double top = 0.0;
    double bottom = 0.0;
};

// Walks the layers in the borehole's order and looks only at the last zone, so a consistency that
// comes back after a different one starts a new zone. Layers with top 100 and power 2, then top 98
// and power 3, both of one consistency, give a single zone from 100 to 95. A borehole without
// layers gives an empty list.
std::vector<Zone> zonesOf(const VdDbGeologyBorehole* borehole)
{
    std::vector<Zone> zones;
    for (int i = 0; i < borehole->elementCount(); ++i)
    {
        const VdRsGeologyBoreholeElement* record = borehole->elementAt(i);
        AcDbObjectPointer<VdDbGeologyElement> element(record->elementId(), AcDb::kForRead);
        // The skipped layer does not end the current zone: if the layers on both sides of it have
        // the same consistency, the zone runs across its depth as well.
        if (element.openStatus() != Acad::eOk)
            continue;
        const int consistency = element->consistency();
        const double top = record->elevationUpperAbsolute();
        const double bottom = top - record->power();
        // Only the bottom moves; the top stays that of the first layer in the zone.
        if (!zones.empty() && zones.back().consistency == consistency)
            zones.back().bottom = bottom;
        else
            zones.push_back({consistency, top, bottom});
    }
    return zones;
}
} // namespace vdDbGeologyBoreholeViewColumnStyleConsistency

VdDbGeologyBoreholeViewColumnStyleConsistency::VdDbGeologyBoreholeViewColumnStyleConsistency()
{
    setWidth(15.0);
    setTitleTextContent(g_strColumnTypeConsistency);
    // The order of these two calls fixes the positions: the base holds components 0 to 2, so the
    // border becomes 3 and the hatch 4, as in the header's enum.
    appendComponent(L"Границы штриховки");
    appendComponent(L"Штриховка");
    // One hatch component for each consistency, appended in rising order, because drawColumn uses
    // the consistency as the position in this list.
    for (int consistency = VdGo::kConsistencyFirst; consistency <= VdGo::kConsistencyLast; ++consistency)
        m_arrDisplayHatchStyles2d.append(new VdRsDisplayHatchStyle(vdgoConsistencyTypeString(consistency), this));
}

// Leaves the copying to the assignment operator, so both ways of copying share one path. The
// default constructor is not run here, so its components are not appended on top of the copied
// ones.
VdDbGeologyBoreholeViewColumnStyleConsistency::VdDbGeologyBoreholeViewColumnStyleConsistency(
    const VdDbGeologyBoreholeViewColumnStyleConsistency& source)
    : VdDbGeologyBoreholeViewColumnStyle()
{
    *this = source;
}

VdDbGeologyBoreholeViewColumnStyleConsistency& VdDbGeologyBoreholeViewColumnStyleConsistency::operator=(
    const VdDbGeologyBoreholeViewColumnStyleConsistency& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    // The base part is the whole state; a field added to this class would have to be copied after
    // this call.
    VdDbGeologyBoreholeViewColumnStyle::operator=(source);
    return *this;
}

VdDbGeologyBoreholeViewColumnStyleConsistency::~VdDbGeologyBoreholeViewColumnStyleConsistency() = default;

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayBorder() const
{
    return displayComponent(kDisplayBorder);
}

VdRsDisplayStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatch() const
{
    return displayComponent(kDisplayHatch);
}

// This accessor and the six after it give positions 0 to 6 of the plan hatch list. The numbers
// follow the order of the constructor's loop and must change together with it.
VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchSolid() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(0);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchHalfsolid() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(1);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchHardplastic() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(2);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchPlastic() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(3);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchSoftplastic() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(4);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchRunplastic() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(5);
}

VdRsDisplayHatchStyle* VdDbGeologyBoreholeViewColumnStyleConsistency::displayHatchRun() const
{
    assertReadEnabled();
    return displayHatchStyle2dAt(6);
}

AcRxObject* VdDbGeologyBoreholeViewColumnStyleConsistency::clone() const
{
    // The caller owns the new object.
    assertReadEnabled();
    return new VdDbGeologyBoreholeViewColumnStyleConsistency(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleConsistency::copyFrom(const AcRxObject* source)
{
    return copyFromSameClass(*this, source);
}

void VdDbGeologyBoreholeViewColumnStyleConsistency::createDefault()
{
    assertWriteEnabled();
}

int VdDbGeologyBoreholeViewColumnStyleConsistency::drawColumn(AcGiWorldDraw* draw, VdDbGeologyBoreholeView* view,
                                                              VdDbGeologyBorehole* borehole,
                                                              VdRsGeologyBoreholeViewColumn* column, int& marker,
                                                              AcGePoint2dArray& segmentStarts,
                                                              AcGePoint2dArray& segmentEnds) const
{
    assertReadEnabled();
    if (isView2D(draw) == 0)
        return 0;
    VdRsDisplayStyle* hatch = displayHatch();
    // The hatch component switches the whole column: when it is hidden the outlines are not drawn
    // either. The result is still 1, since the view was a plan view and there was simply nothing
    // to draw.
    if (borehole->elementCount() == 0 || hatch->visibleForDraw(view) == 0)
        return 1;
    AcGePoint2d minimum;
    AcGePoint2d maximum;
    column->acadBound().getMinMaxPoints(minimum, maximum);
    const double x1 = minimum.x;
    const double x2 = maximum.x;
    VdRsDisplayStyle* border = displayBorder();
    for (const auto& zone : vdDbGeologyBoreholeViewColumnStyleConsistency::zonesOf(borehole))
    {
        const double yb = view->transElevationToAcad(zone.bottom);
        const double yt = view->transElevationToAcad(zone.top);
        // A stored style may hold fewer hatch components than the seven consistencies.
        if (zone.consistency >= VdGo::kConsistencyFirst && zone.consistency <= VdGo::kConsistencyLast &&
            zone.consistency < displayHatchStyle2dCount())
        {
            const VdRsDisplayHatchStyle* pattern = displayHatchStyle2dAt(zone.consistency);
            // The zone's component gives the pattern, angle and scale, while the common hatch
            // component is passed as the display style. The last argument is null because a zone
            // has no colour of its own, unlike the soils of the element column.
            drawHatch(draw, view, hatch, AcDbHatch::kDefault, x1, yb, x2, yt, pattern->angle(), pattern->scale(),
                      pattern->type(), pattern->hatchName(), nullptr);
        }
        // Stands outside the hatch condition, so a zone without a usable consistency still gets
        // its outline.
        if (border->visibleForDraw(view) != 0)
        {
            border->setSubEntityTraits(&draw->subEntityTraits(), view);
            drawRecordedBox(draw, x1, yb, x2, yt, marker, segmentStarts, segmentEnds);
        }
    }
    return 1;
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleConsistency::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // Nothing is written after the version, so the filer's status is all that remains to be
    // reported.
    if (const Acad::ErrorStatus es = writeColumnStyleFields(filer, kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeViewColumnStyleConsistency::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    // The expected number of plan components is kDisplayHatch + 1, that is 5: three from the base
    // and the two appended here. The version is not used afterwards, because no version has fields
    // behind it.
    if (const Acad::ErrorStatus es = readColumnStyleFields(filer, kDisplayHatch + 1, 0, kCurrentVersionNumber, version);
        es != Acad::eOk)
        return es;
    return filer->filerStatus();
}
