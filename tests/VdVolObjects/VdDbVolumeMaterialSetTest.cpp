// The material set: its registration, the naming rules of materials inside a set (next free
// name, append, setName, rename), ownership of materials and criteria, copies, and filing
// (filer and drawing-file round trips, version 0, a newer version, damaged streams).

#include "../VdCorObjects/CorridorDrawingTest.h"
#include "../VdCorObjects/PlainObjectIds.h"

#include "VdDbVolumeMaterialSet.h"
#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"

#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vdDbVolumeMaterialSetTest
{
namespace
{
using Set = VdDbVolumeMaterialSet;
using Criteria = VdRsVolumeMaterialCriteria;

class MaterialSetTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        ASSERT_TRUE(acrxLoadModule(L"VdVolObjects10.dbx", false));
    }

    // A plain object that stands for a shape style.
    AcDbObjectId anyObject() const { return plainObjectIds::add(*db); }

    // Two materials: a kind-3 one between two surfaces, a kind-4 one of shape codes with a
    // style and changed coefficients.
    void fill(Set& set) const
    {
        set.setName(L"Земляные работы");
        set.setDescription(L"выемка и насыпь");
        VdRsVolumeMaterial* earth = set.materialAppend(L"Грунт");
        earth->setType(VdVl::kCriteriaCutFill);
        Criteria* bounds = earth->addCriteria(L"Границы");
        bounds->addData({L"EG", Criteria::kSurface, 0});
        bounds->addData({L"Проект", Criteria::kSurface, 1});
        VdRsVolumeMaterial* pavement = set.materialAppend(L"Покрытие");
        pavement->setType(VdVl::kCriteriaShapes);
        pavement->setStyleId(anyObject());
        pavement->setCoeffCut(1.2);
        pavement->setCoeffSlope(0.8);
        pavement->setCoeffAdditionalSlope(1.1);
        Criteria* codes = pavement->addCriteria(L"Коды");
        codes->addData({L"Pave1", Criteria::kShapeCode, 0});
        codes->addData({L"Base", Criteria::kShapeCode, 0});
        pavement->addCriteria(L"Пустой");
    }
};

// The set's contents as one text: name, then per material every field and criterion item.
std::wstring dump(const Set& set)
{
    std::wstring text = set.name().GetString();
    for (int m = 0; m < set.materialCount(); ++m)
    {
        const VdRsVolumeMaterial* material = set.materialAt(m);
        text += L"\n" + std::wstring(material->name().GetString()) + L" kind " + std::to_wstring(material->type()) +
                L" style " + (material->styleId().isNull() ? L"-" : L"+") + L" " +
                std::to_wstring(material->coeffCut()) + L" " + std::to_wstring(material->coeffSlope()) + L" " +
                std::to_wstring(material->coeffAdditionalSlope());
        for (int c = 0; c < material->crieriaCount(); ++c)
        {
            const Criteria* criterion = material->criteriaAt(c);
            text += L"\n  " + std::wstring(criterion->name().GetString()) + L":";
            for (int d = 0; d < criterion->dataCount(); ++d)
            {
                const Criteria::Data data = criterion->dataAt(d);
                text += L" " + std::wstring(data.value.GetString()) + L"|" + std::to_wstring(data.dataType) + L"|" +
                        std::to_wstring(data.condition);
            }
        }
    }
    return text;
}

// Every material of the set is owned by it and every criterion points to its material and
// answers its checks through the set.
void expectOwnedBy(const Set& set, const char* what)
{
    for (int m = 0; m < set.materialCount(); ++m)
    {
        const VdRsVolumeMaterial* material = set.materialAt(m);
        EXPECT_EQ(material->ownerDbObject(), &set) << what << " " << m;
        EXPECT_EQ(material->volumeMaterialSet(), &set) << what << " " << m;
        for (int c = 0; c < material->crieriaCount(); ++c)
        {
            EXPECT_EQ(material->criteriaAt(c)->volumeMaterial(), material) << what;
            EXPECT_EQ(material->criteriaAt(c)->ownerDbObject(), &set) << what;
        }
    }
}

// The set registers as a style object of its own DXF name, proxy flags and proxy text.
TEST_F(MaterialSetTest, Registration)
{
    AcRxClass* cls = Set::desc();
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->name(), L"VdDbVolumeMaterialSet");
    EXPECT_EQ(cls->myParent(), VdDbStyleObject::desc());
    EXPECT_STREQ(cls->dxfName(), L"VDDBVOLUMECRITERIASET");
    EXPECT_EQ(cls->proxyFlags(), 3071);
    const std::wstring app = cls->appName();
    EXPECT_EQ(app.find(L"VdVolObjects"), 1u) << CString(app.c_str()).toUtf8();
    EXPECT_NE(app.find(L"Набор стилей кодов"), std::wstring::npos);
    EXPECT_EQ(std::count(app.begin(), app.end(), L'|'), 3);
    Set set;
    EXPECT_EQ(Set::cast(&set), &set);
    AcDbXrecord other;
    EXPECT_EQ(Set::cast(&other), nullptr);
}

// materialNext: a name no material bears in any letter case is its own; otherwise " (i)" from
// 1, the first that is free without regard to case. materialAppend uses it, so the same name
// twice gives the name and then "name (1)".
TEST_F(MaterialSetTest, NextFreeNameAndAppend)
{
    Set set;
    set.materialAppend(L"Грунт");
    set.materialAppend(L"ПЕСОК");
    set.materialAppend(L"песок (1)");
    const struct
    {
        const wchar_t* asked;
        const wchar_t* next;
    } cases[] = {
        {L"Щебень", L"Щебень"},  {L"грунт", L"грунт (1)"}, {L"Грунт", L"Грунт (1)"},
        {L"Песок", L"Песок (2)"}, {L"ПЕСОК (1)", L"ПЕСОК (1) (1)"}, {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(set.materialNext(c.asked), c.next) << CString(c.asked).toUtf8();

    VdRsVolumeMaterial* first = set.materialAppend(L"Щебень");
    VdRsVolumeMaterial* second = set.materialAppend(L"Щебень");
    EXPECT_STREQ(first->name(), L"Щебень");
    EXPECT_STREQ(second->name(), L"Щебень (1)");
    ASSERT_EQ(set.materialCount(), 5);
    EXPECT_EQ(set.materialAt(4), second);
    EXPECT_EQ(set.materialAt(L"щебень (1)"), second);
    EXPECT_EQ(set.materialContains(L"ЩЕБЕНЬ"), 1);
    EXPECT_EQ(set.materialContains(L"Щебень (2)"), 0);
    EXPECT_EQ(set.materialAt(L"Щебень (2)"), nullptr);
    expectOwnedBy(set, "appended");
}

// setName inside a set compares case-sensitively with every material, itself included, and
// numbers the name from 1 over the whole call; a name in other letter case is taken as it is.
TEST_F(MaterialSetTest, SetNameInsideTheSet)
{
    const struct
    {
        int index;
        const wchar_t* name;
        const wchar_t* given;
    } cases[] = {
        {2, L"Грунт", L"Грунт (2)"},   // "Грунт" and "Грунт (1)" are taken
        {2, L"грунт", L"грунт"},       // other letter case
        {2, L"Глина", L"Глина (1)"},   // its own name
        {0, L"Грунт", L"Грунт (2)"},   // its own name, then the next one taken
        {1, L"Песок", L"Песок"},
    };
    for (const auto& c : cases)
    {
        Set set;
        set.materialAppend(L"Грунт");
        set.materialAppend(L"Грунт (1)");
        set.materialAppend(L"Глина");
        set.materialAt(c.index)->setName(c.name);
        EXPECT_STREQ(set.materialAt(c.index)->name(), c.given) << c.index << " " << CString(c.name).toUtf8();
    }
}

// materialRename: a name another material bears in any letter case is refused with 0; the
// material's own name in other letter case answers 1 and changes nothing, the identical name 0;
// a free name is taken (1).
TEST_F(MaterialSetTest, RenameAnswers)
{
    const struct
    {
        const wchar_t* name;
        int answer;
        const wchar_t* after;
    } cases[] = {
        {L"ГЛИНА", 1, L"Глина"}, {L"Глина", 0, L"Глина"},     {L"грунт", 0, L"Глина"},
        {L"Песок", 1, L"Песок"}, {L"грунт (1)", 1, L"грунт (1)"},
    };
    for (const auto& c : cases)
    {
        Set set;
        set.materialAppend(L"Грунт");
        set.materialAppend(L"Глина");
        EXPECT_EQ(set.materialRename(1, c.name), c.answer) << CString(c.name).toUtf8();
        EXPECT_STREQ(set.materialAt(1)->name(), c.after) << CString(c.name).toUtf8();
        EXPECT_STREQ(set.materialAt(0)->name(), L"Грунт");
    }
}

// Removal by name ignores letter case and takes the first such material; by index it deletes
// that one; removing all empties the set.
TEST_F(MaterialSetTest, RemoveAnswers)
{
    Set set;
    set.materialAppend(L"Грунт");
    set.materialAppend(L"Глина");
    set.materialAppend(L"Песок");
    EXPECT_EQ(set.materialRemoveAt(L"ГЛИНА"), 1);
    EXPECT_EQ(set.materialRemoveAt(L"Глина"), 0);
    ASSERT_EQ(set.materialCount(), 2);
    EXPECT_STREQ(set.materialAt(1)->name(), L"Песок");
    EXPECT_EQ(set.materialRemoveAt(0), 1);
    EXPECT_STREQ(set.materialAt(0)->name(), L"Песок");
    set.materialRemoveAll();
    EXPECT_EQ(set.materialCount(), 0);
}

// A criterion of a kind-3 material in a set refuses its third item.
TEST_F(MaterialSetTest, KindThreeLimitInsideTheSet)
{
    Set set;
    fill(set);
    Criteria* bounds = set.materialAt(0)->criteriaAt(0);
    EXPECT_EQ(bounds->addData({L"Третья", Criteria::kSurface, 0}), -1);
    EXPECT_EQ(bounds->dataCount(), 2);
    set.materialAt(0)->setType(VdVl::kCriteria0);
    EXPECT_EQ(bounds->addData({L"Третья", Criteria::kSurface, 0}), 2);
}

// materialAppend of a material: a copy with its criteria, owned by the set, named by the next
// free name; the original stays as it was and keeps its owner.
TEST_F(MaterialSetTest, AppendCopiesAMaterial)
{
    Set source;
    fill(source);
    Set set;
    set.materialAppend(L"грунт");
    VdRsVolumeMaterial* copy = set.materialAppend(source.materialAt(0));
    ASSERT_EQ(set.materialCount(), 2);
    EXPECT_EQ(set.materialAt(1), copy);
    EXPECT_NE(copy, source.materialAt(0));
    EXPECT_STREQ(copy->name(), L"Грунт (1)");
    EXPECT_EQ(copy->type(), VdVl::kCriteriaCutFill);
    ASSERT_EQ(copy->crieriaCount(), 1);
    EXPECT_EQ(copy->criteriaAt(0)->dataCount(), 2);
    EXPECT_EQ(source.materialAt(0)->ownerDbObject(), &source);
    EXPECT_EQ(set.materialAppend(static_cast<const VdRsVolumeMaterial*>(nullptr)), nullptr);
    expectOwnedBy(set, "copied in");
    expectOwnedBy(source, "source");

    // A material copied out of the set has no owner object, its criteria none either.
    VdRsVolumeMaterial loose(*source.materialAt(1));
    EXPECT_EQ(loose.ownerDbObject(), nullptr);
    EXPECT_EQ(loose.criteriaAt(0)->ownerDbObject(), nullptr);
    EXPECT_EQ(loose.criteriaAt(0)->volumeMaterial(), &loose);
    // Assigned into a set's material, the copies take that material's owner object.
    *set.materialAt(0) = *source.materialAt(1);
    EXPECT_STREQ(set.materialAt(0)->name(), L"Покрытие");
    expectOwnedBy(set, "assigned");
}

// Copy constructor, assignment, clone and copyFrom: the same contents, materials owned by the
// new set, independent of the source.
TEST_F(MaterialSetTest, CopiesOfTheSet)
{
    Set source;
    fill(source);
    const std::wstring written = dump(source);

    Set copied(source);
    Set assigned;
    assigned.materialAppend(L"Прежний");
    assigned = source;
    auto* cloned = Set::cast(source.clone());
    ASSERT_NE(cloned, nullptr);
    Set fromCopy;
    fromCopy.materialAppend(L"Прежний");
    ASSERT_EQ(fromCopy.copyFrom(&source), Acad::eOk);
    for (Set* set : {&copied, &assigned, cloned, &fromCopy})
    {
        EXPECT_EQ(dump(*set), written);
        EXPECT_STREQ(set->description(), L"выемка и насыпь");
        expectOwnedBy(*set, "copy");
        EXPECT_NE(set->materialAt(0), source.materialAt(0));
    }
    copied.materialAt(0)->criteriaAt(0)->renameDataValue(0, L"Другая");
    assigned.materialRemoveAt(1);
    EXPECT_EQ(dump(source), written);
    delete cloned;

    AcDbXrecord other;
    EXPECT_EQ(fromCopy.copyFrom(&other), Acad::eNotThatKindOfClass);
    EXPECT_EQ(fromCopy.copyFrom(nullptr), Acad::eNullObjectPointer);
    EXPECT_EQ(fromCopy.copyFrom(&fromCopy), Acad::eOk);
    EXPECT_EQ(dump(fromCopy), written);
}

// A set of the drawing open for read is copied whole (clone, copy, a material appended
// elsewhere) without a write to it: the copies' records never answer through the source.
TEST_F(MaterialSetTest, CopiesOfASetOpenForRead)
{
    auto* stored = new Set;
    fill(*stored);
    const std::wstring written = dump(*stored);
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, stored), Acad::eOk);
    stored->close();

    AbortRecorder aborts;
    AcDbObjectPointer<Set> source(id, AcDb::kForRead);
    ASSERT_EQ(source.openStatus(), Acad::eOk);
    auto* cloned = Set::cast(source->clone());
    ASSERT_NE(cloned, nullptr);
    Set target;
    VdRsVolumeMaterial* appended = target.materialAppend(source->materialAt(0));
    appended->criteriaAt(0)->setName(L"Изменённые");
    cloned->materialAt(1)->criteriaAt(0)->removeData(0);
    for (const std::wstring& message : aborts.messages())
        ADD_FAILURE() << CString(message.c_str()).toUtf8();
    EXPECT_EQ(dump(*source.object()), written);
    expectOwnedBy(*cloned, "clone");
    expectOwnedBy(target, "target");
    delete cloned;
}

// A set's own setName leaves the key its tree node lists it under; a plain style object's
// setName renames the key.
TEST_F(MaterialSetTest, SetNameKeepsTheTreeKey)
{
    AcDbObjectId nodeId;
    {
        auto* node = new VdDbTreeNode;
        ASSERT_EQ(db->addAcDbObject(nodeId, node), Acad::eOk);
        node->close();
    }
    auto* set = new Set;
    set->setName(L"Набор");
    AcDbObjectId setId;
    ASSERT_EQ(db->addAcDbObject(setId, set), Acad::eOk);
    set->close();
    {
        AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForWrite);
        ASSERT_EQ(node.openStatus(), Acad::eOk);
        node->setAt(L"Набор", setId);
    }
    {
        AcDbObjectPointer<Set> open(setId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_EQ(open->ownerId(), nodeId);
        open->setName(L"Другое имя");
        EXPECT_STREQ(open->name(), L"Другое имя");
        EXPECT_EQ(open->ownerId(), nodeId);
    }
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Acad::eOk);
    EXPECT_EQ(node->at(CString(L"Набор")), setId);
    EXPECT_TRUE(node->at(CString(L"Другое имя")).isNull());
}

// Filed through a filer and read into a set of other contents: the same materials, criteria
// and items in order, owned by the reading set; every damaged stream is refused whole.
TEST_F(MaterialSetTest, FilerRoundTripAndRefusedReads)
{
    Set written;
    fill(written);
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    Set read;
    read.materialAppend(L"Прежний");
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(dump(read), dump(written));
    EXPECT_EQ(read.materialAt(1)->styleId(), written.materialAt(1)->styleId());
    expectOwnedBy(read, "read");

    Set other;
    other.setName(L"Другой");
    other.materialAppend(L"Прежний")->addCriteria(L"Старый");
    checkRefusedReads(written, other, "material set");
}

// After the style object's record: version 0 leaves the set without materials (eOk); a
// version above 1 is refused with 301 and the set keeps its name and materials.
TEST_F(MaterialSetTest, OlderAndNewerVersions)
{
    const struct
    {
        Adesk::Int32 version;
        Acad::ErrorStatus status;
    } cases[] = {{0, Acad::eOk}, {2, Acad::eMakeMeProxy}, {30, Acad::eMakeMeProxy}};
    for (const auto& c : cases)
    {
        Set set;
        fill(set);
        const std::wstring before = dump(set);
        Set prefix;
        prefix.setName(L"Старый набор");
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        ASSERT_EQ(static_cast<const VdDbStyleObject&>(prefix).VdDbStyleObject::dwgOutFields(&filer), Acad::eOk);
        filer.writeInt32(c.version);
        filer.writeInt32(1); // what a newer version might file next
        filer.rewind();
        EXPECT_EQ(set.dwgInFields(&filer), c.status) << c.version;
        if (c.status == Acad::eOk)
        {
            EXPECT_EQ(set.materialCount(), 0);
            EXPECT_STREQ(set.name(), L"Старый набор");
        }
        else
        {
            EXPECT_EQ(dump(set), before) << c.version;
            expectOwnedBy(set, "kept");
        }
    }
}

// A set in a drawing saved to a file and read again.
TEST_F(MaterialSetTest, DrawingFileRoundTrip)
{
    auto* set = new Set;
    fill(*set);
    const std::wstring written = dump(*set);
    const AcDbObjectId styleId = set->materialAt(1)->styleId();
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, set), Acad::eOk);
    set->close();
    TempFolder folder("vd-volume-material-set");
    const std::filesystem::path file = folder / "set.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(again.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
    AcDbObjectPointer<Set> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    EXPECT_EQ(dump(*read.object()), written);
    EXPECT_EQ(read->materialAt(1)->styleId().handle(), styleId.handle());
    expectOwnedBy(*read.object(), "read back");
}
} // namespace
} // namespace vdDbVolumeMaterialSetTest
