#pragma once
// A corridor surface description: which intervals of a corridor make up one corridor surface
// and how its outline and lines are taken. It lives by value in the corridor data of an
// alignment, which is its owner object (read and write checks go there) and whose alignment
// names the surface.
//
// So far the record holds what the conversion of a legacy surface description at drawing load
// sets: name (unique among the corridor data's surface descriptions), free text, style,
// boundary, side and link-priority settings, the selected codes, the different-type-links
// switch and the covered intervals (by interval number, in station order, each with its
// implicit-stations flag). The surface computations and the filing come with the rest of the
// corridor model.

#include "VdCorObjectsExport.h"

#include "VdCrSelectedCode.h"
#include "VdRsObject.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdDbCorridorData;

class VD_COROBJECTS_API VdRsCorridorSurfaceDescription : public VdRsObject
{
public:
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

    CString name() const;
    // The same name again changes nothing; with a corridor data, a name any of its surface
    // descriptions has (this one included) becomes the given text + " (k)", k = 1, 2, ...
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    BoundaryType boundaryType() const;
    void setBoundaryType(BoundaryType type);
    DirectionType directionType() const;
    void setDirectionType(DirectionType type);
    LinkPriority priorityLink() const;
    void setPriorityLink(LinkPriority priority);
    int useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(int use);

    int numCodes() const;
    // A valid position expected.
    const VdCrSelectedCode& getCodeAt(int index) const;
    void appendCode(const VdCrSelectedCode& code);

    // The covered intervals by position (a valid position expected).
    int intervalCount() const;
    int intervalNumberAt(int index) const;
    int useImplicitStationsAt(int index) const;
    // Lists the corridor data's interval of that number before the first listed interval that
    // starts at or beyond its end, else last; a number already listed, or one the corridor data
    // does not hold, changes nothing.
    void addInterval(int number, int useImplicitStations);

private:
    CString m_name;
    CString m_description;
    VdDbCorridorData* m_corridorData = nullptr; // not owned
    AcArray<int> m_intervalNumbers;
    AcArray<int> m_useImplicitStations; // parallel to the numbers
    AcArray<VdCrSelectedCode> m_codes;
    AcDbObjectId m_styleId;
    BoundaryType m_boundaryType = kBoundaryOutermost;
    DirectionType m_directionType = kDirectionBoth;
    LinkPriority m_priorityLink = kPriorityUpper;
    int m_useDifferentTypeLinks = 1;
};
