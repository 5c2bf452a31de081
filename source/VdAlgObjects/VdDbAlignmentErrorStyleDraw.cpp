// The drawing of design-check violations on an alignment: the marks of one profile (from the
// installed profile-error provider), the marks of the plan check and the crosses of the border
// restrictions.

#include "VdDbAlignmentErrorStyle.h"

#include "VdAgConstants.h"
#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdDbAlignment.h"
#include "VdDbStyleEntity.h"
#include "VdRsDisplayStyle.h"
#include "vdstDrawFunctions.h"

#include "db/AcDbMText.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

namespace vdDbAlignmentErrorStyleDraw
{
constexpr double kUndefined = -1e20;
const AcGePoint2d kUndefinedPoint(kUndefined, kUndefined);

// What one kind of mark (plan or profile) is drawn with.
struct MarkLook
{
    AcDbObjectId textStyle;
    double size;
    double offset;
    VdRsDisplayStyle* sign;
    VdRsDisplayStyle* symbol;
};

// The side offset of a mark's centre: the disc's edge keeps |offset| from the alignment.
double markSideOffset(double offset, double size)
{
    return offset >= 0.0 ? offset + size / 2.0 : offset - size / 2.0;
}
} // namespace vdDbAlignmentErrorStyleDraw

void VdDbAlignmentErrorStyle::draw(AcGiWorldDraw* context, VdDbAlignment* alignment, const AcDbObjectId& profileId)
{
    using namespace vdDbAlignmentErrorStyleDraw;
    assertReadEnabled();
    if (context == nullptr || alignment == nullptr || isView2D(context) == 0)
        return;
    AcGiSubEntityTraits& traits = context->subEntityTraits();
    AcGeIntArray& markers = alignment->errorGsMarkerArray();
    AcArray<CString>& texts = alignment->errorStringArray();
    markers.setLogicalLength(0);
    texts.setLogicalLength(0);
    Adesk::GsMarker marker = 2147483647;
    const VdRsAlignmentPlan& plan = alignment->plan();

    // A disc and a symbol for each entry at a station of the plan.
    auto drawMarks = [&](const MarkLook& look, const AcGeIntArray& codes, const AcGeDoubleArray& stations,
                         const AcArray<CString>& messages) {
        const bool signVisible = look.sign->visibleForDraw(alignment) != 0;
        const bool symbolVisible = look.symbol->visibleForDraw(alignment) != 0;
        if (codes.isEmpty() || (!signVisible && !symbolVisible))
            return;
        AcDbMText text;
        text.setDatabaseDefaults(alignment->database());
        text.setTextStyle(look.textStyle);
        text.setTextHeight(look.size / 2.0);
        text.setRotation(0.0);
        text.setAttachment(AcDbMText::kMiddleCenter);
        const double side = markSideOffset(look.offset, look.size);
        for (int i = 0; i < codes.length() && i < stations.length(); ++i)
        {
            if (plan.isStationValid(stations[i]) == 0)
                continue;
            const AcGePoint2d at = alignment->pointLocation(stations[i], side);
            if (at.isEqualTo(kUndefinedPoint))
                continue;
            const AcGePoint3d centre(at.x, at.y, 0.0);
            markers.append(static_cast<int>(marker));
            texts.append(i < messages.length() ? messages[i] : CString());
            traits.setSelectionMarker(marker--);
            if (signVisible)
            {
                look.sign->setSubEntityTraits(&traits, alignment);
                traits.setFillType(kAcGiFillAlways);
                context->geometry().circle(centre, look.size / 2.0, AcGeVector3d::kZAxis);
                traits.setFillType(kAcGiFillNever);
            }
            const int code = codes[i];
            if (symbolVisible && code >= 0 && code < g_nAgViolationSymbolCount)
            {
                look.symbol->setSubEntityTraits(&traits, alignment);
                text.setContents(g_strAgViolationSymbols[code]);
                text.setLocation(centre);
                vdstDrawMText(context, &text);
            }
        }
    };

    // Profile part.
    const bool profileShown = displayProfileSymbol()->visibleForDraw(alignment) != 0 ||
                              displayProfileSign()->visibleForDraw(alignment) != 0 ||
                              displayProfileRegionCurve()->visibleForDraw(alignment) != 0 ||
                              displayProfileRegionGrade()->visibleForDraw(alignment) != 0;
    VdAgObjectsApp* app = vdagModuleApp();
    if (profileShown && app != nullptr && app->profileErrorDataFunc != nullptr)
    {
        AcDbObjectPointer<VdDbStyleEntity> profile(profileId, AcDb::kForRead);
        if (profile.openStatus() == Acad::eOk)
        {
            AcGeIntArray codes;
            AcGeDoubleArray stations;
            AcArray<CString> messages, curveTexts, gradeTexts;
            AcArray<AcGePoint2d> curveRanges, gradeRanges;
            if (app->profileErrorDataFunc(profile.object(), this, codes, stations, messages, curveRanges, curveTexts,
                                          gradeRanges, gradeTexts) != 0)
            {
                drawMarks({m_profileTextStyle, m_profileSignSize, m_profileSignOffset, displayProfileSign(),
                           displayProfileSymbol()},
                          codes, stations, messages);
            }
        }
    }

    // Plan part.
    if (displayPlanSymbol()->visibleForDraw(alignment) != 0 || displayPlanSign()->visibleForDraw(alignment) != 0)
    {
        AcGeIntArray codes;
        AcGeDoubleArray stations;
        AcArray<CString> messages;
        if (validatePlan(alignment, codes, stations, messages, 1) != 0)
            drawMarks({m_planTextStyle, m_planSignSize, m_planSignOffset, displayPlanSign(), displayPlanSymbol()},
                      codes, stations, messages);
    }

    // Border part: crosses without markers (not even the last mark's) or messages.
    const AcGePoint3dArray& border = alignment->errorBorderArray();
    if (displayBorderSign()->visibleForDraw(alignment) != 0 && m_borderCheck != 0 && !border.isEmpty())
    {
        traits.setSelectionMarker(0);
        displayBorderSign()->setSubEntityTraits(&traits, alignment);
        for (int i = 0; i < border.length(); ++i)
            worldDrawCross(context, border[i], nullptr, 0.0);
    }
}
