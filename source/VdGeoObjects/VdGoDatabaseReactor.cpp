#include "VdGoDatabaseReactor.h"

#include "VdAgObjectManager.h"
#include "VdDbAlignment.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySampleLine.h"
#include "VdDbGeologySection.h"
#include "VdDbGeologySectionView.h"
#include "VdDbGeologySite.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdGeoObjectsModule.h"
#include "VdGoObjectManager.h"
#include "VdGoObjectsApp.h"
#include "vdagFunctions.h"
#include "vdgoFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"

namespace vdGoDatabaseReactor
{
// The object when it is exactly of the class (not of a class derived from it).
template <class T> T* exact(const AcDbObject* object)
{
    AcRxClass* cls = T::desc();
    if (object == nullptr || cls == nullptr || object->isA() != cls)
        return nullptr;
    return const_cast<T*>(static_cast<const T*>(object));
}

AcDbDatabase* working()
{
    return acdbHostApplicationServices()->workingDatabase();
}

// A modified borehole: its site's analysis, the form refresher, then every extended data
// listing it flagged for recalculation and, for a geology sample line, the line rebuilt.
void boreholeModified(const VdDbGeologyBorehole& borehole)
{
    VdGoDatabaseReactor::siteAnalysis(borehole.geologySiteId());
    VdGoObjectsApp* app = vdgoModuleApp();
    if (app != nullptr && app->boreholeFormFunc != nullptr)
        app->boreholeFormFunc(borehole.objectId());
    const AcDbObjectIdArray listing = borehole.extendedDataArray();
    for (int i = 0; i < listing.length(); ++i)
    {
        AcDbObjectId lineId;
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> data(listing[i], AcDb::kForWrite);
            if (data.openStatus() != Acad::eOk)
                continue;
            data->setIsNeedRecalculateSection(1);
            if (data->sampleObjectType() != VdDbGeologyExtendedData::kSampleObjectGeologySampleLine)
                continue;
            lineId = data->sampleObjectId();
        }
        AcDbObjectPointer<VdDbGeologySampleLine> line(lineId, AcDb::kForWrite);
        if (line.openStatus() == Acad::eOk)
            line->updateLine();
    }
}

// A section dragged by a borehole element writes the drag back through the open it notifies
// with; then the drawing's geological section views and profile views are redrawn.
void sectionModified(VdDbGeologySection* section)
{
    if (section->isBoreholeElementDraging() != 0)
    {
        Adesk::Boolean wasWritable = false;
        if (section->upgradeFromNotify(wasWritable) == Acad::eOk)
        {
            section->transformExtendedData();
            section->setBoreholeElementDraging(0);
            section->downgradeToNotify(wasWritable);
        }
    }
    AcDbDatabase* db = working();
    if (VdGoObjectManager* manager = vdgoObjectManager())
        manager->updateObjects(VdGo::kObjectSectionView, db);
    if (VdAgObjectManager* alignments = vdagObjectManager())
        alignments->updateObjects(VdAg::kObjectProfileView, db);
}

// The section of an extended data marked modified; nothing when either does not open.
void markSectionOf(const AcDbObjectId& dataId)
{
    AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForRead);
    if (data.openStatus() != Acad::eOk)
        return;
    AcDbObjectPointer<VdDbStyleEntity> section(data->sectionId(), AcDb::kForWrite);
    if (section.openStatus() == Acad::eOk)
        section->recordGraphicsModified();
}

// The geology extended data of a profile view's alignment; null when the alignment does not open.
AcDbObjectId dataOfView(const VdDbProfileView& view)
{
    AcDbObjectPointer<VdDbAlignment> alignment(view.alignmentId(), AcDb::kForRead);
    return alignment.openStatus() == Acad::eOk ? alignment->geologyExtendedDataId() : AcDbObjectId::kNull;
}

AcDbObjectId dataOfView(const VdDbSectionView& view)
{
    AcDbObjectPointer<VdDbSampleLine> line(view.sampleLineId(), AcDb::kForRead);
    return line.openStatus() == Acad::eOk ? line->geologyExtendedDataId() : AcDbObjectId::kNull;
}

// A modified view marks its section with the section switch held at 0, then set to 1.
template <class View> void viewModified(const View& view)
{
    vdgoSetSectionRactorActive(0);
    markSectionOf(dataOfView(view));
    vdgoSetSectionRactorActive(1);
}

// A modified geological section view marks the section it shows, the same way.
void viewModified(const VdDbGeologySectionView& view)
{
    vdgoSetSectionRactorActive(0);
    AcDbObjectPointer<VdDbGeologySection> section(view.sectionId(), AcDb::kForWrite);
    if (section.openStatus() == Acad::eOk)
        section->recordGraphicsModified();
    section.close();
    vdgoSetSectionRactorActive(1);
}

// The erased profile leaves every alignment extended data using it; the section of each is
// recomputed (its polygons rebuilt when that succeeds) and the profile-list refresher called.
void profileErased(const AcDbObjectId& profileId)
{
    VdGoObjectManager* manager = vdgoObjectManager();
    if (manager == nullptr || profileId.isNull())
        return;
    VdGoObjectsApp* app = vdgoModuleApp();
    // Every site's extended data, site by site in the sites' order.
    AcDbObjectIdArray listing;
    manager->getObjectArray(VdGo::kObjectExtendedData, listing, working());
    for (int i = 0; i < listing.length(); ++i)
    {
        AcDbObjectId sampleId;
        AcDbObjectPointer<VdDbGeologySection> section;
        {
            AcDbObjectPointer<VdDbGeologyExtendedData> data(listing[i], AcDb::kForRead);
            if (data.openStatus() != Acad::eOk ||
                data->sampleObjectType() != VdDbGeologyExtendedData::kSampleObjectAlignment ||
                data->alignmentProfileId() != profileId || data->upgradeOpen() != Acad::eOk)
                continue;
            data->setAlignmentProfileId(AcDbObjectId::kNull);
            sampleId = data->sampleObjectId();
            if (section.open(data->sectionId(), AcDb::kForWrite) != Acad::eOk)
                continue;
        }
        if (section->analysis(1) != 0)
            section->createPolygon();
        section.close();
        if (app != nullptr && app->profileListFormFunc != nullptr)
            app->profileListFormFunc(sampleId);
    }
}

// The object's geology extended data erased when its sample object type is the given one.
void eraseDataOf(AcDbObject* owner, const AcDbObjectId& dataId, VdDbGeologyExtendedData::SampleObjectType type)
{
    AcDbObjectPointer<VdDbGeologyExtendedData> data(dataId, AcDb::kForWrite);
    if (data.openStatus() != Acad::eOk || data->sampleObjectType() != type)
        return;
    data->setParentForErase(owner);
    data->erase();
    data->resetParentForErase();
}
} // namespace vdGoDatabaseReactor

VdGoDatabaseReactor::~VdGoDatabaseReactor()
{
    detachAll();
}

void VdGoDatabaseReactor::siteAnalysis(const AcDbObjectId& siteId)
{
    AcDbObjectPointer<VdDbGeologySite> site(siteId, AcDb::kForWrite);
    if (site.openStatus() == Acad::eOk)
        site->analysis();
}

void VdGoDatabaseReactor::objectAppended(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using vdGoDatabaseReactor::exact;
    if (vdgoIsRactorActive() == 0)
        return;
    if (exact<VdDbGeologyBorehole>(object) != nullptr || exact<VdDbGeologyElement>(object) != nullptr)
        object->addReactor(&m_closeReactor);
}

void VdGoDatabaseReactor::objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object)
{
    using namespace vdGoDatabaseReactor;
    if (vdgoIsRactorActive() == 0)
        return;
    if (const VdDbGeologyBorehole* borehole = exact<VdDbGeologyBorehole>(object))
        boreholeModified(*borehole);
    else if (const VdDbGeologySectionView* geologyView = exact<VdDbGeologySectionView>(object))
        viewModified(*geologyView);
    else if (VdDbGeologySection* section = exact<VdDbGeologySection>(object))
        sectionModified(section);
    else if (const VdDbProfileView* profileView = exact<VdDbProfileView>(object))
        viewModified(*profileView);
    else if (const VdDbSectionView* sectionView = exact<VdDbSectionView>(object))
        viewModified(*sectionView);
    else if (const VdDbGeologyElement* element = exact<VdDbGeologyElement>(object))
        siteAnalysis(element->geologySiteId());
}

void VdGoDatabaseReactor::objectErased(const AcDbDatabase* /*db*/, const AcDbObject* object, Adesk::Boolean erased)
{
    using namespace vdGoDatabaseReactor;
    if (vdgoIsRactorActive() == 0 || !erased)
        return;
    if (exact<VdDbProfile>(object) != nullptr)
        profileErased(object->objectId());
    else if (const VdDbProfileView* profileView = exact<VdDbProfileView>(object))
        markSectionOf(dataOfView(*profileView));
    else if (VdDbAlignment* alignment = exact<VdDbAlignment>(object))
        eraseDataOf(alignment, alignment->geologyExtendedDataId(), VdDbGeologyExtendedData::kSampleObjectAlignment);
    else if (VdDbSampleLine* line = exact<VdDbSampleLine>(object))
        eraseDataOf(line, line->geologyExtendedDataId(), VdDbGeologyExtendedData::kSampleObjectSampleLine);
    else if (const VdDbSectionView* sectionView = exact<VdDbSectionView>(object))
        markSectionOf(dataOfView(*sectionView));
    else if (const VdDbGeologyBorehole* borehole = exact<VdDbGeologyBorehole>(object))
        siteAnalysis(borehole->geologySiteId());
    else if (const VdDbGeologyElement* element = exact<VdDbGeologyElement>(object))
        siteAnalysis(element->geologySiteId());
}

void VdGoDatabaseReactor::goodbye(const AcDbDatabase* db)
{
    m_databases.remove(db);
}

void VdGoDatabaseReactor::attach(AcDbDatabase* db)
{
    if (db == nullptr || m_databases.contains(db))
        return;
    db->addReactor(this);
    m_databases.append(db);
}

void VdGoDatabaseReactor::detach(AcDbDatabase* db)
{
    if (db == nullptr || !m_databases.contains(db))
        return;
    db->removeReactor(this);
    m_databases.remove(db);
}

void VdGoDatabaseReactor::detachAll()
{
    while (!m_databases.isEmpty())
    {
        auto* db = const_cast<AcDbDatabase*>(m_databases.last());
        m_databases.removeLast();
        db->removeReactor(this);
    }
}
