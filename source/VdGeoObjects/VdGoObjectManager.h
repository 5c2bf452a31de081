#pragma once
// The geology module's registry of geology objects in a drawing: one tree node, "Geology_Root",
// under the drawing's objects root lists the geology sites, and the manager walks from the
// sites to what hangs off them (elements, aquifers, boreholes and their views, geology sample
// lines and their section views, extended data and their sections). It has no data of its own.
//
// A drawing without the node answers empty: root is null and getObjectArray answers 0 with the
// caller's array untouched. Objects that cannot be opened are passed over.

#include "VdGeoObjectsExport.h"
#include "VdGo.h"

#include "db/AcDbObjectId.h"

class AcDbDatabase;

class VD_GEOOBJECTS_API VdGoObjectManager
{
public:
    VdGoObjectManager() = default;
    ~VdGoObjectManager() = default;

    // Makes sure "Geology_Root" exists (key and caption "Geology_Root", data 1, not sorted, the
    // last entry of the objects root); 1 when the objects root opened for write, else 0.
    int createDatabase(AcDbDatabase* db) const;
    // The id of "Geology_Root"; null when the objects root does not open or has no such entry.
    AcDbObjectId root(AcDbDatabase* db) const;
    // Kind 0 replaces the array by the sites; every other kind appends the kind's objects, site
    // by site in entry order. 0 (array untouched) without a root or without sites, else 1.
    int getObjectArray(VdGo::ObjectType kind, AcDbObjectIdArray& ids, AcDbDatabase* db) const;
    // Regenerates every object of the kind and marks its graphics modified, then updates the
    // display once. An entity name that cannot be had ends through the host's abort.
    void updateObjects(VdGo::ObjectType kind, AcDbDatabase* db) const;

    // Regenerates every geological section of the drawing; those drawn with the style and
    // brought up to date by it (updateSectionByStyle) rebuild their polygons first. Every one
    // that opens is marked modified; the display is updated once. An entity name that cannot
    // be had ends through the host's abort.
    void updateSections(const AcDbObjectId& styleId, AcDbDatabase* db) const;
};
