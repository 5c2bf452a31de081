// The generator record: fields, minors, copying, filing and the overrides of single labels.

#include "VdRsProfileGenerator.h"

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdPfConstants.h"
#include "VdRsProfileLabel.h"
#include "VdRsProfilePVI.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"

namespace vdRsProfileGenerator
{
// The overrides get their table at construction.
constexpr std::size_t kOverrideBuckets = 1000;

// Only a major generator holds minors; a stream nesting records deeper than this is damaged
// (and would otherwise exhaust the stack).
constexpr int kMaxMinorDepth = 8;

// Reads one boolean into the 0 or 1 that the int flags hold. A failed read returns the caller's
// current value, so the flag keeps what it had instead of falling to 0.
int readFlag(AcDbDwgFiler* filer, int current)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return current;
    return flag ? 1 : 0;
}

// The counterpart of readFlag for hard pointer ids: a failed read hands back the id passed in, so
// a style reference is not replaced by null.
AcDbObjectId readHard(AcDbDwgFiler* filer, const AcDbObjectId& current)
{
    AcDbHardPointerId id;
    if (filer->readHardPointerId(&id) != Acad::eOk)
        return current;
    return id;
}
} // namespace vdRsProfileGenerator

VdRsProfileGenerator::VdRsProfileGenerator(AcDbObject* owner) : VdRsLabelGenerator(owner)
{
    // Minors are built by this same constructor, so a major with three minors reserves four such
    // tables.
    m_overrideLabels.reserve(vdRsProfileGenerator::kOverrideBuckets);
}

// Delegates first, so that the members are initialised and the override table exists before the
// assignment, which deletes the target's minors and therefore needs a valid m_minors.
VdRsProfileGenerator::VdRsProfileGenerator(const VdRsProfileGenerator& source) : VdRsProfileGenerator()
{
    *this = source;
}

// Copies the settings and makes deep copies of the minors, recursively through the copy
// constructor. The target's m_pMajor and override labels are not touched, so a copied minor learns
// its major only from minorAppend, and a fresh copy starts without overrides.
VdRsProfileGenerator& VdRsProfileGenerator::operator=(const VdRsProfileGenerator& source)
{
    // Without this test a self-assignment would replace the minors by copies and leave pointers
    // obtained from minorAt dangling.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsLabelGenerator::operator=(source);
    m_eGeneratorType = source.m_eGeneratorType;
    m_dReserved = source.m_dReserved;
    // Takes the stored id and not profile(), so an id that cannot be opened at the moment is still
    // carried over.
    m_idProfile = source.m_idProfile;
    m_strStationDataName = source.m_strStationDataName;
    m_eDimensionType = source.m_eDimensionType;
    m_dDimensionValue = source.m_dDimensionValue;
    // The source may be one of this generator's own minors' ancestors' copies; copy first.
    AcArray<VdRsProfileGenerator*> copies;
    for (const VdRsProfileGenerator* minor : source.m_minors)
        copies.append(new VdRsProfileGenerator(*minor));
    deleteMinors();
    for (VdRsProfileGenerator* copy : copies)
        minorAppend(copy);
    m_nWorkPointStart = source.m_nWorkPointStart;
    m_nWorkPointEnd = source.m_nWorkPointEnd;
    m_nWorkPointKilometre = source.m_nWorkPointKilometre;
    m_nWorkPointStationMajor = source.m_nWorkPointStationMajor;
    m_nWorkPointStationMinor = source.m_nWorkPointStationMinor;
    m_nWorkPointPVIProfile1 = source.m_nWorkPointPVIProfile1;
    m_nWorkPointPVIProfile2 = source.m_nWorkPointPVIProfile2;
    m_nWorkPointVGProfile1 = source.m_nWorkPointVGProfile1;
    m_nWorkPointVGProfile2 = source.m_nWorkPointVGProfile2;
    m_nWorkPointStationData = source.m_nWorkPointStationData;
    m_nWorkPointIntersect = source.m_nWorkPointIntersect;
    m_nWorkPointExtremumProfile1 = source.m_nWorkPointExtremumProfile1;
    m_nWorkPointExtremumProfile2 = source.m_nWorkPointExtremumProfile2;
    m_nUseWorkElevationStyles = source.m_nUseWorkElevationStyles;
    m_idStylePositive = source.m_idStylePositive;
    m_idStyleNegative = source.m_idStyleNegative;
    m_idStyleZero = source.m_idStyleZero;
    m_nShowPVILabelInCurve = source.m_nShowPVILabelInCurve;
    return *this;
}

// The generator owns its minors, and deleting one deletes that minor's own minors in turn.
VdRsProfileGenerator::~VdRsProfileGenerator()
{
    for (VdRsProfileGenerator* minor : m_minors)
        delete minor;
}

// Emptying the array after the deletes matters: the destructor walks m_minors again and would free
// the same objects twice. Pointers obtained earlier from minorAt are dead after this call.
void VdRsProfileGenerator::deleteMinors()
{
    for (VdRsProfileGenerator* minor : m_minors)
        delete minor;
    m_minors.removeAll();
}

// Hands the owner down the whole tree, since each minor passes it on to its own minors.
// minorAppend relies on this when a minor that already has minors joins.
void VdRsProfileGenerator::setOwnerDbObject(AcDbObject* owner)
{
    VdRsLabelGenerator::setOwnerDbObject(owner);
    for (VdRsProfileGenerator* minor : m_minors)
        minor->setOwnerDbObject(owner);
}

VdRsProfileGenerator::GeneratorType VdRsProfileGenerator::generatorType() const
{
    assertReadEnabled();
    return m_eGeneratorType;
}

// The type decides the name given by generatorName and the point computed by gripAnchor. Changing
// it leaves stored overrides in place, still keyed by their old numbers.
void VdRsProfileGenerator::setGeneratorType(GeneratorType type)
{
    assertWriteEnabled();
    m_eGeneratorType = type;
}

VdRsProfileGenerator::DimensionType VdRsProfileGenerator::dimensionType() const
{
    assertReadEnabled();
    return m_eDimensionType;
}

void VdRsProfileGenerator::setDimensionType(DimensionType type)
{
    assertWriteEnabled();
    m_eDimensionType = type;
}

double VdRsProfileGenerator::dimensionValue() const
{
    assertReadEnabled();
    return m_dDimensionValue;
}

void VdRsProfileGenerator::setDimensionValue(double value)
{
    assertWriteEnabled();
    m_dDimensionValue = value;
}

CString VdRsProfileGenerator::stationDataName() const
{
    assertReadEnabled();
    return m_strStationDataName;
}

void VdRsProfileGenerator::setStationDataName(const CString& name)
{
    assertWriteEnabled();
    m_strStationDataName = name;
}

// Returns the stored id only if it opens for read as a VdDbProfile at this moment. An erased
// object, one of another class or one that is open for write elsewhere gives null. The member
// itself is not cleared, so a later call can succeed again, and copying and filing still use the
// stored id.
AcDbObjectId VdRsProfileGenerator::profile() const
{
    assertReadEnabled();
    if (m_idProfile.isNull())
        return m_idProfile;
    AcDbObjectPointer<VdDbProfile> other(m_idProfile, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return m_idProfile;
}

// Accepts the id unchecked; the test is made on each call of profile().
void VdRsProfileGenerator::setProfile(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProfile = id;
}

// clang-format off
#define VD_PROFILE_GENERATOR_FIELD(TYPE, NAME, SETTER, MEMBER)                                               \
    TYPE VdRsProfileGenerator::NAME() const                                                                  \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return MEMBER;                                                                                       \
    }                                                                                                        \
    void VdRsProfileGenerator::SETTER(TYPE value)                                                            \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        MEMBER = value;                                                                                      \
    }
// clang-format on

VD_PROFILE_GENERATOR_FIELD(int, workPointStart, setWorkPointStart, m_nWorkPointStart)
VD_PROFILE_GENERATOR_FIELD(int, workPointEnd, setWorkPointEnd, m_nWorkPointEnd)
VD_PROFILE_GENERATOR_FIELD(int, workPointKilometre, setWorkPointKilometre, m_nWorkPointKilometre)
VD_PROFILE_GENERATOR_FIELD(int, workPointStationMajor, setWorkPointStationMajor, m_nWorkPointStationMajor)
VD_PROFILE_GENERATOR_FIELD(int, workPointStationMinor, setWorkPointStationMinor, m_nWorkPointStationMinor)
VD_PROFILE_GENERATOR_FIELD(int, workPointPVIProfile1, setWorkPointPVIProfile1, m_nWorkPointPVIProfile1)
VD_PROFILE_GENERATOR_FIELD(int, workPointPVIProfile2, setWorkPointPVIProfile2, m_nWorkPointPVIProfile2)
VD_PROFILE_GENERATOR_FIELD(int, workPointVGProfile1, setWorkPointVGProfile1, m_nWorkPointVGProfile1)
VD_PROFILE_GENERATOR_FIELD(int, workPointVGProfile2, setWorkPointVGProfile2, m_nWorkPointVGProfile2)
VD_PROFILE_GENERATOR_FIELD(int, workPointStationData, setWorkPointStationData, m_nWorkPointStationData)
VD_PROFILE_GENERATOR_FIELD(int, workPointIntersect, setWorkPointIntersect, m_nWorkPointIntersect)
VD_PROFILE_GENERATOR_FIELD(int, workPointExtremumProfile1, setWorkPointExtremumProfile1, m_nWorkPointExtremumProfile1)
VD_PROFILE_GENERATOR_FIELD(int, workPointExtremumProfile2, setWorkPointExtremumProfile2, m_nWorkPointExtremumProfile2)
VD_PROFILE_GENERATOR_FIELD(int, useWorkElevationStyles, setUseWorkElevationStyles, m_nUseWorkElevationStyles)
VD_PROFILE_GENERATOR_FIELD(int, showPVILabelInCurve, setShowPVILabelInCurve, m_nShowPVILabelInCurve)

#undef VD_PROFILE_GENERATOR_FIELD

AcDbObjectId VdRsProfileGenerator::stylePositive() const
{
    assertReadEnabled();
    // Unlike profile(), the three style getters return the id as stored, without trying to open
    // it.
    return m_idStylePositive;
}

void VdRsProfileGenerator::setStylePositive(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idStylePositive = id;
}

AcDbObjectId VdRsProfileGenerator::styleNegative() const
{
    assertReadEnabled();
    return m_idStyleNegative;
}

void VdRsProfileGenerator::setStyleNegative(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idStyleNegative = id;
}

AcDbObjectId VdRsProfileGenerator::styleZero() const
{
    assertReadEnabled();
    return m_idStyleZero;
}

void VdRsProfileGenerator::setStyleZero(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idStyleZero = id;
}

// Counts direct minors only, not those nested below them.
int VdRsProfileGenerator::minorCount() const
{
    assertReadEnabled();
    return m_minors.length();
}

// The index must lie in 0 to minorCount() - 1; it is not checked here. The generator keeps
// ownership, so the caller must not delete the result.
VdRsProfileGenerator* VdRsProfileGenerator::minorAt(int index) const
{
    assertReadEnabled();
    return m_minors[index];
}

// Takes ownership of a non-null minor allocated with new, which must not belong to another
// generator, since both would delete it. The owner is passed to the minor's whole subtree, and
// m_pMajor is set to this generator.
void VdRsProfileGenerator::minorAppend(VdRsProfileGenerator* minor)
{
    assertWriteEnabled();
    minor->setOwnerDbObject(ownerDbObject());
    minor->m_pMajor = this;
    m_minors.append(minor);
}

// Deletes the minor and closes the gap, so later minors move down by one: after removing index 1
// of 3, the former index 2 is at 1. A loop that removes several should run from the end.
void VdRsProfileGenerator::minorRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_minors[index];
    m_minors.removeAt(index);
}

CString VdRsProfileGenerator::generatorName() const
{
    assertReadEnabled();
    switch (m_eGeneratorType)
    {
    case kStationMajor: return g_strPfGeneratorMajorStations;
    case kStationMinor: return g_strAgGeneratorMinorIndent + CString(g_strPfGeneratorMinorStations);
    case kPVI: return g_strPfGeneratorPVIs;
    case kTangent: return g_strPfGeneratorTangents;
    case kCurveCrest: return g_strPfGeneratorCrestCurves;
    case kCurveSag: return g_strPfGeneratorSagCurves;
    case kHGP: return g_strPfGeneratorHorizontalGeometry;
    case kVGPPositive: return g_strPfGeneratorVerticalGeometryPlus;
    case kVGPNegative: return g_strPfGeneratorVerticalGeometryMinus;
    case kStationData: return g_strPfGeneratorStationData;
    case kWorkElevation: return g_strPfGeneratorWorkElevations;
    case kStartEnd: return g_strPfGeneratorStartEnd;
    }
    // A type outside the list, which a filed byte can yield, gives an empty name.
    return CString();
}

void VdRsProfileGenerator::cleanUp()
{
    assertWriteEnabled();
}

// Writes the base part, the version and then the fields in the exact order readFields expects. The
// order is the file format: a new field needs a higher version number and a matching version test
// in the reader. Most single writes are not tested; their failure shows in the filer status
// returned at the end.
Acad::ErrorStatus VdRsProfileGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdRsLabelGenerator::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_eGeneratorType));
    // Keeps its place in the stream although no accessor here uses it; dropping it would shift
    // every field that follows.
    filer->writeDouble(m_dReserved);
    filer->writeSoftPointerId(m_idProfile);
    filer->writeString(m_strStationDataName);
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_eDimensionType));
    filer->writeDouble(m_dDimensionValue);
    // The count comes first so that the reader knows how many records follow. Each minor is a
    // complete record with its own base part and version, written by recursion.
    filer->writeInt32(m_minors.length());
    for (const VdRsProfileGenerator* minor : m_minors)
        if ((es = minor->dwgOutFields(filer)) != Acad::eOk)
            return es;
    // Flags are filed as booleans, so any non-zero value comes back as 1: a flag of 5 is read as
    // 1.
    filer->writeBoolean(m_nWorkPointStart != 0);
    filer->writeBoolean(m_nWorkPointEnd != 0);
    filer->writeBoolean(m_nWorkPointKilometre != 0);
    filer->writeBoolean(m_nWorkPointStationMajor != 0);
    filer->writeBoolean(m_nWorkPointStationMinor != 0);
    filer->writeBoolean(m_nWorkPointPVIProfile1 != 0);
    filer->writeBoolean(m_nWorkPointPVIProfile2 != 0);
    filer->writeBoolean(m_nWorkPointVGProfile1 != 0);
    filer->writeBoolean(m_nWorkPointVGProfile2 != 0);
    // In the stream the intersection flag precedes the station data flag, the reverse of their
    // order in operator=. The reader uses this same order.
    filer->writeBoolean(m_nWorkPointIntersect != 0);
    filer->writeBoolean(m_nWorkPointStationData != 0);
    filer->writeBoolean(m_nWorkPointExtremumProfile1 != 0);
    filer->writeBoolean(m_nWorkPointExtremumProfile2 != 0);
    filer->writeBoolean(m_nUseWorkElevationStyles != 0);
    // Styles are filed as hard pointers, which keep the referenced objects from being purged. The
    // profile above is a soft pointer and gives no such protection, so profile() has to test it.
    filer->writeHardPointerId(m_idStylePositive);
    filer->writeHardPointerId(m_idStyleNegative);
    filer->writeHardPointerId(m_idStyleZero);
    filer->writeBoolean(m_nShowPVILabelInCurve != 0);
    return filer->filerStatus();
}

// A refused read leaves the record (its minors included) as it was.
Acad::ErrorStatus VdRsProfileGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    // The qualified calls bypass virtual dispatch, so reading and writing cover the same set of
    // fields even when the object is of a derived class. Depth 0 marks the outermost record.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsProfileGenerator::readFields(in, 0); },
        [this](AcDbDwgFiler* out) { return VdRsProfileGenerator::dwgOutFields(out); });
}

// Reads one record in the order of dwgOutFields, and its minors by recursion. A failed field read
// in the middle keeps the member's current value, while a failed version, count or minor ends the
// read. On failure the record may be half changed; only dwgInFields promises the old state.
Acad::ErrorStatus VdRsProfileGenerator::readFields(AcDbDwgFiler* filer, int depth)
{
    using namespace vdRsProfileGenerator;
    assertWriteEnabled();
    // The outermost record has depth 0, so records at depths 0 to 7 are read and one at depth 8 is
    // refused. The test comes before anything is taken from the filer.
    if (depth >= kMaxMinorDepth)
        return Acad::eFilerError;
    Acad::ErrorStatus es = VdRsLabelGenerator::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer record has a layout this code cannot know. The status asks the database to keep the
    // object as a proxy, which preserves its data, instead of misreading it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 ends right after the number, so the members, minors included, stay as they are.
    if (version == 0)
        return filer->filerStatus();

    Adesk::UInt8 byte = 0;
    if (filer->readUInt8(&byte) == Acad::eOk)
        m_eGeneratorType = static_cast<GeneratorType>(byte);
    double number = 0.0;
    if (filer->readDouble(&number) == Acad::eOk)
        m_dReserved = number;
    AcDbSoftPointerId other;
    if (filer->readSoftPointerId(&other) == Acad::eOk)
        m_idProfile = other;
    m_strStationDataName = vdstReadString(filer);
    if (filer->readUInt8(&byte) == Acad::eOk)
        m_eDimensionType = static_cast<DimensionType>(byte);
    if (filer->readDouble(&number) == Acad::eOk)
        m_dDimensionValue = number;
    // The old minors go before the count is read, otherwise reading into a used generator would
    // add the filed minors to those already there.
    deleteMinors();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Refuses an impossible count before the loop allocates anything, so a damaged number cannot
    // drive a huge run of allocations.
    if (count < 0 || !vdstFilerHolds(filer, count, 1))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* minor = new VdRsProfileGenerator(nullptr);
        // A minor that fails to read ends the read with its status.
        // The minor is new and dropped when it fails: no need to read it whole.
        if ((es = minor->readFields(filer, depth + 1)) != Acad::eOk)
        {
            delete minor;
            return es;
        }
        // The minor was read with a null owner, and so were its own minors. Joining it here gives
        // the real owner to the whole subtree at once.
        minorAppend(minor);
    }
    // Version 1 ends with the minors; the flags and styles below keep their current values.
    if (version == 1)
        return filer->filerStatus();

    m_nWorkPointStart = readFlag(filer, m_nWorkPointStart);
    m_nWorkPointEnd = readFlag(filer, m_nWorkPointEnd);
    m_nWorkPointKilometre = readFlag(filer, m_nWorkPointKilometre);
    m_nWorkPointStationMajor = readFlag(filer, m_nWorkPointStationMajor);
    m_nWorkPointStationMinor = readFlag(filer, m_nWorkPointStationMinor);
    m_nWorkPointPVIProfile1 = readFlag(filer, m_nWorkPointPVIProfile1);
    m_nWorkPointPVIProfile2 = readFlag(filer, m_nWorkPointPVIProfile2);
    m_nWorkPointVGProfile1 = readFlag(filer, m_nWorkPointVGProfile1);
    m_nWorkPointVGProfile2 = readFlag(filer, m_nWorkPointVGProfile2);
    m_nWorkPointIntersect = readFlag(filer, m_nWorkPointIntersect);
    m_nWorkPointStationData = readFlag(filer, m_nWorkPointStationData);
    // These two flags sit in the middle of the later layout. A version 2 record has eleven flags
    // and then goes straight on to the elevation style flag, so reading them there would shift
    // everything after them.
    if (version >= 3)
    {
        m_nWorkPointExtremumProfile1 = readFlag(filer, m_nWorkPointExtremumProfile1);
        m_nWorkPointExtremumProfile2 = readFlag(filer, m_nWorkPointExtremumProfile2);
    }
    m_nUseWorkElevationStyles = readFlag(filer, m_nUseWorkElevationStyles);
    m_idStylePositive = readHard(filer, m_idStylePositive);
    m_idStyleNegative = readHard(filer, m_idStyleNegative);
    m_idStyleZero = readHard(filer, m_idStyleZero);
    // Version 4 added this flag at the end; for versions 2 and 3 it keeps its current value.
    if (version >= 4)
        m_nShowPVILabelInCurve = readFlag(filer, m_nShowPVILabelInCurve);
    return filer->filerStatus();
}

// Stores a copy under the label number, replacing an earlier override of that number. Overrides
// are neither filed by dwgOutFields nor copied by operator=.
void VdRsProfileGenerator::setOverrideLabel(unsigned long number, const VdRsProfileLabel& label)
{
    assertWriteEnabled();
    VdRsLabel& stored = m_overrideLabels[static_cast<Adesk::UInt32>(number)];
    stored = label;
    // Overrides live in memory beside the generator; they check no object's open state.
    stored.setOwnerDbObject(nullptr);
}

// Drops the overrides only; the minors and settings stay. Labels then stand at their anchors again
// in gripPoint.
void VdRsProfileGenerator::removeAll()
{
    assertWriteEnabled();
    m_overrideLabels.clear();
}

// Finds the undisplaced point of a label in drawing coordinates. Only the kPVI and kTangent types
// have one; another type, a null profile or view, or an unknown number gives the origin, which a
// caller cannot tell from a real point there.
AcGePoint3d VdRsProfileGenerator::gripAnchor(int number, const VdDbProfile* profile,
                                             const VdDbProfileView* view) const
{
    if (profile == nullptr || view == nullptr || (m_eGeneratorType != kPVI && m_eGeneratorType != kTangent))
        return AcGePoint3d(0.0, 0.0, 0.0);
    const VdRsProfilePVI* pvi = profile->pviFindByNumber(number);
    if (pvi == nullptr)
        return AcGePoint3d(0.0, 0.0, 0.0);
    if (m_eGeneratorType == kPVI)
        return view->transToAcad(pvi->position(), 0);
    // The tangent label is anchored at the middle of the line, taken in profile coordinates before
    // the view transforms it: a tangent from (100, 50) to (200, 54) gives (150, 52).
    const AcGeLineSeg2d tangent = pvi->tangentBefore(0);
    return view->transToAcad(tangent.midPoint(), 0);
}

AcGePoint3d VdRsProfileGenerator::gripPoint(int number, double /*scale*/, const VdDbProfile* profile,
                                            const VdDbProfileView* view) const
{
    assertReadEnabled();
    const AcGePoint3d anchor = gripAnchor(number, profile, view);
    // Uses find and not the subscript, which would insert an empty override for every label merely
    // asked about.
    const auto found = m_overrideLabels.find(static_cast<Adesk::UInt32>(number));
    if (found == m_overrideLabels.end())
        return anchor;
    const AcGePoint3d placed = found->second.position(AcGePoint2d(anchor.x, anchor.y));
    // The label works in the plane, so the height is taken from the anchor.
    return AcGePoint3d(placed.x, placed.y, anchor.z);
}

// Applies one drag step to the override of the label, creating the override on the first drag.
// Scale, profile and view play no part, and the result is 1 in every case.
int VdRsProfileGenerator::moveGripPoint(int number, double /*scale*/, const AcGeVector2d& offset,
                                        const VdDbProfile* /*profile*/, const VdDbProfileView* /*view*/)
{
    assertReadEnabled();
    VdRsLabel& label = m_overrideLabels[static_cast<Adesk::UInt32>(number)];
    // The drag moves the label from where it stands: an offset from the anchor, or the pinned
    // position itself.
    label.setOffset(label.offset() + offset);
    return 1;
}
