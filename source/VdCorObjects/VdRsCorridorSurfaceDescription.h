#pragma once
// A corridor surface description: which intervals of a corridor make up one corridor surface
// and how its outline and lines are taken. It lives by value in the corridor data of an
// alignment, which is its owner object (read and write checks go there) and whose alignment
// names the surface.
//
// The record: name (unique among the corridor data's surface descriptions), free text, style,
// the selected codes of the points and links that make up the surface, the covered intervals
// (by interval number, in station order, each with its implicit-stations flag), the boundary,
// side and link-priority settings, the different-type-links switch and two flags kept for the
// calling module (draw breaklines, auto update).
//
// Filing: version 1 (UInt32); name, description (strings); the interval numbers and then the
// implicit-station flags, each list a count (UInt32) and its values (UInt32); the codes, a count
// (UInt32) and per code its text (string), two flags (Boolean) and code type (Int32); draw
// breaklines (Boolean), style (hard pointer), auto update (Boolean), boundary, direction and
// link priority (Int32), use different type links (Boolean). A code's fifth member is not
// filed. A newer version answers 301; a count the filer cannot hold, or a flag list of another
// length than the number list, refuses the record; a refused or cut read leaves the record as
// it was.

#include "VdCorObjectsExport.h"

#include "VdCrSelectedCode.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class VdDbCorridorData;

class VD_COROBJECTS_API VdRsCorridorSurfaceDescription : public VdRsObject
{
public:
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;

    enum BoundaryType : int
    {
        kBoundaryOutermost = 0, // the outermost points of every section
        kBoundaryByCodes = 1    // the outermost points carrying a selected code
    };
    enum DirectionType : int
    {
        kDirectionBoth = 0,
        kDirectionLeft = 1, // negative offsets only
        kDirectionRight = 2 // offsets of 0 or more only
    };
    enum LinkPriority : int
    {
        kPriorityUpper = 0, // of overlapping links the upper one wins
        kPriorityLower = 1
    };

    // The corridor data is both the owner object and the corridor the name is unique in.
    explicit VdRsCorridorSurfaceDescription(VdDbCorridorData* data = nullptr);
    // No owner, then every field, the corridor data pointer included.
    VdRsCorridorSurfaceDescription(const VdRsCorridorSurfaceDescription& source);
    VdRsCorridorSurfaceDescription& operator=(const VdRsCorridorSurfaceDescription& source);
    ~VdRsCorridorSurfaceDescription() override;

    // A corridor data owner (of that class or derived) becomes the corridor data as well.
    void setOwnerDbObject(AcDbObject* owner) override;
    // No check.
    VdDbCorridorData* corridorData() const { return m_corridorData; }

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    CString name() const;
    // The same name again changes nothing; with a corridor data, a name any of its surface
    // descriptions has (this one included) becomes the given text + " (k)", k = 1, 2, ...
    void setName(const CString& name);
    // Stores the name as given.
    void setNameNoCheck(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    int drawBreaklines() const;
    void setDrawBreaklines(int draw);
    BoundaryType boundaryType() const;
    void setBoundaryType(BoundaryType type);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(int use);

    // --- Selected codes ---
    int numCodes() const;
    // A valid position expected.
    const VdCrSelectedCode& getCodeAt(int index) const;
    // Empties the array, then appends every code in order.
    void getCodes(AcArray<VdCrSelectedCode>& codes) const;
    // Overwrites the code whole (all five members); a position outside the list changes
    // nothing, as it does for removeCodeAt.
    void setCodeAt(int index, const VdCrSelectedCode& code);
    void appendCode(const VdCrSelectedCode& code);
    void appendCode(const AcArray<VdCrSelectedCode>& codes);
    void removeCodeAt(int index);
    void removeAllCodes();

    // --- Covered intervals ---
    // Plain reads by position (a valid position expected).
    int intervalCount() const;
    int intervalNumberAt(int index) const;
    int useImplicitStationsAt(int index) const;
    // 1 when the number is listed, else 0.
    int isIntervalExists(int number) const;
    // The flag of the first position holding the number, 0 when none does. No check.
    int useImplicitStationsAtNumber(int number) const;
    // Sets the flag at every position holding the number.
    void setUseImplicitStationsAtNumber(int number, int useImplicitStations);
    // Lists the corridor data's interval of that number before the first listed interval that
    // starts at or beyond its end, else last; a number already listed, or one the corridor data
    // does not hold, changes nothing.
    void addInterval(int number, int useImplicitStations);
    // A position outside the list changes nothing.
    void removeIntervalAt(int index);
    // The first position holding the number; nothing when none does.
    void removeIntervalAtNumber(int number);
    // Drops every listed number (with its flag) whose interval the corridor data no longer holds.
    void updateIntervals();
    // The alignment's sample lines within the covered intervals that the corridor data still
    // holds, in the alignment's order; none without a corridor data. Reads the corridor data
    // only: it may be open for read.
    AcArray<AcDbObjectId> getSampleLines() const;

protected:
    // Whether the station lies within (ends included) a covered interval, still held by the
    // corridor data, whose sections are interpolated; false without a corridor data. Reads the
    // corridor data only: it may be open for read.
    bool isInterpolated(double station) const;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    CString m_description;
    VdDbCorridorData* m_corridorData = nullptr; // not owned
    AcArray<int> m_intervalNumbers;
    AcArray<int> m_useImplicitStations; // parallel to the numbers
    AcArray<VdCrSelectedCode> m_codes;
    int m_drawBreaklines = 0;
    AcDbObjectId m_styleId;
    BoundaryType m_boundaryType = kBoundaryOutermost;
    DirectionType m_directionType = kDirectionBoth;
    LinkPriority m_priorityLink = kPriorityUpper;
    int m_autoUpdate = 1;
    int m_useDifferentTypeLinks = 1;
};
