#pragma once
// The base of every style and style-like object kept in the drawing's trees: a name (also
// the key its tree node lists it under), a description, creator and modifier stamps and a
// type string naming the kind of object. Renaming, erasing and unerasing keep the owning
// tree node's entry in step; while the owning node itself erases the object (node-erase
// flag set) the object leaves the node alone.
//
// Filing: object part, version (UInt32, 30), name, description, creator name, creation
// date, modifier name, modification date, type string. Version 2 has no type string;
// version 0 keeps everything; version 1 and versions above 30 are refused with
// eMakeMeProxy.

#include "VdStylesExport.h"

#include "db/AcDbDate.h"
#include "db/AcDbObject.h"
#include "mfc/CString.h"

class VD_STYLES_API VdDbStyleObject : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbStyleObject);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 30
    };

    ~VdDbStyleObject() override;

    CString name() const;
    // A name equal to the current one (case-sensitive) changes nothing; otherwise the owning
    // tree node's key follows, and the modification stamp is renewed.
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

    CString typeString() const;
    void setTypeString(const CString& typeString);

    // The hard references that the database's objects hold to this one; 1 outside a database
    // or when the count fails.
    int referenceCount() const;
    // Derived styles make the objects that use them update themselves.
    virtual void referenceUpdate() const;

    // The parent that is erasing this object, recorded before it does; no access checks.
    // When the parent is the owning tree node, the erase handling edits it as it is open
    // instead of opening it again.
    void setParentForErase(AcDbObject* parent);
    void resetParentForErase();
    AcDbObjectId idParenForErase() const;
    AcDbObject* parenForErase() const;

    // Set by the owning tree node while it erases this object.
    int nodeEraseFlag() const { return m_nodeErase; }
    void setNodeEraseFlag(int flag) { m_nodeErase = flag; }

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
    VdDbStyleObject();
    VdDbStyleObject(const VdDbStyleObject& source);
    // The name (through setName), description, stamps and type string.
    VdDbStyleObject& operator=(const VdDbStyleObject& source);

    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

private:
    CString m_name;
    CString m_description;
    CString m_createdName;
    AcDbDate m_createdDate;
    CString m_modifiedName;
    AcDbDate m_modifiedDate;
    CString m_typeString;
    int m_nodeErase = 0;
    AcDbObjectId m_parentForEraseId;
    AcDbObject* m_parentForErase = nullptr;
};
