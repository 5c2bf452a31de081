/*
 * Keeps the settings of a label layout together with an ordered list of components that it owns
 * through raw pointers, and draws, files, copies and names those components. Each component gets a
 * back pointer to its layout when it is appended, cloned or read, and owner changes are passed on
 * to the properties and the components alike. Components are found by name and can be anchored to
 * one another by name, so append refuses a taken name and removeAt unties anchors before it
 * deletes. Reading builds a complete second set and swaps it in only at the end.
 */
#include "VdRsLabelLayout.h"

#include "VdRsLabelEntity.h"
#include "VdRsLabelEntityBlock.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStConstants.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "ed/EdInputTrans.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <climits>

namespace
{
// A new component of a stored kind, without owner object; null for a kind this module does
// not build.
VdRsLabelEntity* newLabelEntityOfKind(Adesk::Int32 type)
{
    // The caller owns the new component. The kinds listed here must cover those that dwgOutFields
    // can write, since dwgInFields refuses a record holding a kind that gives null.
    switch (type)
    {
    case VdSt::kLabelEntityLine:
        return new VdRsLabelEntityLine(nullptr);
    case VdSt::kLabelEntityText:
        return new VdRsLabelEntityText(nullptr);
    case VdSt::kLabelEntityBlock:
        return new VdRsLabelEntityBlock(nullptr);
    default:
        return nullptr;
    }
}

// The caption that names new components of a kind.
CString labelEntityCaption(VdSt::LabelEntityType type)
{
    // Each caption ends in a dot because nextEntityName puts the number straight after it: a text
    // component with number 3 becomes "Текст.3".
    switch (type)
    {
    case VdSt::kLabelEntityLine:
        return L"Отрезок.";
    case VdSt::kLabelEntityText:
        return L"Текст.";
    case VdSt::kLabelEntityBlock:
        return L"Блок.";
    default:
        return L"Примитив.";
    }
}

bool isInList(const CString& name, const AcArray<CString>* list)
{
    // A null list counts as an empty one, so callers without reserved names can pass nullptr.
    return list != nullptr && list->contains(name);
}

CString decimalText(int number)
{
    CString text;
    text.Format(L"%d", number);
    return text;
}
} // namespace

VdRsLabelLayout::VdRsLabelLayout(AcDbObject* owner)
    : m_textStyle(vdstStandardTextStyleId(), nullptr), m_layer(vdstLayerZeroId(), nullptr),
      m_planReadableBias(kDefaultPlanReadableBias), m_forceInsideCurve(0)
{
    // The properties are built without an owner and receive it here, in one pass. The component
    // list is still empty at this point.
    setOwnerStyle(owner);
}

// Delegates to the ordinary constructor with a null owner, so the copy belongs to no style until
// setOwnerStyle is called. The assignment then clones the components into the empty list.
VdRsLabelLayout::VdRsLabelLayout(const VdRsLabelLayout& source) : VdRsLabelLayout(nullptr)
{
    *this = source;
}

VdRsLabelLayout& VdRsLabelLayout::operator=(const VdRsLabelLayout& source)
{
    // Without this test a self-assignment would delete the components in removeAll before they
    // could be cloned.
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_textStyle = source.m_textStyle;
    m_visibility = source.m_visibility;
    m_displayMode = source.m_displayMode;
    m_useScale = source.m_useScale;
    m_layer = source.m_layer;
    m_orientationReference = source.m_orientationReference;
    m_planReadableText = source.m_planReadableText;
    m_planReadableBias = source.m_planReadableBias;
    m_forceInsertionType = source.m_forceInsertionType;
    m_forceInsideCurve = source.m_forceInsideCurve;
    m_entityAllowedType = source.m_entityAllowedType;
    m_allowDisplayTag = source.m_allowDisplayTag;
    m_allowInsideCurve = source.m_allowInsideCurve;
    m_allowStationData = source.m_allowStationData;
    m_scaleViewHorizontalSD = source.m_scaleViewHorizontalSD;
    m_scaleViewVerticalSD = source.m_scaleViewVerticalSD;
    m_featureData = source.m_featureData;
    // The target's former components are deleted here, so pointers obtained earlier from at() are
    // no longer valid after an assignment.
    removeAll();
    for (const VdRsLabelEntity* entity : source.m_entities)
    {
        // The virtual clone keeps the concrete kind. The copy has to point at this layout and not
        // at the source, whose lifetime is independent.
        VdRsLabelEntity* copy = entity->clone();
        copy->setOwnerLayout(this);
        m_entities.append(copy);
    }
    // m_pOwnerStyle is not copied, so the target stays with its own style. This call gives that
    // style to the properties and to the fresh clones; an owner set through setOwnerDbObject alone
    // is replaced by it.
    setOwnerDbObject(m_pOwnerStyle);
    return *this;
}

VdRsLabelLayout::~VdRsLabelLayout()
{
    // The array holds bare pointers and would not free the components by itself.
    removeAll();
}

// Passes the owner to the ten properties and to every component. A new property must be added here
// too, or it keeps its former owner. The remembered owner style does not change; setOwnerStyle
// does both.
void VdRsLabelLayout::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_textStyle.setOwnerDbObject(owner);
    m_visibility.setOwnerDbObject(owner);
    m_displayMode.setOwnerDbObject(owner);
    m_useScale.setOwnerDbObject(owner);
    m_layer.setOwnerDbObject(owner);
    m_orientationReference.setOwnerDbObject(owner);
    m_planReadableText.setOwnerDbObject(owner);
    m_planReadableBias.setOwnerDbObject(owner);
    m_forceInsertionType.setOwnerDbObject(owner);
    m_forceInsideCurve.setOwnerDbObject(owner);
    for (VdRsLabelEntity* entity : m_entities)
        entity->setOwnerDbObject(owner);
}

void VdRsLabelLayout::setOwnerStyle(AcDbObject* style)
{
    // Remembered apart from the current owner because the assignment operator restores the owner
    // from it.
    m_pOwnerStyle = style;
    setOwnerDbObject(style);
}

// The property accessors return the member itself, so a change made through the reference acts on
// the layout at once. Reading and assignment copy values into these same members, so a reference
// stays good as long as the layout lives.
VdStPropertyTextStyle& VdRsLabelLayout::textStyle()
{
    assertReadEnabled();
    return m_textStyle;
}

const VdStPropertyTextStyle& VdRsLabelLayout::textStyle() const
{
    assertReadEnabled();
    return m_textStyle;
}

VdStPropertyBoolean& VdRsLabelLayout::visibility()
{
    assertReadEnabled();
    return m_visibility;
}

const VdStPropertyBoolean& VdRsLabelLayout::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

VdStPropertyEnum& VdRsLabelLayout::displayMode()
{
    assertReadEnabled();
    return m_displayMode;
}

const VdStPropertyEnum& VdRsLabelLayout::displayMode() const
{
    assertReadEnabled();
    return m_displayMode;
}

VdStPropertyBoolean& VdRsLabelLayout::useScale()
{
    assertReadEnabled();
    return m_useScale;
}

const VdStPropertyBoolean& VdRsLabelLayout::useScale() const
{
    assertReadEnabled();
    return m_useScale;
}

VdStPropertyLayer& VdRsLabelLayout::layer()
{
    assertReadEnabled();
    return m_layer;
}

const VdStPropertyLayer& VdRsLabelLayout::layer() const
{
    assertReadEnabled();
    return m_layer;
}

VdStPropertyEnum& VdRsLabelLayout::orientationReference()
{
    assertReadEnabled();
    return m_orientationReference;
}

const VdStPropertyEnum& VdRsLabelLayout::orientationReference() const
{
    assertReadEnabled();
    return m_orientationReference;
}

VdStPropertyBoolean& VdRsLabelLayout::planReadableText()
{
    assertReadEnabled();
    return m_planReadableText;
}

const VdStPropertyBoolean& VdRsLabelLayout::planReadableText() const
{
    assertReadEnabled();
    return m_planReadableText;
}

VdStPropertyDouble& VdRsLabelLayout::planReadableBias()
{
    assertReadEnabled();
    return m_planReadableBias;
}

const VdStPropertyDouble& VdRsLabelLayout::planReadableBias() const
{
    assertReadEnabled();
    return m_planReadableBias;
}

VdStPropertyEnum& VdRsLabelLayout::forceInsertionType()
{
    assertReadEnabled();
    return m_forceInsertionType;
}

const VdStPropertyEnum& VdRsLabelLayout::forceInsertionType() const
{
    assertReadEnabled();
    return m_forceInsertionType;
}

VdStPropertyBoolean& VdRsLabelLayout::forceInsideCurve()
{
    assertReadEnabled();
    return m_forceInsideCurve;
}

const VdStPropertyBoolean& VdRsLabelLayout::forceInsideCurve() const
{
    assertReadEnabled();
    return m_forceInsideCurve;
}

Adesk::UInt8 VdRsLabelLayout::entityAllowedType() const
{
    assertReadEnabled();
    return m_entityAllowedType;
}

void VdRsLabelLayout::setEntityAllowedType(Adesk::UInt8 mask)
{
    assertWriteEnabled();
    m_entityAllowedType = mask;
}

int VdRsLabelLayout::allowDisplayTag() const
{
    assertReadEnabled();
    return m_allowDisplayTag;
}

// The number is stored as given, but filing keeps only whether it is non-zero: 5 is written as
// true and comes back as 1. The other two allow flags behave the same way.
void VdRsLabelLayout::setAllowDisplayTag(int allow)
{
    assertWriteEnabled();
    m_allowDisplayTag = allow;
}

int VdRsLabelLayout::allowInsideCurve() const
{
    assertReadEnabled();
    return m_allowInsideCurve;
}

void VdRsLabelLayout::setAllowInsideCurve(int allow)
{
    assertWriteEnabled();
    m_allowInsideCurve = allow;
}

int VdRsLabelLayout::allowStationData() const
{
    assertReadEnabled();
    return m_allowStationData;
}

void VdRsLabelLayout::setAllowStationData(int allow)
{
    assertWriteEnabled();
    m_allowStationData = allow;
}

// The order here is the file format and must match dwgInFields line by line. After the version,
// single results are not tested; the filer's status at the end stands for them.
Acad::ErrorStatus VdRsLabelLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Acad::eOk)
        return es;
    m_textStyle.dwgOutFields(filer);
    m_visibility.dwgOutFields(filer);
    m_displayMode.dwgOutFields(filer);
    m_useScale.dwgOutFields(filer);
    m_layer.dwgOutFields(filer);
    m_orientationReference.dwgOutFields(filer);
    m_planReadableText.dwgOutFields(filer);
    m_planReadableBias.dwgOutFields(filer);
    m_forceInsertionType.dwgOutFields(filer);
    m_forceInsideCurve.dwgOutFields(filer);
    filer->writeUInt8(m_entityAllowedType);
    filer->writeBoolean(m_allowDisplayTag != 0);
    filer->writeBoolean(m_allowInsideCurve != 0);
    filer->writeBoolean(m_allowStationData != 0);
    filer->writeInt32(m_entities.length());
    for (const VdRsLabelEntity* entity : m_entities)
    {
        // The kind goes ahead of the component's own fields because the reader must create the
        // right class before it can read them.
        filer->writeInt32(entity->type());
        entity->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

// Works in two stages: everything is read into locals, then the members are replaced. Every return
// before the replacement must leave the layout untouched and free the components read so far.
Acad::ErrorStatus VdRsLabelLayout::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    // Everything reads into copies, taken only when the whole record has read: a refused read
    // leaves the settings and the components (the very objects) as they were.
    VdStPropertyTextStyle textStyle(m_textStyle);
    VdStPropertyBoolean visibility(m_visibility);
    VdStPropertyEnum displayMode(m_displayMode);
    VdStPropertyBoolean useScale(m_useScale);
    VdStPropertyLayer layer(m_layer);
    VdStPropertyEnum orientationReference(m_orientationReference);
    VdStPropertyBoolean planReadableText(m_planReadableText);
    VdStPropertyDouble planReadableBias(m_planReadableBias);
    VdStPropertyEnum forceInsertionType(m_forceInsertionType);
    VdStPropertyBoolean forceInsideCurve(m_forceInsideCurve);
    // Listed in filing order, which the loop below relies on; moving an entry would make each
    // property read another one's data.
    VdStProperty* const properties[] = {&textStyle,        &visibility,       &displayMode,          &useScale,
                                        &layer,            &orientationReference, &planReadableText,
                                        &planReadableBias, &forceInsertionType,   &forceInsideCurve};
    for (VdStProperty* property : properties)
        if ((es = property->dwgInFields(filer)) != Acad::eOk)
            return es;
    Adesk::UInt8 mask = 0;
    Adesk::Boolean displayTag = false;
    Adesk::Boolean insideCurve = false;
    // Starts from the present value because a version 1 record does not hold this flag; the
    // setting then survives the read.
    Adesk::Boolean stationData = m_allowStationData != 0;
    filer->readUInt8(&mask);
    filer->readBoolean(&displayTag);
    filer->readBoolean(&insideCurve);
    if (version >= 2)
        filer->readBoolean(&stationData);
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // One test covers the mask, the flags and the count, so the count is not used unless all of
    // them were read.
    if ((es = filer->filerStatus()) != Acad::eOk)
        return es;
    // Each component holds at least its kind and its base version.
    if (!vdstFilerHolds(filer, count, 2))
        return Acad::eFilerError;
    // These components belong to this function until the swap at the end. The array does not
    // delete them, so each early exit has to call dropRead first.
    AcArray<VdRsLabelEntity*> entities;
    const auto dropRead = [&entities]() {
        for (VdRsLabelEntity* entity : entities)
            delete entity;
    };
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int32 type = 0;
        if ((es = filer->readInt32(&type)) != Acad::eOk)
        {
            dropRead();
            return es;
        }
        VdRsLabelEntity* entity = newLabelEntityOfKind(type);
        if (entity == nullptr)
        {
            // The stream holds no length by which a component of another kind could be passed.
            dropRead();
            return Acad::eIllegalEntityType;
        }
        entity->setOwnerLayout(this);
        // Appended before its fields are read, so that dropRead also frees the component whose own
        // read fails.
        entities.append(entity);
        // Both results are needed: a component may report success although the filer itself has
        // gone into an error state.
        if ((es = entity->dwgInFields(filer)) != Acad::eOk || (es = filer->filerStatus()) != Acad::eOk)
        {
            dropRead();
            return es;
        }
    }

    // Nothing from here on returns early, so the settings and the components change together.
    m_textStyle = textStyle;
    m_visibility = visibility;
    m_displayMode = displayMode;
    m_useScale = useScale;
    m_layer = layer;
    m_orientationReference = orientationReference;
    m_planReadableText = planReadableText;
    m_planReadableBias = planReadableBias;
    m_forceInsertionType = forceInsertionType;
    m_forceInsideCurve = forceInsideCurve;
    m_entityAllowedType = mask;
    m_allowDisplayTag = displayTag ? 1 : 0;
    m_allowInsideCurve = insideCurve ? 1 : 0;
    m_allowStationData = stationData ? 1 : 0;
    // The old components go only now that their replacements are complete. The array assignment
    // copies the pointers, and ownership passes to the member; the local array ends without
    // deleting anything.
    removeAll();
    m_entities = entities;
    return Acad::eOk;
}

// The feature data is copied by assignment but is not part of the filed record, so after reading a
// drawing it has to be supplied again.
VdStFeatureData& VdRsLabelLayout::featureData()
{
    assertReadEnabled();
    return m_featureData;
}

const VdStFeatureData& VdRsLabelLayout::featureData() const
{
    assertReadEnabled();
    return m_featureData;
}

int VdRsLabelLayout::count() const
{
    assertReadEnabled();
    return m_entities.length();
}

// On 1 the layout owns the component and will delete it; on 0 ownership stays with the caller. An
// unnamed component is first given a free name, for example "Текст.2" when "Текст.1" is taken.
int VdRsLabelLayout::append(VdRsLabelEntity* entity)
{
    assertWriteEnabled();
    if (entity == nullptr)
        return 0;
    if (entity->name().IsEmpty())
        entity->setName(nextEntityName(entity->type(), nullptr));
    // Names are the keys for lookup and anchoring, so a second component with the same name is
    // refused. An object already held is refused too, since a pointer listed twice would be
    // deleted twice.
    if (isNameExist(entity->name()) || m_entities.contains(entity))
        return 0;
    entity->setOwnerLayout(this);
    // Uses the current owner, which can differ from the remembered style when setOwnerDbObject was
    // called directly.
    entity->setOwnerDbObject(ownerDbObject());
    m_entities.append(entity);
    return 1;
}

// The component stays the property of the layout; the pointer is good until the component is
// removed or the list is replaced by an assignment or a read.
VdRsLabelEntity* VdRsLabelLayout::at(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_entities.length())
        return nullptr;
    return m_entities[index];
}

VdRsLabelEntity* VdRsLabelLayout::at(const CString& name) const
{
    const int index = indexByName(name);
    return index >= 0 ? m_entities[index] : nullptr;
}

// A linear search with exact, case-sensitive comparison. It answers the first match, or -1 when
// there is none.
int VdRsLabelLayout::indexByName(const CString& name) const
{
    assertReadEnabled();
    for (int i = 0; i < m_entities.length(); ++i)
    {
        if (m_entities[i]->name() == name)
            return i;
    }
    return -1;
}

int VdRsLabelLayout::isNameExist(const CString& name) const
{
    return indexByName(name) >= 0 ? 1 : 0;
}

void VdRsLabelLayout::removeAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= m_entities.length())
        return;
    VdRsLabelEntity* removed = m_entities[index];
    const CString name = removed->name();
    // Anchors refer to components by name, so those that use this name must let go of it before
    // the component disappears. Otherwise they would refer to a missing component, or to a later
    // one that takes over the name.
    for (VdRsLabelEntity* entity : m_entities)
    {
        if (entity->isAnchor(name))
            entity->removeAnchor(name);
    }
    // Taken out of the list before the deletion, so the list does not hold a dangling pointer.
    m_entities.removeAt(index);
    delete removed;
}

int VdRsLabelLayout::removeAt(const CString& name)
{
    assertWriteEnabled();
    const int index = indexByName(name);
    if (index < 0)
        return 0;
    removeAt(index);
    return 1;
}

// Also serves the destructor, the assignment and the end of a read. Anchors are not untied one by
// one, because all the components that could hold them go as well.
void VdRsLabelLayout::removeAll()
{
    for (VdRsLabelEntity* entity : m_entities)
        delete entity;
    m_entities.removeAll();
}

// The list order is the order of drawing and filing. The first component cannot move further up,
// so index 0 gives 0 like an index outside the list; index 2 changes places with index 1.
int VdRsLabelLayout::moveEntityUp(int index)
{
    if (index <= 0 || index >= m_entities.length())
        return 0;
    m_entities.swap(index - 1, index);
    return 1;
}

int VdRsLabelLayout::moveEntityDown(int index)
{
    // The last component has nothing after it: with three components, indexes 0 and 1 can move and
    // index 2 gives 0.
    if (index < 0 || index >= m_entities.length() - 1)
        return 0;
    m_entities.swap(index, index + 1);
    return 1;
}

// Returns the base itself when it is free, else the first free numbered form: with "A" in the
// layout and "A (1)" in extra, the answer is "A (2)". The extra list lets a caller reserve names
// that are not in the layout yet.
CString VdRsLabelLayout::nextName(const CString& base, const AcArray<CString>* extra) const
{
    assertReadEnabled();
    if (!isInList(base, extra) && !isNameExist(base))
        return base;
    // The number is formatted on its own and appended, so a base holding "%" stays as it is.
    // A free candidate always turns up within count + extra length + 1 numbers.
    CString candidate;
    for (int i = 1; i < INT_MAX; ++i)
    {
        candidate = base + L" (" + decimalText(i) + L")";
        if (!isInList(candidate, extra) && !isNameExist(candidate))
            return candidate;
    }
    return candidate;
}

CString VdRsLabelLayout::nextEntityName(VdSt::LabelEntityType type, const AcArray<CString>* extra) const
{
    assertReadEnabled();
    const CString caption = labelEntityCaption(type);
    // Unlike nextName, a number is always added, counting from 1, so gaps are filled again: with 1
    // and 3 taken, the answer ends in 2.
    for (int i = 1; i < INT_MAX; ++i)
    {
        const CString candidate = caption + decimalText(i);
        if (!isInList(candidate, extra) && !isNameExist(candidate))
            return candidate;
    }
    return CString();
}

AcGeVector2d VdRsLabelLayout::referenceDirection(unsigned long anchor) const
{
    assertReadEnabled();
    // The world X axis is the starting value, and it is the answer for every orientation mode
    // other than 0 and 1.
    AcGeVector2d direction(1.0, 0.0);
    switch (m_orientationReference.value())
    {
    case 0:
        // Only this mode uses the anchor number; the direction comes from the labelled object
        // through the feature data.
        m_featureData.getFeatureDirection(direction, anchor);
        break;
    case 1:
    {
        AcGeMatrix3d ucs;
        // If the current UCS cannot be obtained, the world X axis remains the answer.
        if (acedGetCurrentUCS(ucs) == Acad::eOk)
        {
            AcGeVector3d xAxis = AcGeVector3d::kXAxis;
            xAxis.transformBy(ucs);
            // Dropping z projects the axis onto the world XY plane. A UCS turned 90 degrees about
            // Z gives (0, 1); one tilted 60 degrees about Y gives a vector of length 0.5, so the
            // result is not always of unit length.
            direction.set(xAxis.x, xAxis.y);
        }
        break;
    }
    default:
        break;
    }
    return direction;
}

void VdRsLabelLayout::drawLayout(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) const
{
    assertReadEnabled();
    // Components are drawn in list order, so the graphics of a later one are recorded after those
    // of an earlier one. Moving a component up or down changes this sequence.
    for (VdRsLabelEntity* entity : m_entities)
        entity->drawEntity(worldDraw, labelled);
}

// Draws one straight segment between the points the feature data gives for codes 12 and 13, at z =
// 0. Without a location function both ends stay at the origin and the segment has no length.
void VdRsLabelLayout::drawDragged(AcGiWorldDraw* worldDraw, AcDbEntity* /*labelled*/) const
{
    AcGePoint2d from(0.0, 0.0);
    AcGePoint2d to(0.0, 0.0);
    if (m_featureData.featureGetLocationFunc() != nullptr)
    {
        m_featureData.getLocation(12, from, nullptr);
        m_featureData.getLocation(13, to, nullptr);
    }
    const AcGePoint3d points[2] = {AcGePoint3d(from.x, from.y, 0.0), AcGePoint3d(to.x, to.y, 0.0)};
    worldDraw->geometry().polyline(2, points, nullptr, -1);
}

// Adds to the array without emptying it. Components that build nothing are skipped, so the number
// added can be smaller than count() and positions need not match component indexes. The pointers
// are stored as AcDbEntity pointers and must be cast back to that type.
int VdRsLabelLayout::getAcadEntities(AcArray<void*>& entities) const
{
    assertReadEnabled();
    for (const VdRsLabelEntity* entity : m_entities)
    {
        if (AcDbEntity* built = entity->acadEntity())
            entities.append(built);
    }
    return 0;
}

// The view scales are working values: assignment copies them, but they are not filed.
void VdRsLabelLayout::setViewScaleSD(double horizontal, double vertical)
{
    m_scaleViewHorizontalSD = horizontal;
    m_scaleViewVerticalSD = vertical;
}

double VdRsLabelLayout::scaleViewHorizontalSD() const
{
    return m_scaleViewHorizontalSD;
}

double VdRsLabelLayout::scaleViewVerticalSD() const
{
    return m_scaleViewVerticalSD;
}
