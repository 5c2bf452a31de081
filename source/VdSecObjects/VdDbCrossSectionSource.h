#pragma once
// Where the cross sections of one kind along an alignment come from and how they are made: a
// terrain surface named here, or the corridor's design sections selected by link codes, with
// rules for points beyond the surface border, for rounding elevations and for thinning, and
// the style, label set and layer of new sections. A settings record listed by the sections
// container of its alignment; it draws nothing and makes no section itself.
//
// Filing (version 2): the styled entity's record; version (UInt32); sections id (soft
// pointer); source number (Int32); name (String); source type (Int32); auto update (Boolean);
// surface name (String); update only interpolation, add alignment point, mark point type
// (Boolean); out-of-border mode (Int8); out-of-border elevation (Double); elevation rounding
// (Boolean); precision (Int8); link codes (Int32 count, then each String); corridor surface
// condition (Int32); section style, section label set (hard pointers); section layer
// (String); thin by grade, thin by offset (Boolean); grade and offset thinning values
// (Double). Version 1 ends after the layer; a version above 2 is refused with eMakeMeProxy.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "VdDbStyleEntity.h"
#include "VdSt.h"

#include "db/AcDbArrays.h"
#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"

class VdDbSections;
class VdRsSectionSurface;

class VD_SECOBJECTS_API VdDbCrossSectionSource : public VdDbStyleEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCrossSectionSource);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // Named "Сечение", type 0, precision 2, thinning values 0.1 and 0.5.
    VdDbCrossSectionSource();
    VdDbCrossSectionSource(const VdDbCrossSectionSource& source);
    // The styled part (name included) and every field.
    VdDbCrossSectionSource& operator=(const VdDbCrossSectionSource& source);
    ~VdDbCrossSectionSource() override;

    AcDbObjectId sectionsId() const;
    void setSectionsId(const AcDbObjectId& id);
    long sourceNumber() const;
    void setSourceNumber(long number);
    VdSc::SectionSourceType sourceType() const;
    void setSourceType(VdSc::SectionSourceType type);
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int updateOnlyInterpolation() const;
    void setUpdateOnlyInterpolation(int only);
    CString reliefSurfaceName() const;
    void setReliefSurfaceName(const CString& name);
    int isAddThisAlignPoint() const;
    void setIsAddThisAlignPoint(int add);
    int isMarkPointType() const;
    void setIsMarkPointType(int mark);
    int outBorderMode() const;
    double outBorderElevation() const;
    void setOutBorderMode(int mode, double elevation);
    int isRoundElevation() const;
    VdSt::PrecisionType precitionElevation() const;
    void setRoundElevation(int round, VdSt::PrecisionType precision);
    // The list itself, for editing.
    AcArray<CString>& linkCodes();
    void getLinkCodeArray(AcArray<CString>& codes) const;
    void setLinkCodeArray(const AcArray<CString>& codes);
    long corridorSurfaceAdditionalCondition() const;
    void setCorridorSurfaceAdditionalCondition(long condition);
    CString sectionLayer() const;
    void setSectionLayer(const CString& layer);
    AcDbObjectId sectionStyle() const;
    void setSectionStyle(const AcDbObjectId& id);
    AcDbObjectId sectionLabelSet() const;
    void setSectionLabelSet(const AcDbObjectId& id);
    int isClearGradePoints() const;
    void setIsClearGradePoints(int clear);
    int isClearOffsetPoints() const;
    void setIsClearOffsetPoints(int clear);
    double clearGradeValue() const;
    void setClearGradeValue(double value);
    double clearOffsetValue() const;
    void setClearOffsetValue(double value);

    // The container opened in the mode; null when it does not open.
    VdDbSections* sections(AcDb::OpenMode mode) const;
    // Appends this source's id to the container's list (open for write, or null: opened
    // here); 1.
    int updateReferences(VdDbSections* sections);
    // The cross sections of this source on the container's lines.
    void getSectionObjectIdArray(AcDbObjectIdArray& ids) const;
    // The working drawing's default section style and section label set (from its section
    // settings; null without them) and the layer the alignment settings give new cross
    // sections ("0" without them).
    void createDefault();
    // Takes the settings of an old-format section surface: its name, source type, update
    // switches, surface name, point switches, out-of-border mode and elevation, elevation
    // rounding and link codes; the corridor surface additional condition becomes 0. Thinning,
    // container, numbers, style, label set and layer stay.
    void setFromOldSurface(const VdRsSectionSurface& surface);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer, Adesk::UInt32 version);
    void copyFields(const VdDbCrossSectionSource& source);

    AcDbObjectId m_sectionsId;
    long m_sourceNumber = -1;
    VdSc::SectionSourceType m_sourceType = VdSc::kSourceDefault;
    int m_autoUpdate = 0;
    int m_updateOnlyInterpolation = 0;
    CString m_reliefSurfaceName;
    int m_isAddThisAlignPoint = 1;
    int m_isMarkPointType = 1;
    int m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    int m_isRoundElevation = 0;
    VdSt::PrecisionType m_precitionElevation = VdSt::kPrecision2;
    AcArray<CString> m_linkCodes;
    long m_corridorSurfaceAdditionalCondition = 0;
    CString m_sectionLayer;
    AcDbObjectId m_sectionStyleId;
    AcDbObjectId m_sectionLabelSetId;
    int m_isClearGradePoints = 0;
    int m_isClearOffsetPoints = 0;
    double m_clearGradeValue = 0.1;
    double m_clearOffsetValue = 0.5;
};
