/*
 * Maps a number to a style id through a list of value ranges, and files that list in a drawing.
 * Accessors, edits and lookup all work on the same list, each calling the inherited read or write
 * assertion before it touches a field. The lookup does not consult the use flag, which is merely
 * kept and filed here. Writer and reader must name the same fields in the same order, since the
 * record carries no tags besides its version.
 */
#include "VdRsStyleSelector.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsStyleSelector::VdRsStyleSelector(AcDbObject* owner) : VdRsObject(owner) {}

VdRsStyleSelector::VdRsStyleSelector(const VdRsStyleSelector& source)
    : VdRsObject(source), m_nUseSelector(source.m_nUseSelector), m_ranges(source.m_ranges)
{
}

VdRsStyleSelector& VdRsStyleSelector::operator=(const VdRsStyleSelector& source)
{
    VdRsObject::operator=(source);
    m_nUseSelector = source.m_nUseSelector;
    m_ranges = source.m_ranges;
    return *this;
}

VdRsStyleSelector::~VdRsStyleSelector() = default;

int VdRsStyleSelector::useSelector() const
{
    assertReadEnabled();
    return m_nUseSelector;
}

void VdRsStyleSelector::setUseSelector(int use)
{
    assertWriteEnabled();
    m_nUseSelector = use;
}

int VdRsStyleSelector::count() const
{
    assertReadEnabled();
    return m_ranges.length();
}

int VdRsStyleSelector::append(double lowerBound, double upperBound, const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    // Nothing is sorted or merged, so the order of appending decides which of two overlapping
    // ranges wins.
    m_ranges.append(Range{lowerBound, upperBound, styleId});
    return 1;
}

VdRsStyleSelector::Range VdRsStyleSelector::at(int index) const
{
    assertReadEnabled();
    return m_ranges[index];
}

int VdRsStyleSelector::setAt(int index, const Range& range)
{
    assertWriteEnabled();
    m_ranges[index] = range;
    return 1;
}

void VdRsStyleSelector::removeAt(int index)
{
    assertWriteEnabled();
    m_ranges.removeAt(index);
}

int VdRsStyleSelector::getStyleId(double value, AcDbObjectId& styleId) const
{
    assertReadEnabled();
    // With ranges 0 to 10 and 10 to 20, the value 10 takes the first one's style. A range whose
    // lower bound exceeds its upper one matches nothing.
    for (int i = 0; i < m_ranges.length(); ++i)
        if (m_ranges[i].lowerBound <= value && value <= m_ranges[i].upperBound)
        {
            styleId = m_ranges[i].styleId;
            return 1;
        }
    return 0;
}

Acad::ErrorStatus VdRsStyleSelector::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The flag is narrowed to a Boolean, so a stored 5 comes back as 1.
    filer->writeBoolean(m_nUseSelector != 0);
    filer->writeInt32(m_ranges.length());
    for (int i = 0; i < m_ranges.length(); ++i)
    {
        filer->writeDouble(m_ranges[i].lowerBound);
        filer->writeDouble(m_ranges[i].upperBound);
        filer->writeHardPointerId(m_ranges[i].styleId);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsStyleSelector::dwgInFields(AcDbDwgFiler* filer)
{
    // Both directions are handed to readWhole; the class-qualified calls bind to this class's own
    // fields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsStyleSelector::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsStyleSelector::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsStyleSelector::readFields(AcDbDwgFiler* filer)
{
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Success without reading further; the present flag and ranges stay.
    if (version == 0)
        return Acad::eOk;
    Adesk::Boolean use = false;
    filer->readBoolean(&use);
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 3))
    {
        // The error is also set on the filer, so whoever checks its status later sees the failure.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // The ranges are read one by one (a filer that cannot tell what remains lets any count
    // pass: the reads stop at its end instead) and taken when all were read.
    AcArray<Range> ranges(0, 8);
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Range range;
        AcDbHardPointerId style;
        filer->readDouble(&range.lowerBound);
        filer->readDouble(&range.upperBound);
        filer->readHardPointerId(&style);
        range.styleId = style;
        ranges.append(range);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Assigned only after the status check above, so a read that breaks off midway leaves the
    // former flag and ranges intact.
    m_nUseSelector = use ? 1 : 0;
    m_ranges = ranges;
    return filer->filerStatus();
}
