/*
 * Holds the measures of one line and owns the ordered elements drawn along it, and files both.
 * Assignment and the destructor release the elements through removeAll, and copying makes a new
 * element for each one held. When filing, the measures and the element count come first, then each
 * element writes or reads itself on the same filer. The two formats order the measures
 * differently, so a writer and its reader must be changed together.
 */
#include "CTpDataRuleLine.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "vdstStoreFunctions.h"

#include <memory>

CTpDataRuleLine::CTpDataRuleLine() = default;

CTpDataRuleLine::CTpDataRuleLine(const CTpDataRuleLine& other) : CTpDataBase(other)
{
    *this = other;
}

CTpDataRuleLine& CTpDataRuleLine::operator=(const CTpDataRuleLine& other)
{
    // Assigning a line to itself would otherwise delete its elements before they are copied.
    if (this == &other)
        return *this;
    m_offset = other.m_offset;
    m_width = other.m_width;
    m_indent = other.m_indent;
    removeAll();
    // Each element is copied in sequence order, so the two lines share no element and either can
    // be destroyed first.
    for (INT_PTR i = 0; i < other.m_signs.GetSize(); ++i)
        m_signs.Add(new CTpDataRuleSign(*other.m_signs.GetAt(i)));
    return *this;
}

CTpDataRuleLine::~CTpDataRuleLine()
{
    removeAll();
}

void CTpDataRuleLine::removeAll()
{
    for (INT_PTR i = 0; i < m_signs.GetSize(); ++i)
        delete m_signs.GetAt(i);
    m_signs.RemoveAll();
}

void CTpDataRuleLine::SetWidth(const double& width)
{
    // Zero is accepted. A NaN fails the comparison as a negative width does, and the old width
    // stays.
    if (width >= 0.0)
        m_width = width;
}

int CTpDataRuleLine::AddSubObject(CTpDataRuleSign*& element)
{
    if (element == nullptr || element->IsValidData() == 0)
        return 0;
    // From here the line deletes the element, so the caller must not delete it or add it to
    // another line.
    m_signs.Add(element);
    return 1;
}

CTpDataRuleSign* CTpDataRuleLine::GetSubObject(const int& index) const
{
    if (index < 0 || index >= m_signs.GetSize())
        return nullptr;
    return m_signs.GetAt(index);
}

void CTpDataRuleLine::Dump()
{
    for (INT_PTR i = 0; i < m_signs.GetSize(); ++i)
        m_signs.GetAt(i)->Dump();
}

Acad::ErrorStatus CTpDataRuleLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeDouble(m_offset);
    filer->writeDouble(m_width);
    filer->writeDouble(m_indent);
    filer->writeInt16(static_cast<Adesk::Int16>(m_signs.GetSize()));
    // Stops at the first filer error, and the caller gets that status.
    for (INT_PTR i = 0; i < m_signs.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_signs.GetAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

// What was read before a failing element stays in the line; the element is deleted.
Acad::ErrorStatus CTpDataRuleLine::dwgInFields(AcDbDwgFiler* filer)
{
    // The measures are read straight into the members, so unlike in the DXF reader they may
    // already have changed when a later read fails.
    filer->readDouble(&m_offset);
    filer->readDouble(&m_width);
    filer->readDouble(&m_indent);
    Adesk::Int16 count = 0;
    if (filer->readInt16(&count) != Acad::eOk)
        return filer->filerStatus();
    // An element is at least its type.
    if (!vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    for (int i = 0; i < count; ++i)
    {
        // The element's default constructor is protected and open to this class as a friend.
        // std::make_unique is no friend and could not call it, hence the plain new.
        auto element = std::unique_ptr<CTpDataRuleSign>(new CTpDataRuleSign);
        if (element->dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus();
        m_signs.Add(element.release());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleLine::dxfOutFields(AcDbDxfFiler* filer) const
{
    // All three measures carry group code 40, so only their order tells them apart: offset,
    // indent, width. The DWG form has the width before the indent.
    filer->writeDouble(AcDb::kDxfReal, m_offset);
    filer->writeDouble(AcDb::kDxfReal, m_indent);
    filer->writeDouble(AcDb::kDxfReal, m_width);
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_signs.GetSize()));
    for (INT_PTR i = 0; i < m_signs.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_signs.GetAt(i)->dxfOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleLine::dxfInFields(AcDbDxfFiler* filer)
{
    VdTcDxfReader reader(filer);
    const double offset = reader.real(40);
    const double indent = reader.real(40);
    const double width = reader.real(40);
    const int count = reader.integer(70);
    // One check covers the four reads above, and the members are set only after it passes.
    if (!reader.ok())
        return reader.status();
    m_offset = offset;
    m_indent = indent;
    m_width = width;
    // Elements are read one by one: the count sizes nothing.
    for (int i = 0; i < count; ++i)
    {
        auto element = std::unique_ptr<CTpDataRuleSign>(new CTpDataRuleSign);
        const Acad::ErrorStatus es = element->dxfInFields(filer);
        if (es != Acad::eOk)
            return es;
        m_signs.Add(element.release());
    }
    return filer->filerStatus();
}
