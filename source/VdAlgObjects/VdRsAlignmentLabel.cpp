/*
 * Keeps one alignment label as a value: the kind of its anchor, the fields that anchor uses, its
 * texts, dragged position and rotation. A constructor or one of the anchor setters picks the kind,
 * and accessors reach the single fields behind a read or write check. Ids are stored as given and
 * tested only when alignment(), profile1() or profile2() is asked, by opening the object for a
 * moment. dwgOutFields and readFields must agree field for field and in order; readFields also
 * takes the shorter version-1 record, whose kinds go through renumberedKind.
 */
#include "VdRsAlignmentLabel.h"

#include "VdDbStyleEntity.h"
#include "VdStConstants.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/acrxRegistry.h"

#include <cmath>

namespace vdRsAlignmentLabel
{
// The alignment's class, looked up by name (the label does not link against the entity's
// code); not kept, since the class object goes when its module unloads.
AcRxClass* alignmentClass()
{
    AcRxDictionary* classes = acrxClassDictionary;
    return classes != nullptr ? AcRxClass::cast(classes->at(ACRX_T("VdDbAlignment"))) : nullptr;
}

// The kinds of a version-1 record in the present numbering.
VdAg::StyleType renumberedKind(int kind)
{
    // The old and new numberings overlap, so the byte alone does not tell the kind: 38 was a curve
    // in version 1 and is a station-offset point now. Only a kind read from a version-1 record may
    // come here; a present one would be turned into another kind.
    switch (kind)
    {
    case 36:
        return VdAg::kStyleLabelSO;
    case 37:
        return VdAg::kStyleLabelTangent;
    case 38:
        return VdAg::kStyleLabelCurve;
    case 39:
        return VdAg::kStyleLabelSpiral;
    // Other numbers mean the same in both numberings and pass unchanged, for example 34 for a PI.
    // A number that the enumeration does not name passes too.
    default:
        return static_cast<VdAg::StyleType>(kind);
    }
}
} // namespace vdRsAlignmentLabel

// The undefined point replaces the member's default of (0, 0), which would read as a label dragged
// to the origin.
VdRsAlignmentLabel::VdRsAlignmentLabel(AcDbObject* owner)
    : VdRsLabel(owner), m_ptDraggedPosition(g_ptUndefined2d)
{
}

VdRsAlignmentLabel::VdRsAlignmentLabel(const AcDbObjectId& style, int indexPI, const AcDbObjectId& alignment)
    : VdRsLabel(nullptr), m_eType(VdAg::kStyleLabelPI), m_idAlignment(alignment), m_nIndexPI(indexPI)
{
    // The style is kept by the VdRsLabel part, so it cannot stand in the initializer list with
    // this class's own fields.
    setStyleId(style);
}

// The dragged position starts on the point itself. A later setPointSO or setPosition moves only
// the point and leaves the dragged position where it was.
VdRsAlignmentLabel::VdRsAlignmentLabel(const AcDbObjectId& style, const AcGePoint2d& point, int fixedXY)
    : VdRsLabel(nullptr), m_eType(VdAg::kStyleLabelSO), m_ptPosition(point), m_nFixedXY(fixedXY),
      m_ptDraggedPosition(point)
{
    setStyleId(style);
}

VdRsAlignmentLabel::VdRsAlignmentLabel(VdAg::StyleType type, const AcDbObjectId& style, long entityNumber,
                                       double entityParam)
    : VdRsLabel(nullptr), m_eType(type), m_nEntityNumber(entityNumber), m_dEntityParam(entityParam)
{
    setStyleId(style);
}

VdRsAlignmentLabel::VdRsAlignmentLabel(const AcDbObjectId& style, double station,
                                       const AcDbObjectId& alignment, const AcDbObjectId& profile1,
                                       const AcDbObjectId& profile2)
    : VdRsLabel(nullptr), m_eType(VdAg::kStyleLabelPointOn), m_dStation(station), m_idAlignment(alignment),
      m_idProfile1(profile1), m_idProfile2(profile2)
{
    setStyleId(style);
}

VdRsAlignmentLabel::VdRsAlignmentLabel(const VdRsAlignmentLabel& source) : VdRsLabel(nullptr)
{
    *this = source;
}

// The label set that holds the target is left alone, so a label assigned to in place stays in its
// set. The number is copied, however, and may then equal that of another label there.
VdRsAlignmentLabel& VdRsAlignmentLabel::operator=(const VdRsAlignmentLabel& source)
{
    if (this != &source)
    {
        VdRsLabel::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsAlignmentLabel::~VdRsAlignmentLabel() = default;

// Lists the filed fields by hand: a field added to the class must be added here as well as to
// dwgOutFields and readFields, or copies lose it without notice.
void VdRsAlignmentLabel::copyFields(const VdRsAlignmentLabel& source)
{
    m_nNumber = source.m_nNumber;
    m_eType = source.m_eType;
    m_ptPosition = source.m_ptPosition;
    m_nFixedXY = source.m_nFixedXY;
    m_nEntityNumber = source.m_nEntityNumber;
    m_dEntityParam = source.m_dEntityParam;
    m_strName = source.m_strName;
    m_strDescription = source.m_strDescription;
    m_ptDraggedPosition = source.m_ptDraggedPosition;
    m_dRotation = source.m_dRotation;
    m_dStation = source.m_dStation;
    m_idAlignment = source.m_idAlignment;
    m_idProfile1 = source.m_idProfile1;
    m_idProfile2 = source.m_idProfile2;
    m_nIndexPI = source.m_nIndexPI;
}

// The anchor setters change only the fields of their own kind, and those of the former anchor
// stay. A label moved from element 5 to a PI still answers 5 from entityNumber(), so callers must
// look at type() before they use an anchor field.
void VdRsAlignmentLabel::setAlignmentPI(const AcDbObjectId& style, int indexPI, const AcDbObjectId& alignment)
{
    assertWriteEnabled();
    m_eType = VdAg::kStyleLabelPI;
    setStyleId(style);
    m_nIndexPI = indexPI;
    m_idAlignment = alignment;
}

// Here the station is the x of the position; m_dStation belongs to the point-on kind and is not
// touched.
void VdRsAlignmentLabel::setPointSO(const AcDbObjectId& style, const AcGePoint2d& point, int fixedXY)
{
    assertWriteEnabled();
    m_eType = VdAg::kStyleLabelSO;
    setStyleId(style);
    m_ptPosition = point;
    m_nFixedXY = fixedXY;
}

// The type is stored as given, without a check that it is one of the element kinds.
void VdRsAlignmentLabel::setEntity(VdAg::StyleType type, const AcDbObjectId& style, long entityNumber,
                                   double entityParam)
{
    assertWriteEnabled();
    m_eType = type;
    setStyleId(style);
    m_nEntityNumber = entityNumber;
    m_dEntityParam = entityParam;
}

// The station goes to m_dStation and not into the position, unlike in setPointSO. Null profile ids
// are accepted and mean that no profile is shown.
void VdRsAlignmentLabel::setPointOn(const AcDbObjectId& style, double station, const AcDbObjectId& alignment,
                                    const AcDbObjectId& profile1, const AcDbObjectId& profile2)
{
    assertWriteEnabled();
    m_eType = VdAg::kStyleLabelPointOn;
    setStyleId(style);
    m_dStation = station;
    m_idAlignment = alignment;
    m_idProfile1 = profile1;
    m_idProfile2 = profile2;
}

int VdRsAlignmentLabel::number() const
{
    assertReadEnabled();
    return m_nNumber;
}

VdAg::StyleType VdRsAlignmentLabel::type() const
{
    assertReadEnabled();
    return m_eType;
}

CString VdRsAlignmentLabel::name() const
{
    assertReadEnabled();
    return m_strName;
}

void VdRsAlignmentLabel::setName(const CString& name)
{
    assertWriteEnabled();
    if (m_strName.Compare(name) != 0)
        m_strName = name;
}

CString VdRsAlignmentLabel::description() const
{
    assertReadEnabled();
    return m_strDescription;
}

void VdRsAlignmentLabel::setDescription(const CString& description)
{
    assertWriteEnabled();
    m_strDescription = description;
}

AcGePoint2d VdRsAlignmentLabel::position() const
{
    assertReadEnabled();
    return m_ptPosition;
}

void VdRsAlignmentLabel::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_ptPosition = position;
}

AcGePoint2d VdRsAlignmentLabel::draggedPosition() const
{
    assertReadEnabled();
    return m_ptDraggedPosition;
}

void VdRsAlignmentLabel::setDraggedPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_ptDraggedPosition = position;
}

int VdRsAlignmentLabel::isFixedXY() const
{
    assertReadEnabled();
    return m_nFixedXY;
}

void VdRsAlignmentLabel::setFixedXY(int fixedXY)
{
    assertWriteEnabled();
    m_nFixedXY = fixedXY;
}

double VdRsAlignmentLabel::rotation() const
{
    assertReadEnabled();
    return m_dRotation;
}

void VdRsAlignmentLabel::setRotation(double rotation)
{
    assertWriteEnabled();
    m_dRotation = rotation;
}

// Always of length 1 up to rounding: rotation 0 gives (1, 0), and a quarter turn, pi/2, gives (0,
// 1).
AcGeVector2d VdRsAlignmentLabel::direction() const
{
    assertReadEnabled();
    return AcGeVector2d(std::cos(m_dRotation), std::sin(m_dRotation));
}

long VdRsAlignmentLabel::entityNumber() const
{
    assertReadEnabled();
    return m_nEntityNumber;
}

void VdRsAlignmentLabel::setEntityNumber(long number)
{
    assertWriteEnabled();
    m_nEntityNumber = number;
}

double VdRsAlignmentLabel::entityParam() const
{
    assertReadEnabled();
    return m_dEntityParam;
}

void VdRsAlignmentLabel::setEntityParam(double param)
{
    assertWriteEnabled();
    m_dEntityParam = param;
}

double VdRsAlignmentLabel::station() const
{
    assertReadEnabled();
    return m_dStation;
}

void VdRsAlignmentLabel::setStation(double station)
{
    assertWriteEnabled();
    m_dStation = station;
}

// Opens the object on every call, so the answer follows the drawing: an alignment erased after the
// label was placed gives the null id, and its id is returned again once the erasure is undone.
AcDbObjectId VdRsAlignmentLabel::alignment() const
{
    assertReadEnabled();
    if (m_idAlignment.isNull())
        return m_idAlignment;
    AcDbObject* object = nullptr;
    const Acad::ErrorStatus es = acdbOpenAcDbObject(object, m_idAlignment, AcDb::kForRead);
    if (es == Acad::eOk)
    {
        // The class is null while no class of that name is registered; then nothing counts as an
        // alignment, even if the object opened.
        const AcRxClass* cls = vdRsAlignmentLabel::alignmentClass();
        const bool isAlignment = cls != nullptr && object->isKindOf(cls);
        // Closed before either result is returned; an object left open for read would refuse later
        // opens for write.
        object->close();
        return isAlignment ? m_idAlignment : AcDbObjectId::kNull;
    }
    // Open elsewhere for write or in its notification: the alignment is there.
    if (es == Acad::eWasOpenForWrite || es == Acad::eWasOpenForNotify)
        return m_idAlignment;
    return AcDbObjectId::kNull;
}

void VdRsAlignmentLabel::setAlignment(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idAlignment = id;
}

namespace vdRsAlignmentLabel
{
// The typed open also checks the class, so an object that is no VdDbStyleEntity fails here like an
// erased one. Only a successful open has to be closed.
AcDbObjectId checkedProfile(const AcDbObjectId& id)
{
    if (id.isNull())
        return id;
    VdDbStyleEntity* profile = nullptr;
    if (acdbOpenObject(profile, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    profile->close();
    return id;
}
} // namespace vdRsAlignmentLabel

AcDbObjectId VdRsAlignmentLabel::profile1() const
{
    assertReadEnabled();
    return vdRsAlignmentLabel::checkedProfile(m_idProfile1);
}

void VdRsAlignmentLabel::setProfile1(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProfile1 = id;
}

AcDbObjectId VdRsAlignmentLabel::profile2() const
{
    assertReadEnabled();
    return vdRsAlignmentLabel::checkedProfile(m_idProfile2);
}

void VdRsAlignmentLabel::setProfile2(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProfile2 = id;
}

int VdRsAlignmentLabel::indexPI() const
{
    assertReadEnabled();
    return m_nIndexPI;
}

void VdRsAlignmentLabel::setIndexPI(int index)
{
    assertWriteEnabled();
    m_nIndexPI = index;
}

void VdRsAlignmentLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    VdRsLabel::drawLabel(context, style, labelled);
}

// The base part goes first, ahead of this class's version, and readFields takes them in the same
// order. The later writes are not checked one by one, since the filer's status at the end tells
// whether one failed.
Acad::ErrorStatus VdRsAlignmentLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    filer->writeInt32(m_nNumber);
    // One byte holds the kind, so its number must stay at 255 or below; the present ones, 34 to
    // 43, fit.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_eType));
    filer->writePoint2d(m_ptPosition);
    // Only zero or non-zero survives filing: a flag of 5 is written as true and comes back as 1.
    filer->writeBoolean(m_nFixedXY != 0);
    filer->writeInt32(static_cast<Adesk::Int32>(m_nEntityNumber));
    filer->writeDouble(m_dEntityParam);
    filer->writeString(m_strName);
    filer->writeString(m_strDescription);
    filer->writePoint2d(m_ptDraggedPosition);
    filer->writeDouble(m_dRotation);
    filer->writeDouble(m_dStation);
    // Soft pointers let the ids be translated when the drawing is copied or inserted, without
    // making the label the owner of what they name.
    filer->writeSoftPointerId(m_idAlignment);
    filer->writeSoftPointerId(m_idProfile1);
    filer->writeSoftPointerId(m_idProfile2);
    filer->writeInt32(m_nIndexPI);
    return filer->filerStatus();
}

// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsAlignmentLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified names switch off virtual dispatch, so reader and writer are both this class's
    // own and handle the same fields even if a derived class overrides the filing.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsAlignmentLabel::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsAlignmentLabel::dwgOutFields(out); });
}

// Overwrites the fields one after another as they arrive, so a failure midway leaves a mix of old
// and new values. Call it only through dwgInFields.
Acad::ErrorStatus VdRsAlignmentLabel::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = VdRsLabel::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Tested before anything further is read, as the layout behind a newer version number is
    // unknown here.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 has no fields of this class after its number, so the label keeps what it held.
    if (version == 0)
        return filer->filerStatus();

    // Integers, flags and ids pass through a local and are stored only when their own read
    // succeeded. The local also bridges the filed width and the member's type.
    Adesk::Int32 number = 0;
    if (filer->readInt32(&number) == Acad::eOk)
        m_nNumber = number;
    Adesk::UInt8 type = 0;
    // In a version-1 record the byte 37 becomes kStyleLabelTangent; from version 2 on the byte is
    // the kind itself.
    if (filer->readUInt8(&type) == Acad::eOk)
        m_eType =
            version == 1 ? vdRsAlignmentLabel::renumberedKind(type) : static_cast<VdAg::StyleType>(type);
    filer->readPoint2d(&m_ptPosition);
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nFixedXY = flag ? 1 : 0;
    Adesk::Int32 entityNumber = 0;
    if (filer->readInt32(&entityNumber) == Acad::eOk)
        m_nEntityNumber = entityNumber;
    filer->readDouble(&m_dEntityParam);
    // Reading on would take bytes that belong to whatever the drawing filed after this record.
    if (version == 1)
        return filer->filerStatus();

    m_strName = vdstReadString(filer);
    m_strDescription = vdstReadString(filer);
    filer->readPoint2d(&m_ptDraggedPosition);
    filer->readDouble(&m_dRotation);
    filer->readDouble(&m_dStation);
    // One local serves three ids in turn. Since each is stored only after its own successful read,
    // a failed read cannot hand the alignment's id to a profile.
    AcDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) == Acad::eOk)
        m_idAlignment = id;
    if (filer->readSoftPointerId(&id) == Acad::eOk)
        m_idProfile1 = id;
    if (filer->readSoftPointerId(&id) == Acad::eOk)
        m_idProfile2 = id;
    Adesk::Int32 indexPI = 0;
    if (filer->readInt32(&indexPI) == Acad::eOk)
        m_nIndexPI = indexPI;
    return filer->filerStatus();
}

// Opens nothing, so it still names the alignment when alignment() answers null because the object
// is erased or of another class.
AcDbObjectId VdRsAlignmentLabel::storedAlignment() const
{
    assertReadEnabled();
    return m_idAlignment;
}
