#pragma once
// One element of a rule line: a length (type 1), a filler (type 3: a length whose sign says
// whether it draws, its size being what the piece leaves) or a conventional sign (type 2,
// named, scaled, turned and shifted, and referring to the sign object that holds its drawing).
// Type 0 is a reader's placeholder and never valid.
//
// DWG: type (Int16); types 1 and 3: length (Double); type 2: name (string), scale, angle,
// shiftX, shiftY (Double each), grip (Bool), sign id (hard pointer).
// DXF: 70 type (1 to 3 only); 40 length; or 1 name, 40 scale, 40 angle, 40 shiftX, 40 shiftY,
// 70 grip, 340 id.

#include "CTpDataBase.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"

class VD_TPCOBJECTS_API CTpDataRuleSign : public CTpDataBase
{
public:
    enum Type
    {
        kEmpty = 0,
        kLength = 1,
        kSign = 2,
        kFiller = 3
    };

    // A length element: type 3 when type is 3, 1 for any other value.
    CTpDataRuleSign(const double& length, int type);
    // A sign element (type 2).
    CTpDataRuleSign(const CString& name, const double& scale, const double& angle, const double& shiftX,
                    const double& shiftY, const int& grip);
    CTpDataRuleSign(const CTpDataRuleSign& other);
    CTpDataRuleSign& operator=(const CTpDataRuleSign& other);
    ~CTpDataRuleSign() override;

    int GetType() const { return m_type; }
    CString GetName() const { return m_name; }
    double GetLength() const { return m_length; }
    double GetScale() const { return m_scale; }
    double GetAngle() const { return m_angle; }
    double GetShiftX() const { return m_shiftX; }
    double GetShiftY() const { return m_shiftY; }
    int IsGrip() const { return m_grip; }
    AcDbObjectId GetID() const { return m_id; }
    void SetID(const AcDbObjectId& id) { m_id = id; }

    // Types 1 and 3 always; type 2 with a name and a scale above 0; type 0 never.
    int IsValidData() const;

    void Dump() override {}
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

protected:
    friend class CTpDataRuleLine;
    // An empty element (type 0) for the readers to fill.
    CTpDataRuleSign();

private:
    int m_type = kEmpty;
    CString m_name;
    double m_length = 0.0;
    double m_scale = 1.0;
    double m_angle = 0.0; // radians, relative to the line's direction
    double m_shiftX = 0.0;
    double m_shiftY = 0.0; // in the sign's own units
    int m_grip = 0;
    AcDbObjectId m_id; // the sign object
};
