// A refused read changes nothing at any level of the class chain: an object of each of the
// module's filed classes reads every cut and every single-byte change of the stream of one in
// another state, and keeps its filing, the host's object and entity parts included.

#include "RefusedReads.h"

#include "VdDbAlignment.h"
#include "VdDbSettingsAlignment.h"
#include "VdDbStyleObject.h"
#include "VdRsAlignmentGenerator.h"
#include "VdRsAlignmentLabel.h"
#include "VdRsEntityTangent.h"
#include "VdRsSuperElevation.h"
#include "VdRsSuperElevationCriticalStation.h"
#include "VdRsSuperElevationCurve.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "ge/AcGePoint2d.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <memory>

namespace vdAgRefusedReadTest
{
namespace
{
// Loads the alignments module, which registers the classes, with a working drawing.
class VdAgRefusedReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdAlgObjects10.dbx", false));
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

TEST_F(VdAgRefusedReadTest, CutAndDamagedStreamsLeaveEveryFiledClassAsItWas)
{
    // An alignment with a plan against another with a name, a colour and no plan; the styles
    // by their names and descriptions (a style object's part); the settings by their layers,
    // switches, snap step and negative sign.
    for (const wchar_t* name : {L"VdDbAlignment", L"VdDbAlignmentStyle", L"VdDbAlignmentErrorStyle",
                                L"VdDbAlignmentLabelSet", L"VdDbSettingsAlignment"})
    {
        SCOPED_TRACE(CString(name).toUtf8());
        AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(name));
        ASSERT_NE(cls, nullptr);
        std::unique_ptr<AcDbObject> source(AcDbObject::cast(cls->create()));
        std::unique_ptr<AcDbObject> target(AcDbObject::cast(cls->create()));
        ASSERT_NE(source, nullptr);
        ASSERT_NE(target, nullptr);
        if (source->isKindOf(VdDbAlignment::desc()))
        {
            auto* alignment = static_cast<VdDbAlignment*>(source.get());
            ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 100.0, 0.0)), 1);
            ASSERT_EQ(alignment->plan().append(new VdRsEntityTangent(100.0, 0.0, 150.0, 50.0)), 1);
            alignment->setName(L"Ось 1");
            alignment->setColorIndex(5);
            static_cast<VdDbAlignment*>(target.get())->setName(L"Старая");
        }
        else if (source->isKindOf(VdDbStyleObject::desc()))
        {
            static_cast<VdDbStyleObject*>(source.get())->setName(L"Новый стиль");
            static_cast<VdDbStyleObject*>(source.get())->setDescription(L"Описание");
            static_cast<VdDbStyleObject*>(target.get())->setName(L"Старый");
        }
        else if (auto* settings = VdDbSettingsAlignment::cast(source.get()))
        {
            settings->setLayerName(VdAg::kObjectAlignment, L"Оси трасс");
            settings->setShowTooltip(VdAg::kObjectAlignment, 0);
            settings->setStationSnapStep(12.5);
            settings->setNegativeSymbol(L"минус");
            auto* old = VdDbSettingsAlignment::cast(target.get());
            old->setLayerName(VdAg::kObjectAlignment, L"0");
            old->setUseFullLength(1);
        }
        EXPECT_NE(refusedReadFiling(*source), refusedReadFiling(*target));
        checkRefusedReads(*source, *target, CString(name).toUtf8().c_str());
    }
}
// The module's own records, read inside their owners: a refused read leaves each as it was, the
// parts its base classes file included.
TEST_F(VdAgRefusedReadTest, CutAndDamagedStreamsLeaveEveryRecordAsItWas)
{
    VdRsSuperElevationCriticalStation station;
    station.setStation(268.181818);
    station.setStationType(VdRsSuperElevationCriticalStation::kStationAlignmentStart);
    station.setGradeLaneOutsideLeft(-0.0533333);
    station.setWidthShoulderInsideRight(2.5);
    VdRsSuperElevationCriticalStation otherStation;
    checkRefusedRecordReads(station, otherStation, "VdRsSuperElevationCriticalStation");

    VdRsSuperElevationCurve curve;
    curve.setName(L"Вираж 1");
    ASSERT_EQ(curve.append(station), 0);
    VdRsSuperElevationCurve otherCurve;
    checkRefusedRecordReads(curve, otherCurve, "VdRsSuperElevationCurve");

    VdRsSuperElevation superElevation;
    ASSERT_EQ(superElevation.append(new VdRsSuperElevationCurve(curve)), 1);
    VdRsSuperElevation otherSuperElevation;
    checkRefusedRecordReads(superElevation, otherSuperElevation, "VdRsSuperElevation");

    VdRsAlignmentLabel label(AcDbObjectId(), AcGePoint2d(10.0, 5.0), 1);
    VdRsAlignmentLabel otherLabel;
    checkRefusedRecordReads(label, otherLabel, "VdRsAlignmentLabel");

    VdRsAlignmentGenerator generator;
    generator.setGeneratorType(VdRsAlignmentGenerator::kMajorStations);
    generator.setUseAliasProfile1(1);
    generator.setAliasProfile1(L"Проект");
    VdRsAlignmentGenerator otherGenerator;
    checkRefusedRecordReads(generator, otherGenerator, "VdRsAlignmentGenerator");
}

} // namespace
} // namespace vdAgRefusedReadTest
