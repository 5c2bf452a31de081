// The per-view override record: defaults, copies, filing (version 1 both ways, version 0
// reading nothing, a newer version refused, a stream cut or changed anywhere changing
// nothing), and the style it answers in a drawing: the stored style, else the drawing's
// standard one, else none, and never the host's abort.

#include "ProfileEntityTestSupport.h"

#include "AbortRecorder.h"
#include "RefusedReads.h"

#include "VdDbProfileStyle.h"
#include "VdRsProfileOverride.h"

#include "db/AcDbLine.h"

namespace vdRsProfileOverrideTest
{
namespace
{
std::vector<std::uint8_t> filed(const VdRsProfileOverride& record)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(record.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

Acad::ErrorStatus read(VdRsProfileOverride& record, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return record.dwgInFields(&filer);
}

// The record's fields behind another version number.
std::vector<std::uint8_t> withVersion(const std::vector<std::uint8_t>& bytes, Adesk::UInt32 version)
{
    vdhost::DwgMemoryFiler current;
    current.writeUInt32(VdRsProfileOverride::kCurrentVersionNumber);
    vdhost::DwgMemoryFiler other;
    other.writeUInt32(version);
    std::vector<std::uint8_t> result = other.bytes();
    result.insert(result.end(), bytes.begin() + static_cast<long>(current.bytes().size()), bytes.end());
    return result;
}

class ProfileOverrideTest : public ProfileEntityTest
{
protected:
    void SetUp() override
    {
        ProfileEntityTest::SetUp();
        if (acrxClassDictionary->at(L"VdDbProfileStyle") == nullptr)
        {
            VdDbProfileStyle::rxInit();
            acrxBuildClassHierarchy();
            m_registered = true;
        }
    }
    void TearDown() override
    {
        ProfileEntityTest::TearDown();
        if (m_registered && acrxClassDictionary->at(L"VdDbProfileStyle") != nullptr)
            deleteAcRxClass(VdDbProfileStyle::desc());
    }

private:
    bool m_registered = false;
};
} // namespace

TEST(VdRsProfileOverride, NewRecordsDrawAndOverrideNothing)
{
    const VdRsProfileOverride record;
    EXPECT_EQ(record.drawProfile(), 1);
    EXPECT_EQ(record.overrideStyle(), 0);
    EXPECT_EQ(record.overrideLabelSet(), 0);
    EXPECT_TRUE(record.styleId().isNull());
    EXPECT_EQ(record.style(), nullptr);
}

TEST(VdRsProfileOverride, FilesVersionOneAndRefusesWhatItCannotRead)
{
    VdRsProfileOverride source;
    source.setDrawProfile(0);
    source.setOverrideStyle(1);
    source.setOverrideLabelSet(1);
    VdRsProfileOverride copy(source);
    EXPECT_EQ(copy.drawProfile(), 0);
    EXPECT_EQ(copy.overrideStyle(), 1);
    EXPECT_EQ(copy.overrideLabelSet(), 1);

    VdRsProfileOverride target;
    ASSERT_EQ(read(target, filed(source)), Acad::eOk);
    EXPECT_EQ(target.drawProfile(), 0);
    EXPECT_EQ(target.overrideStyle(), 1);
    EXPECT_EQ(target.overrideLabelSet(), 1);
    EXPECT_EQ(filed(target), filed(source));

    // Version 0 reads nothing more; a newer version is refused; both leave the record.
    VdRsProfileOverride fresh;
    const std::vector<std::uint8_t> before = filed(fresh);
    ASSERT_EQ(read(fresh, withVersion(filed(source), 0)), Acad::eOk);
    EXPECT_EQ(filed(fresh), before);
    EXPECT_EQ(read(fresh, withVersion(filed(source), 2)), Acad::eMakeMeProxy);
    EXPECT_EQ(filed(fresh), before);

    checkRefusedRecordReads(source, fresh, "override");
    EXPECT_EQ(filed(fresh), before);
}

TEST_F(ProfileOverrideTest, StyleIsTheStoredOneOrNoneWithoutAbort)
{
    // A stored profile style opens; the record's owner is a view of the drawing.
    auto* styleObject = new VdDbProfileStyle;
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, styleObject), Acad::eOk);
    styleObject->close();
    auto* line = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 1.0, 0.0));
    AcDbObjectId lineId;
    ASSERT_EQ(db->addAcDbObject(lineId, line), Acad::eOk);
    line->close();
    const AcDbObjectId viewId = addView(1.0, 1.0);
    AcDbObjectPointer<VdDbProfileView> owner(viewId, AcDb::kForWrite);
    ASSERT_EQ(owner.openStatus(), Acad::eOk);

    AbortRecorder aborts;
    VdRsProfileOverride record(owner.object());
    // The drawing has no profile style branch: no standard style, no abort.
    EXPECT_TRUE(record.styleId().isNull());
    EXPECT_EQ(record.style(), nullptr);

    record.setStyleId(styleId);
    EXPECT_EQ(record.styleId(), styleId);
    VdDbProfileStyle* opened = record.style();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->objectId(), styleId);
    opened->close();

    // An id of another kind of object does not open as a style: none, and the caller falls
    // back to the profile's own style.
    record.setStyleId(lineId);
    EXPECT_EQ(record.style(), nullptr);
    EXPECT_TRUE(aborts.messages().empty());

    // A copy keeps the id and gives its label set the copy's owner.
    const VdRsProfileOverride copy(record);
    EXPECT_EQ(copy.styleId(), lineId);
    EXPECT_EQ(copy.labelSet().ownerDbObject(), owner.object());
}
} // namespace vdRsProfileOverrideTest
