/*
 * Keeps the settings that replace how a profile is drawn: a draw flag, a style and a label set,
 * with flags saying whether the last two apply. The record stores the flags but does not act on
 * them; its getters return the values whatever the flags say. The label set is a member and must
 * share the record's owner, so every path that sets or copies the owner passes it on. Reading
 * fills a temporary copy first, and assignment then takes it over whole.
 */
#include "VdRsProfileOverride.h"

#include "VdDbProfileStyle.h"
#include "VdPf.h"
#include "VdPfStyleManager.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

namespace vdRsProfileOverride
{
// A failed read is not reported here: the flag falls back to 0 and the caller has to ask
// filerStatus() afterwards.
int readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value ? 1 : 0;
}

// The style is returned open for read, so the caller has to close it. Null means a null id or a
// failed open, and then there is nothing to close.
VdDbProfileStyle* openStyle(const AcDbObjectId& id)
{
    if (id.isNull())
        return nullptr;
    VdDbProfileStyle* style = nullptr;
    if (acdbOpenObject(style, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return style;
}
} // namespace vdRsProfileOverride

VdRsProfileOverride::VdRsProfileOverride(AcDbObject* owner) : VdRsObject(owner)
{
    m_labelSet.setOwnerDbObject(owner);
}

VdRsProfileOverride::VdRsProfileOverride(const VdRsProfileOverride& source) : VdRsObject(source)
{
    *this = source;
}

VdRsProfileOverride& VdRsProfileOverride::operator=(const VdRsProfileOverride& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_bDrawProfile = source.m_bDrawProfile;
    m_bOverrideStyle = source.m_bOverrideStyle;
    m_bOverrideLabelSet = source.m_bOverrideLabelSet;
    m_styleId = source.m_styleId;
    m_labelSet = source.m_labelSet;
    // Has to follow the assignment of the label set, so that the set belongs to this record's
    // owner whatever owner came with the source's set.
    m_labelSet.setOwnerDbObject(ownerDbObject());
    return *this;
}

// The label set empties itself as it goes.
VdRsProfileOverride::~VdRsProfileOverride() = default;

void VdRsProfileOverride::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_labelSet.setOwnerDbObject(owner);
}

int VdRsProfileOverride::drawProfile() const
{
    assertReadEnabled();
    return m_bDrawProfile;
}

void VdRsProfileOverride::setDrawProfile(int draw)
{
    assertWriteEnabled();
    // Stored as 0 or 1, so 5 becomes 1 and filing the flag as a Boolean loses nothing.
    m_bDrawProfile = draw != 0 ? 1 : 0;
}

int VdRsProfileOverride::overrideStyle() const
{
    assertReadEnabled();
    return m_bOverrideStyle;
}

void VdRsProfileOverride::setOverrideStyle(int use)
{
    assertWriteEnabled();
    m_bOverrideStyle = use != 0 ? 1 : 0;
}

int VdRsProfileOverride::overrideLabelSet() const
{
    assertReadEnabled();
    return m_bOverrideLabelSet;
}

void VdRsProfileOverride::setOverrideLabelSet(int use)
{
    assertWriteEnabled();
    m_bOverrideLabelSet = use != 0 ? 1 : 0;
}

AcDbObjectId VdRsProfileOverride::styleId() const
{
    assertReadEnabled();
    // A stored id is returned as it is, without checking that it opens; the standard style is
    // looked up only for a null id, and that needs an owner in a database.
    if (!m_styleId.isNull())
        return m_styleId;
    AcDbObject* owner = ownerDbObject();
    AcDbDatabase* db = owner != nullptr ? owner->database() : nullptr;
    if (db == nullptr)
        return AcDbObjectId::kNull;
    // A drawing without the module's style branch has no standard style: null, not the
    // manager's abort on a node that is not there.
    const VdPfStyleManager manager;
    if (manager.profileRoot(db).isNull() || manager.styleRoot(VdPf::kStyleProfile, db).isNull())
        return AcDbObjectId::kNull;
    return manager.styleStandard(VdPf::kStyleProfile, db);
}

void VdRsProfileOverride::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_styleId = id;
}

VdDbProfileStyle* VdRsProfileOverride::style() const
{
    assertReadEnabled();
    if (VdDbProfileStyle* style = vdRsProfileOverride::openStyle(m_styleId); style != nullptr)
        return style;
    const AcDbObjectId fallback = styleId();
    // For a stored id styleId() gives the same id back, so one that has just failed is not tried
    // again and the result is null. Only a null id goes on to the standard style.
    if (fallback == m_styleId)
        return nullptr;
    return vdRsProfileOverride::openStyle(fallback);
}

VdDbProfileLabelSet& VdRsProfileOverride::labelSet()
{
    return m_labelSet;
}

const VdDbProfileLabelSet& VdRsProfileOverride::labelSet() const
{
    return m_labelSet;
}

Acad::ErrorStatus VdRsProfileOverride::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because the reader decides by it what follows. The order of the
    // fields below must match readFields.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeBoolean(m_bDrawProfile != 0);
    filer->writeBoolean(m_bOverrideStyle != 0);
    filer->writeBoolean(m_bOverrideLabelSet != 0);
    filer->writeHardPointerId(m_styleId);
    if (const Acad::ErrorStatus es = m_labelSet.dwgOutFields(filer); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProfileOverride::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileOverride::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 holds no fields, so the record keeps its present values.
    if (version == 0)
        return filer->filerStatus();
    // Read into a copy, taken only when the whole record, label set included, has been read.
    VdRsProfileOverride read(*this);
    read.m_bDrawProfile = vdRsProfileOverride::readFlag(filer);
    read.m_bOverrideStyle = vdRsProfileOverride::readFlag(filer);
    read.m_bOverrideLabelSet = vdRsProfileOverride::readFlag(filer);
    AcDbHardPointerId id;
    filer->readHardPointerId(&id);
    read.m_styleId = id;
    // One check covers the three flags and the id, whose own results were not looked at, before
    // the label set is read from the same filer.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (const Acad::ErrorStatus es = read.m_labelSet.dwgInFields(filer); es != Acad::eOk)
        return es;
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    *this = read;
    return Acad::eOk;
}
