// A drawing holding an object whose class no module registered (its module's library came into
// the process as another module's dependency, its initialisation never ran) is refused by the
// save with a status: no class row could name the object, so the file would not read back.

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"
#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace dbSaveUnregisteredClassTest
{
namespace
{
// An object whose run-time class was never registered.
class UnregisteredObject : public AcDbObject
{
public:
    AcRxClass* isA() const override { return nullptr; }
};

TEST(DbSaveUnregisteredClass, TheSaveIsRefusedAndWritesNoFile)
{
    const TempFolder folder("vd-save-unregistered");
    AcDbDatabase db;
    AcDbObjectId id;
    auto* object = new UnregisteredObject();
    ASSERT_EQ(db.addAcDbObject(id, object), Acad::eOk);
    object->close();
    const std::filesystem::path file = folder / "plan.vdw";
    EXPECT_EQ(db.saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eWrongObjectType);
    EXPECT_FALSE(std::filesystem::exists(file));
}
} // namespace
} // namespace dbSaveUnregisteredClassTest
