/*
 * Stores four texts, a switch and a colour, and files them in one fixed order: version number,
 * texts, switch, colour. dwgOutFields writes that order and readFields must consume it
 * identically, so a change to either needs the other and the version number changed too.
 * dwgInFields reaches readFields only through readWhole.
 */
#include "VdRsSectionVolume.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsSectionVolume::VdRsSectionVolume(AcDbObject* owner) : VdRsObject(owner)
{
    m_color.setColorMethod(AcCmEntityColor::kByLayer);
}

VdRsSectionVolume::VdRsSectionVolume(const VdRsSectionVolume& source) : VdRsObject()
{
    for (int i = 0; i < 4; ++i)
        m_texts[i] = source.m_texts[i];
    m_flag = source.m_flag;
    m_color = source.m_color;
}

VdRsSectionVolume& VdRsSectionVolume::operator=(const VdRsSectionVolume& source)
{
    if (this != &source)
    {
        // Self-assignment skips this check along with the copying, so it needs no write access.
        assertWriteEnabled();
        for (int i = 0; i < 4; ++i)
            m_texts[i] = source.m_texts[i];
        m_flag = source.m_flag;
        m_color = source.m_color;
    }
    return *this;
}

VdRsSectionVolume::~VdRsSectionVolume() = default;

CString VdRsSectionVolume::textAt(int index) const
{
    assertReadEnabled();
    // An index such as 4 or -1 gives an empty string, which a caller cannot tell from a text that
    // is empty.
    return index >= 0 && index < 4 ? m_texts[index] : CString();
}

void VdRsSectionVolume::setTextAt(int index, const CString& text)
{
    assertWriteEnabled();
    if (index >= 0 && index < 4)
        m_texts[index] = text;
}

int VdRsSectionVolume::flag() const
{
    assertReadEnabled();
    return m_flag;
}

AcCmColor VdRsSectionVolume::color() const
{
    assertReadEnabled();
    return m_color;
}

Acad::ErrorStatus VdRsSectionVolume::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    for (const CString& text : m_texts)
        filer->writeString(text);
    filer->writeBoolean(m_flag != 0);
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionVolume::dwgInFields(AcDbDwgFiler* filer)
{
    // readFields overwrites members as it goes, so an error in the colour comes after the texts
    // have changed; keeping the old state on failure rests on readWhole, not on readFields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsSectionVolume::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Tested before any member is touched: version 3 returns here with the texts, switch and
    // colour unchanged.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    for (CString& text : m_texts)
        text = vdstReadString(filer);
    // For version 1 the switch and colour keep their present values, which in a newly constructed
    // volume are 1 and ByLayer.
    if (version >= 2)
    {
        Adesk::Boolean flag = true;
        filer->readBoolean(&flag);
        m_flag = flag ? 1 : 0;
        if (const Acad::ErrorStatus es = m_color.dwgIn(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}
