/*
 * Adds a paper space flag to the abstract view record and files it to DWG. The base class's fields
 * come first in the stream, then this class's own version number and the flag, so both filing
 * methods must keep that order.
 */
#include "db/AcDbViewTableRecord.h"

#include "db/AcDbDwgFiler.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, VIEW, ObjectDBX Classes)

namespace
{
constexpr Adesk::UInt32 kViewVersion = 1;
}

AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;

bool AcDbViewTableRecord::isPaperspaceView() const
{
    assertReadEnabled();
    return m_paperspace;
}

void AcDbViewTableRecord::setIsPaperspaceView(bool paperspace)
{
    assertWriteEnabled();
    m_paperspace = paperspace;
}

Acad::ErrorStatus AcDbViewTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A higher version is declined before the flag is touched.
    if (version > kViewVersion)
        return Acad::eMakeMeProxy;
    // Read into a local so that a failed read leaves m_paperspace as it was; the base class's part
    // has already been read by then.
    Adesk::Boolean paperspace = false;
    if (filer->readBoolean(&paperspace) != Acad::eOk)
        return filer->filerStatus();
    m_paperspace = paperspace;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kViewVersion);
    filer->writeBoolean(m_paperspace);
    return filer->filerStatus();
}
