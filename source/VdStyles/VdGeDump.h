#pragma once
// Debug dump entry points of the geometric helpers. Every one of them does nothing: they stay
// so that callers may leave their dump calls in place.

#include "VdStylesExport.h"

#include "ge/AcGeArrays.h"

class AcDbPolyline;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGePolyline2d;
class AcGePolyline3d;

class VD_STYLES_API VdGeDump
{
public:
    VdGeDump();
    ~VdGeDump();

    static void dumpPoint(const AcGePoint3d& point, unsigned short number);
    static void dumpPoint(const AcGePoint2d& point, unsigned short number);
    static void dumpPolyline(const AcGePoint3dArray& points, unsigned short number);
    static void dumpPolyline(const AcGePolyline2d& polyline, unsigned short number);
    static void dumpPolyline(const AcGePolyline3d& polyline, unsigned short number);
    static void dumpPolyline(const AcDbPolyline* polyline, unsigned short number);
    static void dumpLine(const AcGeLineSeg2d& line, unsigned short number);
    static void dumpLine(const AcGeLineSeg3d& line, unsigned short number);
};
