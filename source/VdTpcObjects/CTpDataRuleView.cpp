/*
 * Keeps the lines of one view as heap objects it owns, works out how far they reach to either side
 * of the polyline, and stores and reloads them in DWG and DXF. Copying, assignment, reloading and
 * destruction go through removeAll, which frees the lines before the array is refilled or dropped.
 * The width methods scan the current offsets at each call, so nothing has to be refreshed after a
 * line changes. Each reader takes fields in the order its writer puts them out, the line count
 * just before the lines, so a change to one side needs the same change to the other.
 */
#include "CTpDataRuleView.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "vdstStoreFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
constexpr int kPlinegenBit = 1;
constexpr int kOffsetRequestBit = 2;
} // namespace

CTpDataRuleView::CTpDataRuleView()
{
    m_lines.Add(new CTpDataRuleLine);
}

// Starts with an empty array, not the default line of the plain constructor, so after the
// assignment the copy has exactly as many lines as the source.
CTpDataRuleView::CTpDataRuleView(const CTpDataRuleView& other) : CTpDataBase(other)
{
    *this = other;
}

CTpDataRuleView& CTpDataRuleView::operator=(const CTpDataRuleView& other)
{
    // Without this test, self-assignment would delete the lines in removeAll before they could be
    // copied.
    if (this == &other)
        return *this;
    m_view = other.m_view;
    m_plinegen = other.m_plinegen;
    m_offsetRequest = other.m_offsetRequest;
    m_vertexBorder = other.m_vertexBorder;
    removeAll();
    // Each line is cloned. Sharing the pointers would make both views delete the same lines.
    for (INT_PTR i = 0; i < other.m_lines.GetSize(); ++i)
        m_lines.Add(new CTpDataRuleLine(*other.m_lines.GetAt(i)));
    return *this;
}

CTpDataRuleView::~CTpDataRuleView()
{
    removeAll();
}

void CTpDataRuleView::removeAll()
{
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        delete m_lines.GetAt(i);
    // The array holds bare pointers and does not delete what they point to, so the loop frees the
    // lines first and this call then drops the dangling pointers.
    m_lines.RemoveAll();
}

int CTpDataRuleView::SetView(const int& number)
{
    m_view = number;
    return 1;
}

CTpDataRuleLine* CTpDataRuleView::GetLine(const int& index) const
{
    if (index < 0 || index >= m_lines.GetSize())
        return nullptr;
    return m_lines.GetAt(index);
}

void CTpDataRuleView::SetLineCount(const int& count)
{
    while (m_lines.GetSize() < count)
        m_lines.Add(new CTpDataRuleLine);
}

void CTpDataRuleView::SetLine(const int& /*index*/, CTpDataRuleLine*& /*line*/)
{
}

double CTpDataRuleView::leftPart() const
{
    // Minus infinity marks that no line has been found on this side. Offsets 0.5, -0.3 and 2.0
    // give 2.0 here and 0.3 in rightPart, so width returns 2.3.
    double largest = -std::numeric_limits<double>::infinity();
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
    {
        const double offset = m_lines.GetAt(i)->GetOffset();
        if (offset >= 0.0)
            largest = std::max(largest, offset);
    }
    return std::isinf(largest) ? 0.0 : largest;
}

double CTpDataRuleView::rightPart() const
{
    double smallest = std::numeric_limits<double>::infinity();
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
    {
        const double offset = m_lines.GetAt(i)->GetOffset();
        // Strictly below zero: a line at offset 0 belongs to the left part, so no line counts on
        // both sides.
        if (offset < 0.0)
            smallest = std::min(smallest, offset);
    }
    return std::isinf(smallest) ? 0.0 : std::fabs(smallest);
}

bool CTpDataRuleView::getWidthLeft(double& width) const
{
    width = 0.0;
    // A single line gives no width here even if it is offset, while width() still counts it: one
    // line at 2.0 gives false and 0 here, but 2.0 there.
    if (m_lines.GetSize() < 2)
        return false;
    width = leftPart();
    return true;
}

bool CTpDataRuleView::getWidthRight(double& width) const
{
    width = 0.0;
    if (m_lines.GetSize() < 2)
        return false;
    width = rightPart();
    return true;
}

double CTpDataRuleView::width() const
{
    return leftPart() + rightPart();
}

void CTpDataRuleView::Dump()
{
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i)
        m_lines.GetAt(i)->Dump();
}

Acad::ErrorStatus CTpDataRuleView::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeInt16(static_cast<Adesk::Int16>(m_view));
    // Both switches share one byte: plinegen alone gives 1, the offset request alone 2, both
    // together 3.
    const int flags = (m_plinegen != 0 ? kPlinegenBit : 0) | (m_offsetRequest != 0 ? kOffsetRequestBit : 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(flags));
    filer->writeDouble(m_vertexBorder);
    filer->writeInt16(static_cast<Adesk::Int16>(m_lines.GetSize()));
    for (INT_PTR i = 0; i < m_lines.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_lines.GetAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

// The default line goes first: the view holds exactly the lines read.
Acad::ErrorStatus CTpDataRuleView::dwgInFields(AcDbDwgFiler* filer)
{
    removeAll();
    Adesk::Int16 view = 0;
    Adesk::UInt8 flags = 0;
    filer->readInt16(&view);
    filer->readUInt8(&flags);
    filer->readDouble(&m_vertexBorder);
    Adesk::Int16 count = 0;
    // The earlier reads are not checked one by one; this test stops a failed filer before the view
    // number and flags are taken over. The old lines are already gone by then.
    if (filer->readInt16(&count) != Acad::eOk)
        return filer->filerStatus();
    m_view = view;
    m_plinegen = (flags & kPlinegenBit) != 0 ? 1 : 0;
    m_offsetRequest = (flags & kOffsetRequestBit) != 0 ? 1 : 0;
    // A line is at least its three values and its element count.
    if (!vdstFilerHolds(filer, count, 4))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    for (int i = 0; i < count; ++i)
    {
        // The unique_ptr frees a line whose read fails. After release the array owns it, and lines
        // read before a failure stay in the view.
        auto line = std::make_unique<CTpDataRuleLine>();
        if (line->dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus();
        m_lines.Add(line.release());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleView::dxfOutFields(AcDbDxfFiler* filer) const
{
    // The number is written in 8 bits.
    if (m_view < 0 || m_view > 255)
        return Acad::eInvalidInput;
    filer->writeUInt8(AcDb::kDxfInt8, static_cast<Adesk::UInt8>(m_view));
    const int flags = (m_plinegen != 0 ? kPlinegenBit : 0) | (m_offsetRequest != 0 ? kOffsetRequestBit : 0);
    filer->writeInt32(AcDb::kDxfInt32, flags);
    filer->writeDouble(AcDb::kDxfReal, m_vertexBorder);
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_lines.GetSize()));
    for (INT_PTR i = 0; i < m_lines.GetSize() && filer->filerStatus() == Acad::eOk; ++i)
        m_lines.GetAt(i)->dxfOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRuleView::dxfInFields(AcDbDxfFiler* filer)
{
    // The four header values go into locals first, so a failure among them leaves the view and its
    // lines as they were. Once removeAll has run, a failing line leaves the new header with the
    // lines read before it.
    VdTcDxfReader reader(filer);
    const int view = reader.integer(280);
    const int flags = reader.integer(90);
    const double border = reader.real(40);
    const int count = reader.integer(70);
    if (!reader.ok())
        return reader.status();
    m_view = view;
    m_plinegen = (flags & kPlinegenBit) != 0 ? 1 : 0;
    m_offsetRequest = (flags & kOffsetRequestBit) != 0 ? 1 : 0;
    m_vertexBorder = border;
    removeAll();
    for (int i = 0; i < count; ++i)
    {
        auto line = std::make_unique<CTpDataRuleLine>();
        const Acad::ErrorStatus es = line->dxfInFields(filer);
        if (es != Acad::eOk)
            return es;
        m_lines.Add(line.release());
    }
    return filer->filerStatus();
}
