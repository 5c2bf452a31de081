#pragma once
// A corridor slope description: one slope of a corridor, the face between two edges traced
// through the design sections, for slope hatching. Each edge (Min the first, Max the second)
// says on which side of the alignment and in which counting order its point is picked in every
// section, and which point in that order. It lives by value in the corridor data of an
// alignment, its owner object (read and write checks go there), and lists the intervals it
// covers by interval number in station order, each with its implicit-stations flag.
//
// So far the record holds what the conversion of a legacy slope description at drawing load
// sets. The edge codes, the edge lines, the hatching and the filing come with the rest of the
// corridor model.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdDbCorridorData;

class VD_COROBJECTS_API VdRsCorridorSlopeDescription : public VdRsObject
{
public:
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

    // The covered intervals by position (a valid position expected).
    int intervalCount() const;
    int intervalNumberAt(int index) const;
    int useImplicitStationsAt(int index) const;
    // As the surface description's: in station order, a listed or unknown number changes
    // nothing.
    void addInterval(int number, int useImplicitStations);

private:
    CString m_name;
    CString m_description;
    VdDbCorridorData* m_corridorData = nullptr; // not owned
    AcArray<int> m_intervalNumbers;
    AcArray<int> m_useImplicitStations; // parallel to the numbers
    DirectionType m_directionType = kDirectionBoth;
    LinkPriority m_priorityLink = kPriorityUpper;
    AcDbObjectId m_styleId;
    DirectionType m_slopeDirectionTypeMin = kDirectionBoth;
    SlopeCalculateDirection m_slopeCalculateDirectionMin = kCalculateDirection2;
    int m_slopeLineNumberMin = 0;
    DirectionType m_slopeDirectionTypeMax = kDirectionBoth;
    SlopeCalculateDirection m_slopeCalculateDirectionMax = kCalculateDirection2;
    int m_slopeLineNumberMax = 0;
};
