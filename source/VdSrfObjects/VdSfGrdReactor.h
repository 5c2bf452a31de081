#pragma once
// The object reactor that keeps grading objects in step with the curves their footprints come
// from. It holds pairs (source curve, grading object), one source possibly in several pairs,
// and is attached as a transient reactor to both objects of every pair; the pairs live in
// memory only and are rebuilt at each drawing load (VdSfObjectsApp).
//
// A modified curve reloads the footprint (or the contour, for the contour target) of every
// grading object of its pairs that follows it, and recomputes it. An erased curve unlinks
// every grading object of its pairs; an erased grading object leaves its curve. An unerase (an
// undo of the erase) links again the grading objects that name the curve, or the grading
// object to the curve it names.

#include "VdSrfObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "db/AcDbObjectReactor.h"
#include "ge/AcArray.h"

class AcDbObject;

class AcDbDatabase;

class VD_SRFOBJECTS_API VdSfGrdReactor : public AcDbObjectReactor
{
public:
    VdSfGrdReactor();
    ~VdSfGrdReactor() override;

    void erased(const AcDbObject* object, Adesk::Boolean erasing = true) override;
    void modified(const AcDbObject* object) override;

    // Adds the pair (the caller attaches the reactor to both objects, which the reactor then
    // counts as attached).
    void append(const AcDbObjectId& gradeId, const AcDbObjectId& sourceId);
    // Removes the first pair whose source is the id; nothing else.
    void remove(const AcDbObjectId& sourceId);

    // Links every grading object of the database whose footprint object opens as a curve:
    // the reactor attached to both, the pair added.
    void linkDatabase(AcDbDatabase* db);
    // Drops every pair whose curve belongs to the database and detaches the reactor from every
    // object of the database it is attached to (erased ones too).
    void unlinkDatabase(AcDbDatabase* db);

    int length() const { return m_sources.length(); }
    AcDbObjectId sourceAt(int i) const { return m_sources[i]; }
    AcDbObjectId gradeAt(int i) const { return m_grades[i]; }

private:
    void removeAt(int i);
    bool hasPair(const AcDbObjectId& gradeId, const AcDbObjectId& sourceId) const;
    // Links the grading object to the curve it names, when both open (or are given open).
    void link(const AcDbObjectId& gradeId, const AcDbObject* openGrade, const AcDbObject* openCurve);

    // Attaches the reactor to the object and counts it.
    void attach(const AcDbObject* object);
    void detach(const AcDbObject* object);

    AcArray<AcDbObjectId> m_sources;
    AcArray<AcDbObjectId> m_grades;
    // Every object the reactor is attached to (an erased curve keeps it for an undo).
    AcArray<AcDbObjectId> m_attached;
};
