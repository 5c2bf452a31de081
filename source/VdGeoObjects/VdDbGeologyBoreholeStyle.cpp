/*
 * Keeps the plan marker settings of a borehole, files them and draws the point and drawn forms.
 * drawMarker chooses by the form; the drawn form runs drawBaseMarker and then
 * drawAdditionalMarker, and both take their dimensions from getMarkerSize. Getters assert read
 * access and setters write access, so the style must be opened accordingly. The display component
 * accessors rely on the order in which the default constructor fills the two lists. dwgOutFields
 * and dwgInFields must keep the same field order.
 */
#include "VdDbGeologyBoreholeStyle.h"

#include "VdGoObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "vdgoRegistration.h"
#include "vdstRoundFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcCmColor.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPoint.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

// The factory uses the default constructor, so a new instance starts with the four display
// components and the field defaults of the class.
VD_ACRX_DEFINE_DESC(VdDbGeologyBoreholeStyle)
VD_ACRX_DEFINE_RXINIT(
    VdDbGeologyBoreholeStyle, VdDbObjectStyle, 29, 6, 0,
    []() -> AcRxObject* { return new VdDbGeologyBoreholeStyle(); }, ACRX_T("VDDBGEOLOGYBOREHOLESTYLE"),
    VDGO_APP_TEXT(L"Стиль выработки"))

namespace vdDbGeologyBoreholeStyle
{
constexpr const wchar_t* kMarker = L"Условный знак";
constexpr const wchar_t* kView3d = L"3D отображение";
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoPi = 6.283185307179586;

// The local point (x, y) turned by the angle about the local origin and moved to the position.
AcGePoint3d place(const AcGePoint3d& position, double angle, double x, double y)
{
    // A plain rotation followed by a shift; z is taken from the position unchanged. For example,
    // local (1, 0) turned by a quarter turn at position (10, 20) gives (10, 21).
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return AcGePoint3d(position.x + x * c - y * s, position.y + x * s + y * c, position.z);
}

// A two-point polyline; true when the host asks the regeneration to stop.
bool segment(AcGiWorldDraw* draw, const AcGePoint3d& from, const AcGePoint3d& to)
{
    const AcGePoint3d points[2] = {from, to};
    return draw->geometry().polyline(2, points, nullptr, -1) != Adesk::kFalse;
}

// Fill always for the shape (never while dragging); the traits' fill type comes back after.
class FillScope
{
public:
    // The old fill type is read in the initialiser list, before the body overwrites it. m_saved
    // depends on m_traits being initialised first, which the order of the member declarations
    // ensures.
    explicit FillScope(AcGiWorldDraw* draw) : m_traits(draw->subEntityTraits()), m_saved(m_traits.fillType())
    {
        m_traits.setFillType(draw->isDragging() ? kAcGiFillNever : kAcGiFillAlways);
    }
    // Runs on each way out of the drawing code, so later geometry does not inherit the marker's
    // fill.
    ~FillScope() { m_traits.setFillType(m_saved); }
    // A copy would restore the fill type a second time, at its own end of life.
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

private:
    AcGiSubEntityTraits& m_traits;
    AcGiFillType m_saved;
};
} // namespace vdDbGeologyBoreholeStyle

VdDbGeologyBoreholeStyle::VdDbGeologyBoreholeStyle()
{
    using namespace vdDbGeologyBoreholeStyle;
    // The order is a contract: the marker must be entry 0 and the 3-D view entry 1 in both lists,
    // because the accessors fetch them by index. Swapping two lines here would make displayMarker
    // return the wrong component.
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(kMarker, this, 1, 0));
    m_arrDisplayStyles2d.append(new VdRsDisplayStyle(kView3d, this, 0, 0));
    m_arrDisplayStyles3d.append(new VdRsDisplayStyle(kMarker, this, 1, 0));
    m_arrDisplayStyles3d.append(new VdRsDisplayStyle(kView3d, this, 1, 0));
}

// The base is default-constructed and the assignment then copies everything. No components are
// appended here, so those of the copy come from the base class.
VdDbGeologyBoreholeStyle::VdDbGeologyBoreholeStyle(const VdDbGeologyBoreholeStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbGeologyBoreholeStyle& VdDbGeologyBoreholeStyle::operator=(const VdDbGeologyBoreholeStyle& source)
{
    if (this == &source)
        return *this;
    // Placed after the self-assignment test, so assigning a style to itself needs no write access.
    // A field added to the class must be added to the list below too, or clone and copyFrom will
    // lose it.
    assertWriteEnabled();
    VdDbObjectStyle::operator=(source);
    m_markerType = source.m_markerType;
    m_additionalMarkerType = source.m_additionalMarkerType;
    m_markerRotationType = source.m_markerRotationType;
    m_markerRotation = source.m_markerRotation;
    m_useIndividualMarkerRotation = source.m_useIndividualMarkerRotation;
    m_markerSizeType = source.m_markerSizeType;
    m_markerSize = source.m_markerSize;
    m_markerScale = source.m_markerScale;
    m_markerForm = source.m_markerForm;
    m_markerBlock = source.m_markerBlock;
    m_useClassColor = source.m_useClassColor;
    return *this;
}

VdDbGeologyBoreholeStyle::~VdDbGeologyBoreholeStyle() = default;

AcRxObject* VdDbGeologyBoreholeStyle::clone() const
{
    assertReadEnabled();
    return new VdDbGeologyBoreholeStyle(*this);
}

Acad::ErrorStatus VdDbGeologyBoreholeStyle::copyFrom(const AcRxObject* source)
{
    assertWriteEnabled();
    if (source == nullptr)
        return Acad::eNullObjectPointer;
    if (source == this)
        return Acad::eOk;
    // The cast answers null for an object of another class, which is refused before anything is
    // changed.
    const VdDbGeologyBoreholeStyle* style = VdDbGeologyBoreholeStyle::cast(source);
    if (style == nullptr)
        return Acad::eNotThatKindOfClass;
    *this = *style;
    return Acad::eOk;
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::displayMarker(AcGiWorldDraw* draw) const
{
    // The view kind decides at each call, so the same style can show the 3-D component in a model
    // view and hide it in plan.
    return isView2D(draw) != 0 ? display2dMarker() : display3dMarker();
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::displayView3d(AcGiWorldDraw* draw) const
{
    return isView2D(draw) != 0 ? display2dView3d() : display3dView3d();
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::display2dMarker() const
{
    return displayStyle2dAt(0);
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::display2dView3d() const
{
    return displayStyle2dAt(1);
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::display3dMarker() const
{
    return displayStyle3dAt(0);
}

VdRsDisplayStyle* VdDbGeologyBoreholeStyle::display3dView3d() const
{
    return displayStyle3dAt(1);
}

VdGo::MarkerType VdDbGeologyBoreholeStyle::markerType() const
{
    assertReadEnabled();
    // The field is a plain int and is cast without a range check, so a value read from a drawing
    // may lie outside the enumeration. Code that switches on it needs a default branch.
    return static_cast<VdGo::MarkerType>(m_markerType);
}

void VdDbGeologyBoreholeStyle::setMarkerType(VdGo::MarkerType type)
{
    assertWriteEnabled();
    m_markerType = type;
}

unsigned char VdDbGeologyBoreholeStyle::additionalMarkerType() const
{
    assertReadEnabled();
    return m_additionalMarkerType;
}

void VdDbGeologyBoreholeStyle::setAdditionalMarkerType(unsigned char type)
{
    assertWriteEnabled();
    m_additionalMarkerType = type;
}

VdGo::MarkerRotationType VdDbGeologyBoreholeStyle::markerRotationType() const
{
    assertReadEnabled();
    return static_cast<VdGo::MarkerRotationType>(m_markerRotationType);
}

bool VdDbGeologyBoreholeStyle::setMarkerRotationType(VdGo::MarkerRotationType type)
{
    assertWriteEnabled();
    m_markerRotationType = type;
    // No type is refused, so the answer is true for every argument.
    return true;
}

double VdDbGeologyBoreholeStyle::markerRotation() const
{
    assertReadEnabled();
    return m_markerRotation;
}

void VdDbGeologyBoreholeStyle::setMarkerRotation(double rotation)
{
    assertWriteEnabled();
    m_markerRotation = rotation;
}

int VdDbGeologyBoreholeStyle::useIndividualMarkerRotation() const
{
    assertReadEnabled();
    return m_useIndividualMarkerRotation;
}

void VdDbGeologyBoreholeStyle::setUseIndividualMarkerRotation(int use)
{
    assertWriteEnabled();
    // Kept as an int but filed as a boolean: a stored 5 comes back as 1 after saving and loading.
    m_useIndividualMarkerRotation = use;
}

VdGo::MarkerSizeType VdDbGeologyBoreholeStyle::markerSizeType() const
{
    assertReadEnabled();
    return static_cast<VdGo::MarkerSizeType>(m_markerSizeType);
}

void VdDbGeologyBoreholeStyle::setMarkerSizeType(VdGo::MarkerSizeType type)
{
    assertWriteEnabled();
    m_markerSizeType = type;
}

double VdDbGeologyBoreholeStyle::markerSize() const
{
    assertReadEnabled();
    return m_markerSize;
}

int VdDbGeologyBoreholeStyle::setMarkerSize(double size)
{
    // Written as a negated comparison so that NaN is refused along with negative sizes. Zero
    // passes and makes the drawn form empty.
    if (!(size >= 0.0))
        return 0;
    assertWriteEnabled();
    m_markerSize = size;
    return 1;
}

AcGeScale3d VdDbGeologyBoreholeStyle::markerScale() const
{
    assertReadEnabled();
    return m_markerScale;
}

void VdDbGeologyBoreholeStyle::setMarkerScale(double x, double y, double z)
{
    assertWriteEnabled();
    m_markerScale.set(x, y, z);
}

VdGo::MarkerFormType VdDbGeologyBoreholeStyle::markerForm() const
{
    assertReadEnabled();
    return static_cast<VdGo::MarkerFormType>(m_markerForm);
}

void VdDbGeologyBoreholeStyle::setMarkerForm(VdGo::MarkerFormType form)
{
    assertWriteEnabled();
    m_markerForm = form;
}

AcDbObjectId VdDbGeologyBoreholeStyle::markerBlock() const
{
    assertReadEnabled();
    return m_markerBlock;
}

int VdDbGeologyBoreholeStyle::setMarkerBlock(const AcDbObjectId& block)
{
    // The id is checked against the working drawing's block table, so the drawing that owns the
    // block has to be the working one when this is called.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return 0;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return 0;
    // The answer is kept in a local so that the table is closed on both outcomes; left open for
    // reading, it would block a later open for writing.
    const bool known = table->has(block);
    table->close();
    if (!known)
        return 0;
    // Write access is asserted only once the block is accepted, so a refused call leaves the style
    // unmodified.
    assertWriteEnabled();
    m_markerBlock = block;
    return 1;
}

int VdDbGeologyBoreholeStyle::useClassColor() const
{
    assertReadEnabled();
    return m_useClassColor;
}

void VdDbGeologyBoreholeStyle::setUseClassColor(int use)
{
    assertWriteEnabled();
    m_useClassColor = use;
}

// The Y size comes first in the argument list, then X. On a 0 answer the outputs are not set, so
// callers must test the result before using them.
int VdDbGeologyBoreholeStyle::getMarkerSize(double& sizeY, double& sizeX) const
{
    assertReadEnabled();
    const double s = m_markerSize;
    switch (m_markerSizeType)
    {
    case VdGo::kMarkerSizeOutputScale:
        // With a size of 0.3 and an output scale of 2, both sizes become 0.6.
        sizeY = sizeX = s * vdstOutputScale(acdbHostApplicationServices()->workingDatabase());
        return 1;
    case VdGo::kMarkerSizeAbsolute:
        sizeY = sizeX = s;
        return 1;
    case VdGo::kMarkerSizeScreen:
    {
        // VIEWSIZE is the height of the current view in drawing units, so the stored size acts as
        // a percentage of it: a view 50 units high and a size of 0.3 give 0.15. The result type is
        // checked before the real member of the union is read.
        resbuf value{};
        if (acedGetVar(L"VIEWSIZE", &value) != RTNORM || value.restype != RTREAL)
            return 0;
        sizeY = sizeX = value.resval.rreal / 100.0 * s;
        return 1;
    }
    case VdGo::kMarkerSizeScaled:
        // The only rule that can make the two sizes differ: a scale of X 2, Y 1 with size 0.3
        // gives sizeX 0.6 and sizeY 0.3. The Z scale is not used.
        sizeY = m_markerScale.sy * s;
        sizeX = m_markerScale.sx * s;
        return 1;
    default:
        // No rule gives this type a size: the drawn forms and the extents refuse it.
        return 0;
    }
}

int VdDbGeologyBoreholeStyle::drawMarker(const AcGePoint3d& position, double angle, AcGiWorldDraw* draw) const
{
    assertReadEnabled();
    // Having no context counts as done, not as a failure.
    if (draw == nullptr)
        return 1;
    if (m_markerForm == VdGo::kMarkerFormPoint)
    {
        AcDbPoint point;
        point.setDatabaseDefaults(acdbHostApplicationServices()->workingDatabase());
        // The rotation is about the world origin, so it is applied while the point is still there.
        // The real position is set afterwards; in the other order the turn would swing it round
        // the origin.
        point.transformBy(AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
        point.setPosition(position);
        draw->geometry().draw(&point);
        return 1;
    }
    if (m_markerForm == VdGo::kMarkerFormDrawn)
    {
        // A base shape that fails or is told to stop ends the marker, and the additional shapes
        // are not tried.
        if (drawBaseMarker(position, angle, draw) == 0)
            return 0;
        return drawAdditionalMarker(position, angle, draw) == 0 ? 0 : 1;
    }
    // The block form arrives here and counts as success, since the borehole draws the block
    // itself.
    return 1;
}

int VdDbGeologyBoreholeStyle::drawBaseMarker(const AcGePoint3d& position, double angle, AcGiWorldDraw* draw) const
{
    using namespace vdDbGeologyBoreholeStyle;
    // Nothing to draw is a success, so the additional marker still gets its turn.
    if (m_markerSize <= 0.0)
        return 1;
    switch (m_markerType)
    {
    case VdGo::kMarkerDot:
        // A segment of zero length stands for the dot, so no size is needed. The helper's true
        // means stop, hence the inversion to 0.
        return segment(draw, position, position) ? 0 : 1;
    case VdGo::kMarkerCross:
    case VdGo::kMarkerCrossTurned:
    {
        double sizeY = 0.0;
        double sizeX = 0.0;
        if (getMarkerSize(sizeY, sizeX) == 0)
            return 0;
        // The size is the full length of a stroke, so each arm is half of it: 0.3 gives arms of
        // 0.15 on either side of the position.
        const double hx = sizeX / 2.0;
        const double hy = sizeY / 2.0;
        // The turned cross is the same shape with an extra eighth of a turn. With angle 0 and size
        // 0.3 its first stroke ends about 0.106 from the position in both x and y.
        const double a = m_markerType == VdGo::kMarkerCrossTurned ? angle + kQuarterPi : angle;
        const FillScope fill(draw);
        bool stop = segment(draw, place(position, a, hx, 0.0), place(position, a, -hx, 0.0));
        // The call stands before the || so that the second stroke is drawn even when the first one
        // reported a stop; the other way round, short-circuiting would skip it.
        stop = segment(draw, place(position, a, 0.0, hy), place(position, a, 0.0, -hy)) || stop;
        return stop ? 0 : 1;
    }
    case VdGo::kMarkerRadius:
    {
        double sizeY = 0.0;
        double sizeX = 0.0;
        if (getMarkerSize(sizeY, sizeX) == 0)
            return 0;
        // Created after the size is known, so a failed size leaves the traits untouched.
        const FillScope fill(draw);
        // One stroke from the position along the local Y axis, half of sizeY long; sizeX plays no
        // part.
        return segment(draw, place(position, angle, 0.0, 0.0), place(position, angle, 0.0, sizeY / 2.0)) ? 0 : 1;
    }
    default:
        return 1;
    }
}

int VdDbGeologyBoreholeStyle::drawAdditionalMarker(const AcGePoint3d& position, double angle,
                                                   AcGiWorldDraw* draw) const
{
    using namespace vdDbGeologyBoreholeStyle;
    // Leaves before the size is asked for, so a zero size succeeds even where getMarkerSize would
    // fail.
    if (m_markerSize == 0.0)
        return 1;
    double sizeY = 0.0;
    double sizeX = 0.0;
    if (getMarkerSize(sizeY, sizeX) == 0)
        return 0;
    // Here the sizes are used as half extents, unlike the halved strokes of the base marker. A
    // size of 0.3 gives a circle of radius 0.3 and a frame 0.6 wide around a cross 0.3 long.
    const double x = sizeX;
    const double y = sizeY;
    // The type is a set of bits tested separately: 3 draws the frame and the ellipse, 0 neither.
    if ((m_additionalMarkerType & kAdditionalFrame) != 0)
    {
        // The first corner is repeated as the fifth point, because an open polyline would leave
        // the last side out.
        const AcGePoint3d frame[5] = {place(position, angle, -x, -y), place(position, angle, -x, y),
                                      place(position, angle, x, y), place(position, angle, x, -y),
                                      place(position, angle, -x, -y)};
        draw->geometry().polyline(5, frame, nullptr, -1);
    }
    // Both axes must be positive: a zero one would give a division by zero or an ellipse without
    // area. A marker scale with a zero or negative factor therefore drops the ellipse but not the
    // frame.
    if ((m_additionalMarkerType & kAdditionalEllipse) != 0 && x > 0.0 && y > 0.0)
    {
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // The longer local axis is the major one; equal axes give a circle of radius x. The
        // temporary ellipse draws itself (so a recording context keeps it as an ellipse) with
        // the traits the marker component set, like the shapes drawn before it.
        const AcGeVector3d major = x > y ? AcGeVector3d(x * c, x * s, 0.0) : AcGeVector3d(-y * s, y * c, 0.0);
        // The ratio is minor over major and so never exceeds 1, as AcDbEllipse requires. With x
        // 0.6 and y 0.3 the major axis is local X and the ratio 0.5; equal sizes take the second
        // branch with ratio 1.
        const double ratio = x > y ? y / x : x / y;
        AcDbEllipse ellipse(position, AcGeVector3d::kZAxis, major, ratio, 0.0, kTwoPi);
        const AcGiSubEntityTraits& traits = draw->subEntityTraits();
        AcCmColor color;
        color.setColor(traits.trueColor().color());
        ellipse.setColor(color);
        // Null ids are passed over, so the ellipse then keeps the layer or linetype it was
        // constructed with.
        if (!traits.layerId().isNull())
            ellipse.setLayer(traits.layerId());
        if (!traits.lineTypeId().isNull())
            ellipse.setLinetype(traits.lineTypeId());
        ellipse.setLineWeight(traits.lineWeight());
        ellipse.setLinetypeScale(traits.lineTypeScale());
        draw->geometry().draw(&ellipse);
    }
    return 1;
}

void VdDbGeologyBoreholeStyle::referenceUpdate() const
{
    // A style that nothing refers to has no picture to refresh, so the search through the drawing
    // is spared.
    if (referenceCount() <= 0)
        return;
    VdGoObjectManager manager;
    // The manager gets only the object kind and the database, not this style, so the update is not
    // narrowed to the boreholes that use it.
    manager.updateObjects(VdGo::kObjectBorehole, database());
}

Acad::ErrorStatus VdDbGeologyBoreholeStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The enumerations are filed as single bytes, so their values must stay within 0 to 255. The
    // calls from here on are not checked one by one; the filer's status returned at the end
    // reports for them.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_markerType));
    filer->writeUInt8(m_additionalMarkerType);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_markerRotationType));
    filer->writeDouble(m_markerRotation);
    filer->writeBoolean(m_useIndividualMarkerRotation != 0);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_markerSizeType));
    filer->writeDouble(m_markerSize);
    filer->writeScale3d(m_markerScale);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_markerForm));
    filer->writeHardPointerId(m_markerBlock);
    filer->writeBoolean(m_useClassColor != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbGeologyBoreholeStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = vdstReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // A version 0 record ends here, and the members keep the values they had.
    if (version == 0)
        return filer->filerStatus();
    // Everything is read into locals first, so a record that breaks off or is refused leaves the
    // style's own fields as they were. The base class part has already been read by then.
    Adesk::UInt8 type = 0;
    Adesk::UInt8 additional = 0;
    Adesk::UInt8 rotationType = 0;
    double rotation = 0.0;
    Adesk::Boolean individual = false;
    Adesk::UInt8 sizeType = 0;
    double size = 0.0;
    AcGeScale3d scale;
    Adesk::UInt8 form = 0;
    AcDbHardPointerId block;
    Adesk::Boolean classColor = false;
    filer->readUInt8(&type);
    filer->readUInt8(&additional);
    filer->readUInt8(&rotationType);
    filer->readDouble(&rotation);
    filer->readBoolean(&individual);
    filer->readUInt8(&sizeType);
    filer->readDouble(&size);
    filer->readScale3d(&scale);
    filer->readUInt8(&form);
    filer->readHardPointerId(&block);
    filer->readBoolean(&classColor);
    // One check for the whole batch of reads; it has to precede the size test, which would
    // otherwise judge a value that was never read.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // The setter refuses a negative size; so does the reader.
    if (!(size >= 0.0))
        return Acad::eInvalidInput;
    m_markerType = type;
    m_additionalMarkerType = additional;
    m_markerRotationType = rotationType;
    m_markerRotation = rotation;
    m_useIndividualMarkerRotation = individual ? 1 : 0;
    m_markerSizeType = sizeType;
    m_markerSize = size;
    m_markerScale = scale;
    m_markerForm = form;
    m_markerBlock = block;
    m_useClassColor = classColor ? 1 : 0;
    return filer->filerStatus();
}
