/*
 * Builds one multiline text of a label and serves it three ways: as a new world entity, as an
 * unplaced copy for measuring, and as graphics sent to a world draw. The anchor supplies point and
 * direction, the offsets and angle refine them, and the contents have their value tokens replaced
 * from the layout's feature data; buildText joins these results, then turns the text for plan
 * readability and finally adjusts it for a reversed graph. Drawing works on such a temporary
 * entity, so resolving real colours or moving it within a fence leaves the stored properties
 * alone. Assignment, owner forwarding, writing and reading each walk the same property list, which
 * must stay in step.
 */
#include "VdRsLabelEntityText.h"

#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "VdStFeatureData.h"
#include "VdStSettingsDrawing.h"
#include "VdStTextFence.h"
#include "VdStValue.h"
#include "VdStValueString.h"
#include "vdbsCompare.h"
#include "vdedColors.h"
#include "vdstDrawFunctions.h"
#include "vdstLabelDrawFunctions.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace vdRsLabelEntityText
{
// The id belongs to the working database, whichever database the owner lives in. With no working
// database the id is null.
AcDbObjectId byBlockLinetype()
{
    const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? db->byBlockLinetype() : AcDbObjectId();
}

// Points are compared with the library's default tolerance. The test has to come before any offset
// is added, because a shifted sentinel would no longer match.
bool isUndefined(const AcGePoint2d& point)
{
    return point.isEqualTo(g_ptUndefined2d);
}

// The angle of the vector's x and y parts in [0, 2π).
double angleOf(double x, double y)
{
    double angle = std::atan2(y, x);
    // atan2 answers between -π and π, while the readability test compares against 2π - bias and
    // needs one unbroken turn. The vector (0, -1) gives -π/2 and becomes 3π/2.
    if (angle < 0.0)
        angle += 2.0 * std::numbers::pi;
    return angle;
}

// A displacement from the world into the current UCS.
void toUcs(double x, double y, double z, double& ux, double& uy)
{
    // The last argument marks the value as a displacement, so only the axes of the UCS count and
    // its origin is not subtracted. The same array serves as input and result.
    ads_point vector = {x, y, z};
    acdbWcs2Ucs(vector, vector, true);
    ux = vector[0];
    uy = vector[1];
}

// Lineweights are stored unsigned although the by-layer and by-block values are negative. Going
// through Int32 restores the sign: 4294967295 becomes -1, by layer.
AcDb::LineWeight lineWeightOf(Adesk::UInt32 value)
{
    return static_cast<AcDb::LineWeight>(static_cast<Adesk::Int32>(value));
}

// The drawing's text for a missing value.
CString emptyValueString()
{
    if (const VdStSettingsDrawing* settings = vdstSettingsDrawing(nullptr))
        return settings->emptyValueString();
    // Without a settings object for the drawing, a temporary one supplies its default string, so
    // the caller needs no case for missing settings.
    const VdStSettingsDrawing settings(nullptr);
    return settings.emptyValueString();
}
} // namespace vdRsLabelEntityText

// Every property receives the owner as well as its default. The defaults show plain text: mask and
// border are off, and the wipeout flag, though on, matters only once the mask is visible.
VdRsLabelEntityText::VdRsLabelEntityText(AcDbObject* owner)
    : VdRsLabelEntity(owner), m_anchorEntity(g_strObject, owner), m_anchorPoint(0, owner),
      m_contents(L"Текст подписи", owner), m_height(2.6, owner), m_angle(0.0, owner),
      m_attachment(VdSt::kTextAttachmentMiddleCenter, owner), m_justification(0, owner), m_offsetX(0.0, owner),
      m_offsetY(0.0, owner), m_color(vdedStringToColor(L"BYLAYER"), owner),
      m_lineweight(static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer), owner), m_emptyValueMode(kEmptyValueNothing, owner),
      m_maskVisibility(0, owner), m_maskColor(vdedStringToColor(L"1"), owner), m_maskGap(0.25, owner),
      m_maskWipeout(1, owner), m_borderVisibility(0, owner), m_borderType(0, owner), m_borderGap(0.1, owner),
      m_borderColor(vdedStringToColor(L"BYLAYER"), owner),
      m_borderLinetype(vdRsLabelEntityText::byBlockLinetype(), owner),
      m_borderLineweight(static_cast<Adesk::UInt32>(AcDb::kLnWtByLayer), owner)
{
}

// Delegating first gives each property a constructed default with a null owner; the assignment
// then copies the source over it.
VdRsLabelEntityText::VdRsLabelEntityText(const VdRsLabelEntityText& source) : VdRsLabelEntityText(nullptr)
{
    *this = source;
}

VdRsLabelEntityText& VdRsLabelEntityText::operator=(const VdRsLabelEntityText& source)
{
    if (this == &source)
        return *this;
    VdRsLabelEntity::operator=(source);
    // Each property must be named here. One left out would be lost by clone(), and readFields
    // could not put it back after meeting a newer version.
    m_anchorEntity = source.m_anchorEntity;
    m_anchorPoint = source.m_anchorPoint;
    m_contents = source.m_contents;
    m_height = source.m_height;
    m_angle = source.m_angle;
    m_attachment = source.m_attachment;
    m_justification = source.m_justification;
    m_offsetX = source.m_offsetX;
    m_offsetY = source.m_offsetY;
    m_color = source.m_color;
    m_lineweight = source.m_lineweight;
    m_emptyValueMode = source.m_emptyValueMode;
    m_maskVisibility = source.m_maskVisibility;
    m_maskColor = source.m_maskColor;
    m_maskGap = source.m_maskGap;
    m_maskWipeout = source.m_maskWipeout;
    m_borderVisibility = source.m_borderVisibility;
    m_borderType = source.m_borderType;
    m_borderGap = source.m_borderGap;
    m_borderColor = source.m_borderColor;
    m_borderLinetype = source.m_borderLinetype;
    m_borderLineweight = source.m_borderLineweight;
    return *this;
}

VdRsLabelEntityText::~VdRsLabelEntityText() = default;

// --- Properties ------------------------------------------------------------------------------

#define VD_LABEL_TEXT_PROPERTY(Type, accessor, member)                                                                 \
    Type& VdRsLabelEntityText::accessor()                                                                              \
    {                                                                                                                  \
        assertReadEnabled();                                                                                           \
        return member;                                                                                                 \
    }

// Each accessor hands out the member itself, so a change made through the reference acts on this
// component at once. Setting the anchor name that way does not pass through prepareAnchor;
// setAnchorEntity does.
VD_LABEL_TEXT_PROPERTY(VdStPropertyString, anchorEntity, m_anchorEntity)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, anchorPoint, m_anchorPoint)
VD_LABEL_TEXT_PROPERTY(VdStPropertyString, contents, m_contents)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, height, m_height)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, angle, m_angle)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, attachment, m_attachment)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, justification, m_justification)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, offsetX, m_offsetX)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, offsetY, m_offsetY)
VD_LABEL_TEXT_PROPERTY(VdStPropertyColor, color, m_color)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, lineweight, m_lineweight)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, emptyValueMode, m_emptyValueMode)
VD_LABEL_TEXT_PROPERTY(VdStPropertyBoolean, maskVisibility, m_maskVisibility)
VD_LABEL_TEXT_PROPERTY(VdStPropertyColor, maskColor, m_maskColor)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, maskGap, m_maskGap)
VD_LABEL_TEXT_PROPERTY(VdStPropertyBoolean, maskWipeout, m_maskWipeout)
VD_LABEL_TEXT_PROPERTY(VdStPropertyBoolean, borderVisibility, m_borderVisibility)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, borderType, m_borderType)
VD_LABEL_TEXT_PROPERTY(VdStPropertyDouble, borderGap, m_borderGap)
VD_LABEL_TEXT_PROPERTY(VdStPropertyColor, borderColor, m_borderColor)
VD_LABEL_TEXT_PROPERTY(VdStPropertyLinetype, borderLinetype, m_borderLinetype)
VD_LABEL_TEXT_PROPERTY(VdStPropertyEnum, borderLineweight, m_borderLineweight)

#undef VD_LABEL_TEXT_PROPERTY

// --- Anchors ---------------------------------------------------------------------------------

int VdRsLabelEntityText::setAnchorEntity(const CString& name)
{
    assertWriteEnabled();
    // prepareAnchor works on a local copy of the point. A refusal therefore returns 0 before
    // either property is touched, and name and point change together or not at all.
    Adesk::UInt32 point = m_anchorPoint.value();
    if (prepareAnchor(name, point) == 0)
        return 0;
    m_anchorPoint.setValue(point);
    m_anchorEntity.setValue(name);
    return 1;
}

int VdRsLabelEntityText::isAnchor(const CString& name) const
{
    // The name is compared exactly, case included. The name of the labelled object itself,
    // g_strObject, also counts when the text is anchored to it.
    assertReadEnabled();
    return m_anchorEntity.value() == name ? 1 : 0;
}

void VdRsLabelEntityText::removeAnchor(const CString& name)
{
    assertWriteEnabled();
    if (m_anchorEntity.value() != name)
        return;
    // The text falls back to the labelled object. The point must be replaced too, because a point
    // code of the removed component does not mean the same thing as an anchor number of the
    // object.
    m_anchorEntity.setValue(g_strObject);
    m_anchorPoint.setValue(static_cast<Adesk::UInt32>(featureAnchorNumber()));
}

int VdRsLabelEntityText::checkAnchor(const CString& name) const
{
    assertReadEnabled();
    // A text has a single anchor, so the list handed to the base check holds one name.
    return checkAnchorEntities(name, {m_anchorEntity.value()});
}

// --- Kind ------------------------------------------------------------------------------------

void VdRsLabelEntityText::setOwnerDbObject(AcDbObject* owner)
{
    // Each property keeps an owner of its own, so a new owner has to be passed on to every one of
    // them after the base part. A property added to the class needs a line here.
    VdRsLabelEntity::setOwnerDbObject(owner);
    m_anchorEntity.setOwnerDbObject(owner);
    m_anchorPoint.setOwnerDbObject(owner);
    m_contents.setOwnerDbObject(owner);
    m_height.setOwnerDbObject(owner);
    m_angle.setOwnerDbObject(owner);
    m_attachment.setOwnerDbObject(owner);
    m_justification.setOwnerDbObject(owner);
    m_offsetX.setOwnerDbObject(owner);
    m_offsetY.setOwnerDbObject(owner);
    m_color.setOwnerDbObject(owner);
    m_lineweight.setOwnerDbObject(owner);
    m_emptyValueMode.setOwnerDbObject(owner);
    m_maskVisibility.setOwnerDbObject(owner);
    m_maskColor.setOwnerDbObject(owner);
    m_maskGap.setOwnerDbObject(owner);
    m_maskWipeout.setOwnerDbObject(owner);
    m_borderVisibility.setOwnerDbObject(owner);
    m_borderType.setOwnerDbObject(owner);
    m_borderGap.setOwnerDbObject(owner);
    m_borderColor.setOwnerDbObject(owner);
    m_borderLinetype.setOwnerDbObject(owner);
    m_borderLineweight.setOwnerDbObject(owner);
}

VdSt::LabelEntityType VdRsLabelEntityText::type() const
{
    assertReadEnabled();
    return VdSt::kLabelEntityText;
}

VdRsLabelEntity* VdRsLabelEntityText::clone() const
{
    // The caller owns the copy.
    return new VdRsLabelEntityText(*this);
}

AcDbMText::AttachmentPoint VdRsLabelEntityText::convertAttachmentPointFromVdToAc(VdSt::TextAttachmentType attachment)
{
    // The stored attachment counts from 0 and AcDbMText counts from 1, row by row from the top
    // left. A stored 4 becomes 5, middle centre.
    return static_cast<AcDbMText::AttachmentPoint>(static_cast<int>(attachment) + 1);
}

AcDbMText::AttachmentPoint VdRsLabelEntityText::convertAttachmentPointForReadable(AcDbMText::AttachmentPoint attachment)
{
    const int value = static_cast<int>(attachment);
    // Only the nine box positions have an opposite; other attachment values pass through
    // unchanged.
    if (value < AcDbMText::kTopLeft || value > AcDbMText::kBottomRight)
        return attachment;
    // Opposite positions of the 3 by 3 grid add up to 10: top left 1 becomes bottom right 9, top
    // centre 2 becomes 8, and middle centre 5 stays.
    return static_cast<AcDbMText::AttachmentPoint>(10 - value);
}

// --- Placement -------------------------------------------------------------------------------

AcGePoint2d VdRsLabelEntityText::acadTextPointLocation() const
{
    assertReadEnabled();
    const CString entity = m_anchorEntity.value();
    const Adesk::UInt32 code = m_anchorPoint.value();
    AcGePoint2d point = anchorPointLocation(entity, code);
    // An anchor that cannot be placed is answered as the exact sentinel, before the offsets could
    // move it; buildText relies on this to return no text.
    if (vdRsLabelEntityText::isUndefined(point))
        return g_ptUndefined2d;
    AcGeVector2d direction = anchorDirection(entity, code);
    // Only a unit direction makes the offsets true lengths, since they are multiplied onto it
    // below.
    direction.normalize();
    const double s = vdstLabelScaleFactor(ownerLayout());
    if (m_offsetX.value() != 0.0)
        point += direction * (s * m_offsetX.value());
    // perpVector is the direction turned +90 degrees. With direction (0, 1), scale 2, offsetX 1.5
    // and offsetY 0.5 the point moves by (0, 3) and then by (-1, 0), in all (-1, 3).
    if (m_offsetY.value() != 0.0)
        point += direction.perpVector() * (s * m_offsetY.value());
    return point;
}

AcGeVector2d VdRsLabelEntityText::acadDirection() const
{
    assertReadEnabled();
    const CString entity = m_anchorEntity.value();
    const Adesk::UInt32 code = m_anchorPoint.value();
    // The anchor is placed first (the point is not used), so that the labelled object or the
    // anchor component has seen the anchor before it is asked for a direction.
    anchorPointLocation(entity, code);
    AcGeVector2d direction = anchorDirection(entity, code);
    direction.normalize();
    // The text's own angle is relative to the anchor. An anchor direction of 90 degrees and an
    // angle of π/2 give text running at 180 degrees.
    direction.rotateBy(m_angle.value());
    return direction;
}

// --- Contents --------------------------------------------------------------------------------

void VdRsLabelEntityText::getValueList(CStringArray& names, CStringArray& tokens) const
{
    assertReadEnabled();
    // The two arrays run in parallel, so both are emptied first: names[i] must always belong to
    // tokens[i].
    names.RemoveAll();
    tokens.RemoveAll();
    const CString text = m_contents.value();
    int begin = text.Find(g_strTokenBegin, 0);
    while (begin >= 0)
    {
        const int end = text.Find(g_strTokenEnd, begin);
        // An opening mark without a closing one ends the scan, and the rest stays ordinary text.
        if (end < 0)
            break;
        // The token keeps both of its marks. With begin 3, end 9 and a closing mark of 2
        // characters, 8 characters are taken.
        const CString token = text.Mid(begin, end + g_strTokenEnd.GetLength() - begin);
        CString name;
        // A token that yields no name is left out of both arrays, so it is never replaced. A name
        // used twice is listed twice.
        if (VdStValue::getNameValue(token, name) != 0)
        {
            names.Add(name);
            tokens.Add(token);
        }
        begin = text.Find(g_strTokenBegin, end);
    }
}

CString VdRsLabelEntityText::acadTextContents() const
{
    assertReadEnabled();
    CString text = m_contents.value();
    CStringArray names;
    CStringArray tokens;
    getValueList(names, tokens);
    // Contents without value tokens need no layout or feature data and come back as stored.
    if (names.GetSize() == 0)
        return text;
    const VdRsLabelLayout* layout = ownerLayout();
    // Without a layout there is no feature data; each listed name then takes the unknown branch
    // below and is given an empty string.
    const VdStFeatureData* data = layout != nullptr ? &layout->featureData() : nullptr;
    const Adesk::UInt32 mode = m_emptyValueMode.value();
    // The list was taken from the stored contents before any replacement, so a token-like piece
    // inside an inserted value adds no further pass.
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const VdStValue* prototype = data != nullptr ? data->valueAt(names[i]) : nullptr;
        if (prototype == nullptr)
        {
            // A name the labelled object does not know: the token goes, whatever the mode.
            VdStValueString unknown;
            unknown.setName(names[i]);
            unknown.insertValue(text, CString());
            continue;
        }
        // The prototype belongs to the feature data and is only read. Formatting a clone keeps
        // this token's codes from affecting other uses of the same value.
        const std::unique_ptr<VdStValue> value(prototype->clone());
        // Codes the kind refuses leave the prototype's format.
        value->setFormatString(tokens[i]);
        COleVariant variant;
        // This stays 0 when the feature data has no value function, so that case is handled as an
        // empty value by the mode below.
        int supplied = 0;
        if (VdStFeatureData::FeatureGetValueFunc getValue = data->featureGetValueFunc())
            supplied = getValue(value->name(), variant, value.get());
        if (supplied != 0)
        {
            // A string is taken by its stored length, which keeps it whole even with a null
            // character inside, and goes in as text; other variant types go to the value's own
            // variant overload.
            if (variant.vt == VT_BSTR)
                value->insertValue(text, CString(variant.bstrVal, static_cast<int>(SysStringLen(variant.bstrVal))));
            else
                value->insertValue(text, variant);
            continue;
        }
        switch (mode)
        {
        case kEmptyValueNothing:
            value->insertValue(text, CString());
            break;
        case kEmptyValueNoText:
            // One empty value discards the whole text, including values already inserted, and the
            // remaining tokens are not looked at.
            return CString();
        case kEmptyValueSettings:
            value->insertValue(text, vdRsLabelEntityText::emptyValueString());
            break;
        default:
            break; // the token stays
        }
    }
    return text;
}

// --- The text --------------------------------------------------------------------------------

AcDbMText* VdRsLabelEntityText::buildText(bool local) const
{
    // Local text sits at the origin and runs along the X axis. It needs no anchor, so it can be
    // built when the world text cannot.
    AcGePoint2d location(0.0, 0.0);
    if (!local)
    {
        location = acadTextPointLocation();
        // Leaving before the allocation means there is nothing to free on this path.
        if (vdRsLabelEntityText::isUndefined(location))
            return nullptr;
    }
    const VdRsLabelLayout* layout = ownerLayout();
    const double s = vdstLabelScaleFactor(layout);
    // The entity is not added to a database here; ownership passes to the caller.
    auto* text = new AcDbMText();
    if (layout != nullptr)
        text->setTextStyle(layout->textStyle().value());
    // The stored height is before scaling: 2.6 at scale 2 gives 5.2.
    text->setTextHeight(m_height.value() * s);
    text->setLocation(AcGePoint3d(location.x, location.y, 0.0));
    AcDbMText::AttachmentPoint attachment =
        convertAttachmentPointFromVdToAc(static_cast<VdSt::TextAttachmentType>(m_attachment.value()));
    AcGeVector2d direction = local ? AcGeVector2d::kXAxis : acadDirection();
    if (!local && layout != nullptr && layout->planReadableText().value() != 0)
    {
        const double bias = layout->planReadableBias().value();
        double ux = 0.0;
        double uy = 0.0;
        // Readability is judged as the user sees it, so the angle is measured in the current UCS,
        // while the direction that may be negated stays in world coordinates.
        vdRsLabelEntityText::toUcs(direction.x, direction.y, 0.0, ux, uy);
        const double angle = vdRsLabelEntityText::angleOf(ux, uy);
        // Text is turned only strictly between bias and 2π - bias. With a bias of 100 degrees,
        // text at 180 is turned to 0, while text at 90 or at 270 stays.
        if (bias < angle && angle < 2.0 * std::numbers::pi - bias)
        {
            direction.negate();
            // The attachment must flip together with the direction. Turning text by 180 degrees
            // about its location would throw it to the other side of that point; moving the
            // attachment from top left to bottom right keeps it on the same area.
            attachment = convertAttachmentPointForReadable(attachment);
        }
        // In a UCS that looks at the drawing from below (its Z against the world's) the world's
        // X and Y axes turn clockwise, and the text is shown from its back.
        double xx = 0.0;
        double xy = 0.0;
        double yx = 0.0;
        double yy = 0.0;
        vdRsLabelEntityText::toUcs(1.0, 0.0, 0.0, xx, xy);
        vdRsLabelEntityText::toUcs(0.0, 1.0, 0.0, yx, yy);
        // This is the determinant of the two turned axes. World axes seen as (1, 0) and (0, 1)
        // give 1; seen as (1, 0) and (0, -1) they give -1, and the normal is reversed.
        if (xx * yy - xy * yx < 0.0)
            text->setNormal(AcGeVector3d(0.0, 0.0, -1.0));
    }
    text->setDirection(AcGeVector3d(direction.x, direction.y, 0.0));
    text->setAttachment(attachment);
    text->setContents(acadTextContents());
    // Colour and lineweight go in as logical values here; drawEntity replaces them with real ones.
    text->setColor(m_color.value(), true);
    text->setLineWeight(vdRsLabelEntityText::lineWeightOf(m_lineweight.value()), true);
    // This step comes last because reverseText reads the rotation, attachment and location set
    // above.
    if (layout != nullptr && layout->featureData().isGraphReversed() != 0)
        reverseText(text, local);
    return text;
}

void VdRsLabelEntityText::convertTextForReverse(AcDbMText* text) const
{
    // The text passed in is treated as placed in the world, so its shift follows the anchor's
    // direction. A null text is ignored.
    reverseText(text, false);
}

void VdRsLabelEntityText::reverseText(AcDbMText* text, bool local) const
{
    if (text == nullptr)
        return;
    const double rotation = text->rotation();
    int attachment = static_cast<int>(text->attachment());
    if (attachment >= AcDbMText::kTopLeft && attachment <= AcDbMText::kBottomRight)
    {
        // The attachment is split into row and column, each 0 to 2. At rotation 0, middle left 4
        // is row 1, column 0 and becomes 6, middle right; at a quarter turn, top left 1 becomes 7,
        // bottom left. At other rotations it keeps its value.
        const int row = (attachment - 1) / 3;
        const int column = (attachment - 1) % 3;
        if (isEqual(rotation, 0.0, AcGeContext::gTol))
            attachment = row * 3 + (2 - column) + 1; // left and right swap
        else if (isEqual(std::fabs(rotation), std::numbers::pi / 2.0, AcGeContext::gTol))
            attachment = (2 - row) * 3 + column + 1; // top and bottom swap
        text->setAttachment(static_cast<AcDbMText::AttachmentPoint>(attachment));
    }
    const double offset = m_offsetX.value();
    // Only the offset along the direction changes sides; offsetY plays no part here.
    if (isEqual(offset, 0.0, AcGeContext::gTol))
        return;
    // The text was moved by s × offsetX along the anchor's direction; on a reversed graph it
    // belongs on the other side of the anchor, so it goes back by twice that.
    AcGeVector2d along = AcGeVector2d::kXAxis;
    if (!local)
    {
        // This is the anchor's bare direction without the text's own angle, the same one
        // acadTextPointLocation used for the offset. Using acadDirection would shift rotated text
        // the wrong way.
        along = anchorDirection(m_anchorEntity.value(), m_anchorPoint.value());
        along.normalize();
    }
    // With scale 2 and offset 1.5 the text stands 3 beyond the anchor; the shift of -6 leaves it
    // at -3.
    const AcGeVector2d shift = along * (-2.0 * vdstLabelScaleFactor(ownerLayout()) * offset);
    text->setLocation(text->location() + AcGeVector3d(shift.x, shift.y, 0.0));
}

AcDbEntity* VdRsLabelEntityText::acadEntity() const
{
    assertReadEnabled();
    return buildText(false);
}

AcDbMText* VdRsLabelEntityText::acadEntityLocal() const
{
    assertReadEnabled();
    return buildText(true);
}

double VdRsLabelEntityText::acadTextWidth() const
{
    // Local text runs along the X axis, so the x size of its extents is the text width whatever
    // the label's rotation. The temporary entity is freed on return.
    std::unique_ptr<AcDbMText> text(acadEntityLocal());
    AcDbExtents extents;
    // Text without extents, as can happen with empty contents, counts as width 0.
    if (text == nullptr || text->getGeomExtents(extents) != Acad::eOk)
        return 0.0;
    return std::fabs(extents.maxPoint().x - extents.minPoint().x);
}

AcGePoint2d VdRsLabelEntityText::acadPointLocation(Adesk::UInt8 pointCode) const
{
    // The complete text is built for each call, tokens and readability included, so the point
    // matches what acadEntity shows. Asking for several points repeats that work.
    std::unique_ptr<AcDbEntity> entity(acadEntity());
    auto* text = AcDbMText::cast(entity.get());
    if (text == nullptr)
        return g_ptUndefined2d;
    AcGePoint3dArray corners; // top left, top right, bottom left, bottom right
    text->getBoundingPoints(corners);
    if (corners.length() < 4)
        return g_ptUndefined2d;
    const AcGePoint3d& topLeft = corners[0];
    const AcGePoint3d& topRight = corners[1];
    const AcGePoint3d& bottomLeft = corners[2];
    const AcGePoint3d& bottomRight = corners[3];
    // Averaging the corners, which turn with the text, keeps the middle points right at any
    // rotation.
    const auto middle = [](const AcGePoint3d& a, const AcGePoint3d& b)
    { return AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0); };
    const AcGePoint3d middleLeft = middle(topLeft, bottomLeft);
    const AcGePoint3d middleRight = middle(topRight, bottomRight);
    AcGePoint3d point;
    // Codes 3 to 11 follow the attachment grid row by row, each the AcDbMText attachment value
    // plus 2: top left 1 is code 3 and middle centre 5 is code 7.
    switch (pointCode)
    {
    case 3:
        point = topLeft;
        break;
    case 4:
        point = middle(topLeft, topRight);
        break;
    case 5:
        point = topRight;
        break;
    case 6:
        point = middleLeft;
        break;
    case 7:
        point = middle(middleLeft, middleRight);
        break;
    case 8:
        point = middleRight;
        break;
    case 9:
        point = bottomLeft;
        break;
    case 10:
        point = middle(bottomLeft, bottomRight);
        break;
    case 11:
        point = bottomRight;
        break;
    default:
        // Another code answers the origin; g_ptUndefined2d is kept for text that cannot be built
        // or has no corners.
        return AcGePoint2d(0.0, 0.0);
    }
    return AcGePoint2d(point.x, point.y);
}

// --- Drawing ---------------------------------------------------------------------------------

void VdRsLabelEntityText::drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled)
{
    assertReadEnabled();
    if (!vdstLabelIsDrawn(this, worldDraw))
        return;
    // Inside an open fence (a band drawing its values) the text keeps off the band's borders and
    // lines, a fifth of its height clear of them; while the fence collects the band's lines, no
    // text is drawn.
    VdStTextFence* fence = VdStTextFence::current();
    if (fence != nullptr && fence->collecting())
        return;
    std::unique_ptr<AcDbEntity> entity(acadEntity());
    auto* text = AcDbMText::cast(entity.get());
    if (text == nullptr)
        return;
    if (fence != nullptr)
    {
        AcGePoint3dArray box;
        text->getBoundingPoints(box);
        if (box.length() >= 4)
        {
            const AcGePoint2d corners[4] = {AcGePoint2d(box[0].x, box[0].y), AcGePoint2d(box[1].x, box[1].y),
                                            AcGePoint2d(box[2].x, box[2].y), AcGePoint2d(box[3].x, box[3].y)};
            // A std::wstring must not be built from a null pointer, hence the test before the
            // contents are passed on.
            const ACHAR* contents = text->contentsConst();
            const AcGeVector2d move =
                fence->place(contents != nullptr ? std::wstring(contents) : std::wstring(), corners,
                             0.2 * text->textHeight());
            // The move has to happen before the border and mask are drawn, because they are drawn
            // from this same entity. Text of height 2.6 asks for a clearance of 0.52.
            text->setLocation(text->location() + AcGeVector3d(move.x, move.y, 0.0));
        }
    }
    AcDbLayerTableRecord* layer = vdstLabelOpenLayer(ownerLayout(), worldDraw, text, labelled, L"VdRsLabelEntityText");
    // With no layer, nothing is drawn and there is nothing to close. From here on the layer is
    // open, so any new early return must close it first.
    if (layer == nullptr)
        return;
    const AcCmColor borderColor = vdstConvertLogicalToRealColor(m_borderColor.value(), layer, labelled);
    const AcDb::LineWeight borderWeight =
        vdstConvertLogicalToRealLineweight(vdRsLabelEntityText::lineWeightOf(m_borderLineweight.value()), layer, labelled);
    const AcDbObjectId borderLinetype = vdstConvertLogicalToRealLinetype(m_borderLinetype.value(), layer, labelled);
    const int wipeout = m_maskWipeout.value();
    // With wipeout on, the mask takes the background colour and the stored mask colour has no
    // effect.
    const AcCmColor maskColor = wipeout != 0 ? vdstBackgroundColor(worldDraw)
                                             : vdstConvertLogicalToRealColor(m_maskColor.value(), layer, labelled);
    // Border and mask go out before the text, since a mask drawn later would cover it.
    vdstDrawMTextBorder(worldDraw, text, static_cast<int>(m_borderType.value()), m_borderGap.value(),
                        m_borderVisibility.value(), m_maskVisibility.value(), borderColor, borderLinetype, borderWeight,
                        wipeout, maskColor);
    // The drawn text carries the real colour and lineweight as well as the traits.
    const AcCmColor color = vdstConvertLogicalToRealColor(m_color.value(), layer, labelled);
    const AcDb::LineWeight weight =
        vdstConvertLogicalToRealLineweight(vdRsLabelEntityText::lineWeightOf(m_lineweight.value()), layer, labelled);
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    traits.setTrueColor(color.entityColor());
    traits.setLineWeight(weight);
    text->setColor(color, true);
    text->setLineWeight(weight, true);
    vdstDrawMText(worldDraw, text);
    // The layer stays open until here because each conversion from logical to real values above
    // reads it.
    layer->close();
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus VdRsLabelEntityText::dwgOutFields(AcDbDwgFiler* filer) const
{
    Acad::ErrorStatus es = VdRsLabelEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version follows the base part and precedes the properties, so a reader can decide how to
    // go on before touching any of them.
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // The properties are written without names, so their order is the format. readFields must read
    // them in the same order, and a new property needs a higher version and a matching test there.
    m_anchorEntity.dwgOutFields(filer);
    m_anchorPoint.dwgOutFields(filer);
    m_contents.dwgOutFields(filer);
    m_height.dwgOutFields(filer);
    m_angle.dwgOutFields(filer);
    m_attachment.dwgOutFields(filer);
    m_justification.dwgOutFields(filer);
    m_offsetX.dwgOutFields(filer);
    m_offsetY.dwgOutFields(filer);
    m_color.dwgOutFields(filer);
    m_lineweight.dwgOutFields(filer);
    m_emptyValueMode.dwgOutFields(filer);
    m_maskVisibility.dwgOutFields(filer);
    m_maskColor.dwgOutFields(filer);
    m_maskGap.dwgOutFields(filer);
    m_maskWipeout.dwgOutFields(filer);
    m_borderVisibility.dwgOutFields(filer);
    m_borderType.dwgOutFields(filer);
    m_borderGap.dwgOutFields(filer);
    m_borderColor.dwgOutFields(filer);
    m_borderLinetype.dwgOutFields(filer);
    m_borderLineweight.dwgOutFields(filer);
    // Results of the single writes are not looked at; the filer's status answers for them
    // together.
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelEntityText::dwgInFields(AcDbDwgFiler* filer)
{
    // Naming the class in both calls keeps them at this level, so a derived class's override of
    // dwgOutFields is not called from here.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelEntityText::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelEntityText::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelEntityText::readFields(AcDbDwgFiler* filer)
{
    // A newer version puts back what the base part read, so that nothing changes.
    const VdRsLabelEntityText before(*this);
    Acad::ErrorStatus es = VdRsLabelEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
    {
        *this = before;
        return Acad::eMakeMeProxy;
    }
    // Version 0 ends after the number; the properties keep the values they had before reading.
    if (version == 0)
        return filer->filerStatus();
    m_anchorEntity.dwgInFields(filer);
    m_anchorPoint.dwgInFields(filer);
    m_contents.dwgInFields(filer);
    m_height.dwgInFields(filer);
    m_angle.dwgInFields(filer);
    m_attachment.dwgInFields(filer);
    m_justification.dwgInFields(filer);
    m_offsetX.dwgInFields(filer);
    m_offsetY.dwgInFields(filer);
    m_color.dwgInFields(filer);
    m_lineweight.dwgInFields(filer);
    // Version 1 has no empty-value mode.
    if (version >= 2)
        m_emptyValueMode.dwgInFields(filer);
    m_maskVisibility.dwgInFields(filer);
    m_maskColor.dwgInFields(filer);
    m_maskGap.dwgInFields(filer);
    m_maskWipeout.dwgInFields(filer);
    m_borderVisibility.dwgInFields(filer);
    m_borderType.dwgInFields(filer);
    m_borderGap.dwgInFields(filer);
    m_borderColor.dwgInFields(filer);
    m_borderLinetype.dwgInFields(filer);
    m_borderLineweight.dwgInFields(filer);
    return filer->filerStatus();
}
