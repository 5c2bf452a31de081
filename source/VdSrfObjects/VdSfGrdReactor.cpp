/*
 * Keeps grading objects following their source curves by answering object notifications. Two
 * parallel arrays hold the pairs, index by index, while m_attached separately records the objects
 * that carry the reactor, so a pair can go while the attachment stays. linkDatabase gathers ids
 * with gradesOf and passes each to link, which attaches first and then adds the pair. From then on
 * modified pushes curve changes into the grading objects, and erased breaks or restores links.
 */
#include "VdSfGrdReactor.h"

#include "VdDbGradeNew.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbBlockTableRecordIterator.h"
#include "db/AcDbCurve.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

#include <vector>

namespace vdSfGrdReactor
{
// The ids of the grading objects in every block of the database.
std::vector<AcDbObjectId> gradesOf(AcDbDatabase* db)
{
    std::vector<AcDbObjectId> ids;
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return ids;
    AcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Acad::eOk)
    {
        for (; !blocks->done(); blocks->step())
        {
            AcDbBlockTableRecord* block = nullptr;
            if (blocks->getRecord(block, AcDb::kForRead) != Acad::eOk)
                continue;
            AcDbBlockTableRecordIterator* it = nullptr;
            if (block->newIterator(it) == Acad::eOk)
            {
                for (; !it->done(); it->step())
                {
                    AcDbEntity* entity = nullptr;
                    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                        continue;
                    // The class must match exactly, so objects of derived classes are not
                    // collected. Only ids are kept, since each entity is closed before the next
                    // step.
                    if (entity->isA() == VdDbGradeNew::desc())
                        ids.push_back(entity->objectId());
                    entity->close();
                }
                delete it;
            }
            block->close();
        }
        delete blocks;
    }
    table->close();
    return ids;
}
} // namespace vdSfGrdReactor

VdSfGrdReactor::VdSfGrdReactor() = default;

VdSfGrdReactor::~VdSfGrdReactor() = default;

// The two arrays grow together, so index i names one pair; a duplicate pair is not checked for
// here. Appending (G1, C) and then (G2, C) gives sources [C, C], grades [G1, G2] and attached [G1,
// C, G2].
void VdSfGrdReactor::append(const AcDbObjectId& gradeId, const AcDbObjectId& sourceId)
{
    m_sources.append(sourceId);
    m_grades.append(gradeId);
    for (const AcDbObjectId& id : {gradeId, sourceId})
        if (!m_attached.contains(id))
            m_attached.append(id);
}

void VdSfGrdReactor::attach(const AcDbObject* object)
{
    object->addReactor(this);
    if (!m_attached.contains(object->objectId()))
        m_attached.append(object->objectId());
}

void VdSfGrdReactor::detach(const AcDbObject* object)
{
    object->removeReactor(this);
    for (int i = 0; i < m_attached.length(); ++i)
        if (m_attached[i] == object->objectId())
        {
            m_attached.removeAt(i);
            return;
        }
}

void VdSfGrdReactor::remove(const AcDbObjectId& sourceId)
{
    for (int i = 0; i < m_sources.length(); ++i)
        if (m_sources[i] == sourceId)
        {
            removeAt(i);
            return;
        }
}

// Both arrays lose the same index, which keeps the pairs aligned. Later pairs move down by one, so
// loops that go on after a removal run backwards.
void VdSfGrdReactor::removeAt(int i)
{
    m_sources.removeAt(i);
    m_grades.removeAt(i);
}

// Both ids must match at the same index, because one curve may stand in several pairs.
bool VdSfGrdReactor::hasPair(const AcDbObjectId& gradeId, const AcDbObjectId& sourceId) const
{
    for (int i = 0; i < m_sources.length(); ++i)
        if (m_sources[i] == sourceId && m_grades[i] == gradeId)
            return true;
    return false;
}

void VdSfGrdReactor::link(const AcDbObjectId& gradeId, const AcDbObject* openGrade, const AcDbObject* openCurve)
{
    // An object the caller holds open (an erase notification) is used as it is; the others
    // are opened for read (attaching a transient reactor changes nothing of an object).
    AcDbObjectPointer<VdDbGradeNew> opened;
    const auto* grade = dynamic_cast<const VdDbGradeNew*>(openGrade);
    if (grade == nullptr)
    {
        if (opened.open(gradeId, AcDb::kForRead) != Acad::eOk)
            return;
        grade = opened.object();
    }
    const AcDbObjectId sourceId = grade->footprintObjectId();
    // A null id means the grading object names no curve. A pair already present is skipped, so
    // linking a database twice adds no second pair.
    if (sourceId.isNull() || hasPair(gradeId, sourceId))
        return;
    AcDbObjectPointer<AcDbCurve> openedCurve;
    // A curve given by the caller counts only if this grading object names it; erased offers one
    // unerased curve to every grading object found in the database.
    const AcDbObject* curve = openCurve;
    if (curve == nullptr)
    {
        if (openedCurve.open(sourceId, AcDb::kForRead) != Acad::eOk)
            return;
        curve = openedCurve.object();
    }
    else if (curve->objectId() != sourceId)
        return;
    // Both objects are open by now, so a failed open leaves no half-made link.
    attach(curve);
    attach(grade);
    append(gradeId, sourceId);
}

void VdSfGrdReactor::linkDatabase(AcDbDatabase* db)
{
    for (const AcDbObjectId& id : vdSfGrdReactor::gradesOf(db))
        link(id, nullptr, nullptr);
}

void VdSfGrdReactor::unlinkDatabase(AcDbDatabase* db)
{
    for (int i = m_sources.length() - 1; i >= 0; --i)
        if (m_sources[i].database() == db || m_grades[i].database() == db)
            removeAt(i);
    for (int i = m_attached.length() - 1; i >= 0; --i)
    {
        if (m_attached[i].database() != db)
            continue;
        // The third argument opens erased objects too, so an erased curve that kept the reactor is
        // reached. The id is dropped even when the open fails.
        AcDbObjectPointer<AcDbObject> object(m_attached[i], AcDb::kForRead, true);
        if (object.openStatus() == Acad::eOk)
            object->removeReactor(this);
        m_attached.removeAt(i);
    }
}

void VdSfGrdReactor::erased(const AcDbObject* object, Adesk::Boolean erasing)
{
    if (object == nullptr)
        return;
    const AcDbObjectId id = object->objectId();
    if (AcDbCurve::cast(object) != nullptr)
    {
        if (!erasing)
        {
            // After an undo of the erase the grading objects name the curve again.
            for (const AcDbObjectId& gradeId : vdSfGrdReactor::gradesOf(id.database()))
                link(gradeId, nullptr, object);
            return;
        }
        for (int i = m_sources.length() - 1; i >= 0; --i)
        {
            if (m_sources[i] != id)
                continue;
            AcDbObjectPointer<VdDbGradeNew> grade(m_grades[i], AcDb::kForWrite);
            if (grade.openStatus() != Acad::eOk)
                continue; // the pair stays
            // The pair goes only after the grading object's own reference is cleared; link passes
            // over an object whose source id is null.
            grade->setUpdateFromObject(0);
            grade->setFootprintObjectId(AcDbObjectId::kNull);
            grade->setFootprintParams(VdDbGradeNew::kUnsetParam, VdDbGradeNew::kUnsetParam);
            removeAt(i);
        }
        return;
    }
    if (object->isA() != VdDbGradeNew::desc())
        return;
    if (!erasing)
    {
        link(id, object, nullptr);
        return;
    }
    // Erasing G1 with sources [C, C] and grades [G1, G2] removes index 0; C is still in m_sources,
    // so the curve stays attached. Erasing G2 next leaves no C, and the curve is detached.
    for (int i = m_grades.length() - 1; i >= 0; --i)
    {
        if (m_grades[i] != id)
            continue;
        const AcDbObjectId sourceId = m_sources[i];
        AcDbObjectPointer<AcDbCurve> curve(sourceId, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk)
            continue; // the pair stays
        removeAt(i);
        // The curve keeps the reactor while other grading objects follow it.
        if (!m_sources.contains(sourceId))
            detach(curve.object());
    }
    // A pair kept above, because its curve did not open, also keeps the reactor on the grading
    // object.
    if (!m_grades.contains(id))
        detach(object);
}

void VdSfGrdReactor::modified(const AcDbObject* object)
{
    if (object == nullptr || object->isErased() || AcDbCurve::cast(object) == nullptr)
        return;
    const AcDbObjectId id = object->objectId();
    // The pairs of the curve, taken first: updating a grading object may change the lists.
    std::vector<AcDbObjectId> grades;
    for (int i = 0; i < m_sources.length(); ++i)
        if (m_sources[i] == id)
            grades.push_back(m_grades[i]);
    for (const AcDbObjectId& gradeId : grades)
    {
        AcDbObjectPointer<VdDbGradeNew> grade(gradeId, AcDb::kForWrite);
        if (grade.openStatus() != Acad::eOk)
            continue; // a grading object that does not open is passed over
        // A pair can outlast its purpose: the grading object may have stopped updating or now name
        // another curve, so both are checked at each change.
        if (grade->updateFromObject() == 0 || grade->footprintObjectId() != id)
            continue;
        if (grade->gradeTarget() == VdDbGradeNew::kTargetContour)
            grade->updateContour(object);
        else
            grade->loadFootprintFromObject(object);
        grade->calculate();
    }
}
