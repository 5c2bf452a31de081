#pragma once
// One DXF item read with its group checked, as the module's DXF readers (the utility line, the
// extension line) take their records: an item of another group is pushed back and refused
// with eInvalidDxfCode. The item's value (a string) is freed when the next item is read and
// when the reader goes.

#include "db/AcDbDxfFiler.h"
#include "db/DbResbufChain.h"
#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class VdDbNetDxfItem
{
public:
    explicit VdDbNetDxfItem(AcDbDxfFiler* filer) : m_filer(filer) {}
    ~VdDbNetDxfItem() { vdhost::freeResbufValue(m_item); }
    VdDbNetDxfItem(const VdDbNetDxfItem&) = delete;
    VdDbNetDxfItem& operator=(const VdDbNetDxfItem&) = delete;

    // The next item, which must carry the group; the filer's answer at the end of the items.
    Acad::ErrorStatus next(int group)
    {
        vdhost::freeResbufValue(m_item);
        m_item = resbuf{};
        const Acad::ErrorStatus es = m_filer->readItem(&m_item);
        if (es != Acad::eOk)
            return es;
        if (m_item.restype != group)
        {
            m_filer->pushBackItem();
            return Acad::eInvalidDxfCode;
        }
        return Acad::eOk;
    }
    const resbuf& item() const { return m_item; }
    int integer() const { return m_item.resval.rint; }
    double real() const { return m_item.resval.rreal; }
    CString text() const { return CString(m_item.resval.rstring != nullptr ? m_item.resval.rstring : L""); }
    AcGePoint3d point() const
    {
        return AcGePoint3d(m_item.resval.rpoint[0], m_item.resval.rpoint[1], m_item.resval.rpoint[2]);
    }

private:
    AcDbDxfFiler* m_filer;
    resbuf m_item{};
};
