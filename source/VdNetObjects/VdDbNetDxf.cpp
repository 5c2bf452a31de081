// The utility line's DXF filing: after the entity part, the subclass marker "VdDbNet", the
// version (70), the unique name (1) and the net type (2), then the whole rest of the DWG
// record (route, vertices, segments, settings) as one group per filed item in the same order
// (VdDbNetDxfFiler). A record that ends after the net type (as the first releases wrote it)
// reads its names alone and leaves everything else as it was.

#include "VdDbNet.h"

#include "VdDbNetDxfFiler.h"
#include "VdDbNetDxfItem.h"

#include "db/AcDbDxfFiler.h"

Acad::ErrorStatus VdDbNet::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, L"VdDbNet");
    filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(kCurrentVersion));
    filer->writeString(AcDb::kDxfText, m_uniqueName);
    filer->writeString(AcDb::kDxfShapeName, m_typeNet);
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    VdDbNetDxfFiler record(filer);
    if ((es = writeRecord(&record)) != Acad::eOk)
        return es;
    return filer->filerStatus();
}

// A refused read answers its status; the host's whole-or-nothing read then restores the line.
Acad::ErrorStatus VdDbNet::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(L"VdDbNet"))
        return Acad::eBadDxfSequence;
    VdDbNetDxfItem item(filer);
    if ((es = item.next(AcDb::kDxfInt16)) != Acad::eOk)
        return es;
    const int version = item.integer();
    if (version > kCurrentVersion)
        return Acad::eMakeMeProxy;
    if (version < kFirstCurrentLayout)
        return filer->filerStatus();
    if ((es = item.next(AcDb::kDxfText)) != Acad::eOk)
        return es;
    const CString name = item.text();
    if ((es = item.next(AcDb::kDxfShapeName)) != Acad::eOk)
        return es;
    const CString type = item.text();

    // The rest of the record follows unless the items end here or the extended data begins.
    VdDbNetDxfItem peek(filer);
    es = peek.next(AcDb::kDxfRegAppName);
    if (es == Acad::eEndOfFile || es == Acad::eOk)
    {
        if (es == Acad::eOk)
            filer->pushBackItem();
        m_uniqueName = name;
        m_typeNet = type;
        return filer->filerStatus();
    }
    // Another group (pushed back by the peek) begins the rest of the record.
    if (es != Acad::eInvalidDxfCode)
        return es;
    reset();
    m_version = version;
    VdDbNetDxfFiler record(filer);
    if ((es = readRecord(&record, version)) != Acad::eOk)
        return es;
    if ((es = record.filerStatus()) != Acad::eOk)
        return es;
    m_uniqueName = name;
    m_typeNet = type;
    return filer->filerStatus();
}
