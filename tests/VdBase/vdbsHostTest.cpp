// What the modules ask about the host: its release code, the preview flag, an object's class.

#include "VdGsViewer.h"
#include "vdbsHost.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

namespace vdbsHostTest
{
namespace
{
struct RestoreVersion
{
    ~RestoreVersion() { acdbHostApplicationServices()->setVersionString(nullptr); }
};
} // namespace

TEST(VdbsHost, ReleaseCodeFromTheFirstFourCharactersOfTheVersion)
{
    RestoreVersion restore;
    EXPECT_EQ(vdbsAcadVersion(), 12); // the host's own "18.2"
    struct Case
    {
        const wchar_t* version;
        int code;
    };
    const Case cases[] = {
        {L"18.0", 10},   {L"18.1", 11},  {L"18.2", 12},   {L"18.1xyz", 11}, {L"18.1XYZ", 11},
        {L"18.0s", 10},  {L"19.0", 100}, {L"18.3", 100},  {L"18", 100},     {L"", 100},
        {L" 18.1", 100}, {L"18,1", 100}, {L"118.1", 100},
    };
    for (const Case& c : cases)
    {
        acdbHostApplicationServices()->setVersionString(c.version);
        EXPECT_EQ(vdbsAcadVersion(), c.code)
            << "version \"" << testing::PrintToString(std::wstring(c.version)) << "\"";
    }
}

TEST(VdbsHost, DrawPreviewWhileTheCounterIsRaised)
{
    EXPECT_EQ(VdGsViewer::sm_nDrawPreviewCount, 0u);
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
    ++VdGsViewer::sm_nDrawPreviewCount;
    ++VdGsViewer::sm_nDrawPreviewCount; // a preview drawn inside another
    EXPECT_NE(vdbsIsDrawPreview(), 0);
    --VdGsViewer::sm_nDrawPreviewCount;
    EXPECT_NE(vdbsIsDrawPreview(), 0);
    --VdGsViewer::sm_nDrawPreviewCount;
    EXPECT_EQ(vdbsIsDrawPreview(), 0);
}

TEST(VdbsHost, ClassOfAnObjectAndOfTheNullId)
{
    EXPECT_EQ(vdbsGetClass(AcDbObjectId()), nullptr);

    AcDbDatabase db;
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    ASSERT_EQ(nod->setAt(L"Настройки", record, recordId), Acad::eOk);
    record->close();
    nod->close();

    EXPECT_EQ(vdbsGetClass(recordId), AcDbXrecord::desc());
    EXPECT_EQ(vdbsGetClass(db.namedObjectsDictionaryId()), AcDbDictionary::desc());
}
} // namespace vdbsHostTest
