#pragma once
// An input point filter: the one object per document that may see, and change, every cursor
// point before the monitors do. The host calls processInputPoint for each cursor sample while
// the filter is registered with the document's AcEdInputPointManager.
//
// The headless host computes no object snaps, grips, tracking or alignment paths: the snapped
// and gripped points are the raw point, the osnap masks 0 and those arrays empty. The draw
// context is null (there is no cursor to draw on).

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcRxMembers.h"
#include "rx/AcRxObject.h"
#include "db/AcDb.h"
#include "rx/AcadErrorStatus.h"

class AcApDocument;
class AcDbCustomOsnapMode;
class AcGeCurve3d;
class AcGiViewportDraw;

// Entities under the cursor inside nested blocks: one id path per picked entity.
using AcEdNestedIdPaths = AcArray<AcDbObjectIdArray, AcArrayObjectCopyReallocator<AcDbObjectIdArray>>;

class AcEdInputPointFilter : public AcRxObject
{
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointFilter);
    ~AcEdInputPointFilter() override;

    // Outputs: changedPoint and newPoint (the point the cursor takes), displayOsnapGlyph,
    // changedTooltipStr and newTooltipString (a string the filter keeps alive), retry (ask
    // for the point again). Inputs: the draw context, the document, pointComputed (false when
    // the point could not be computed), the history bits, the last, raw, gripped, snapped and
    // osnapped points, the snap modes, the entities picked under the cursor (filled on every
    // move while forced pick is on), their nested paths and selection markers, the key point
    // entities, alignment paths, the computed point and the tooltip shown so far.
    // The default changes nothing and answers eOk.
    virtual Acad::ErrorStatus processInputPoint(
        bool& changedPoint, AcGePoint3d& newPoint, bool& displayOsnapGlyph, bool& changedTooltipStr,
        ACHAR*& newTooltipString, bool& retry, AcGiViewportDraw* drawContext, AcApDocument* document,
        bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
        const AcGePoint3d& grippedPoint, const AcGePoint3d& cartesianSnappedPoint,
        const AcGePoint3d& osnappedPoint, AcDb::OsnapMask osnapMask,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapModes, AcDb::OsnapMask osnapOverrides,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapOverrides,
        const AcArray<AcDbObjectId>& pickedEntities, const AcEdNestedIdPaths& nestedPickedEntities,
        const AcArray<Adesk::GsMarker>& gsSelectionMark, const AcArray<AcDbObjectId>& keyPointEntities,
        const AcEdNestedIdPaths& nestedKeyPointEntities,
        const AcArray<Adesk::GsMarker>& keyPointGsSelectionMark, const AcArray<AcGeCurve3d*>& alignmentPaths,
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString);
};
