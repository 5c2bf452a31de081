/*
 * Implements a drawing object that keeps an ordered list of label generators, a list of single
 * labels with running numbers by kind, and a table of alias names paired with profile ids. The set
 * owns its generators and labels through raw pointers, so what append and labelAppend take in is
 * freed here. Access checks go to the owning database object, or to the set itself when it has no
 * owner. Copying and reading from a drawing both pass through append and labelAppend, so the
 * ordering and numbering rules apply there as well. dwgOutFields and dwgInFields must handle the
 * same items in the same order.
 */
#include "VdDbAlignmentLabelSet.h"

#include "VdAgConstants.h"
#include "VdAgStyleManager.h"
#include "VdDbStyleEntity.h"
#include "VdDbTreeNode.h"
#include "VdRsAlignmentLabel.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

ACRX_DXF_DEFINE_MEMBERS(VdDbAlignmentLabelSet, VdDbLabelSet, 29, 6, 0, VDDBALIGNMENTLABELSET,
                        VdAlgObjects | Набор подписей трасс)

const VdAg::StyleType VdDbAlignmentLabelSet::kCountedKinds[kCounterCount] = {
    VdAg::kStyleLabelPI,    VdAg::kStyleLabelSO,     VdAg::kStyleLabelPointOn, VdAg::kStyleLabelTangent,
    VdAg::kStyleLabelCurve, VdAg::kStyleLabelSpiral, VdAg::kStyleLabelBreak};

namespace vdDbAlignmentLabelSet
{
// Every generator and label record holds at least its base part's version and its own; a
// stored count is checked against what remains before anything is read.
constexpr int kItemsPerRecord = 2;
// An alias: its name and its profile.
constexpr int kItemsPerAlias = 2;

// The standard "Стандартный" or another style of the station label folder of the database;
// the null id when the folder lacks the key or exists but does not open (a damaged drawing).
// A missing folder ends in the host's abort.
AcDbObjectId stationLabelStyle(const CString& key, AcDbDatabase* db)
{
    const VdAgStyleManager manager;
    const AcDbObjectId folderId = manager.styleRoot(VdAg::kStyleLabelStation, db);
    // The smart pointer closes the folder when it goes out of scope, so no return below needs its
    // own close.
    AcDbObjectPointer<VdDbTreeNode> folder(folderId, AcDb::kForRead);
    if (folder.openStatus() != Acad::eOk)
    {
        if (folderId.isNull())
            vdstAbortOnStatus(L"VdDbAlignmentLabelSet", __LINE__, folder.openStatus());
        return AcDbObjectId::kNull;
    }
    return folder->at(key);
}
} // namespace vdDbAlignmentLabelSet

VdDbAlignmentLabelSet::VdDbAlignmentLabelSet()
{
    m_aliasNames.SetSize(0, 8);
}

// Delegating to the default constructor first matters: the assignment frees and clears the current
// contents, so the members must already be in a valid empty state.
VdDbAlignmentLabelSet::VdDbAlignmentLabelSet(const VdDbAlignmentLabelSet& source) : VdDbAlignmentLabelSet()
{
    *this = source;
}

VdDbAlignmentLabelSet& VdDbAlignmentLabelSet::operator=(const VdDbAlignmentLabelSet& source)
{
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    assignFrom(source, true);
    return *this;
}

VdDbAlignmentLabelSet::~VdDbAlignmentLabelSet()
{
    for (VdRsAlignmentGenerator* generator : m_generators)
        delete generator;
    for (VdRsAlignmentLabel* label : m_labels)
        delete label;
}

// Takes over generators and aliases only; the labels, their counters and the base class part of
// this set stay as they are.
void VdDbAlignmentLabelSet::load(const VdDbAlignmentLabelSet& source)
{
    if (this == &source)
        return;
    assertWriteEnabled();
    assignFrom(source, false);
}

// Generators and aliases always, labels and counters with withLabels.
void VdDbAlignmentLabelSet::assignFrom(const VdDbAlignmentLabelSet& source, bool withLabels)
{
    // The old generators are freed before the source is read, so a source that is this same set
    // would be emptied; both callers return early in that case.
    deleteGenerators();
    for (const VdRsAlignmentGenerator* generator : source.m_generators)
    {
        auto* copy = new VdRsAlignmentGenerator(*generator);
        // append refuses minor stations that do not directly follow a major generator. Such a copy
        // is still ours and is freed, so the result can be shorter than the source.
        if (append(copy) == 0)
            delete copy;
    }
    if (withLabels)
    {
        deleteLabels();
        for (const VdRsAlignmentLabel* label : source.m_labels)
            labelAppend(new VdRsAlignmentLabel(*label));
        // Must come after the labels: labelAppend can advance the counters while numbering a copy,
        // and this step then sets them to the source's values.
        for (int i = 0; i < kCounterCount; ++i)
            m_counters[i] = source.m_counters[i];
    }
    // Names and profiles are parallel arrays matched by index, so they are replaced together.
    m_aliasNames.Copy(source.m_aliasNames);
    m_aliasProfiles = source.m_aliasProfiles;
}

void VdDbAlignmentLabelSet::deleteGenerators()
{
    for (VdRsAlignmentGenerator* generator : m_generators)
        delete generator;
    m_generators.removeAll();
}

void VdDbAlignmentLabelSet::deleteLabels()
{
    for (VdRsAlignmentLabel* label : m_labels)
        delete label;
    m_labels.removeAll();
}

void VdDbAlignmentLabelSet::assertReadEnabled() const
{
    // The owner's open state is what counts. The qualified call goes straight to the AcDbObject
    // check, so it cannot re-enter this method when the set is its own owner.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbAlignmentLabelSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

// Hands the new owner down to the generators and labels already held; later ones receive it when
// they are added.
void VdDbAlignmentLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    for (VdRsAlignmentGenerator* generator : m_generators)
        generator->setOwnerDbObject(owner);
    for (VdRsAlignmentLabel* label : m_labels)
        label->setOwnerDbObject(owner);
}

AcDbObject* VdDbAlignmentLabelSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbAlignmentLabelSet*>(this);
}

int VdDbAlignmentLabelSet::count() const
{
    assertReadEnabled();
    return m_generators.length();
}

// The index is not checked here. The set keeps ownership, so the caller must not delete the
// result, and the pointer dies with removeAt, removeAll or a reload.
VdRsAlignmentGenerator* VdDbAlignmentLabelSet::at(int index) const
{
    assertReadEnabled();
    return m_generators[index];
}

// Returns 1 when the set has taken ownership and 0 when it refuses, in which case the caller must
// still delete the generator. After [major], a minor is accepted; after [major, minor], a second
// minor is refused because the last entry is no longer a major.
int VdDbAlignmentLabelSet::append(VdRsAlignmentGenerator* generator)
{
    assertWriteEnabled();
    // Minor stations are drawn from the minor list of the major generator before them.
    if (generator->generatorType() == VdRsAlignmentGenerator::kMinorStations &&
        (m_generators.isEmpty() ||
         m_generators.last()->generatorType() != VdRsAlignmentGenerator::kMajorStations))
        return 0;
    generator->setOwnerDbObject(ownerDbObject());
    generator->setOwnerLabelSet(this);
    m_generators.append(generator);
    return 1;
}

// Returns null when the order rule refuses the type; otherwise the returned generator belongs to
// the set.
VdRsAlignmentGenerator* VdDbAlignmentLabelSet::append(VdRsAlignmentGenerator::GeneratorType type,
                                                      const AcDbObjectId& style)
{
    auto* generator = new VdRsAlignmentGenerator(nullptr);
    generator->setGeneratorType(type);
    generator->setStyleId(style);
    if (append(generator) == 0)
    {
        delete generator;
        return nullptr;
    }
    return generator;
}

// Unlike append, this does not test the order. The caller must place minor stations right after
// their major generator, or they are dropped the next time the set is copied or read.
void VdDbAlignmentLabelSet::insertAt(int index, VdRsAlignmentGenerator* generator)
{
    assertWriteEnabled();
    generator->setOwnerDbObject(ownerDbObject());
    // Recorded as append does, so the generator resolves its profile aliases through the set.
    generator->setOwnerLabelSet(this);
    m_generators.insertAt(index, generator);
}

// Removing a major generator leaves a minor one behind it in the list, so a caller normally has to
// deal with both.
void VdDbAlignmentLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    delete m_generators[index];
    m_generators.removeAt(index);
}

void VdDbAlignmentLabelSet::removeAll()
{
    assertWriteEnabled();
    deleteGenerators();
}

void VdDbAlignmentLabelSet::sort()
{
    assertWriteEnabled();
    const int n = m_generators.length();
    // An exchange sort whose inner loop starts at 0 on purpose: with this comparison it ends in
    // ascending order of type. Types 2,1,3 become 3,1,2 after the first pass, 1,3,2 after the
    // second and 1,2,3 after the third. Generators of equal type may change places.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (m_generators[i]->generatorType() < m_generators[j]->generatorType())
                m_generators.swap(i, j);
}

// Adds to the present generators without clearing them, so call removeAll first if only the
// defaults are wanted.
void VdDbAlignmentLabelSet::createDefault(AcDbDatabase* db)
{
    using vdDbAlignmentLabelSet::stationLabelStyle;
    assertWriteEnabled();
    if (db == nullptr)
        db = ownerDbObject()->database();
    if (db == nullptr)
    {
        // Outside any drawing there is no style to name.
        append(VdRsAlignmentGenerator::kMajorStations, AcDbObjectId::kNull);
        return;
    }
    // The major generator is added even when the style is not found; it then carries a null style
    // id.
    append(VdRsAlignmentGenerator::kMajorStations, stationLabelStyle(g_strAgStandard, db));
    // Two keys are tried in turn, and the start/end generator is left out when neither yields a
    // style.
    AcDbObjectId startEnd = stationLabelStyle(g_strAgStyleStartEnd, db);
    if (startEnd.isNull())
        startEnd = stationLabelStyle(g_strAgStyleStartEndOld, db);
    if (!startEnd.isNull())
        append(VdRsAlignmentGenerator::kStartEnd, startEnd);
}

int VdDbAlignmentLabelSet::labelCount() const
{
    assertReadEnabled();
    return m_labels.length();
}

VdRsAlignmentLabel* VdDbAlignmentLabelSet::labelAt(int index) const
{
    assertReadEnabled();
    return m_labels[index];
}

int VdDbAlignmentLabelSet::counterIndex(VdAg::StyleType kind)
{
    // The position in kCountedKinds is also the index into m_counters, and the counters are stored
    // by position. Reordering the table would attach saved counters to other kinds.
    for (int i = 0; i < kCounterCount; ++i)
        if (kCountedKinds[i] == kind)
            return i;
    return -1;
}

// Takes ownership of the label and has no refusal, unlike append for generators.
void VdDbAlignmentLabelSet::labelAppend(VdRsAlignmentLabel* label)
{
    assertWriteEnabled();
    label->setOwnerDbObject(ownerDbObject());
    const int counter = counterIndex(label->m_eType);
    // A number of -1 means not yet numbered. With a counter at 4 the label gets 4 and the counter
    // moves to 5; a label that already has a number leaves the counter alone, and an uncounted
    // kind stays at -1.
    if (label->m_nNumber == -1 && counter >= 0)
        label->m_nNumber = m_counters[counter]++;
    label->m_pOwnerLabelSet = this;
    m_labels.append(label);
}

void VdDbAlignmentLabelSet::labelRemoveAt(int index)
{
    assertWriteEnabled();
    delete m_labels[index];
    m_labels.removeAt(index);
}

// The counters are not reset, so labels added later continue the numbering instead of reusing old
// numbers.
void VdDbAlignmentLabelSet::labelRemoveAll()
{
    assertWriteEnabled();
    deleteLabels();
}

int VdDbAlignmentLabelSet::aliasCount() const
{
    assertReadEnabled();
    return static_cast<int>(m_aliasNames.GetSize());
}

// The comparison is case-sensitive and the first match wins. There is no access check here; the
// callers make it.
int VdDbAlignmentLabelSet::aliasIndex(const CString& name) const
{
    for (int i = 0; i < static_cast<int>(m_aliasNames.GetSize()); ++i)
        if (m_aliasNames[i].Compare(name) == 0)
            return i;
    return -1;
}

// Returns 0 and changes nothing when the name is empty or already taken.
int VdDbAlignmentLabelSet::aliasAppend(const CString& name, const AcDbObjectId& profile)
{
    assertWriteEnabled();
    if (name.IsEmpty() || aliasIndex(name) >= 0)
        return 0;
    m_aliasNames.Add(name);
    m_aliasProfiles.append(profile);
    return 1;
}

CString VdDbAlignmentLabelSet::aliasNameAt(int index) const
{
    assertReadEnabled();
    return m_aliasNames[index];
}

// Giving an alias the name it already has also returns 0, because the search finds the alias
// itself.
int VdDbAlignmentLabelSet::aliasSetNameAt(int index, const CString& name)
{
    assertWriteEnabled();
    if (name.IsEmpty() || aliasIndex(name) >= 0)
        return 0;
    m_aliasNames[index] = name;
    return 1;
}

AcDbObjectId VdDbAlignmentLabelSet::aliasProfileAt(int index) const
{
    assertReadEnabled();
    const AcDbObjectId id = m_aliasProfiles[index];
    if (id.isNull())
        return id;
    VdDbStyleEntity* profile = nullptr;
    // The profile is opened only to prove that the id still leads to a usable object of this
    // class. If not, the caller sees a null id while the stored one stays unchanged.
    if (acdbOpenObject(profile, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId::kNull;
    profile->close();
    return id;
}

// A null result can mean an unknown name as well as a profile that does not open; use aliasIndex
// to tell them apart.
AcDbObjectId VdDbAlignmentLabelSet::aliasProfileAt(const CString& name) const
{
    assertReadEnabled();
    const int index = aliasIndex(name);
    return index >= 0 ? aliasProfileAt(index) : AcDbObjectId::kNull;
}

void VdDbAlignmentLabelSet::aliasSetProfileAt(int index, const AcDbObjectId& profile)
{
    assertWriteEnabled();
    m_aliasProfiles[index] = profile;
}

int VdDbAlignmentLabelSet::aliasSetProfileAt(const CString& name, const AcDbObjectId& profile)
{
    assertWriteEnabled();
    const int index = aliasIndex(name);
    if (index < 0)
        return 0;
    m_aliasProfiles[index] = profile;
    return 1;
}

void VdDbAlignmentLabelSet::aliasRemoveAt(int index)
{
    assertWriteEnabled();
    // Both arrays lose the same index, otherwise the later names would point to their neighbours'
    // profiles.
    m_aliasNames.RemoveAt(index);
    m_aliasProfiles.removeAt(index);
}

void VdDbAlignmentLabelSet::aliasRemoveAll()
{
    assertWriteEnabled();
    m_aliasNames.RemoveAll();
    m_aliasProfiles.removeAll();
}

Acad::ErrorStatus VdDbAlignmentLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Acad::eOk)
        return es;
    // Single write results are not tested from here on; the filer's status is returned at the end.
    for (int counter : m_counters)
        filer->writeInt32(counter);
    filer->writeInt32(m_generators.length());
    for (const VdRsAlignmentGenerator* generator : m_generators)
        generator->dwgOutFields(filer);
    filer->writeInt32(m_labels.length());
    for (const VdRsAlignmentLabel* label : m_labels)
        label->dwgOutFields(filer);
    filer->writeInt32(static_cast<Adesk::Int32>(m_aliasNames.GetSize()));
    for (int i = 0; i < static_cast<int>(m_aliasNames.GetSize()); ++i)
    {
        filer->writeString(m_aliasNames[i]);
        // A soft pointer records the reference without owning the profile, so the profile may be
        // gone later; aliasProfileAt allows for that.
        filer->writeSoftPointerId(m_aliasProfiles[i]);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbAlignmentLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    using namespace vdDbAlignmentLabelSet;
    assertWriteEnabled();
    Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer format is left to a proxy object, which preserves it instead of misreading
    // it.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();

    // Version 1 has no counters. They are read ahead of the labels because labelAppend draws on
    // them for a label that arrives with -1.
    if (version >= 2)
        for (int& counter : m_counters)
        {
            Adesk::Int32 value = 0;
            if (filer->readInt32(&value) == Acad::eOk)
                counter = value;
        }

    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Tested before the old generators are deleted, so a rejected count leaves them in place.
    if (!vdstFilerHolds(filer, count, kItemsPerRecord))
        return Acad::eFilerError;
    deleteGenerators();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* generator = new VdRsAlignmentGenerator(nullptr);
        // On failure only the current record is freed; those already appended stay in the set,
        // which is then partly filled.
        if ((es = generator->dwgInFields(filer)) != Acad::eOk)
        {
            delete generator;
            return es;
        }
        // A minor-stations generator without its major one before it is dropped.
        if (append(generator) == 0)
            delete generator;
    }

    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, kItemsPerRecord))
        return Acad::eFilerError;
    deleteLabels();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* label = new VdRsAlignmentLabel(nullptr);
        if ((es = label->dwgInFields(filer)) != Acad::eOk)
        {
            delete label;
            return es;
        }
        labelAppend(label);
    }
    // Version 1 data ends here, so aliases already in the set are left untouched.
    if (version == 1)
        return filer->filerStatus();

    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    if (!vdstFilerHolds(filer, count, kItemsPerAlias))
        return Acad::eFilerError;
    m_aliasNames.RemoveAll();
    m_aliasProfiles.removeAll();
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        const CString name = vdstReadString(filer);
        AcDbSoftPointerId profile;
        // Returning before either array has grown keeps names and profiles the same length.
        if ((es = filer->readSoftPointerId(&profile)) != Acad::eOk)
            return es;
        // Stored pairs go in directly, without aliasAppend's tests for empty or repeated names, so
        // their positions are kept; for a repeated name, lookup finds the first.
        m_aliasNames.Add(name);
        m_aliasProfiles.append(profile);
    }
    return filer->filerStatus();
}
