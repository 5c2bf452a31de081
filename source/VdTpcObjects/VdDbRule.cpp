/*
 * Keeps a CTpDataRule in the drawing database together with a linetype id, and files both to DWG.
 * The writer and the reader must keep one order: base fields, version, the owner's id for a WBLOCK
 * clone filer only, the rule, then the linetype id.
 */
#include "VdDbRule.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbRule, AcDbObject, 29, 6, 3071, VDDBRULE, VdTpcObjects | Object of VdDbRule)

VdDbRule::VdDbRule() = default;

// The rule is copied through the pointer, which therefore must not be null.
VdDbRule::VdDbRule(const CTpDataRule* rule) : m_rule(*rule)
{
}

VdDbRule::~VdDbRule() = default;

Acad::ErrorStatus VdDbRule::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt16(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // WBLOCK cloning carries the owning dictionary along.
    if (filer->filerType() == AcDb::kWblockCloneFiler)
        filer->writeHardPointerId(ownerId());
    m_rule.dwgOutFields(filer);
    filer->writeHardPointerId(m_linetypeId);
    return filer->filerStatus();
}

// The rule and the link are read into locals and taken only when the whole record was read.
Acad::ErrorStatus VdDbRule::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if (filer->readUInt16(&version) != Acad::eOk)
        return filer->filerStatus();
    // Unlike the polyline, a rule has no valid version 0. As a proxy the object keeps its data
    // unread.
    if (version == 0 || version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (filer->filerType() == AcDb::kWblockCloneFiler)
    {
        AcDbHardPointerId owner;
        // The owner's id is not used, but it has to be read, or the rule would start reading at
        // that id.
        filer->readHardPointerId(&owner);
    }
    CTpDataRule rule;
    if ((es = rule.dwgInFields(filer)) != Acad::eOk)
        return es;
    // Records below version 4 hold no linetype id; for them the current link stays.
    AcDbObjectId linetypeId = m_linetypeId;
    if (version >= 4)
    {
        AcDbHardPointerId id;
        if (filer->readHardPointerId(&id) != Acad::eOk)
            return filer->filerStatus();
        linetypeId = id;
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_rule = rule;
    m_linetypeId = linetypeId;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbRule::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    return AcDbObject::dxfOutFields(filer);
}

Acad::ErrorStatus VdDbRule::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    return AcDbObject::dxfInFields(filer);
}
