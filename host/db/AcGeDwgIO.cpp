/*
 * Turns geometry values into a sequence of DWG filer items and back. The public overloads either
 * file a value directly or forward to shared templates for arrays and composite curves, and these
 * in turn pick the right item or curve overload by type. Polylines go through the array code, and
 * composites call the overloads for their pieces. The data carries no field names or tags apart
 * from the piece kinds, so every reader must take items in exactly the order its writer put them.
 * Errors travel through the filer's status, which most functions ask for once after a run of
 * items.
 */
#include "db/AcGeDwgIO.h"

#include "db/AcDbDwgFiler.h"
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
// Piece kinds of a composite curve.
constexpr Adesk::UInt8 kPieceLineSeg = 1;
// The piece kinds are stored in the data, so a number must keep its meaning once drawings hold it.
// writeComposite and readComposite both depend on them.
constexpr Adesk::UInt8 kPieceArc = 2;
constexpr Adesk::UInt8 kPiecePolyline = 3;

// The writeItem overloads let writeArray serve all element types: the compiler picks the filer
// item from the type of the element. A new element type needs a writeItem and a readItem that use
// the same kind of item.
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, const AcGePoint2d& v)
{
    return f->writePoint2d(v);
}
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, const AcGePoint3d& v)
{
    return f->writePoint3d(v);
}
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, const AcGeVector2d& v)
{
    return f->writeVector2d(v);
}
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, const AcGeVector3d& v)
{
    return f->writeVector3d(v);
}
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, double v)
{
    return f->writeDouble(v);
}
// Integers are filed as Int32, the same width that the matching readItem reads.
Acad::ErrorStatus writeItem(AcDbDwgFiler* f, int v)
{
    return f->writeInt32(v);
}

// Counterparts of the writeItem overloads, chosen by readArray through the type of its local
// element.
Acad::ErrorStatus readItem(AcDbDwgFiler* f, AcGePoint2d& v)
{
    return f->readPoint2d(&v);
}
Acad::ErrorStatus readItem(AcDbDwgFiler* f, AcGePoint3d& v)
{
    return f->readPoint3d(&v);
}
Acad::ErrorStatus readItem(AcDbDwgFiler* f, AcGeVector2d& v)
{
    return f->readVector2d(&v);
}
Acad::ErrorStatus readItem(AcDbDwgFiler* f, AcGeVector3d& v)
{
    return f->readVector3d(&v);
}
Acad::ErrorStatus readItem(AcDbDwgFiler* f, double& v)
{
    return f->readDouble(&v);
}
Acad::ErrorStatus readItem(AcDbDwgFiler* f, int& v)
{
    // Read through a local of the filer's own type, because readInt32 takes a pointer to
    // Adesk::Int32, which need not be the same type as int. The value is assigned even if the read
    // fails; readArray looks at the status and drops it.
    Adesk::Int32 value = 0;
    const Acad::ErrorStatus es = f->readInt32(&value);
    v = value;
    return es;
}

// Records a format error in the filer itself, so that callers further up that only ask filerStatus
// see it too. The answer is what the filer then holds.
Acad::ErrorStatus fail(AcDbDwgFiler* filer, Acad::ErrorStatus status)
{
    filer->setFilerStatus(status);
    return filer->filerStatus();
}

// Files the count first, because readArray has no other way to know where the array ends. An empty
// array is a single Int32 of 0.
template <class T> Acad::ErrorStatus writeArray(AcDbDwgFiler* filer, const AcArray<T>& array)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    if (filer->writeInt32(array.length()) != Acad::eOk)
        return filer->filerStatus();
    for (int i = 0; i < array.length(); ++i)
    {
        // Stops at the first element that fails; the status returned below tells the caller that
        // the array is incomplete.
        if (writeItem(filer, array[i]) != Acad::eOk)
            break;
    }
    return filer->filerStatus();
}

// Reads a count, then the elements one at a time (no allocation from the count).
template <class T> Acad::ErrorStatus readArray(AcDbDwgFiler* filer, AcArray<T>& array)
{
    // Emptied before the null check, so old elements are gone whatever the outcome, even for a
    // null filer.
    array.setLogicalLength(0);
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    // A count of 0 passes and gives an empty array with the filer's status; -1 is a format error.
    if (count < 0)
        return fail(filer, Acad::eFilerError);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // A fresh element each time, appended only after its read succeeded.
        T item{};
        if (readItem(filer, item) != Acad::eOk)
            break;
        array.append(item);
    }
    // A partly read array is not handed out. With a count of 3 and data for 2 elements, two are
    // appended, the third read fails, and the array is emptied again.
    if (filer->filerStatus() != Acad::eOk)
        array.setLogicalLength(0);
    return filer->filerStatus();
}

// Gives the status when the filer may be null, for callers that have dropped the status of an
// earlier call.
template <class Filer> Acad::ErrorStatus statusOf(Filer* filer)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->filerStatus();
}

// Shared by the 2D and 3D composites. Curve is the common base class through which the pieces are
// inspected and deleted; the three ids say which concrete class each piece may be cast to, so they
// must be passed in the same order as the classes they stand for.
template <class Composite, class LineSeg, class Arc, class Polyline, class Curve>
Acad::ErrorStatus writeComposite(AcDbDwgFiler* filer, const Composite& value, AcGe::EntityId lineId,
                                 AcGe::EntityId arcId, AcGe::EntityId polylineId)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The pieces received here are deleted at the end of this function, so there must be no return
    // between this point and that loop.
    AcGeVoidPointerArray pieces;
    value.getCurveList(pieces);
    Acad::ErrorStatus es = Acad::eOk;
    // All types are checked before the first item goes out. For a line, an arc and then some other
    // curve, the loop ends at the third piece and not even the count is written, so the data holds
    // no half composite.
    for (int i = 0; i < pieces.length() && es == Acad::eOk; ++i)
    {
        const AcGe::EntityId type = static_cast<Curve*>(pieces[i])->type();
        if (type != lineId && type != arcId && type != polylineId)
            es = Acad::eNotApplicable;
    }
    // The pieces follow only if the count was written; otherwise control falls through to the
    // clean-up.
    if (es == Acad::eOk && filer->writeInt32(pieces.length()) == Acad::eOk)
    {
        for (int i = 0; i < pieces.length(); ++i)
        {
            // The casts below rely on the type check above. Only the three known types get this
            // far, so the last branch must be a polyline. A further piece type needs changes in
            // both places and in readComposite.
            const auto* curve = static_cast<Curve*>(pieces[i]);
            if (curve->type() == lineId)
            {
                filer->writeUInt8(kPieceLineSeg);
                // The cast to the concrete class selects the outFields overload, so a piece is
                // laid out just like the same curve filed by itself.
                AcGeDwgIO::outFields(filer, *static_cast<const LineSeg*>(curve));
            }
            else if (curve->type() == arcId)
            {
                filer->writeUInt8(kPieceArc);
                AcGeDwgIO::outFields(filer, *static_cast<const Arc*>(curve));
            }
            else
            {
                filer->writeUInt8(kPiecePolyline);
                AcGeDwgIO::outFields(filer, *static_cast<const Polyline*>(curve));
            }
            if (filer->filerStatus() != Acad::eOk)
                break;
        }
    }
    // Runs on success, on an unsupported piece and on a failed write alike.
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<Curve*>(pieces[i]);
    // An unsupported piece is reported only through the return value; the filer's own status is
    // not set to eNotApplicable, so a caller must not rely on filerStatus alone.
    return es != Acad::eOk ? es : filer->filerStatus();
}

// The counterpart of writeComposite. It needs no entity ids, since the stored kind byte says which
// class to create.
template <class Composite, class LineSeg, class Arc, class Polyline, class Curve>
Acad::ErrorStatus readComposite(AcDbDwgFiler* filer, Composite& value)
{
    // Clears the old curves first, so a null filer or a failed read leaves an empty composite
    // instead of the former one.
    value.setCurveList(AcGeVoidPointerArray());
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    if (count < 0)
        return fail(filer, Acad::eFilerError);
    // Owns the pieces created below until the last loop deletes them.
    AcGeVoidPointerArray pieces;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::UInt8 kind = 0;
        if (filer->readUInt8(&kind) != Acad::eOk)
            break;
        Curve* piece = nullptr;
        // For a count of 2 with kinds 1 and 3, this loop creates a line segment and then a
        // polyline, each reading its own items before the next kind byte is read.
        if (kind == kPieceLineSeg)
        {
            auto* line = new LineSeg;
            AcGeDwgIO::inFields(filer, *line);
            piece = line;
        }
        else if (kind == kPieceArc)
        {
            auto* arc = new Arc;
            AcGeDwgIO::inFields(filer, *arc);
            piece = arc;
        }
        else if (kind == kPiecePolyline)
        {
            auto* polyline = new Polyline;
            AcGeDwgIO::inFields(filer, *polyline);
            piece = polyline;
        }
        else
        {
            // A kind such as 4 gives no clue to how many items follow, so reading cannot go on
            // past it. No piece exists yet in this pass, and the status set here keeps the
            // composite empty.
            fail(filer, Acad::eFilerError);
            break;
        }
        // Appended before the status is checked, so that a piece whose read failed is deleted with
        // the others.
        pieces.append(piece);
        if (filer->filerStatus() != Acad::eOk)
            break;
    }
    // The pieces are deleted right after this, so the composite must hold copies of its own and
    // not these pointers.
    if (filer->filerStatus() == Acad::eOk)
        value.setCurveList(pieces);
    for (int i = 0; i < pieces.length(); ++i)
        delete static_cast<Curve*>(pieces[i]);
    return filer->filerStatus();
}
} // namespace

// --- Points and vectors ---

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint2d& value)
{
    // A single point or vector is one filer item, so the status of that write is the answer.
    return filer == nullptr ? Acad::eNullObjectPointer : filer->writePoint2d(value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->writePoint3d(value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector2d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->writeVector2d(value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->writeVector3d(value);
}

// The filer reads straight into the caller's value here, without a local in between. After a
// failure the value should not be used.
Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint2d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->readPoint2d(&value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->readPoint3d(&value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector2d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->readVector2d(&value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector3d& value)
{
    return filer == nullptr ? Acad::eNullObjectPointer : filer->readVector3d(&value);
}

// --- Arrays ---

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint2dArray& value)
{
    // This and the other array overloads differ only in the element type, from which writeArray
    // finds its writeItem.
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePoint3dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector2dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeVector3dArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeDoubleArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeIntArray& value)
{
    return writeArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint2dArray& value)
{
    // Like the other array readers, this leaves the array empty on failure.
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePoint3dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector2dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeVector3dArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeDoubleArray& value)
{
    return readArray(filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeIntArray& value)
{
    return readArray(filer, value);
}

// --- Curves ---

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLineSeg2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The start point goes first; swapping the two here or in the reader would reverse the
    // segment's direction.
    filer->writePoint2d(value.startPoint());
    filer->writePoint2d(value.endPoint());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeLineSeg3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    filer->writePoint3d(value.startPoint());
    filer->writePoint3d(value.endPoint());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLineSeg2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Both points are read into locals, so the segment is set only from a complete pair. On
    // failure or with a null filer it keeps its former value, unlike arrays and composites, which
    // are emptied.
    AcGePoint2d start;
    AcGePoint2d end;
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    if (filer->filerStatus() == Acad::eOk)
        value.set(start, end);
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeLineSeg3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcGePoint3d start;
    AcGePoint3d end;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    if (filer->filerStatus() == Acad::eOk)
        value.set(start, end);
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeCircArc2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The order matches the parameters of the set call in the reader.
    filer->writePoint2d(value.center());
    filer->writeDouble(value.radius());
    filer->writeDouble(value.startAng());
    filer->writeDouble(value.endAng());
    filer->writeVector2d(value.refVec());
    // A 2D arc has no normal from which its sense could be told, so the direction is filed as a
    // flag.
    filer->writeBoolean(value.isClockWise());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeCircArc2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // The starting values only give the locals a defined state; they reach the arc only if all six
    // reads succeeded.
    AcGePoint2d center;
    double radius = 0.0;
    double startAng = 0.0;
    double endAng = 0.0;
    AcGeVector2d refVec;
    Adesk::Boolean clockwise = false;
    filer->readPoint2d(&center);
    filer->readDouble(&radius);
    filer->readDouble(&startAng);
    filer->readDouble(&endAng);
    filer->readVector2d(&refVec);
    filer->readBoolean(&clockwise);
    // One check covers all the reads above, so a failure in any of them that the filer's status
    // keeps leaves the arc as it was.
    if (filer->filerStatus() == Acad::eOk)
        value.set(center, radius, startAng, endAng, refVec, clockwise);
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeCircArc3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Centre, normal and reference vector fix the arc's plane and the direction from which the
    // angles count, so the angles mean nothing without them. No clockwise flag is filed, in
    // contrast to the 2D arc.
    filer->writePoint3d(value.center());
    filer->writeVector3d(value.normal());
    filer->writeVector3d(value.refVec());
    filer->writeDouble(value.radius());
    filer->writeDouble(value.startAng());
    filer->writeDouble(value.endAng());
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeCircArc3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcGePoint3d center;
    AcGeVector3d normal;
    AcGeVector3d refVec;
    double radius = 0.0;
    double startAng = 0.0;
    double endAng = 0.0;
    // The scalars come after both vectors here, while the 2D layout has the radius and angles
    // before its vector; the two readers are not interchangeable.
    filer->readPoint3d(&center);
    filer->readVector3d(&normal);
    filer->readVector3d(&refVec);
    filer->readDouble(&radius);
    filer->readDouble(&startAng);
    filer->readDouble(&endAng);
    if (filer->filerStatus() == Acad::eOk)
        value.set(center, normal, refVec, radius, startAng, endAng);
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePolyline2d& value)
{
    // Only the fit points are filed, as an ordinary point array. The null check is left to
    // writeArray, since collecting the points does not touch the filer.
    AcGePoint2dArray points;
    for (int i = 0; i < value.numFitPoints(); ++i)
        points.append(value.fitPointAt(i));
    return writeArray(filer, points);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGePolyline3d& value)
{
    AcGePoint3dArray points;
    for (int i = 0; i < value.numFitPoints(); ++i)
        points.append(value.fitPointAt(i));
    return writeArray(filer, points);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePolyline2d& value)
{
    AcGePoint2dArray points;
    // A new polyline is built only from a completely read array, so on failure the old one stays.
    if (readArray(filer, points) == Acad::eOk)
        value = AcGePolyline2d(points);
    // The status from readArray was used up by the condition above, and the filer may be null
    // here, hence statusOf and not a direct call.
    return statusOf(filer);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGePolyline3d& value)
{
    AcGePoint3dArray points;
    if (readArray(filer, points) == Acad::eOk)
        value = AcGePolyline3d(points);
    return statusOf(filer);
}

// --- Matrices ---

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Nine doubles with the column running fastest: entry (1, 2) is item 1 * 3 + 2 = 5, counted
    // from 0.
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned column = 0; column < 3; ++column)
            filer->writeDouble(value(row, column));
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeMatrix3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // All sixteen entries are filed, the last row included; entry (2, 3) is item 2 * 4 + 3 = 11,
    // counted from 0.
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            filer->writeDouble(value(row, column));
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix2d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Read into a local matrix, so the caller never gets a mix of old and new entries. The loops
    // must run in the same row and column order as the writer, or the matrix comes back
    // transposed.
    AcGeMatrix2d read;
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned column = 0; column < 3; ++column)
            filer->readDouble(&read(row, column));
    if (filer->filerStatus() == Acad::eOk)
        value = read;
    return filer->filerStatus();
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeMatrix3d& value)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    // Same scheme as for the 2D matrix: all sixteen entries must arrive before the value is
    // replaced.
    AcGeMatrix3d read;
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            filer->readDouble(&read(row, column));
    if (filer->filerStatus() == Acad::eOk)
        value = read;
    return filer->filerStatus();
}

// --- Composite curves ---

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeCompositeCurve2d& value)
{
    // The template arguments are spelled out because the piece classes and the curve base do not
    // appear in the parameters and cannot be deduced.
    return writeComposite<AcGeCompositeCurve2d, AcGeLineSeg2d, AcGeCircArc2d, AcGePolyline2d, AcGeCurve2d>(
        filer, value, AcGe::kLineSeg2d, AcGe::kCircArc2d, AcGe::kPolyline2d);
}

Acad::ErrorStatus AcGeDwgIO::outFields(AcDbDwgFiler* filer, const AcGeCompositeCurve3d& value)
{
    return writeComposite<AcGeCompositeCurve3d, AcGeLineSeg3d, AcGeCircArc3d, AcGePolyline3d, AcGeCurve3d>(
        filer, value, AcGe::kLineSeg3d, AcGe::kCircArc3d, AcGe::kPolyline3d);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeCompositeCurve2d& value)
{
    // The classes must be the 2D ones in the order line, arc, polyline: the kind numbers are the
    // same for 2D and 3D, so the data does not tell the two apart.
    return readComposite<AcGeCompositeCurve2d, AcGeLineSeg2d, AcGeCircArc2d, AcGePolyline2d, AcGeCurve2d>(
        filer, value);
}

Acad::ErrorStatus AcGeDwgIO::inFields(AcDbDwgFiler* filer, AcGeCompositeCurve3d& value)
{
    // Creates 3D pieces for the same kind numbers, and so fits only data written by the 3D
    // overload.
    return readComposite<AcGeCompositeCurve3d, AcGeLineSeg3d, AcGeCircArc3d, AcGePolyline3d, AcGeCurve3d>(
        filer, value);
}
