#pragma once
// One pipe run of a trench segment: which network pipe it is (net name, inscription, segment
// and vertex ids, stations, parameters), where it lies (start and end plan positions whose z
// is the pipe's bottom elevation; ground elevations above both ends), its diameter, and the
// user's bedding height under the pipe, cover height above it, joint kind and work zone (the
// clearance beside the pipe at the trench bottom). Lengths in drawing units (metres).
//
// Filing, version 1: net name, inscription, three ids, stations and parameters, both pipe
// coordinates, diameter, wall width, bedding and cover heights, joint kind, work zone, both
// ground elevations. A newer version is refused with 301; version 0 reads nothing more; a
// refused read leaves the run as it was.

#include "VdNetObjectsExport.h"

#include "VdRsNetTrenchSegment.h"

#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_NETOBJECTS_API VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams : public VdRsObject
{
    friend class VdRsNetTrenchSegment;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Every field; no owner. The caller owns the copy.
    VdRsNetTrenchSegmentParams* getCopy() const;
    // Bedding and cover heights, joint kind and work zone.
    void copyUserParams(const VdRsNetTrenchSegmentParams* other);
    // Swaps start and end of the vertex ids, stations, parameters, pipe coordinates and ground
    // elevations.
    void revert();

    void resetInputParams();
    void resetUserParams();
    void resetAll();

    CString netName() const;
    void setNetName(const CString& name);
    CString pipeInscription() const;
    void setPipeInscription(const CString& text);
    int ownerSegmentId() const;
    void setOwnerSegmentId(int id);
    int startVertexId() const;
    void setStartVertexId(int id);
    int endVertexId() const;
    void setEndVertexId(int id);
    double startStation() const;
    void setStartStation(double value);
    double endStation() const;
    void setEndStation(double value);
    double startParam() const;
    void setStartParam(double value);
    double endParam() const;
    void setEndParam(double value);
    AcGePoint3d startPipeCoordinate() const;
    void setStartPipeCoordinate(const AcGePoint3d& point);
    AcGePoint3d endPipeCoordinate() const;
    void setEndPipeCoordinate(const AcGePoint3d& point);
    double pipeDiameter() const;
    void setPipeDiameter(double value);
    double pipeWallWidth() const;
    void setPipeWallWidth(double value);
    double startElevation() const;
    void setStartElevation(double value);
    double endElevation() const;
    void setEndElevation(double value);
    double pouringHeight() const;
    void setPouringHeight(double value);
    double filingUpHeight() const;
    void setFilingUpHeight(double value);
    JointConnectionType jointConnection() const;
    void setJointConnection(JointConnectionType joint);
    double workZone() const;
    void setWorkZone(double value);

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    ~VdRsNetTrenchSegmentParams() override;

protected:
    VdRsNetTrenchSegmentParams();

private:
    VdRsNetTrenchSegmentParams(const VdRsNetTrenchSegmentParams&) = default;
    VdRsNetTrenchSegmentParams& operator=(const VdRsNetTrenchSegmentParams&) = default;

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_netName;
    CString m_pipeInscription;
    int m_ownerSegmentId = -1;
    int m_startVertexId = -1;
    int m_endVertexId = -1;
    double m_startStation = 0.0;
    double m_endStation = 0.0;
    double m_startParam = 0.0;
    double m_endParam = 1.0;
    AcGePoint3d m_startPipeCoordinate;
    AcGePoint3d m_endPipeCoordinate;
    double m_pipeDiameter = 0.0;
    double m_pipeWallWidth = 0.0;
    double m_startElevation = 0.0;
    double m_endElevation = 0.0;
    double m_pouringHeight = 0.0;
    double m_filingUpHeight = 0.0;
    JointConnectionType m_jointConnection = kJointNone;
    double m_workZone = 0.0;
};
