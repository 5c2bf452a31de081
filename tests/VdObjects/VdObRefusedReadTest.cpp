// A refused read changes nothing at any level of the class chain: an entity of each of the
// module's filed classes reads every cut and every single-byte change of the stream of one in
// another state (another colour, moved), and keeps its filing, the host's entity part included.

#include "RefusedReads.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "mfc/CString.h"
#include "ge/AcGeMatrix3d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdObRefusedReadTest
{
namespace
{
// Loads the objects module, which registers the classes, with a working drawing.
class VdObRefusedReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override
    {
        acdbHostApplicationServices()->setWorkingDatabase(m_previous);
        vdhost::unloadAllModules();
    }

private:
    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdObRefusedReadTest, CutAndDamagedStreamsLeaveEveryFiledClassAsItWas)
{
    for (const wchar_t* name : {L"VdDbPoint", L"VdDb3dPolyline", L"VdDbLeader", L"VdDbLine", L"VdDbArc",
                                L"VdDbSpiral", L"VdDbBreak", L"VdDbSwitch", L"VdDbEntities", L"VdDbPolyline"})
    {
        SCOPED_TRACE(CString(name).toUtf8());
        AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(name));
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<AcDbEntity> source(AcDbEntity::cast(cls->create()));
        std::unique_ptr<AcDbEntity> target(AcDbEntity::cast(cls->create()));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        source->setColorIndex(5);
        source->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10.0, 20.0, 0.0)));
        target->setColorIndex(1);
        ASSERT_NE(refusedReadFiling(*source), refusedReadFiling(*target));
        checkRefusedReads(*source, *target, CString(name).toUtf8().c_str());
    }
}
} // namespace
} // namespace vdObRefusedReadTest
