#pragma once
// The definition of an attribute in a block: a text with a tag (the attribute's name, no
// spaces), a prompt, flags (invisible, constant, verify, preset) and a field length. Drawn by
// itself it shows its tag; a block reference draws the attributes made from it, not the
// definition.
//
// Filing: the text's part, version (UInt32, 1), tag, prompt (strings), flags, field length
// (Int16 each). DXF (ATTDEF): the first AcDbText part of TEXT, then 100
// AcDbAttributeDefinition, 3 prompt, 2 tag, 70 flags, 73 field length, 74 vertical mode.

#include "db/AcDbText.h"

class AcDbAttributeDefinition : public AcDbText
{
public:
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                            const ACHAR* prompt, AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttributeDefinition() override;

    // Copies (free them with acutDelString) / the definition's own texts.
    ACHAR* tag() const;
    const ACHAR* tagConst() const;
    // A null or empty tag, or one with a space, is refused (eInvalidInput).
    Acad::ErrorStatus setTag(const ACHAR* tag);
    ACHAR* prompt() const;
    const ACHAR* promptConst() const;
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);

    Adesk::Boolean isInvisible() const;
    Acad::ErrorStatus setInvisible(Adesk::Boolean value);
    Adesk::Boolean isConstant() const;
    Acad::ErrorStatus setConstant(Adesk::Boolean value);
    Adesk::Boolean isVerifiable() const;
    Acad::ErrorStatus setVerifiable(Adesk::Boolean value);
    Adesk::Boolean isPreset() const;
    Acad::ErrorStatus setPreset(Adesk::Boolean value);
    Adesk::UInt16 fieldLength() const;
    Acad::ErrorStatus setFieldLength(Adesk::UInt16 length);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // Draws the tag in the text's place.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;

private:
    std::wstring m_tag;
    std::wstring m_prompt;
    Adesk::Int16 m_flags = 0; // 1 invisible, 2 constant, 4 verify, 8 preset
    Adesk::Int16 m_fieldLength = 0;
};
