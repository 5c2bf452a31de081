/*
 * Keeps an object's unread data together with its original class registration, and delegates
 * nearly everything to m_data. The object part is always filed by AcDbObject before m_data takes
 * the rest, in the same order both ways.
 */
#include "db/AcDbProxyObject.h"

#include "db/AcDbProxyEntity.h"
#include "db/DbClasses.h"
#include "db/DbEntityClasses.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbProxyObject, AcDbObject, 0)

void vdhost::registerProxyClasses()
{
    registerDbObjectClasses();
    registerDbEntityClasses();
    // The object and entity classes come first because the two proxies derive from AcDbObject and
    // AcDbEntity.
    AcDbProxyObject::rxInit();
    AcDbProxyEntity::rxInit();
}

AcDbProxyObject::AcDbProxyObject() = default;

AcDbProxyObject::~AcDbProxyObject() = default;

const ACHAR* AcDbProxyObject::originalClassName() const
{
    assertReadEnabled();
    return m_data.className.c_str();
}

const ACHAR* AcDbProxyObject::originalDxfName() const
{
    assertReadEnabled();
    return m_data.dxfName.c_str();
}

const ACHAR* AcDbProxyObject::originalAppName() const
{
    assertReadEnabled();
    return m_data.appName.c_str();
}

int AcDbProxyObject::proxyFlags() const
{
    assertReadEnabled();
    return m_data.proxyFlags;
}

Acad::ErrorStatus AcDbProxyObject::getReferences(AcDbObjectIdArray& ids, AcDbIntArray& types) const
{
    assertReadEnabled();
    m_data.references(ids, types);
    return Acad::eOk;
}

void AcDbProxyObject::setOriginalClass(const std::wstring& className, const std::wstring& dxfName,
                                       const std::wstring& appName, int proxyFlags)
{
    assertWriteEnabled();
    m_data.className = className;
    m_data.dxfName = dxfName;
    m_data.appName = appName;
    m_data.proxyFlags = proxyFlags;
}

Acad::ErrorStatus AcDbProxyObject::subErase(Adesk::Boolean erasing)
{
    const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
    if (es != Acad::eOk)
        return es;
    // The base class's refusal takes precedence over this one. Only erasing needs the flag: with
    // proxyFlags 0, erasing gives eNotApplicable, while unerasing (erasing false) passes.
    return erasing && (m_data.proxyFlags & kEraseAllowed) == 0 ? Acad::eNotApplicable : Acad::eOk;
}

Acad::ErrorStatus AcDbProxyObject::dwgOutFields(AcDbDwgFiler* filer) const
{
    const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    return es != Acad::eOk ? es : m_data.write(filer);
}

Acad::ErrorStatus AcDbProxyObject::dwgInFields(AcDbDwgFiler* filer)
{
    const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    // The data is read only after the object part succeeds, since it starts where that part ends
    // in the stream.
    return es != Acad::eOk ? es : m_data.read(filer);
}
