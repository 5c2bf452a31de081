#pragma once
// One generated profile label that the user moved: the record a profile label generator keeps
// per label number (and other modules' label generators take as their override record). It
// adds nothing to the plain label but a filing version of its own.
//
// Filing: the VdRsLabel part; version (UInt32, 1). Version 0 reads nothing more; a version
// above 1 is refused with 301. A refused read leaves the record as it was.

#include "VdPrfObjectsExport.h"

#include "VdRsLabel.h"

class VD_PRFOBJECTS_API VdRsProfileLabel : public VdRsLabel
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The plain label's defaults: visible, not flipped, not pinned, no style, zero offset.
    explicit VdRsProfileLabel(AcDbObject* owner = nullptr);
    // The label fields (and owner) of the source, as the plain label's assignment copies them.
    VdRsProfileLabel(const VdRsProfileLabel& source);
    VdRsProfileLabel& operator=(const VdRsProfileLabel& source);
    ~VdRsProfileLabel() override;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
};
