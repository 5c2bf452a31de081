#pragma once
// A section of the old format, one per sample line: its points, the named surfaces that group
// them, its volumes and its own section style set. Drawings of that format are read and
// converted into sections containers, sources and cross sections (vdscConvertOldSections);
// nothing makes new old sections. It draws nothing.
//
// The class-wide erase switch (0 at start) lets other modules' erase handlers give way while an
// old section is erased by the conversion.
//
// Filing (after the styled entity's record): version (UInt32, 1); point count (Int32) and each
// point's record; surface count and records; volume count and records; the style set's own
// record; the switch (Boolean); the object id (hard pointer). Version 0 holds nothing of the
// class; a newer version answers 301. Records are read one by one (a count never sizes a
// list) and the lists are taken only when the whole record was read.

#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "rx/AdeskTypes.h"

class VdDbSectionStyleSet;
class VdRsSectionPoint;
class VdRsSectionSurface;
class VdRsSectionVolume;

class VD_SECOBJECTS_API VdDbSection : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSection);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbSection();
    // A new style set owned by the copy, then assigned.
    VdDbSection(const VdDbSection& source);
    // The entity properties, the styled entity's part, copies of every record (owned by this
    // section), the style set, the switch and the object id.
    VdDbSection& operator=(const VdDbSection& source);
    ~VdDbSection() override;
    AcRxObject* clone() const override;

    static int eraseEnable();
    static void setEraseEnable(int enable);

    int pointCount() const;
    VdRsSectionPoint* pointAt(int index) const;
    // Takes the point, owned by this section from then on.
    void pointAppend(VdRsSectionPoint* point);
    void pointRemoveAll();
    int surfaceCount() const;
    VdRsSectionSurface* surfaceAt(int index) const;
    void surfaceAppend(VdRsSectionSurface* surface);
    void surfaceRemoveAll();
    int volumeCount() const;
    VdRsSectionVolume* volumeAt(int index) const;
    void volumeAppend(VdRsSectionVolume* volume);
    void volumeRemoveAll();
    VdDbSectionStyleSet& styleSet();
    const VdDbSectionStyleSet& styleSet() const;
    // Kept, copied and filed; nothing reads them.
    int sectionSwitch() const;
    AcDbObjectId sectionObjectId() const;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    static int isEraseEnable;

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcArray<VdRsSectionPoint*> m_points;
    AcArray<VdRsSectionSurface*> m_surfaces;
    AcArray<VdRsSectionVolume*> m_volumes;
    VdDbSectionStyleSet* m_styleSet = nullptr; // owned
    int m_switch = 1;
    AcDbObjectId m_objectId;
};
