/*
 * Implements the part shared by the kinds of label component: name and description, six
 * owner-bound properties, their filing, and anchoring between components of one layout. A kind's
 * anchor setter asks prepareAnchor, which follows checkAnchor along the chain and refuses an
 * anchor that would close a loop. For geometry a kind calls anchorPointLocation and
 * anchorDirection, which ask the anchor component, and that one may ask its own anchor in turn.
 * Both walks mark the components under way in m_anchorDepth, so a loop already present in stored
 * data ends instead of recursing forever. Other components are found through m_pOwnerLayout only.
 */
#include "VdRsLabelEntity.h"

#include "VdRsLabelEntityBlock.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdStConstants.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

VdRsLabelEntity::VdRsLabelEntity(AcDbObject* owner) : VdRsObject(owner)
{
    // During construction this virtual call reaches only this class's version, so a kind has to
    // give the owner to its own properties itself.
    setOwnerDbObject(owner);
}

// m_anchorDepth is not copied. The new object starts at 0 because no resolution is running on it,
// even if one is running on the source.
VdRsLabelEntity::VdRsLabelEntity(const VdRsLabelEntity& source)
    : VdRsObject(source), m_name(source.m_name), m_description(source.m_description),
      m_visibility(source.m_visibility), m_isPlotGeneration(source.m_isPlotGeneration),
      m_displayMode(source.m_displayMode), m_elevationSD(source.m_elevationSD),
      m_startElevationSD(source.m_startElevationSD), m_endElevationSD(source.m_endElevationSD),
      m_pOwnerLayout(source.m_pOwnerLayout)
{
}

VdRsLabelEntity& VdRsLabelEntity::operator=(const VdRsLabelEntity& source)
{
    if (this == &source)
        return *this;
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_description = source.m_description;
    m_visibility = source.m_visibility;
    m_isPlotGeneration = source.m_isPlotGeneration;
    m_displayMode = source.m_displayMode;
    m_elevationSD = source.m_elevationSD;
    m_startElevationSD = source.m_startElevationSD;
    m_endElevationSD = source.m_endElevationSD;
    // m_anchorDepth keeps the target's own count: it describes calls running on this object and is
    // not a setting to be copied.
    m_pOwnerLayout = source.m_pOwnerLayout;
    return *this;
}

VdRsLabelEntity::~VdRsLabelEntity() = default;

void VdRsLabelEntity::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_visibility.setOwnerDbObject(owner);
    m_isPlotGeneration.setOwnerDbObject(owner);
    m_displayMode.setOwnerDbObject(owner);
    m_elevationSD.setOwnerDbObject(owner);
    m_startElevationSD.setOwnerDbObject(owner);
    m_endElevationSD.setOwnerDbObject(owner);
}

AcDbEntity* VdRsLabelEntity::acadEntity() const
{
    return nullptr;
}

AcGeVector2d VdRsLabelEntity::acadDirection() const
{
    return AcGeVector2d(1.0, 0.0);
}

Acad::ErrorStatus VdRsLabelEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because readFields decides by it which fields follow. Only this write
    // is checked on the spot; the outcome of the later ones is taken from the filer's status at
    // the end.
    const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Acad::eOk)
        return es;
    filer->writeString(m_name);
    filer->writeString(m_description);
    m_visibility.dwgOutFields(filer);
    m_isPlotGeneration.dwgOutFields(filer);
    m_displayMode.dwgOutFields(filer);
    m_elevationSD.dwgOutFields(filer);
    m_startElevationSD.dwgOutFields(filer);
    m_endElevationSD.dwgOutFields(filer);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabelEntity::dwgInFields(AcDbDwgFiler* filer)
{
    // The class-qualified names matter for dwgOutFields, which is virtual: an unqualified call
    // would reach the kind's override and write the kind's fields too, while this step covers the
    // base part alone.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabelEntity::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabelEntity::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabelEntity::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    const Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    // Tested before any member is touched, so data of version 3, for example, leaves the name and
    // the properties as they were.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    m_name = vdstReadString(filer);
    m_description = vdstReadString(filer);
    m_visibility.dwgInFields(filer);
    m_isPlotGeneration.dwgInFields(filer);
    // For version 1 the base part ends here. Reading on would consume the kind's own version
    // number and fields, which follow directly in the filer.
    if (version >= 2)
    {
        m_displayMode.dwgInFields(filer);
        m_elevationSD.dwgInFields(filer);
        m_startElevationSD.dwgInFields(filer);
        m_endElevationSD.dwgInFields(filer);
    }
    return filer->filerStatus();
}

CString VdRsLabelEntity::name() const
{
    assertReadEnabled();
    return m_name;
}

int VdRsLabelEntity::setName(const CString& name)
{
    assertWriteEnabled();
    // Coming first, this lets a component that still has its empty initial name answer 1 to an
    // empty name. It also means that a match found in the layout below is another component, not
    // this one.
    if (name == m_name)
        return 1;
    // g_strObject is reserved: the anchor functions test for it before they look up a component,
    // so a component of that name could never be reached as an anchor.
    if (name.IsEmpty() || name == g_strObject)
        return 0;
    if (m_pOwnerLayout != nullptr && m_pOwnerLayout->at(name) != nullptr)
        return 0;
    m_name = name;
    return 1;
}

CString VdRsLabelEntity::description() const
{
    assertReadEnabled();
    return m_description;
}

void VdRsLabelEntity::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_description = description;
}

VdRsLabelLayout* VdRsLabelEntity::ownerLayout() const
{
    return m_pOwnerLayout;
}

void VdRsLabelEntity::setOwnerLayout(VdRsLabelLayout* layout)
{
    m_pOwnerLayout = layout;
}

int VdRsLabelEntity::isNameUsed() const
{
    assertReadEnabled();
    if (m_pOwnerLayout == nullptr)
        return 0;
    // When this finds an anchor, setName would leave it naming a component that no longer exists
    // under that name, because setName changes m_name alone.
    for (int i = 0; i < m_pOwnerLayout->count(); ++i)
    {
        if (m_pOwnerLayout->at(i)->isAnchor(m_name))
            return 1;
    }
    return 0;
}

VdStPropertyBoolean& VdRsLabelEntity::visibility()
{
    assertReadEnabled();
    return m_visibility;
}

const VdStPropertyBoolean& VdRsLabelEntity::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

VdStPropertyBoolean& VdRsLabelEntity::isPlotGeneration()
{
    assertReadEnabled();
    return m_isPlotGeneration;
}

const VdStPropertyBoolean& VdRsLabelEntity::isPlotGeneration() const
{
    assertReadEnabled();
    return m_isPlotGeneration;
}

VdStPropertyEnum& VdRsLabelEntity::displayMode()
{
    assertReadEnabled();
    return m_displayMode;
}

const VdStPropertyEnum& VdRsLabelEntity::displayMode() const
{
    assertReadEnabled();
    return m_displayMode;
}

VdStPropertyString& VdRsLabelEntity::elevationSD()
{
    assertReadEnabled();
    return m_elevationSD;
}

const VdStPropertyString& VdRsLabelEntity::elevationSD() const
{
    assertReadEnabled();
    return m_elevationSD;
}

VdStPropertyString& VdRsLabelEntity::startElevationSD()
{
    assertReadEnabled();
    return m_startElevationSD;
}

const VdStPropertyString& VdRsLabelEntity::startElevationSD() const
{
    assertReadEnabled();
    return m_startElevationSD;
}

VdStPropertyString& VdRsLabelEntity::endElevationSD()
{
    assertReadEnabled();
    return m_endElevationSD;
}

const VdStPropertyString& VdRsLabelEntity::endElevationSD() const
{
    assertReadEnabled();
    return m_endElevationSD;
}

CString VdRsLabelEntity::elevationSDString() const
{
    assertReadEnabled();
    return m_elevationSD.value();
}

CString VdRsLabelEntity::startElevationSDString() const
{
    assertReadEnabled();
    return m_startElevationSD.value();
}

CString VdRsLabelEntity::endElevationSDString() const
{
    assertReadEnabled();
    return m_endElevationSD.value();
}

Adesk::UInt32 VdRsLabelEntity::defaultAnchorPoint(VdSt::LabelEntityType type)
{
    // A line falls into the default branch, whose 0 is also the code of its start point.
    switch (type)
    {
    case VdSt::kLabelEntityText:
        return 3;
    case VdSt::kLabelEntityBlock:
        return 12;
    default:
        return 0;
    }
}

VdRsLabelEntityLine* VdRsLabelEntity::asLine()
{
    // The cast is unchecked and relies on type() alone, so a class answering kLabelEntityLine must
    // really derive from VdRsLabelEntityLine. The text and block versions depend on the same rule.
    return type() == VdSt::kLabelEntityLine ? static_cast<VdRsLabelEntityLine*>(this) : nullptr;
}

const VdRsLabelEntityLine* VdRsLabelEntity::asLine() const
{
    return type() == VdSt::kLabelEntityLine ? static_cast<const VdRsLabelEntityLine*>(this) : nullptr;
}

VdRsLabelEntityText* VdRsLabelEntity::asText()
{
    return type() == VdSt::kLabelEntityText ? static_cast<VdRsLabelEntityText*>(this) : nullptr;
}

const VdRsLabelEntityText* VdRsLabelEntity::asText() const
{
    return type() == VdSt::kLabelEntityText ? static_cast<const VdRsLabelEntityText*>(this) : nullptr;
}

unsigned long VdRsLabelEntity::featureAnchorNumber() const
{
    if (m_pOwnerLayout == nullptr)
        return 0;
    const VdStFeatureData& data = m_pOwnerLayout->featureData();
    return data.locationCount() > 0 ? data.locationNumber(0) : 0;
}

int VdRsLabelEntity::prepareAnchor(const CString& anchorEntity, Adesk::UInt32& anchorPoint) const
{
    // Handled before the layout is needed, so a component without a layout can still return to the
    // labelled object; its anchor point is then 0.
    if (anchorEntity == g_strObject)
    {
        anchorPoint = static_cast<Adesk::UInt32>(featureAnchorNumber());
        return 1;
    }
    if (m_pOwnerLayout == nullptr || anchorEntity == m_name)
        return 0;
    const VdRsLabelEntity* anchor = m_pOwnerLayout->at(anchorEntity);
    // With A anchored to B, B asking for A as its anchor runs A's checkAnchor("B"), which finds B
    // among A's anchors and answers 0, so the loop A to B to A is refused.
    if (anchor == nullptr || anchor == this || anchor->checkAnchor(m_name) == 0)
        return 0;
    anchorPoint = defaultAnchorPoint(anchor->type());
    return 1;
}

int VdRsLabelEntity::checkAnchorEntities(const CString& name, std::initializer_list<CString> anchorEntities) const
{
    bool allObject = true;
    for (const CString& entity : anchorEntities)
    {
        // A direct match is looked for in the whole list before the depth guard and before any
        // other component is asked.
        if (entity == name)
            return 0;
        if (entity != g_strObject)
            allObject = false;
    }
    if (allObject)
        return 1;
    // A count above 0 means the walk has come back to this component, hence 0. Without a layout no
    // name can be followed any further, hence 1.
    if (m_anchorDepth > 0 || m_pOwnerLayout == nullptr)
        return m_anchorDepth > 0 ? 0 : 1;
    // Take A anchored to B and B to C, with C now asking for A. A does not name C itself, so it
    // asks B; B names C and answers 0, and A passes that 0 back.
    ++m_anchorDepth;
    int result = 1;
    for (const CString& entity : anchorEntities)
    {
        if (entity == g_strObject)
            continue;
        const VdRsLabelEntity* anchor = m_pOwnerLayout->at(entity);
        if (anchor != nullptr && anchor->checkAnchor(name) == 0)
        {
            result = 0;
            // Leaves the loop rather than the method, so that the count below is lowered again. A
            // count left above 0 would make later checks and resolutions treat this component as
            // part of a cycle.
            break;
        }
    }
    --m_anchorDepth;
    return result;
}

const VdRsLabelEntity* VdRsLabelEntity::anchorComponent(const CString& anchorEntity) const
{
    if (m_pOwnerLayout == nullptr)
        return nullptr;
    const VdRsLabelEntity* anchor = m_pOwnerLayout->at(anchorEntity);
    if (anchor == nullptr || anchor == this || anchor->m_anchorDepth > 0)
        return nullptr;
    return anchor;
}

AcGePoint2d VdRsLabelEntity::anchorPointLocation(const CString& anchorEntity, unsigned long anchorPoint) const
{
    if (m_pOwnerLayout == nullptr)
        return g_ptUndefined2d;
    if (anchorEntity == g_strObject)
    {
        AcGePoint2d point = g_ptUndefined2d;
        // A result of 0 discards whatever may have been put in the point.
        if (m_pOwnerLayout->featureData().getLocation(anchorPoint, point, this) == 0)
            return g_ptUndefined2d;
        return point;
    }
    const VdRsLabelEntity* anchor = anchorComponent(anchorEntity);
    if (anchor == nullptr)
        return g_ptUndefined2d;
    // Marks this component while its anchor works. If stored data has A on B and B on A, A raises
    // its count and asks B; B finds A's count at 1, gets null from anchorComponent and yields the
    // undefined point, which ends the recursion.
    ++m_anchorDepth;
    const AcGePoint2d point = anchor->acadPointLocation(static_cast<Adesk::UInt8>(anchorPoint));
    --m_anchorDepth;
    return point;
}

AcGeVector2d VdRsLabelEntity::anchorDirection(const CString& anchorEntity, unsigned long anchorPoint) const
{
    if (m_pOwnerLayout == nullptr)
        return AcGeVector2d(0.0, 0.0);
    if (anchorEntity == g_strObject)
        return m_pOwnerLayout->referenceDirection(anchorPoint);
    const VdRsLabelEntity* anchor = anchorComponent(anchorEntity);
    if (anchor == nullptr)
        return AcGeVector2d(0.0, 0.0);
    ++m_anchorDepth;
    // A component has one direction for all its points, so the anchor point plays no part here.
    // The count guards against cycles just as it does for points.
    const AcGeVector2d direction = anchor->acadDirection();
    --m_anchorDepth;
    return direction;
}

VdRsLabelEntityBlock* VdRsLabelEntity::asBlock()
{
    return type() == VdSt::kLabelEntityBlock ? static_cast<VdRsLabelEntityBlock*>(this) : nullptr;
}

const VdRsLabelEntityBlock* VdRsLabelEntity::asBlock() const
{
    return type() == VdSt::kLabelEntityBlock ? static_cast<const VdRsLabelEntityBlock*>(this) : nullptr;
}
