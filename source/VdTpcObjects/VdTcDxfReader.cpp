/*
 * Reads typed values from a DXF filer, in the order in which the caller asks for them. The typed
 * getters go through next, which checks the group code; after the first failure m_ok stays false
 * here and they return zero or empty values without touching the filer. A caller can therefore
 * read a whole run of groups and check status once.
 */
#include "VdTcDxfReader.h"

#include "db/DbResbufChain.h"
#include "db/resbuf.h"

namespace
{
// The item owns the string it holds until it goes.
struct Item : resbuf
{
    Item() : resbuf{} {}
    ~Item() { vdhost::freeResbufValue(*this); }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
};
} // namespace

Acad::ErrorStatus VdTcDxfReader::status() const
{
    const Acad::ErrorStatus es = m_filer->filerStatus();
    // Keeps a failed read visible even when the filer itself reports no error.
    if (!m_ok && es == Acad::eOk)
        return Acad::eInvalidDxfCode;
    return es;
}

Acad::ErrorStatus VdTcDxfReader::fail(int expectedCode)
{
    m_ok = false;
    m_filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: expected group code %d"), expectedCode);
    return status();
}

bool VdTcDxfReader::next(int code, resbuf& item)
{
    if (!m_ok)
        return false;
    if (m_filer->readItem(&item) == Acad::eOk && item.restype == code)
        return true;
    // Puts the item back, so a group with another code is not consumed by the failed read.
    m_filer->pushBackItem();
    fail(code);
    return false;
}

double VdTcDxfReader::real(int code)
{
    Item item;
    return next(code, item) ? item.resval.rreal : 0.0;
}

int VdTcDxfReader::integer(int code)
{
    Item item;
    if (!next(code, item))
        return 0;
    // The group code decides which member of the value union is filled.
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kInt32:
        return item.resval.rlong;
    case VdResbufValueType::kInt64:
        return static_cast<int>(item.resval.mnInt64);
    default:
        return item.resval.rint;
    }
}

AcGePoint2d VdTcDxfReader::point2d(int code)
{
    Item item;
    return next(code, item) ? AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1]) : AcGePoint2d();
}

CString VdTcDxfReader::string(int code)
{
    Item item;
    if (!next(code, item) || item.resval.rstring == nullptr)
        return CString();
    return CString(item.resval.rstring);
}

AcDbObjectId VdTcDxfReader::id(int code)
{
    Item item;
    AcDbObjectId value;
    if (next(code, item))
        acdbGetObjectId(value, item.resval.rlname);
    return value;
}
