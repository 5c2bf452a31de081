#include "vdsfDemo.h"

#include "VdDbGradeNew.h"
#include "VdDbGradeNewStyle.h"
#include "VdSfGrdReactor.h"
#include "VdSfObjectsApp.h"
#include "vdsfFunctions.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbPolyline.h"

#include <memory>

namespace vdsfDemo
{
Acad::ErrorStatus appendToModel(AcDbDatabase* db, AcDbEntity* entity, AcDbObjectId& id)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = model->appendAcDbEntity(id, entity);
    model->close();
    return es;
}
} // namespace vdsfDemo

Acad::ErrorStatus vdsfAddDemoGradingPad(AcDbDatabase* db)
{
    using namespace vdsfDemo;
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    // The edge, counter-clockwise, so that the slopes run to the right of travel: outward. Left
    // of the road's first tangent, clear of the storm sewer 48 m out and of the station marks
    // it draws 12 m beyond itself.
    auto edge = std::make_unique<AcDbPolyline>();
    edge->setDatabaseDefaults(db);
    const AcGePoint2d corners[4] = {{95.0, 80.0}, {155.0, 80.0}, {155.0, 120.0}, {95.0, 120.0}};
    for (unsigned i = 0; i < 4; ++i)
        edge->addVertexAt(i, corners[i]);
    edge->setClosed(true);
    edge->setElevation(100.0);
    AcDbObjectId edgeId;
    Acad::ErrorStatus es = appendToModel(db, edge.get(), edgeId);
    if (es != Acad::eOk)
        return es;

    auto pad = std::make_unique<VdDbGradeNew>();
    pad->setDatabaseDefaults(db);
    pad->setName(L"Площадка");
    pad->init(edge.get(), edgeId);
    pad->setGradeSide(VdDbGradeNew::kRightOrInward);
    pad->setGradeTarget(VdDbGradeNew::kTargetElevation);
    pad->setTargetElevationType(VdDbGradeNew::kRelativeHeight);
    pad->setTargetElevation(-2.0);
    pad->setFillSlopeValue(1.5);
    for (VdDbGradeNew::CornerSolving& corner : pad->cornerSlovingArray())
        corner.solving = 0; // miter
    // The corner elevations in letters 1.25 high before the drawing's output scale (7.5 m at
    // the demo's 6, half the road's station labels), as every plan label of the demo.
    if (VdDbGradeNewStyle* style = pad->style())
        style->setFootprintTextHeight(1.25);
    pad->calculate();
    AcDbObjectId padId;
    if ((es = appendToModel(db, pad.get(), padId)) != Acad::eOk)
    {
        edge.release()->close();
        return es;
    }
    if (VdSfObjectsApp* app = vdsfGetApplication(); app != nullptr && app->reactor() != nullptr)
    {
        edge->addReactor(app->reactor());
        pad->addReactor(app->reactor());
        app->reactor()->append(padId, edgeId);
    }
    edge.release()->close();
    pad.release()->close();
    return Acad::eOk;
}
