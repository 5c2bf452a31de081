#pragma once
// The channel (duct or trough) in which one segment of a utility line is laid: inner width,
// height and wall thickness (data for the command modules) and a bulge (kept in memory only).
// Every segment record embeds one and draws it only while its in-channel flag is set.
//
// Drawing. In plan two side lines run at b on both sides of the segment (the net's channel
// width in paper units times the output scale k, plus half the pipe line width times the
// linetype scale and k when the net widens channels by its line width, plus (n - 1) pipe line
// widths when it draws parallel pipes); they end where they meet the structures at the
// segment's ends, meet the side lines of neighbouring channels in mitres and stop at the axes
// of neighbouring segments. In 3-D two walls and a cover run along the pipe; both drawings take
// their sizes from the net and the segment, not from the channel's own dimensions.
//
// Filing (inside the segment record): Int16 version 1, Int32 id, Double width, Double height,
// Double thickness. A channel without an owner segment reads nothing; a net read with a
// filing version below 6 stored no version item (read as 0). A version above 1 answers
// eMakeMeProxy (301) and changes nothing.

#include "VdNetObjectsExport.h"

#include "db/AcDb.h"
#include "ge/AcGePoint2d.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class VdDbNet;
class VdDbSegmentInfo;

class VD_NETOBJECTS_API VdDbChannel
{
public:
    VdDbChannel();
    explicit VdDbChannel(VdDbSegmentInfo* ownerSegment);
    VdDbChannel(const VdDbChannel& source) = default;
    VdDbChannel& operator=(const VdDbChannel& source) = default;
    virtual ~VdDbChannel();

    // 1, or 0 without drawing when the channel has no owner segment.
    virtual int draw2d(AcGiWorldDraw* draw) const;
    virtual int draw3d(AcGiWorldDraw* draw) const;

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
    // The plan ends of the piece of 3-D route that carries the segment (between a chamber's
    // connection points where one stands); false when there is none.
    static bool pieceEnds(const VdDbNet& net, int segment, AcGePoint2d& start, AcGePoint2d& end);
    // The distance of the side lines from the axis of a segment.
    static double sideOffset(const VdDbNet& net, const VdDbSegmentInfo& segment);

    Adesk::UInt32 m_nId = 0;
    VdDbSegmentInfo* m_pOwnerSegment = nullptr; // not owned
    double m_dBulge = 0.0;
    double m_dWidth = 1.0;
    double m_dHeight = 1.0;
    double m_dThickness = 0.05;
    short m_nVersion = 1;
};
