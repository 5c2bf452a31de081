/*
 * Keeps a three-part geological index in one 3 by 3 array of strings and joins it into an MText
 * string for drawing. Rows are the parts and columns the positions inside a part; the n, h and l
 * accessors are fixed cells of that array, and copying, filing and formatting work on the same
 * cells. Getters need the object open for read and setters need it open for write. The setters
 * just store; redrawing the views and sections that show the index is the work of referenceUpdate.
 * The two filing methods must keep the same field order.
 */
#include "VdDbGeologyClassGeoindex.h"

#include "VdGo.h"
#include "VdGoObjectManager.h"
#include "vdgoFiling.h"
#include "vdgoRegistration.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VD_ACRX_DEFINE_DESC(VdDbGeologyClassGeoindex)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyClassGeoindex, VdDbStyleObject, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyClassGeoindex(); }, ACRX_T("VDDBGEOLOGYCLASSGEOINDEX"),
    VDGO_APP_TEXT(L"Геоиндекс"))

namespace vdDbGeologyClassGeoindex
{
// Positions inside a part.
constexpr int kMain = 0;
// Order in memory only: the filed record has the lower index before the upper, so these numbers do
// not give the filing order.
constexpr int kUpper = 1;
constexpr int kLower = 2;
} // namespace vdDbGeologyClassGeoindex

VdDbGeologyClassGeoindex::VdDbGeologyClassGeoindex()
{
    // Index 7 is the host's contrast colour, drawn white on a dark background and black on a light
    // one.
    m_color.setColorIndex(7);
}

// The base starts from its defaults and the assignment then fills everything, so a field added to
// the class needs copying in operator= alone.
VdDbGeologyClassGeoindex::VdDbGeologyClassGeoindex(const VdDbGeologyClassGeoindex& source) : VdDbStyleObject()
{
    *this = source;
}

VdDbGeologyClassGeoindex& VdDbGeologyClassGeoindex::operator=(const VdDbGeologyClassGeoindex& source)
{
    // Assigning an object to itself returns before the write check, so it neither needs write
    // access nor records a change.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbStyleObject::operator=(source);
    for (int part = 0; part < 3; ++part)
        for (int k = 0; k < 3; ++k)
            m_text[part][k] = source.m_text[part][k];
    m_color = source.m_color;
    return *this;
}

VdDbGeologyClassGeoindex::~VdDbGeologyClassGeoindex() = default;

// The digit less one is the row and the letter picks the column, n main, h upper, l lower: h3, for
// example, is m_text[2][1].
CString VdDbGeologyClassGeoindex::n1() const
{
    assertReadEnabled();
    return m_text[0][vdDbGeologyClassGeoindex::kMain];
}

void VdDbGeologyClassGeoindex::setN1(const CString& text)
{
    // Has to come before the change: besides checking the open mode, it lets the host record the
    // old state for undo, which is filed through dwgOutFields.
    assertWriteEnabled();
    m_text[0][vdDbGeologyClassGeoindex::kMain] = text;
}

CString VdDbGeologyClassGeoindex::h1() const
{
    assertReadEnabled();
    return m_text[0][vdDbGeologyClassGeoindex::kUpper];
}

void VdDbGeologyClassGeoindex::setH1(const CString& text)
{
    assertWriteEnabled();
    m_text[0][vdDbGeologyClassGeoindex::kUpper] = text;
}

CString VdDbGeologyClassGeoindex::l1() const
{
    assertReadEnabled();
    return m_text[0][vdDbGeologyClassGeoindex::kLower];
}

void VdDbGeologyClassGeoindex::setL1(const CString& text)
{
    assertWriteEnabled();
    m_text[0][vdDbGeologyClassGeoindex::kLower] = text;
}

CString VdDbGeologyClassGeoindex::n2() const
{
    assertReadEnabled();
    return m_text[1][vdDbGeologyClassGeoindex::kMain];
}

void VdDbGeologyClassGeoindex::setN2(const CString& text)
{
    assertWriteEnabled();
    m_text[1][vdDbGeologyClassGeoindex::kMain] = text;
}

CString VdDbGeologyClassGeoindex::h2() const
{
    assertReadEnabled();
    return m_text[1][vdDbGeologyClassGeoindex::kUpper];
}

void VdDbGeologyClassGeoindex::setH2(const CString& text)
{
    assertWriteEnabled();
    m_text[1][vdDbGeologyClassGeoindex::kUpper] = text;
}

CString VdDbGeologyClassGeoindex::l2() const
{
    assertReadEnabled();
    return m_text[1][vdDbGeologyClassGeoindex::kLower];
}

void VdDbGeologyClassGeoindex::setL2(const CString& text)
{
    assertWriteEnabled();
    m_text[1][vdDbGeologyClassGeoindex::kLower] = text;
}

CString VdDbGeologyClassGeoindex::n3() const
{
    assertReadEnabled();
    return m_text[2][vdDbGeologyClassGeoindex::kMain];
}

void VdDbGeologyClassGeoindex::setN3(const CString& text)
{
    assertWriteEnabled();
    m_text[2][vdDbGeologyClassGeoindex::kMain] = text;
}

CString VdDbGeologyClassGeoindex::h3() const
{
    assertReadEnabled();
    return m_text[2][vdDbGeologyClassGeoindex::kUpper];
}

void VdDbGeologyClassGeoindex::setH3(const CString& text)
{
    assertWriteEnabled();
    m_text[2][vdDbGeologyClassGeoindex::kUpper] = text;
}

CString VdDbGeologyClassGeoindex::l3() const
{
    assertReadEnabled();
    return m_text[2][vdDbGeologyClassGeoindex::kLower];
}

void VdDbGeologyClassGeoindex::setL3(const CString& text)
{
    assertWriteEnabled();
    m_text[2][vdDbGeologyClassGeoindex::kLower] = text;
}

AcCmColor VdDbGeologyClassGeoindex::color() const
{
    assertReadEnabled();
    return m_color;
}

void VdDbGeologyClassGeoindex::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}

// Fills one template with nine strings, part by part as main, upper, lower. With n1 "Q", h1 "2",
// l1 "1" and the rest empty the result is \Q0;\A1;Q{\H0.6x;\S2^1;}{\H0.6x;\S^;}{\H0.6x;\S^;} so an
// empty part still leaves its empty stack in the text. The braces confine the 0.6 height to the
// stack, and the main text of the next part returns to full height.
CString VdDbGeologyClassGeoindex::indexFormat() const
{
    assertReadEnabled();
    using namespace vdDbGeologyClassGeoindex;
    CString text;
    // Format is variadic and converts nothing itself, hence the casts to plain pointers; their
    // number and order must match the nine %s.
    text.Format(L"\\Q0;\\A1;%s{\\H0.6x;\\S%s^%s;}%s{\\H0.6x;\\S%s^%s;}%s{\\H0.6x;\\S%s^%s;}",
                static_cast<const wchar_t*>(m_text[0][kMain]), static_cast<const wchar_t*>(m_text[0][kUpper]),
                static_cast<const wchar_t*>(m_text[0][kLower]), static_cast<const wchar_t*>(m_text[1][kMain]),
                static_cast<const wchar_t*>(m_text[1][kUpper]),
                static_cast<const wchar_t*>(m_text[1][kLower]), static_cast<const wchar_t*>(m_text[2][kMain]),
                static_cast<const wchar_t*>(m_text[2][kUpper]),
                static_cast<const wchar_t*>(m_text[2][kLower]));
    return text;
}

void VdDbGeologyClassGeoindex::referenceUpdate() const
{
    if (referenceCount() <= 0)
        return;
    // Both updates are given the index's own drawing, the one database() returns.
    VdGoObjectManager manager;
    manager.updateObjects(VdGo::kObjectBoreholeView, database());
    manager.updateObjects(VdGo::kObjectSection, database());
}

Acad::ErrorStatus VdDbGeologyClassGeoindex::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    using namespace vdDbGeologyClassGeoindex;
    for (int part = 0; part < 3; ++part)
    {
        // Lower before upper, matching dwgInFields. Changing the order on one side would exchange
        // the two indexes without any filing error, since all nine fields are strings.
        filer->writeString(m_text[part][kMain]);
        filer->writeString(m_text[part][kLower]);
        filer->writeString(m_text[part][kUpper]);
    }
    m_color.dwgOut(filer);
    // The single writes are not checked; the filer keeps its error status, so this one answer
    // covers them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyClassGeoindex::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleObject::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    // A refused version ends the read before any field of this class is touched, though the base
    // record has been taken in by then.
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // A version 0 record holds no fields of this class, so the present texts and colour stay.
    if (version == 0)
        return filer->filerStatus();
    using namespace vdDbGeologyClassGeoindex;
    // Read into locals first, so a record that breaks off midway leaves the old texts and colour
    // whole rather than half replaced.
    CString text[3][3];
    for (int part = 0; part < 3; ++part)
    {
        text[part][kMain] = vdstReadString(filer);
        text[part][kLower] = vdstReadString(filer);
        text[part][kUpper] = vdstReadString(filer);
    }
    AcCmColor color;
    color.dwgIn(filer);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    for (int part = 0; part < 3; ++part)
        for (int k = 0; k < 3; ++k)
            m_text[part][k] = text[part][k];
    m_color = color;
    return filer->filerStatus();
}
