// A refused read changes nothing at any level of the class chain: an object of each of the
// module's filed classes reads every cut and every single-byte change of the stream of one in
// another state, and keeps its filing (the host's object and entity parts included).

#include "StoreTestSupport.h"
#include "VdDbSettingsGeneral.h"
#include "VdDbStyleCurve.h"
#include "VdDbStyleEntity.h"
#include "VdDbStyleObject.h"
#include "VdDbTreeNode.h"

#include "RefusedReads.h"

#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdStRefusedReadTest
{
namespace
{
// Two states that differ in every part the classes can be told to hold without a drawing.
void giveState(AcDbObject* object, int variant)
{
    const CString name = variant == 1 ? L"Старый" : L"Новый, длиннее";
    const CString description = variant == 1 ? L"" : L"Описание";
    if (object->isKindOf(AcDbEntity::desc()))
        static_cast<AcDbEntity*>(object)->setColorIndex(static_cast<Adesk::UInt16>(variant + 1));
    if (object->isKindOf(VdDbStyleObject::desc()))
    {
        static_cast<VdDbStyleObject*>(object)->setName(name);
        static_cast<VdDbStyleObject*>(object)->setDescription(description);
    }
    if (object->isKindOf(VdDbStyleEntity::desc()))
    {
        auto* entity = static_cast<VdDbStyleEntity*>(object);
        entity->setName(name);
        entity->setDescription(description);
        entity->setNumber(variant * 7);
    }
    if (object->isKindOf(VdDbStyleCurve::desc()))
    {
        auto* curve = static_cast<VdDbStyleCurve*>(object);
        curve->setName(name);
        curve->setDescription(description);
        curve->setNumber(variant * 7);
    }
    if (object->isKindOf(VdDbTreeNode::desc()))
    {
        auto* node = static_cast<VdDbTreeNode*>(object);
        node->setCaption(name);
        node->setKey(description);
        node->setData(variant * 11);
    }
    if (object->isKindOf(VdDbSettingsGeneral::desc()))
        static_cast<VdDbSettingsGeneral*>(object)->setOutputScale(variant * 250.0);
}

class VdStRefusedReadTest : public vdStoreTest::StoreTest
{
};

TEST_F(VdStRefusedReadTest, CutAndDamagedStreamsLeaveEveryFiledClassAsItWas)
{
    // Every class the module registers with a maker (the abstract bases are read as the parts
    // of these); those that cannot be told to hold another state without a drawing still read
    // their cut streams, from another default object.
    const struct
    {
        const wchar_t* name;
        bool statesDiffer;
    } classes[] = {
        {L"VdDbStyleCopyHelper", false}, {L"VdDbSettingsGeneral", true}, {L"VdDbStorageMap", false},
        {L"VdDbTreeNode", true},         {L"VdDbLabelSet", true},
        {L"VdDbLabelStyle", true},       {L"VdDbTableStyle", true},      {L"VdDbStationDataSet", true},
    };
    for (const auto& c : classes)
    {
        SCOPED_TRACE(c.name);
        AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(c.name));
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<AcDbObject> source(AcDbObject::cast(cls->create()));
        std::unique_ptr<AcDbObject> target(AcDbObject::cast(cls->create()));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        giveState(source.get(), 2);
        giveState(target.get(), 1);
        if (c.statesDiffer)
        {
            ASSERT_NE(refusedReadFiling(*source), refusedReadFiling(*target));
        }
        checkRefusedReads(*source, *target, CString(c.name).toUtf8().c_str());
    }
}
} // namespace
} // namespace vdStRefusedReadTest
