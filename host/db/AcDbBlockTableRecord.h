#pragma once
// A block: its name, base point (origin) and comments. "*Model_Space" and "*Paper_Space" are
// the layouts of a drawing; names beginning with '*' are otherwise anonymous blocks. The
// entities a block holds come with the entity part of the database.

#include "db/AcDbSymbolTableRecord.h"
#include "ge/AcGePoint3d.h"

class AcDbBlockTableRecord : public AcDbSymbolTableRecord
{
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
    AcDbBlockTableRecord();
    ~AcDbBlockTableRecord() override;

    AcGePoint3d origin() const;
    Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);
    // A copy (free it with acutDelString) / the record's own text.
    Acad::ErrorStatus comments(ACHAR*& text) const;
    const ACHAR* comments() const;
    Acad::ErrorStatus setComments(const ACHAR* text);
    // Model space, a paper space, or a block that has a layout object.
    bool isLayout() const;
    AcDbObjectId getLayoutId() const;
    Acad::ErrorStatus setLayoutId(AcDbObjectId layoutId);
    // A name beginning with '*' that is not a layout's.
    bool isAnonymous() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus validateName(const ACHAR* name) const override;

private:
    AcGePoint3d m_origin;
    std::wstring m_comments;
    AcDbObjectId m_layoutId;
};
