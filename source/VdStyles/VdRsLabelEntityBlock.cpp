/*
 * Places, measures, draws and files a label component that shows a block, optionally as a row of
 * copies. Placement runs in steps: the anchor gives a point and a direction, the offsets move that
 * point, and acadPointInsertion shifts the block so that its chosen attachment point lands there.
 * Scale and rotation come from blockScale and acadDirection, and acadBound turns them into the box
 * used for attachment and for anchors of other components. The results are computed anew on each
 * call from the properties and the owner layout's feature data, so nothing has to be refreshed
 * after a change.
 */
#include "VdRsLabelEntityBlock.h"

#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "VdStFeatureData.h"
#include "VdStSettingsDrawing.h"
#include "vdstDrawFunctions.h"
#include "vdstLabelDrawFunctions.h"
#include "vdstProductFunctions.h"
#include "vdstStoreFunctions.h"

#include "vdedColors.h"

#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbObjectPointer.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace
{
// The ByBlock linetype of the working database (null without one).
AcDbObjectId workingByBlockLinetype()
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->byBlockLinetype() : AcDbObjectId();
}

// Uses the library's point tolerance, so a point within it of the marker value also counts as
// undefined.
bool isUndefined(const AcGePoint2d& point)
{
    return point.isEqualTo(g_ptUndefined2d);
}

// Within the global tolerance.
bool isEqualAngle(double a, double b)
{
    // The difference is taken as it stands, without reducing full turns: 2π does not match 0 here.
    return std::fabs(a - b) <= AcGeContext::gTol.equalPoint();
}

// The attachment seen on a reversed graph: left and right swap for a block that is not
// turned, top and bottom for one turned by a right angle.
Adesk::UInt32 reversedAttachment(Adesk::UInt32 attachment, double angle)
{
    // Attachments count row by row, 0 to 2 along the top, 3 to 5 in the middle, 6 to 8 along the
    // bottom. Swapping left and right therefore exchanges the outer columns, and 1, 4 and 7 stay.
    if (isEqualAngle(angle, 0.0))
    {
        switch (attachment)
        {
        case 0: return 2;
        case 2: return 0;
        case 3: return 5;
        case 5: return 3;
        case 6: return 8;
        case 8: return 6;
        default: return attachment;
        }
    }
    // Either sense of the right angle counts. Exchanging the top and bottom rows leaves 3, 4 and 5
    // alone.
    if (isEqualAngle(std::fabs(angle), std::numbers::pi / 2))
    {
        switch (attachment)
        {
        case 0: return 6;
        case 6: return 0;
        case 1: return 7;
        case 7: return 1;
        case 2: return 8;
        case 8: return 2;
        default: return attachment;
        }
    }
    return attachment;
}

// The point of the turned box for an attachment (0 top left .. 8 bottom right); `fallback`
// for any other value.
AcGePoint2d boxPoint(const AcGeBoundBlock2d& box, Adesk::UInt32 attachment, const AcGePoint2d& fallback)
{
    // The base is the corner that is lower left before turning, u runs along the width and v along
    // the height. With base (0,0), u (4,0) and v (0,2), attachment 5 gives (4,1), the middle of
    // the right side.
    const AcGePoint2d b = box.getBasePoint();
    const AcGeVector2d u = box.getDirection1();
    const AcGeVector2d v = box.getDirection2();
    switch (attachment)
    {
    case 0: return b + v;
    case 1: return b + v + u / 2;
    case 2: return b + v + u;
    case 3: return b + v / 2;
    case 4: return b + v / 2 + u / 2;
    case 5: return b + v / 2 + u;
    case 6: return b;
    case 7: return b + u / 2;
    case 8: return b + u;
    default: return fallback;
    }
}

bool variantAs(const COleVariant& value, VARTYPE type, VARIANT& converted)
{
    // The target must be initialised before VariantChangeType, which clears what it holds. The
    // callers ask for VT_R8 and VT_I4, which own no resource, so nothing has to be cleared
    // afterwards. They read the converted value only when the result is true.
    VariantInit(&converted);
    return VariantChangeType(&converted, &value, 0, type) == S_OK && converted.vt == type;
}

// The geometric extents of a reference of the block at the point with the scale factors, not
// turned; false when the block has none.
bool referenceExtents(const AcDbObjectId& block, const AcGePoint2d& at, double scaleX, double scaleY,
                      AcDbExtents& extents)
{
    // A temporary reference on the stack that is added to no database; it exists only to be
    // measured.
    AcDbBlockReference reference(AcGePoint3d(at.x, at.y, 0.0), block);
    reference.setScaleFactors(AcGeScale3d(scaleX, scaleY, 1.0));
    return reference.getGeomExtents(extents) == Acad::eOk;
}
} // namespace

// Each property receives the owner here because the base constructor reaches only the base
// properties. AcDb::kLnWtByLayer is negative and is kept in an unsigned property, so readers of
// m_lineweight cast it back through Adesk::Int32.
VdRsLabelEntityBlock::VdRsLabelEntityBlock(AcDbObject* owner)
    : VdRsLabelEntity(owner), m_anchorEntity(g_strObject, owner), m_anchorPoint(0, owner),
      m_block(AcDbObjectId(), owner), m_height(3.0, owner), m_angle(0.0, owner),
      m_attachment(kAttachmentInsertion, owner), m_offsetX(0.0, owner), m_offsetY(0.0, owner),
      m_useScale(0, owner), m_scaleHorizontal(1.0, owner), m_scaleVertical(1.0, owner), m_count(1, owner),
      m_step(5.0, owner), m_color(vdedStringToColor(L"BYLAYER"), owner),
      m_linetype(workingByBlockLinetype(), owner), m_lineweight(static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer), owner),
      m_scaleHorizontalSD(CString(), owner), m_scaleVerticalSD(CString(), owner), m_countSD(CString(), owner),
      m_useScaleViewSD(0, owner)
{
}

// Builds the defaults without an owner and leaves the copying to operator=, so the list of members
// to copy is kept in one place. The base assignment in it also brings the owner layout.
VdRsLabelEntityBlock::VdRsLabelEntityBlock(const VdRsLabelEntityBlock& source) : VdRsLabelEntityBlock(nullptr)
{
    *this = source;
}

VdRsLabelEntityBlock& VdRsLabelEntityBlock::operator=(const VdRsLabelEntityBlock& source)
{
    if (this == &source)
        return *this;
    VdRsLabelEntity::operator=(source);
    m_anchorEntity = source.m_anchorEntity;
    m_anchorPoint = source.m_anchorPoint;
    m_block = source.m_block;
    m_height = source.m_height;
    m_angle = source.m_angle;
    m_attachment = source.m_attachment;
    m_offsetX = source.m_offsetX;
    m_offsetY = source.m_offsetY;
    m_useScale = source.m_useScale;
    m_scaleHorizontal = source.m_scaleHorizontal;
    m_scaleVertical = source.m_scaleVertical;
    m_count = source.m_count;
    m_step = source.m_step;
    m_color = source.m_color;
    m_linetype = source.m_linetype;
    m_lineweight = source.m_lineweight;
    m_scaleHorizontalSD = source.m_scaleHorizontalSD;
    m_scaleVerticalSD = source.m_scaleVerticalSD;
    m_countSD = source.m_countSD;
    m_useScaleViewSD = source.m_useScaleViewSD;
    return *this;
}

VdRsLabelEntityBlock::~VdRsLabelEntityBlock() = default;

// Defines the const and non-const getter of one property together. Both assert read access; the
// macro is removed again after its last use.
#define VD_BLOCK_PROPERTY(Type, accessor, member)                                                                      \
    Type& VdRsLabelEntityBlock::accessor()                                                                             \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return member;                                                                                                 \
    }                                                                                                                  \
    const Type& VdRsLabelEntityBlock::accessor() const                                                                 \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return member;                                                                                                 \
    }

VD_BLOCK_PROPERTY(VdStPropertyString, anchorEntity, m_anchorEntity)
VD_BLOCK_PROPERTY(VdStPropertyEnum, anchorPoint, m_anchorPoint)
VD_BLOCK_PROPERTY(VdStPropertyBlock, block, m_block)
VD_BLOCK_PROPERTY(VdStPropertyDouble, height, m_height)
VD_BLOCK_PROPERTY(VdStPropertyDouble, angle, m_angle)
VD_BLOCK_PROPERTY(VdStPropertyEnum, attachment, m_attachment)
VD_BLOCK_PROPERTY(VdStPropertyDouble, offsetX, m_offsetX)
VD_BLOCK_PROPERTY(VdStPropertyDouble, offsetY, m_offsetY)
VD_BLOCK_PROPERTY(VdStPropertyBoolean, useScale, m_useScale)
VD_BLOCK_PROPERTY(VdStPropertyDouble, scaleHorizontal, m_scaleHorizontal)
VD_BLOCK_PROPERTY(VdStPropertyDouble, scaleVertical, m_scaleVertical)
VD_BLOCK_PROPERTY(VdStPropertyInteger, count, m_count)
VD_BLOCK_PROPERTY(VdStPropertyDouble, step, m_step)
VD_BLOCK_PROPERTY(VdStPropertyColor, color, m_color)
VD_BLOCK_PROPERTY(VdStPropertyLinetype, linetype, m_linetype)
VD_BLOCK_PROPERTY(VdStPropertyEnum, lineweight, m_lineweight)
VD_BLOCK_PROPERTY(VdStPropertyString, scaleHorizontalSD, m_scaleHorizontalSD)
VD_BLOCK_PROPERTY(VdStPropertyString, scaleVerticalSD, m_scaleVerticalSD)
VD_BLOCK_PROPERTY(VdStPropertyString, countSD, m_countSD)
VD_BLOCK_PROPERTY(VdStPropertyBoolean, useScaleViewSD, m_useScaleViewSD)

#undef VD_BLOCK_PROPERTY

int VdRsLabelEntityBlock::setAnchorEntity(const CString& name)
{
    assertWriteEnabled();
    // prepareAnchor works on a local copy, so a refused name leaves entity and point as they were.
    // On success both change together: naming a text component, for instance, sets the point to 3,
    // its top left, whatever was stored before.
    Adesk::UInt32 point = m_anchorPoint.value();
    if (prepareAnchor(name, point) == 0)
        return 0;
    m_anchorPoint.setValue(point);
    m_anchorEntity.setValue(name);
    return 1;
}

void VdRsLabelEntityBlock::setOwnerDbObject(AcDbObject* owner)
{
    VdRsLabelEntity::setOwnerDbObject(owner);
    // The same twenty properties appear in operator=, dwgOutFields and readFields. A property
    // added to the class but not to this list would keep its former owner.
    for (VdStProperty* property : std::initializer_list<VdStProperty*>{
             &m_anchorEntity, &m_anchorPoint, &m_block, &m_height, &m_angle, &m_attachment, &m_offsetX, &m_offsetY,
             &m_useScale, &m_scaleHorizontal, &m_scaleVertical, &m_count, &m_step, &m_color, &m_linetype,
             &m_lineweight, &m_scaleHorizontalSD, &m_scaleVerticalSD, &m_countSD, &m_useScaleViewSD})
        property->setOwnerDbObject(owner);
}

VdSt::LabelEntityType VdRsLabelEntityBlock::type() const
{
    return VdSt::kLabelEntityBlock;
}

VdRsLabelEntity* VdRsLabelEntityBlock::clone() const
{
    return new VdRsLabelEntityBlock(*this);
}

int VdRsLabelEntityBlock::isAnchor(const CString& name) const
{
    assertReadEnabled();
    return m_anchorEntity.value() == name ? 1 : 0;
}

void VdRsLabelEntityBlock::removeAnchor(const CString& name)
{
    assertWriteEnabled();
    if (m_anchorEntity.value() != name)
        return;
    // Entity and point have to change together, since a point code such as 12 belongs to a
    // component and would be read as an anchor number of the labelled object.
    m_anchorEntity.setValue(g_strObject);
    m_anchorPoint.setValue(static_cast<Adesk::UInt32>(featureAnchorNumber()));
}

int VdRsLabelEntityBlock::checkAnchor(const CString& name) const
{
    assertReadEnabled();
    // A block has a single anchor, so the list has one entry. The base method follows it and comes
    // back to checkAnchor of the other components along the chain.
    return checkAnchorEntities(name, {m_anchorEntity.value()});
}

int VdRsLabelEntityBlock::isGraphReversed() const
{
    const VdRsLabelLayout* layout = ownerLayout();
    return layout != nullptr ? layout->featureData().isGraphReversed() : 0;
}

// The place where the attachment point of the block is to lie, which is not yet the insertion
// point; acadPointInsertion derives that from it.
AcGePoint2d VdRsLabelEntityBlock::acadPointLocation() const
{
    assertReadEnabled();
    const CString anchor = m_anchorEntity.value();
    const unsigned long number = m_anchorPoint.value();
    AcGePoint2d point = anchorPointLocation(anchor, number);
    if (isUndefined(point))
        return g_ptUndefined2d;
    AcGeVector2d direction = anchorDirection(anchor, number);
    // Normalised so that the offsets are lengths. A zero direction stays zero, and the offsets
    // then leave the point at the anchor.
    if (!direction.isZeroLength())
        direction.normalize();
    const double s = vdstLabelScaleFactor(ownerLayout());
    const double offsetX = m_offsetX.value();
    const double offsetY = m_offsetY.value();
    // From anchor (10,10) with direction (1,0), s 2, offsetX 3 and offsetY 1, the point becomes
    // (16,12). On a reversed graph it is (4,12): only the offset along the direction changes sign,
    // while the one across it still uses the original direction.
    if (offsetX != 0.0)
        point += s * offsetX * (isGraphReversed() != 0 ? -direction : direction);
    if (offsetY != 0.0)
        point += s * offsetY * direction.perpVector();
    return point;
}

AcGeVector2d VdRsLabelEntityBlock::acadDirection() const
{
    assertReadEnabled();
    const CString anchor = m_anchorEntity.value();
    const unsigned long number = m_anchorPoint.value();
    // The anchor is asked for its point first, so that the labelled object (or the anchor
    // component) sees the anchor before it is asked for a direction.
    anchorPointLocation(anchor, number);
    AcGeVector2d direction = anchorDirection(anchor, number);
    // On a reversed graph only a direction taken from another component is turned round here; the
    // labelled object's reference direction is used as it comes.
    if (anchor != g_strObject && isGraphReversed() != 0)
        direction = -direction;
    if (!direction.isZeroLength())
        direction.normalize();
    // The block's own angle, in radians, is added last. A component anchored to this block
    // therefore gets a direction that already includes it.
    return direction.rotateBy(m_angle.value());
}

double VdRsLabelEntityBlock::heightScale() const
{
    AcDbExtents extents;
    // Measured at unit scale and without rotation, so the height found is that of the block
    // definition itself. A block whose extents cannot be found keeps factor 1.
    if (!referenceExtents(m_block.value(), AcGePoint2d::kOrigin, 1.0, 1.0, extents))
        return 1.0;
    const double own = extents.maxPoint().y - extents.minPoint().y;
    // A block without height (all on one horizontal line, or a single point) cannot be
    // stretched to a height: it keeps its own size.
    if (!(own > AcGeContext::gTol.equalPoint()))
        return 1.0;
    // A block 6 units high with a wanted height of 3 gets 0.5. When m_useScale is off, blockScale
    // uses this factor for both directions, which keeps the proportions.
    return m_height.value() / own;
}

// Combines up to three factors for one direction. With m_useScale on, scale 2, a station value of
// 1.5 and a view scale of 0.5 with its switch on, the result is 2 * 1.5 * 0.5 = 1.5.
double VdRsLabelEntityBlock::blockScale(const VdStPropertyDouble& scale, const VdStPropertyString& scaleSD,
                                        double viewScale) const
{
    double factor = 1.0;
    const VdRsLabelLayout* layout = ownerLayout();
    if (m_useScale.value() != 0)
    {
        factor = scale.value();
        const CString name = scaleSD.value();
        if (!name.IsEmpty() && layout != nullptr)
        {
            const VdStFeatureData& data = layout->featureData();
            COleVariant value;
            VARIANT converted;
            // The integer form is tried only when no double exists under the name. A double that
            // exists but is not positive, or does not convert, leaves the factor unchanged and
            // does not lead to the integer.
            if (data.getStationData(name, VdSt::kValueDouble, value) != 0)
            {
                if (variantAs(value, VT_R8, converted) && converted.dblVal > 0.0)
                    factor *= converted.dblVal;
            }
            else
            {
                COleVariant integer;
                if (data.getStationData(name, VdSt::kValueInteger, integer) != 0 && variantAs(integer, VT_I4, converted) &&
                    converted.lVal > 0)
                    factor *= converted.lVal;
            }
        }
    }
    else
    {
        factor = heightScale();
    }
    // Applies to both ways of sizing, so a block fitted to a height is scaled by the view as well.
    if (m_useScaleViewSD.value() != 0)
        factor *= viewScale;
    return factor;
}

double VdRsLabelEntityBlock::acadBlockScaleHorizontal() const
{
    assertReadEnabled();
    const VdRsLabelLayout* layout = ownerLayout();
    // Without a layout the view scale is 1 and has no effect.
    return blockScale(m_scaleHorizontal, m_scaleHorizontalSD, layout != nullptr ? layout->scaleViewHorizontalSD() : 1.0);
}

double VdRsLabelEntityBlock::acadBlockScaleVertical() const
{
    assertReadEnabled();
    const VdRsLabelLayout* layout = ownerLayout();
    return blockScale(m_scaleVertical, m_scaleVerticalSD, layout != nullptr ? layout->scaleViewVerticalSD() : 1.0);
}

AcGeBoundBlock2d VdRsLabelEntityBlock::acadBound(const AcGePoint2d& insertion) const
{
    assertReadEnabled();
    AcDbExtents extents;
    // Without extents the box shrinks to the insertion point, so each attachment point taken from
    // it coincides with the insertion.
    if (!referenceExtents(m_block.value(), insertion, acadBlockScaleHorizontal(), acadBlockScaleVertical(), extents))
        return AcGeBoundBlock2d(insertion, AcGeVector2d(0.0, 0.0), AcGeVector2d(0.0, 0.0));
    const AcGePoint2d low(extents.minPoint().x, extents.minPoint().y);
    const AcGePoint2d high(extents.maxPoint().x, extents.maxPoint().y);
    // The extents are taken unturned and the box is turned afterwards, which keeps it tight around
    // the block; extents of a turned reference would be aligned with the world axes and larger.
    // With insertion (10,10), extents (10,10) to (14,12) and a quarter turn, the base stays at
    // (10,10) and the sides become (0,4) and (-2,0).
    const double angle = acadDirection().angle();
    AcGePoint2d base = low;
    base.rotateBy(angle, insertion);
    AcGeVector2d side1(high.x - low.x, 0.0);
    AcGeVector2d side2(0.0, high.y - low.y);
    side1.rotateBy(angle);
    side2.rotateBy(angle);
    return AcGeBoundBlock2d(base, side1, side2);
}

AcGePoint2d VdRsLabelEntityBlock::acadPointInsertion() const
{
    assertReadEnabled();
    // The undefined point passes on to components anchored to this block, so without a block they
    // have no place either.
    if (m_block.value().isNull())
        return g_ptUndefined2d;
    const AcGePoint2d location = acadPointLocation();
    if (isUndefined(location))
        return g_ptUndefined2d;
    // The box is first laid out as if the block were inserted at the wanted location, to learn
    // where its attachment point would fall.
    const AcGeBoundBlock2d box = acadBound(location);
    Adesk::UInt32 attachment = m_attachment.value();
    if (isGraphReversed() != 0)
        attachment = reversedAttachment(attachment, m_angle.value());
    const AcGePoint2d q = boxPoint(box, attachment, location);
    // Moves the block back by the distance the attachment point is off. With location (10,10) and
    // q at (14,12) the insertion is (6,8), which brings that corner to (10,10). An attachment
    // outside 0 to 8 gives q equal to the location, so the insertion point itself lies there.
    return location + (location - q);
}

AcDbEntity* VdRsLabelEntityBlock::acadEntity() const
{
    assertReadEnabled();
    const AcGePoint2d insertion = acadPointInsertion();
    if (isUndefined(insertion))
        return nullptr;
    // The reference is returned without being added to a database. It stands for a single block;
    // the copies of m_count are made in drawEntity.
    auto* reference = new AcDbBlockReference(AcGePoint3d(insertion.x, insertion.y, 0.0), m_block.value());
    reference->setScaleFactors(AcGeScale3d(acadBlockScaleHorizontal(), acadBlockScaleVertical(), 1.0));
    reference->setRotation(acadDirection().angle());
    reference->setColor(m_color.value(), true);
    reference->setLinetype(m_linetype.value(), true);
    // The inner cast restores the negative special values, such as by-layer, from their unsigned
    // storage.
    reference->setLineWeight(static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(m_lineweight.value())), true);
    return reference;
}

AcGePoint2d VdRsLabelEntityBlock::acadPointLocation(Adesk::UInt8 pointCode) const
{
    assertReadEnabled();
    const AcGePoint2d insertion = acadPointInsertion();
    if (isUndefined(insertion))
        return g_ptUndefined2d;
    // Code 12, the insertion point, takes this way, as does any code outside the box points.
    if (pointCode < 3 || pointCode > 11)
        return insertion;
    // Codes 3..11 are the box points 0..8 (top left .. bottom right).
    return boxPoint(acadBound(insertion), static_cast<Adesk::UInt32>(pointCode - 3), insertion);
}

void VdRsLabelEntityBlock::drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled)
{
    assertReadEnabled();
    if (!vdstLabelIsDrawn(this, worldDraw) || m_block.value().isNull())
        return;
    // The cast holds because this class's acadEntity creates only block references. The pointer
    // owns the temporary reference and frees it on every way out.
    std::unique_ptr<AcDbBlockReference> reference(static_cast<AcDbBlockReference*>(acadEntity()));
    if (reference == nullptr)
        return;
    const VdRsLabelLayout* layout = ownerLayout();
    AcDbLayerTableRecord* layerRecord =
        vdstLabelOpenLayer(layout, worldDraw, reference.get(), labelled, L"VdRsLabelEntityBlock");
    if (layerRecord == nullptr)
        return; // off, frozen or not opened
    // Takes over the opened record so that it is closed when the method ends. It has to stay open
    // for the conversions below, which read the layer's settings.
    AcDbObjectPointer<AcDbLayerTableRecord> layer;
    layer.acquire(layerRecord);

    // The traits are set before any geometry is drawn, since they apply to what is drawn after
    // them.
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setTrueColor(vdstConvertLogicalToRealColor(m_color.value(), layer.object(), labelled).entityColor());
    traits.setLineType(vdstConvertLogicalToRealLinetype(m_linetype.value(), layer.object(), labelled));
    traits.setLineWeight(vdstConvertLogicalToRealLineweight(
        static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(m_lineweight.value())), layer.object(), labelled));

    // The stored count is the fallback: station data replaces it only when the item exists,
    // converts to an integer and is above 0.
    int copies = m_count.value();
    const CString countName = m_countSD.value();
    if (!countName.IsEmpty() && layout != nullptr)
    {
        COleVariant value;
        VARIANT converted;
        if (layout->featureData().getStationData(countName, VdSt::kValueInteger, value) != 0 &&
            variantAs(value, VT_I4, converted) && converted.lVal > 0)
            copies = converted.lVal;
    }
    // A count of 0 or less still draws the block once, at its own place.
    if (copies < 2)
    {
        vdstDrawBlock(worldDraw, reference.get(), 0);
        return;
    }
    // The copies stand side by side along the world X axis, centred on the reference.
    const AcGePoint3d centre = reference->position();
    // For 3 copies with step 5 around x = 10, half is 5 and the copies stand at 5, 10 and 15. An
    // even count leaves the centre empty: 2 copies stand at 7.5 and 12.5.
    const double half = (copies - 1) * m_step.value() * 0.5;
    for (int i = 0; i < copies; ++i)
    {
        // One reference is moved and drawn repeatedly, so scale, rotation and traits are the same
        // for each copy.
        reference->setPosition(AcGePoint3d(centre.x - half + i * m_step.value(), centre.y, 0.0));
        vdstDrawBlock(worldDraw, reference.get(), 0);
    }
}

Acad::ErrorStatus VdRsLabelEntityBlock::dwgOutFields(AcDbDwgFiler* filer) const
{
    // The base part, with its own version number, precedes the block's part; a failure there stops
    // before anything of the block is written.
    Acad::ErrorStatus es = VdRsLabelEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // The order of this list is the stored format. It has to match the groups in readFields taken
    // one after another, with m_useScaleViewSD last.
    for (const VdStProperty* property : std::initializer_list<const VdStProperty*>{
             &m_anchorEntity, &m_anchorPoint, &m_block, &m_height, &m_angle, &m_attachment, &m_offsetX, &m_offsetY,
             &m_useScale, &m_scaleHorizontal, &m_scaleVertical, &m_count, &m_step, &m_color, &m_linetype,
             &m_lineweight, &m_scaleHorizontalSD, &m_scaleVerticalSD, &m_countSD, &m_useScaleViewSD})
        property->dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelEntityBlock::dwgInFields(AcDbDwgFiler* filer)
{
    // Both calls name the class, so that the reading and the writing passed to readWhole cover the
    // same extent, base part included, even for an object of a further derived class.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelEntityBlock::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelEntityBlock::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelEntityBlock::readFields(AcDbDwgFiler* filer)
{
    // Leaves the filer at the block's own version number, which is independent of the one in the
    // base part.
    Acad::ErrorStatus es = VdRsLabelEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 1: the anchor, the block and its placement, then colour, linetype and lineweight;
    // version 2 adds the scale, copies and station-data settings; version 3 the view scale.
    const std::initializer_list<VdStProperty*> placement{&m_anchorEntity, &m_anchorPoint, &m_block, &m_height,
                                                         &m_angle,        &m_attachment,  &m_offsetX, &m_offsetY};
    const std::initializer_list<VdStProperty*> scaling{&m_useScale, &m_scaleHorizontal, &m_scaleVertical, &m_count,
                                                       &m_step};
    const std::initializer_list<VdStProperty*> drawing{&m_color, &m_linetype, &m_lineweight};
    const std::initializer_list<VdStProperty*> stationData{&m_scaleHorizontalSD, &m_scaleVerticalSD, &m_countSD};
    // In version 1 the colour follows offsetY directly. Reading such data in the later order would
    // take the colour's data for m_useScale. Version 0 matches neither branch and leaves the
    // block's properties as they are.
    if (version == 1)
    {
        for (VdStProperty* property : placement)
            property->dwgInFields(filer);
        for (VdStProperty* property : drawing)
            property->dwgInFields(filer);
    }
    else if (version >= 2)
    {
        // Copying an initializer_list copies only a view of its array. The arrays belong to the
        // four named lists above, which live until the method returns, so the groups stay valid in
        // the loop.
        for (const auto& group : {placement, scaling, drawing, stationData})
            for (VdStProperty* property : group)
                property->dwgInFields(filer);
        // With version 2 data m_useScaleViewSD keeps the value it had before the read.
        if (version >= 3)
            m_useScaleViewSD.dwgInFields(filer);
    }
    return filer->filerStatus();
}
