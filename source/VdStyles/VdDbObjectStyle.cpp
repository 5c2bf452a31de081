/*
 * Owns the display and hatch components of a style through raw pointers and draws the arrowheads
 * and crosses that styles share. Templates delete, copy, write and read the four lists in the same
 * way, so each list holds components that belong to this style alone. Reading replaces a list in
 * place, which ends the life of the components it held. The drawing helpers are static and keep no
 * state: they work out strokes from a curve or a point, and each stroke passes through one
 * function that clips and draws it.
 */
#include "VdDbObjectStyle.h"

#include "VdMtMathematics.h"
#include "VdRsDisplayHatchStyle.h"
#include "VdRsDisplayStyle.h"
#include "vdstStoreFunctions.h"
#include "vdutView.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <cmath>

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbObjectStyle, VdDbStyleObject)

namespace vdDbObjectStyle
{
// The list owns its elements, so they are deleted before the pointers go. Setting the physical
// length to 0 then releases the array's memory too.
template <class T> void deleteAll(AcArray<T*>& list)
{
    for (int i = 0; i < list.length(); ++i)
        delete list[i];
    list.removeAll();
    list.setPhysicalLength(0);
}

template <class T> void appendCopies(AcArray<T*>& target, const AcArray<T*>& source, AcDbObject* owner)
{
    for (int i = 0; i < source.length(); ++i)
    {
        // A deep copy, because two styles sharing a component would both delete it. The copy is
        // then given the new style as its owner. The source list must hold no null pointers.
        T* copy = new T(*source[i]);
        copy->setOwnerDbObject(owner);
        target.append(copy);
    }
}

template <class T> void writeList(AcDbDwgFiler* filer, const AcArray<T*>& list)
{
    // The count comes first because readList needs it to know how many components follow.
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i)
        list[i]->dwgOutFields(filer);
}

// The smallest stream one component takes: its version and name at least.
constexpr int kFilerItemsPerComponent = 2;

// Replaces the list by the components the filer holds; false when the count is unreadable or
// more than the filer can hold, the list then left empty.
template <class T> bool readList(AcDbDwgFiler* filer, AcArray<T*>& list, AcDbObject* owner)
{
    deleteAll(list);
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return false;
    // With two items as the least per component, a count of 500 calls for at least 1000 items in
    // the filer.
    if (!vdstFilerHolds(filer, count, kFilerItemsPerComponent))
        return false;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        T* component = new T(owner);
        component->dwgInFields(filer); // a failed component leaves the filer's status to tell
        // Appended before the status is checked, so that a component whose reading failed belongs
        // to the list and is deleted with it.
        list.append(component);
        if (filer->filerStatus() != Acad::eOk)
            return false;
    }
    return true;
}

// A two-point stroke, cut to the box when there is one.
void drawStroke(AcGiWorldDraw* context, AcGePoint3d from, AcGePoint3d to, const AcGeBoundBlock2d* clip)
{
    // The end points are parameters by value, so clipping works on copies and leaves the caller's
    // points alone for the next stroke.
    if (clip != nullptr && VdMtMathematics::vdmtClipLine(*clip, from, to) == 0)
        return;
    const AcGePoint3d points[2] = {from, to};
    context->geometry().polyline(2, points);
}

void drawArrows(AcGiWorldDraw* context, const AcDbCurve& curve, const AcGeBoundBlock2d* clip, int count,
                double lengthPercent, double halfWidthPercent)
{
    if (context == nullptr)
        return;
    double endParam = 0.0, length = 0.0;
    if (curve.getEndParam(endParam) != Acad::eOk || curve.getDistAtParam(endParam, length) != Acad::eOk)
        return;
    // A curve without length has no direction to point along, and a count of -1 would make the
    // divisor below zero.
    if (length == 0.0 || count < 1)
        return;
    // For a length of 100, 3 arrows and 10 per cent, the spacing is 25 and the arrow length 10.
    // The first tip lies at 25 + 5 = 30 and its base at 20, so the arrow is centred at 25.
    const double spacing = length / (count + 1);
    const double arrowLength = length * lengthPercent / 100.0;
    const double halfWidth = length * halfWidthPercent / 100.0;
    for (int i = 1; i <= count; ++i)
    {
        // A tip beyond the curve's end has no point: that arrow is left out.
        AcGePoint3d tip;
        if (curve.getPointAtDist(i * spacing + arrowLength / 2.0, tip) != Acad::eOk)
            continue;
        AcGeVector3d along;
        if (curve.getFirstDeriv(tip, along) != Acad::eOk || along.isZeroLength())
            continue;
        along.normalize();
        // The direction turned by 90 degrees in the XY plane. It is zero for a curve running
        // straight along Z, and such an arrow is skipped.
        AcGeVector3d across(-along.y, along.x, 0.0);
        if (across.isZeroLength())
            continue;
        // Needed for sloping curves, where dropping Z shortens the vector: the direction (0.6, 0,
        // 0.8) gives (0, 0.6, 0), which must become (0, 1, 0) for the full half-width.
        across.normalize();
        // The base is set back along the tangent at the tip, so on a bent polyline it can lie
        // beside the curve.
        const AcGePoint3d base = tip - arrowLength * along;
        const AcGePoint3d left = base + halfWidth * across;
        const AcGePoint3d right = base - halfWidth * across;
        drawStroke(context, left, tip, clip);
        drawStroke(context, right, tip, clip);
        drawStroke(context, left, right, clip);
    }
}

// Answers 0 when the variable cannot be read or is not a real number; a size derived from it is
// then 0 as well.
double realVariable(const wchar_t* name)
{
    resbuf value{};
    if (acedGetVar(name, &value) != RTNORM || value.restype != RTREAL)
        return 0.0;
    return value.resval.rreal;
}
} // namespace vdDbObjectStyle

VdDbObjectStyle::VdDbObjectStyle() = default;

// The base starts out default-constructed; the assignment then copies its part together with the
// components.
VdDbObjectStyle::VdDbObjectStyle(const VdDbObjectStyle& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbObjectStyle::~VdDbObjectStyle()
{
    deleteDisplayStyles();
    deleteDisplayHatchStyles();
}

VdDbObjectStyle& VdDbObjectStyle::operator=(const VdDbObjectStyle& source)
{
    // Without this test a self-assignment would delete the very components it is about to copy.
    if (this == &source)
        return *this;
    VdDbStyleObject::operator=(source);
    deleteDisplayStyles();
    vdDbObjectStyle::appendCopies(m_arrDisplayStyles2d, source.m_arrDisplayStyles2d, this);
    vdDbObjectStyle::appendCopies(m_arrDisplayStyles3d, source.m_arrDisplayStyles3d, this);
    deleteDisplayHatchStyles();
    vdDbObjectStyle::appendCopies(m_arrDisplayHatchStyles2d, source.m_arrDisplayHatchStyles2d, this);
    vdDbObjectStyle::appendCopies(m_arrDisplayHatchStyles3d, source.m_arrDisplayHatchStyles3d, this);
    return *this;
}

void VdDbObjectStyle::deleteDisplayStyles()
{
    vdDbObjectStyle::deleteAll(m_arrDisplayStyles2d);
    vdDbObjectStyle::deleteAll(m_arrDisplayStyles3d);
}

void VdDbObjectStyle::deleteDisplayHatchStyles()
{
    vdDbObjectStyle::deleteAll(m_arrDisplayHatchStyles2d);
    vdDbObjectStyle::deleteAll(m_arrDisplayHatchStyles3d);
}

int VdDbObjectStyle::displayStyle2dCount() const
{
    assertReadEnabled();
    return m_arrDisplayStyles2d.length();
}

int VdDbObjectStyle::displayStyle3dCount() const
{
    assertReadEnabled();
    return m_arrDisplayStyles3d.length();
}

// The component stays owned by the style. The pointer becomes invalid once the display lists are
// deleted, assigned or read again, so it should not be kept across those calls.
VdRsDisplayStyle* VdDbObjectStyle::displayStyle2dAt(int index) const
{
    assertReadEnabled();
    return m_arrDisplayStyles2d[index];
}

VdRsDisplayStyle* VdDbObjectStyle::displayStyle3dAt(int index) const
{
    assertReadEnabled();
    return m_arrDisplayStyles3d[index];
}

int VdDbObjectStyle::displayHatchStyle2dCount() const
{
    assertReadEnabled();
    return m_arrDisplayHatchStyles2d.length();
}

int VdDbObjectStyle::displayHatchStyle3dCount() const
{
    assertReadEnabled();
    return m_arrDisplayHatchStyles3d.length();
}

VdRsDisplayHatchStyle* VdDbObjectStyle::displayHatchStyle2dAt(int index) const
{
    assertReadEnabled();
    return m_arrDisplayHatchStyles2d[index];
}

VdRsDisplayHatchStyle* VdDbObjectStyle::displayHatchStyle3dAt(int index) const
{
    assertReadEnabled();
    return m_arrDisplayHatchStyles3d[index];
}

int VdDbObjectStyle::isView2D(AcGiWorldDraw* context) const
{
    assertReadEnabled();
    return vdutIsPlanView(context);
}

void VdDbObjectStyle::worldDrawArrow(AcGiWorldDraw* context, const AcDbLine& line,
                                     const AcGeBoundBlock2d* clip, int count, double lengthPercent,
                                     double halfWidthPercent)
{
    // Both overloads lead to the same code, which needs nothing beyond what AcDbCurve offers.
    vdDbObjectStyle::drawArrows(context, line, clip, count, lengthPercent, halfWidthPercent);
}

void VdDbObjectStyle::worldDrawArrow(AcGiWorldDraw* context, const AcDbPolyline& polyline,
                                     const AcGeBoundBlock2d* clip, int count, double lengthPercent,
                                     double halfWidthPercent)
{
    vdDbObjectStyle::drawArrows(context, polyline, clip, count, lengthPercent, halfWidthPercent);
}

void VdDbObjectStyle::worldDrawCross(AcGiWorldDraw* context, const AcGePoint3d& point,
                                     const AcGeBoundBlock2d* clip, double size)
{
    if (context == nullptr)
        return;
    double half = size;
    // A size of -0.1 in a view 200 high gives 0.05 x 200 = 10 for the half-length.
    if (size < 0.0)
        half = std::fabs(size / 2.0) * vdDbObjectStyle::realVariable(L"VIEWSIZE");
    else if (size == 0.0)
    {
        // In a view 200 high, a PDSIZE of -5 gives 5 / 200 x 200 = 5, the same as the default
        // 0.025 x 200 for a PDSIZE of 0. A positive PDSIZE is taken directly in drawing units.
        const double pdsize = vdDbObjectStyle::realVariable(L"PDSIZE");
        const double viewsize = vdDbObjectStyle::realVariable(L"VIEWSIZE");
        if (pdsize > 0.0)
            half = pdsize;
        else if (pdsize == 0.0)
            half = 0.025 * viewsize;
        else
            half = std::fabs(pdsize / 200.0) * viewsize;
    }
    const double z = clip != nullptr ? 0.0 : point.z;
    // Splits the half-length into equal X and Y parts: a half-length of 10 gives steps of about
    // 7.07, and the diagonal vector is again 10 long.
    const double step = half * std::sqrt(0.5);
    const AcGeVector3d diagonals[2] = {AcGeVector3d(step, step, 0.0), AcGeVector3d(-step, step, 0.0)};
    const AcGePoint3d centre(point.x, point.y, z);
    for (const AcGeVector3d& v : diagonals)
        vdDbObjectStyle::drawStroke(context, centre + v, centre - v, clip);
}

Acad::ErrorStatus VdDbObjectStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // The four lists must keep this order, as dwgInFields tells them apart by position alone.
    vdDbObjectStyle::writeList(filer, m_arrDisplayStyles2d);
    vdDbObjectStyle::writeList(filer, m_arrDisplayStyles3d);
    vdDbObjectStyle::writeList(filer, m_arrDisplayHatchStyles2d);
    vdDbObjectStyle::writeList(filer, m_arrDisplayHatchStyles3d);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbObjectStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    // A count beyond what the stream holds is a damaged record: nothing is allocated for it.
    if (!vdDbObjectStyle::readList(filer, m_arrDisplayStyles2d, this) ||
        !vdDbObjectStyle::readList(filer, m_arrDisplayStyles3d, this))
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // A refused count can leave the filer's own status at eOk, so eFilerError stands in for it and
    // the failure is not reported as success. The lists after the failing one are not read and
    // keep their components.
    if (version >= 2 && (!vdDbObjectStyle::readList(filer, m_arrDisplayHatchStyles2d, this) ||
                         !vdDbObjectStyle::readList(filer, m_arrDisplayHatchStyles3d, this)))
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    return filer->filerStatus();
}
