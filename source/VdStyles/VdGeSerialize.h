#pragma once
// Geometric values and arrays written to and read from an MFC archive, one byte layout per
// type, exchanged with outside modules: 32-bit integers and 64-bit doubles little-endian,
// strings as the archive writes a Unicode CString.
//
//   point 2d / 3d          x, y (, z)
//   array of points        count, then the points
//   polyline 2d / 3d       its fit points as an array of points
//   array of int / double  count, then the numbers
//   array of CString       count, then the strings
//   arc 2d                 centre, radius, start and end angle from the X axis, clockwise (int)
//
// Each function stores the value when the archive is storing and replaces it when loading,
// answering 1, or 0 when an element failed. A loaded count must fit in what remains of the
// archive: a larger one throws CArchiveException::endOfFile before anything is allocated and
// leaves the value as it was; a negative count loads an empty array. Read errors of the archive
// itself are its exceptions.

#include "VdStylesExport.h"

#include "ge/AcGeArrays.h"

class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGePoint2d;
class AcGePoint3d;
class AcGePolyline2d;
class AcGePolyline3d;
class CArchive;
class CStringArray;

class VD_STYLES_API VdGeSerialize
{
public:
    static int serialize(CArchive& ar, AcGePoint2d& value);
    static int serialize(CArchive& ar, AcGePoint3d& value);
    static int serialize(CArchive& ar, AcGePoint2dArray& value);
    static int serialize(CArchive& ar, AcGePoint3dArray& value);
    static int serialize(CArchive& ar, AcGePolyline2d& value);
    static int serialize(CArchive& ar, AcGePolyline3d& value);
    static int serialize(CArchive& ar, AcGeIntArray& value);
    static int serialize(CArchive& ar, AcGeDoubleArray& value);
    static int serialize(CArchive& ar, CStringArray& value);
    // Angles are stored from the X axis: an arc whose reference direction is turned from it has
    // both angles shifted by that turn (counter-clockwise arcs) or by a full turn less it
    // (clockwise arcs); it loads back with the X axis as reference direction.
    static int serialize(CArchive& ar, AcGeCircArc2d& value);
    // A 3-D arc has no layout: nothing is written or read and the answer is 0.
    static int serialize(CArchive& ar, AcGeCircArc3d& value);
};
