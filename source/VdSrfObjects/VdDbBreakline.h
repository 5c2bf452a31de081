#pragma once
// A structural line of a TIN surface known by its name: a 3-D polyline with arcs (the vertex
// elevations are the lower heights) plus a breakline type, a number (-1 for none), a
// description and the surface's name.
//
// Types 3 and 4 are faults: every vertex also carries an upper elevation, kept one per vertex
// through every vertex edit and every read (a stream or DXF record without them gives the
// vertex elevation + 0.5). A fault's upper line lies at a negative plan offset (type 3) or a
// positive one (type 4); it draws a side line in plan views and a wall between its lower and
// upper lines in other views. Setting type 1 or 5 puts every vertex at elevation 0. Every
// breakline can label the elevations of its vertices (the objects module's drawing settings
// of its database decide).
//
// Filing: the 3-D polyline, then version (UInt16, 1), number (Int32), type (UInt8),
// description, surface name, and for faults the upper elevations (a double array). DXF:
// subclass marker, 70 version, 90 number, 280 type, 1 description, 2 surface name.

#include "VdDb3dPolyline.h"
#include "VdSrfObjectsExport.h"

#include "mfc/CString.h"

class VD_SRFOBJECTS_API VdDbBreakline : public VdDb3dPolyline
{
public:
    ACRX_DECLARE_MEMBERS(VdDbBreakline);

    enum BreaklineType : Adesk::UInt8
    {
        kStandard = 0,          // vertex elevations used
        kNoElevations = 1,      // every vertex at 0
        kFixedElevations = 2,   // vertex elevations used
        kFaultNegativeSide = 3, // fault, upper side at a negative plan offset
        kFaultPositiveSide = 4, // fault, upper side at a positive plan offset
        kNoElevationsOther = 5  // every vertex at 0
    };

    static constexpr Adesk::UInt16 kCurrentVersionNumber = 1;
    // Answered for an upper elevation or delta of a line that has none.
    static constexpr double kNoUpperElevation = -1e20;
    // The difference between a vertex and the upper elevation a new fault gives it.
    static constexpr double kDefaultFaultHeight = 0.5;

    explicit VdDbBreakline(int type = kStandard);
    // Vertices, elevations, steps, closure and entity properties; type, upper elevations and
    // description. The number becomes -1 and the surface name empty.
    VdDbBreakline(const VdDbBreakline& source);
    ~VdDbBreakline() override;

    // Everything of the source but its entity properties.
    void loadData(const VdDbBreakline& source);

    virtual Adesk::Int32 number() const;
    virtual Acad::ErrorStatus setNumber(Adesk::Int32 number);
    virtual CString description() const;
    virtual Acad::ErrorStatus setDescription(const CString& description);
    virtual CString surfaceName() const;
    virtual Acad::ErrorStatus setSurfaceName(const CString& name);
    virtual Adesk::UInt8 breaklineType() const;
    virtual Acad::ErrorStatus setBreaklineType(Adesk::UInt8 type);
    // Removes the vertex, and for a fault its upper elevation.
    virtual Acad::ErrorStatus removeVertexAt(int index);

    bool isFault() const;
    // Inserts a vertex; a fault also takes the upper elevation at the same index.
    Acad::ErrorStatus addVertexAt(int index, const AcGePoint3d& point, double bulge, double elevationUp);
    using VdDb3dPolyline::addVertexAt;
    void reset(int numVerts) override;
    using VdDb3dPolyline::setPolyline;
    void setPolyline(AcDbPolyline* source) override;

    // Upper elevation and upper minus lower elevation at a vertex; kNoUpperElevation for a
    // line that is no fault or an index outside the vertices.
    double elevationUpAt(int index) const;
    void setElevationUpAt(int index, double elevation);
    double elevationDeltaAt(int index) const;
    // Interpolated along the vertices (after the last vertex of a closed line towards vertex
    // 0); the parameter is held to the line. kNoUpperElevation for a line that is no fault.
    double elevationUpAtParam(double param) const;
    // At the parameter of the nearest point of the plan polyline.
    double elevationUpAtPoint(const AcGePoint3d& point) const;
    // 1 when no vertex lies above its upper elevation (a line that is no fault is valid).
    int isValidFaultElevation() const;
    // The z of every sample point with the upper elevations standing for the vertex ones
    // (empty for a line that is no fault).
    void getSapmleElevationsUp(AcGeDoubleArray& elevations) const;
    // The lower line: one straight vertex per sample point, with this line's entity
    // properties. Answers 1.
    int getDownPolyline(VdDb3dPolyline& line) const;
    // The upper line of a fault at the plan offset (its side given by the type, whatever the
    // sign), its vertices at the interpolated upper elevations, with this line's entity
    // properties. 0 (line emptied, or untouched for a line that is no fault) when it cannot be
    // built.
    int getUpPolyline(VdDb3dPolyline& line, double offset) const;

    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDb3dPolyline::subGetOsnapPoints;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    static bool isFaultType(Adesk::UInt8 type) { return type == kFaultNegativeSide || type == kFaultPositiveSide; }
    // One upper elevation per vertex for a fault (missing ones at the vertex elevation + 0.5,
    // extra ones dropped), none for other types.
    void keepElevationsUpInStep();
    // Makes a new breakline of each plan piece, numbered as the splits number them.
    Acad::ErrorStatus takeSplitPieces(AcDbVoidPtrArray& pieces, AcDbVoidPtrArray& curveSegments) const;
    // The copy's surface name emptied and number -1 (the copy is open for write).
    static void forgetSurface(AcDbObject* clone);

    Adesk::UInt8 m_breaklineType = kStandard;
    AcGeDoubleArray m_elevationsUp;
    Adesk::Int32 m_number = -1;
    CString m_description;
    CString m_surfaceName;
};
