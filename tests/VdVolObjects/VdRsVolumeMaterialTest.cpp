// The material records on their own (no owning set): unique data values per kind and the
// kind-3 limit of a criterion, the lookups' kind matching, criterion names of a material,
// copies with their criteria attached to the copy, and the records' filing (round trip,
// damaged streams, the version read and not compared).

#include "VdRsVolumeMaterial.h"
#include "VdRsVolumeMaterialCriteria.h"

#include "db/DwgMemoryFiler.h"

#include "RefusedReads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace vdRsVolumeMaterialTest
{
namespace
{
using Criteria = VdRsVolumeMaterialCriteria;
using Data = Criteria::Data;

Data item(const wchar_t* value, Criteria::DataType type, int condition = 0)
{
    Data data;
    data.value = value;
    data.dataType = type;
    data.condition = condition;
    return data;
}

// The criterion's items as "value|kind|condition".
std::vector<std::wstring> itemsOf(const Criteria& criterion)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < criterion.dataCount(); ++i)
    {
        const Data data = criterion.dataAt(i);
        items.push_back(std::wstring(data.value.GetString()) + L"|" + std::to_wstring(data.dataType) + L"|" +
                        std::to_wstring(data.condition));
    }
    return items;
}

// Everything the material files, criteria included, as one text.
std::wstring dump(const VdRsVolumeMaterial& material)
{
    std::wstring text = std::wstring(material.name().GetString()) + L"; kind " + std::to_wstring(material.type()) +
                        L"; " + std::to_wstring(material.coeffCut()) + L" " + std::to_wstring(material.coeffSlope()) +
                        L" " + std::to_wstring(material.coeffAdditionalSlope());
    for (int i = 0; i < material.crieriaCount(); ++i)
    {
        text += L"\n  " + std::wstring(material.criteriaAt(i)->name().GetString()) + L":";
        for (const std::wstring& entry : itemsOf(*material.criteriaAt(i)))
            text += L" " + entry;
    }
    return text;
}

// A material of kind 3 with two criteria of surfaces and cross sections, changed coefficients.
void fill(VdRsVolumeMaterial& material)
{
    material.setName(L"Насыпь");
    material.setType(VdVl::kCriteriaCutFill);
    material.setCoeffCut(1.2);
    material.setCoeffSlope(0.8);
    material.setCoeffAdditionalSlope(1.05);
    Criteria* first = material.addCriteria(L"Основная");
    first->addData(item(L"EG", Criteria::kSurface, 0));
    first->addData(item(L"Проект", Criteria::kSurface, 1));
    Criteria* second = material.addCriteria(L"Основная");
    second->addData(item(L"Сечение", Criteria::kCrossSection, 1));
}

// addData keeps values unique per kind: a repeated value of one kind is numbered from 1 over
// the whole call, the same value of another kind is taken as it is, and a value that only
// looks numbered is numbered further.
TEST(VdRsVolumeMaterialCriteria, AddDataNumbersRepeatedValuesPerKind)
{
    Criteria criterion;
    const struct
    {
        const wchar_t* value;
        Criteria::DataType type;
        const wchar_t* stored;
    } steps[] = {
        {L"EG", Criteria::kSurface, L"EG"},
        {L"EG", Criteria::kSurface, L"EG (1)"},
        {L"EG", Criteria::kCrossSection, L"EG"},
        {L"EG", Criteria::kSurface, L"EG (2)"},
        {L"eg", Criteria::kSurface, L"eg"},
        {L"EG (1)", Criteria::kSurface, L"EG (1) (1)"},
        {L"EG", Criteria::kShapeCode, L"EG"},
        {L"EG", Criteria::kCrossSection, L"EG (1)"},
    };
    for (int i = 0; i < static_cast<int>(std::size(steps)); ++i)
    {
        ASSERT_EQ(criterion.addData(item(steps[i].value, steps[i].type, i)), i);
        const Data data = criterion.dataAt(i);
        EXPECT_STREQ(data.value, steps[i].stored) << i;
        EXPECT_EQ(data.dataType, steps[i].type) << i;
        EXPECT_EQ(data.condition, i) << i;
    }
}

// A criterion of a kind-3 material takes two items and refuses a third with nothing added;
// other kinds take any number, and so does a criterion that belongs to no material.
TEST(VdRsVolumeMaterialCriteria, KindThreeHoldsTwoItems)
{
    const struct
    {
        int kind; // -1: a criterion of no material
        int accepted;
    } cases[] = {{0, 4}, {1, 4}, {2, 4}, {3, 2}, {4, 4}, {-1, 4}};
    for (const auto& c : cases)
    {
        VdRsVolumeMaterial material;
        Criteria free;
        Criteria* criterion = &free;
        if (c.kind >= 0)
        {
            material.setType(static_cast<VdVl::CriteriaType>(c.kind));
            criterion = material.addCriteria(L"Критерий");
        }
        const wchar_t* values[] = {L"EG", L"Проект", L"Старая", L"EG"};
        int accepted = 0;
        for (const wchar_t* value : values)
            accepted += criterion->addData(item(value, Criteria::kSurface)) >= 0 ? 1 : 0;
        EXPECT_EQ(accepted, c.accepted) << "kind " << c.kind;
        EXPECT_EQ(criterion->dataCount(), c.accepted) << "kind " << c.kind;
    }
}

// The lookups match the value case-sensitively and the kind unless it is kAnyType; the first
// matching item is the one found, removed or renamed.
TEST(VdRsVolumeMaterialCriteria, LookupsMatchValueAndKind)
{
    const struct
    {
        const wchar_t* value;
        Criteria::DataType type;
        int found; // index of the first match, -1 none
    } cases[] = {
        {L"Откос", Criteria::kAnyType, 0},   {L"Откос", Criteria::kCrossSection, 1},
        {L"Откос", Criteria::kSurface, 0},   {L"Откос", Criteria::kShapeCode, -1},
        {L"откос", Criteria::kAnyType, -1},  {L"Top", Criteria::kAnyType, 2},
        {L"Top", Criteria::kCrossSection, -1},
    };
    for (const auto& c : cases)
    {
        Criteria criterion;
        criterion.addData(item(L"Откос", Criteria::kSurface, 0));
        criterion.addData(item(L"Откос", Criteria::kCrossSection, 1));
        criterion.addData(item(L"Top", Criteria::kShapeCode, 2));
        const std::string what = CString(c.value).toUtf8() + " kind " + std::to_string(c.type);

        EXPECT_EQ(criterion.dataContains(c.value, c.type), c.found >= 0 ? 1 : 0) << what;
        const Data found = criterion.dataAt(c.value, c.type);
        EXPECT_EQ(found.condition, c.found >= 0 ? c.found : 0) << what;
        EXPECT_STREQ(found.value, c.found >= 0 ? c.value : L"") << what;
        EXPECT_EQ(found.dataType, c.found >= 0 ? criterion.dataAt(c.found).dataType : Criteria::kSurface) << what;

        Criteria renamed(criterion);
        EXPECT_EQ(renamed.renameDataValue(c.value, L"Новое", c.type), c.found >= 0 ? 1 : 0) << what;
        Criteria removed(criterion);
        EXPECT_EQ(removed.removeData(c.value, c.type), c.found >= 0 ? 1 : 0) << what;
        for (int i = 0; i < 3; ++i)
        {
            const Data before = criterion.dataAt(i);
            EXPECT_STREQ(renamed.dataAt(i).value, i == c.found ? L"Новое" : before.value) << what << " " << i;
            EXPECT_EQ(renamed.dataAt(i).condition, i) << what;
        }
        ASSERT_EQ(removed.dataCount(), c.found >= 0 ? 2 : 3) << what;
        for (int i = 0; i < removed.dataCount(); ++i)
            EXPECT_NE(removed.dataAt(i).condition, c.found) << what;
    }
}

// The index forms: setDataAt replaces all three fields, renameDataValue the value alone,
// removeData the item.
TEST(VdRsVolumeMaterialCriteria, IndexEdits)
{
    Criteria criterion;
    criterion.addData(item(L"EG", Criteria::kSurface, 0));
    criterion.addData(item(L"Top", Criteria::kShapeCode, 0));
    criterion.addData(item(L"Слой", Criteria::kCrossSection, 1));
    criterion.setDataAt(0, item(L"Сечение", Criteria::kCrossSection, 7));
    criterion.renameDataValue(2, L"Слой 2");
    EXPECT_EQ(criterion.removeData(1), 1);
    EXPECT_EQ(itemsOf(criterion), (std::vector<std::wstring>{L"Сечение|1|7", L"Слой 2|1|1"}));
}

// Criterion names in a material: criteriaNext and addCriteria number a name any criterion
// bears in any letter case; criteriaAt and criteriaRemoveAt by name are case-sensitive,
// criteriaContains is not. Every criterion points back to the material.
TEST(VdRsVolumeMaterial, CriterionNames)
{
    VdRsVolumeMaterial material;
    const struct
    {
        const wchar_t* asked;
        const wchar_t* given;
    } steps[] = {
        {L"Граница", L"Граница"},         {L"ГРАНИЦА", L"ГРАНИЦА (1)"},  {L"граница", L"граница (2)"},
        {L"Граница (1)", L"Граница (1) (1)"}, {L"Другая", L"Другая"},
    };
    for (const auto& step : steps)
    {
        EXPECT_STREQ(material.criteriaNext(step.asked), step.given);
        Criteria* criterion = material.addCriteria(step.asked);
        EXPECT_STREQ(criterion->name(), step.given);
        EXPECT_EQ(criterion->volumeMaterial(), &material);
    }
    EXPECT_EQ(material.crieriaCount(), 5);
    EXPECT_EQ(material.criteriaAt(L"ГРАНИЦА (1)"), material.criteriaAt(1));
    EXPECT_EQ(material.criteriaAt(L"граница (1)"), nullptr);
    EXPECT_EQ(material.criteriaContains(L"граница (1)"), 1);
    EXPECT_EQ(material.criteriaContains(L"Граница (3)"), 0);

    material.criteriaRemoveAt(L"граница (1)"); // no criterion of exactly this name
    EXPECT_EQ(material.crieriaCount(), 5);
    material.criteriaRemoveAt(L"ГРАНИЦА (1)");
    material.criteriaRemoveAt(0);
    ASSERT_EQ(material.crieriaCount(), 3);
    EXPECT_STREQ(material.criteriaAt(0)->name(), L"граница (2)");

    auto* given = new Criteria;
    given->setName(L"Граница");
    EXPECT_EQ(material.addCriteria(given), 3);
    EXPECT_EQ(given->volumeMaterial(), &material);
    EXPECT_STREQ(given->name(), L"Граница"); // taken as it is
    EXPECT_EQ(material.addCriteria(static_cast<Criteria*>(nullptr)), -1);
    EXPECT_EQ(material.crieriaCount(), 4);
}

// A material without an owner object takes any name unchanged, its own included.
TEST(VdRsVolumeMaterial, NameWithoutSetIsAssigned)
{
    VdRsVolumeMaterial material;
    material.setName(L"Грунт");
    material.setName(L"Грунт");
    EXPECT_STREQ(material.name(), L"Грунт");
    EXPECT_EQ(material.volumeMaterialSet(), nullptr);
    const VdRsVolumeMaterial fresh;
    EXPECT_EQ(fresh.type(), VdVl::kCriteria0);
    EXPECT_EQ(fresh.coeffCut(), 1.0);
    EXPECT_EQ(fresh.coeffSlope(), 1.0);
    EXPECT_EQ(fresh.coeffAdditionalSlope(), 1.0);
    EXPECT_TRUE(fresh.styleId().isNull());
}

// Copies carry every field and deep copies of the criteria, each attached to the copy; later
// edits of either side leave the other alone. Assignment replaces the target's own criteria.
TEST(VdRsVolumeMaterial, CopiesOwnTheirCriteria)
{
    VdRsVolumeMaterial source;
    fill(source);
    const std::wstring written = dump(source);

    VdRsVolumeMaterial copy(source);
    VdRsVolumeMaterial assigned;
    assigned.addCriteria(L"Прежний")->addData(item(L"Старая", Criteria::kSurface));
    assigned = source;
    for (VdRsVolumeMaterial* target : {&copy, &assigned})
    {
        EXPECT_EQ(dump(*target), written);
        for (int i = 0; i < target->crieriaCount(); ++i)
        {
            EXPECT_NE(target->criteriaAt(i), source.criteriaAt(i));
            EXPECT_EQ(target->criteriaAt(i)->volumeMaterial(), target);
        }
    }
    copy.criteriaAt(0)->renameDataValue(0, L"Другая");
    assigned.criteriaRemoveAt(1);
    EXPECT_EQ(dump(source), written);
    source.criteriaAt(0)->addData(item(L"Лишняя", Criteria::kCrossSection));
    EXPECT_STREQ(copy.criteriaAt(0)->dataAt(0).value, L"Другая");
    EXPECT_EQ(copy.criteriaAt(0)->dataCount(), 2);

    assigned = assigned; // self-assignment keeps the criteria
    EXPECT_EQ(assigned.crieriaCount(), 1);
}

// The records filed and read into records of other contents: everything back, criteria
// attached to the reading material; every cut or damaged stream is refused and changes
// nothing.
TEST(VdRsVolumeMaterial, FilingRoundTripAndRefusedReads)
{
    VdRsVolumeMaterial written;
    fill(written);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsVolumeMaterial read;
    read.addCriteria(L"Прежний");
    read.setCoeffCut(3.0);
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    EXPECT_EQ(dump(read), dump(written));
    for (int i = 0; i < read.crieriaCount(); ++i)
        EXPECT_EQ(read.criteriaAt(i)->volumeMaterial(), &read);

    VdRsVolumeMaterial other;
    other.setName(L"Другой");
    other.addCriteria(L"Прежний")->addData(item(L"Старая", Criteria::kShapeCode));
    EXPECT_GT(checkRefusedRecordReads(written, other, "material"), 0);
    Criteria otherCriterion;
    otherCriterion.addData(item(L"Старая", Criteria::kShapeCode));
    EXPECT_GT(checkRefusedRecordReads(*written.criteriaAt(0), otherCriterion, "criterion"), 0);
}

// The records' version is read and not compared: a record of another version number reads
// like version 1.
TEST(VdRsVolumeMaterial, VersionIsNotCompared)
{
    VdRsVolumeMaterial written;
    fill(written);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
    std::vector<std::uint8_t> bytes = filer.bytes();
    vdhost::DwgMemoryFiler probe;
    probe.writeUInt32(1);
    const std::vector<std::uint8_t> one = probe.bytes();
    vdhost::DwgMemoryFiler seven;
    seven.writeUInt32(7);
    ASSERT_TRUE(std::equal(one.begin(), one.end(), bytes.begin()));
    std::copy(seven.bytes().begin(), seven.bytes().end(), bytes.begin());
    vdhost::DwgMemoryFiler in;
    in.setBytes(bytes);
    VdRsVolumeMaterial read;
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(dump(read), dump(written));
}
} // namespace
} // namespace vdRsVolumeMaterialTest
