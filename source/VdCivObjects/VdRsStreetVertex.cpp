/*
 * Holds what a street knows at one of its vertices: plan point, corner radius, join type,
 * per-offset lists and the index of a cross section. Widths, slopes and colours come from the
 * section's bands when the owner is a 3-D street and an index is set; otherwise widths come from
 * the vertex's own lists. The owner set by setOwnerDbObject decides between the two, and it also
 * receives the read and write checks. Filing writes one full record, while reading accepts a short
 * and a full form through readFields.
 */
#include "VdRsStreetVertex.h"

#include "VdDbStreet3D.h"
#include "vdcvFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace vdRsStreetVertex
{
// The remove rule of the per-offset lists: the entries behind the index move down, then the
// list loses its last entry; an index at or past the last entry removes the last entry.
template <class T> void removeEntry(AcArray<T>& list, int index)
{
    // An empty list is left alone, since it has no last entry to remove. A negative index takes
    // the same path as one past the end and removes the last entry.
    const int count = list.length();
    if (count == 0)
        return;
    if (index >= 0 && index < count - 1)
        list.removeAt(index);
    else
        list.removeLast();
}

// The record's field is unsigned, so this value stands for section index -1; dwgOutFields and
// readFields translate between them.
constexpr Adesk::UInt32 kNoSection = 0xFFFFFFFFu;

// The numbers a street can be built of: a finite plan point, a finite radius of 0 or more
// and finite widths (a NaN compares false with everything, so it is caught explicitly).
bool soundValues(const AcGePoint3d& point, double radius, const AcArray<double>& left, const AcArray<double>& right)
{
    // The elevation is not tested, because only the plan position counts here. A radius of 0 is
    // accepted.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(radius) || radius < 0.0)
        return false;
    for (const AcArray<double>* list : {&left, &right})
    {
        for (int i = 0; i < list->length(); ++i)
        {
            if (!std::isfinite((*list)[i]))
                return false;
        }
    }
    return true;
}
} // namespace vdRsStreetVertex

VdRsStreetVertex::VdRsStreetVertex(AcDbObject* owner)
{
    setOwnerDbObject(owner);
}

// A null source gives a vertex with its default values.
VdRsStreetVertex::VdRsStreetVertex(VdRsStreetVertex* source)
{
    if (source != nullptr)
        *this = *source;
}

VdRsStreetVertex* VdRsStreetVertex::operator=(VdRsStreetVertex* source)
{
    if (source != nullptr && source != this)
        *this = *source;
    return this;
}

VdRsStreetVertex::~VdRsStreetVertex() = default;

// The copy has no owner, so its read and write checks do nothing until setOwnerDbObject is called,
// and the caller must delete it. Without a 3-D street it is no section vertex either: until it
// gets such an owner, its widths come from its own lists.
VdRsStreetVertex* VdRsStreetVertex::clone() const
{
    auto* copy = new VdRsStreetVertex(*this);
    copy->m_pOwnerObject = nullptr;
    copy->m_pOwnerStreet3d = nullptr;
    copy->m_point.z = 0.0;
    return copy;
}

// Keeps a typed pointer beside the general one so that the section methods need no cast. isA
// compares the exact class, so an owner of a class derived from VdDbStreet3D is not taken as a 3-D
// street. The test of desc() keeps a class that is not registered from matching.
void VdRsStreetVertex::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwnerObject = owner;
    m_pOwnerStreet3d = owner != nullptr && VdDbStreet3D::desc() != nullptr && owner->isA() == VdDbStreet3D::desc() ? static_cast<VdDbStreet3D*>(owner)
                                                                               : nullptr;
}

// Both conditions are needed: an index without a 3-D street has no library to point into, and -1
// means no section.
bool VdRsStreetVertex::isSectionVertex() const
{
    return m_pOwnerStreet3d != nullptr && m_nSectionIndex != -1;
}

// Call this only after isSectionVertex has answered true, because the street pointer is used
// without a test. Null means the library has no section at the stored index.
const AcArray<VdRsStreetSection::VdBand>* VdRsStreetVertex::bandsOf(int side) const
{
    const VdRsStreetSection::COneSection* section = m_pOwnerStreet3d->library().findSection(m_nSectionIndex);
    if (section == nullptr)
        return nullptr;
    return side > 0 ? &section->leftBands : &section->rightBands;
}

double VdRsStreetVertex::getSlope(int offset, int side) const
{
    assertReadEnabled();
    if (!isSectionVertex())
        return 0.0;
    const AcArray<VdRsStreetSection::VdBand>* bands = bandsOf(side);
    if (bands == nullptr || bands->isEmpty())
        return 0.0;
    // Offset k uses band k - 1, so with three bands offset 2 reads band 1. Offset 0 and offsets
    // beyond the last band take the slope of the outermost band.
    const int n = std::abs(offset);
    return (*bands)[n >= 1 && n <= bands->length() ? n - 1 : bands->length() - 1].slope;
}

AcCmColor VdRsStreetVertex::getBandColor(int offset, int side) const
{
    assertReadEnabled();
    AcCmColor color;
    if (!isSectionVertex())
        return color;
    const AcArray<VdRsStreetSection::VdBand>* bands = bandsOf(side);
    if (bands == nullptr || bands->isEmpty())
    {
        // A section vertex without a usable band gets ByLayer explicitly, while a vertex without a
        // section returns the colour as constructed.
        color.setColorIndex(AcCmEntityColor::kACIbyLayer);
        return color;
    }
    // With three bands, offset 1 gives band 0 and offset 5 gives band 2. Offsets below 1 give band
    // 0.
    const int b = std::min(std::max(offset - 1, 0), bands->length() - 1);
    return (*bands)[b].color;
}

// The vertex is not a database object itself, so the check goes to its owner. A vertex without an
// owner can be read freely.
void VdRsStreetVertex::assertReadEnabled() const
{
    if (m_pOwnerObject != nullptr)
        m_pOwnerObject->assertReadEnabled();
}

// The owner does the undo recording and is marked as modified, so the setters call this before
// they change a member.
void VdRsStreetVertex::assertWriteEnabled(int autoUndo, int recordModified)
{
    if (m_pOwnerObject != nullptr)
        m_pOwnerObject->assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

// Answers elevation 0 even when the stored point has another one. A z value read from a record
// stays in m_point and is filed again until setVertex clears it.
AcGePoint3d VdRsStreetVertex::getVertex() const
{
    assertReadEnabled();
    return AcGePoint3d(m_point.x, m_point.y, 0.0);
}

void VdRsStreetVertex::setVertex(AcGePoint3d point)
{
    assertWriteEnabled(1, 1);
    m_point.set(point.x, point.y, 0.0);
}

double VdRsStreetVertex::getRadius() const
{
    assertReadEnabled();
    return m_dRadius;
}

// The value is stored unchecked; isSound tells afterwards whether the radius is finite and not
// negative.
void VdRsStreetVertex::setRadius(double radius)
{
    assertWriteEnabled(1, 1);
    m_dRadius = radius;
}

VdRsStreetVertex::VdJoinType VdRsStreetVertex::getJoinType() const
{
    assertReadEnabled();
    return m_joinType;
}

void VdRsStreetVertex::setJoinType(VdJoinType joinType)
{
    assertWriteEnabled(1, 1);
    m_joinType = joinType;
}

// Only the plan part of the direction counts, and the sign of the distance is dropped, so the
// direction alone chooses the side. From (10, 5) along (3, 4, 7) with distance -10, the plan
// length is 5 and the result is (16, 13, 0). A direction without plan length answers the vertex
// itself, which avoids a division by zero.
AcGePoint3d VdRsStreetVertex::getVertexOffset(AcGeVector3d direction, double distance) const
{
    assertReadEnabled();
    const AcGePoint3d vertex(m_point.x, m_point.y, 0.0);
    AcGeVector3d plan(direction.x, direction.y, 0.0);
    const double length = plan.length();
    if (distance == 0.0 || length == 0.0)
        return vertex;
    return vertex + plan / length * std::abs(distance);
}

// Gives the distance of an offset line from the axis, in two ways. A section band already stores
// that distance, so it is returned as it stands; the vertex's own lists store single widths, which
// are added up.
double VdRsStreetVertex::getWidth(int offset, int side) const
{
    assertReadEnabled();
    const int n = std::abs(offset);
    if (isSectionVertex())
    {
        const AcArray<VdRsStreetSection::VdBand>* bands = bandsOf(side);
        if (bands == nullptr || bands->isEmpty() || n == 0)
            return 0.0;
        // Beyond the last band the outermost one is used, so a side with fewer bands repeats its
        // outer edge. A section vertex therefore does not answer -1 for a missing offset.
        return (*bands)[n <= bands->length() ? n - 1 : bands->length() - 1].width;
    }
    // The left list sets the number of offsets for both sides. This test comes before the one for
    // 0, so a vertex without widths answers -1 even for the axis.
    if (n > m_leftWidths.length() - 1)
        return -1.0;
    if (n == 0)
        return 0.0;
    const AcArray<double>& widths = side > 0 ? m_leftWidths : m_rightWidths;
    double sum = 0.0;
    // Entry 0 belongs to the axis and is left out. With the entries 0, 3 and 2, offset 2 lies at 3
    // + 2 = 5. The second condition ends the sum early when the right list is shorter.
    for (int i = 1; i <= n && i < widths.length(); ++i)
        sum += widths[i];
    return sum;
}

// Answers the single stored width instead of the sum: with the entries 0, 3 and 2, offset 2 gives
// 2 where getWidth gives 5. It reads the vertex's own lists even for a section vertex.
double VdRsStreetVertex::getWidthRelative(int offset, int side) const
{
    assertReadEnabled();
    const int n = std::abs(offset);
    if (n > m_leftWidths.length() - 1)
        return -1.0;
    const AcArray<double>& widths = side > 0 ? m_leftWidths : m_rightWidths;
    return n < widths.length() ? widths[n] : -1.0;
}

// Both lists must have the entry; otherwise neither is changed and the caller gets no sign of it.
void VdRsStreetVertex::setWidthAt(int offset, double left, double right)
{
    assertWriteEnabled(1, 1);
    const int n = std::abs(offset);
    if (n > m_leftWidths.length() - 1 || n > m_rightWidths.length() - 1)
        return;
    m_leftWidths[n] = left;
    m_rightWidths[n] = right;
}

void VdRsStreetVertex::setWidthSingleAt(int offset, int side, double value)
{
    assertWriteEnabled(1, 1);
    const int n = std::abs(offset);
    AcArray<double>& widths = side == -1 ? m_leftWidths : m_rightWidths;
    if (n > widths.length() - 1)
        return;
    widths[n] = value;
}

// Adding to both lists at once keeps them equally long, which getWidth and the filing rely on. The
// first pair appended becomes entry 0, the axis.
void VdRsStreetVertex::appendWidth(double left, double right)
{
    assertWriteEnabled(1, 1);
    m_leftWidths.append(left);
    m_rightWidths.append(right);
}

// Entries behind the removed one move down in both lists, so later offsets are renumbered. An
// offset past the end takes away the last pair.
void VdRsStreetVertex::removeWidthAt(int offset)
{
    assertWriteEnabled(1, 1);
    vdRsStreetVertex::removeEntry(m_leftWidths, std::abs(offset));
    vdRsStreetVertex::removeEntry(m_rightWidths, std::abs(offset));
}

void VdRsStreetVertex::removeWidthAll()
{
    assertWriteEnabled(1, 1);
    m_leftWidths.setLogicalLength(0);
    m_rightWidths.setLogicalLength(0);
}

// The count includes the axis as offset 0, so valid offsets run from 0 to this number less one.
int VdRsStreetVertex::WidthNum() const
{
    assertReadEnabled();
    if (isSectionVertex())
    {
        const AcArray<VdRsStreetSection::VdBand>* left = bandsOf(1);
        const AcArray<VdRsStreetSection::VdBand>* right = bandsOf(-1);
        if (left == nullptr || right == nullptr)
            return 1;
        // The side with more bands decides: two on the left and three on the right give 4. A
        // missing section counts the axis alone.
        return 1 + std::max(left->length(), right->length());
    }
    return m_leftWidths.length();
}

// The sign of the offset is dropped, so -2 and 2 share entry 2. An offset without an entry answers
// 0.
int VdRsStreetVertex::getThickness(int offset) const
{
    assertReadEnabled();
    const int n = std::abs(offset);
    return n < m_thicknesses.length() ? m_thicknesses[n] : 0;
}

// An offset without an entry is ignored; new entries come only through appendThickness.
void VdRsStreetVertex::setThicknessAt(int offset, int value)
{
    assertWriteEnabled(1, 1);
    const int n = std::abs(offset);
    if (n < m_thicknesses.length())
        m_thicknesses[n] = value;
}

void VdRsStreetVertex::appendThickness(int value)
{
    assertWriteEnabled(1, 1);
    m_thicknesses.append(value);
}

void VdRsStreetVertex::removeThicknessAt(int offset)
{
    assertWriteEnabled(1, 1);
    vdRsStreetVertex::removeEntry(m_thicknesses, std::abs(offset));
}

void VdRsStreetVertex::removeThicknessAll()
{
    assertWriteEnabled(1, 1);
    m_thicknesses.setLogicalLength(0);
}

int VdRsStreetVertex::ThicknessNum() const
{
    assertReadEnabled();
    return m_thicknesses.length();
}

// The index is used as given, without dropping a sign, and must lie between 0 and LineTypeCount()
// - 1.
AcDbObjectId VdRsStreetVertex::getLineType(int i) const
{
    assertReadEnabled();
    return m_lineTypes[i];
}

void VdRsStreetVertex::setLineTypeAt(int i, AcDbObjectId id)
{
    assertWriteEnabled(1, 1);
    m_lineTypes[i] = id;
}

void VdRsStreetVertex::appendLineType(AcDbObjectId id)
{
    assertWriteEnabled(1, 1);
    m_lineTypes.append(id);
}

// The index goes on unchanged, so a negative one removes the last linetype.
void VdRsStreetVertex::removeLineTypeAt(int i)
{
    assertWriteEnabled(1, 1);
    vdRsStreetVertex::removeEntry(m_lineTypes, i);
}

void VdRsStreetVertex::removeLineTypeAll()
{
    assertWriteEnabled(1, 1);
    m_lineTypes.setLogicalLength(0);
}

int VdRsStreetVertex::LineTypeCount() const
{
    assertReadEnabled();
    return m_lineTypes.length();
}

// As with the linetypes, the index must lie within the list, here below ScaleCount().
double VdRsStreetVertex::getScale(int i) const
{
    assertReadEnabled();
    return m_scales[i];
}

void VdRsStreetVertex::setScaleAt(int i, double scale)
{
    assertWriteEnabled(1, 1);
    m_scales[i] = scale;
}

void VdRsStreetVertex::appendScale(double scale)
{
    assertWriteEnabled(1, 1);
    m_scales.append(scale);
}

void VdRsStreetVertex::removeScaleAt(int i)
{
    assertWriteEnabled(1, 1);
    vdRsStreetVertex::removeEntry(m_scales, i);
}

void VdRsStreetVertex::removeScaleAll()
{
    assertWriteEnabled(1, 1);
    m_scales.setLogicalLength(0);
}

int VdRsStreetVertex::ScaleCount() const
{
    assertReadEnabled();
    return m_scales.length();
}

int VdRsStreetVertex::getSectionIndex() const
{
    assertReadEnabled();
    return m_nSectionIndex;
}

// The index is not compared with the library. When it names no section there, a vertex of a 3-D
// street answers width and slope 0 and counts the axis alone.
void VdRsStreetVertex::setSectionIndex(int index)
{
    assertWriteEnabled(1, 1);
    m_nSectionIndex = index;
}

// Writes the full form that dwgInFieldsVer1 reads; the order here and in readFields must stay the
// same.
Acad::ErrorStatus VdRsStreetVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writePoint3d(m_point);
    filer->writeDouble(m_dRadius);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_joinType));
    const int n = m_leftWidths.length();
    filer->writeUInt32(static_cast<Adesk::UInt32>(n));
    for (int i = 0; i < n; ++i)
        filer->writeDouble(m_leftWidths[i]);
    // One count serves both lists, so the right one is brought to the left one's length: with
    // three left and two right widths, the sixth double written is 0.0.
    for (int i = 0; i < n; ++i)
        filer->writeDouble(i < m_rightWidths.length() ? m_rightWidths[i] : 0.0);
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_thicknesses.length()));
    for (int i = 0; i < m_thicknesses.length(); ++i)
        filer->writeUInt32(static_cast<Adesk::UInt32>(m_thicknesses[i]));
    filer->writeUInt32(m_nSectionIndex == -1 ? vdRsStreetVertex::kNoSection
                                             : static_cast<Adesk::UInt32>(m_nSectionIndex));
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_lineTypes.length()));
    // A hard pointer keeps a linetype from being purged while the street refers to it.
    for (int i = 0; i < m_lineTypes.length(); ++i)
        filer->writeHardPointerId(AcDbHardPointerId(m_lineTypes[i]));
    filer->writeUInt32(static_cast<Adesk::UInt32>(m_scales.length()));
    for (int i = 0; i < m_scales.length(); ++i)
        filer->writeDouble(m_scales[i]);
    return filer->filerStatus();
}

// Applies the same test that readFields applies to a record, so a vertex can be checked after its
// setters have stored unchecked values.
bool VdRsStreetVertex::isSound() const
{
    assertReadEnabled();
    return vdRsStreetVertex::soundValues(m_point, m_dRadius, m_leftWidths, m_rightWidths);
}

// Reads the short form, which ends after the section index.
Acad::ErrorStatus VdRsStreetVertex::dwgInFieldsVer0(AcDbDwgFiler* filer)
{
    return readFields(filer, false);
}

Acad::ErrorStatus VdRsStreetVertex::dwgInFieldsVer1(AcDbDwgFiler* filer)
{
    return readFields(filer, true);
}

// Everything goes into locals first; the vertex takes them only when the record was read
// whole. A count that needs more items than the record has left is damage.
Acad::ErrorStatus VdRsStreetVertex::readFields(AcDbDwgFiler* filer, bool full)
{
    assertWriteEnabled(1, 1);
    AcGePoint3d point;
    double radius = 0.0;
    Adesk::UInt32 joinType = 0;
    filer->readPoint3d(&point);
    filer->readDouble(&radius);
    filer->readUInt32(&joinType);

    Adesk::UInt32 n = 0;
    // The count stands for a left and a right double per entry, hence two items each.
    if (vdcvReadCount(filer, n, 2) != Acad::eOk)
        return filer->filerStatus();
    AcArray<double> left(0, 8);
    AcArray<double> right(0, 8);
    // Each loop ends at the first read that fails: a stream whose end the filer cannot tell
    // leaves a count unchecked, and the reads are then what bounds it.
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i)
    {
        double value = 0.0;
        filer->readDouble(&value);
        left.append(value);
    }
    for (Adesk::UInt32 i = 0; i < n && filer->filerStatus() == Acad::eOk; ++i)
    {
        double value = 0.0;
        filer->readDouble(&value);
        right.append(value);
    }
    Adesk::UInt32 m = 0;
    if (vdcvReadCount(filer, m, 1) != Acad::eOk)
        return filer->filerStatus();
    AcArray<int> thicknesses(0, 8);
    for (Adesk::UInt32 i = 0; i < m && filer->filerStatus() == Acad::eOk; ++i)
    {
        Adesk::UInt32 value = 0;
        filer->readUInt32(&value);
        thicknesses.append(static_cast<int>(value));
    }
    Adesk::UInt32 section = 0;
    // A failed read here is noticed at the status check after the lists, before any member
    // changes.
    filer->readUInt32(&section);

    AcArray<AcDbObjectId> lineTypes(0, 8);
    AcArray<double> scales(0, 8);
    if (full)
    {
        Adesk::UInt32 k = 0;
        if (vdcvReadCount(filer, k, 1) != Acad::eOk)
            return filer->filerStatus();
        for (Adesk::UInt32 i = 0; i < k && filer->filerStatus() == Acad::eOk; ++i)
        {
            AcDbHardPointerId id;
            filer->readHardPointerId(&id);
            lineTypes.append(id);
        }
        Adesk::UInt32 s = 0;
        if (vdcvReadCount(filer, s, 1) != Acad::eOk)
            return filer->filerStatus();
        for (Adesk::UInt32 i = 0; i < s && filer->filerStatus() == Acad::eOk; ++i)
        {
            double value = 0.0;
            filer->readDouble(&value);
            scales.append(value);
        }
    }
    else
    {
        // The short record has no linetypes or scales: every thickness read gets the continuous
        // linetype (null) and the plain scale.
        for (int i = 0; i < thicknesses.length(); ++i)
        {
            lineTypes.append(AcDbObjectId::kNull);
            scales.append(1.0);
        }
    }
    // Catches a read that failed in one of the loops, which end without reporting it. Returning
    // here leaves the vertex as it was.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // A record of impossible numbers is refused as the editing operations refuse such a vertex.
    if (!vdRsStreetVertex::soundValues(point, radius, left, right))
        return Acad::eInvalidInput;

    // Unlike setVertex, this keeps the elevation of the record.
    m_point.set(point.x, point.y, point.z);
    m_dRadius = radius;
    m_joinType = static_cast<VdJoinType>(joinType);
    m_leftWidths = left;
    m_rightWidths = right;
    m_thicknesses = thicknesses;
    m_nSectionIndex = section == vdRsStreetVertex::kNoSection ? -1 : static_cast<int>(section);
    m_lineTypes = lineTypes;
    m_scales = scales;
    return filer->filerStatus();
}
