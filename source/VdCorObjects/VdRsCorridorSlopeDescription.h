#pragma once
// A corridor slope description: one slope of a corridor, the face between two edges traced
// through the design sections, for slope hatching. Each edge (Min the first, Max the second)
// has its point codes and says on which side of the alignment and in which counting order its
// point is picked in every section, and which point in that order. It lives by value in the
// corridor data of an alignment, its owner object (read and write checks go there), and lists
// the intervals it covers by interval number in station order, each with its implicit-stations
// flag.
//
// Filing: version 1 (UInt32); name, description (strings); the interval numbers and then the
// implicit-station flags, each list a count (UInt32) and its values (UInt32); direction type,
// link priority (Int32); style (hard pointer); auto update (Boolean); then per edge, Min first,
// its codes (count UInt32, strings), side, counting order and point number (Int32). A newer
// version answers 301; a count the filer cannot hold, or a flag list of another length than the
// number list, refuses the record; a refused or cut read leaves the record as it was.

#include "VdCorObjectsExport.h"

#include "VdCrCoveredIntervalList.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCorridorData;
class VdRsCorridorPoint;

class VD_COROBJECTS_API VdRsCorridorSlopeDescription : public VdRsObject, public VdCrCoveredIntervalList
{
public:
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    enum DirectionType : int
    {
        kDirectionBoth = 0,
        kDirectionLeft = 1, // negative offsets only
        kDirectionRight = 2 // offsets of 0 or more only
    };
    // The counting order of an edge's point within a section's sorted points, 0 to 3.
    enum SlopeCalculateDirection : int
    {
        kCalculateDirection0 = 0,
        kCalculateDirection1 = 1,
        kCalculateDirection2 = 2,
        kCalculateDirection3 = 3
    };
    // Kept, copied and filed only.
    enum LinkPriority : int
    {
        kPriorityUpper = 0,
        kPriorityLower = 1
    };

    // The corridor data is both the owner object and the corridor the name is unique in.
    explicit VdRsCorridorSlopeDescription(VdDbCorridorData* data = nullptr);
    // Every field, the corridor data pointer included.
    VdRsCorridorSlopeDescription(const VdRsCorridorSlopeDescription& source);
    VdRsCorridorSlopeDescription& operator=(const VdRsCorridorSlopeDescription& source);
    ~VdRsCorridorSlopeDescription() override;

    // A corridor data owner (of that class or derived) becomes the corridor data as well.
    void setOwnerDbObject(AcDbObject* owner) override;
    // No check.
    VdDbCorridorData* corridorData() const { return m_corridorData; }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    CString name() const;
    // The same name again changes nothing; with a corridor data, a name any of its slope
    // descriptions has (this one included) becomes the given text + " (k)", k = 1, 2, ...
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    int autoUpdate() const;
    void setAutoUpdate(int update);

    // --- The codes of each edge. A code outside the list reads as ""; setting one inserts it
    // at that position (0 to the count), moving the later codes up; other positions change
    // nothing, as does removing one outside the list ---
    int numSlopeCodesMin() const;
    CString slopeCodeMinAt(int index) const;
    void setSlopeCodeMinAt(int index, const CString& code);
    void appendSlopeCodeMin(const CString& code);
    void appendSlopeCodeMin(const AcArray<CString>& codes);
    void removeSlopeCodeMinAt(int index);
    void removeAllSlopeCodesMin();
    int numSlopeCodesMax() const;
    CString slopeCodeMaxAt(int index) const;
    void setSlopeCodeMaxAt(int index, const CString& code);
    void appendSlopeCodeMax(const CString& code);
    void appendSlopeCodeMax(const AcArray<CString>& codes);
    void removeSlopeCodeMaxAt(int index);
    void removeAllSlopeCodesMax();

    // --- The point of each edge ---
    DirectionType slopeDirectionTypeMin() const;
    void setSlopeDirectionTypeMin(DirectionType type);
    SlopeCalculateDirection slopeCalculateDirectionMin() const;
    void setSlopeCalculateDirectionMin(SlopeCalculateDirection direction);
    int slopeLineNumberMin() const;
    void setSlopeLineNumberMin(int number);
    DirectionType slopeDirectionTypeMax() const;
    void setSlopeDirectionTypeMax(DirectionType type);
    SlopeCalculateDirection slopeCalculateDirectionMax() const;
    void setSlopeCalculateDirectionMax(SlopeCalculateDirection direction);
    int slopeLineNumberMax() const;
    void setSlopeLineNumberMax(int number);

    // --- Covered intervals: the calls of VdCrCoveredIntervalList ---

    // --- Slope drawing (VdRsCorridorSlopeDescriptionDraw.cpp) ---
    // Adds the slope's edge lines (3-D polylines) and strokes from the higher edge toward the
    // lower one to model space of the corridor data's drawing, on the layer named after the
    // description and the style's prefix, styled by the description's slope style.
    void drawSlope() const;

protected:
    // --- Slope drawing: helpers (VdRsCorridorSlopeDescriptionDraw.cpp) ---
    // The lines of the first edge (isMin non-zero: the Min codes and settings) or of the second
    // through the covered intervals' design sections and imaginary sections at their implicit
    // stations, in drawing coordinates; a section without a point for the edge splits the line.
    // The list is emptied first (the arrays it held are not deleted); every line is a new array
    // the caller deletes. maxAbsOffset, when given, receives the largest |offset| of the points
    // taken (0 for none). Reads the corridor data only: it may be open for read.
    void createCharacteristicLinesForSlope(AcArray<AcArray<AcGePoint3d>*>& lines, int isMin,
                                           double* maxAbsOffset) const;
    // The edge's point among a section's sorted points (left: negative offsets, ascending;
    // right: the others, descending), by the edge's side, counting order and position; null
    // when the settings or the position pick none. The point stays its section's.
    VdRsCorridorPoint* getPointForSlopeFromOneSection(const AcArray<VdRsCorridorPoint*>& left,
                                                      const AcArray<VdRsCorridorPoint*>& right, int isMin) const;
    // 1 when the station lies within (ends included) a covered interval, still held by the
    // corridor data, whose sections are interpolated; else 0 (also without a corridor data).
    int isInterpolated(double station) const;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void checkCoveredRead() const override { assertReadEnabled(); }
    void checkCoveredWrite() override { assertWriteEnabled(); }
    VdDbCorridorData* coveredCorridorData() const override { return m_corridorData; }

    CString m_name;
    CString m_description;
    VdDbCorridorData* m_corridorData = nullptr; // not owned
    DirectionType m_directionType = kDirectionBoth;
    LinkPriority m_priorityLink = kPriorityUpper;
    AcDbObjectId m_styleId;
    int m_autoUpdate = 1;
    AcArray<CString> m_slopeCodesMin;
    DirectionType m_slopeDirectionTypeMin = kDirectionBoth;
    SlopeCalculateDirection m_slopeCalculateDirectionMin = kCalculateDirection2;
    int m_slopeLineNumberMin = 0;
    AcArray<CString> m_slopeCodesMax;
    DirectionType m_slopeDirectionTypeMax = kDirectionBoth;
    SlopeCalculateDirection m_slopeCalculateDirectionMax = kCalculateDirection2;
    int m_slopeLineNumberMax = 0;
};
