#pragma once
// The topographic line of the plan: a 3-D polyline with arcs bound to a topographic rule. In a
// plan view of its normal it draws every line of the selected rule view at its offset, with
// its dashes and signs; elsewhere, or when its rule cannot be drawn, it draws as the plain
// polyline. Its linetype stands for its rule: the cache of the working drawing links them both
// ways, setting the linetype binds the rule and binding a rule sets its linetype.
//
// Filing: the 3-D polyline's fields, version (UInt32, 3), rule id (hard pointer), graph view
// (UInt8), normal (vector), flag (Int32, bit 0: the user width follows), user width (Double,
// only with bit 0), justification (Int8). Version 3 reads the justification always, versions 1
// and 2 only with bit 0; version 0 holds nothing; newer versions are refused with
// eMakeMeProxy. Bit 0 is written when the rule view asks for a width, when the view is not
// known and when the user width is not 0, so width and justification survive a save without
// the rule. DXF: subclass marker "VdDb3dPolylineParam" and group 70 with the version only.

#include "VdTpcObjectsExport.h"

#include "VdDb3dPolyline.h"

#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector3d.h"

class CTpDataRule;
class CTpDataRuleView;

class VD_TPCOBJECTS_API VdDb3dPolylineParam : public VdDb3dPolyline
{
public:
    ACRX_DECLARE_MEMBERS(VdDb3dPolylineParam);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 3
    };

    // Where the band of the view's lines lies relative to the polyline.
    enum Justify : Adesk::UInt8
    {
        kJustifyDefault = 0,
        kJustifyLeft = 1,
        kJustifyCenter = 2,
        kJustifyRight = 3
    };

    // The graph view is the working drawing's line view (0 without a cache record).
    VdDb3dPolylineParam();
    explicit VdDb3dPolylineParam(AcDbObjectId ruleId);
    ~VdDb3dPolylineParam() override;

    // Stores the rule and sets the linetype the cache links with it (if any).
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
    // eInvalidInput for a vector of no length.
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    AcGeVector3d normal() const;

    // The shift the justification gives every line offset of the view.
    static double justificationShift(const CTpDataRuleView& view, int justification);

    AcRxObject* clone() const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // Refused (eNotApplicable) while object enabling is off; afterwards the rule follows the
    // linetype.
    Acad::ErrorStatus setLinetype(AcDbObjectId linetypeId, Adesk::Boolean doSubents = true) override;
    Acad::ErrorStatus setLinetype(const ACHAR* name, Adesk::Boolean doSubents = true) override;

    // Curve operations of the 3-D polyline whose results take this entity's rule, view,
    // justification and width.
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // The plan curve in the drawing plane (through the origin, normal to the entity's normal),
    // in the plane's coordinates: lines and arcs at z = 0. eInvalidInput below two vertices.
    Acad::ErrorStatus GetDataOnPlane(AcGeCompositeCurve3d& curve, AcGePlane& plane) const;
    // Whether the current view looks straight at the drawing plane.
    int isViewPlan() const;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    void subList() const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // The snap points of the 3-D polyline, asked with the parameter of the point closest to
    // the pick point rounded up as the selection marker (the segment under the pick).
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using VdDb3dPolyline::subGetOsnapPoints;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using VdDb3dPolyline::subMoveGripPointsAt;
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;

private:
    // The rule drawn along the polyline; 0 when nothing of it was drawn.
    int DrawAuto(AcGiWorldDraw* worldDraw);
    // A parametric copy of a plain 3-D polyline with this entity's rule settings (the caller
    // owns it); 0 for anything else.
    int convertEntity(const AcRxObject* source, VdDb3dPolylineParam*& out) const;
    Acad::ErrorStatus convertResults(AcDbVoidPtrArray& curves) const;
    void takeRuleOfLinetype();

    AcDbObjectId m_ruleId;
    Adesk::UInt8 m_graphView = 0;
    double m_userWidth = 0.0;
    Adesk::UInt8 m_justification = kJustifyDefault;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};

// The id of the linetype of the name in the database's linetype table (erased records are not
// found): the lookup's status; eNullObjectPointer for a null database, the table's open status
// when it cannot be opened.
VD_TPCOBJECTS_API Acad::ErrorStatus getLinetypeIdByName(AcDbObjectId& id, const ACHAR* name, AcDbDatabase* database);
