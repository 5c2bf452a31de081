#pragma once
// The stand-in for an entity whose class is not available when a drawing is read (see
// AcDbProxyObject): it reads and keeps the entity's common properties (layer, colour,
// linetype, ...) as an entity, so it stays in its block record and answers the entity
// protocol, and keeps the rest of the stream as typed items that it files back unchanged
// (with the few items, if any, that the class files before the common part).
// It has no graphics of its own: it draws nothing.

#include "db/AcDbEntity.h"
#include "db/DbProxyData.h"

#include <string>

class AcDbProxyEntity : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyEntity);
    AcDbProxyEntity();
    ~AcDbProxyEntity() override;

    // The bits of proxyFlags: what may be done to the proxy.
    enum ProxyFlags
    {
        kNoOperation = 0,
        kEraseAllowed = 0x1
    };

    const ACHAR* originalClassName() const;
    const ACHAR* originalDxfName() const;
    const ACHAR* originalAppName() const;
    int proxyFlags() const;
    // As AcDbProxyObject::getReferences, for the data after the entity's common part.
    Acad::ErrorStatus getReferences(AcDbObjectIdArray& ids, AcDbIntArray& types) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    void setOriginalClass(const std::wstring& className, const std::wstring& dxfName,
                          const std::wstring& appName, int proxyFlags);

protected:
    // Refused unless the class allows erasing (kEraseAllowed): eNotApplicable.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    // The most items of its own a class may file before the common part.
    static constexpr size_t kMostLeadingItems = 8;

    vdhost::ProxyData m_data;
};
