/*
 * Edits and resolves two integer lists, node numbers and strata numbers, that stand in for
 * pointers to section records. Appending or removing touches only these lists, never the node or
 * stratum itself, so a caller that keeps links in both directions must update the other side too.
 * Lookups ask the owner section afresh on each call and give null without one. Those that take a
 * number check the list first, while those that take an index go straight to the element.
 */
#include "VdRsGeologySectionBorder.h"

#include "VdDbGeologySection.h"
#include "VdRsGeologySectionPoint.h"
#include "VdRsGeologySectionStratum.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/AcGeDwgIO.h"

// The number stays -1 until setNumber() is called. The draw mode has no setter: after construction
// it changes only by assignment or by reading from a filer.
VdRsGeologySectionBorder::VdRsGeologySectionBorder(AcDbObject* owner, VdGo::SectionDrawMode mode)
    : VdRsObject(owner), m_drawMode(mode)
{
}

VdRsGeologySectionBorder::VdRsGeologySectionBorder(const VdRsGeologySectionBorder& source) : VdRsObject()
{
    *this = source;
}

VdRsGeologySectionBorder& VdRsGeologySectionBorder::operator=(const VdRsGeologySectionBorder& source)
{
    if (this == &source)
        return *this;
    // The check comes before the base assignment, so it is made against the owner this border has
    // now and not against the one it takes over from the source.
    assertWriteEnabled();
    VdRsObject::operator=(source);
    m_number = source.m_number;
    m_pointNumbers = source.m_pointNumbers;
    m_strataNumbers = source.m_strataNumbers;
    m_drawMode = source.m_drawMode;
    return *this;
}

VdRsGeologySectionBorder::~VdRsGeologySectionBorder() = default;

long VdRsGeologySectionBorder::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsGeologySectionBorder::setNumber(long number)
{
    assertWriteEnabled();
    // Only this record is renumbered; lists elsewhere that hold the old number are not updated.
    m_number = static_cast<Adesk::Int32>(number);
}

VdGo::SectionDrawMode VdRsGeologySectionBorder::drawMode() const
{
    assertReadEnabled();
    return static_cast<VdGo::SectionDrawMode>(m_drawMode);
}

void VdRsGeologySectionBorder::pointAppend(VdRsGeologySectionPoint* point)
{
    if (point == nullptr)
        return;
    const long number = point->number();
    assertWriteEnabled();
    // The number is stored as it is at this moment, so renumbering the node later breaks the link.
    // Repeats are kept on purpose, since a chain such as 4, 7, 9, 4 returns to its first node.
    m_pointNumbers.append(static_cast<int>(number));
}

VdRsGeologySectionPoint* VdRsGeologySectionBorder::pointAt(int index) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    // The index is used unchecked and must lie between 0 and pointCount() - 1.
    return section != nullptr ? section->pointAtNumber(m_pointNumbers[index], drawMode()) : nullptr;
}

VdRsGeologySectionPoint* VdRsGeologySectionBorder::pointAtNumber(long number) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    if (section == nullptr || !m_pointNumbers.contains(static_cast<int>(number)))
        return nullptr;
    return section->pointAtNumber(number, drawMode());
}

int VdRsGeologySectionBorder::pointCount() const
{
    assertReadEnabled();
    return m_pointNumbers.length();
}

void VdRsGeologySectionBorder::pointRemoveAt(int index)
{
    assertWriteEnabled();
    m_pointNumbers.removeAt(index);
}

void VdRsGeologySectionBorder::pointRemoveAll()
{
    assertWriteEnabled();
    m_pointNumbers.setLogicalLength(0);
}

void VdRsGeologySectionBorder::pointRemove(VdRsGeologySectionPoint* point)
{
    if (point == nullptr)
        return;
    const long number = point->number();
    assertWriteEnabled();
    // Copying the survivors into a new list keeps their order and avoids indices shifting during
    // the loop: removing 4 from 4, 7, 4, 9 leaves 7, 9.
    AcGeIntArray kept;
    for (int i = 0; i < m_pointNumbers.length(); ++i)
        if (m_pointNumbers[i] != number)
            kept.append(m_pointNumbers[i]);
    m_pointNumbers = kept;
}

void VdRsGeologySectionBorder::stratumAppend(VdRsGeologySectionStratum* stratum)
{
    if (stratum != nullptr)
        stratumAppend(stratum->number());
}

void VdRsGeologySectionBorder::stratumAppend(long number)
{
    assertWriteEnabled();
    m_strataNumbers.append(static_cast<int>(number));
}

VdRsGeologySectionStratum* VdRsGeologySectionBorder::stratumAt(int index) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    return section != nullptr ? section->stratumAtNumber(m_strataNumbers[index], drawMode()) : nullptr;
}

long VdRsGeologySectionBorder::stratumNumberAt(int index) const
{
    assertReadEnabled();
    // Reads the list alone, so unlike stratumAt() it needs no owner section to give an answer.
    return m_strataNumbers[index];
}

int VdRsGeologySectionBorder::stratumCount() const
{
    assertReadEnabled();
    return m_strataNumbers.length();
}

void VdRsGeologySectionBorder::stratumRemoveAt(int index)
{
    assertWriteEnabled();
    m_strataNumbers.removeAt(index);
}

void VdRsGeologySectionBorder::stratumRemoveAll()
{
    assertWriteEnabled();
    m_strataNumbers.setLogicalLength(0);
}

void VdRsGeologySectionBorder::stratumRemove(long number)
{
    assertWriteEnabled();
    // One call undoes one append: removing 3 from 3, 5, 3 leaves 5, 3, and stratumContains(3)
    // still answers 1. pointRemove() differs here, as it drops every match.
    vdRsGeologySection::removeFirstNumber(m_strataNumbers, number);
}

VdRsGeologySectionStratum* VdRsGeologySectionBorder::stratumFind(long number) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    if (section == nullptr || !m_strataNumbers.contains(static_cast<int>(number)))
        return nullptr;
    return section->stratumAtNumber(number, drawMode());
}

int VdRsGeologySectionBorder::stratumContains(long number) const
{
    assertReadEnabled();
    // Tests the list only. A result of 1 does not promise that stratumFind() returns a record,
    // because that also needs an owner section.
    return m_strataNumbers.contains(static_cast<int>(number)) ? 1 : 0;
}

VdDbGeologySection* VdRsGeologySectionBorder::ownerSection() const
{
    return VdDbGeologySection::cast(ownerDbObject());
}

Acad::ErrorStatus VdRsGeologySectionBorder::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeInt32(m_number);
    // Strata go before nodes, the reverse of the member order. Both are integer lists, so swapping
    // them here without doing the same in readFields() would raise no type error and would
    // exchange the two meanings.
    AcGeDwgIO::outFields(filer, m_strataNumbers);
    AcGeDwgIO::outFields(filer, m_pointNumbers);
    filer->writeInt32(m_drawMode);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsGeologySectionBorder::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsGeologySectionBorder::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 number = 0, mode = 0;
    AcGeIntArray strata, points;
    // Each read is checked before the next list is started, so a failed read ends the sequence at
    // once.
    if (const Acad::ErrorStatus es = filer->readInt32(&number); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, strata); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = AcGeDwgIO::inFields(filer, points); es != Acad::eOk)
        return es;
    filer->readInt32(&mode);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Members are set only after the whole record has been read; a failure as late as the draw
    // mode leaves the number and both lists as they were. The mode is stored without a range
    // check.
    m_number = number;
    m_strataNumbers = strata;
    m_pointNumbers = points;
    m_drawMode = mode;
    return filer->filerStatus();
}
