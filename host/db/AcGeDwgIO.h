#pragma once
// Filing of geometry values through a DWG filer. Each outFields writes the value through the
// filer's items and each inFields reads it back, answering the filer's status.
//
// Layouts: points and vectors as the filer's point and vector items; arrays as an Int32
// count, then the elements; line segments as start and end point; 2D arcs as centre,
// radius, start and end angle, reference vector and the clockwise flag (Boolean); 3D arcs as
// centre, normal, reference vector, radius, start and end angle; polylines as their fit point
// array; matrices as their entries (Double) row by row; composite curves as an Int32 count,
// then per piece a UInt8 kind (1 line segment, 2 arc, 3 polyline) and the piece.
//
// Readers replace the value they are given. A negative count or an unknown piece kind sets
// eFilerError; elements are read one at a time, so a damaged count stops at the end of the
// data. Writing a composite with another kind of piece answers eNotApplicable.

#include "ge/AcGeArrays.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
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

class AcGeDwgIO
{
public:
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint2dArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePoint3dArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector2dArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeVector3dArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeDoubleArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeIntArray& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeLineSeg2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeLineSeg3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeCircArc2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeCircArc3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePolyline2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGePolyline3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeMatrix2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeMatrix3d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeCompositeCurve2d& value);
    static Acad::ErrorStatus outFields(AcDbDwgFiler* filer, const AcGeCompositeCurve3d& value);

    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint2dArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePoint3dArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector2dArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeVector3dArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeDoubleArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeIntArray& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeLineSeg3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeCircArc2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeCircArc3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePolyline2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGePolyline3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeCompositeCurve2d& value);
    static Acad::ErrorStatus inFields(AcDbDwgFiler* filer, AcGeCompositeCurve3d& value);
};
