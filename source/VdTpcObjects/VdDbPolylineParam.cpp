/*
 * Files, lists, draws and explodes a lightweight polyline that carries a rule. The object stores
 * only the rule's id; the rule and its view are looked up in the working drawing's cache at each
 * use, so every user must cope with a null result. Drawing runs from subWorldDraw through
 * DrawAuto, which takes world pieces from GetData, moves them into the polyline's plane and hands
 * them to VdTcRuleDrawing. subExplode sends the same DrawAuto to a recorder, so exploding follows
 * the drawing code. When DrawAuto returns 0, both fall back on AcDbPolyline.
 */
#include "VdDbPolylineParam.h"

#include "CTpDataRule.h"
#include "VdTcObDataCache.h"
#include "VdTcRuleDrawing.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "VdGiWorldDraw.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/DbResbufChain.h"
#include "ed/acedOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <memory>
#include <vector>

// VDDBPOLYLINEPARAM is the class's DXF name, by which drawings refer to it, so it has to stay as
// it is for existing drawings.
ACRX_DXF_DEFINE_MEMBERS(VdDbPolylineParam, AcDbPolyline, 29, 6, 3071, VDDBPOLYLINEPARAM,
                        VdTpcObjects | Object of VdDbPolylineParam)

namespace vdDbPolylineParam
{
// A group read from a DXF filer; it frees the string it holds before the next read and when it
// goes.
struct Group : resbuf
{
    Group() : resbuf{} {}
    ~Group() { vdhost::freeResbufValue(*this); }
    // A copy would hold the same string pointer and free it a second time.
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    Acad::ErrorStatus read(AcDbDxfFiler* filer)
    {
        vdhost::freeResbufValue(*this);
        // Cleared after the free, so that a failed read leaves neither the old group code nor a
        // pointer to the freed string.
        static_cast<resbuf&>(*this) = resbuf{};
        return filer->readItem(this);
    }
};

// A legacy line lays out at most that many spans per line: no element limit applies to it,
// this only bounds the work of one regeneration.
constexpr size_t kSpanLimit = 1000000;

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

// The rule of the working drawing's cache, or null; its view of the number in view (or null).
CTpDataRule* rule(const AcDbObjectId& ruleId, int graphView, CTpDataRuleView*& view)
{
    // Cleared first, so the view is null whenever the rule is; dwgOutFields relies on this and
    // tests the view alone.
    view = nullptr;
    VdTcObDataCache* data = cache();
    CTpDataRule* found = nullptr;
    if (data == nullptr || ruleId.isNull() || data->GetDataRule(found, ruleId, workingDatabase()) == 0)
        return nullptr;
    // A known rule can still lack this view. Callers then get a rule with a null view: the list
    // shows the rule's name without a width, and DrawAuto gives up.
    view = found->GetView(graphView);
    return found;
}
} // namespace vdDbPolylineParam

VdDbPolylineParam::VdDbPolylineParam()
{
    if (VdTcObDataCache* data = vdDbPolylineParam::cache())
        m_graphView = static_cast<Adesk::UInt8>(data->getLineView());
}

VdDbPolylineParam::~VdDbPolylineParam() = default;

void VdDbPolylineParam::setRuleId(const AcDbObjectId& ruleId)
{
    m_ruleId = ruleId;
}

AcDbObjectId VdDbPolylineParam::getRuleId() const
{
    assertReadEnabled();
    return m_ruleId;
}

void VdDbPolylineParam::setUserWidth(const double& width)
{
    assertWriteEnabled();
    // A NaN fails this comparison as well and is ignored like a negative width.
    if (width >= 0.0)
        m_userWidth = width;
}

double VdDbPolylineParam::getUserWidth() const
{
    assertReadEnabled();
    return m_userWidth;
}

void VdDbPolylineParam::setGraphView(int view)
{
    assertWriteEnabled();
    // 258 is stored as 2 and -1 as 255; the number is not checked against the views the rule has.
    m_graphView = static_cast<Adesk::UInt8>(view & 0xFF);
}

int VdDbPolylineParam::getGraphView() const
{
    assertReadEnabled();
    return m_graphView;
}

Acad::ErrorStatus VdDbPolylineParam::setJustification(Justify justification)
{
    assertWriteEnabled();
    // The enum's type is unsigned, so the upper bound is the only one to test.
    if (justification > kJustifyRight)
        return Acad::eInvalidInput;
    m_justification = justification;
    return Acad::eOk;
}

VdDbPolylineParam::Justify VdDbPolylineParam::getJustification() const
{
    assertReadEnabled();
    return static_cast<Justify>(m_justification);
}

AcRxObject* VdDbPolylineParam::clone() const
{
    assertReadEnabled();
    auto* copy = VdDbPolylineParam::cast(AcDbPolyline::clone());
    if (copy == nullptr)
        return nullptr;
    // The members are set directly, not through the setters, which would assert that the copy is
    // open for write. A justification or width out of range is not carried over; the copy keeps
    // what it already has.
    copy->m_ruleId = m_ruleId;
    copy->m_graphView = m_graphView;
    if (m_justification <= kJustifyRight)
        copy->m_justification = m_justification;
    if (m_userWidth >= 0.0)
        copy->m_userWidth = m_userWidth;
    return copy;
}

// --- Filing ---

Acad::ErrorStatus VdDbPolylineParam::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base fields come first, and dwgInFields reads in exactly this order. A change in what
    // follows needs a new version number and a matching branch there.
    const Acad::ErrorStatus es = AcDbPolyline::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt16(kCurrentVersionNumber);
    // A hard pointer keeps the rule from being purged while the line refers to it.
    filer->writeHardPointerId(m_ruleId);
    filer->writeUInt8(m_graphView);
    CTpDataRuleView* view = nullptr;
    vdDbPolylineParam::rule(m_ruleId, m_graphView, view);
    // The flag is 0 only for a known view that asks for no width together with a user width of
    // exactly 0. The justification is then not filed either, and a reader keeps the one it already
    // has.
    const bool widthFollows = view == nullptr || view->GetOffsetRequest() != 0 || m_userWidth != 0.0;
    filer->writeInt32(widthFollows ? 1 : 0);
    if (widthFollows)
    {
        filer->writeDouble(m_userWidth);
        filer->writeInt8(static_cast<Adesk::Int8>(m_justification));
    }
    // The writes above are not checked one by one; the filer keeps its first error and reports it
    // here.
    return filer->filerStatus();
}

// The fields are read into locals and taken when the whole record was read.
Acad::ErrorStatus VdDbPolylineParam::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbPolyline::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt16 version = 0;
    if ((es = filer->readUInt16(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    AcDbHardPointerId ruleId;
    Adesk::UInt8 view = 0;
    Adesk::Int32 flag = 0;
    // Width and justification start from the current members, so a record without them leaves both
    // unchanged.
    double width = m_userWidth;
    Adesk::Int8 justification = static_cast<Adesk::Int8>(m_justification);
    filer->readHardPointerId(&ruleId);
    filer->readUInt8(&view);
    // A version 3 record ends after the graph view; reading a flag from it would take data that
    // belongs to whatever comes next.
    if (version >= 4)
    {
        filer->readInt32(&flag);
        // Only bit 0 is looked at; other bits are ignored.
        if ((flag & 1) != 0)
        {
            filer->readDouble(&width);
            filer->readInt8(&justification);
        }
    }
    // The one check for all reads since the version. Before it only the base class has changed;
    // from here on nothing can fail.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    m_ruleId = ruleId;
    m_graphView = view;
    if (width >= 0.0)
        m_userWidth = width;
    // The byte is signed, so 0xFF arrives as -1 and is refused. A refused value leaves the member
    // alone and does not fail the read.
    if (justification >= 0 && justification <= kJustifyRight)
        m_justification = static_cast<Adesk::UInt8>(justification);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPolylineParam::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbPolyline::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // dxfInFields looks for this very marker before it reads any group of the class; both strings
    // must stay the same.
    filer->writeString(AcDb::kDxfSubclass, L"VdDbPolylineParam");
    filer->writeUInt16(AcDb::kDxfInt16, kCurrentVersionNumber);
    CTpDataRuleView* view = nullptr;
    const CTpDataRule* rule = vdDbPolylineParam::rule(m_ruleId, m_graphView, view);
    // The rule's group and the view are always written (a rule that is not known as a null id
    // and an empty name), so the record reads back.
    filer->writeObjectId(AcDb::kDxfSoftPointerId, rule != nullptr ? m_ruleId : AcDbObjectId());
    filer->writeString(AcDb::kDxfSymbolTableName, rule != nullptr ? rule->GetName().GetString() : L"");
    filer->writeInt16(AcDb::kDxfXInt16, m_graphView);
    // The two optional groups go out together and in this order, width before justification, as
    // dxfInFields expects them.
    if (view != nullptr && view->GetOffsetRequest() != 0)
    {
        filer->writeDouble(AcDb::kDxfXReal, m_userWidth);
        filer->writeUInt8(AcDb::kDxfInt8, m_justification);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbPolylineParam::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbPolyline::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"VdDbPolylineParam"))
        return filer->filerStatus();
    // Puts the offending group back into the filer, records an error with the code filled into the
    // text, and returns the filer's status, so a caller can leave with one return.
    const auto expected = [filer](int code, const wchar_t* format)
    {
        filer->pushBackItem();
        filer->setError(Acad::eInvalidDxfCode, format, code);
        return filer->filerStatus();
    };
    vdDbPolylineParam::Group item;
    if (item.read(filer) != Acad::eOk || item.restype != AcDb::kDxfInt16)
        return expected(AcDb::kDxfInt16, L"\nError: expected group code %d (version #)");
    const auto version = static_cast<Adesk::UInt16>(item.resval.rint);
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version < 4)
        return filer->filerStatus();
    if (item.read(filer) != Acad::eOk || item.restype != AcDb::kDxfSoftPointerId)
        return expected(AcDb::kDxfSoftPointerId, L"\nError: expected group code %d");
    AcDbObjectId ruleId;
    acdbGetObjectId(ruleId, item.resval.rlname);
    // The rule's name, or whatever group stands here, is passed over.
    item.read(filer);
    if (item.read(filer) != Acad::eOk || item.restype != AcDb::kDxfXInt16)
        return expected(AcDb::kDxfXInt16, L"\nError: expected group code %d");
    // The members are taken once version, rule id and graph view have all been read; a wrong group
    // before this point leaves them as they were.
    m_ruleId = ruleId;
    m_graphView = static_cast<Adesk::UInt8>(item.resval.rint);
    // The width group is optional, and its absence means 0. The justification is not reset and
    // keeps its value when no usable group follows.
    m_userWidth = 0.0;
    if (item.read(filer) == Acad::eOk)
    {
        if (item.restype == AcDb::kDxfXReal)
        {
            if (item.resval.rreal >= 0.0)
                m_userWidth = item.resval.rreal;
        }
        else
            filer->pushBackItem();
    }
    if (item.read(filer) == Acad::eOk)
    {
        if (item.restype == AcDb::kDxfInt8 && item.resval.rint >= 0 && item.resval.rint <= kJustifyRight)
            m_justification = static_cast<Adesk::UInt8>(item.resval.rint);
    }
    else
        filer->pushBackItem();
    // A coordinate group appends a vertex and a 42 sets the bulge of the last one, so the order of
    // the groups matters. A 42 while there is no vertex counts as an unexpected group, like any
    // other code.
    while ((es = item.read(filer)) == Acad::eOk)
    {
        if (item.restype == AcDb::kDxfXCoord)
            addVertexAt(numVerts(), AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1]));
        else if (item.restype == 42 && numVerts() > 0)
            setBulgeAt(numVerts() - 1, item.resval.rreal);
        else
            return expected(item.restype, L"\nError: expected group code %d");
    }
    return filer->filerStatus();
}

// --- Listing ---

void VdDbPolylineParam::subList() const
{
    assertReadEnabled();
    AcDbEntity::subList();
    CTpDataRuleView* view = nullptr;
    const CTpDataRule* rule = vdDbPolylineParam::rule(m_ruleId, m_graphView, view);
    if (rule != nullptr)
    {
        acutPrintf(L"\n\tRule name:\t%s", rule->GetName().GetString());
        if (view != nullptr && view->GetOffsetRequest() != 0)
        {
            AcDbDatabase* db = vdDbPolylineParam::workingDatabase();
            CString format;
            // The format is built in two passes. With a linear precision of 3 the first turns
            // %%.%uf into %.3f, and acutPrintf then prints a width of 2.5 as 2.500. Without a
            // database 4 decimals are used.
            format.Format(L"\n\tWidth: \t\t%%.%uf", static_cast<unsigned>(db != nullptr ? db->luprec() : 4));
            acutPrintf(format, m_userWidth);
        }
    }
    else
    {
        acutPrintf(L"\n\tRule name:\tunknown");
    }
    // Printed for an unknown rule too, since the view number is stored in the polyline itself.
    acutPrintf(L"\n\tRule type:\t%i", static_cast<int>(m_graphView));
}

// --- Drawing ---

Acad::ErrorStatus VdDbPolylineParam::GetData(AcGeCompositeCurve3d& curve) const
{
    const unsigned int n = numVerts();
    // This also keeps the unsigned n - 1 below from wrapping round when there are no vertices.
    if (n < 2)
        return Acad::eInvalidInput;
    // Three vertices give 2 segments when open and 3 when closed.
    const unsigned int segments = n - 1 + (isClosed() ? 1 : 0);
    std::vector<std::unique_ptr<AcGeCurve3d>> pieces;
    for (unsigned int i = 0; i < segments; ++i)
    {
        switch (segType(i))
        {
        case kLine:
        case kCoincident:
        {
            auto line = std::make_unique<AcGeLineSeg3d>();
            // A segment that cannot be read is left out, as are the types under default, so eOk
            // may come with fewer pieces than segments or with none. DrawAuto tests for an empty
            // list.
            if (getLineSegAt(i, *line) == Acad::eOk)
                pieces.push_back(std::move(line));
            break;
        }
        case kArc:
        {
            auto arc = std::make_unique<AcGeCircArc3d>();
            if (getArcSegAt(i, *arc) == Acad::eOk)
                pieces.push_back(std::move(arc));
            break;
        }
        default:
            break;
        }
    }
    AcGeVoidPointerArray list;
    for (const auto& piece : pieces)
        list.append(piece.get());
    curve.setCurveList(list);
    return Acad::eOk;
}

// The pieces are laid out in the polyline's own plane (its coordinate system at its
// elevation), which the model transform takes back to the world: a sign's direction is then
// its angle in that plane, the X axis of the plane being the world X for a polyline in plan.
int VdDbPolylineParam::DrawAuto(AcGiWorldDraw* worldDraw) const
{
    if (!m_ruleId.isValid())
        return 0;
    AcDbDatabase* db = vdDbPolylineParam::workingDatabase();
    VdTcObDataCache* data = vdDbPolylineParam::cache();
    CTpDataRuleView* view = nullptr;
    // The view is tested apart from the rule, since a rule may be found without having the view
    // asked for.
    if (db == nullptr || data == nullptr || vdDbPolylineParam::rule(m_ruleId, m_graphView, view) == nullptr ||
        view == nullptr)
        return 0;
    AcGeCompositeCurve3d curve;
    if (GetData(curve) != Acad::eOk)
        return 0;
    AcGeMatrix3d ecs;
    getEcs(ecs);
    // The elevation is applied first, along the polyline's own Z, and then the coordinate system.
    // For a polyline in plan at elevation 12, the inverse takes the world point (3,4,12) to
    // (3,4,0), and the model transform below lifts it back.
    const AcGeMatrix3d planeToWorld = ecs * AcGeMatrix3d::translation(AcGeVector3d(0.0, 0.0, elevation()));
    // Has to come before the pieces are listed, so that curve and pieces share the plane's
    // coordinates.
    curve.transformBy(planeToWorld.inverse());
    AcGeVoidPointerArray pieceList;
    curve.getCurveList(pieceList);
    std::vector<std::unique_ptr<AcGeCurve3d>> owned;
    std::vector<const AcGeCurve3d*> pieces;
    for (int i = 0; i < pieceList.length(); ++i)
    {
        // owned deletes the listed pieces on return; the plain pointers in pieces must not outlive
        // it.
        owned.emplace_back(static_cast<AcGeCurve3d*>(pieceList[i]));
        pieces.push_back(owned.back().get());
    }
    if (pieces.empty())
        return 0;

    VdTcRuleDrawing::Options options;
    options.scale = linetypeScale() * db->ltscale();
    options.userWidth = m_userWidth;
    options.justification = m_justification;
    options.layer = layerId();
    options.color = color();
    // Lines go out as they are laid out, so some may already have been issued when the drawing
    // returns 0. subExplode has to allow for this.
    options.eachLineAtOnce = true;
    options.spanLimit = vdDbPolylineParam::kSpanLimit;
    AcGiWorldGeometry& geometry = worldDraw->geometry();
    // Nothing may return between push and pop, or later geometry would be drawn under this
    // transform.
    geometry.pushModelTransform(planeToWorld);
    const int drawn = VdTcRuleDrawing::draw(worldDraw, *view, curve, pieces, db, *data, options);
    geometry.popModelTransform();
    return drawn;
}

Adesk::Boolean VdDbPolylineParam::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (DrawAuto(worldDraw) != 0)
        return Adesk::kTrue;
    return AcDbPolyline::subWorldDraw(worldDraw);
}

Acad::ErrorStatus VdDbPolylineParam::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    std::unique_ptr<VdDbPolylineParam> copy(VdDbPolylineParam::cast(clone()));
    // No copy of this class means no rule to draw, so the plain polyline is exploded.
    if (copy == nullptr)
        return AcDbPolyline::subExplode(entitySet);
    VdGiWorldDraw recorder;
    const int drawn = copy->DrawAuto(&recorder);
    AcDbVoidPtrArray recorded;
    recorder.entityArray(recorded);
    if (drawn == 0)
    {
        // Entities recorded before the drawing gave up are deleted here, as nobody else would own
        // them. The result is thus either the rule's entities or the polyline's pieces, not a
        // mixture.
        for (int i = 0; i < recorded.length(); ++i)
            delete static_cast<AcDbEntity*>(recorded[i]);
        return AcDbPolyline::subExplode(entitySet);
    }
    // The recorded entities pass to the caller through entitySet and must not be deleted here.
    for (int i = 0; i < recorded.length(); ++i)
        entitySet.append(recorded[i]);
    return Acad::eOk;
}
