/*
 * Holds the display properties of one component and resolves them against the entity being drawn.
 * A stored property may defer to the entity or to its layer: while m_pCurrentEntity is set, the
 * getters for colour, linetype, linetype scale and lineweight return the effective value,
 * otherwise the stored one. visibleForDraw, setSubEntityTraits and setEntityProperties set that
 * pointer for the length of the call and then resolve through the shared helpers. Filing works on
 * the stored fields directly, in an order that dwgOutFields and readFields must share.
 */
#include "VdRsDisplayStyle.h"

#include "VdStConstants.h"
#include "vdbsHost.h"
#include "vdedColors.h"
#include "vdstNumberText.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "gi/AcGiSubEntityTraits.h"

namespace vdRsDisplayStyle
{
AcDbDatabase* workingDatabase()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// Makes the entity the component's current entity for the length of one call.
class CurrentEntity
{
public:
    // The slot is a reference to the component's own pointer, so this assignment is what the
    // getters see. A null entity is accepted and makes them answer as if no entity were current.
    CurrentEntity(AcDbEntity*& slot, AcDbEntity* entity) : m_slot(slot) { m_slot = entity; }
    // Runs on every way out of the call, so no pointer to the entity outlasts it. The slot is
    // cleared, not put back to its former value, so a second instance nested on the same component
    // would leave the outer call without its entity.
    ~CurrentEntity() { m_slot = nullptr; }
    // A copy would clear the slot when it is destroyed, while the first instance still needs it.
    CurrentEntity(const CurrentEntity&) = delete;
    CurrentEntity& operator=(const CurrentEntity&) = delete;

private:
    AcDbEntity*& m_slot;
};
} // namespace vdRsDisplayStyle

VdRsDisplayStyle::VdRsDisplayStyle(const CString& name, AcDbObject* owner, int visible, int hidden)
    : VdRsObject(owner), m_name(name), m_visible(visible), m_hidden(hidden)
{
    AcDbDatabase* db = vdRsDisplayStyle::workingDatabase();
    m_layerId = vdstLayerZeroId(db);
    m_color = vdedStringToColor(L"BYLAYER");
    // Without a working database there is no ByBlock record to refer to, and the linetype id keeps
    // its default.
    if (db != nullptr)
        m_linetypeId = db->byBlockLinetype();
}

VdRsDisplayStyle::VdRsDisplayStyle(AcDbObject* owner) : VdRsObject(owner) {}

// The current entity is left out of the list: it belongs to a call running on the source, not to
// the component's data. A new stored field has to be added here, in operator= and in both filing
// methods.
VdRsDisplayStyle::VdRsDisplayStyle(const VdRsDisplayStyle& source)
    : VdRsObject(source), m_name(source.m_name), m_visible(source.m_visible), m_layerId(source.m_layerId),
      m_color(source.m_color), m_linetypeId(source.m_linetypeId), m_linetypeScale(source.m_linetypeScale),
      m_lineWeight(source.m_lineWeight), m_hidden(source.m_hidden)
{
}

VdRsDisplayStyle& VdRsDisplayStyle::operator=(const VdRsDisplayStyle& source)
{
    VdRsObject::operator=(source);
    m_name = source.m_name;
    m_visible = source.m_visible;
    m_layerId = source.m_layerId;
    m_color = source.m_color;
    m_linetypeId = source.m_linetypeId;
    m_linetypeScale = source.m_linetypeScale;
    m_lineWeight = source.m_lineWeight;
    m_hidden = source.m_hidden;
    return *this;
}

VdRsDisplayStyle::~VdRsDisplayStyle() = default;

CString VdRsDisplayStyle::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsDisplayStyle::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
}

int VdRsDisplayStyle::visible() const
{
    assertReadEnabled();
    return m_visible;
}

void VdRsDisplayStyle::setVisible(int visible)
{
    assertWriteEnabled();
    m_visible = visible;
}

AcDbObjectId VdRsDisplayStyle::layerId() const
{
    assertReadEnabled();
    return m_layerId;
}

void VdRsDisplayStyle::setLayerId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_layerId = id;
}

AcCmColor VdRsDisplayStyle::color() const
{
    assertReadEnabled();
    // Only ByBlock is replaced by the entity's colour. ByLayer is returned as it stands, unlike
    // the linetype and lineweight, which are looked up on the layer.
    if (m_color.isByBlock() && m_pCurrentEntity != nullptr)
        return m_pCurrentEntity->color();
    return m_color;
}

void VdRsDisplayStyle::setColor(const AcCmColor& color)
{
    assertWriteEnabled();
    m_color = color;
}

// With a current entity, a ByBlock id gives the entity's linetype and a ByLayer id gives the
// linetype of the resolved layer; any other id is returned unchanged.
AcDbObjectId VdRsDisplayStyle::linetypeId() const
{
    assertReadEnabled();
    if (m_pCurrentEntity == nullptr)
        return m_linetypeId;
    // The ByBlock and ByLayer records belong to a database, so the id has to be compared with
    // those of the entity's drawing. An entity not yet in a drawing is measured against the
    // working one.
    AcDbDatabase* db = m_pCurrentEntity->database();
    if (db == nullptr)
        db = vdRsDisplayStyle::workingDatabase();
    if (db == nullptr || m_linetypeId.isNull())
        return m_linetypeId;
    if (m_linetypeId == db->byBlockLinetype())
        return m_pCurrentEntity->linetypeId();
    if (m_linetypeId == db->byLayerLinetype())
    {
        // If the layer cannot be opened, control falls through and the ByLayer id itself is
        // returned.
        if (AcDbLayerTableRecord* layer = realLayer())
        {
            // The id is taken before close, after which the layer pointer must not be used.
            const AcDbObjectId id = layer->linetypeObjectId();
            layer->close();
            return id;
        }
    }
    return m_linetypeId;
}

void VdRsDisplayStyle::setLinetypeId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_linetypeId = id;
}

double VdRsDisplayStyle::linetypeScale() const
{
    assertReadEnabled();
    // kByEntityScale is a marker that is stored and compared exactly, not a computed scale. With
    // no current entity the marker itself is returned, so callers have to test for it before using
    // the number.
    if (m_linetypeScale == kByEntityScale && m_pCurrentEntity != nullptr)
        return m_pCurrentEntity->linetypeScale();
    return m_linetypeScale;
}

void VdRsDisplayStyle::setLinetypeScale(double scale)
{
    assertWriteEnabled();
    m_linetypeScale = scale;
}

AcDb::LineWeight VdRsDisplayStyle::lineWeight() const
{
    assertReadEnabled();
    if (m_pCurrentEntity == nullptr)
        return m_lineWeight;
    // ByBlock is settled first and explicit weights next, so whatever passes both tests is ByLayer
    // and needs the layer record.
    if (m_lineWeight == AcDb::kLnWtByBlock)
        return m_pCurrentEntity->lineWeight();
    if (m_lineWeight != AcDb::kLnWtByLayer)
        return m_lineWeight;
    AcDbLayerTableRecord* layer = realLayer();
    // With no layer to ask, the answer stays ByLayer.
    if (layer == nullptr)
        return AcDb::kLnWtByLayer;
    const AcDb::LineWeight weight = layer->lineWeight();
    layer->close();
    return weight;
}

void VdRsDisplayStyle::setLineWeight(AcDb::LineWeight weight)
{
    assertWriteEnabled();
    m_lineWeight = weight;
}

int VdRsDisplayStyle::isHidden() const
{
    assertReadEnabled();
    return m_hidden;
}

void VdRsDisplayStyle::setHidden(int hidden)
{
    assertWriteEnabled();
    m_hidden = hidden;
}

// Layer "0" of the working database stands for the entity's layer; so does layer "0" of the
// entity's own drawing, which is the same record whenever that drawing is the working one.
bool VdRsDisplayStyle::isEntityLayer() const
{
    // A null layer id counts as the entity's layer too.
    if (m_layerId.isNull() || m_layerId == vdstLayerZeroId(vdRsDisplayStyle::workingDatabase()))
        return true;
    AcDbDatabase* db = m_pCurrentEntity != nullptr ? m_pCurrentEntity->database() : nullptr;
    return db != nullptr && db != vdRsDisplayStyle::workingDatabase() && m_layerId == vdstLayerZeroId(db);
}

// A component on layer "0" takes the entity's layer, so with an entity on layer "ROAD" it yields
// the id of "ROAD"; a component on another layer keeps its own. A null id means the entity's layer
// is wanted but there is no entity, and callers check for it.
AcDbObjectId VdRsDisplayStyle::resolvedLayerId() const
{
    if (!isEntityLayer())
        return m_layerId;
    return m_pCurrentEntity != nullptr ? m_pCurrentEntity->layerId() : AcDbObjectId();
}

// Returns the resolved layer open for read, or null if there is none or it fails to open. The
// caller must close it.
AcDbLayerTableRecord* VdRsDisplayStyle::realLayer() const
{
    const AcDbObjectId id = resolvedLayerId();
    AcDbLayerTableRecord* layer = nullptr;
    if (id.isNull() || acdbOpenObject(layer, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    return layer;
}

// The component's own flag is tested first and costs no layer lookup. After that only a layer that
// is off or frozen hides it; a layer that cannot be opened does not.
int VdRsDisplayStyle::visibleForDraw(AcDbEntity* entity) const
{
    assertReadEnabled();
    if (m_visible == 0)
        return 0;
    // Must come before realLayer, which needs the entity to resolve layer "0".
    vdRsDisplayStyle::CurrentEntity current(m_pCurrentEntity, entity);
    int result = 1;
    if (AcDbLayerTableRecord* layer = realLayer())
    {
        // The result is kept in a variable instead of returned here, so that the layer is closed
        // first.
        if (layer->isOff() || layer->isFrozen())
            result = 0;
        layer->close();
    }
    return result;
}

void VdRsDisplayStyle::setSubEntityTraits(AcGiSubEntityTraits* traits, AcDbEntity* entity) const
{
    assertReadEnabled();
    if (traits == nullptr)
        return;
    // Set before the getters below are called; without it they would hand over the stored ByBlock
    // values.
    vdRsDisplayStyle::CurrentEntity current(m_pCurrentEntity, entity);
    // In a draw preview the layer is left as the caller had it, and the other traits are still
    // set.
    if (vdbsIsDrawPreview() == 0)
    {
        const AcDbObjectId layer = resolvedLayerId();
        if (!layer.isNull())
            traits->setLayer(layer);
    }
    traits->setTrueColor(color().entityColor());
    traits->setLineType(linetypeId());
    // A scale left for an entity that is not there is no scale to draw with.
    const double scale = linetypeScale();
    if (scale != kByEntityScale)
        traits->setLineTypeScale(scale);
    traits->setLineWeight(lineWeight());
}

// Values are resolved against source and written to target, so the two may differ. With a null
// source, properties that defer to the entity stay unresolved.
void VdRsDisplayStyle::setEntityProperties(AcDbEntity* target, AcDbEntity* source) const
{
    assertReadEnabled();
    if (target == nullptr)
        return;
    vdRsDisplayStyle::CurrentEntity current(m_pCurrentEntity, source);
    if (vdbsIsDrawPreview() == 0)
    {
        const AcDbObjectId layer = resolvedLayerId();
        if (!layer.isNull())
            target->setLayer(layer, true, false);
    }
    // In these ObjectARX setters the true argument passes the change on to subentities as well.
    target->setColor(color(), true);
    const AcDbObjectId linetype = linetypeId();
    // A null linetype or an unresolved scale leaves the target's own value in place.
    if (!linetype.isNull())
        target->setLinetype(linetype, true);
    const double scale = linetypeScale();
    if (scale != kByEntityScale)
        target->setLinetypeScale(scale, true);
    target->setLineWeight(lineWeight(), true);
}

CString VdRsDisplayStyle::visibleString() const
{
    return visible() != 0 ? CString(L"1") : CString(L"0");
}

// Names the stored layer, not the one resolved for an entity: a component on layer "0" reads "0".
// The text is empty if the id is null or the record does not open.
CString VdRsDisplayStyle::layerString() const
{
    assertReadEnabled();
    AcDbLayerTableRecord* layer = nullptr;
    if (m_layerId.isNull() || acdbOpenObject(layer, m_layerId, AcDb::kForRead) != Acad::eOk)
        return CString();
    const ACHAR* name = nullptr;
    layer->getName(name);
    // The name is copied while the record is open, because the pointer from getName refers to the
    // record's own memory.
    CString text = name != nullptr ? CString(name) : CString();
    layer->close();
    return text;
}

CString VdRsDisplayStyle::colorString() const
{
    return vdedColorToString(color());
}

CString VdRsDisplayStyle::linetypeString() const
{
    const AcDbObjectId id = linetypeId();
    // A null id is shown as by block, while a record that fails to open gives an empty text.
    if (id.isNull())
        return g_strByBlock;
    AcDbLinetypeTableRecord* linetype = nullptr;
    if (acdbOpenObject(linetype, id, AcDb::kForRead) != Acad::eOk)
        return CString();
    const ACHAR* name = nullptr;
    linetype->getName(name);
    CString text = name != nullptr ? CString(name) : CString();
    linetype->close();
    // The two standard linetype names are shown in Russian; other names appear as they stand in
    // the drawing.
    if (text == L"ByBlock")
        return CString(L"ПоБлоку");
    if (text == L"ByLayer")
        return CString(L"ПоСлою");
    return text;
}

CString VdRsDisplayStyle::linetypeScaleString() const
{
    const double scale = linetypeScale();
    // The marker has to be caught here, or it would be printed as if it were a real scale.
    if (scale == kByEntityScale)
        return g_strByBlock;
    return vdstDoubleToString(scale, 4, 0, L'0');
}

CString VdRsDisplayStyle::lineWeightString() const
{
    return vdstLineweightToString(lineWeight());
}

// Writes the members and not the getters' answers, so ByBlock and ByLayer are filed as such and
// never as the values of some entity.
Acad::ErrorStatus VdRsDisplayStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeString(m_name);
    // Any nonzero value is filed as true and reads back as 1.
    filer->writeBoolean(m_visible != 0);
    filer->writeHardPointerId(m_layerId);
    m_color.dwgOut(filer);
    filer->writeHardPointerId(m_linetypeId);
    filer->writeDouble(m_linetypeScale);
    filer->writeInt32(m_lineWeight);
    // Filed last, so that a version 1 record is the same sequence without this flag.
    filer->writeBoolean(m_hidden != 0);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsDisplayStyle::dwgInFields(AcDbDwgFiler* filer)
{
    // Both calls name the class, so a derived override of dwgOutFields is not used in place of the
    // writer that matches readFields.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsDisplayStyle::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsDisplayStyle::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsDisplayStyle::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    Acad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries no fields: reading ends in success with the members unchanged, before the
    // layer default at the end is applied.
    if (version == 0)
        return Acad::eOk;
    m_name = vdstReadString(filer);
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_visible = flag ? 1 : 0;
    AcDbHardPointerId id;
    if (filer->readHardPointerId(&id) == Acad::eOk)
        m_layerId = id;
    m_color.dwgIn(filer);
    // Reset so that the layer's id cannot linger in the variable used for the linetype.
    id = AcDbHardPointerId();
    if (filer->readHardPointerId(&id) == Acad::eOk)
        m_linetypeId = id;
    double scale = 0.0;
    if (filer->readDouble(&scale) == Acad::eOk)
        m_linetypeScale = scale;
    Adesk::Int32 weight = 0;
    // A value that names no lineweight (a damaged record) reads as BYLAYER, a new component's.
    if (filer->readInt32(&weight) == Acad::eOk)
        m_lineWeight = AcDbDatabase::isValidLineWeight(weight) ? static_cast<AcDb::LineWeight>(weight)
                                                               : AcDb::kLnWtByLayer;
    // The version is tested first because a version 1 record has no such flag, and reading one
    // would consume data that follows the component. m_hidden then keeps its value.
    if (version >= 2 && filer->readBoolean(&flag) == Acad::eOk)
        m_hidden = flag ? 1 : 0;
    // A null layer becomes layer "0" of the working database, which isEntityLayer treats in the
    // same way, while layerString gains a record to name.
    if (m_layerId.isNull())
        m_layerId = vdstLayerZeroId(vdRsDisplayStyle::workingDatabase());
    return filer->filerStatus();
}
