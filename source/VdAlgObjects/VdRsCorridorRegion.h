#pragma once
// One region of a plan corridor: a numbered, named piece that holds coded 3-D polylines and
// coded surfaces (owned, in order), a copy of an alignment plan along which the slope strokes
// of its surfaces are placed (without owner), its own style set mapping codes to styles
// (owned, not in a database) and a visibility switch. Every polyline and surface has the region
// as its owner region and the region's owner as its owner; so does the style set.
//
// Filing: version (UInt32, 1); number (Int32); name, description (strings); visibility
// (Boolean); the polyline count (Int32) and each polyline; the surface count (Int32) and each
// surface; the plan; the style set (its whole filing). A stored version 0 reads nothing more
// (the lists and the plan emptied); a newer one is refused with eMakeMeProxy. A child that
// fails to read ends the read with its status and the region keeps what it held.

#include "VdAlgObjectsExport.h"
#include "VdRsObject.h"

#include "VdRsAlignmentPlan.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbExtents;
class AcGiWorldDraw;
class VdDbCorridor;
class VdDbCorridorStyleSet;
class VdRsCorridorPolyline;
class VdRsCorridorSurface;

class VD_ALGOBJECTS_API VdRsCorridorRegion : public VdRsObject
{
    friend class VdDbCorridor;
    friend class VdRsCorridorPolyline;
    friend class VdRsCorridorSurface;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // A region whose style set points at the standard corridor styles of the working database
    // (through the owner, which must be open for write, or null).
    explicit VdRsCorridorRegion(AcDbObject* owner = nullptr);
    // Its own style set (no owner, no defaults), then assignment.
    VdRsCorridorRegion(const VdRsCorridorRegion& source);
    // Number, name, description, visibility, copies of the polylines and surfaces, the plan and
    // the style set's entries; the owner stays.
    VdRsCorridorRegion& operator=(const VdRsCorridorRegion& source);
    ~VdRsCorridorRegion() override;

    // Stores the owner and hands it to every polyline, surface and the style set.
    void setOwnerDbObject(AcDbObject* owner) override;

    int number() const;
    void setNumber(int number);
    CString name() const;
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    VdDbCorridor* ownerCorridor() const;
    int visibility() const;
    void setVisibility(int visibility);

    // Indexes are not range-checked.
    int polylineCount() const;
    VdRsCorridorPolyline* polylineAt(int index) const;
    // Takes the polyline over; answers its index.
    int polylineAppend(VdRsCorridorPolyline* polyline);
    void polylineRemoveAt(int index);
    // No write check (the destructor, assignment and reading use it).
    void polylineRemoveAll();
    int polylineContains(const CString& name) const;
    int surfaceCount() const;
    VdRsCorridorSurface* surfaceAt(int index) const;
    int surfaceAppend(VdRsCorridorSurface* surface);
    void surfaceRemoveAt(int index);
    void surfaceRemoveAll();
    int surfaceContains(const CString& name) const;

    VdRsAlignmentPlan& alignPlan();
    const VdRsAlignmentPlan& alignPlan() const;
    VdDbCorridorStyleSet& styleSet();
    const VdDbCorridorStyleSet& styleSet() const;

    // The union of the extents of the polylines and surfaces that have any; eInvalidExtents
    // without any.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
    // Nothing when hidden; else the polylines (selection markers 1, 2, ...) and the surfaces
    // (marker 2147483647).
    void draw(AcGiWorldDraw* context) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    struct ForReading
    {
    };
    // A region about to be read: its style set gets no defaults, so nothing is opened; the
    // stream carries the set.
    VdRsCorridorRegion(AcDbObject* owner, ForReading);

    int m_number = -1;
    CString m_name;
    CString m_description;
    int m_visibility = 1;
    AcArray<VdRsCorridorPolyline*> m_polylines; // owned
    AcArray<VdRsCorridorSurface*> m_surfaces;   // owned
    VdRsAlignmentPlan m_plan;
    VdDbCorridorStyleSet* m_pStyleSet = nullptr; // owned
};
