#pragma once
// A table style: the look of table entities, kept in the named objects dictionary under
// "ACAD_TABLESTYLE" by name ("Standard" in a new drawing). The host keeps its name, its
// description and the text style of its cells; the table entity comes later.

#include "db/AcDbObject.h"

#include <string>

class AcDbTableStyle : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbTableStyle);
    AcDbTableStyle();
    ~AcDbTableStyle() override;

    // A copy (free it with acutDelString).
    Acad::ErrorStatus getName(ACHAR*& name) const;
    // eInvalidInput for a null name.
    Acad::ErrorStatus setName(const ACHAR* name);
    const ACHAR* description() const;
    Acad::ErrorStatus setDescription(const ACHAR* text);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId id);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    std::wstring m_name;
    std::wstring m_description;
    AcDbObjectId m_textStyle;
};
