#pragma once
// A protective casing laid around the pipe or cable of one segment of a utility line: the
// stretch of the segment it covers, as two distances along the plan route from the segment's
// start vertex, and the bulge of that stretch. Its segment record owns it and files it.
//
// Drawing. In plan the casing's outline runs at w on both sides of the line: the net's casing
// width (paper units, times the output scale k), plus half the pipe line width times the
// linetype scale L and k when the net widens casings by its line width, plus (n - 1) pipe line
// widths times L and k when it draws parallel pipes (n the larger of the segment's pipe and
// cable counts). The net's casing type chooses the outline: 0 closed, 1 sides with ticks
// turned 45 degrees away, 2 sides with ticks straight out, 3 the two sides only. In 3-D a
// tube of radius 0.75 x pipe diameter (a physical size, not scaled) lies on the pipe's axis
// between the casing's ends.
//
// Filing (inside the segment record): Int16 version 1, Int32 id, Double start distance,
// Double end distance, Double bulge, Double pipe width. A net read with a filing version
// below 6 stored no version item (read as 0). A version above 1 answers eMakeMeProxy (301)
// and changes nothing.

#include "VdNetObjectsExport.h"

#include "VdObGripType.h"

#include "db/AcDb.h"
#include "db/AcDbArrays.h"
#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbPolyline;
class AcGiWorldDraw;
class VdDbNet;
class VdDbSegmentInfo;

class VD_NETOBJECTS_API VdDbCase
{
public:
    explicit VdDbCase(VdDbSegmentInfo* ownerSegment);
    VdDbCase(const VdDbCase& source) = default;
    VdDbCase& operator=(const VdDbCase& source) = default;
    virtual ~VdDbCase();

    // Both return 1 (nothing drawn without an owner segment in a net).
    virtual int draw2d(AcGiWorldDraw* draw) const;
    virtual int draw3d(AcGiWorldDraw* draw) const;
    // Appends the start and end grips (arrows, kind 3) and the middle grip (diamond, kind 4),
    // each with the casing's id; the optional lists may be null. 1.
    virtual int getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes = nullptr,
                              AcGeVector2dArray* directions = nullptr, AcDbIntArray* kinds = nullptr,
                              AcDbIntArray* ids = nullptr) const;
    // Grip index modulo 3: 0 moves the start along the segment (not before its start vertex),
    // 1 the end, 2 both, only while both stay on the segment. 0 without an owner segment,
    // else 1.
    virtual int moveGripPoint(int index, const AcGeVector3d& offset);
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // 1 when the point lies in the plane Z = 0 inside the closed outline.
    virtual int isInside(const AcGePoint3d& point) const;
    // The nearest point of the outline with straight sides.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& point, AcGePoint3d& closest) const;

    // The casing's ends on the line, at the pipe's bottom elevation; the origin without an
    // owner segment in a net.
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;

    // Owner segment, both distances and the bulge; id, pipe width and version stay.
    void copyFrom(const VdDbCase* other);

    Adesk::UInt32 id() const { return m_nId; }
    void setId(Adesk::UInt32 id) { m_nId = id; }
    VdDbSegmentInfo* ownerSegment() const { return m_pOwnerSegment; }
    void setOwnerSegment(VdDbSegmentInfo* segment) { m_pOwnerSegment = segment; }
    double startDist() const { return m_dStartDist; }
    void setStartDist(double dist) { m_dStartDist = dist; }
    double endDist() const { return m_dEndDist; }
    void setEndDist(double dist) { m_dEndDist = dist; }
    double bulge() const { return m_dBulge; }
    void setBulge(double bulge) { m_dBulge = bulge; }
    double pipeWidth() const { return m_dPipeWidth; }
    void setPipeWidth(double width) { m_dPipeWidth = width; }
    short versionVdDbCase() const { return m_nVersion; }

protected:
    // The corners of the outline: c1 to c2 one side, c4 to c3 the other, c1 and c4 at the
    // start. 0 without an owner segment in a net.
    int getCorners(AcGePoint2d& c1, AcGePoint2d& c2, AcGePoint2d& c3, AcGePoint2d& c4) const;
    // The distance along the segment that moving p to q covers (q taken to the segment).
    double getDistForPnt(const AcGePoint3d& p, const AcGePoint3d& q) const;

private:
    const VdDbNet* net() const;
    // The segment's index in its net and the distance of its start vertex along the line.
    bool segmentStart(int& index, double& distance) const;
    AcGePoint3d pointAtDist(double along) const;
    // The distance of the outline from the line.
    double outlineOffset() const;
    // The closed outline (kind 0) in the plane Z = 0; bulged sides unless straight.
    void outline(AcDbPolyline& line, bool straight) const;

    Adesk::UInt32 m_nId = 0;
    VdDbSegmentInfo* m_pOwnerSegment = nullptr; // not owned
    double m_dStartDist = 0.0;
    double m_dEndDist = 0.0;
    double m_dBulge = 0.0;
    double m_dPipeWidth = 0.0;
    short m_nVersion = 1;
};
