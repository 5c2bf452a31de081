#include "db/AcDbProxyEntity.h"

#include "db/DwgMemoryFiler.h"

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

// A drawing file gets the stream as the original class wrote it: its leading items, the
// common part, the rest.
Acad::ErrorStatus AcDbProxyEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    if (filer->filerType() == AcDb::kFileFiler)
        if (const Acad::ErrorStatus es = m_data.writeLeading(filer); es != Acad::eOk)
            return es;
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    return es != Acad::eOk ? es : m_data.write(filer);
}

// A drawing file stream whose common part does not stand at its start (a class that files items
// of its own before its base record) is read with 1, 2, ... such leading items kept aside, the
// first count after which the common part reads; the proxy's own form carries them with the
// other items.
Acad::ErrorStatus AcDbProxyEntity::dwgInFields(AcDbDwgFiler* filer)
{
    auto* memory = dynamic_cast<vdhost::DwgMemoryFiler*>(filer);
    if (filer->filerType() != AcDb::kFileFiler || memory == nullptr)
    {
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        return es != Acad::eOk ? es : m_data.read(filer);
    }
    const Adesk::Int64 start = memory->tell();
    // The answer for a stream that reads no way is that of the plain reading.
    Acad::ErrorStatus first = Acad::eOk;
    for (size_t leading = 0; leading <= kMostLeadingItems; ++leading)
    {
        if (leading > 0)
        {
            memory->resetFilerStatus();
            if (memory->seek(start, 0) != Acad::eOk)
                break;
        }
        if (m_data.readLeading(filer, leading) != Acad::eOk)
            break;
        const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
        if (es == Acad::eOk)
            return m_data.read(filer);
        if (leading == 0)
            first = es;
    }
    memory->setFilerStatus(first);
    return first;
}
