/*
 * Turns geometry values into DXF group items and back, through a filer that carries both the data
 * position and the error status. The public overloads are thin: points, vectors and arrays go to
 * small item helpers chosen by overload, curves and matrices list their own items, and composite
 * curves go to templates that call back into the public overloads for their pieces. Groups are
 * matched strictly by position, so a writer and its reader must name the same codes in the same
 * order. Reads pass through one routine that does nothing once the filer holds an error, which
 * lets callers read several items in a row and test the status once at the end.
 */
#include "db/AcGeDxfIO.h"

#include "db/AcDbDxfFiler.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

namespace
{
// These codes are used by the writers and the readers alike. Changing one keeps the two in step
// with each other, but data already written with the old code would no longer be read.
constexpr int kPointCode = 10;
constexpr int kVectorCode = 11;
constexpr int kRealCode = 40;
constexpr int kStartAngleCode = 50;
constexpr int kEndAngleCode = 51;
constexpr int kCountCode = 90;
constexpr int kIntegerCode = 91;
constexpr int kNormalCode = 210;
constexpr int kKindCode = 280;
constexpr int kClockwiseCode = 290;

// These numbers are stored in the data ahead of a composite curve's pieces, so existing values
// must keep their meaning; a new kind of piece needs a new number and a branch in both
// writeComposite and readComposite.
constexpr int kPieceLineSeg = 1;
constexpr int kPieceArc = 2;
constexpr int kPiecePolyline = 3;

// The next item, which must have the code; otherwise it is pushed back and the error set.
// Only codes of non-allocated values are asked for; an unexpected string is freed.
Acad::ErrorStatus readExpected(AcDbDxfFiler* filer, int code, resbuf& item)
{
    // After a failure, further reads consume nothing and return the earlier error. Callers that
    // read a run of items without testing each one depend on this.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    item.rbnext = nullptr;
    const Acad::ErrorStatus es = filer->readItem(&item);
    // Running out of data is reported with the code that was wanted; other read failures are
    // passed on below exactly as readItem returned them.
    if (es == Acad::eEndOfFile)
        return filer->setError(Acad::eEndOfFile, L"\nError: expected group code %d", code);
    if (es != Acad::eOk)
        return es;
    // A match returns with the value still in item, and the caller picks the union member that
    // fits the code it asked for.
    if (item.restype == code)
        return Acad::eOk;
    switch (vdResbufValueType(item.restype))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        acutDelString(item.resval.rstring);
        break;
    // A binary chunk's buffer is an array owned through the item, so it is released with delete[]
    // rather than as a string.
    case VdResbufValueType::kBinary:
        delete[] item.resval.rbinary.buf;
        item.resval.rbinary.buf = nullptr;
        break;
    default:
        break;
    }
    filer->pushBackItem();
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
}

// Gives 0.0 on failure, so the caller's variable holds a defined number even when the status is
// not tested at once.
Acad::ErrorStatus readReal(AcDbDxfFiler* filer, int code, double& value)
{
    resbuf item{};
    const Acad::ErrorStatus es = readExpected(filer, code, item);
    value = es == Acad::eOk ? item.resval.rreal : 0.0;
    return es;
}

// The array is taken by reference with its size, so passing a buffer of any other length does not
// compile.
Acad::ErrorStatus readTriple(AcDbDxfFiler* filer, int code, double (&xyz)[3])
{
    resbuf item{};
    const Acad::ErrorStatus es = readExpected(filer, code, item);
    // The callers' arrays are uninitialised, and on failure this loop is what gives them defined
    // contents: three zeros.
    for (int i = 0; i < 3; ++i)
        xyz[i] = es == Acad::eOk ? item.resval.rpoint[i] : 0.0;
    return es;
}

// For codes whose value is a 32-bit integer, here the counts and the integer elements. The value
// is taken from rlong, so asking for a 16-bit code through this helper would read the wrong union
// member.
Acad::ErrorStatus readInt32(AcDbDxfFiler* filer, int code, Adesk::Int32& value)
{
    resbuf item{};
    const Acad::ErrorStatus es = readExpected(filer, code, item);
    value = es == Acad::eOk ? item.resval.rlong : 0;
    return es;
}

// For the short-valued codes, here the piece kind and the clockwise flag. The value comes from
// rint and is widened to int; failure gives 0, which is none of the piece kinds.
Acad::ErrorStatus readInt16(AcDbDxfFiler* filer, int code, int& value)
{
    resbuf item{};
    const Acad::ErrorStatus es = readExpected(filer, code, item);
    value = es == Acad::eOk ? item.resval.rint : 0;
    return es;
}

// The writeItem overloads tie an element type to its group code, which is what keeps writeArray
// free of type tests. They must stay declared above the templates: for double and int, a template
// finds only the overloads declared before it.
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, const AcGePoint2d& v)
{
    return f->writePoint2d(static_cast<AcDb::DxfCode>(kPointCode), v);
}
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, const AcGePoint3d& v)
{
    return f->writePoint3d(static_cast<AcDb::DxfCode>(kPointCode), v);
}
// The vector is repackaged as a point so it can go through the 2D point writer; only the vector
// code tells it apart from a point in the data.
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, const AcGeVector2d& v)
{
    return f->writePoint2d(static_cast<AcDb::DxfCode>(kVectorCode), AcGePoint2d(v.x, v.y));
}
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, const AcGeVector3d& v)
{
    return f->writeVector3d(static_cast<AcDb::DxfCode>(kVectorCode), v);
}
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, double v)
{
    return f->writeDouble(static_cast<AcDb::DxfCode>(kRealCode), v);
}
Acad::ErrorStatus writeItem(AcDbDxfFiler* f, int v)
{
    return f->writeInt32(static_cast<AcDb::DxfCode>(kIntegerCode), v);
}

// The readItem overloads mirror writeItem code for code. A 2D value is read as a full triple and
// its third number dropped. On failure the value becomes zero instead of keeping what it held.
Acad::ErrorStatus readItem(AcDbDxfFiler* f, AcGePoint2d& v)
{
    double xyz[3];
    const Acad::ErrorStatus es = readTriple(f, kPointCode, xyz);
    v.set(xyz[0], xyz[1]);
    return es;
}
Acad::ErrorStatus readItem(AcDbDxfFiler* f, AcGePoint3d& v)
{
    double xyz[3];
    const Acad::ErrorStatus es = readTriple(f, kPointCode, xyz);
    v.set(xyz[0], xyz[1], xyz[2]);
    return es;
}
// Asks for the vector code, so a point group standing in this place is refused even though its
// numbers have the same shape.
Acad::ErrorStatus readItem(AcDbDxfFiler* f, AcGeVector2d& v)
{
    double xyz[3];
    const Acad::ErrorStatus es = readTriple(f, kVectorCode, xyz);
    v.set(xyz[0], xyz[1]);
    return es;
}
Acad::ErrorStatus readItem(AcDbDxfFiler* f, AcGeVector3d& v)
{
    double xyz[3];
    const Acad::ErrorStatus es = readTriple(f, kVectorCode, xyz);
    v.set(xyz[0], xyz[1], xyz[2]);
    return es;
}
Acad::ErrorStatus readItem(AcDbDxfFiler* f, double& v)
{
    return readReal(f, kRealCode, v);
}
// Goes through a local because readInt32 fills an Adesk::Int32 by reference; v becomes 0 on
// failure.
Acad::ErrorStatus readItem(AcDbDxfFiler* f, int& v)
{
    Adesk::Int32 value = 0;
    const Acad::ErrorStatus es = readInt32(f, kIntegerCode, value);
    v = value;
    return es;
}

// Writes the length first, because the reader has no end mark and relies on the count to know
// where the array stops. Three points give 90 = 3 and then three groups 10; an empty array gives
// just 90 = 0.
template <class T> Acad::ErrorStatus writeArray(AcDbDxfFiler* filer, const AcArray<T>& array)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    if (filer->writeInt32(static_cast<AcDb::DxfCode>(kCountCode), array.length()) != Acad::eOk)
        return filer->filerStatus();
    for (int i = 0; i < array.length(); ++i)
    {
        // Stops at the first element that fails; the items already written, count included, stay
        // in the output.
        if (writeItem(filer, array[i]) != Acad::eOk)
            break;
    }
    return filer->filerStatus();
}

// Reads the count and then that many elements through the matching readItem overload. The result
// is all or nothing: either the array holds exactly count elements or it is empty.
template <class T> Acad::ErrorStatus readArray(AcDbDxfFiler* filer, AcArray<T>& array)
{
    // Done before the null test, so the array is emptied even when there is no filer. The point,
    // line, arc and matrix readers leave their value alone in that case.
    array.setLogicalLength(0);
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 count = 0;
    if (readInt32(filer, kCountCode, count) != Acad::eOk)
        return filer->filerStatus();
    // A count of 0 is valid and gives an empty array with eOk; only a negative one is an error.
    if (count < 0)
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: negative count %d", count);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        T item{};
        if (readItem(filer, item) != Acad::eOk)
            break;
        // The array grows as elements are actually read, so a count larger than the data ends in a
        // read error rather than in one large allocation up front.
        array.append(item);
    }
    // Drops a partial result. With a count of 3 and only two points present, the third read fails
    // and the two points already appended are discarded.
    if (filer->filerStatus() != Acad::eOk)
        array.setLogicalLength(0);
    return filer->filerStatus();
}

// Writes a composite curve as a count and then a kind number and fields for each piece. Two passes
// are made over the pieces: the first only checks their types, the second writes. LineSeg, Arc,
// Polyline and Curve appear in no parameter, so callers have to name them.
template <class Composite, class LineSeg, class Arc, class Polyline, class Curve>
Acad::ErrorStatus writeComposite(AcDbDxfFiler* filer, const Composite& value, AcGe::EntityId lineId,
                                 AcGe::EntityId arcId, AcGe::EntityId polylineId)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The list holds untyped pointers to curves that this function takes as its own to delete, so
    // every path after getCurveList must reach the loop at the end.
    AcGeVoidPointerArray pieces;
    value.getCurveList(pieces);
    Acad::ErrorStatus es = Acad::eOk;
    // Types are checked before the count goes out, so a curve with an unsupported piece, a nested
    // composite for example, leaves nothing half written.
    for (int i = 0; i < pieces.length() && es == Acad::eOk; ++i)
    {
        const AcGe::EntityId type = static_cast<Curve*>(pieces[i])->type();
        if (type != lineId && type != arcId && type != polylineId)
            es = Acad::eNotApplicable;
    }
    // The order of the test matters: es is looked at first, so the count is not written once a
    // piece has been refused.
    if (es == Acad::eOk &&
        filer->writeInt32(static_cast<AcDb::DxfCode>(kCountCode), pieces.length()) == Acad::eOk)
    {
        for (int i = 0; i < pieces.length(); ++i)
        {
            // The cast goes to the base class, and only after type() has told the kind is it
            // narrowed to the concrete class that selects the outFields overload.
            const auto* curve = static_cast<Curve*>(pieces[i]);
            const auto kind = static_cast<AcDb::DxfCode>(kKindCode);
            if (curve->type() == lineId)
            {
                filer->writeInt16(kind, kPieceLineSeg);
                AcGeDxfIO::outFields(filer, *static_cast<const LineSeg*>(curve));
            }
            else if (curve->type() == arcId)
            {
                filer->writeInt16(kind, kPieceArc);
                AcGeDxfIO::outFields(filer, *static_cast<const Arc*>(curve));
            }
            else
            {
                filer->writeInt16(kind, kPiecePolyline);
                AcGeDxfIO::outFields(filer, *static_cast<const Polyline*>(curve));
            }
            // The kind and field writes above are not tested one by one; the filer's status stands
            // for the whole piece.
            if (filer->filerStatus() != Acad::eOk)
                break;
        }
    }
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<Curve*>(pieces[i]);
    // eNotApplicable is kept only in es and is not set on the filer, so a caller must look at the
    // returned status, not just at filerStatus().
    return es != Acad::eOk ? es : filer->filerStatus();
}

// Rebuilds a composite curve from its count and pieces. The kind number decides which class is
// created, and inFields of that class then reads the rest of the piece.
template <class Composite, class LineSeg, class Arc, class Polyline, class Curve>
Acad::ErrorStatus readComposite(AcDbDxfFiler* filer, Composite& value)
{
    // Clears the old pieces first, before the null test too, so any failure below leaves an empty
    // composite rather than the previous one.
    value.setCurveList(AcGeVoidPointerArray());
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 count = 0;
    if (readInt32(filer, kCountCode, count) != Acad::eOk)
        return filer->filerStatus();
    if (count < 0)
        return filer->setError(Acad::eInvalidDxfCode, L"\nError: negative count %d", count);
    AcGeVoidPointerArray pieces;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        int kind = 0;
        if (readInt16(filer, kKindCode, kind) != Acad::eOk)
            break;
        Curve* piece = nullptr;
        if (kind == kPieceLineSeg)
        {
            auto* line = new LineSeg;
            AcGeDxfIO::inFields(filer, *line);
            // Converted to Curve* before it is stored as an untyped pointer, so that the cast back
            // to Curve* in the final loop gives the right address.
            piece = line;
        }
        else if (kind == kPieceArc)
        {
            auto* arc = new Arc;
            AcGeDxfIO::inFields(filer, *arc);
            piece = arc;
        }
        else if (kind == kPiecePolyline)
        {
            auto* polyline = new Polyline;
            AcGeDxfIO::inFields(filer, *polyline);
            piece = polyline;
        }
        else
        {
            // No piece has been created in this turn of the loop, so leaving here loses no memory.
            filer->setError(Acad::eInvalidDxfCode, L"\nError: unknown curve kind %d", kind);
            break;
        }
        // Appended before the status is tested, so that a piece whose fields failed to read is
        // also deleted by the final loop.
        pieces.append(piece);
        if (filer->filerStatus() != Acad::eOk)
            break;
    }
    // Pieces are handed over only as a complete set; two good pieces followed by a bad third leave
    // the composite empty.
    if (filer->filerStatus() == Acad::eOk)
        value.setCurveList(pieces);
    // Runs after success as well as failure, so the composite must not depend on these objects
    // once setCurveList has returned.
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<Curve*>(pieces[i]);
    return filer->filerStatus();
}
} // namespace

// --- Points and vectors ---

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint2d& value)
{
    // The null test belongs here because the writeItem helpers use the filer without checking it;
    // the three overloads below do the same.
    return filer == nullptr ? Acad::eNullObjectPointer : writeItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : writeItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector2d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : writeItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : writeItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint2d& value)
{
    // The value has two outcomes on error: a null filer leaves it untouched, while a failed read
    // sets it to zero.
    return filer == nullptr ? Acad::eNullObjectPointer : readItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : readItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector2d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : readItem(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : readItem(filer, value);
}

// --- Arrays ---

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint2dArray& value)
{
    // No null test is needed in the array overloads, since writeArray and readArray make it
    // themselves.
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePoint3dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector2dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeVector3dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeDoubleArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeIntArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint2dArray& value)
{
    // The previous contents are gone whatever the outcome, as readArray empties the array first.
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePoint3dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector2dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeVector3dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeDoubleArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeIntArray& value)
{
    return readArray(filer, value);
}

// --- Curves ---

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLineSeg2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writePoint2d(static_cast<AcDb::DxfCode>(kPointCode), value.startPoint());
    // The end point is written under the vector code, which is how the reader tells it from the
    // start; it is a position, not a direction.
    filer->writePoint2d(static_cast<AcDb::DxfCode>(kVectorCode), value.endPoint());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeLineSeg3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writePoint3d(static_cast<AcDb::DxfCode>(kPointCode), value.startPoint());
    filer->writePoint3d(static_cast<AcDb::DxfCode>(kVectorCode), value.endPoint());
    return filer->filerStatus();
}

// Both ends are read into locals and the segment is set only if both arrived, so a failed read
// leaves the old segment whole. The unchecked calls are sound because the second one returns at
// once if the first failed.
Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLineSeg2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    double start[3];
    double end[3];
    readTriple(filer, kPointCode, start);
    readTriple(filer, kVectorCode, end);
    if (filer->filerStatus() == Acad::eOk)
        value.set(AcGePoint2d(start[0], start[1]), AcGePoint2d(end[0], end[1]));
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeLineSeg3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    double start[3];
    double end[3];
    readTriple(filer, kPointCode, start);
    readTriple(filer, kVectorCode, end);
    if (filer->filerStatus() == Acad::eOk)
        value.set(AcGePoint3d(start[0], start[1], start[2]), AcGePoint3d(end[0], end[1], end[2]));
    return filer->filerStatus();
}

// The angles are measured from the reference vector, so the arc can only be rebuilt with it, and
// the direction is stored as a flag of its own. The order of these items is the order inFields
// expects.
Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeCircArc2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writePoint2d(static_cast<AcDb::DxfCode>(kPointCode), value.center());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kRealCode), value.radius());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kStartAngleCode), value.startAng());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kEndAngleCode), value.endAng());
    writeItem(filer, value.refVec());
    filer->writeBool(static_cast<AcDb::DxfCode>(kClockwiseCode), value.isClockWise());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeCircArc2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcGePoint2d center;
    double radius = 0.0;
    double startAng = 0.0;
    double endAng = 0.0;
    AcGeVector2d refVec;
    int clockwise = 0;
    readItem(filer, center);
    readReal(filer, kRealCode, radius);
    readReal(filer, kStartAngleCode, startAng);
    readReal(filer, kEndAngleCode, endAng);
    readItem(filer, refVec);
    // The flag written with writeBool is read back as a short; any nonzero number counts as
    // clockwise.
    readInt16(filer, kClockwiseCode, clockwise);
    // One test covers the six reads, and the arc is changed only when they all succeeded.
    if (filer->filerStatus() == Acad::eOk)
        value.set(center, radius, startAng, endAng, refVec, clockwise != 0);
    return filer->filerStatus();
}

// Unlike the 2D form there is no clockwise flag, because the normal gives the sense of rotation.
// The reference vector also comes before the radius here, whereas the 2D arc writes it after the
// angles.
Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeCircArc3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writePoint3d(static_cast<AcDb::DxfCode>(kPointCode), value.center());
    filer->writeVector3d(static_cast<AcDb::DxfCode>(kNormalCode), value.normal());
    filer->writeVector3d(static_cast<AcDb::DxfCode>(kVectorCode), value.refVec());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kRealCode), value.radius());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kStartAngleCode), value.startAng());
    filer->writeDouble(static_cast<AcDb::DxfCode>(kEndAngleCode), value.endAng());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeCircArc3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcGePoint3d center;
    double normal[3];
    AcGeVector3d refVec;
    double radius = 0.0;
    double startAng = 0.0;
    double endAng = 0.0;
    readItem(filer, center);
    // Read with readTriple because the readItem overload for vectors insists on the vector code,
    // while the normal has a code of its own.
    readTriple(filer, kNormalCode, normal);
    readItem(filer, refVec);
    readReal(filer, kRealCode, radius);
    readReal(filer, kStartAngleCode, startAng);
    readReal(filer, kEndAngleCode, endAng);
    if (filer->filerStatus() == Acad::eOk)
        value.set(center, AcGeVector3d(normal[0], normal[1], normal[2]), refVec, radius, startAng, endAng);
    return filer->filerStatus();
}

// Stores the fit points as a plain point array, so the data carries no mark that it was a
// polyline; the caller must know to read one. A null filer is caught in writeArray, after the
// points have been gathered.
Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePolyline2d& value)
{
    AcGePoint2dArray points;
    for (int i = 0; i < value.numFitPoints(); ++i)
        points.append(value.fitPointAt(i));
    return writeArray(filer, points);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGePolyline3d& value)
{
    AcGePoint3dArray points;
    for (int i = 0; i < value.numFitPoints(); ++i)
        points.append(value.fitPointAt(i));
    return writeArray(filer, points);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePolyline2d& value)
{
    // Read into a separate array because readArray empties its target on failure; the polyline is
    // replaced only after a full read and otherwise stays as it was.
    AcGePoint2dArray points;
    const Acad::ErrorStatus es = readArray(filer, points);
    if (es == Acad::eOk)
        value = AcGePolyline2d(points);
    return es;
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGePolyline3d& value)
{
    AcGePoint3dArray points;
    const Acad::ErrorStatus es = readArray(filer, points);
    if (es == Acad::eOk)
        value = AcGePolyline3d(points);
    return es;
}

// --- Matrices ---

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Nine reals row by row with no count in front. Entry (1, 2) is item 1 * 3 + 2 = 5 counted
    // from zero, the sixth written.
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned column = 0; column < 3; ++column)
            writeItem(filer, value(row, column));
    return filer->filerStatus();
}

// Writes sixteen reals in the same row order. As no size is stored, reading them as a 2D matrix
// would take the first nine and leave seven for the next reader to stumble on.
Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeMatrix3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            writeItem(filer, value(row, column));
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Filled aside so that value never holds a mix of old and new entries. If the fourth read
    // fails, the remaining ones return at once and value keeps its old contents.
    AcGeMatrix2d read;
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned column = 0; column < 3; ++column)
            readItem(filer, read(row, column));
    if (filer->filerStatus() == Acad::eOk)
        value = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeMatrix3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Row must stay the outer loop, as in outFields; swapping the loops would read the matrix
    // transposed without raising any error.
    AcGeMatrix3d read;
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            readItem(filer, read(row, column));
    if (filer->filerStatus() == Acad::eOk)
        value = read;
    return filer->filerStatus();
}

// --- Composite curves ---

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeCompositeCurve2d& value)
{
    // The piece classes and the entity ids must name the same kinds in the same order, since
    // writeComposite casts a piece on the strength of its id.
    return writeComposite<AcGeCompositeCurve2d, AcGeLineSeg2d, AcGeCircArc2d, AcGePolyline2d, AcGeCurve2d>(
        filer, value, AcGe::kLineSeg2d, AcGe::kCircArc2d, AcGe::kPolyline2d);
}

Acad::ErrorStatus AcGeDxfIO::outFields(AcDbDxfFiler* filer, const AcGeCompositeCurve3d& value)
{
    return writeComposite<AcGeCompositeCurve3d, AcGeLineSeg3d, AcGeCircArc3d, AcGePolyline3d, AcGeCurve3d>(
        filer, value, AcGe::kLineSeg3d, AcGe::kCircArc3d, AcGe::kPolyline3d);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeCompositeCurve2d& value)
{
    // No entity ids are passed for reading, because the stored kind number selects the class. The
    // 2D and 3D forms share those numbers, so the data itself does not say which of the two was
    // written.
    return readComposite<AcGeCompositeCurve2d, AcGeLineSeg2d, AcGeCircArc2d, AcGePolyline2d, AcGeCurve2d>(
        filer, value);
}

Acad::ErrorStatus AcGeDxfIO::inFields(AcDbDxfFiler* filer, AcGeCompositeCurve3d& value)
{
    return readComposite<AcGeCompositeCurve3d, AcGeLineSeg3d, AcGeCircArc3d, AcGePolyline3d, AcGeCurve3d>(
        filer, value);
}
