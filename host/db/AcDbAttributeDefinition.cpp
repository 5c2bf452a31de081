/*
 * Keeps the pattern from which a block's attributes are made: the text inherited from AcDbText
 * plus a tag, a prompt, a flag word and a field length. One macro produces the getters and setters
 * of the four flags. Drawing shows the tag rather than the text string, while listing and both
 * file formats carry tag and prompt. The readers gather this class's values in locals and commit
 * them together, so a failed read leaves the old ones standing.
 */
#include "db/AcDbAttributeDefinition.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbMTextFormat.h"
#include "db/resbuf.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttributeDefinition, AcDbText, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ATTDEF, ObjectDBX Classes)

namespace
{
// Version of this class's own part, which follows the text's part in the stream.
constexpr Adesk::UInt32 kVersion = 1;
// Single bits, so that several fit in m_flags: 1 | 4 = 5 is both invisible and verifiable.
// AcDbAttribute.cpp uses the same four values.
constexpr Adesk::Int16 kInvisible = 1;
constexpr Adesk::Int16 kConstant = 2;
constexpr Adesk::Int16 kVerify = 4;
constexpr Adesk::Int16 kPreset = 8;

// The loop gives up at the first space, so "PART NO" is refused and "PART_NO" accepted; other
// characters are not examined.
bool validTag(const ACHAR* tag)
{
    if (tag == nullptr || *tag == 0)
        return false;
    for (const ACHAR* c = tag; *c != 0; ++c)
        if (*c == L' ')
            return false;
    return true;
}

// Lets group codes be written as plain numbers where the filer wants the enum.
AcDb::DxfCode dxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}
} // namespace

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;

AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text,
                                                 const ACHAR* tag, const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style)
{
    // A bad tag is dropped without notice, while the text and the prompt are still taken.
    if (validTag(tag))
        m_tag = tag;
    if (prompt != nullptr)
        m_prompt = prompt;
}

AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

ACHAR* AcDbAttributeDefinition::tag() const
{
    assertReadEnabled();
    return acutNewString(m_tag.c_str());
}

// Borrowed from m_tag, so copy it before calling setTag or reading the object in again.
const ACHAR* AcDbAttributeDefinition::tagConst() const
{
    assertReadEnabled();
    return m_tag.c_str();
}

Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* tag)
{
    // Tested before write access is asserted, so a refused call leaves the object as it was.
    if (!validTag(tag))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Acad::eOk;
}

ACHAR* AcDbAttributeDefinition::prompt() const
{
    assertReadEnabled();
    return acutNewString(m_prompt.c_str());
}

const ACHAR* AcDbAttributeDefinition::promptConst() const
{
    assertReadEnabled();
    return m_prompt.c_str();
}

Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* prompt)
{
    assertWriteEnabled();
    // A std::wstring cannot be assigned from a null pointer, so null becomes an empty prompt.
    m_prompt = prompt != nullptr ? prompt : L"";
    return Acad::eOk;
}

// Makes the getter and setter of one bit. The setter ORs the bit in or masks it out: with flags
// 10, setPreset(false) gives 10 & ~8 = 2 and the constant bit stays. The cast brings the int
// result back to Int16.
#define VD_ATTDEF_FLAG(GETTER, SETTER, BIT)                                                                  \
    Adesk::Boolean AcDbAttributeDefinition::GETTER() const                                                   \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return (m_flags & BIT) != 0;                                                                         \
    }                                                                                                        \
    Acad::ErrorStatus AcDbAttributeDefinition::SETTER(Adesk::Boolean value)                                  \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        m_flags = static_cast<Adesk::Int16>(value ? (m_flags | BIT) : (m_flags & ~BIT));                     \
        return Acad::eOk;                                                                                    \
    }

VD_ATTDEF_FLAG(isInvisible, setInvisible, kInvisible)
VD_ATTDEF_FLAG(isConstant, setConstant, kConstant)
VD_ATTDEF_FLAG(isVerifiable, setVerifiable, kVerify)
VD_ATTDEF_FLAG(isPreset, setPreset, kPreset)
#undef VD_ATTDEF_FLAG

Adesk::UInt16 AcDbAttributeDefinition::fieldLength() const
{
    assertReadEnabled();
    return static_cast<Adesk::UInt16>(m_fieldLength);
}

Acad::ErrorStatus AcDbAttributeDefinition::setFieldLength(Adesk::UInt16 length)
{
    // The unsigned argument can reach 65535 but the member is signed; the limit makes
    // fieldLength() return exactly what was set.
    if (length > 32767)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_fieldLength = static_cast<Adesk::Int16>(length);
    return Acad::eOk;
}

Adesk::Boolean AcDbAttributeDefinition::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // The flags are not consulted, so a definition marked invisible still shows its tag here.
    return drawString(worldDraw, m_tag);
}

void AcDbAttributeDefinition::subList() const
{
    AcDbText::subList();
    // An empty string padded to 20 columns indents the line.
    vdhost::dbListPrintf(L"\n%20sTag: %s", L"", m_tag.c_str());
    vdhost::dbListPrintf(L"\n%20sPrompt: %s", L"", m_prompt.c_str());
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dwgInFields must read in this very order. The prompt sits between tag and flags, so this
    // layout differs from the one of AcDbAttribute.
    filer->writeUInt32(kVersion);
    filer->writeString(m_tag.c_str());
    filer->writeString(m_prompt.c_str());
    filer->writeInt16(m_flags);
    filer->writeInt16(m_fieldLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Checked before the strings are read, since a later version may arrange what follows
    // differently.
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    ACHAR* tag = nullptr;
    ACHAR* prompt = nullptr;
    Adesk::Int16 flags = 0;
    Adesk::Int16 fieldLength = 0;
    filer->readString(&tag);
    filer->readString(&prompt);
    filer->readInt16(&flags);
    filer->readInt16(&fieldLength);
    // One status check covers the four reads: if one of them failed, the locals are thrown away.
    if (filer->filerStatus() == Acad::eOk)
    {
        m_tag = tag != nullptr ? tag : L"";
        m_prompt = prompt != nullptr ? prompt : L"";
        m_flags = flags;
        m_fieldLength = fieldLength;
    }
    // Reached on success and failure alike; the members hold copies, so both buffers can go.
    acutDelString(tag);
    acutDelString(prompt);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Leaves out the vertical mode, which is added below as group 74 of this class's section.
    if ((es = dxfOutTextPart(filer)) != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbAttributeDefinition"));
    filer->writeString(dxf(3), m_prompt.c_str());
    filer->writeString(dxf(2), m_tag.c_str());
    filer->writeInt16(dxf(70), m_flags);
    if (m_fieldLength != 0)
        filer->writeInt16(dxf(73), m_fieldLength);
    if (textData().verticalMode != AcDb::kTextBase)
        filer->writeInt16(dxf(74), textData().verticalMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttributeDefinition::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    TextData d;
    if ((es = dxfInTextPart(filer, d)) != Acad::eOk)
        return es;
    std::wstring tag, prompt;
    Adesk::Int16 flags = 0, fieldLength = 0;
    // Groups are matched by code, so their order within the section does not matter. Returning
    // false tells readDxfSubclass that a group is not handled here.
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbAttributeDefinition"),
                                 [&](const resbuf& item)
                                 {
                                     switch (item.restype)
                                     {
                                     case 2:
                                         tag = item.resval.rstring != nullptr ? item.resval.rstring : L"";
                                         return true;
                                     case 3:
                                         prompt = item.resval.rstring != nullptr ? item.resval.rstring : L"";
                                         return true;
                                     case 70:
                                         flags = item.resval.rint;
                                         return true;
                                     case 73:
                                         fieldLength = item.resval.rint;
                                         return true;
                                     case 74:
                                         d.verticalMode = item.resval.rint;
                                         return true;
                                     case 280: // the record's version
                                         return true;
                                     default:
                                         return false;
                                     }
                                 });
    if (es != Acad::eOk)
        return es;
    // The prompt may be missing, but an absent tag or one with a space fails, as do text values
    // that isValid rejects.
    if (!isValid(d) || !validTag(tag.c_str()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid attribute definition values"));
    setTextData(d);
    m_tag = tag;
    m_prompt = prompt;
    m_flags = flags;
    m_fieldLength = fieldLength;
    return Acad::eOk;
}
