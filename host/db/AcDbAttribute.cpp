/*
 * Fills an attribute from a block's definition or from a file, adding a tag, a flag word and a
 * field length to what AcDbText keeps. setAttributeFromBlock copies the definition's text and
 * carries it through the reference's transform, so drawing and filing then work on the attribute's
 * own data. Both readers collect this class's values in locals and store them after the reads
 * succeed. The DWG pair must keep one field order, because that stream carries no field names.
 */
#include "db/AcDbAttribute.h"

#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "db/DbMTextFormat.h"
#include "db/resbuf.h"
#include "ge/AcGeMatrix3d.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbAttribute, AcDbText, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ATTRIB,
                        ObjectDBX Classes)

namespace
{
// Filed ahead of this class's fields; dwgInFields turns down a higher number.
constexpr Adesk::UInt32 kVersion = 1;
// Bits of m_flags, which go to DWG and to DXF group 70 as they stand, so changed values would
// misread existing drawings. They combine: 9 is invisible and preset.
constexpr Adesk::Int16 kInvisible = 1;
constexpr Adesk::Int16 kConstant = 2;
constexpr Adesk::Int16 kVerify = 4;
constexpr Adesk::Int16 kPreset = 8;

// Looks for the space character alone: "A_B" passes, "A B" fails, and a tab would pass.
bool validTag(const ACHAR* tag)
{
    if (tag == nullptr || *tag == 0)
        return false;
    for (const ACHAR* c = tag; *c != 0; ++c)
        if (*c == L' ')
            return false;
    return true;
}

AcDb::DxfCode dxf(int code)
{
    return static_cast<AcDb::DxfCode>(code);
}
} // namespace

AcDbAttribute::AcDbAttribute() = default;

AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                             AcDbObjectId style)
    : AcDbText(position, text, style)
{
    // A constructor has no status to return, so a refused tag simply leaves m_tag empty.
    if (validTag(tag))
        m_tag = tag;
}

AcDbAttribute::~AcDbAttribute() = default;

ACHAR* AcDbAttribute::tag() const
{
    assertReadEnabled();
    return acutNewString(m_tag.c_str());
}

// The pointer looks into m_tag and goes stale once the tag changes or the attribute is destroyed.
const ACHAR* AcDbAttribute::tagConst() const
{
    assertReadEnabled();
    return m_tag.c_str();
}

Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* tag)
{
    if (!validTag(tag))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::isInvisible() const
{
    assertReadEnabled();
    return (m_flags & kInvisible) != 0;
}

Acad::ErrorStatus AcDbAttribute::setInvisible(Adesk::Boolean value)
{
    assertWriteEnabled();
    // The bit operations widen to int, hence the cast. Clearing the bit in 9 leaves 8, so the
    // other flags survive.
    m_flags = static_cast<Adesk::Int16>(value ? (m_flags | kInvisible) : (m_flags & ~kInvisible));
    return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::isConstant() const
{
    assertReadEnabled();
    return (m_flags & kConstant) != 0;
}

Adesk::Boolean AcDbAttribute::isVerifiable() const
{
    assertReadEnabled();
    return (m_flags & kVerify) != 0;
}

Adesk::Boolean AcDbAttribute::isPreset() const
{
    assertReadEnabled();
    return (m_flags & kPreset) != 0;
}

Adesk::UInt16 AcDbAttribute::fieldLength() const
{
    assertReadEnabled();
    return static_cast<Adesk::UInt16>(m_fieldLength);
}

Acad::ErrorStatus AcDbAttribute::setFieldLength(Adesk::UInt16 length)
{
    // m_fieldLength is an Int16 with 32767 as its largest value; 40000 would turn negative in the
    // cast below.
    if (length > 32767)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_fieldLength = static_cast<Adesk::Int16>(length);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                                       const AcGeMatrix3d& blkXform)
{
    if (definition == nullptr)
        return Acad::eNullEntityPointer;
    assertWriteEnabled();
    // The transform works on this object's own text, so the definition's values must be in place
    // first; the saved copy undoes that when the transform is refused.
    const TextData saved = textData();
    setTextData(textDataOf(*definition));
    const Acad::ErrorStatus es = transformBy(blkXform);
    if (es != Acad::eOk)
    {
        setTextData(saved);
        return es;
    }
    setPropertiesFrom(definition);
    m_tag = definition->tagConst();
    // Built up from zero, so bits the attribute had before do not linger. A constant and preset
    // definition gives 2 | 8 = 10.
    Adesk::Int16 flags = 0;
    if (definition->isInvisible())
        flags |= kInvisible;
    if (definition->isConstant())
        flags |= kConstant;
    if (definition->isVerifiable())
        flags |= kVerify;
    if (definition->isPreset())
        flags |= kPreset;
    m_flags = flags;
    m_fieldLength = static_cast<Adesk::Int16>(definition->fieldLength());
    return Acad::eOk;
}

Adesk::Boolean AcDbAttribute::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    // kTrue reports the drawing as complete, so nothing further is asked for a hidden attribute.
    if ((m_flags & kInvisible) != 0)
        return Adesk::kTrue;
    return AcDbText::subWorldDraw(worldDraw);
}

void AcDbAttribute::subList() const
{
    AcDbText::subList();
    vdhost::dbListPrintf(L"\n%20sTag: %s", L"", m_tag.c_str());
}

Acad::ErrorStatus AcDbAttribute::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbText::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kVersion);
    filer->writeString(m_tag.c_str());
    filer->writeInt16(m_flags);
    filer->writeInt16(m_fieldLength);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbText::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The layout of a newer version is unknown here; eMakeMeProxy asks for the object to be kept
    // as a proxy.
    if (version > kVersion)
        return Acad::eMakeMeProxy;
    ACHAR* tag = nullptr;
    Adesk::Int16 flags = 0;
    Adesk::Int16 fieldLength = 0;
    filer->readString(&tag);
    filer->readInt16(&flags);
    filer->readInt16(&fieldLength);
    // This class's members change only when the three reads worked; the text's part has already
    // been replaced by now.
    if (filer->filerStatus() == Acad::eOk)
    {
        m_tag = tag != nullptr ? tag : L"";
        m_flags = flags;
        m_fieldLength = fieldLength;
    }
    // The tag was allocated for the caller by readString, so it is freed whether or not the reads
    // succeeded.
    acutDelString(tag);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    // The entity and text parts are written one by one instead of through AcDbText::dxfOutFields,
    // since the vertical mode belongs in this class's section as group 74.
    Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = dxfOutTextPart(filer)) != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbAttribute"));
    filer->writeString(dxf(2), m_tag.c_str());
    filer->writeInt16(dxf(70), m_flags);
    // Zero is left out; dxfInFields starts from zero, so the value survives the round trip.
    if (m_fieldLength != 0)
        filer->writeInt16(dxf(73), m_fieldLength);
    if (textData().verticalMode != AcDb::kTextBase)
        filer->writeInt16(dxf(74), textData().verticalMode);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbAttribute::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    TextData d;
    if ((es = dxfInTextPart(filer, d)) != Acad::eOk)
        return es;
    std::wstring tag;
    Adesk::Int16 flags = 0, fieldLength = 0;
    // Group 74 completes the text values in d, which is why they are not stored before this
    // section has been read too.
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbAttribute"),
                                 [&](const resbuf& item)
                                 {
                                     switch (item.restype)
                                     {
                                     case 2:
                                         tag = item.resval.rstring != nullptr ? item.resval.rstring : L"";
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
    // A section without group 2 leaves the tag empty and is refused here, before the text values
    // or this class's members are stored.
    if (!isValid(d) || !validTag(tag.c_str()))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid attribute values"));
    setTextData(d);
    m_tag = tag;
    m_flags = flags;
    m_fieldLength = fieldLength;
    return Acad::eOk;
}
