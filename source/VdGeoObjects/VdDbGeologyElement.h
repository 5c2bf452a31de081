#pragma once
// An engineering-geological element of a site: one kind of layer that boreholes meet. It names
// its main and inclusion ground classes, its geoindex, its consistency (VdGo::ConsistencyType,
// -1 none) and its own colour; its style (an element style) is the styled entity's style id.
// Its number in the site analysis is its position (from 1) in the site's element list.
//
// Erasing an element on its own takes it out of its site's element list and takes all its
// layer records out of the site's boreholes; when the site is erasing it the site's list is
// left to the site and the boreholes, erased with the site, keep their layer records.
// Unerasing puts it back into the site's list (the layers come back with the boreholes' own
// undo). A site or borehole that cannot be opened is passed over.
//
// Filing (after the styled entity's record): version (UInt32, 1), site, main class, inclusion
// class, geoindex and style (hard pointers; the style id a second time, read back here),
// consistency (Int8), colour (the host's colour filing). Version 0 reads nothing more; a newer
// version answers 301.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "VdDbStyleEntity.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"

class VD_GEOOBJECTS_API VdDbGeologyElement : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyElement);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyElement();
    VdDbGeologyElement(const VdDbGeologyElement& source);
    VdDbGeologyElement& operator=(const VdDbGeologyElement& source);
    ~VdDbGeologyElement() override;

    AcDbObjectId geologySiteId() const;
    void setGeologySiteId(const AcDbObjectId& id);
    AcDbObjectId groundMain() const;
    void setGroundMain(const AcDbObjectId& id);
    AcDbObjectId groundInclude() const;
    void setGroundInclude(const AcDbObjectId& id);
    AcDbObjectId geoindex() const;
    void setGeoindex(const AcDbObjectId& id);
    VdGo::ConsistencyType consistency() const;
    void setConsistency(VdGo::ConsistencyType consistency);
    AcCmColor color() const;
    void setColor(const AcCmColor& color);

    // Enters the element into its site's element list unless listed.
    void updateReferences();

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    AcDbObjectId m_siteId;
    AcDbObjectId m_groundMain;
    AcDbObjectId m_groundInclude;
    AcDbObjectId m_geoindex;
    int m_consistency = VdGo::kConsistencyNone;
    AcCmColor m_color;
};
