/*
 * Binds a 3-D polyline to a drawing rule and carries the rule id, graph view, user width,
 * justification and normal with it. Rule and linetype are kept in step through the application's
 * cache: setRuleId sets the linetype, and setLinetype looks the rule up again. Curves produced by
 * the base class pass through convertResults, which swaps plain polylines for parametric ones with
 * this entity's settings. Cache lookups use the working database, except in subExplode, which asks
 * about the entity's own, so results depend on which drawing is current. Without a cache the
 * lookups find nothing.
 */
#include "VdDb3dPolylineParam.h"

#include "CTpDataRule.h"
#include "VdTcObDataCache.h"
#include "VdTpGiTrait.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/EdInputTrans.h"
#include "ed/acedOutput.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxMembers.h"
#include "rx/acrxAbort.h"
#include "win/WinGuid.h"

#include <cmath>

// Registers the class with the ObjectARX runtime as a child of VdDb3dPolyline; the cast calls
// below depend on it.
ACRX_DXF_DEFINE_MEMBERS(VdDb3dPolylineParam, VdDb3dPolyline, 29, 6, 3071, VDDB3DPOLYLINEPARAM,
                        VdTpcObjects | Object of VdDb3dPolylineParam)

namespace vdDb3dPolylineParam
{
AcDbDatabase* workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

VdTcObDataCache* cache()
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr ? app->dataCache() : nullptr;
}

// A missing application object counts as disabled, so setLinetype and the clone overrides then
// refuse to act.
bool objectEnabled()
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr && app->objectEnable() != 0;
}

// The rule view the entity's graph view selects in the working drawing's cache, or null.
const CTpDataRuleView* ruleView(const AcDbObjectId& ruleId, int graphView, CTpDataRule** ruleOut = nullptr)
{
    VdTcObDataCache* data = cache();
    CTpDataRule* rule = nullptr;
    // A null view can mean no rule or a rule without this view, and ruleOut tells the two apart.
    // It is written only once the rule is found, so the caller has to preset it to null.
    if (data == nullptr || ruleId.isNull() || data->GetDataRule(rule, ruleId, workingDatabase()) == 0)
        return nullptr;
    if (ruleOut != nullptr)
        *ruleOut = rule;
    return rule->GetView(graphView);
}

// Null for an unknown value lets subList leave the whole line out.
const wchar_t* justificationWord(int justification)
{
    switch (justification)
    {
    case 0:
        return L"по умолчанию";
    case 1:
        return L"слева";
    case 2:
        return L"центр";
    case 3:
        return L"справо";
    default:
        return nullptr;
    }
}
} // namespace vdDb3dPolylineParam


VdDb3dPolylineParam::VdDb3dPolylineParam() : VdDb3dPolyline(1.0, 0.0)
{
    VdTcObDataCache* data = vdDb3dPolylineParam::cache();
    m_graphView = static_cast<Adesk::UInt8>(data != nullptr ? data->getLineView() : 0);
}

VdDb3dPolylineParam::VdDb3dPolylineParam(AcDbObjectId ruleId) : VdDb3dPolylineParam()
{
    // Stored directly, without setRuleId, so the linetype is not brought in step with the rule
    // here.
    m_ruleId = ruleId;
}

VdDb3dPolylineParam::~VdDb3dPolylineParam() = default;

void VdDb3dPolylineParam::setRuleId(const AcDbObjectId& ruleId)
{
    assertWriteEnabled();
    // The setLinetype call below ends in takeRuleOfLinetype, which replaces this id by the rule
    // the cache gives for that linetype. The id stored here stands when the cache has no linetype
    // for the rule or when setLinetype fails.
    m_ruleId = ruleId;
    AcDbObjectId linetype;
    if (VdTcObDataCache* data = vdDb3dPolylineParam::cache(); data != nullptr && data->getLineTypeIdByRuleId(linetype, ruleId, vdDb3dPolylineParam::workingDatabase()))
        setLinetype(linetype, true);
}

AcDbObjectId VdDb3dPolylineParam::getRuleId() const
{
    assertReadEnabled();
    return m_ruleId;
}

void VdDb3dPolylineParam::setUserWidth(const double& width)
{
    assertWriteEnabled();
    // The comparison is also false for NaN, so the old width stays then too. A width of 0 is
    // accepted and counts as unset in dwgOutFields.
    if (width >= 0.0)
        m_userWidth = width;
}

double VdDb3dPolylineParam::getUserWidth() const
{
    assertReadEnabled();
    return m_userWidth;
}

void VdDb3dPolylineParam::setGraphView(int view)
{
    assertWriteEnabled();
    // Cut to the byte that is filed: 257 becomes 1 and -1 becomes 255.
    m_graphView = static_cast<Adesk::UInt8>(view & 0xFF);
}

int VdDb3dPolylineParam::getGraphView() const
{
    assertReadEnabled();
    return m_graphView;
}

Acad::ErrorStatus VdDb3dPolylineParam::setJustification(Justify justification)
{
    // The enum is unsigned, so one test covers the range 0 to 3. It comes before
    // assertWriteEnabled, so a refused value leaves the entity unmodified.
    if (justification > kJustifyRight)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_justification = justification;
    return Acad::eOk;
}

VdDb3dPolylineParam::Justify VdDb3dPolylineParam::getJustification() const
{
    assertReadEnabled();
    return static_cast<Justify>(m_justification);
}

Acad::ErrorStatus VdDb3dPolylineParam::setNormal(const AcGeVector3d& normal)
{
    // Zero length is judged within the AcGe tolerance, so a tiny vector is refused as well. Any
    // other vector is stored at its given length, not scaled to a unit vector.
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal;
    return Acad::eOk;
}

AcGeVector3d VdDb3dPolylineParam::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// With a left width of 2 and a right width of 6 the shift is -2 for left, (6 - 2) / 2 = 2 for
// centre and 6 for right. Default and unknown values give 0, and so does centre when both widths
// are equal.
double VdDb3dPolylineParam::justificationShift(const CTpDataRuleView& view, int justification)
{
    double left = 0.0;
    double right = 0.0;
    view.getWidthLeft(left);
    view.getWidthRight(right);
    switch (justification)
    {
    case kJustifyLeft:
        return -left;
    case kJustifyCenter:
        return (right - left) / 2.0;
    case kJustifyRight:
        return right;
    default:
        return 0.0;
    }
}

// --- Filing ---

Acad::ErrorStatus VdDb3dPolylineParam::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes before the other fields so that the reader can decide from it how to go
    // on. A change to the order or types below has to be mirrored in dwgInFields under a new
    // version number.
    filer->writeUInt32(kCurrentVersionNumber);
    // A hard pointer protects the rule object from purging and makes a wblock clone take it along.
    filer->writeHardPointerId(m_ruleId);
    filer->writeUInt8(m_graphView);
    filer->writeVector3d(m_normal);
    const CTpDataRuleView* view = vdDb3dPolylineParam::ruleView(m_ruleId, m_graphView);
    // A known view that asks for no width, with a user width of 0, gives flag 0, and the
    // justification byte follows at once. A user width of 2.5 gives flag 1 even if the view does
    // not ask for it.
    const bool widthFollows = view == nullptr || view->GetOffsetRequest() != 0 || m_userWidth != 0.0;
    filer->writeInt32(widthFollows ? 1 : 0);
    if (widthFollows)
        filer->writeDouble(m_userWidth);
    filer->writeInt8(static_cast<Adesk::Int8>(m_justification));
    // Errors of the single writes gather in the filer status, so one check at the end covers them.
    return filer->filerStatus();
}

// The fields are read into locals and taken when the whole record was read.
Acad::ErrorStatus VdDb3dPolylineParam::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Tested before any further field is read, since the layout of a newer version is not known.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    AcDbHardPointerId ruleId;
    Adesk::UInt8 view = 0;
    AcGeVector3d normal;
    Adesk::Int32 flag = 0;
    // Width and justification start from the present values, so a record without them leaves the
    // members as they are.
    double width = m_userWidth;
    Adesk::Int8 justification = static_cast<Adesk::Int8>(m_justification);
    filer->readHardPointerId(&ruleId);
    filer->readUInt8(&view);
    filer->readVector3d(&normal);
    filer->readInt32(&flag);
    if ((flag & 1) != 0)
        filer->readDouble(&width);
    // A version 2 record with flag 0 has no justification byte; reading one would shift every
    // later read.
    if (version >= 3 || (flag & 1) != 0)
        filer->readInt8(&justification);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_ruleId = ruleId;
    m_graphView = view;
    // Values the setters would not accept are skipped without an error and the member keeps what
    // it had: a zero normal, a negative width, a justification outside 0 to 3.
    if (!normal.isZeroLength())
        m_normal = normal;
    if (width >= 0.0)
        m_userWidth = width;
    // The byte is read as signed, so 255 arrives as -1 and fails the lower bound.
    if (justification >= 0 && justification <= kJustifyRight)
        m_justification = static_cast<Adesk::UInt8>(justification);
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // Must be the same text that dxfInFields passes to atSubclassData, or the reader will not find
    // this part.
    filer->writeString(AcDb::kDxfSubclass, L"VdDb3dPolylineParam");
    filer->writeUInt16(AcDb::kDxfInt16, static_cast<Adesk::UInt16>(kCurrentVersionNumber));
    return filer->filerStatus();
}

Acad::ErrorStatus VdDb3dPolylineParam::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDb3dPolyline::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDb3dPolylineParam"))
        return filer->filerStatus();
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk || item.restype != AcDb::kDxfInt16)
    {
        // The unexpected item goes back to the filer, so it is not lost to whatever reads next.
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d (version #)", AcDb::kDxfInt16);
        return filer->filerStatus();
    }
    // Cast to the type it was written with, so that a number above 32767 does not turn negative
    // and pass the test.
    if (static_cast<Adesk::UInt16>(item.resval.rint) > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    return filer->filerStatus();
}

// --- Rule and linetype ---

void VdDb3dPolylineParam::takeRuleOfLinetype()
{
    // Cleared first, so a linetype without a rule leaves the entity without one and not with the
    // old rule. The linetype is read back from the entity, so the base setLinetype has to run
    // before this method.
    m_ruleId = AcDbObjectId();
    AcDbObjectId rule;
    if (VdTcObDataCache* data = vdDb3dPolylineParam::cache(); data != nullptr && data->getRuleIdByLinetypeId(rule, linetypeId(), vdDb3dPolylineParam::workingDatabase()))
        m_ruleId = rule;
}

Acad::ErrorStatus VdDb3dPolylineParam::setLinetype(AcDbObjectId linetypeId, Adesk::Boolean doSubents)
{
    // setRuleId comes through here too, so while objects are disabled it stores the rule but
    // leaves the linetype alone.
    if (!vdDb3dPolylineParam::objectEnabled())
        return Acad::eNotApplicable;
    const Acad::ErrorStatus es = VdDb3dPolyline::setLinetype(linetypeId, doSubents);
    if (es != Acad::eOk)
        return es;
    takeRuleOfLinetype();
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::setLinetype(const ACHAR* name, Adesk::Boolean doSubents)
{
    if (!vdDb3dPolylineParam::objectEnabled())
        return Acad::eNotApplicable;
    const Acad::ErrorStatus es = VdDb3dPolyline::setLinetype(name, doSubents);
    if (es != Acad::eOk)
        return es;
    // Cleared before the lookup, so a null name, a name missing from the working database and a
    // linetype without a rule all end with no rule.
    m_ruleId = AcDbObjectId();
    AcDbDatabase* db = vdDb3dPolylineParam::workingDatabase();
    AcDbLinetypeTable* table = nullptr;
    if (db != nullptr && name != nullptr && db->getLinetypeTable(table, AcDb::kForRead) == Acad::eOk)
    {
        AcDbObjectId linetype;
        const bool found = table->getAt(name, linetype) == Acad::eOk;
        // Closed whether or not the name was found; a table left open for read would block later
        // attempts to open it for write.
        table->close();
        AcDbObjectId rule;
        if (found && vdDb3dPolylineParam::cache() != nullptr && vdDb3dPolylineParam::cache()->getRuleIdByLinetypeId(rule, linetype, db))
            m_ruleId = rule;
    }
    return Acad::eOk;
}

// --- Copies ---

AcRxObject* VdDb3dPolylineParam::clone() const
{
    assertReadEnabled();
    auto* copy = VdDb3dPolylineParam::cast(VdDb3dPolyline::clone());
    if (copy == nullptr)
        return nullptr;
    // Setters are used here, unlike the plain assignments in copyFrom, so setRuleId may also set
    // the copy's linetype from the cache.
    copy->setRuleId(m_ruleId);
    copy->setGraphView(m_graphView);
    if (m_justification <= kJustifyRight)
        copy->setJustification(static_cast<Justify>(m_justification));
    copy->setUserWidth(m_userWidth);
    return copy;
}

Acad::ErrorStatus VdDb3dPolylineParam::copyFrom(const AcRxObject* other)
{
    const auto* source = VdDb3dPolylineParam::cast(other);
    if (source == nullptr)
    {
        // acrx_abort ends the program, so passing another class is a programming error and not a
        // case for callers to handle.
        acrx_abort(L"Class mismatch");
        return Acad::eWrongObjectType;
    }
    const Acad::ErrorStatus es = VdDb3dPolyline::copyFrom(other);
    if (es != Acad::eOk)
        return es;
    // Assigned directly and after the base copy, so no lookup in a setter can alter the values
    // taken from the source.
    m_ruleId = source->m_ruleId;
    m_graphView = source->m_graphView;
    m_userWidth = source->m_userWidth;
    m_justification = source->m_justification;
    m_normal = source->m_normal;
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                    Adesk::Boolean isPrimary) const
{
    // While objects are disabled the result is eOk with a null clone: the entity is left out
    // without an error. Callers have to test the pointer and not only the status.
    clone = nullptr;
    if (!vdDb3dPolylineParam::objectEnabled())
        return Acad::eOk;
    // Goes straight to AcDbObject and so passes over any override in the classes between.
    return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus VdDb3dPolylineParam::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                      Adesk::Boolean isPrimary) const
{
    // Follows the same rule as subDeepClone: a disabled entity is left out and the status stays
    // eOk.
    clone = nullptr;
    if (!vdDb3dPolylineParam::objectEnabled())
        return Acad::eOk;
    return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

int VdDb3dPolylineParam::convertEntity(const AcRxObject* source, VdDb3dPolylineParam*& out) const
{
    out = nullptr;
    // The cast also accepts derived classes, which is why convertResults sorts out parametric
    // curves before it calls this method.
    const auto* plain = VdDb3dPolyline::cast(source);
    if (plain == nullptr)
        return 0;
    auto* converted = new VdDb3dPolylineParam;
    // Properties come before the rule: setRuleId may set the rule's linetype, and a later
    // setPropertiesFrom would overwrite it with the source's.
    converted->setPropertiesFrom(plain, true);
    converted->loadData(*plain);
    converted->setRuleId(m_ruleId);
    converted->setGraphView(m_graphView);
    if (m_justification <= kJustifyRight)
        converted->setJustification(static_cast<Justify>(m_justification));
    converted->setUserWidth(m_userWidth);
    out = converted;
    return 1;
}

// Replaces every plain 3-D polyline among the curves by its parametric copy.
Acad::ErrorStatus VdDb3dPolylineParam::convertResults(AcDbVoidPtrArray& curves) const
{
    for (int i = 0; i < curves.length(); ++i)
    {
        auto* curve = static_cast<AcRxObject*>(curves[i]);
        VdDb3dPolylineParam* converted = nullptr;
        // Curves that are already parametric, or of a class convertEntity does not accept, stay in
        // the array untouched.
        if (VdDb3dPolylineParam::cast(curve) == nullptr && convertEntity(curve, converted))
        {
            // The copy takes over this slot, so the replaced curve is deleted here. Pointers to it
            // held elsewhere become invalid.
            delete curve;
            curves[i] = converted;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    const Acad::ErrorStatus es = VdDb3dPolyline::getOrthoProjectedCurve(plane, projectedCurve);
    if (es != Acad::eOk)
        return es;
    // The curve goes through an array because convertResults may delete it and put another in its
    // place. The caller's pointer therefore has to be fetched again from entry 0.
    AcDbVoidPtrArray curves;
    curves.append(projectedCurve);
    convertResults(curves);
    projectedCurve = static_cast<AcDbCurve*>(curves[0]);
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                         AcDbCurve*& projectedCurve) const
{
    const Acad::ErrorStatus es = VdDb3dPolyline::getProjectedCurve(plane, projectionDir, projectedCurve);
    if (es != Acad::eOk)
        return es;
    // Wrapped in an array for the same reason as in getOrthoProjectedCurve: the old pointer may be
    // invalid after the conversion.
    AcDbVoidPtrArray curves;
    curves.append(projectedCurve);
    convertResults(curves);
    projectedCurve = static_cast<AcDbCurve*>(curves[0]);
    return Acad::eOk;
}

Acad::ErrorStatus VdDb3dPolylineParam::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    const Acad::ErrorStatus es = VdDb3dPolyline::getOffsetCurves(offsetDist, offsetCurves);
    // The conversion runs over the whole array, so plain polylines the caller had in it before the
    // call are replaced too.
    return es != Acad::eOk ? es : convertResults(offsetCurves);
}

Acad::ErrorStatus VdDb3dPolylineParam::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                                       double offsetDist,
                                                                       AcDbVoidPtrArray& offsetCurves) const
{
    // Asks AcDbCurve directly, whereas getOffsetCurves goes through VdDb3dPolyline.
    const Acad::ErrorStatus es = AcDbCurve::getOffsetCurvesGivenPlaneNormal(planeNormal, offsetDist, offsetCurves);
    return es != Acad::eOk ? es : convertResults(offsetCurves);
}

Acad::ErrorStatus VdDb3dPolylineParam::getSplitCurves(const AcGePoint3dArray& points,
                                                      AcDbVoidPtrArray& curveSegments) const
{
    const Acad::ErrorStatus es = VdDb3dPolyline::getSplitCurves(points, curveSegments);
    return es != Acad::eOk ? es : convertResults(curveSegments);
}

Acad::ErrorStatus VdDb3dPolylineParam::getSplitCurves(const AcGeDoubleArray& params,
                                                      AcDbVoidPtrArray& curveSegments) const
{
    const Acad::ErrorStatus es = VdDb3dPolyline::getSplitCurves(params, curveSegments);
    return es != Acad::eOk ? es : convertResults(curveSegments);
}

// --- Output ---

bool VdDb3dPolylineParam::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    if (numVerts() < 2)
        return false;
    AcArray<void*> plan;
    if (!VdDb3dPolyline::model2d(plan) || plan.isEmpty())
        return false;
    // Only the first entity is handed on; the others would leak if they were not deleted here.
    for (int i = 1; i < plan.length(); ++i)
        delete static_cast<AcDbEntity*>(plan[i]);
    auto* polyline = static_cast<AcDbEntity*>(plan[0]);
    polyline->setPropertiesFrom(this, true);
    // xData() returns a chain allocated for the caller. setXData copies it, so it has to be
    // released afterwards.
    if (resbuf* xdata = this->xData())
    {
        polyline->setXData(xdata);
        acutRelRb(xdata);
    }
    // Earlier entries of the caller's array are dropped without being deleted. The new polyline
    // passes to the caller.
    entities.setLogicalLength(0);
    entities.append(polyline);
    return true;
}

bool VdDb3dPolylineParam::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    getSamplePoints(points);
    if (points.length() < 2)
        return false;
    // AcDb3dPolyline has straight segments only, so arcs come out as chords between the sample
    // points.
    auto* polyline = new AcDb3dPolyline(AcDb::k3dSimplePoly, points, isClosed());
    polyline->setPropertiesFrom(this, true);
    if (resbuf* xdata = this->xData())
    {
        polyline->setXData(xdata);
        acutRelRb(xdata);
    }
    entities.setLogicalLength(0);
    entities.append(polyline);
    return true;
}

// The plain polyline's pieces; a rule's linetype gives way to Continuous.
Acad::ErrorStatus VdDb3dPolylineParam::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // Exploding a plain copy allows the linetype to be changed without touching this const entity.
    VdDb3dPolyline copy(1.0, 0.0);
    copy.VdDb3dPolyline::copyFrom(this);
    AcDbDatabase* db = database();
    // The entity's own database is asked because the Continuous linetype has to come from the same
    // drawing. An entity outside a database keeps its linetype.
    if (db != nullptr && vdDb3dPolylineParam::cache() != nullptr && vdDb3dPolylineParam::cache()->isLinetypeAssocWithRule(linetypeId(), db))
        copy.setLinetype(db->continuousLinetype(), true);
    return copy.explode(entitySet);
}

Acad::ErrorStatus VdDb3dPolylineParam::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                         const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                         const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                         AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcGePoint3d closest;
    double param = 0.0;
    // Both calls have to succeed, otherwise the marker passed in is kept. A parameter of 2.3 gives
    // marker 3.
    if (getClosestPointTo(pickPoint, closest, Adesk::kFalse) == Acad::eOk &&
        getParamAtPoint(closest, param) == Acad::eOk)
        gsSelectionMark = static_cast<Adesk::GsMarker>(std::ceil(param));
    return VdDb3dPolyline::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                             geomIds);
}

Acad::ErrorStatus VdDb3dPolylineParam::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    return VdDb3dPolyline::subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus VdDb3dPolylineParam::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // AutoCAD uses this id to find the COM wrapper of the entity, so it has to match the
    // registered class.
    CLSIDFromString(L"{AA4B3306-9F27-4070-86BC-7526D286785A}", pClsid);
    return Acad::eOk;
}

void VdDb3dPolylineParam::subList() const
{
    assertReadEnabled();
    VdDb3dPolyline::subList();
    AcDbDatabase* db = vdDb3dPolylineParam::workingDatabase();
    const int precision = db != nullptr ? db->luprec() : 4;
    acutPrintf(L"\nПараметры тополинии:\n");
    CString number;
    // The formats are built in two steps. With precision 4 this gives %-12.4f; the next Format
    // inserts it three times and turns %%16s into %16s for the label.
    number.Format(L"%%-12.%df", precision);
    CString line;
    line.Format(L"\n%%16s  X= %s  Y= %s  Z= %s", number.GetString(), number.GetString(), number.GetString());
    ads_point wcs = {m_normal.x, m_normal.y, m_normal.z};
    // Preset with the world coordinates, which are printed if the conversion fails. The last
    // argument converts the normal as a vector, so the origin of the UCS has no effect.
    ads_point ucs = {m_normal.x, m_normal.y, m_normal.z};
    acdbWcs2Ucs(wcs, ucs, true);
    acutPrintf(line, L"Нормаль:", ucs[0], ucs[1], ucs[2]);
    CTpDataRule* rule = nullptr;
    const CTpDataRuleView* view = vdDb3dPolylineParam::ruleView(m_ruleId, m_graphView, &rule);
    // The rule is tested and not the view, because a rule without the selected view still has its
    // name and view number listed.
    if (rule == nullptr)
    {
        acutPrintf(L"\n%16s  %s", L"Правило:", L"неопределено");
        return;
    }
    acutPrintf(L"\n%16s  %s", L"Правило:", rule->GetName().GetString());
    acutPrintf(L"\n%16s  %i", L"Тип:", static_cast<int>(m_graphView));
    if (view == nullptr)
        return;
    if (view->GetOffsetRequest() != 0)
    {
        CString width;
        width.Format(L"\n%%16s  %%.%df", precision);
        acutPrintf(width, L"Ширина:", m_userWidth);
    }
    // A view with a single line gets no justification entry.
    if (view->GetCountLine() > 1)
    {
        if (const wchar_t* word = vdDb3dPolylineParam::justificationWord(m_justification))
            acutPrintf(L"\n%16s  %s", L"Выравнивание:", word);
    }
}

Acad::ErrorStatus getLinetypeIdByName(AcDbObjectId& id, const ACHAR* name, AcDbDatabase* database)
{
    if (database == nullptr)
        return Acad::eNullObjectPointer;
    AcDbLinetypeTable* table = nullptr;
    const Acad::ErrorStatus opened = database->getLinetypeTable(table, AcDb::kForRead);
    if (opened != Acad::eOk)
        return opened;
    const Acad::ErrorStatus status = table->getAt(name, id, false);
    // The status is saved first, so the table is closed after a failed lookup as well.
    table->close();
    return status;
}
