#include "db/AcDbBlockTableRecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolUtilities.h"
#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"

#include <string>
#include <utility>

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, BLOCK_RECORD, ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kBlockVersion = 1;
}

AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

Acad::ErrorStatus AcDbBlockTableRecord::validateName(const ACHAR* name) const
{
    // '*' leads the names of the layouts and of anonymous blocks; the rest follows the rules.
    if (name != nullptr && name[0] == L'*')
        ++name;
    return AcDbSymbolTableRecord::validateName(name);
}

AcGePoint3d AcDbBlockTableRecord::origin() const
{
    assertReadEnabled();
    return m_origin;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& origin)
{
    assertWriteEnabled();
    m_origin = origin;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(ACHAR*& text) const
{
    assertReadEnabled();
    text = acutNewString(m_comments.c_str());
    return Acad::eOk;
}

const ACHAR* AcDbBlockTableRecord::comments() const
{
    assertReadEnabled();
    return m_comments.c_str();
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* text)
{
    assertWriteEnabled();
    m_comments = text != nullptr ? text : L"";
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const
{
    assertReadEnabled();
    const ACHAR* name = nameText().c_str();
    return !m_layoutId.isNull() || AcDbSymbolUtilities::Services::isBlockModelSpaceName(name) ||
           AcDbSymbolUtilities::Services::isBlockPaperSpaceName(name);
}

AcDbObjectId AcDbBlockTableRecord::getLayoutId() const
{
    assertReadEnabled();
    return m_layoutId;
}

Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId layoutId)
{
    assertWriteEnabled();
    m_layoutId = layoutId;
    return Acad::eOk;
}

bool AcDbBlockTableRecord::isAnonymous() const
{
    assertReadEnabled();
    const std::wstring& name = nameText();
    return !name.empty() && name[0] == L'*' &&
           !AcDbSymbolUtilities::Services::isBlockModelSpaceName(name.c_str()) &&
           !AcDbSymbolUtilities::Services::isBlockPaperSpaceName(name.c_str());
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kBlockVersion)
        return Acad::eMakeMeProxy;
    // Read whole before anything is taken: a damaged stream leaves the record as it was.
    AcGePoint3d origin;
    filer->readPoint3d(&origin);
    ACHAR* text = nullptr;
    filer->readString(&text);
    std::wstring comments = text != nullptr ? text : L"";
    acutDelString(text);
    AcDbSoftPointerId layout;
    filer->readSoftPointerId(&layout);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_origin = origin;
    m_comments = std::move(comments);
    m_layoutId = layout;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kBlockVersion);
    filer->writePoint3d(m_origin);
    filer->writeString(m_comments.c_str());
    filer->writeSoftPointerId(m_layoutId);
    return filer->filerStatus();
}
