#pragma once
// A protective casing laid around the pipe or cable of one segment of a utility line: the
// stretch of the segment it covers, as two distances along the plan route from the segment's
// start vertex, and the bulge of that stretch. Its segment record owns it and files it.
//
// Filing (inside the segment record): Int16 version 1, Int32 id, Double start distance,
// Double end distance, Double bulge, Double pipe width. A net read with a filing version
// below 6 stored no version item (read as 0). A version above 1 answers eMakeMeProxy (301)
// and changes nothing.

#include "VdNetObjectsExport.h"

#include "db/AcDb.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdDbSegmentInfo;

class VD_NETOBJECTS_API VdDbCase
{
public:
    explicit VdDbCase(VdDbSegmentInfo* ownerSegment);
    VdDbCase(const VdDbCase& source) = default;
    VdDbCase& operator=(const VdDbCase& source) = default;
    virtual ~VdDbCase();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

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

private:
    Adesk::UInt32 m_nId = 0;
    VdDbSegmentInfo* m_pOwnerSegment = nullptr; // not owned
    double m_dStartDist = 0.0;
    double m_dEndDist = 0.0;
    double m_dBulge = 0.0;
    double m_dPipeWidth = 0.0;
    short m_nVersion = 1;
};
