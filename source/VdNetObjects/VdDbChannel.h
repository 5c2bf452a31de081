#pragma once
// The channel (duct or trough) in which one segment of a utility line is laid: inner width,
// height and wall thickness (data for the command modules) and a bulge (kept in memory only).
// Every segment record embeds one and draws it only while its in-channel flag is set.
//
// Filing (inside the segment record): Int16 version 1, Int32 id, Double width, Double height,
// Double thickness. A channel without an owner segment reads nothing; a net read with a
// filing version below 6 stored no version item (read as 0). A version above 1 answers
// eMakeMeProxy (301) and changes nothing.

#include "VdNetObjectsExport.h"

#include "db/AcDb.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdDbSegmentInfo;

class VD_NETOBJECTS_API VdDbChannel
{
public:
    VdDbChannel();
    explicit VdDbChannel(VdDbSegmentInfo* ownerSegment);
    VdDbChannel(const VdDbChannel& source) = default;
    VdDbChannel& operator=(const VdDbChannel& source) = default;
    virtual ~VdDbChannel();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // Owner segment, width, height and thickness; id, bulge and version stay.
    void copyFrom(const VdDbChannel* other);

    Adesk::UInt32 id() const { return m_nId; }
    // Channel ids are given by reading only: the setter changes nothing.
    void setId(Adesk::UInt32) {}
    VdDbSegmentInfo* ownerSegment() const { return m_pOwnerSegment; }
    void setOwnerSegment(VdDbSegmentInfo* segment) { m_pOwnerSegment = segment; }
    double bulge() const { return m_dBulge; }
    void setBulge(double bulge) { m_dBulge = bulge; }
    double width() const { return m_dWidth; }
    void setWidth(double width) { m_dWidth = width; }
    double height() const { return m_dHeight; }
    void setHeight(double height) { m_dHeight = height; }
    double thickness() const { return m_dThickness; }
    void setThickness(double thickness) { m_dThickness = thickness; }
    short versionVdDbChannel() const { return m_nVersion; }

private:
    Adesk::UInt32 m_nId = 0;
    VdDbSegmentInfo* m_pOwnerSegment = nullptr; // not owned
    double m_dBulge = 0.0;
    double m_dWidth = 1.0;
    double m_dHeight = 1.0;
    double m_dThickness = 0.05;
    short m_nVersion = 1;
};
