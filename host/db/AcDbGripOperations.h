#pragma once
// The grip editor's vocabulary: what grip callbacks answer, how a grip is being drawn, what
// happens to the grips, and the callback types an AcDbGripData carries.

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "win/WinTypes.h"

class AcDbGripData;
class AcGePoint3d;
class AcGiViewportDraw;
class AcGiWorldDraw;

namespace AcDbGripOperations
{
// What a hot-grip, hover or right-click callback answers.
enum ReturnValue
{
    eOk = 0,
    eFailure = 1,
    eNoRedrawGrip = 2,
    eGripHotToWarm = 3,
    eGetNewGripPoints = 4
};

// The state the grip is drawn in (its glyph colour: GRIPCOLOR, GRIPHOVER, GRIPHOT).
enum DrawType
{
    kWarmGrip = 0,
    kHoverGrip = 1,
    kHotGrip = 2,
    kDragImageGrip = 3
};

// What the grip editor reports to a grip's operation-status callback.
enum GripStatus
{
    kGripStart = 0,
    kGripEnd = 1,
    kGripAbort = 2,
    kStretch = 3,
    kMove = 4,
    kRotate = 5,
    kScale = 6,
    kMirror = 7,
    kDimFocusChanged = 8,
    kPopUpMenu = 9
};

// AcDbGripData::bitFlags.
enum GripDataFlags
{
    kSkipWhenShared = 0x1,
    kDisableRubberBandLine = 0x2,
    kDisableModeKeywords = 0x4,
    kDrawAtDragImageGripPoint = 0x8,
    kTriggerGrip = 0x10,
    kTurnOnForcedPick = 0x20,
    kMapGripHotToRtClk = 0x40,
    kGizmosEnabled = 0x80
};
} // namespace AcDbGripOperations

// Draws the grip; true: the grip editor draws no glyph of its own.
typedef bool (*GripWorldDrawPtr)(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                 AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                 double gripSizeInPixels);
typedef void (*GripViewportDrawPtr)(AcDbGripData* grip, AcGiViewportDraw* viewportDraw,
                                    const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                    AcGePoint3d* imageGripPoint, int gripSize);
// Hot grip (picked) and hover.
typedef AcDbGripOperations::ReturnValue (*GripOperationPtr)(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                            int contextFlags);
// A right-click on hot grips: names a menu and the callback told the picked item.
typedef void (*ContextMenuItemIndexPtr)(unsigned itemIndex);
typedef AcDbGripOperations::ReturnValue (*GripRtClkHandler)(AcDbGripDataPtrArray& hotGrips,
                                                            const AcDbObjectIdArray& entities,
                                                            ACHAR*& menuName, HMENU& menu,
                                                            ContextMenuItemIndexPtr& callback);
typedef void (*GripOpStatusPtr)(AcDbGripData* grip, const AcDbObjectId& entityId,
                                AcDbGripOperations::GripStatus status);
// The tooltip text (null: none); the text stays with the caller's data.
typedef const ACHAR* (*GripToolTipPtr)(AcDbGripData* grip);
// Dynamic dimensions at a hovered or hot grip: appends new AcDbDimData, which stay the
// entity's (the grip editor does not free them).
typedef void (*GripDimensionPtr)(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                 AcDbDimDataPtrArray& dimData);
