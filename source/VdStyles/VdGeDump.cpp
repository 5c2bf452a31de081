#include "VdGeDump.h"

VdGeDump::VdGeDump() = default;
VdGeDump::~VdGeDump() = default;

void VdGeDump::dumpPoint(const AcGePoint3d& /*point*/, unsigned short /*number*/) {}
void VdGeDump::dumpPoint(const AcGePoint2d& /*point*/, unsigned short /*number*/) {}
void VdGeDump::dumpPolyline(const AcGePoint3dArray& /*points*/, unsigned short /*number*/) {}
void VdGeDump::dumpPolyline(const AcGePolyline2d& /*polyline*/, unsigned short /*number*/) {}
void VdGeDump::dumpPolyline(const AcGePolyline3d& /*polyline*/, unsigned short /*number*/) {}
void VdGeDump::dumpPolyline(const AcDbPolyline* /*polyline*/, unsigned short /*number*/) {}
void VdGeDump::dumpLine(const AcGeLineSeg2d& /*line*/, unsigned short /*number*/) {}
void VdGeDump::dumpLine(const AcGeLineSeg3d& /*line*/, unsigned short /*number*/) {}
