#pragma once
// The older form of the topographic line: a lightweight polyline that carries a rule, the
// number of the rule view to draw, a user width and a justification, and draws the view's
// lines with their elements along itself. Drawings that hold it have it converted into
// parametric 3-D polylines when they load; the class stays so that they load, list, draw and
// explode before and without that conversion.
//
// Filing: the polyline's fields, version (UInt16, 5), rule id (hard pointer), graph view
// (UInt8), flag (Int32, bit 0: width and justification follow), user width (Double) and
// justification (Int8) with bit 0. Versions 1 to 3 hold only the rule id and graph view,
// version 0 nothing; newer versions are refused with eMakeMeProxy. Bit 0 is written when the
// rule view asks for a width, when the view is not known and when the user width is not 0, so
// width and justification survive a save without the rule.
// DXF: the polyline's groups, 100 "VdDbPolylineParam", 70 version, 330 rule id (null when
// the rule is not known), 2 rule name (empty when not known), 170 graph view, and 140 user
// width and 280 justification when the view asks for a width.

#include "VdTpcObjectsExport.h"

#include "db/AcDbPolyline.h"
#include "ge/AcGeCompositeCurve3d.h"

class VD_TPCOBJECTS_API VdDbPolylineParam : public AcDbPolyline
{
public:
    ACRX_DECLARE_MEMBERS(VdDbPolylineParam);

    enum : Adesk::UInt16
    {
        kCurrentVersionNumber = 5
    };

    // Where the band of the view's lines lies relative to the polyline (as for the parametric
    // 3-D polyline).
    enum Justify : Adesk::UInt8
    {
        kJustifyDefault = 0,
        kJustifyLeft = 1,
        kJustifyCenter = 2,
        kJustifyRight = 3
    };

    // The graph view is the working drawing's line view (0 without a cache record).
    VdDbPolylineParam();
    ~VdDbPolylineParam() override;

    void setRuleId(const AcDbObjectId& ruleId);
    AcDbObjectId getRuleId() const;
    // A negative width is ignored.
    void setUserWidth(const double& width);
    double getUserWidth() const;
    // The low 8 bits.
    void setGraphView(int view);
    int getGraphView() const;
    // eInvalidInput above kJustifyRight.
    Acad::ErrorStatus setJustification(Justify justification);
    Justify getJustification() const;

    AcRxObject* clone() const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    // The rule's lines, or the polyline itself when nothing of the rule could be drawn.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    // What the rule draws, as plain entities; the polyline's own pieces when the rule cannot
    // be drawn.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    // The rule drawn along the polyline, each line as soon as it is laid out; 0 when the rule
    // could not be drawn whole.
    int DrawAuto(AcGiWorldDraw* worldDraw) const;
    // One piece per segment (the closing one included), lines and arcs in world coordinates at
    // the polyline's elevation; eInvalidInput below two vertices.
    Acad::ErrorStatus GetData(AcGeCompositeCurve3d& curve) const;

    AcDbObjectId m_ruleId;
    Adesk::UInt8 m_graphView = 0;
    double m_userWidth = 0.0;
    Adesk::UInt8 m_justification = kJustifyDefault;
};
