/*
 * Keeps the properties that entities have in common, checks changes to them, and carries them to
 * and from DWG and DXF filers, drawable traits and the text listing. Layers and linetypes are held
 * as object ids: the overloads taking a name look it up in the symbol table and pass the id to the
 * overloads taking an id, which check it before storing it. Setters that can refuse a value do so
 * before they ask for write access. Both readers collect into locals and assign the members only
 * after the last check, so a failed read leaves these properties as they were.
 */
#include "db/AcDbEntity.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbHandle.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/DbDxfGroups.h"
#include "db/DbHighlight.h"
#include "db/DbListOutput.h"
#include "db/DbObjectAccess.h"
#include "db/resbuf.h"
#include "gi/AcGiDrawableTraits.h"
#include "rx/AcRxClass.h"

#include <cmath>
#include <string>

namespace
{
// 1: the common properties; 2: transparency and plot style name appended.
constexpr Adesk::UInt32 kEntityVersion = 2;

// The database names are looked up in: the entity's, else the working database.
AcDbDatabase* lookupDatabase(const AcDbEntity* entity)
{
    // The result is still null when there is no working database either, so callers have to test
    // it before they reach for a table.
    AcDbDatabase* db = entity->database();
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// The name of a symbol table record, read without opening it (empty for a null id or an
// object that is not a record).
std::wstring recordName(AcDbObjectId id)
{
    // An empty result is not an error here: dxfOutFields and subList write an empty layer name as
    // "0".
    const auto* record = AcDbSymbolTableRecord::cast(vdhost::DbObjectAccess::objectOf(id));
    return record != nullptr ? record->nameText() : std::wstring();
}

// Runs read(record) on the record of id, opening it for read when it is closed. An object
// that is already open (for write while it is being made, say) is read as it is.
template <class Record, class Read> Acad::ErrorStatus readRecord(AcDbObjectId id, Read&& read)
{
    AcDbObject* object = vdhost::DbObjectAccess::objectOf(id);
    if (object == nullptr)
        return Acad::eNullObjectId;
    Record* record = Record::cast(object);
    if (record == nullptr)
        return Acad::eWrongObjectType;
    // Opening for read is refused while the object is open for write, so an object that already
    // allows reading is used directly. Its open state belongs to whoever opened it, which is why
    // this path does not close it.
    if (object->isReadEnabled())
    {
        read(record);
        return Acad::eOk;
    }
    Record* opened = nullptr;
    // The last argument admits erased records, so a record's properties can be read even after it
    // has been erased.
    const Acad::ErrorStatus es = acdbOpenObject(opened, id, AcDb::kForRead, true);
    if (es != Acad::eOk)
        return es;
    read(opened);
    // Only the object opened by this function is closed, and only after read has finished with the
    // pointer; the callbacks must therefore copy out what they need and not keep the pointer.
    opened->close();
    return Acad::eOk;
}

// A record of class Record whose database suits the entity: eNullObjectId, eWrongObjectType,
// eWrongDatabase.
template <class Record> Acad::ErrorStatus checkRecord(const AcDbEntity* entity, AcDbObjectId id)
{
    if (id.isNull())
        return Acad::eNullObjectId;
    AcDbObject* object = vdhost::DbObjectAccess::objectOf(id);
    if (Record::cast(object) == nullptr)
        return Acad::eWrongObjectType;
    // The databases are compared only once the entity belongs to one. An entity that is in no
    // database yet takes a record from any database.
    if (entity->database() != nullptr && object->database() != entity->database())
        return Acad::eWrongDatabase;
    return Acad::eOk;
}
} // namespace

AcDbEntity::AcDbEntity() = default;
AcDbEntity::~AcDbEntity()
{
    // The address is passed while the object still exists; once it is freed, another entity can be
    // allocated at the same place.
    vdhost::forgetHighlight(this);
}

AcDbObjectId AcDbEntity::blockId() const
{
    assertReadEnabled();
    return ownerId();
}

// --- Colour ----------------------------------------------------------------------------------

AcCmColor AcDbEntity::color() const
{
    assertReadEnabled();
    return m_color;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean /*doSubents*/)
{
    // There is no value to refuse at this level. setColorIndex, setPropertiesFrom and
    // setDatabaseDefaults all come through here, while the two readers assign the member directly.
    assertWriteEnabled();
    m_color = color;
    return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const
{
    assertReadEnabled();
    return m_color.colorIndex();
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
    AcCmColor value;
    // The index is unsigned, so only the upper bound needs a test: 257 is refused at once, while 0
    // (ByBlock) and 256 (ByLayer) go on to AcCmColor, which can still refuse them.
    if (color > 256 || value.setColorIndex(color) != Acad::eOk)
        return Acad::eInvalidInput;
    return setColor(value, doSubents);
}

AcCmEntityColor AcDbEntity::entityColor() const
{
    assertReadEnabled();
    return m_color.entityColor();
}

// --- Layer -----------------------------------------------------------------------------------

ACHAR* AcDbEntity::layer() const
{
    assertReadEnabled();
    // A null id gives a null pointer, whereas an id that leads to no record gives an empty string.
    // A returned string is a new copy that the caller frees with acutDelString.
    if (m_layerId.isNull())
        return nullptr;
    return acutNewString(recordName(m_layerId).c_str());
}

AcDbObjectId AcDbEntity::layerId() const
{
    assertReadEnabled();
    return m_layerId;
}

Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean doSubents, bool allowHiddenLayer)
{
    if (newVal == nullptr)
        return Acad::eInvalidInput;
    AcDbDatabase* db = lookupDatabase(this);
    if (db == nullptr)
        return Acad::eNoDatabase;
    // The status of getAt is dropped inside the callback. A name that is not in the table shows up
    // as an id that is still null, which becomes eKeyNotFound below; es reports only whether the
    // table itself could be read.
    AcDbObjectId id;
    const Acad::ErrorStatus es = readRecord<AcDbLayerTable>(db->layerTableId(), [&](AcDbLayerTable* table)
                                                            { table->getAt(newVal, id); });
    if (es != Acad::eOk)
        return es;
    if (id.isNull())
        return Acad::eKeyNotFound;
    // The id overload does the remaining checks (record type, database, hidden layer). If the
    // table had to be opened for the lookup, it is closed again by now.
    return setLayer(id, doSubents, allowHiddenLayer);
}

Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, Adesk::Boolean /*doSubents*/,
                                       bool allowHiddenLayer)
{
    Acad::ErrorStatus es = checkRecord<AcDbLayerTableRecord>(this, newVal);
    if (es != Acad::eOk)
        return es;
    // The flag is copied out because the layer record may be closed as soon as readRecord returns.
    // A hidden layer is refused unless the caller allows it, as setPropertiesFrom and
    // setDatabaseDefaults do.
    bool hidden = false;
    es = readRecord<AcDbLayerTableRecord>(newVal,
                                          [&](AcDbLayerTableRecord* layer) { hidden = layer->isHidden(); });
    if (es != Acad::eOk)
        return es;
    if (hidden && !allowHiddenLayer)
        return Acad::eInvalidInput;
    // Write access is asserted only after the checks have passed, because the assertion also marks
    // the entity as modified; a refused layer leaves no such trace.
    assertWriteEnabled();
    m_layerId = newVal;
    return Acad::eOk;
}

// --- Linetype --------------------------------------------------------------------------------

ACHAR* AcDbEntity::linetype() const
{
    assertReadEnabled();
    if (m_linetypeId.isNull())
        return nullptr;
    return acutNewString(recordName(m_linetypeId).c_str());
}

AcDbObjectId AcDbEntity::linetypeId() const
{
    assertReadEnabled();
    return m_linetypeId;
}

Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents)
{
    if (newVal == nullptr)
        return Acad::eInvalidInput;
    AcDbDatabase* db = lookupDatabase(this);
    if (db == nullptr)
        return Acad::eNoDatabase;
    // As in setLayer, the id doubles as the search result: still null after a successful table
    // read means that the name is unknown.
    AcDbObjectId id;
    const Acad::ErrorStatus es = readRecord<AcDbLinetypeTable>(
        db->linetypeTableId(), [&](AcDbLinetypeTable* table) { table->getAt(newVal, id); });
    if (es != Acad::eOk)
        return es;
    if (id.isNull())
        return Acad::eKeyNotFound;
    return setLinetype(id, doSubents);
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, Adesk::Boolean /*doSubents*/)
{
    const Acad::ErrorStatus es = checkRecord<AcDbLinetypeTableRecord>(this, newVal);
    if (es != Acad::eOk)
        return es;
    assertWriteEnabled();
    m_linetypeId = newVal;
    return Acad::eOk;
}

double AcDbEntity::linetypeScale() const
{
    assertReadEnabled();
    return m_linetypeScale;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newVal, Adesk::Boolean /*doSubents*/)
{
    // Written as a negated comparison so that NaN is refused too: NaN > 0.0 is false, so the
    // negation is true. HUGE_VAL is positive infinity, which would pass the first test. Both
    // readers apply the same rule to the scale they read.
    if (!(newVal > 0.0) || newVal == HUGE_VAL)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_linetypeScale = newVal;
    return Acad::eOk;
}

// --- Lineweight and visibility ---------------------------------------------------------------

AcDb::LineWeight AcDbEntity::lineWeight() const
{
    assertReadEnabled();
    return m_lineWeight;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean /*doSubents*/)
{
    if (!AcDbDatabase::isValidLineWeight(newVal))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_lineWeight = newVal;
    return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const
{
    assertReadEnabled();
    return m_visibility;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, Adesk::Boolean /*doSubents*/)
{
    // An enum variable can hold other numbers through a cast, so the two permitted values are
    // tested by name. The filers store this value as a 16-bit integer and the readers accept only
    // the same two.
    if (newVal != AcDb::kVisible && newVal != AcDb::kInvisible)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_visibility = newVal;
    return Acad::eOk;
}

// --- Transparency and plot style ------------------------------------------------------------

AcCmTransparency AcDbEntity::transparency() const
{
    assertReadEnabled();
    return m_transparency;
}

Acad::ErrorStatus AcDbEntity::setTransparency(const AcCmTransparency& transparency,
                                              Adesk::Boolean /*doSubents*/)
{
    if (transparency.isInvalid())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_transparency = transparency;
    return Acad::eOk;
}

ACHAR* AcDbEntity::plotStyleName() const
{
    assertReadEnabled();
    return acutNewString(m_plotStyleName.c_str());
}

Acad::ErrorStatus AcDbEntity::setPlotStyleName(const ACHAR* newName, Adesk::Boolean /*doSubents*/)
{
    // The name is never allowed to become empty here; dwgInFields keeps the same rule and rejects
    // a file whose plot style name is empty.
    if (newName == nullptr || newName[0] == 0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_plotStyleName = newName;
    return Acad::eOk;
}

// --- Several at once -------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* entity, Adesk::Boolean doSubents)
{
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    // Through the virtual setters, so classes with sub-entities pass the values on. A layer or
    // linetype the source has and this entity cannot take (another database) is left as it is.
    const AcCmColor color = entity->color();
    // All values are copied out before the first setter runs, so the source is not read again once
    // this entity starts to change, even if both are the same object.
    const AcDbObjectId layerId = entity->layerId();
    const AcDbObjectId linetypeId = entity->linetypeId();
    const double scale = entity->linetypeScale();
    const AcDb::LineWeight weight = entity->lineWeight();
    const AcDb::Visibility visible = entity->visibility();
    const AcCmTransparency transparency = entity->transparency();
    // Read straight from the member, since plotStyleName() would return an allocated copy that has
    // to be freed.
    const std::wstring plotStyle = entity->m_plotStyleName;
    setColor(color, doSubents);
    // The id setter would refuse a null id, so a source without a layer leaves this entity's layer
    // alone. The last argument lets a hidden layer be copied. Setter results are not collected:
    // eOk does not tell whether the layer or linetype was taken.
    if (!layerId.isNull())
        setLayer(layerId, doSubents, true);
    if (!linetypeId.isNull())
        setLinetype(linetypeId, doSubents);
    setLinetypeScale(scale, doSubents);
    setLineWeight(weight, doSubents);
    setVisibility(visible, doSubents);
    setTransparency(transparency, doSubents);
    setPlotStyleName(plotStyle.c_str(), doSubents);
    return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults()
{
    setDatabaseDefaults(lookupDatabase(this));
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* db)
{
    // Without a database there are no current settings to take, and the entity keeps the values it
    // has.
    if (db == nullptr)
        return;
    // The current settings of the database go through the virtual setters with doSubents true, so
    // an override can pass them on to its sub-entities.
    setColor(db->cecolor(), true);
    // The current layer is accepted even when it is hidden; with allowHiddenLayer false the setter
    // would refuse it and the entity would keep its former layer.
    if (!db->clayer().isNull())
        setLayer(db->clayer(), true, true);
    if (!db->celtype().isNull())
        setLinetype(db->celtype(), true);
    setLinetypeScale(db->celtscale(), true);
    setLineWeight(db->celweight(), true);
    // Runs last, so a derived class sees the common properties already set and can replace them.
    subSetDatabaseDefaults(db);
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase* /*db*/) {}

// --- Drawing -------------------------------------------------------------------------------

Adesk::UInt32 AcDbEntity::subSetAttributes(AcGiDrawableTraits* traits)
{
    assertReadEnabled();
    // The flags are complete before traits is tested, so a caller that passes null still learns
    // whether the entity is invisible. An invisible entity has its traits set like a visible one;
    // only the flag differs.
    Adesk::UInt32 flags = kDrawableIsAnEntity;
    if (m_visibility == AcDb::kInvisible)
        flags |= kDrawableIsInvisible;
    if (traits == nullptr)
        return flags;
    traits->setTrueColor(m_color.entityColor());
    traits->setLayer(m_layerId);
    traits->setLineType(m_linetypeId);
    traits->setLineTypeScale(m_linetypeScale);
    traits->setLineWeight(m_lineWeight);
    return flags;
}

// --- DWG filing ------------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base class part comes first, and dwgInFields reads it first as well. Values in a DWG
    // stream carry no tags, so the two methods must keep exactly the same order and integer
    // widths.
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version stands before the data so that the reader knows which values follow. A value
    // added later belongs at the end, under a higher version, or files already written would be
    // read out of step.
    filer->writeUInt32(kEntityVersion);
    filer->writeHardPointerId(m_layerId);
    filer->writeHardPointerId(m_linetypeId);
    m_color.dwgOut(filer);
    filer->writeDouble(m_linetypeScale);
    filer->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
    filer->writeInt16(static_cast<Adesk::Int16>(m_visibility));
    filer->writeUInt32(m_transparency.serializeOut());
    filer->writeString(m_plotStyleName.c_str());
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer layout cannot be interpreted here: with kEntityVersion at 2, a version of
    // 3 returns eMakeMeProxy, which asks for the object to be kept as a proxy.
    if (version > kEntityVersion)
        return Acad::eMakeMeProxy;
    // Read whole and checked before anything is taken.
    AcDbHardPointerId layerId;
    AcDbHardPointerId linetypeId;
    AcCmColor color;
    double scale = 1.0;
    Adesk::Int16 weight = 0;
    Adesk::Int16 visible = 0;
    filer->readHardPointerId(&layerId);
    filer->readHardPointerId(&linetypeId);
    // The colour reads a group of values of its own, so it is left out once the filer has failed.
    // The single reads after it leave their outcome to the status check further down.
    if (filer->filerStatus() == Acad::eOk)
        color.dwgIn(filer);
    filer->readDouble(&scale);
    filer->readInt16(&weight);
    filer->readInt16(&visible);
    AcCmTransparency transparency;
    // These defaults stand for version 1 data, which ends after the visibility: the transparency
    // stays as constructed and the plot style is ByLayer.
    std::wstring plotStyle = L"ByLayer";
    if (version >= 2 && filer->filerStatus() == Acad::eOk)
    {
        Adesk::UInt32 packed = 0;
        ACHAR* name = nullptr;
        filer->readUInt32(&packed);
        transparency.serializeIn(packed);
        // readString allocates the text, so it is copied and then released whether or not the read
        // succeeded. A null string becomes an empty name, which the check below rejects.
        if (filer->filerStatus() == Acad::eOk && filer->readString(&name) == Acad::eOk)
            plotStyle = name != nullptr ? name : L"";
        acutDelString(name);
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Weight and visibility are checked while they are still plain integers, so the casts below
    // cannot put an undefined value into the enum members.
    if (!(scale > 0.0) || scale == HUGE_VAL || !AcDbDatabase::isValidLineWeight(weight) ||
        (visible != AcDb::kVisible && visible != AcDb::kInvisible) || transparency.isInvalid() ||
        plotStyle.empty())
    {
        // The error is also recorded in the filer, so later readers of the same object see the
        // failure too and not just the direct caller.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_layerId = layerId;
    m_linetypeId = linetypeId;
    m_color = color;
    m_linetypeScale = scale;
    m_lineWeight = static_cast<AcDb::LineWeight>(weight);
    m_visibility = static_cast<AcDb::Visibility>(visible);
    m_transparency = transparency;
    m_plotStyleName = plotStyle;
    return Acad::eOk;
}

// --- DXF filing ------------------------------------------------------------------------------

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbEntity"));
    AcDbDatabase* db = database();
    // The paper space mark is derived from the owner and written only for entities owned by the
    // paper space block. dxfInFields accepts the group but ignores its value.
    if (db != nullptr && !ownerId().isNull() && ownerId() == db->paperSpaceId())
        filer->writeInt16(AcDb::kDxfViewportVisibility, 1);
    const std::wstring layerName = recordName(m_layerId);
    // An entity without a usable layer is written on layer "0", so the layer group is present in
    // each entity written.
    filer->writeString(AcDb::kDxfLayerName, layerName.empty() ? ACRX_T("0") : layerName.c_str());
    if (!m_linetypeId.isNull())
        filer->writeString(AcDb::kDxfLinetypeName, recordName(m_linetypeId).c_str());
    m_color.dxfOut(filer);
    filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(m_lineWeight));
    // Scale and visibility are left out at their defaults. This works because the locals in
    // dxfInFields start at the same values, 1.0 and kVisible; changing a default on one side alone
    // would alter entities on a round trip.
    if (m_linetypeScale != 1.0)
        filer->writeDouble(AcDb::kDxfLinetypeScale, m_linetypeScale);
    // The number has to equal kInvisible, since the reader compares the group value with the enum.
    if (m_visibility == AcDb::kInvisible)
        filer->writeInt16(AcDb::kDxfVisibility, 1);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The groups of the entity part in any order, up to the first other group. Absent groups
    // take the defaults; names are looked up in the filer's database (else the entity's or
    // the working one).
    std::wstring layerName;
    std::wstring linetypeName;
    // Tells an absent linetype group from one with an empty name: an empty linetype name is still
    // looked up and can fail, whereas an empty layer name counts as no layer group at all.
    bool haveLinetype = false;
    AcCmColor color;
    bool haveTrueColor = false;
    Adesk::Int16 colorIndex = 256;
    Adesk::Int32 rgb = 0;
    std::wstring colorKey;
    double scale = 1.0;
    Adesk::Int16 weight = AcDb::kLnWtByLayer;
    Adesk::Int16 visible = AcDb::kVisible;
    // Stores one group and answers whether it belongs to this part; false for a foreign code ends
    // the part. Nothing is validated here, because groups may come in any order and some checks
    // need two of them. A repeated group overwrites the earlier one.
    auto take = [&](const resbuf& item)
    {
        const int code = item.restype;
        bool taken = true;
        switch (code)
        {
        case AcDb::kDxfViewportVisibility: // paper space: follows from the owner
            break;
        case AcDb::kDxfLayerName:
            layerName = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            break;
        case AcDb::kDxfLinetypeName:
            linetypeName = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            haveLinetype = true;
            break;
        case AcDb::kDxfColor:
            colorIndex = item.resval.rint;
            break;
        case AcDb::kDxfColorRGB:
            rgb = item.resval.rlong;
            haveTrueColor = true;
            break;
        case AcDb::kDxfColorName:
            colorKey = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            break;
        case AcDb::kDxfLineWeight:
            weight = item.resval.rint;
            break;
        case AcDb::kDxfLinetypeScale:
            scale = item.resval.rreal;
            break;
        case AcDb::kDxfVisibility:
            visible = item.resval.rint;
            break;
        default:
            taken = false;
            break;
        }
        return taken;
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbEntity"), take);
    if (es != Acad::eOk)
        return es;

    // A true colour takes precedence, and the index is then not even range-checked. The value
    // packs red, green and blue from the high byte down: 0xFF8000 gives red 255, green 128, blue
    // 0. Without it the index applies, 256 (ByLayer) if no colour group came.
    if (haveTrueColor)
        color.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 0xFF),
                     static_cast<Adesk::UInt8>((rgb >> 8) & 0xFF), static_cast<Adesk::UInt8>(rgb & 0xFF));
    else if (colorIndex < 0 || colorIndex > 256 ||
             color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex)) != Acad::eOk)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: colour index %d out of range"),
                               static_cast<int>(colorIndex));
    // A colour name counts only together with an RGB value; on its own it is passed over without
    // an error.
    if (haveTrueColor && !colorKey.empty() && color.setNamesFromDictionaryKey(colorKey.c_str()) != Acad::eOk)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: bad colour name %ls"),
                               colorKey.c_str());
    if (!(scale > 0.0) || scale == HUGE_VAL)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: linetype scale must be positive"));
    if (!AcDbDatabase::isValidLineWeight(weight))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid lineweight %d"),
                               static_cast<int>(weight));
    if (visible != AcDb::kVisible && visible != AcDb::kInvisible)
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid visibility %d"),
                               static_cast<int>(visible));

    // The filer's database comes first because an entity being read may not belong to a database
    // yet.
    AcDbDatabase* db = filer->database() != nullptr ? filer->database() : lookupDatabase(this);
    AcDbObjectId layerId;
    AcDbObjectId linetypeId;
    // A database is needed only to resolve names, so data with neither a layer nor a linetype can
    // be read without one.
    if (!layerName.empty() || haveLinetype)
    {
        if (db == nullptr)
            return filer->setError(Acad::eNoDatabase, ACRX_T("\nError: no database for the layer %ls"),
                                   layerName.c_str());
        if (!layerName.empty())
        {
            // The returned status is not needed: a table that cannot be read leaves the id null
            // just as an unknown name does, and both end as an unknown layer error.
            readRecord<AcDbLayerTable>(db->layerTableId(), [&](AcDbLayerTable* table)
                                       { table->getAt(layerName.c_str(), layerId); });
            if (layerId.isNull())
                return filer->setError(Acad::eKeyNotFound, ACRX_T("\nError: unknown layer %ls"),
                                       layerName.c_str());
        }
        if (haveLinetype)
        {
            readRecord<AcDbLinetypeTable>(db->linetypeTableId(), [&](AcDbLinetypeTable* table)
                                          { table->getAt(linetypeName.c_str(), linetypeId); });
            if (linetypeId.isNull())
                return filer->setError(Acad::eKeyNotFound, ACRX_T("\nError: unknown linetype %ls"),
                                       linetypeName.c_str());
        }
    }
    // An absent layer or linetype group stores a null id here, replacing what the entity had. On
    // output a null layer is written as "0" and a null linetype is omitted.
    m_layerId = layerId;
    m_linetypeId = linetypeId;
    m_color = color;
    m_linetypeScale = scale;
    m_lineWeight = static_cast<AcDb::LineWeight>(weight);
    m_visibility = static_cast<AcDb::Visibility>(visible);
    return Acad::eOk;
}

// --- Listing ------------------------------------------------------------------------------------

// The common header every entity's listing starts with: its DXF name, layer, space and handle,
// then the properties that are not ByLayer.
void AcDbEntity::subList() const
{
    assertReadEnabled();
    // A class registered without a DXF name is listed under its class name.
    const ACHAR* dxfName = isA()->dxfName() != nullptr ? isA()->dxfName() : isA()->name();
    const std::wstring layerName = recordName(m_layerId);
    // The name is right-aligned in 18 columns and followed by two spaces, so "Layer:" starts after
    // 20 columns. The lines below print an empty string 20 wide to begin at the same place.
    vdhost::dbListPrintf(L"\n%18s  Layer: \"%s\"", dxfName, layerName.empty() ? L"0" : layerName.c_str());
    AcDbDatabase* db = database();
    // An entity without a database or an owner is listed as being in model space.
    const bool paper = db != nullptr && !ownerId().isNull() && ownerId() == db->paperSpaceId();
    vdhost::dbListPrintf(L"\n%20sSpace: %s", L"", paper ? L"Paper space" : L"Model space");
    if (db != nullptr)
    {
        AcDbHandle handle;
        getAcDbHandle(handle);
        // Room for the 16 hexadecimal digits of a 64-bit handle and the terminating zero.
        ACHAR text[17] = {};
        handle.getIntoAsciiBuffer(text, 17);
        vdhost::dbListPrintf(L"\n%20sHandle = %s", L"", text);
    }
    // The second test lists an RGB colour whatever index it reports; the index alone would hide
    // one that reads 256.
    if (m_color.colorIndex() != 256 || m_color.isByColor())
    {
        if (m_color.isByBlock())
            vdhost::dbListPrintf(L"\n%20sColor: BYBLOCK", L"");
        else if (m_color.isByColor())
            vdhost::dbListPrintf(L"\n%20sColor: %d,%d,%d", L"", m_color.red(), m_color.green(),
                                 m_color.blue());
        else
            vdhost::dbListPrintf(L"\n%20sColor: %d", L"", static_cast<int>(m_color.colorIndex()));
    }
    if (!m_linetypeId.isNull())
    {
        const std::wstring name = recordName(m_linetypeId);
        if (name != L"ByLayer" && name != L"BYLAYER")
            vdhost::dbListPrintf(L"\n%20sLinetype: \"%s\"", L"", name.c_str());
    }
    if (m_lineWeight != AcDb::kLnWtByLayer)
    {
        // ByBlock and Default are negative markers and not widths, so they are handled before the
        // division. Real weights are hundredths of a millimetre: 25 is listed as 0.25 mm.
        if (m_lineWeight == AcDb::kLnWtByBlock)
            vdhost::dbListPrintf(L"\n%20sLineweight: BYBLOCK", L"");
        else if (m_lineWeight == AcDb::kLnWtByLwDefault)
            vdhost::dbListPrintf(L"\n%20sLineweight: Default", L"");
        else
            vdhost::dbListPrintf(L"\n%20sLineweight: %.2f mm", L"", static_cast<int>(m_lineWeight) / 100.0);
    }
    if (m_linetypeScale != 1.0)
        vdhost::dbListPrintf(L"\n%20sLinetype scale: %g", L"", m_linetypeScale);
    if (m_visibility == AcDb::kInvisible)
        vdhost::dbListPrintf(L"\n%20sInvisible", L"");
}

// --- Opening ---------------------------------------------------------------------------------

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& entity, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErasedEntity)
{
    // Cleared first, so the caller gets a null pointer on every failure and cannot go on using an
    // old one.
    entity = nullptr;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, mode, openErasedEntity);
    if (es != Acad::eOk)
        return es;
    entity = AcDbEntity::cast(object);
    if (entity == nullptr)
    {
        // The object was opened successfully but the caller never receives it, so it has to be
        // closed here or it would stay open. On success the caller does the closing.
        object->close();
        return Acad::eNotAnEntity;
    }
    return Acad::eOk;
}
