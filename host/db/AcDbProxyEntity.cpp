#include "db/AcDbProxyEntity.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbProxyEntity, AcDbEntity, 0)

AcDbProxyEntity::AcDbProxyEntity() = default;

AcDbProxyEntity::~AcDbProxyEntity() = default;

const ACHAR* AcDbProxyEntity::originalClassName() const
{
    assertReadEnabled();
    return m_data.className.c_str();
}

const ACHAR* AcDbProxyEntity::originalDxfName() const
{
    assertReadEnabled();
    return m_data.dxfName.c_str();
}

const ACHAR* AcDbProxyEntity::originalAppName() const
{
    assertReadEnabled();
    return m_data.appName.c_str();
}

int AcDbProxyEntity::proxyFlags() const
{
    assertReadEnabled();
    return m_data.proxyFlags;
}

Acad::ErrorStatus AcDbProxyEntity::getReferences(AcDbObjectIdArray& ids, AcDbIntArray& types) const
{
    assertReadEnabled();
    m_data.references(ids, types);
    return Acad::eOk;
}

void AcDbProxyEntity::setOriginalClass(const std::wstring& className, const std::wstring& dxfName,
                                       const std::wstring& appName, int proxyFlags)
{
    assertWriteEnabled();
    m_data.className = className;
    m_data.dxfName = dxfName;
    m_data.appName = appName;
    m_data.proxyFlags = proxyFlags;
}

Acad::ErrorStatus AcDbProxyEntity::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    return erasing && (m_data.proxyFlags & kEraseAllowed) == 0 ? Acad::eNotApplicable : Acad::eOk;
}

Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    return es != Acad::eOk ? es : m_data.write(filer);
}

Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    return es != Acad::eOk ? es : m_data.read(filer);
}
