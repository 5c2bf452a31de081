#pragma once
// The base of the styled design objects that are not curves: a number, a name and a
// description, creator and modifier stamps, the object style that draws it, project
// membership with a frozen copy of its graphics (the draw block), the graphics-system markers
// of its selected sub-entities and a dependency net: the objects that depend on it (its
// references, not filed) and those it depends on (its links, named by subclasses).
//
// Copying and block-writing give no copy of these objects unless a subclass says otherwise.
// Filing: see VdStStyledFields; entity records of versions 2 to 4 have no draw-block id and
// no erased-from-project switch.

#include "VdStStyledFields.h"
#include "VdStylesExport.h"

#include "VdDbEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbFullSubentPath.h"
#include "mfc/CString.h"
#include "win/WinGuid.h"

class VD_STYLES_API VdDbStyleEntity : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStyleEntity);

    ~VdDbStyleEntity() override;

    CString name() const;
    // Assigns only a name that differs (case-sensitive).
    virtual void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);

    // Creator (and modifier) := "LOGINNAME", now.
    void updateCreated();
    void updateModified();
    // Creator or modifier name := "Admin"; no write check, the date stays.
    void updateCreatedDefault();
    void updateModifiedDefault();
    CString createdName() const;
    CString modifiedName() const;
    // "DD.MM.YYYY hh:mm:ss".
    CString createdDate() const;
    CString modifiedDate() const;

    AcDbObjectId styleId() const;
    virtual void setStyleId(const AcDbObjectId& id);
    AcDbObjectId drawBlockId() const;
    void setDrawBlockId(const AcDbObjectId& id);
    unsigned long objectClass() const;
    void setObjectClass(unsigned long objectClass);
    GUID projectGUID() const;
    void setProjectGUID(const GUID& guid);
    int hasProject() const;
    void setHasProject(int hasProject);
    int autoUpdate() const;
    void setAutoUpdate(int autoUpdate);
    int isErasedFromProject() const;
    void setErasedFromProject(int erased);
    long number() const;
    void setNumber(long number);

    // 1; subclasses of the curve base refit themselves to their style.
    int updateDataByStyle();

    // The anonymous block with what the object draws now, replacing the old one; 1 when made,
    // 0 for an object outside a database or of no project.
    virtual int createDrawBlock();
    // The object's children of the kind; the base has none (0).
    virtual int getChildObjects(long kind, AcDbObjectIdArray& ids) const;
    // Recomputes the object from what it depends on; the base has nothing to do.
    virtual void updateData();
    // The objects this one depends on; non-zero when there are any. The base has none.
    virtual int getLinkArray(AcDbObjectIdArray& links) const;
    // One of the links was erased; the base keeps none.
    virtual void linkErased(const AcDbObjectId& id);
    // The object's labels as plain entities; the base has none (false).
    virtual bool modelLabels(AcArray<void*>& entities, int kind) const;

    // The dependents: not filed, not copied.
    int referenceCount() const;
    int referenceIsExist(const AcDbObjectId& id) const;
    void referenceAppend(const AcDbObjectId& id);
    void referenceRemove(const AcDbObjectId& id);
    void referenceUpdateAll() const;
    void referenceRemoveThis() const;
    int hasCrossLink(const AcDbObjectId& id) const;

    // Set to 1 by an owner around its own erase (or unerase) of this object and back to 0
    // afterwards, so that this object's erase handling leaves the owner's lists alone.
    // Transient: 0 at construction, never filed or copied.
    int erasingByOwner = 0;

    // Set by a dependent object that changed this object's lists (a design entity on its profile
    // view), so that the owning module's reactor swallows the next modified notification (and
    // clears it). Transient: 0 at construction, never filed or copied.
    int skipNextModified = 0;

    // The object that is erasing this one, recorded before it does; no access checks.
    void setParentForErase(AcDbObject* parent);
    void resetParentForErase();
    AcDbObjectId idParenForErase() const;
    AcDbObject* parenForErase() const;

    // Markers of the selected sub-entities. All check read access only: selection changes
    // them on objects open for read.
    virtual int gsMarkerCount() const;
    virtual int gsMarkerAppend(long marker);
    virtual long gsMarkerFirst() const;
    virtual long gsMarkerAt(int index) const;
    virtual void gsMarkerRemoveAll();
    virtual void gsMarkerSubentPaths(AcDbFullSubentPathArray& paths) const;

    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Any drag forgets the selected sub-entities.
    void dragStatus(const AcDb::DragStat status) override;

protected:
    // The filed fields themselves, for subclasses that also carry them in a format of their own
    // (the corridor assembly archive writes and reads the dates field by field). No access
    // checks: the caller makes them.
    VdStStyledFields& styledFields() const { return m_fields; }

    VdDbStyleEntity();
    VdDbStyleEntity(const VdDbStyleEntity& source);
    // The name (through setName) and every filed field but the draw-block id.
    VdDbStyleEntity& operator=(const VdDbStyleEntity& source);

    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    void subList() const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;

private:
    mutable VdStStyledFields m_fields;
    AcDbObjectId m_parentForEraseId;
    AcDbObject* m_parentForErase = nullptr;
};
