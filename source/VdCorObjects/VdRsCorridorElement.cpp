/*
 * Carries what corridor elements share: a list of codes, a number and a pointer to the applied
 * subassembly they belong to, which is not owned. It also supplies filing helpers that read into
 * the caller's variables, so that fields can be assigned once a whole record has been read.
 * References to points are filed as numbers, with -1 for none, and turned back into pointers
 * through the applied subassembly.
 */
#include "VdRsCorridorElement.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"

#include "vdcrFiling.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsCorridorElement::VdRsCorridorElement(long number) : m_number(number)
{
}

// The copy points at the same applied subassembly as the source until it is given another.
VdRsCorridorElement::VdRsCorridorElement(const VdRsCorridorElement& source)
    : VdRsObject(source), m_codes(source.m_codes), m_ownerApplied(source.m_ownerApplied), m_number(source.m_number)
{
}

VdRsCorridorElement& VdRsCorridorElement::operator=(const VdRsCorridorElement& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        m_codes = source.m_codes;
        m_ownerApplied = source.m_ownerApplied;
        m_number = source.m_number;
    }
    return *this;
}

VdRsCorridorElement::~VdRsCorridorElement() = default;

int VdRsCorridorElement::codesCount() const
{
    assertReadEnabled();
    return m_codes.length();
}

CString VdRsCorridorElement::codeAt(int index) const
{
    assertReadEnabled();
    return m_codes[index];
}

void VdRsCorridorElement::addCode(const CString& code)
{
    assertWriteEnabled();
    // Duplicates are not filtered: adding a code twice lists it twice and codesCount counts both.
    m_codes.append(code);
}

void VdRsCorridorElement::addCode(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes.append(codes);
}

void VdRsCorridorElement::setCodes(const AcArray<CString>& codes)
{
    assertWriteEnabled();
    m_codes = codes;
}

bool VdRsCorridorElement::hasCode(const CString& code) const
{
    assertReadEnabled();
    for (const CString& own : m_codes)
    {
        // Case is ignored here, so "Top" matches "TOP", while sameCodesAndNumber treats the two as
        // different.
        if (own.CompareNoCase(code) == 0)
            return true;
    }
    return false;
}

void VdRsCorridorElement::removeAllCodes()
{
    assertWriteEnabled();
    m_codes.removeAll();
}

// Hands out the list itself without an open-state check; later edits of the codes show through the
// reference.
const AcArray<CString>& VdRsCorridorElement::codeList() const
{
    return m_codes;
}

// Order counts as well as content: A, B differs from B, A. Comparing the lengths first keeps the
// index valid in both lists.
bool VdRsCorridorElement::sameCodesAndNumber(const VdRsCorridorElement& other) const
{
    if (m_number != other.m_number || m_codes.length() != other.m_codes.length())
        return false;
    for (int i = 0; i < m_codes.length(); ++i)
    {
        if (m_codes[i].Compare(other.m_codes[i]) != 0)
            return false;
    }
    return true;
}

long VdRsCorridorElement::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorElement::setNumber(long number)
{
    assertWriteEnabled();
    m_number = number;
}

VdRsAppliedSubassembly* VdRsCorridorElement::ownerAppliedSubassembly() const
{
    assertReadEnabled();
    return m_ownerApplied;
}

void VdRsCorridorElement::setOwnerAppliedSubassembly(VdRsAppliedSubassembly* owner)
{
    assertWriteEnabled();
    m_ownerApplied = owner;
}

// Does the same as setOwnerAppliedSubassembly but without the write check, so it can be used when
// the element is not open for write.
void VdRsCorridorElement::adoptOwner(VdRsAppliedSubassembly* owner)
{
    m_ownerApplied = owner;
}

void VdRsCorridorElement::writeCodesAndNumber(AcDbDwgFiler* filer) const
{
    writeCodeList(filer, m_codes);
    filer->writeInt32(static_cast<Adesk::Int32>(m_number));
}

// Fills the caller's variables and leaves the element alone. Check the status before passing them
// to takeCodesAndNumber, which cannot refuse.
Acad::ErrorStatus VdRsCorridorElement::readCodesAndNumber(AcDbDwgFiler* filer, AcArray<CString>& codes,
                                                          Adesk::Int32& number)
{
    if (const Acad::ErrorStatus es = readCodeList(filer, codes); es != Acad::eOk)
        return es;
    filer->readInt32(&number);
    return filer->filerStatus();
}

void VdRsCorridorElement::takeCodesAndNumber(const AcArray<CString>& codes, Adesk::Int32 number)
{
    m_codes = codes;
    m_number = number;
}

// The inverse of pointOfNumber: a point numbered 7 is filed as 7 and a null pointer as -1. A point
// must therefore not be numbered -1, or it would read back as none.
Adesk::Int32 VdRsCorridorElement::numberOfPoint(const VdRsCorridorPoint* point)
{
    return point != nullptr ? static_cast<Adesk::Int32>(point->number()) : -1;
}

VdRsCorridorPoint* VdRsCorridorElement::pointOfNumber(Adesk::Int32 number) const
{
    // The lookup needs the applied subassembly, so the owner must be set before numbers are
    // resolved; without it the answer is null.
    if (m_ownerApplied == nullptr || number == -1)
        return nullptr;
    return m_ownerApplied->pointByNumber(number);
}

void VdRsCorridorElement::writeCodeList(AcDbDwgFiler* filer, const AcArray<CString>& codes)
{
    filer->writeInt32(codes.length());
    for (const CString& code : codes)
        filer->writeString(code);
}

Acad::ErrorStatus VdRsCorridorElement::readCodeList(AcDbDwgFiler* filer, AcArray<CString>& codes)
{
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcrReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    AcArray<CString> read;
    // If the third of five reads fails, the loop ends there and the partial list is dropped below,
    // leaving the caller's codes unchanged.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        read.append(vdstReadString(filer));
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    codes = read;
    return Acad::eOk;
}
