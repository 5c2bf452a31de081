// The cross-section label set: its generators, the minor-offsets rule, sorting, the default
// contents and filing.

#include "VdDbCrossSectionLabelSet.h"

#include "VdDbTreeNode.h"
#include "VdSc.h"
#include "VdScStyleManager.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "rx/AcRxMembers.h"

#include <memory>

// Keeps an ordered list of heap-allocated label generators and owns them: they are deleted on
// removal, assignment, reload and destruction. Assignment, loading and the defaults all go through
// append(generator), so the rule that a minor-offsets generator stands directly behind a major one
// is enforced there; insertAt links by a looser rule of its own. Open-state checks go to the owner
// object, or to the set itself when it has none, and a generator taken into the list is given that
// same object. dwgOutFields and dwgInFields must keep the same field order.
VD_ACRX_DEFINE_DESC(VdDbCrossSectionLabelSet)
VD_ACRX_DEFINE_RXINIT(VdDbCrossSectionLabelSet, VdDbLabelSet, 29, 6, 0,
                      []() -> AcRxObject* { return new VdDbCrossSectionLabelSet(); },
                      ACRX_T("VdDbCrossSectionLabelSet"),
                      L"VdSecObjects|Product Desc:\tНабор подписей сечения|Company:\tVardino|WEB Address:\twww.vardino.ru")

namespace vdDbCrossSectionLabelSet
{
// Generators read from a stream before the set takes them; deleted unless released.
struct ReadGenerators
{
    AcArray<VdRsCrossSectionGenerator*> list;
    ReadGenerators() = default;
    ReadGenerators(const ReadGenerators&) = delete;
    ReadGenerators& operator=(const ReadGenerators&) = delete;
    ~ReadGenerators()
    {
        // Also runs on the early returns of dwgInFields, which is what frees a half-read list.
        // After a completed hand-over the list has length 0 and nothing is deleted here.
        for (VdRsCrossSectionGenerator* generator : list)
            delete generator;
    }
};

// The id of the "Стандартный" style in the style-tree node of the kind; null when the node
// does not open or has none.
AcDbObjectId standardIn(VdSc::StyleType type, AcDbDatabase* db)
{
    AcDbObjectPointer<VdDbTreeNode> node(VdScStyleManager::styleRoot(type, db), AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return AcDbObjectId::kNull;
    return node->at(CString(L"Стандартный"));
}
} // namespace vdDbCrossSectionLabelSet

VdDbCrossSectionLabelSet::VdDbCrossSectionLabelSet() = default;

VdDbCrossSectionLabelSet::VdDbCrossSectionLabelSet(const VdDbCrossSectionLabelSet& source) : VdDbCrossSectionLabelSet()
{
    *this = source;
}

VdDbCrossSectionLabelSet& VdDbCrossSectionLabelSet::operator=(const VdDbCrossSectionLabelSet& source)
{
    // Without this test removeAll would delete the very generators that the loop below copies.
    if (this == &source)
        return *this;
    assertWriteEnabled();
    VdDbLabelSet::operator=(source);
    removeAll();
    for (const VdRsCrossSectionGenerator* generator : source.m_generators)
    {
        // Each set deletes its own generators, so the objects are duplicated and never shared by
        // pointer.
        auto* copy = new VdRsCrossSectionGenerator(*generator);
        // A copy that the minor-offsets rule refuses is not kept.
        if (append(copy) == 0)
            delete copy;
    }
    return *this;
}

VdDbCrossSectionLabelSet::~VdDbCrossSectionLabelSet()
{
    // Works on a set that is not open, because removeAll makes no access check.
    removeAll();
}

void VdDbCrossSectionLabelSet::assertReadEnabled() const
{
    // The qualified call binds to the AcDbObject version, so a set that is its own owner does not
    // come back into this override.
    ownerDbObject()->AcDbObject::assertReadEnabled();
}

void VdDbCrossSectionLabelSet::assertWriteEnabled(int autoUndo, int recordModified)
{
    ownerDbObject()->AcDbObject::assertWriteEnabled(autoUndo != 0, recordModified != 0);
}

void VdDbCrossSectionLabelSet::setOwnerDbObject(AcDbObject* owner)
{
    // The generators get ownerDbObject() and not the argument: with a null owner they report the
    // set itself, never null.
    m_pOwner = owner;
    for (VdRsCrossSectionGenerator* generator : m_generators)
        generator->setOwnerDbObject(ownerDbObject());
}

AcDbObject* VdDbCrossSectionLabelSet::ownerDbObject() const
{
    return m_pOwner != nullptr ? m_pOwner : const_cast<VdDbCrossSectionLabelSet*>(this);
}

int VdDbCrossSectionLabelSet::count() const
{
    assertReadEnabled();
    return m_generators.length();
}

VdRsCrossSectionGenerator* VdDbCrossSectionLabelSet::at(int index) const
{
    assertReadEnabled();
    // The index must be in 0 .. count() - 1. The set still owns the generator it returns, so a
    // caller must not delete it.
    return m_generators[index];
}

VdRsCrossSectionGenerator* VdDbCrossSectionLabelSet::append(VdRsCrossSectionGenerator::GeneratorType type,
                                                            const AcDbObjectId& styleId)
{
    assertWriteEnabled();
    auto* generator = new VdRsCrossSectionGenerator(nullptr);
    // The type has to be set before append, which reads it to decide whether the generator is
    // taken.
    generator->setGeneratorType(type);
    generator->setStyleId(styleId);
    append(generator);
    return generator;
}

void VdDbCrossSectionLabelSet::takeGenerator(VdRsCrossSectionGenerator* generator)
{
    generator->setOwnerDbObject(ownerDbObject());
}

int VdDbCrossSectionLabelSet::append(VdRsCrossSectionGenerator* generator)
{
    assertWriteEnabled();
    // Only the last entry counts, so a major takes one minor: appending types 0, 1, 1 keeps the
    // first two, and the second 1 is refused because the last entry is then a 1. The refusal comes
    // before the owner or the link is changed.
    if (generator->m_generatorType == VdRsCrossSectionGenerator::kOffsetMinor)
    {
        if (m_generators.isEmpty() || m_generators.last()->m_generatorType != VdRsCrossSectionGenerator::kOffsetMajor)
            return 0;
        generator->m_majorGenerator = m_generators.last();
    }
    takeGenerator(generator);
    m_generators.append(generator);
    return 1;
}

void VdDbCrossSectionLabelSet::insertAt(int index, VdRsCrossSectionGenerator* generator)
{
    assertWriteEnabled();
    // Cleared first, so that a link from an earlier place in a list does not survive. Index 0 has
    // no predecessor and therefore leaves the link null.
    generator->m_majorGenerator = nullptr;
    if (index > 0 && m_generators[index - 1]->m_generatorType == VdRsCrossSectionGenerator::kOffsetMajor)
        generator->m_majorGenerator = m_generators[index - 1];
    takeGenerator(generator);
    m_generators.insertAt(index, generator);
}

void VdDbCrossSectionLabelSet::removeAt(int index)
{
    assertWriteEnabled();
    // The pointer is kept aside because the links are compared with it after it has left the list;
    // the delete comes last, when no generator in the set refers to it.
    VdRsCrossSectionGenerator* removed = m_generators[index];
    m_generators.removeAt(index);
    // A generator linked to the removed one no longer has its major.
    for (VdRsCrossSectionGenerator* generator : m_generators)
    {
        if (generator->m_majorGenerator == removed)
            generator->m_majorGenerator = nullptr;
    }
    delete removed;
}

void VdDbCrossSectionLabelSet::removeAll()
{
    for (VdRsCrossSectionGenerator* generator : m_generators)
        delete generator;
    // The length is reset so that no deleted pointer stays reachable through the list.
    m_generators.setLogicalLength(0);
}

void VdDbCrossSectionLabelSet::sort()
{
    assertWriteEnabled();
    // The stored order of equal types follows from exactly this exchange procedure.
    const int n = m_generators.length();
    // Pass 0 brings the largest type to the front, and each later pass i inserts entry i into the
    // ascending part before it. Types 2a, 2b, 0 stay put in passes 0 and 1; in pass 2 the 0
    // changes places with 2a, giving 0, 2b, 2a, so the equal types end up reversed. Starting j at
    // i + 1 would change the result.
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < n; ++j)
        {
            if (static_cast<Adesk::UInt8>(m_generators[i]->m_generatorType) <
                static_cast<Adesk::UInt8>(m_generators[j]->m_generatorType))
                std::swap(m_generators[i], m_generators[j]);
        }
    }
}

void VdDbCrossSectionLabelSet::createDefault()
{
    assertWriteEnabled();
    // The styles come from the working drawing, whichever drawing the set belongs to.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    const struct
    {
        VdRsCrossSectionGenerator::GeneratorType type;
        VdSc::StyleType styleType;
    } kDefaults[] = {{VdRsCrossSectionGenerator::kBreakPoints, VdSc::kStyleSectionLabelPoint},
                     {VdRsCrossSectionGenerator::kSegments, VdSc::kStyleSectionLabelSurface}};
    for (const auto& entry : kDefaults)
    {
        auto* generator = new VdRsCrossSectionGenerator(nullptr);
        generator->setGeneratorType(entry.type);
        generator->setStyleId(vdDbCrossSectionLabelSet::standardIn(entry.styleType, db));
        generator->setUseStart(1);
        generator->setStart(0.0);
        generator->setUseEnd(1);
        generator->setEnd(0.0);
        // Neither default is a minor-offsets generator, so append takes both and its result needs
        // no test. Existing generators stay in front of them.
        append(generator);
    }
}

Acad::ErrorStatus VdDbCrossSectionLabelSet::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The count must equal the number of records that follow, since the reader loops by it.
    filer->writeInt32(m_generators.length());
    for (const VdRsCrossSectionGenerator* generator : m_generators)
    {
        if (const Acad::ErrorStatus es = generator->dwgOutFields(filer); es != Acad::eOk)
            return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbCrossSectionLabelSet::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbLabelSet::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Such a record holds only the base part, so the generators already in the set are left alone.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk)
        return es;
    // Read one by one into a list of their own (a stored count never sizes it); the set takes
    // them only when every one has read. A negative count gives an empty set.
    vdDbCrossSectionLabelSet::ReadGenerators read;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        auto* generator = new VdRsCrossSectionGenerator(nullptr);
        read.list.append(generator);
        if (const Acad::ErrorStatus es = generator->dwgInFields(filer); es != Acad::eOk)
            return es;
    }
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // Nothing above this line touches m_generators, which is why a failed read leaves the old
    // generators in place.
    removeAll();
    // The append rule applies: a minor-offsets generator not behind a major one is dropped.
    for (VdRsCrossSectionGenerator* generator : read.list)
    {
        if (append(generator) == 0)
            delete generator;
    }
    // Each generator now belongs to the set or is already deleted. If the list kept the pointers,
    // its destructor would delete them a second time.
    read.list.setLogicalLength(0);
    return Acad::eOk;
}
