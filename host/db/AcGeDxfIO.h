#pragma once
// Filing of geometry values through a DXF filer. Each outFields writes (group code, value)
// items and each inFields reads them back, answering the filer's status.
//
// Groups: points 10, vectors 11 (a 2D value has z 0 and reads back without it); arrays a
// count in 90, then the elements (points 10, vectors 11, reals 40, integers 91); line
// segments 10 start and 11 end; 2D arcs 10 centre, 40 radius, 50 start and 51 end angle,
// 11 reference vector, 290 clockwise; 3D arcs 10 centre, 210 normal, 11 reference vector, 40
// radius, 50 and 51 angles; polylines as their point array; matrices 40 per entry, row by
// row; composite curves a count in 90, then per piece 280 kind (1 line segment, 2 arc,
// 3 polyline) and the piece.
//
// A reader that meets another group pushes it back and sets eInvalidDxfCode with the message
// "\nError: expected group code %d"; the end of the data sets eEndOfFile. Readers replace the
// value they are given.

#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"

class AcDbDxfFiler;
class AcGePoint2d;
class AcGePoint3d;
class AcGeVector2d;
class AcGeVector3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGePolyline2d;
class AcGePolyline3d;
class AcGeMatrix2d;
class AcGeMatrix3d;
class AcGeCompositeCurve2d;
class AcGeCompositeCurve3d;

class AcGeDxfIO
{
public:
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint2dArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePoint3dArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector2dArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeVector3dArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeDoubleArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeIntArray& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeLineSeg2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeLineSeg3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeCircArc2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeCircArc3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePolyline2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGePolyline3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeMatrix2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeMatrix3d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeCompositeCurve2d& value);
    static Acad::ErrorStatus outFields(AcDbDxfFiler* filer, const AcGeCompositeCurve3d& value);

    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint2dArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePoint3dArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector2dArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeVector3dArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeDoubleArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeIntArray& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeLineSeg2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeLineSeg3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeCircArc2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeCircArc3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePolyline2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGePolyline3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeMatrix2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeMatrix3d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeCompositeCurve2d& value);
    static Acad::ErrorStatus inFields(AcDbDxfFiler* filer, AcGeCompositeCurve3d& value);
};
