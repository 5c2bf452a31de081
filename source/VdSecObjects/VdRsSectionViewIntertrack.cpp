/*
 * Keeps a list of alignment numbers and turns it into dimension geometry on demand. Queries
 * resolve the numbers through the owner section view to records, take offsets and elevations from
 * those, and combine them with the dimension type and value into one elevation, from which the end
 * and middle points are built. Without an owner section view no record resolves, so the point
 * arrays come out empty. The points follow list order, so the list must be sorted by offset for
 * the segments to run from left to right.
 */
#include "VdRsSectionViewIntertrack.h"

#include "VdDbSectionView.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "vdgeFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcGeDwgIO.h"

#include <cfloat>
#include <utility>

VdRsSectionViewIntertrack::VdRsSectionViewIntertrack(AcDbObject* owner) : VdRsObject(owner), m_alignments(0, 8)
{
}

// The base is built without an owner, and the number is copied along with the rest, so the copy
// carries the source's number until a set assigns a new one.
VdRsSectionViewIntertrack::VdRsSectionViewIntertrack(const VdRsSectionViewIntertrack& source)
    : VdRsObject(), m_alignments(0, 8)
{
    copyFields(source);
}

VdRsSectionViewIntertrack& VdRsSectionViewIntertrack::operator=(const VdRsSectionViewIntertrack& source)
{
    if (this != &source)
        copyFields(source);
    return *this;
}

VdRsSectionViewIntertrack::~VdRsSectionViewIntertrack() = default;

// Leaves the owner alone, so an assigned intertrack stays with its view and from then on resolves
// the copied alignment numbers there. A new member must be added here as well as to the filing
// methods.
void VdRsSectionViewIntertrack::copyFields(const VdRsSectionViewIntertrack& source)
{
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_labelStyleId = source.m_labelStyleId;
    m_dimensionType = source.m_dimensionType;
    m_dimensionValue = source.m_dimensionValue;
    m_alignments = source.m_alignments;
}

int VdRsSectionViewIntertrack::number() const
{
    assertReadEnabled();
    return m_number;
}

CString VdRsSectionViewIntertrack::name() const
{
    assertReadEnabled();
    return m_name;
}

int VdRsSectionViewIntertrack::setName(const CString& name)
{
    assertWriteEnabled();
    // Comparing with the current name first also refuses a change of letter case alone, such as
    // "a1" to "A1".
    if (name.IsEmpty() || isStringEqual(m_name, name, 1) != 0)
        return 0;
    // Uniqueness can be tested only through the view's set; an intertrack with no owner view takes
    // any non-empty name.
    if (const VdDbSectionView* view = ownerSectionView(); view != nullptr)
        if (const_cast<VdDbSectionView*>(view)->intertrackSet().contains(name) != 0)
            return 0;
    m_name = name;
    return 1;
}

CString VdRsSectionViewIntertrack::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsSectionViewIntertrack::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

int VdRsSectionViewIntertrack::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

void VdRsSectionViewIntertrack::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_visibility = visibility;
}

AcDbObjectId VdRsSectionViewIntertrack::labelStyleId() const
{
    assertReadEnabled();
    return m_labelStyleId;
}

void VdRsSectionViewIntertrack::setLabelStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_labelStyleId = id;
}

VdSc::DimensionType VdRsSectionViewIntertrack::dimensionType() const
{
    assertReadEnabled();
    return m_dimensionType;
}

void VdRsSectionViewIntertrack::setDimensionType(VdSc::DimensionType type)
{
    assertWriteEnabled();
    m_dimensionType = type;
}

double VdRsSectionViewIntertrack::dimensionValue() const
{
    assertReadEnabled();
    return m_dimensionValue;
}

void VdRsSectionViewIntertrack::setDimensionValue(double value)
{
    assertWriteEnabled();
    m_dimensionValue = value;
}

int VdRsSectionViewIntertrack::isValid() const
{
    assertReadEnabled();
    return m_alignments.length() >= 2 ? 1 : 0;
}

int VdRsSectionViewIntertrack::count() const
{
    assertReadEnabled();
    return m_alignments.length();
}

int VdRsSectionViewIntertrack::numberAt(int index) const
{
    assertReadEnabled();
    // The index is not tested here; callers keep it from 0 to count() - 1.
    return m_alignments[index];
}

int VdRsSectionViewIntertrack::contains(int number) const
{
    assertReadEnabled();
    return m_alignments.contains(number) ? 1 : 0;
}

// The lookup is repeated on every call and no pointer is kept, so records may be removed or
// replaced in the set between calls. Callers must test for null.
VdRsSectionViewAlignment* VdRsSectionViewIntertrack::record(int number) const
{
    VdDbSectionView* view = ownerSectionView();
    return view != nullptr ? view->alignmentSet().atNumber(number) : nullptr;
}

VdRsSectionViewAlignment* VdRsSectionViewIntertrack::at(int index) const
{
    return record(m_alignments[index]);
}

void VdRsSectionViewIntertrack::append(int number, int sort)
{
    assertWriteEnabled();
    m_alignments.append(number);
    if (sort != 0)
        sortAlignment();
}

void VdRsSectionViewIntertrack::removeAt(int index)
{
    assertWriteEnabled();
    m_alignments.removeAt(index);
}

void VdRsSectionViewIntertrack::removeAll()
{
    assertWriteEnabled();
    // Only the logical length is reset; the array keeps its buffer for later appends.
    m_alignments.setLogicalLength(0);
}

int VdRsSectionViewIntertrack::removeAtNumbet(int number)
{
    assertWriteEnabled();
    return m_alignments.remove(number) ? 1 : 0;
}

// Exchange sort: each position in turn takes any smaller offset found behind it. Offsets 8, -3,
// missing, 2 become -3, 8, missing, 2, then -3, 2, missing, 8, and finally -3, 2, 8, missing.
// Offsets are looked up anew for each comparison, so the cost grows with the square of the list
// length. Moving an alignment later does not re-sort the list.
void VdRsSectionViewIntertrack::sortAlignment()
{
    assertWriteEnabled();
    // An entry whose record is gone sorts as if at the far right, so such entries stay last
    // and the dimension chain between the records that exist is unbroken.
    const auto offsetOf = [this](int number) {
        const VdRsSectionViewAlignment* r = record(number);
        return r != nullptr ? r->offset() : DBL_MAX;
    };
    const int n = m_alignments.length();
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (offsetOf(m_alignments[i]) > offsetOf(m_alignments[j]))
                std::swap(m_alignments[i], m_alignments[j]);
}

double VdRsSectionViewIntertrack::dimensionValueAbove() const
{
    assertReadEnabled();
    // The seed lies below any ordinary elevation, so the first record found replaces it.
    double value = -DBL_MAX;
    for (int number : m_alignments)
        if (const VdRsSectionViewAlignment* r = record(number); r != nullptr && r->elevation() > value)
            value = r->elevation();
    return value;
}

double VdRsSectionViewIntertrack::dimensionValueBelow() const
{
    assertReadEnabled();
    double value = DBL_MAX;
    for (int number : m_alignments)
        if (const VdRsSectionViewAlignment* r = record(number); r != nullptr && r->elevation() < value)
            value = r->elevation();
    return value;
}

// The reference is worked out from the current records and view, so a dimension tied to them
// follows when they change. The view types fall back to 0 without an owner view.
double VdRsSectionViewIntertrack::base() const
{
    const VdDbSectionView* view = ownerSectionView();
    switch (m_dimensionType)
    {
    case VdSc::kDimensionAbove:
        return dimensionValueAbove();
    case VdSc::kDimensionBelow:
        return dimensionValueBelow();
    case VdSc::kDimensionViewTop:
        return view != nullptr ? view->maximumElevation() : 0.0;
    case VdSc::kDimensionViewBottom:
        return view != nullptr ? view->datumElevation() : 0.0;
    default:
        return 0.0;
    }
}

double VdRsSectionViewIntertrack::dimensionElevation() const
{
    assertReadEnabled();
    // The range test relies on the four types with a reference being consecutive in the enum, from
    // kDimensionAbove to kDimensionViewBottom. With alignments at 101.5 and 103, type above and
    // value 2, the result is 103 + 2 = 105.
    if (m_dimensionType < VdSc::kDimensionAbove || m_dimensionType > VdSc::kDimensionViewBottom)
        return m_dimensionValue;
    return base() + m_dimensionValue;
}

// Inverse of dimensionElevation(): the reference is taken off before storing. With the highest
// alignment at 103, setting 110 stores 7. The type must be set first, since the stored value has
// meaning only together with it.
void VdRsSectionViewIntertrack::setDimensionElevation(double elevation)
{
    assertWriteEnabled();
    if (m_dimensionType == VdSc::kDimensionElevation)
        m_dimensionValue = elevation;
    else if (m_dimensionType >= VdSc::kDimensionAbove && m_dimensionType <= VdSc::kDimensionViewBottom)
        m_dimensionValue = elevation - base();
}

// Numbers without a record add no point, so an index into the result need not match an index into
// the list.
AcGePoint2dArray VdRsSectionViewIntertrack::dimensionPointEndArray() const
{
    const double e = dimensionElevation();
    AcGePoint2dArray points;
    for (int number : m_alignments)
        if (const VdRsSectionViewAlignment* r = record(number); r != nullptr)
            points.append(AcGePoint2d(r->offset(), e));
    return points;
}

AcGePoint2dArray VdRsSectionViewIntertrack::dimensionPointMidArray() const
{
    const AcGePoint2dArray ends = dimensionPointEndArray();
    AcGePoint2dArray points;
    // n end points give n - 1 middles, and none for fewer than two. Offsets -4 and 10 give -4 + 14
    // * 0.5 = 3.
    for (int i = 0; i + 1 < ends.length(); ++i)
        points.append(AcGePoint2d(ends[i].x + (ends[i + 1].x - ends[i].x) * 0.5, ends[i].y));
    return points;
}

VdDbSectionView* VdRsSectionViewIntertrack::ownerSectionView() const
{
    return VdDbSectionView::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsSectionViewIntertrack::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because the reader decides by it what follows. The order of the
    // writes below must match readFields().
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    filer->writeString(m_name);
    filer->writeString(m_description);
    filer->writeBoolean(m_visibility != 0);
    filer->writeHardPointerId(m_labelStyleId);
    filer->writeInt32(m_dimensionType);
    filer->writeDouble(m_dimensionValue);
    if (const Acad::ErrorStatus es = AcGeDwgIO::outFields(filer, m_alignments); es != Acad::eOk)
        return es;
    // Results of the single writes above are not tested; the filer's status reports for them here.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionViewIntertrack::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields() assigns members as it goes, so it cannot by itself restore the old state after
    // a failure; readWhole gets the writer as well as the reader.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionViewIntertrack::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Tested before any member is assigned.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Locals take the values whose filed types differ from the members' types; they are converted
    // once read.
    Adesk::Boolean visibility = true;
    AcDbHardPointerId style;
    Adesk::Int32 type = 0;
    filer->readInt32(&m_number);
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    filer->readBoolean(&visibility);
    filer->readHardPointerId(&style);
    filer->readInt32(&type);
    filer->readDouble(&m_dimensionValue);
    m_visibility = visibility ? 1 : 0;
    m_labelStyleId = style;
    // A number outside the known types is kept as read; base() then gives 0 and the value itself
    // serves as the elevation.
    m_dimensionType = static_cast<VdSc::DimensionType>(type);
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, m_alignments); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}
