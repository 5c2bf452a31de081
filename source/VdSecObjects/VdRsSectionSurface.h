#pragma once
// A named surface of an old-format section (VdDbSection): the codes of the section points that
// belong to it and how its data was to be updated (source type, relief surface, the update and
// marking switches, the out-border elevation, rounding). Some fields (the second text, flag,
// colour, object id and number) are kept only: the conversion carries them nowhere.
//
// Filing, version 6: name, second text (String), point codes (Int32 count, Strings), flag
// (Boolean), colour; auto update, update only interpolation (Boolean), relief surface name
// (String), object id (soft pointer); source type (Int32), link codes (Int32 count, Strings);
// number (Int32); add alignment point, mark point type (Boolean), out-border mode (Int8),
// out-border elevation (Double), round elevation (Boolean), elevation precision (Int8). Older
// versions end after their groups (1: the codes; 2: the colour; 3: the object id; 4: the link
// codes; 5: the number); version 0 reads nothing more; a newer version is refused with 301; a
// refused read leaves the surface as it was. Code lists are read entry by entry.

#include "VdSecObjectsExport.h"

#include "VdRsObject.h"
#include "VdSc.h"

#include "db/AcCmColor.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGeArrays.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <vector>

class AcDbDwgFiler;

class VD_SECOBJECTS_API VdRsSectionSurface : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 6
    };

    explicit VdRsSectionSurface(AcDbObject* owner = nullptr);
    // Every field; the copy has no owner until one is set.
    VdRsSectionSurface(const VdRsSectionSurface& source);
    VdRsSectionSurface& operator=(const VdRsSectionSurface& source);
    ~VdRsSectionSurface() override;

    CString name() const;
    void setName(const CString& name);
    CString secondText() const;
    void setSecondText(const CString& text);
    int pointCodeCount() const;
    CString pointCodeAt(int index) const;
    void pointCodeAppend(const CString& code);
    int flag() const;
    AcCmColor color() const;
    int autoUpdate() const;
    void setAutoUpdate(int update);
    int updateOnlyInterpolation() const;
    void setUpdateOnlyInterpolation(int only);
    CString reliefSurfaceName() const;
    void setReliefSurfaceName(const CString& name);
    AcDbObjectId objectId() const;
    VdSc::SectionSourceType sourceType() const;
    void setSourceType(VdSc::SectionSourceType type);
    int linkCodeCount() const;
    CString linkCodeAt(int index) const;
    void linkCodeAppend(const CString& code);
    int number() const;
    int addAlignmentPoint() const;
    void setAddAlignmentPoint(int add);
    int markPointType() const;
    void setMarkPointType(int mark);
    Adesk::Int8 outBorderMode() const;
    void setOutBorderMode(Adesk::Int8 mode);
    double outBorderElevation() const;
    void setOutBorderElevation(double elevation);
    int roundElevation() const;
    void setRoundElevation(int round);
    Adesk::Int8 elevationPrecision() const;
    void setElevationPrecision(Adesk::Int8 precision);

    // 1 when the code is one of the point codes, letter case aside.
    int contains(const CString& code) const;
    // Appends, ascending, the index of every point of the owning old section that belongs to
    // the surface: its code is listed, or else its surface name is the surface's (letter case
    // aside). Without an owning old section nothing is appended.
    void getPointIndexArray(AcGeIntArray& indexes) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    void copyFields(const VdRsSectionSurface& source);
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    CString m_name;
    CString m_secondText;
    std::vector<CString> m_pointCodes;
    int m_flag = 1;
    AcCmColor m_color;
    int m_autoUpdate = 0;
    int m_updateOnlyInterpolation = 1;
    CString m_reliefSurfaceName;
    AcDbObjectId m_objectId;
    VdSc::SectionSourceType m_sourceType = static_cast<VdSc::SectionSourceType>(0);
    std::vector<CString> m_linkCodes;
    int m_number = 0;
    int m_addAlignmentPoint = 1;
    int m_markPointType = 1;
    Adesk::Int8 m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    int m_roundElevation = 0;
    Adesk::Int8 m_elevationPrecision = 2;
};
