/*
 * Keeps an ordered, owning list of profile label generators and moves it to and from a drawing.
 * Each generator that enters the list passes through append or insertAt, which settle the link
 * from a minor-stations generator to its major one and hand on the owner through takeGenerator.
 * Public calls first check the open state on the object that ownerDbObject returns, so the owner
 * must be set before the set is used as part of a profile. Reading gathers generators in a
 * separate holder and moves them into the list only after the last one has read without error.
 */
#include "VdDbProfileLabelSet.h"

#include "VdPf.h"
#include "VdPfStyleManager.h"
#include "vdpfFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxMembers.h"

#include <memory>
#include <utility>

VD_ACRX_DEFINE_DESC(VdDbProfileLabelSet)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileLabelSet, VdDbLabelSet, 29, 6, 0, []() -> AcRxObject* { return new VdDbProfileLabelSet(); },
    ACRX_T("VDDBPROFILELABELSET"), VDPF_PROXY_DESCRIPTION(L"Набор подписей профиля"))

namespace vdDbProfileLabelSet
{
// Generators read from a stream before the set takes them; deleted unless released.
struct ReadGenerators
{
    AcArray<VdRsProfileGenerator*> list;
    ReadGenerators() = default;
    // Copying is barred because two holders with the same pointers would delete each generator
    // twice.
    ReadGenerators(const ReadGenerators&) = delete;
    ReadGenerators& operator=(const ReadGenerators&) = delete;
    ~ReadGenerators()
    {
        for (VdRsProfileGenerator* generator : list)
            delete generator;
    }
};
} // namespace vdDbProfileLabelSet

VdDbProfileLabelSet::VdDbProfileLabelSet() = default;

// Delegating to the default constructor leaves the owner null before the assignment runs, so its
// write check and the owner given to the copies both resolve to the new set.
VdDbProfileLabelSet::VdDbProfileLabelSet(const VdDbProfileLabelSet& source) : VdDbProfileLabelSet()
{
    *this = source;
}

VdDbProfileLabelSet& VdDbProfileLabelSet::operator=(const VdDbProfileLabelSet& source)
{
    // Without this test removeAll would delete the very generators that are about to be copied.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    removeAll();
    for (const VdRsProfileGenerator* generator : source.m_generators)
    {
        // append links a copied minor-stations generator to the copied major one in this list, so
        // no link leads into the source set.
        auto* copy = new VdRsProfileGenerator(*generator);
        // A copy that the minor-stations rule refuses is not kept.
        if (append(copy) == 0)
            delete copy;
    }
    return *this;
}

VdDbProfileLabelSet::~VdDbProfileLabelSet()
{
    // removeAll makes no open-state check, so destruction does not call on the owner, which this
    // set does not control.
    removeAll();
}

void VdDbProfileLabelSet::assertReadEnabled() const
{
    // The qualified call reaches the AcDbObject check directly. With no owner the target is this
    // same set, and the call must not come back into this method.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbProfileLabelSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbProfileLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    m_pOwner = owner;
    // Generators already in the list learn of the new owner here; later ones get it from
    // takeGenerator.
    for (VdRsProfileGenerator* generator : m_generators)
        generator->setOwnerDbObject(owner);
}

AcDbObject* VdDbProfileLabelSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbProfileLabelSet*>(this);
}

int VdDbProfileLabelSet::count() const
{
    assertReadEnabled();
    return m_generators.length();
}

VdRsProfileGenerator* VdDbProfileLabelSet::at(int index) const
{
    assertReadEnabled();
    // The index is not tested, and the returned generator still belongs to the set.
    return m_generators[index];
}

VdRsProfileGenerator* VdDbProfileLabelSet::append(VdRsProfileGenerator::GeneratorType type,
                                                  const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    // The smart pointer frees the generator when append refuses it. It is released only after the
    // list has taken it.
    auto generator = std::make_unique<VdRsProfileGenerator>(nullptr);
    generator->setGeneratorType(type);
    generator->setStyleId(styleId);
    if (append(generator.get()) == 0)
        return nullptr;
    return generator.release();
}

void VdDbProfileLabelSet::takeGenerator(VdRsProfileGenerator* generator)
{
    generator->setOwnerDbObject(ownerDbObject());
}

int VdDbProfileLabelSet::append(VdRsProfileGenerator* generator)
{
    assertWriteEnabled();
    if (generator->generatorType() == VdRsProfileGenerator::kStationMinor)
    {
        // Only the last entry counts. After a major-stations generator a first minor one is linked
        // and taken, but a second one finds the minor one last and gets 0.
        if (m_generators.isEmpty() || m_generators.last()->generatorType() != VdRsProfileGenerator::kStationMajor)
            return 0;
        generator->m_pMajor = m_generators.last();
    }
    takeGenerator(generator);
    m_generators.append(generator);
    return 1;
}

void VdDbProfileLabelSet::insertAt(int index, VdRsProfileGenerator* generator)
{
    assertWriteEnabled();
    // The neighbour is looked up before the insertion, while index - 1 is still the entry the new
    // generator will follow. At index 0 there is none, so a minor-stations generator goes in
    // without a link.
    if (generator->generatorType() == VdRsProfileGenerator::kStationMinor && index > 0 &&
        m_generators[index - 1]->generatorType() == VdRsProfileGenerator::kStationMajor)
        generator->m_pMajor = m_generators[index - 1];
    takeGenerator(generator);
    m_generators.insertAt(index, generator);
}

void VdDbProfileLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    // The pointer is kept because the links must be compared with it after it has left the list,
    // and it may be deleted only when no link holds it.
    VdRsProfileGenerator* removed = m_generators[index];
    m_generators.removeAt(index);
    // A minor-stations generator linked to the removed one no longer has its major.
    for (VdRsProfileGenerator* generator : m_generators)
        if (generator->m_pMajor == removed)
            generator->m_pMajor = nullptr;
    delete removed;
}

void VdDbProfileLabelSet::removeAll()
{
    for (VdRsProfileGenerator* generator : m_generators)
        delete generator;
    m_generators.removeAll();
}

// Exchange sort over the full range in both loops; the less-than test still gives ascending order.
// Types 3, 1, 2 stay as they are in the first pass, become 1, 3, 2 in the second and 1, 2, 3 in
// the third. Equal types may change places: two generators of type 1 before one of type 2 come out
// reversed. Only list positions move, not the m_pMajor links.
void VdDbProfileLabelSet::sort()
{
    assertWriteEnabled();
    const int n = m_generators.length();
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            if (static_cast<Adesk::UInt8>(m_generators[i]->m_eGeneratorType) <
                static_cast<Adesk::UInt8>(m_generators[j]->m_eGeneratorType))
                std::swap(m_generators[i], m_generators[j]);
}

// Adds to the list without emptying it, so a second call adds a second pair.
void VdDbProfileLabelSet::createDefault()
{
    assertWriteEnabled();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const VdPfStyleManager* manager = vdpfStyleManager();
    const struct
    {
        VdRsProfileGenerator::GeneratorType type;
        VdPf::StyleType styleType;
    } kDefaults[] = {{VdRsProfileGenerator::kPVI, VdPf::kStyleLabelPVI},
                     {VdRsProfileGenerator::kTangent, VdPf::kStyleLabelTangent}};
    for (const auto& entry : kDefaults)
    {
        auto* generator = new VdRsProfileGenerator(ownerDbObject());
        generator->setGeneratorType(entry.type);
        // Without a style manager or a working database the generator is still added, with the
        // style id its constructor gave it.
        if (manager != nullptr && db != nullptr)
            generator->setStyleId(manager->styleStandard(entry.styleType, db));
        generator->setUseStart(1);
        generator->setStart(0.0);
        generator->setUseEnd(1);
        generator->setEnd(0.0);
        // The result needs no test, since append refuses only minor-stations generators and
        // neither default is one.
        append(generator);
    }
}

Acad::ErrorStatus VdDbProfileLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The status of this write is not looked at here; the filerStatus call at the end reports it.
    filer->writeInt32(m_generators.length());
    for (const VdRsProfileGenerator* generator : m_generators)
        if (const Acad::ErrorStatus es = generator->dwgOutFields(filer); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // The host keeps an object that answers eMakeMeProxy as a proxy. This return comes before the
    // generator list is touched.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // The count comes from the stream, so it is tested before the loop allocates a generator for
    // each record.
    if (count < 0 || !vdstFilerHolds(filer, count, 1))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    // Read whole into a list of their own; the set takes them only when every one has read.
    vdDbProfileLabelSet::ReadGenerators read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* generator = new VdRsProfileGenerator(nullptr);
        // Added to the holder before it reads, so that a generator whose read fails is deleted
        // with the others on return.
        read.list.append(generator);
        if (const Acad::ErrorStatus es = generator->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    removeAll();
    // Every stored generator is kept in its order, linked as insertAt links it.
    for (VdRsProfileGenerator* generator : read.list)
        insertAt(m_generators.length(), generator);
    // The set owns the generators now; emptying the holder stops its destructor from deleting
    // them.
    read.list.removeAll();
    return Acad::eOk;
}
