/*
 * Files a profile label as the plain label's fields followed by a version number of its own, and
 * reads both back in that order, so the two directions must be changed together.
 */
#include "VdRsProfileLabel.h"

#include "db/AcDbDwgFiler.h"

VdRsProfileLabel::VdRsProfileLabel(AcDbObject* owner) : VdRsLabel(owner) {}

VdRsProfileLabel::VdRsProfileLabel(const VdRsProfileLabel& source) = default;

VdRsProfileLabel& VdRsProfileLabel::operator=(const VdRsProfileLabel& source)
{
    VdRsLabel::operator=(source);
    return *this;
}

VdRsProfileLabel::~VdRsProfileLabel() = default;

Acad::ErrorStatus VdRsProfileLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsProfileLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // Both calls name the class, which bypasses virtual dispatch: readWhole gets exactly this
    // class's reader and writer, even when the object is of a derived class whose record goes on
    // after this part.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsProfileLabel::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsProfileLabel::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsProfileLabel::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdRsLabel::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}
