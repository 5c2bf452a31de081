#pragma once
// A measured point of a sample line that spans its sample points: either placed by its offset
// across the alignment (its plan position then follows from the line) or by its plan position
// (its offset then follows). Owned by the line, which is its owner object: reads and edits
// obey the line's open state.
//
// Filing: version (UInt32, 1); number (Int32); validity (Boolean); kind (UInt8); name,
// station name, description (String); reserved flag (Boolean); code (String); additional
// codes (Int32 count, then each String); plan position (2-D point); offset, elevation
// (Double). Version 0 reads nothing more; a version above 1 is refused with eMakeMeProxy.

#include "VdSc.h"
#include "VdSecObjectsExport.h"

#include "VdRsObject.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcGiWorldDraw;
class VdDbSampleLine;

class VD_SECOBJECTS_API VdRsSamplePoint : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Not numbered (-1), not valid, at (0, 0) with offset and elevation 0.
    explicit VdRsSamplePoint(VdSc::SamplePointType type = VdSc::kPointByOffset, AcDbObject* owner = nullptr);
    // Copies every field but the reserved flag and the owner (the new owner sets itself).
    VdRsSamplePoint(const VdRsSamplePoint& source);
    VdRsSamplePoint& operator=(const VdRsSamplePoint& source);
    ~VdRsSamplePoint() override;

    long number() const;
    void setNumber(long number);
    // Set to 1 by every rebuild of a line that spans its sample points.
    int isValid() const;
    VdSc::SamplePointType type() const;

    CString name() const;
    // 0 and no change when a point of the owning line with the same station name (this one
    // included) already has the name; both compared ignoring case.
    int setName(const CString& name);
    CString stationName() const;
    int setStationName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    CString code() const;
    // 1 and no change for the current code (ignoring case); 0 for one of the additional codes.
    int setCode(const CString& code);
    // Whether the main code or an additional code equals the code, ignoring case.
    int isCodeExist(const CString& code) const;
    void getAdditionalCodes(AcArray<CString>& codes) const;
    void setAdditionalCodes(const AcArray<CString>& codes);

    // Plan position; setting it rebuilds the owning line for a point placed by coordinate.
    AcGePoint2d coordinate() const;
    void setCoordinate(const AcGePoint2d& point);
    // Signed offset across the alignment, negative to the left; setting it rebuilds the
    // owning line for a point placed by offset.
    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    // (plan x, plan y, elevation).
    AcGePoint3d position() const;

    VdDbSampleLine* ownerSampleLine() const;

    // A circle of radius 1 around (x, y, elevation) in the XY plane, not filled.
    void draw(AcGiWorldDraw* worldDraw) const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    friend class VdDbSampleLine;

    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void copyFields(const VdRsSamplePoint& source);

    long m_number = -1;
    int m_isValid = 0;
    VdSc::SamplePointType m_type = VdSc::kPointByOffset;
    CString m_name;
    CString m_stationName;
    CString m_description;
    bool m_reserved = false;
    CString m_code;
    AcArray<CString> m_additionalCodes;
    AcGePoint2d m_coordinate{0.0, 0.0};
    double m_offset = 0.0;
    double m_elevation = 0.0;
};
