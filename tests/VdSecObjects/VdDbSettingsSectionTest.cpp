// The section settings: the 28 values in their stored order under their stored keys, the style
// slots by kind (the label set's two kinds), the defaults, the repair of settings saved before
// the content version, filing, newer versions and refused reads.

#include "RefusedReads.h"
#include "VdDbSampleLineTestSupport.h"

#include "VdDbSettingsSection.h"
#include "VdScStyleManager.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vdDbSettingsSectionTest
{
namespace
{
// The exact key texts in stored order. TheRecordListsTheKeysInOrder walks this array in step with
// the stream, so a key that is moved, added or respelled must change here too, along with the
// count of 28. The spelling "LineIbjectStyle" is the stored one, and the repair test feeds a
// record under the same text.
const wchar_t* const kKeys[] = {L"LineIbjectStyle",
                                L"LineLabelStyleLine",
                                L"SectionObjectStylePoint",
                                L"SectionObjectStyleSurface",
                                L"SectionLabelStylePoint",
                                L"SectionLabelStyleSurface",
                                L"SectionLabelStyleOffset",
                                L"ViewObjectStyle",
                                L"ViewLabelStyleGrade",
                                L"ViewBandSet",
                                L"ViewBandStyleSection",
                                L"ViewBandStyleSegment",
                                L"ViewGroupPlotStyle",
                                L"UpdateSectionOnRegenAll",
                                L"UpdateSectionSurface",
                                L"UpdateViewOnRegenAll",
                                L"UpdateViewProjection",
                                L"UpdateViewAlignment",
                                L"AutoCreateSection",
                                L"SampleLineNameContent",
                                L"SectionViewNameContent",
                                L"SampleGroupNameContent",
                                L"SectionSavedSettingsVersion",
                                L"SectionLabelSet",
                                L"ViewLabelStyleOffsetElevation",
                                L"ViewLabelStyleAxe",
                                L"ViewLabelStyleIntertracs",
                                L"ViewLabelStyleProjection"};

class SettingsSectionTest : public SampleLineTest
{
protected:
    // Tests that compare against the standard styles call this first. An ASSERT in a helper leaves
    // only the helper, so a failed load is reported but the calling test still runs on.
    void load() const { ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr)); }
    // Gives the stored bytes of an object. The tests compare these bytes to show that two objects
    // agree, or that one did not change, in every stored field at once.
    std::vector<std::uint8_t> filed(const AcDbObject& object) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
        return filer.bytes();
    }
    // Returns the status instead of checking it, because some callers expect a refusal. Each call
    // uses a fresh filer, so a refused read leaves no position or error behind for the next one.
    Acad::ErrorStatus read(AcDbObject& object, const std::vector<std::uint8_t>& bytes) const
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(bytes);
        return object.dwgInFieldsWhole(&filer);
    }
    // A settings record of the values given (key, type code, writer), then the class version.
    using Value = std::pair<const wchar_t*, std::pair<int, std::function<void(AcDbDwgFiler&)>>>;
    // Builds a record by hand, so a test can leave keys out, add unknown ones or raise a version.
    // The defaults 30 and 1 are the versions the class itself writes. The count comes from the
    // list, so it always matches the values that follow.
    std::vector<std::uint8_t> record(const std::vector<Value>& values, Adesk::UInt32 baseVersion = 30,
                                     Adesk::UInt32 version = 1) const
    {
        // Needed only for the part that AcDbObject files ahead of the settings. The qualified call
        // bypasses the override, so none of the section's own values get into the stream.
        const VdDbSettingsSection shape;
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        shape.AcDbObject::dwgOutFields(&filer);
        filer.writeUInt32(baseVersion);
        filer.writeInt32(static_cast<Adesk::Int32>(values.size()));
        for (const auto& [key, value] : values)
        {
            filer.writeString(key);
            filer.writeInt32(value.first);
            // The writer must put out exactly the kind of value its type code announces. Nothing
            // here checks that, and a mismatch would shift everything read after it.
            value.second(filer);
        }
        filer.writeUInt32(version);
        return filer.bytes();
    }
    // An entry of type code 3, a hard pointer. The lambda captures the id by value because it runs
    // later, inside record(), when the reference passed in may no longer be valid.
    static Value id(const wchar_t* key, const AcDbObjectId& value)
    {
        return {key, {3, [value](AcDbDwgFiler& f) { f.writeHardPointerId(value); }}};
    }
};

// The record holds the 28 keys in the registered order, each with its type.
TEST_F(SettingsSectionTest, TheRecordListsTheKeysInOrder)
{
    const VdDbSettingsSection settings;
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(filed(settings));
    // Reads just the AcDbObject part, through a qualified call, to bring the filer to the first
    // field of the settings. That field and the rest are then read one by one.
    VdDbSettingsSection skip;
    ASSERT_EQ(skip.AcDbObject::dwgInFields(&filer), Acad::eOk);
    Adesk::UInt32 version = 0;
    Adesk::Int32 count = 0;
    filer.readUInt32(&version);
    filer.readInt32(&count);
    EXPECT_EQ(version, 30u);
    ASSERT_EQ(count, 28);
    for (const wchar_t* expected : kKeys)
    {
        ACHAR* key = nullptr;
        Adesk::Int32 type = -1;
        filer.readString(&key);
        filer.readInt32(&type);
        EXPECT_STREQ(key, expected);
        // The text is copied before the key is released, since the name still decides the expected
        // type and appears in the failure message. A null key becomes an empty name.
        const std::wstring name = key != nullptr ? key : L"";
        acutDelString(key);
        // The expected type follows from the key: SampleLineNameContent gives 2 (text),
        // UpdateViewProjection gives 0 (integer) and ViewBandSet gives 3 (id). "Update" counts
        // only at the start of the name, and the two integer keys without that prefix are listed
        // by name.
        const bool text = name.find(L"NameContent") != std::wstring::npos;
        const bool number = name.rfind(L"Update", 0) == 0 || name == L"AutoCreateSection" ||
                            name == L"SectionSavedSettingsVersion";
        EXPECT_EQ(type, text ? 2 : number ? 0 : 3) << name;
        // The value has to be consumed, or the next readString would start in the middle of it.
        // The branch uses the type found in the stream, not the expected one, so a wrong type is
        // reported without throwing the following keys out of step.
        if (type == 3)
        {
            AcDbHardPointerId id;
            filer.readHardPointerId(&id);
        }
        else if (type == 2)
        {
            ACHAR* value = nullptr;
            filer.readString(&value);
            acutDelString(value);
        }
        else
        {
            Adesk::Int32 value = 0;
            filer.readInt32(&value);
        }
    }
    // The class version comes after the last value, so reading 1 here also shows that the loop
    // consumed the values exactly.
    Adesk::UInt32 own = 0;
    filer.readUInt32(&own);
    EXPECT_EQ(own, 1u);
    EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// The slots by kind: the label set's slot takes kinds 36 and 53 but answers 36 alone; kinds
// without a slot store nothing. The defaults of a new object and of createDefault.
TEST_F(SettingsSectionTest, SlotsAndDefaults)
{
    load();
    VdDbSettingsSection settings;
    EXPECT_EQ(settings.savedSettingsVersion(), 0);
    // Switches a drawing may lack start at the defaults createDefault gives.
    EXPECT_EQ(settings.updateSectionOnRegenAll(), 0);
    EXPECT_EQ(settings.updateSectionSurface(), 1);
    EXPECT_EQ(settings.updateViewOnRegenAll(), 0);
    EXPECT_EQ(settings.updateViewProjection(), 1);
    EXPECT_EQ(settings.updateViewAlignment(), 1);
    EXPECT_EQ(settings.autoCreateSection(), 0);
    EXPECT_TRUE(settings.styleId(VdSc::kStyleSectionObjectPoint).isNull());
    // Find returns the position of the text or -1. A result of 0 therefore demands the prefix at
    // the very start, at least 0 accepts the text anywhere, and below 0 means it is absent.
    EXPECT_EQ(settings.sampleLineNameContent().Find(L"ПК - "), 0);
    EXPECT_EQ(settings.sectionViewNameContent().Find(L"Окно сечения - "), 0);
    EXPECT_EQ(settings.sampleGroupNameContent().Find(L"ГЛС - "), 0);
    EXPECT_GE(settings.sampleLineNameContent().Find(L"Пикет линии сечения"), 0);
    EXPECT_GE(settings.sampleLineNameContent().Find(L"W9"), 0);
    EXPECT_LT(settings.sectionViewNameContent().Find(L"W9"), 0);
    EXPECT_GE(settings.sampleGroupNameContent().Find(L"Следующий счетчик"), 0);

    settings.setStyleId(VdSc::kStyleSectionLabelVolume, alignmentId);
    EXPECT_EQ(settings.styleId(VdSc::kStyleSectionLabelSet), alignmentId);
    EXPECT_TRUE(settings.styleId(VdSc::kStyleSectionLabelVolume).isNull());
    // Taken after the label set has its id, so the comparison below would also catch an
    // unsupported kind that overwrites a filled slot.
    const std::vector<std::uint8_t> before = filed(settings);
    for (int kind : {0, 10, 43, 35, 99})
        settings.setStyleId(static_cast<VdSc::StyleType>(kind), alignmentId);
    EXPECT_EQ(filed(settings), before);

    // Moved away from its default of 1, so the check after createDefault proves that the value is
    // reset and not merely left alone. The label set filled above serves the same purpose for the
    // null expected there.
    settings.setUpdateViewProjection(0);
    settings.createDefault(db);
    EXPECT_EQ(settings.styleId(VdSc::kStyleSectionObjectPoint),
              VdScStyleManager::styleStandard(VdSc::kStyleSectionObjectPoint, db));
    EXPECT_FALSE(settings.styleId(VdSc::kStyleSectionObjectPoint).isNull());
    EXPECT_TRUE(settings.styleId(VdSc::kStyleSectionLabelSet).isNull());
    EXPECT_EQ(settings.updateViewProjection(), 1);
    EXPECT_EQ(settings.updateSectionOnRegenAll(), 0);
    EXPECT_EQ(settings.savedSettingsVersion(), 1);

    // At the current content version the repair changes nothing, null ids included.
    VdDbSettingsSection current;
    // Without a database the style ids stay null while the content version becomes 1. The repair
    // must go by that version, not by the null ids, even though it is handed a database with
    // standard styles.
    current.createDefault(nullptr);
    const std::vector<std::uint8_t> untouched = filed(current);
    current.fixDatabase(db);
    EXPECT_EQ(filed(current), untouched);
}

// Settings saved before the content version: the key is missing, so the version reads 0 and the
// repair sets the four newer label styles, clears the label set and keeps the other ids.
TEST_F(SettingsSectionTest, SettingsWithoutTheirContentVersionAreRepaired)
{
    load();
    const AcDbObjectId lineStyle = VdScStyleManager::styleStandard(VdSc::kStyleLineObject, db);
    VdDbSettingsSection settings;
    // The unknown key must be passed over without failing the read. The axis label gets an id that
    // is not the standard style, so the checks below show the repair replacing a filled slot, not
    // only empty ones.
    ASSERT_EQ(read(settings, record({id(L"LineIbjectStyle", lineStyle), id(L"SectionLabelSet", alignmentId),
                                     id(L"ViewLabelStyleAxe", alignmentId),
                                     {L"UnknownKey", {0, [](AcDbDwgFiler& f) { f.writeInt32(5); }}}})),
              Acad::eOk);
    EXPECT_EQ(settings.savedSettingsVersion(), 0);
    EXPECT_EQ(settings.styleId(VdSc::kStyleViewLabelAlignment), alignmentId);
    settings.fixDatabase(db);
    EXPECT_EQ(settings.savedSettingsVersion(), 1);
    EXPECT_TRUE(settings.styleId(VdSc::kStyleSectionLabelSet).isNull());
    EXPECT_EQ(settings.styleId(VdSc::kStyleLineObject), lineStyle);
    // This key was missing from the record and its id stays null: the repair does not fill every
    // empty slot.
    EXPECT_TRUE(settings.styleId(VdSc::kStyleViewObject).isNull());
    for (VdSc::StyleType kind : {VdSc::kStyleSectionLabelOffset, VdSc::kStyleViewLabelAlignment,
                                 VdSc::kStyleViewLabelIntertrack, VdSc::kStyleViewLabelProjection})
    {
        EXPECT_FALSE(settings.styleId(kind).isNull()) << kind;
        EXPECT_EQ(settings.styleId(kind), VdScStyleManager::styleStandard(kind, db)) << kind;
    }
}

// Round trip, a copy, newer versions of either part, and refused reads that change nothing.
TEST_F(SettingsSectionTest, FilingCopiesAndRefusedRecords)
{
    load();
    VdDbSettingsSection source;
    source.createDefault(db);
    // This text and the switch below differ from the defaults, so a read that dropped them would
    // not pass by chance.
    source.setSampleGroupNameContent(L"Группа");
    source.setAutoCreateSection(1);
    VdDbSettingsSection read;
    // The local object named read hides the helper, hence this->.
    ASSERT_EQ(this->read(read, filed(source)), Acad::eOk);
    EXPECT_EQ(filed(read), filed(source));
    EXPECT_STREQ(read.sampleGroupNameContent(), L"Группа");
    const VdDbSettingsSection copy(source);
    EXPECT_EQ(filed(copy), filed(source));

    VdDbSettingsSection target;
    const std::vector<std::uint8_t> before = filed(target);
    // The class version is the last field, so the refusal comes after the values have been read.
    // An unchanged target means they are not applied before that version is accepted. The next
    // line refuses 31 in the leading version instead.
    EXPECT_EQ(this->read(target, record({id(L"ViewObjectStyle", alignmentId)}, 30, 2)), Acad::eMakeMeProxy);
    EXPECT_EQ(this->read(target, record({id(L"ViewObjectStyle", alignmentId)}, 31, 1)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(target), before);
    checkRefusedReads(source, target, "settings");
}
} // namespace
} // namespace vdDbSettingsSectionTest
