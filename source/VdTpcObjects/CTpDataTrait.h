#pragma once
// A conventional sign: a small drawing that rules place along their lines. It has a name, an
// origin, a border (its footprint along a line: a rectangle, a circle, or none) and an ordered
// list of drawing commands in the sign's own units, x along the line and y to its left.
//
// DWG: name (string); origin (Point2d); border type (UInt8); centre (Point2d); radius
// (Double); left bottom, right top (Point2d each); command count (Int16); each command.
// DXF: 1 name; 70 border type; 10 left bottom, 10 right top (rectangle) or 10 centre,
// 40 radius (circle), nothing for no border; 10 origin; 70 command count; each command.

#include "CTpDataTraitCmd.h"
#include "CTpDataTraitRecords.h"

#include "ge/AcGePoint2d.h"
#include "mfc/CPtrArray.h"
#include "mfc/CTypedPtrArray.h"

class VD_TPCOBJECTS_API CTpDataTrait : public CTpDataBase
{
public:
    enum BorderType
    {
        kBorderRectangle = 1,
        kBorderCircle = 2,
        kBorderNone = 4
    };

    CTpDataTrait();
    CTpDataTrait(const CTpDataTrait& other);
    CTpDataTrait& operator=(const CTpDataTrait& other);
    ~CTpDataTrait() override;

    // The rule of CTpDataRule::SetName.
    int SetName(const CString& name);
    CString GetName() const { return m_name; }
    // 1 with a name.
    int IsValidData() const { return m_name.IsEmpty() ? 0 : 1; }

    // The array form: codes 1 to 19 and 21 with the number of values each accepts (1 sets the
    // origin and adds a command, 2 to 4 set the border and add none). Codes 20, 22 and 23 take
    // records: the array form refuses them. 0 and nothing changed on refusal.
    int AddCommand(const int& code, const AcGeDoubleArray& values);
    // The record form: 20 with a CTpDataTraitLabel, 22 with a CTpDataTraitTextStyle, 23 with an
    // int (0 or 1). 0 for any other code, a null record or a flag other than 0 and 1.
    int AddCommand(const int& code, void* data);

    AcGePoint2d GetOrigin() const { return m_origin; }
    int GetBorderType() const { return m_borderType; }
    // The rectangle's corners, whatever the border type.
    void GetBorder(AcGePoint2d& leftBottom, AcGePoint2d& rightTop) const;
    int GetCountCommand() const { return static_cast<int>(m_commands.GetSize()); }
    // The footprint's corners: the rectangle's, (cx - r, cy + r) and (cx + r, cy - r) for the
    // circle, the origin for no border. Only their x values measure the sign along a line.
    AcGePoint2d getBoundLeftBottom() const;
    AcGePoint2d getBoundRightTop() const;

    void Dump() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    friend class VdTpGiTrait; // plays the command list
    int IsValidCommandParameter(const int& code, const int& count) const;
    void removeAll();

    CString m_name;
    AcGePoint2d m_origin;
    int m_borderType = kBorderRectangle;
    AcGePoint2d m_centre;
    double m_radius = 0.0;
    AcGePoint2d m_leftBottom{-0.5, -0.5};
    AcGePoint2d m_rightTop{0.5, 0.5};
    CTypedPtrArray<CPtrArray, CTpDataTraitCmd*> m_commands;
};
