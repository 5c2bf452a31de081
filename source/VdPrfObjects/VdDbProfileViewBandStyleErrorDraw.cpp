// The drawing of a violation-check band: hatched cells where the profile is flatter than the
// minimum grade, then a filled circle with a letter at every other violation; one selection
// marker and one message per mark go into the band record's error lists.

#include "VdDbProfileViewBandStyleError.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdPf.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsProfileViewBand.h"
#include "vdbsCompare.h"
#include "vdbsHost.h"
#include "vdstDrawFunctions.h"

#include "db/AcDbHatch.h"
#include "db/AcDbMText.h"
#include "ge/AcGeContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>

namespace vdDbProfileViewBandStyleErrorDraw
{
// The letter of a violation, by its code (0 never comes from validation).
const wchar_t* const kLetters[] = {L"+", L"Г", L"У", L"У", L"Р", L"Д", L"?"};
// Taken from the array so that the bounds test in drawBand follows when a letter is added: codes 0
// to 6 have an entry, and a code outside them is drawn as a question mark.
constexpr int kLetterCount = static_cast<int>(sizeof(kLetters) / sizeof(kLetters[0]));

// A missing component counts as invisible, so drawBand may use sign, symbol or region without a
// null test once the flag is true.
bool visible(const VdRsDisplayStyle* component, AcDbEntity* entity)
{
    return component != nullptr && component->visibleForDraw(entity) != 0;
}
} // namespace vdDbProfileViewBandStyleErrorDraw

// Works in three stages: the tests that leave the band alone, the check by validateProfile, and
// the drawing of ranges and records. One marker sequence runs through both kinds of mark, so entry
// n of the two error lists belongs to marker 2147483647 - n, with n counted from 0.
int VdDbProfileViewBandStyleError::drawBand(AcGiWorldDraw* worldDraw, double offset, VdDbProfileView* view,
                                            VdDbProfile* profile, VdRsProfileViewBand* band) const
{
    using namespace vdDbProfileViewBandStyleErrorDraw;
    assertReadEnabled();
    if (worldDraw == nullptr || view == nullptr || profile == nullptr || band == nullptr)
        return 0;
    if (isView2D(worldDraw) == 0)
        return 0;
    if (profile->profileType() == VdPf::kProfileSuperimposed)
        return 0;
    VdRsDisplayStyle* sign = displaySign();
    VdRsDisplayStyle* symbol = displaySymbol();
    VdRsDisplayStyle* region = displayRegion();
    const bool symbolVisible = visible(symbol, view);
    const bool signVisible = visible(sign, view);
    const bool regionVisible = visible(region, view);
    if (!symbolVisible && !signVisible && !regionVisible)
        return 0;

    // Emptied before the check, so that a profile without violations leaves no messages of an
    // earlier drawing behind.
    AcArray<int>& markers = band->errorGsMarkerArray();
    AcArray<CString>& markerMessages = band->errorStringArray();
    markers.setLogicalLength(0);
    markerMessages.setLogicalLength(0);
    int marker = 2147483647;

    AcArray<int> codes;
    AcArray<double> stations;
    AcArray<CString> messages;
    AcArray<AcGePoint2d> ranges;
    AcArray<CString> rangeMessages;
    // Merging is on, so each PVI gets at most one circle for its own checks, with all its messages
    // behind one marker.
    if (validateProfile(profile, codes, stations, messages, 1, ranges, rangeMessages) == 0)
        return 0;

    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const double h = height();
    const auto xOf = [view](double station) { return view->transToAcad(station, 0.0, 0).x; };
    // The stations shown: the view's, narrowed to the band's own ends where it has them.
    const double lo =
        std::max(view->startStation(), band->useStartStation() != 0 ? band->startStation() : view->startStation());
    const double hi =
        std::min(view->endStation(), band->useEndStation() != 0 ? band->endStation() : view->endStation());

    if (!ranges.isEmpty())
    {
        const AcGeTol& tol = AcGeContext::gTol;
        const VdRsDisplayHatchStyle* pattern = displayHatchRegion();
        AcDbHatch hatch;
        hatch.setHatchObjectType(AcDbHatch::kHatchObject);
        hatch.setAssociative(false);
        hatch.setElevation(0.0);
        if (pattern != nullptr)
        {
            hatch.setPatternAngle(pattern->angle());
            hatch.setPatternScale(pattern->scale());
            hatch.setPattern(pattern->type(), pattern->hatchName());
        }
        for (int i = 0; i < ranges.length(); ++i)
        {
            // A range that overlaps the shown stations is drawn clipped to them, also when it
            // spans all of them.
            const double s1 = std::max(ranges[i].x, lo);
            const double s2 = std::min(ranges[i].y, hi);
            // A range outside the shown stations gives s1 > s2: with 100 to 500 shown, the range
            // 20 to 60 becomes 100 and 60 and is skipped without using a marker.
            if (s1 > s2 && !isEqual(s1, s2, tol))
                continue;
            const double x1 = xOf(s1);
            const double x2 = xOf(s2);
            AcGePoint2dArray loop;
            loop.append(AcGePoint2d(x1, offset));
            loop.append(AcGePoint2d(x1, offset + h));
            loop.append(AcGePoint2d(x2, offset + h));
            loop.append(AcGePoint2d(x2, offset));
            // The first corner is repeated to close the loop; the zero bulges, one per vertex,
            // keep its edges straight.
            loop.append(AcGePoint2d(x1, offset));
            AcGeDoubleArray bulges;
            for (int k = 0; k < loop.length(); ++k)
                bulges.append(0.0);
            const bool appended = hatch.appendLoop(AcDbHatch::kDefault, loop, bulges) == Acad::eOk;
            // Marker and message are recorded even when the region is switched off, so the range
            // still has its entry in the error lists.
            markers.append(marker);
            markerMessages.append(rangeMessages[i]);
            traits.setSelectionMarker(marker);
            --marker;
            if (appended && regionVisible && pattern != nullptr)
            {
                region->setSubEntityTraits(&traits, view);
                region->setEntityProperties(&hatch, view);
                hatch.evaluateHatch();
                if (vdbsIsDrawPreview() != 0)
                    hatch.worldDraw(worldDraw);
                else
                    vdstDrawHatch(worldDraw, &hatch);
            }
            // The one hatch object serves all ranges. Without this the next appendLoop would add a
            // second loop, and the next cell would include this one.
            if (appended)
                hatch.removeLoopAt(0);
        }
    }

    if (!codes.isEmpty())
    {
        // The circle's diameter is 70 percent of the band height: at height 5, r is 1.75. The
        // letter gets the same value as its text height.
        const double r = h * 0.5 * 0.7;
        AcDbMText text;
        text.setDatabaseDefaults(view->database());
        if (!textStyle().isNull())
            text.setTextStyle(textStyle());
        text.setTextHeight(r);
        text.setRotation(0.0);
        text.setAttachment(AcDbMText::kMiddleCenter);
        // A mark at the band's first or last station stands inside the band's end, a fifth of
        // its radius clear of the border (a band shorter than a mark keeps it at its station).
        const double left = std::min(xOf(lo), xOf(hi)) + 1.2 * r;
        // The min and max make this hold also when x falls as the station rises. With r = 1.75 the
        // inset is 2.1, so on a band from x 0 to 100 a mark at 0 moves to 2.1.
        const double right = std::max(xOf(lo), xOf(hi)) - 1.2 * r;
        for (int i = 0; i < codes.length(); ++i)
        {
            if (view->isStationValid(stations[i]) == 0 || inRange(stations[i], band) == 0)
                continue;
            double x = xOf(stations[i]);
            // std::clamp is undefined when the lower bound exceeds the upper, which happens here
            // when the band is narrower than 2.4 r.
            if (left <= right)
                x = std::clamp(x, left, right);
            const AcGePoint3d at(x, offset + h * 0.5, 0.0);
            markers.append(marker);
            markerMessages.append(messages[i]);
            traits.setSelectionMarker(marker);
            --marker;
            if (signVisible)
            {
                sign->setSubEntityTraits(&traits, view);
                traits.setFillType(kAcGiFillAlways);
                worldDraw->geometry().circle(at, r, AcGeVector3d::kZAxis);
                traits.setFillType(kAcGiFillNever);
            }
            if (symbolVisible)
            {
                symbol->setSubEntityTraits(&traits, view);
                const int code = codes[i];
                text.setContents(code >= 0 && code < kLetterCount ? kLetters[code] : L"?");
                text.setLocation(at);
                vdstDrawMText(worldDraw, &text);
            }
        }
    }
    // Also reached when every range and record lay outside the shown stations: the answer tells
    // that violations exist, not that something was drawn.
    return 1;
}
