/*
 * Holds the settings for generating labels along an alignment: the kind of generator, up to two
 * profiles, two tables of label styles by case, the kilometre settings and labels overridden by
 * key. Accessors ask for read or write access before they touch a member. A generator owns its
 * minor generators, copies them deeply and passes its owner object on to them. Records are written
 * in one fixed order behind a version number; readFields follows the same order, calls itself for
 * the minors and stops early or skips fields for lower versions.
 */
#include "VdRsAlignmentGenerator.h"

#include "VdAgConstants.h"
#include "VdDbAlignmentLabelSet.h"
#include "VdDbStyleEntity.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

namespace vdRsAlignmentGenerator
{
// Indices of the style tables.
enum : int
{
    // These values are positions in the table and so in the stored record; changing their order
    // would give stored styles another meaning. Each is three times the first element plus the
    // second, with tangent 0, curve 1 and spiral 2: curve - spiral is 1 * 3 + 2 = 5.
    kTangentTangent = 0,
    kTangentCurve,
    kTangentSpiral,
    kCurveTangent,
    kCurveCurve,
    kCurveSpiral,
    kSpiralTangent,
    kSpiralCurve,
    kSpiralSpiral
};
enum : int
{
    // The same scheme with horizontal 0, uphill 1 and downhill 2: downhill - uphill is 2 * 3 + 1 =
    // 7. Equal numbers in the two lists do not clash, as each list indexes its own table.
    kHorizontalHorizontal = 0,
    kHorizontalUphill,
    kHorizontalDownhill,
    kUphillHorizontal,
    kUphillUphill,
    kUphillDownhill,
    kDownhillHorizontal,
    kDownhillUphill,
    kDownhillDownhill
};

// Records of older releases held up to 13 geometry-point styles.
constexpr int kOldHGPCaseCount = 13;

// Only a major generator holds minors; a stream nesting records deeper than this is damaged
// (and would otherwise exhaust the stack).
constexpr int kMaxMinorDepth = 8;

// Gives a new generator tables of full length, so a style case can be read before one has been
// set.
AcDbObjectIdArray nullTable()
{
    // The first argument only reserves space. The logical length starts at 0, which is why the
    // entries are appended and not assigned by index.
    AcDbObjectIdArray table(VdRsAlignmentGenerator::kStyleCaseCount, 8);
    for (int i = 0; i < VdRsAlignmentGenerator::kStyleCaseCount; ++i)
        table.append(AcDbObjectId::kNull);
    return table;
}

// Writes the count first, as readTable expects. The single writes are not tested; the filer's
// status at the end answers for them.
Acad::ErrorStatus writeTable(AcDbDwgFiler* filer, const AcDbObjectIdArray& table)
{
    filer->writeInt32(table.length());
    for (const AcDbObjectId& id : table)
        filer->writeHardPointerId(id);
    return filer->filerStatus();
}

// A stored table: its count, then the ids. A negative count gives an empty table; a count
// that the stream cannot hold fails without touching the table.
Acad::ErrorStatus readTable(AcDbDwgFiler* filer, AcDbObjectIdArray& table)
{
    Adesk::Int32 count = 0;
    Acad::ErrorStatus es = filer->readInt32(&count);
    if (es != Acad::eOk)
        return es;
    if (count < 0)
        count = 0;
    if (!vdstFilerHolds(filer, count, 1))
        return Acad::eFilerError;
    // The ids are taken as they read: a count that the filer could not check sizes nothing.
    AcDbObjectIdArray ids;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        AcDbHardPointerId id;
        // Reads the same kind of reference that writeTable writes; the two must change together.
        if ((es = filer->readHardPointerId(&id)) != Acad::eOk)
            return es;
        ids.append(id);
    }
    // Assigned only after the last id has been read, so a stream that breaks off halfway leaves
    // the old table in place.
    table = ids;
    return Acad::eOk;
}
} // namespace vdRsAlignmentGenerator

VdRsAlignmentGenerator::VdRsAlignmentGenerator(AcDbObject* owner)
    : VdRsLabelGenerator(owner), m_styleIdsHGP(vdRsAlignmentGenerator::nullTable()),
      m_styleIdsPVI(vdRsAlignmentGenerator::nullTable())
{
}

// Delegates first so that the assignment works on a complete object: it deletes the minors already
// held and assigns to live members.
VdRsAlignmentGenerator::VdRsAlignmentGenerator(const VdRsAlignmentGenerator& source)
    : VdRsAlignmentGenerator()
{
    *this = source;
}

VdRsAlignmentGenerator& VdRsAlignmentGenerator::operator=(const VdRsAlignmentGenerator& source)
{
    // More than a shortcut: the minors are deleted before the source's are copied, so assigning an
    // object to itself would lose them.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdRsLabelGenerator::operator=(source);
    m_eGeneratorType = source.m_eGeneratorType;
    deleteMinors();
    // The copy constructor comes back to this operator for minors of minors, so the two trees
    // share no generator. minorAppend puts the copy under this object's owner.
    for (const VdRsAlignmentGenerator* minor : source.m_minors)
        minorAppend(new VdRsAlignmentGenerator(*minor));
    m_idProfile1 = source.m_idProfile1;
    m_nUseAliasProfile1 = source.m_nUseAliasProfile1;
    m_strAliasProfile1 = source.m_strAliasProfile1;
    m_idProfile2 = source.m_idProfile2;
    m_nUseAliasProfile2 = source.m_nUseAliasProfile2;
    m_strAliasProfile2 = source.m_strAliasProfile2;
    m_nFlipDirectionForHGP = source.m_nFlipDirectionForHGP;
    m_nUseStyleCaseHGP = source.m_nUseStyleCaseHGP;
    m_styleIdsHGP = source.m_styleIdsHGP;
    m_nUseStyleCasePVI = source.m_nUseStyleCasePVI;
    m_styleIdsPVI = source.m_styleIdsPVI;
    m_nUseKilometreStyle = source.m_nUseKilometreStyle;
    m_idKilometreStyle = source.m_idKilometreStyle;
    m_nKilometreRatio = source.m_nKilometreRatio;
    return *this;
}

VdRsAlignmentGenerator::~VdRsAlignmentGenerator()
{
    for (VdRsAlignmentGenerator* minor : m_minors)
        delete minor;
}

// Makes no access check itself; the assignment and readFields have asked for write access before
// they call it. Emptying the list at once keeps later loops from meeting freed pointers.
void VdRsAlignmentGenerator::deleteMinors()
{
    for (VdRsAlignmentGenerator* minor : m_minors)
        delete minor;
    m_minors.removeAll();
}

// Each minor passes the owner on in the same way, so the change reaches every level.
void VdRsAlignmentGenerator::setOwnerDbObject(AcDbObject* owner)
{
    VdRsLabelGenerator::setOwnerDbObject(owner);
    for (VdRsAlignmentGenerator* minor : m_minors)
        minor->setOwnerDbObject(owner);
}

VdRsAlignmentGenerator::GeneratorType VdRsAlignmentGenerator::generatorType() const
{
    assertReadEnabled();
    return m_eGeneratorType;
}

void VdRsAlignmentGenerator::setGeneratorType(GeneratorType type)
{
    assertWriteEnabled();
    m_eGeneratorType = type;
}

// A type that matches no case gives an empty string. Minor stations carry an indent in front of
// their name.
CString VdRsAlignmentGenerator::generatorName() const
{
    assertReadEnabled();
    switch (m_eGeneratorType)
    {
    case kStartEnd:
        return g_strAgGeneratorStartEnd;
    case kMajorStations:
        return g_strAgGeneratorMajorStations;
    case kMinorStations:
        return g_strAgGeneratorMinorIndent + g_strAgGeneratorMinorStations;
    case kGeometryPoints:
        return g_strAgGeneratorGeometryPoints;
    case kIntersectionPoints:
        return g_strAgGeneratorIntersectionPoints;
    case kStationEquations:
        return g_strAgGeneratorStationEquations;
    case kProfileGeometryPoints:
        return g_strAgGeneratorProfileGeometryPoints;
    case kProfileGradeIndicators:
        return g_strAgGeneratorProfileGradeIndicators;
    case kProfileCurveExtremes:
        return g_strAgGeneratorProfileCurveExtremes;
    }
    return CString();
}

// A profile id is answered only while it opens as a styled entity.
AcDbObjectId VdRsAlignmentGenerator::checkedProfile(const AcDbObjectId& id) const
{
    if (id.isNull())
        return id;
    VdDbStyleEntity* profile = nullptr;
    // The object is opened only as a test: an erased one, or one of another class, does not open
    // as VdDbStyleEntity and null is answered. The stored id is not cleared, so the profile is
    // answered again when it opens again, for example after an undo.
    if (acdbOpenObject(profile, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    // Must be closed straight away, since an object left open for read blocks a later open for
    // write.
    profile->close();
    return id;
}

AcDbObjectId VdRsAlignmentGenerator::aliasedProfile(const CString& alias) const
{
    // An alias is looked up in the owning label set, so a generator outside a set has no profile
    // to answer.
    if (m_pOwnerLabelSet == nullptr)
        return AcDbObjectId::kNull;
    return m_pOwnerLabelSet->aliasProfileAt(alias);
}

// Answers the directly set profile even while the alias is switched on; profile1Work is the method
// that follows the switch.
AcDbObjectId VdRsAlignmentGenerator::profile1() const
{
    assertReadEnabled();
    return checkedProfile(m_idProfile1);
}

// The id is stored untested. The test belongs in the getter, because a profile can also be erased
// after it was set.
void VdRsAlignmentGenerator::setProfile1(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProfile1 = id;
}

int VdRsAlignmentGenerator::useAliasProfile1() const
{
    assertReadEnabled();
    return m_nUseAliasProfile1;
}

// The number is kept as given but written to the stream as a boolean, so a 2 comes back as 1.
// Compare it with 0, not with 1.
void VdRsAlignmentGenerator::setUseAliasProfile1(int use)
{
    assertWriteEnabled();
    m_nUseAliasProfile1 = use;
}

CString VdRsAlignmentGenerator::aliasProfile1() const
{
    assertReadEnabled();
    return m_strAliasProfile1;
}

void VdRsAlignmentGenerator::setAliasProfile1(const CString& name)
{
    assertWriteEnabled();
    m_strAliasProfile1 = name;
}

AcDbObjectId VdRsAlignmentGenerator::profile2() const
{
    assertReadEnabled();
    return checkedProfile(m_idProfile2);
}

void VdRsAlignmentGenerator::setProfile2(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idProfile2 = id;
}

int VdRsAlignmentGenerator::useAliasProfile2() const
{
    assertReadEnabled();
    return m_nUseAliasProfile2;
}

void VdRsAlignmentGenerator::setUseAliasProfile2(int use)
{
    assertWriteEnabled();
    m_nUseAliasProfile2 = use;
}

CString VdRsAlignmentGenerator::aliasProfile2() const
{
    assertReadEnabled();
    return m_strAliasProfile2;
}

void VdRsAlignmentGenerator::setAliasProfile2(const CString& name)
{
    assertWriteEnabled();
    m_strAliasProfile2 = name;
}

// The flag alone decides, without falling back: while it is on, m_idProfile1 is ignored even if
// the alias leads to no profile.
AcDbObjectId VdRsAlignmentGenerator::profile1Work() const
{
    assertReadEnabled();
    return m_nUseAliasProfile1 != 0 ? aliasedProfile(m_strAliasProfile1) : checkedProfile(m_idProfile1);
}

// Follows its own flag, so one profile can come by alias and the other by id.
AcDbObjectId VdRsAlignmentGenerator::profile2Work() const
{
    assertReadEnabled();
    return m_nUseAliasProfile2 != 0 ? aliasedProfile(m_strAliasProfile2) : checkedProfile(m_idProfile2);
}

int VdRsAlignmentGenerator::flipDirectionForHGP() const
{
    assertReadEnabled();
    return m_nFlipDirectionForHGP;
}

void VdRsAlignmentGenerator::setFlipDirectionForHGP(int flip)
{
    assertWriteEnabled();
    m_nFlipDirectionForHGP = flip;
}

int VdRsAlignmentGenerator::useStyleCaseHGP() const
{
    assertReadEnabled();
    return m_nUseStyleCaseHGP;
}

void VdRsAlignmentGenerator::setUseStyleCaseHGP(int use)
{
    assertWriteEnabled();
    m_nUseStyleCaseHGP = use;
}

int VdRsAlignmentGenerator::useStyleCasePVI() const
{
    assertReadEnabled();
    return m_nUseStyleCasePVI;
}

void VdRsAlignmentGenerator::setUseStyleCasePVI(int use)
{
    assertWriteEnabled();
    m_nUseStyleCasePVI = use;
}

// Hands out the member itself, so a caller can change its length as well as its entries. That is
// why styleCase and setStyleCase do not rely on a full table.
AcDbObjectIdArray& VdRsAlignmentGenerator::styleIdArrayHGP()
{
    assertWriteEnabled();
    return m_styleIdsHGP;
}

// Asks for write access even when the caller only means to read, because the reference allows
// changes.
AcDbObjectIdArray& VdRsAlignmentGenerator::styleIdArrayPVI()
{
    assertWriteEnabled();
    return m_styleIdsPVI;
}

// A table that was read from a stream or resized by a caller may be short; a case it lacks reads
// as null. With 5 ids in the table, index 7 gives null.
AcDbObjectId VdRsAlignmentGenerator::styleCase(const AcDbObjectIdArray& table, int index) const
{
    assertReadEnabled();
    return index < table.length() ? table[index] : AcDbObjectId::kNull;
}

// Pads a short table before the write: with 5 entries and index 7, nulls are appended up to the
// full count and then entry 7 is set. Without the loop the write would land past the end. The
// index itself must be below kStyleCaseCount.
void VdRsAlignmentGenerator::setStyleCase(AcDbObjectIdArray& table, int index, const AcDbObjectId& id)
{
    assertWriteEnabled();
    while (table.length() < kStyleCaseCount)
        table.append(AcDbObjectId::kNull);
    table[index] = id;
}

// clang-format off
#define VD_GENERATOR_STYLE_CASE(NAME, TABLE, INDEX)                                                          \
    AcDbObjectId VdRsAlignmentGenerator::styleId##NAME() const                                               \
    {                                                                                                        \
        return styleCase(TABLE, vdRsAlignmentGenerator::INDEX);                                              \
    }                                                                                                        \
    void VdRsAlignmentGenerator::setStyleId##NAME(const AcDbObjectId& id)                                    \
    {                                                                                                        \
        setStyleCase(TABLE, vdRsAlignmentGenerator::INDEX, id);                                              \
    }
// clang-format on

VD_GENERATOR_STYLE_CASE(HGPTangentTangent, m_styleIdsHGP, kTangentTangent)
VD_GENERATOR_STYLE_CASE(HGPTangentCurve, m_styleIdsHGP, kTangentCurve)
VD_GENERATOR_STYLE_CASE(HGPTangentSpiral, m_styleIdsHGP, kTangentSpiral)
VD_GENERATOR_STYLE_CASE(HGPCurveTangent, m_styleIdsHGP, kCurveTangent)
VD_GENERATOR_STYLE_CASE(HGPCurveCurve, m_styleIdsHGP, kCurveCurve)
VD_GENERATOR_STYLE_CASE(HGPCurveSpiral, m_styleIdsHGP, kCurveSpiral)
VD_GENERATOR_STYLE_CASE(HGPSpiralTangent, m_styleIdsHGP, kSpiralTangent)
VD_GENERATOR_STYLE_CASE(HGPSpiralCurve, m_styleIdsHGP, kSpiralCurve)
VD_GENERATOR_STYLE_CASE(HGPSpiralSpiral, m_styleIdsHGP, kSpiralSpiral)
VD_GENERATOR_STYLE_CASE(PVIHorizontalHorizontal, m_styleIdsPVI, kHorizontalHorizontal)
VD_GENERATOR_STYLE_CASE(PVIHorizontalUphill, m_styleIdsPVI, kHorizontalUphill)
VD_GENERATOR_STYLE_CASE(PVIHorizontalDownhill, m_styleIdsPVI, kHorizontalDownhill)
VD_GENERATOR_STYLE_CASE(PVIUphillHorizontal, m_styleIdsPVI, kUphillHorizontal)
VD_GENERATOR_STYLE_CASE(PVIUphillUphill, m_styleIdsPVI, kUphillUphill)
VD_GENERATOR_STYLE_CASE(PVIUphillDownhill, m_styleIdsPVI, kUphillDownhill)
VD_GENERATOR_STYLE_CASE(PVIDownhillHorizontal, m_styleIdsPVI, kDownhillHorizontal)
VD_GENERATOR_STYLE_CASE(PVIDownhillUphill, m_styleIdsPVI, kDownhillUphill)
VD_GENERATOR_STYLE_CASE(PVIDownhillDownhill, m_styleIdsPVI, kDownhillDownhill)

#undef VD_GENERATOR_STYLE_CASE

int VdRsAlignmentGenerator::useKilometreStyle() const
{
    assertReadEnabled();
    return m_nUseKilometreStyle;
}

void VdRsAlignmentGenerator::setUseKilometreStyle(int use)
{
    assertWriteEnabled();
    m_nUseKilometreStyle = use;
}

AcDbObjectId VdRsAlignmentGenerator::kilometreStyle() const
{
    assertReadEnabled();
    return m_idKilometreStyle;
}

void VdRsAlignmentGenerator::setKilometreStyle(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idKilometreStyle = id;
}

int VdRsAlignmentGenerator::kilometreRatio() const
{
    assertReadEnabled();
    return m_nKilometreRatio;
}

void VdRsAlignmentGenerator::setKilometreRatio(int ratio)
{
    assertWriteEnabled();
    // A 0 is dropped without notice, just as readFields drops a stored one: setting 100 and then 0
    // leaves 100.
    if (ratio != 0)
        m_nKilometreRatio = ratio;
}

int VdRsAlignmentGenerator::minorCount() const
{
    assertReadEnabled();
    return m_minors.length();
}

// The generator stays the owner. The pointer is good until that minor is removed or this generator
// is assigned to, read again or destroyed. The index must lie between 0 and minorCount() - 1.
VdRsAlignmentGenerator* VdRsAlignmentGenerator::minorAt(int index) const
{
    assertReadEnabled();
    return m_minors[index];
}

// Takes over the minor, which must not be null, must come from new and must not belong to another
// generator, since it is deleted here later. It gets this generator's owner whatever owner it had
// before.
void VdRsAlignmentGenerator::minorAppend(VdRsAlignmentGenerator* minor)
{
    assertWriteEnabled();
    minor->setOwnerDbObject(ownerDbObject());
    m_minors.append(minor);
}

// The minors behind the removed one move down by one, so a loop that removes several should run
// from the last index to the first.
void VdRsAlignmentGenerator::minorRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_minors[index];
    m_minors.removeAt(index);
}

void VdRsAlignmentGenerator::cleanUp()
{
    assertWriteEnabled();
}

AcGePoint3d VdRsAlignmentGenerator::gripPoint(int /*index*/, double /*scale*/,
                                              VdDbAlignment* /*alignment*/) const
{
    return AcGePoint3d(0.0, 0.0, 0.0);
}

int VdRsAlignmentGenerator::moveGripPoint(int /*index*/, double /*scale*/, const AcGeVector3d& /*offset*/,
                                          VdDbAlignment* /*alignment*/)
{
    return 1;
}

// The order of the writes is the stored format. A new field needs a higher version number and a
// matching, version-tested read at the same place in readFields.
Acad::ErrorStatus VdRsAlignmentGenerator::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdRsLabelGenerator::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // Stored in one byte, so the enumerators must stay within 0 to 255 and keep their numbers.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_eGeneratorType));
    filer->writeInt32(m_minors.length());
    // Each minor is written as a full record with its own base part and version number, which is
    // what the recursive read expects.
    for (const VdRsAlignmentGenerator* minor : m_minors)
        if ((es = minor->dwgOutFields(filer)) != Acad::eOk)
            return es;
    // Profiles go out as soft pointers and styles as hard ones: a hard pointer protects its target
    // from being purged, a soft one does not.
    filer->writeSoftPointerId(m_idProfile1);
    filer->writeBoolean(m_nUseAliasProfile1 != 0);
    filer->writeString(m_strAliasProfile1);
    filer->writeSoftPointerId(m_idProfile2);
    filer->writeBoolean(m_nUseAliasProfile2 != 0);
    filer->writeString(m_strAliasProfile2);
    filer->writeBoolean(m_nFlipDirectionForHGP != 0);
    filer->writeBoolean(m_nUseStyleCaseHGP != 0);
    vdRsAlignmentGenerator::writeTable(filer, m_styleIdsHGP);
    filer->writeBoolean(m_nUseStyleCasePVI != 0);
    vdRsAlignmentGenerator::writeTable(filer, m_styleIdsPVI);
    filer->writeBoolean(m_nUseKilometreStyle != 0);
    filer->writeHardPointerId(m_idKilometreStyle);
    filer->writeInt32(m_nKilometreRatio);
    // Reports a failure of the writes above whose own results were not looked at, including those
    // inside writeTable.
    return filer->filerStatus();
}

// A refused read leaves the record as it was.
Acad::ErrorStatus VdRsAlignmentGenerator::dwgInFields(AcDbDwgFiler* filer)
{
    // Both calls name the class, which switches off virtual dispatch, so a derived class's
    // overrides are not drawn in. The outermost record counts as depth 0.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsAlignmentGenerator::readFields(in, 0); },
        [this](AcDbDwgFiler* out) { return VdRsAlignmentGenerator::dwgOutFields(out); });
}

// Assigns members as they are read, so a failure halfway leaves the object partly changed. Call it
// only through dwgInFields or on a new object that is dropped on failure, as the loop over the
// minors does.
Acad::ErrorStatus VdRsAlignmentGenerator::readFields(AcDbDwgFiler* filer, int depth)
{
    using namespace vdRsAlignmentGenerator;
    assertWriteEnabled();
    // Depths 0 to 7 pass and depth 8 fails, before anything of that record is read.
    if (depth >= kMaxMinorDepth)
        return Acad::eFilerError;
    Acad::ErrorStatus es = VdRsLabelGenerator::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // The layout of a higher version is unknown here. eMakeMeProxy has the host keep the object as
    // a proxy, which preserves its data.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Nothing follows the number in a record of version 0; the members declared by this class keep
    // their values.
    if (version == 0)
        return filer->filerStatus();

    Adesk::UInt8 type = 0;
    if ((es = filer->readUInt8(&type)) != Acad::eOk)
        return es;
    m_eGeneratorType = static_cast<GeneratorType>(type);
    // Without this, reading into a generator already in use would add the stored minors to the old
    // ones.
    deleteMinors();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, 1))
        return Acad::eFilerError;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // Needs no owner while it is being read; minorAppend sets it afterwards.
        auto* minor = new VdRsAlignmentGenerator(nullptr);
        // The minor is new and dropped when it fails: no need to read it whole.
        if ((es = minor->readFields(filer, depth + 1)) != Acad::eOk)
        {
            delete minor;
            return es;
        }
        minorAppend(minor);
    }
    // A record of version 1 ends after its minors.
    if (version == 1)
        return filer->filerStatus();

    Adesk::Boolean flag = false;
    AcDbSoftPointerId profile;
    // From here on an id or flag that cannot be read leaves its member alone and reading goes on,
    // with the filer's status at the end giving the answer. The reads must still keep the order of
    // dwgOutFields.
    if (filer->readSoftPointerId(&profile) == Acad::eOk)
        m_idProfile1 = profile;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseAliasProfile1 = flag ? 1 : 0;
    m_strAliasProfile1 = vdstReadString(filer);
    if (filer->readSoftPointerId(&profile) == Acad::eOk)
        m_idProfile2 = profile;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseAliasProfile2 = flag ? 1 : 0;
    m_strAliasProfile2 = vdstReadString(filer);
    // The version is tested first, so && skips the read for version 2. Reading there would take
    // the next flag's value and shift the fields after it.
    if (version >= 3 && filer->readBoolean(&flag) == Acad::eOk)
        m_nFlipDirectionForHGP = flag ? 1 : 0;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseStyleCaseHGP = flag ? 1 : 0;
    if ((es = readTable(filer, m_styleIdsHGP)) != Acad::eOk)
        return es;
    // Older records of version 3 on kept thirteen geometry-point cases; the first nine are
    // the present ones.
    if (version >= 3 && m_styleIdsHGP.length() == kOldHGPCaseCount)
        m_styleIdsHGP.setLogicalLength(kStyleCaseCount);
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nUseStyleCasePVI = flag ? 1 : 0;
    if ((es = readTable(filer, m_styleIdsPVI)) != Acad::eOk)
        return es;
    // A record of version 2 or 3 ends with the table above, and the kilometre members keep what
    // they had.
    if (version >= 4)
    {
        if (filer->readBoolean(&flag) == Acad::eOk)
            m_nUseKilometreStyle = flag ? 1 : 0;
        AcDbHardPointerId style;
        if (filer->readHardPointerId(&style) == Acad::eOk)
            m_idKilometreStyle = style;
        Adesk::Int32 ratio = 0;
        // A stored ratio of 0 would make every kilometre number a division by zero.
        if (filer->readInt32(&ratio) == Acad::eOk && ratio != 0)
            m_nKilometreRatio = ratio;
    }
    return filer->filerStatus();
}

// Stores a copy, so the caller's label need not live on. A second call with the same key frees the
// former copy, and a pointer that overrideLabel gave for it is no longer valid.
void VdRsAlignmentGenerator::setOverrideLabel(Adesk::UInt32 key, const VdRsLabel& label)
{
    assertWriteEnabled();
    m_overrideLabels[key] = std::make_unique<VdRsLabel>(label);
}

// Drops the override labels only; minors, profiles and styles stay.
void VdRsAlignmentGenerator::removeAll()
{
    assertWriteEnabled();
    m_overrideLabels.clear();
}

// A key without an override gives null and adds no entry. The label still belongs to the
// generator, so the pointer must not be deleted.
const VdRsLabel* VdRsAlignmentGenerator::overrideLabel(Adesk::UInt32 key) const
{
    assertReadEnabled();
    const auto found = m_overrideLabels.find(key);
    return found == m_overrideLabels.end() ? nullptr : found->second.get();
}
