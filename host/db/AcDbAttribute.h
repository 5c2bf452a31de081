#pragma once
// An attribute of a block reference: a text with a tag, flags (invisible, constant, verify,
// preset) and a field length. A resident reference owns its attributes as objects of their
// own; a non-resident one keeps them inside itself. An invisible attribute draws nothing.
//
// Filing: the text's part, version (UInt32, 1), tag (string), flags, field length (Int16 each).
// DXF (ATTRIB): the first AcDbText part of TEXT, then 100 AcDbAttribute, 2 tag, 70 flags,
// 73 field length, 74 vertical mode.

#include "db/AcDbText.h"

class AcDbAttributeDefinition;

class AcDbAttribute : public AcDbText
{
public:
    ACRX_DECLARE_MEMBERS(AcDbAttribute);
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttribute() override;

    // A copy (free it with acutDelString) / the attribute's own tag.
    ACHAR* tag() const;
    const ACHAR* tagConst() const;
    // A null or empty tag, or one with a space, is refused (eInvalidInput).
    Acad::ErrorStatus setTag(const ACHAR* tag);

    Adesk::Boolean isInvisible() const;
    Acad::ErrorStatus setInvisible(Adesk::Boolean value);
    Adesk::Boolean isConstant() const;
    Adesk::Boolean isVerifiable() const;
    Adesk::Boolean isPreset() const;
    Adesk::UInt16 fieldLength() const;
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

    // Takes the definition's text, properties, tag and flags, placed by blkXform (the block
    // reference's blockTransform). eNullEntityPointer for null; the transform's status.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition,
                                            const AcGeMatrix3d& blkXform);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;

private:
    std::wstring m_tag;
    Adesk::Int16 m_flags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset
    Adesk::Int16 m_fieldLength = 0;
};
