/*
 * Takes typed values off a DXF filer one group at a time. The typed calls go through next, which
 * reads an item and compares its code, and then check that the code's value type suits the value
 * asked for. Optional calls look ahead with peek and take the group only on a match. The first
 * failure clears m_ok; from then on nothing more is read and the calls answer zero or empty
 * values.
 */
#include "db/DbDxfGroupReader.h"

#include "db/DbResbufChain.h"
#include "db/resbuf.h"

namespace vdhost
{
Acad::ErrorStatus DbDxfGroupReader::status() const
{
    if (m_ok)
        return Acad::eOk;
    // The filer's own error comes first; eInvalidDxfCode covers a failed reader whose filer
    // reports eOk.
    const Acad::ErrorStatus es = m_filer->filerStatus();
    return es != Acad::eOk ? es : Acad::eInvalidDxfCode;
}

bool DbDxfGroupReader::next(int code, resbuf& item)
{
    if (!m_ok)
        return false;
    const Acad::ErrorStatus es = m_filer->readItem(&item);
    if (es == Acad::eOk && item.restype == code)
        return true;
    if (es == Acad::eOk)
    {
        // Freed because the pushed back item is read afresh later; callers must not use item once
        // next answers false.
        freeResbufValue(item);
        m_filer->pushBackItem();
    }
    m_ok = false;
    m_filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: expected group code %d"), code);
    return false;
}

double DbDxfGroupReader::real(int code)
{
    resbuf item{};
    if (!next(code, item))
        return 0.0;
    if (vdResbufValueType(code) != VdResbufValueType::kReal)
        return fail(ACRX_T("\nError: group is not a real")), 0.0;
    return item.resval.rreal;
}

int DbDxfGroupReader::integer(int code)
{
    resbuf item{};
    if (!next(code, item))
        return 0;
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
        return item.resval.rint;
    case VdResbufValueType::kInt32:
        return item.resval.rlong;
    default:
        return fail(ACRX_T("\nError: group is not an integer")), 0;
    }
}

AcGePoint3d DbDxfGroupReader::point(int code)
{
    resbuf item{};
    if (!next(code, item))
        return AcGePoint3d();
    if (vdResbufValueType(code) != VdResbufValueType::kPoint3d)
        return fail(ACRX_T("\nError: group is not a point")), AcGePoint3d();
    return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

std::wstring DbDxfGroupReader::string(int code)
{
    resbuf item{};
    if (!next(code, item))
        return {};
    if (vdResbufValueType(code) != VdResbufValueType::kString)
    {
        freeResbufValue(item);
        return fail(ACRX_T("\nError: group is not a string")), std::wstring();
    }
    // Copied before the free below releases the text; a null string reads as empty.
    std::wstring text = item.resval.rstring != nullptr ? item.resval.rstring : L"";
    freeResbufValue(item);
    return text;
}

void DbDxfGroupReader::skip(int code)
{
    resbuf item{};
    if (next(code, item))
        freeResbufValue(item);
}

bool DbDxfGroupReader::optionalSkip(int code)
{
    if (peek() != code)
        return false;
    skip(code);
    return m_ok;
}

int DbDxfGroupReader::peek()
{
    if (!m_ok)
        return -1;
    resbuf item{};
    // The end of the data gives -1 without clearing m_ok, so a trailing optional group may be
    // absent without failing the reader.
    if (m_filer->readItem(&item) != Acad::eOk)
        return -1;
    const int code = item.restype;
    freeResbufValue(item);
    m_filer->pushBackItem();
    return code;
}

bool DbDxfGroupReader::optionalReal(int code, double& out)
{
    if (peek() != code)
        return false;
    // out is overwritten even when the code proves to be no real: it becomes 0.0 and the answer is
    // false.
    out = real(code);
    return m_ok;
}

bool DbDxfGroupReader::optionalInteger(int code, int& out)
{
    if (peek() != code)
        return false;
    out = integer(code);
    return m_ok;
}

bool DbDxfGroupReader::optionalPoint(int code, AcGePoint3d& out)
{
    if (peek() != code)
        return false;
    out = point(code);
    return m_ok;
}

bool DbDxfGroupReader::optionalString(int code, std::wstring& out)
{
    if (peek() != code)
        return false;
    out = string(code);
    return m_ok;
}

bool DbDxfGroupReader::fail(const ACHAR* message)
{
    // Only the first failure reaches the filer, so a later one can't replace its message.
    if (m_ok)
        m_filer->setError(Acad::eInvalidDxfCode, message);
    m_ok = false;
    return false;
}
} // namespace vdhost
