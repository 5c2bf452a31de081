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
#include "mfc/CString.h"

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
    // The kind of the object by its exact class (sites to geological section views); -1 for
    // any other class (extended data included) and for an object that does not open.
    VdGo::ObjectType objectType(const AcDbObjectId& id) const;
    // Regenerates every object of the kind and marks its graphics modified, then updates the
    // display once. An id without an entity name (not in the drawing) is passed over.
    void updateObjects(VdGo::ObjectType kind, AcDbDatabase* db) const;

    // Regenerates every geological section of the drawing; those drawn with the style and
    // brought up to date by it (updateSectionByStyle) rebuild their polygons first. Every one
    // that opens is marked modified; the display is updated once. An id without an entity name
    // is passed over.
    void updateSections(const AcDbObjectId& styleId, AcDbDatabase* db) const;

    // 1 when an object of the kind has the name, in any letter case. Only styled objects carry
    // names here, so the test finds sites and aquifers only; every entity kind answers 0.
    int isNameExists(VdGo::ObjectType kind, const CString& name, AcDbDatabase* db) const;
    // The drawing's running geology number: the data number of "Geology_Root". Without the
    // node the number is 0 and setting it changes nothing.
    int geologyNewNumber(AcDbDatabase* db) const;
    void setGeologyNewNumber(int number, AcDbDatabase* db) const;

    // The settings' layer name for new objects of the kind ("0" when the settings do not open;
    // empty for sites, aquifers and extended data).
    CString objectLayer(VdGo::ObjectType kind, AcDbDatabase* db) const;
    // The layer named by the template with every "*" replaced by the star text and then every
    // "#" by the hash text (a "#" the star text brought in too), made with the host's default
    // properties when missing; layer "0" for a name the layer table refuses. The kind is not
    // used.
    AcDbObjectId objectLayerId(VdGo::ObjectType kind, const CString& pattern, const CString& starText,
                               const CString& hashText, AcDbDatabase* db) const;
    // The settings' tooltip flag and new-object tooltip flag of the kind; 1 when the settings
    // do not open. The new-object flag exists for sample lines, sections and section views
    // only; other kinds answer 0.
    int objectShowTooltip(VdGo::ObjectType kind, AcDbDatabase* db) const;
    int objectNewObjectTooltip(VdGo::ObjectType kind, AcDbDatabase* db) const;

    // Converts the geology sample lines of an older drawing (the current document's): a line
    // without extended data hands its legacy fields to a new extended data in model space,
    // which the legacy section then names. A line whose sample object was an alignment is
    // erased; any other keeps living and is linked to the new object, so it is converted once.
    // A new object the drawing refuses is dropped.
    void refactorDB() const;
    // Opens, over the working drawing, every extended data of every site for write and its
    // sample object for write, and closes them again; nothing is changed.
    void testBD() const;
};
