#pragma once
// The input point filter of the selection by layer: while it is registered with the current
// document, the layer of the entity under the cursor is the cursor's tooltip and the text of
// the status-bar variable MODEMACRO. Make one just before the pick prompt and destroy it right
// after (registration lasts from construction to destruction).
//
// A filter cannot be copied: the copy would revoke the registration and free the text a
// second time.

#include "db/AcDbFullSubentPath.h"
#include "db/AcDbObjectId.h"
#include "ed/AcEdInputPointFilter.h"

class AcApDocument;

class VdUtInputFilter : public AcEdInputPointFilter
{
public:
    VdUtInputFilter();
    ~VdUtInputFilter() override;
    VdUtInputFilter(const VdUtInputFilter&) = delete;
    VdUtInputFilter& operator=(const VdUtInputFilter&) = delete;

    // Names the first entity under the cursor (tooltip and, with the MODEMACRO flag,
    // MODEMACRO; an empty MODEMACRO when there is none) and, with the highlight flag,
    // highlights it. The point is never changed: eNotApplicable always.
    Acad::ErrorStatus processInputPoint(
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
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString) override;

    // The text shown for the entity: its layer name replaces the buffer's contents; an entity
    // that does not open leaves the buffer as it was.
    virtual void getStringForDisplay(AcDbObjectId& id, wchar_t*& text);

private:
    AcApDocument* m_pDocument = nullptr;
    AcDbObjectId m_idHighlighted;
    int m_bHighlight = 0;
    int m_bModeMacro = 1;
    wchar_t* m_pText = nullptr;
};

// Shared by the filter and the monitor (module-internal).
// The whole-entity path they highlight and unhighlight with.
extern const AcDbFullSubentPath g_vdutWholeEntityPath;
// Writes the text into MODEMACRO.
void vdutSetModeMacro(const wchar_t* text);
// The layer name of the entity into the buffer (unchanged when it does not open).
void vdutLayerNameForDisplay(AcDbObjectId id, wchar_t*& text);
// Moves the highlight from `highlighted` to `current` when they differ: the old entity is
// unhighlighted and forgotten (when it opens), then the current one, when it opens, is
// highlighted and remembered.
void vdutMoveHighlight(AcDbObjectId& highlighted, AcDbObjectId current);
