#pragma once
// The stand-in for an object whose class is not available when a drawing is read: its class
// is not registered, or its stream is newer than the registered class knows (dwgInFields
// answered eMakeMeProxy). It keeps the original class's name, DXF name, application name and
// proxy flags and the object's data, and files that data back unchanged, so the next read
// with the class's module loaded gives the real object again.
//
// The data is kept as the typed items of the stream after the object part (owner, extended
// data, extension dictionary), which the proxy owns as any object does. Ids among the items
// are ids of the drawing, so references stay references: they are saved as the handles of
// the drawing the proxy is in, counted as hard or soft references and translated by cloning.
// See DbProxyData.h for the streams.

#include "db/AcDbObject.h"
#include "db/DbProxyData.h"

#include <string>

class AcDbProxyObject : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbProxyObject);
    AcDbProxyObject();
    ~AcDbProxyObject() override;

    // The bits of proxyFlags: what may be done to the proxy.
    enum ProxyFlags
    {
        kNoOperation = 0,
        kEraseAllowed = 0x1
    };

    // The original class's registration.
    const ACHAR* originalClassName() const;
    const ACHAR* originalDxfName() const;
    const ACHAR* originalAppName() const;
    int proxyFlags() const;
    // The ids the data holds (null ids left out), in stream order, with their kinds:
    // 0 soft pointer, 1 hard pointer, 2 soft ownership, 3 hard ownership.
    Acad::ErrorStatus getReferences(AcDbObjectIdArray& ids, AcDbIntArray& types) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // The original class, as the drawing file reader found it (the data comes through
    // dwgInFields).
    void setOriginalClass(const std::wstring& className, const std::wstring& dxfName,
                          const std::wstring& appName, int proxyFlags);

protected:
    // Refused unless the class allows erasing (kEraseAllowed): eNotApplicable.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    vdhost::ProxyData m_data;
};

namespace vdhost
{
// Registers AcDbProxyObject and AcDbProxyEntity (any number of calls is harmless).
void registerProxyClasses();
} // namespace vdhost
