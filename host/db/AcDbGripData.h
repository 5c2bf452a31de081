/*
 * Holds the data of one grip as plain values, with a getter and a setter for each. Nothing here
 * calls the callbacks or acts on the flags; they are only kept for the code that runs the grip.
 * The named on/off options share one word, m_bitFlags, which their setters change through setFlag,
 * while setAllData and setBitFlags replace it whole. The alternate base point is the one optional
 * value, held as a copy beside a presence flag.
 */
#pragma once
// One grip handed to the grip editor by AcDbEntity::getGripPoints (grip-data form): its point,
// the entity's application data (usually the entity's record of what the grip moves; handed
// back to moveGripPointsAt) and the callbacks that draw it and react to it. Members not set
// are zero (no callback). The grip editor owns the object once handed over; the application
// data stays the entity's.

#include "db/AcDbGripOperations.h"
#include "ge/AcGePoint3d.h"

class AcDbGripData
{
public:
    // Relies on the initializers at the member declarations, so a new member needs one there as
    // well as a line in setAllData.
    AcDbGripData();
    AcDbGripData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip = nullptr,
                 GripOperationPtr hover = nullptr, GripRtClkHandler rtClk = nullptr,
                 GripWorldDrawPtr worldDraw = nullptr, GripViewportDrawPtr viewportDraw = nullptr,
                 GripOpStatusPtr opStatus = nullptr, GripToolTipPtr toolTip = nullptr,
                 GripDimensionPtr hoverDimension = nullptr, GripDimensionPtr hotGripDimension = nullptr,
                 unsigned bitFlags = 0, const AcGePoint3d* alternateBasePoint = nullptr);

    // Sets every member as the long constructor does.
    void setAllData(const AcGePoint3d& point, void* appData, GripOperationPtr hotGrip = nullptr,
                    GripOperationPtr hover = nullptr, GripRtClkHandler rtClk = nullptr,
                    GripWorldDrawPtr worldDraw = nullptr, GripViewportDrawPtr viewportDraw = nullptr,
                    GripOpStatusPtr opStatus = nullptr, GripToolTipPtr toolTip = nullptr,
                    GripDimensionPtr hoverDimension = nullptr, GripDimensionPtr hotGripDimension = nullptr,
                    unsigned bitFlags = 0, const AcGePoint3d* alternateBasePoint = nullptr);

    // Returns a reference to the member, so a reference kept by the caller shows later
    // setGripPoint calls and must not outlive this object.
    const AcGePoint3d& gripPoint() const { return m_point; }
    void setGripPoint(const AcGePoint3d& point) { m_point = point; }
    // An untyped pointer that is stored and returned as given; the caller has to know the real
    // type to cast it back.
    void* appData() const { return m_appData; }
    void setAppData(void* appData) { m_appData = appData; }

    // This and the other callback getters return null when nothing was set, so test the result
    // before calling through it.
    GripOperationPtr hotGripFunc() const { return m_hotGrip; }
    void setHotGripFunc(GripOperationPtr f) { m_hotGrip = f; }
    GripOperationPtr hoverFunc() const { return m_hover; }
    void setHoverFunc(GripOperationPtr f) { m_hover = f; }
    GripRtClkHandler rtClk() const { return m_rtClk; }
    void setRtClk(GripRtClkHandler f) { m_rtClk = f; }
    GripWorldDrawPtr worldDraw() const { return m_worldDraw; }
    void setWorldDraw(GripWorldDrawPtr f) { m_worldDraw = f; }
    GripViewportDrawPtr viewportDraw() const { return m_viewportDraw; }
    void setViewportDraw(GripViewportDrawPtr f) { m_viewportDraw = f; }
    GripOpStatusPtr gripOpStatFunc() const { return m_opStatus; }
    void setGripOpStatFunc(GripOpStatusPtr f) { m_opStatus = f; }
    GripToolTipPtr toolTipFunc() const { return m_toolTip; }
    void setToolTipFunc(GripToolTipPtr f) { m_toolTip = f; }
    GripDimensionPtr hoverDimensionFunc() const { return m_hoverDimension; }
    void setHoverDimensionFunc(GripDimensionPtr f) { m_hoverDimension = f; }
    GripDimensionPtr hotGripDimensionFunc() const { return m_hotGripDimension; }
    void setHotGripDimensionFunc(GripDimensionPtr f) { m_hotGripDimension = f; }

    // The point the rubber band and the drag start from instead of the grip point; null: none.
    // The grip data keeps its own copy.
    const AcGePoint3d* alternateBasePoint() const { return m_hasAlternateBase ? &m_alternateBase : nullptr; }
    // Null removes the alternate point. Changing the grip point leaves the alternate one as it is.
    void setAlternateBasePoint(const AcGePoint3d* point);

    // AcDbGripOperations::GripDataFlags.
    unsigned bitFlags() const { return m_bitFlags; }
    // Overwrites every flag at once, including those set through the named setters below; to
    // change one option and keep the rest, use its own setter.
    void setBitFlags(unsigned flags) { m_bitFlags = flags; }
    // Each named getter masks out its own bit, so the answer does not depend on the other options.
    bool skipWhenShared() const { return (m_bitFlags & AcDbGripOperations::kSkipWhenShared) != 0; }
    void setSkipWhenShared(bool on) { setFlag(AcDbGripOperations::kSkipWhenShared, on); }
    bool isRubberBandLineDisabled() const
    {
        return (m_bitFlags & AcDbGripOperations::kDisableRubberBandLine) != 0;
    }
    void disableRubberBandLine(bool on) { setFlag(AcDbGripOperations::kDisableRubberBandLine, on); }
    bool areModeKeywordsDisabled() const
    {
        return (m_bitFlags & AcDbGripOperations::kDisableModeKeywords) != 0;
    }
    void disableModeKeywords(bool on) { setFlag(AcDbGripOperations::kDisableModeKeywords, on); }
    bool drawAtDragImageGripPoint() const
    {
        return (m_bitFlags & AcDbGripOperations::kDrawAtDragImageGripPoint) != 0;
    }
    void setDrawAtDragImageGripPoint(bool on) { setFlag(AcDbGripOperations::kDrawAtDragImageGripPoint, on); }
    bool triggerGrip() const { return (m_bitFlags & AcDbGripOperations::kTriggerGrip) != 0; }
    void setTriggerGrip(bool on) { setFlag(AcDbGripOperations::kTriggerGrip, on); }
    bool forcedPickOn() const { return (m_bitFlags & AcDbGripOperations::kTurnOnForcedPick) != 0; }
    void setForcedPickOn(bool on) { setFlag(AcDbGripOperations::kTurnOnForcedPick, on); }
    bool mapGripHotToRtClk() const { return (m_bitFlags & AcDbGripOperations::kMapGripHotToRtClk) != 0; }
    void setMapGripHotToRtClk(bool on) { setFlag(AcDbGripOperations::kMapGripHotToRtClk, on); }

private:
    // Sets or clears the given bit and keeps the others: with bits 5 (binary 101), turning flag 4
    // off leaves 1, and turning it on again gives 5. Repeating a call changes nothing.
    void setFlag(unsigned flag, bool on) { m_bitFlags = on ? (m_bitFlags | flag) : (m_bitFlags & ~flag); }

    AcGePoint3d m_point;
    // Not released here, as the class declares no destructor; copying the grip data copies only
    // the pointer.
    void* m_appData = nullptr;
    GripOperationPtr m_hotGrip = nullptr;
    GripOperationPtr m_hover = nullptr;
    GripRtClkHandler m_rtClk = nullptr;
    GripWorldDrawPtr m_worldDraw = nullptr;
    GripViewportDrawPtr m_viewportDraw = nullptr;
    GripOpStatusPtr m_opStatus = nullptr;
    GripToolTipPtr m_toolTip = nullptr;
    GripDimensionPtr m_hoverDimension = nullptr;
    GripDimensionPtr m_hotGripDimension = nullptr;
    unsigned m_bitFlags = 0;
    // Needed because m_alternateBase holds some point even when none was given, so its coordinates
    // cannot say whether it counts. With a flag in place of a stored pointer, a copied object
    // returns the address of its own point and not that of the source.
    bool m_hasAlternateBase = false;
    AcGePoint3d m_alternateBase;
};
