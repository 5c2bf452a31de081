/*
 * Maintains a list of border numbers and resolves them to border records through the owner
 * section, in this object's own draw mode. Appending skips a number already present, unlike the
 * lists inside a border, which may repeat one. Access by index is guarded by holds(), so a bad
 * index gives null, -1 or no change. Only the numbers are edited here; the borders themselves are
 * left alone.
 */
#include "VdRsGeologySectionBorderNumbers.h"

#include "VdDbGeologySection.h"
#include "VdRsGeologySectionBorder.h"

#include "db/AcDbObject.h"

VdRsGeologySectionBorderNumbers::VdRsGeologySectionBorderNumbers(AcDbObject* owner,
                                                                 VdGo::SectionDrawMode mode)
    : VdRsObject(owner), m_drawMode(mode)
{
}

// Without an owner, borderAt() and borderFind() have no section to ask and return null.
VdRsGeologySectionBorderNumbers::VdRsGeologySectionBorderNumbers() : VdRsObject() {}

VdRsGeologySectionBorderNumbers::~VdRsGeologySectionBorderNumbers() = default;

VdRsGeologySectionBorderNumbers&
VdRsGeologySectionBorderNumbers::operator=(const VdRsGeologySectionBorderNumbers& source)
{
    if (this == &source)
        return *this;
    // The base assignment takes over the source's owner, so the copied numbers are then looked up
    // in the source's section.
    VdRsObject::operator=(source);
    m_borderNumbers = source.m_borderNumbers;
    m_drawMode = source.m_drawMode;
    return *this;
}

VdGo::SectionDrawMode VdRsGeologySectionBorderNumbers::drawMode() const
{
    assertReadEnabled();
    return static_cast<VdGo::SectionDrawMode>(m_drawMode);
}

void VdRsGeologySectionBorderNumbers::borderAppend(VdRsGeologySectionBorder* border)
{
    if (border != nullptr)
        borderAppend(border->number());
}

void VdRsGeologySectionBorderNumbers::borderAppend(long number)
{
    assertWriteEnabled();
    // Appending 5 to 2, 5 leaves 2, 5, so in a list built by appends a single borderRemove()
    // clears the link completely.
    vdRsGeologySection::appendUniqueNumber(m_borderNumbers, number);
}

VdRsGeologySectionBorder* VdRsGeologySectionBorderNumbers::borderAt(int index) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    // A missing section and a bad index both give null, so the caller cannot tell them apart.
    return section != nullptr && holds(index) ? section->borderAtNumber(m_borderNumbers[index], drawMode())
                                              : nullptr;
}

long VdRsGeologySectionBorderNumbers::borderNumberAt(int index) const
{
    assertReadEnabled();
    // The -1 is also the number of a border that has not been numbered yet, so compare the index
    // with borderCount() where the difference matters.
    return holds(index) ? m_borderNumbers[index] : -1;
}

int VdRsGeologySectionBorderNumbers::borderCount() const
{
    assertReadEnabled();
    return m_borderNumbers.length();
}

void VdRsGeologySectionBorderNumbers::borderRemoveAt(int index)
{
    assertWriteEnabled();
    if (holds(index))
        m_borderNumbers.removeAt(index);
}

void VdRsGeologySectionBorderNumbers::borderRemoveAll()
{
    assertWriteEnabled();
    m_borderNumbers.setLogicalLength(0);
}

VdRsGeologySectionBorder* VdRsGeologySectionBorderNumbers::borderFind(long number) const
{
    assertReadEnabled();
    const VdDbGeologySection* section = ownerSection();
    // A border that exists in the section but is not listed here is answered with null.
    if (section == nullptr || !m_borderNumbers.contains(static_cast<int>(number)))
        return nullptr;
    return section->borderAtNumber(number, drawMode());
}

int VdRsGeologySectionBorderNumbers::borderContains(long number) const
{
    assertReadEnabled();
    return m_borderNumbers.contains(static_cast<int>(number)) ? 1 : 0;
}

void VdRsGeologySectionBorderNumbers::borderRemove(long number)
{
    assertWriteEnabled();
    vdRsGeologySection::removeFirstNumber(m_borderNumbers, number);
}

VdDbGeologySection* VdRsGeologySectionBorderNumbers::ownerSection() const
{
    return VdDbGeologySection::cast(ownerDbObject());
}
