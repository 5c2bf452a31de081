/*
 * Builds and reads the topographic-plan folders, slope styles and settings object inside a
 * drawing. The lookups rest on entry(), which reads one key of a node, and the building on
 * folder(), which finds or makes one. Lookups chain entry() from the styles root downwards; a null
 * id does not open, so a missing level makes the whole lookup null. createDatabase() has to work
 * from the top down, because each folder is made inside the one before it and the default style
 * finds its folder through the same lookups.
 */
#include "VdTcStyleManager.h"

#include "VdDbSettingsTopoplan.h"
#include "VdDbSlope2dStyle.h"
#include "VdDbTreeNode.h"
#include "vdstProductFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"

namespace vdTcStyleManager
{
// These keys are both what createDatabase() writes and what the lookups and styleType() search
// for. With a changed key, the nodes in existing drawings would no longer be found and new ones
// would be made beside them.
constexpr const wchar_t* kTopoplan = L"Topoplan";
constexpr const wchar_t* kSlopeRoot = L"Slope2d_Root";
constexpr const wchar_t* kSlopeStyles = L"Slope2d_Styles";
constexpr const wchar_t* kSettings = L"Topoplan_Settings";
// The name of the first style made and the one styleStandard() looks up, so both must use this
// constant.
constexpr const wchar_t* kStandard = L"Стандартный";

// The entry of the key in the node; null when the node does not open or lacks the key.
AcDbObjectId entry(const AcDbObjectId& nodeId, const CString& key)
{
    AcDbObjectPointer<VdDbTreeNode> node(nodeId, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return AcDbObjectId();
    return node->at(key);
}

// The child folder of the key, made (with its caption, sorted or not) when missing; whether it
// was made goes to `made`. Null when the parent does not open for write.
AcDbObjectId folder(const AcDbObjectId& parentId, const wchar_t* key, const wchar_t* caption, int sort, bool& made)
{
    made = false;
    // Opened for write even if the child turns out to exist. The pointer closes the parent on
    // return, before the caller goes on to open the child.
    AcDbObjectPointer<VdDbTreeNode> parent(parentId, AcDb::kForWrite);
    if (parent.openStatus() != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId id;
    if (parent->at(CString(key), id) != 0)
        return id;
    made = true;
    return parent->create(CString(key), caption, 0, sort, -1);
}
} // namespace vdTcStyleManager

VdTcStyleManager::~VdTcStyleManager() = default;

int VdTcStyleManager::createDatabase(AcDbDatabase* db) const
{
    using namespace vdTcStyleManager;
    if (db == nullptr)
        return 0;
    bool made = false;
    const AcDbObjectId topoplan = folder(vdstGetStylesRoot(db), kTopoplan, L"Топоплан", 0, made);
    if (topoplan.isNull())
        return 0;
    const AcDbObjectId slopeRoot = folder(topoplan, kSlopeRoot, L"Откос", 1, made);
    if (slopeRoot.isNull())
        return 0;
    const AcDbObjectId slopeStyles = folder(slopeRoot, kSlopeStyles, L"Стили откоса", 1, made);
    if (slopeStyles.isNull())
        return 0;
    // Each folder() call resets the flag, so here it speaks of the styles folder alone: a default
    // style missing from an existing folder is not made again.
    if (made)
        createDefaultSlope2dObjectStyle(kStandard, db);

    // Read access is enough to test the key; the node is raised to write only when a new settings
    // object has to be entered.
    AcDbObjectPointer<VdDbTreeNode> node(topoplan, AcDb::kForRead);
    if (node.openStatus() != Acad::eOk)
        return 0;
    if (node->isKeyExist(kSettings) == 0)
    {
        auto* settingsObject = new VdDbSettingsTopoplan(db);
        settingsObject->createDefault(db);
        AcDbObjectId settingsId;
        // Until the database accepts the object it belongs to this code and is deleted on failure;
        // afterwards the database owns it and it is only closed.
        if (db->addAcDbObject(settingsId, settingsObject) != Acad::eOk)
        {
            delete settingsObject;
            return 0;
        }
        settingsObject->close();
        if (node->upgradeOpen() != Acad::eOk)
            return 0;
        node->setAt(kSettings, settingsId, true);
    }
    return 1;
}

AcDbObjectId VdTcStyleManager::createDefaultSlope2dObjectStyle(const CString& name, AcDbDatabase* db) const
{
    // styleRoot() has closed the nodes it read before the folder is opened for write. A name
    // already present is refused before anything is allocated, so an existing style is not
    // replaced.
    AcDbObjectPointer<VdDbTreeNode> node(styleRoot(VdTc::kStyleSlope2d, db), AcDb::kForWrite);
    if (node.openStatus() != Acad::eOk || node->isKeyExist(name) != 0)
        return AcDbObjectId();
    auto* style = new VdDbSlope2dStyle;
    style->setName(name);
    style->setTypeString(styleTypeString(VdTc::kStyleSlope2d));
    AcDbObjectId id;
    if (db->addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId();
    }
    style->updateCreated();
    style->close();
    // Entered last, since the style has an id only once the database has taken it.
    node->setAt(name, id, true);
    return id;
}

AcDbObjectId VdTcStyleManager::topoplanRoot(AcDbDatabase* db) const
{
    return db != nullptr ? vdTcStyleManager::entry(vdstGetStylesRoot(db), vdTcStyleManager::kTopoplan)
                         : AcDbObjectId();
}

AcDbObjectId VdTcStyleManager::settings(AcDbDatabase* db) const
{
    return vdTcStyleManager::entry(topoplanRoot(db), vdTcStyleManager::kSettings);
}

AcDbObjectId VdTcStyleManager::styleRoot(VdTc::StyleType type, AcDbDatabase* db) const
{
    switch (type)
    {
    case VdTc::kStyleTopoplanRoot:
        return topoplanRoot(db);
    case VdTc::kStyleSlope2dRoot:
        return vdTcStyleManager::entry(topoplanRoot(db), vdTcStyleManager::kSlopeRoot);
    case VdTc::kStyleSlope2d:
        // Resolved through the parent kind, so three nodes are opened in turn: the styles root,
        // "Topoplan" and "Slope2d_Root".
        return vdTcStyleManager::entry(styleRoot(VdTc::kStyleSlope2dRoot, db), vdTcStyleManager::kSlopeStyles);
    default:
        return AcDbObjectId();
    }
}

AcDbObjectId VdTcStyleManager::styleStandard(VdTc::StyleType type, AcDbDatabase* db) const
{
    return styleByName(type, vdTcStyleManager::kStandard, db);
}

AcDbObjectId VdTcStyleManager::createDefault(VdTc::StyleType type, const CString& name, AcDbDatabase* db) const
{
    return type == VdTc::kStyleSlope2d ? createDefaultSlope2dObjectStyle(name, db) : AcDbObjectId();
}

AcDbObjectId VdTcStyleManager::styleByName(VdTc::StyleType type, const CString& name, AcDbDatabase* db) const
{
    return vdTcStyleManager::entry(styleRoot(type, db), name);
}

AcDbObjectId VdTcStyleManager::styleDefault(VdTc::StyleType type, AcDbDatabase* db) const
{
    if (type != VdTc::kStyleSlope2d)
        return AcDbObjectId();
    // The typed pointer also fails to open when the entry is of another class, which gives the
    // null id as well.
    AcDbObjectPointer<VdDbSettingsTopoplan> object(settings(db), AcDb::kForRead);
    return object.openStatus() == Acad::eOk ? object->styleId(VdTc::kStyleSlope2d) : AcDbObjectId();
}

VdTc::StyleType VdTcStyleManager::styleType(const AcDbObjectId& id) const
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return VdTc::kStyleUnknown;
    // isA() gives the exact class, so an object of a class derived from the slope style does not
    // match.
    if (object->isA() == VdDbSlope2dStyle::desc())
        return VdTc::kStyleSlope2d;
    if (object->isA() != VdDbTreeNode::desc())
        return VdTc::kStyleUnknown;
    // The cast holds because the class was matched just above. Only the node's own key counts, not
    // its place in the tree.
    const CString key = static_cast<VdDbTreeNode*>(object.object())->key();
    if (key == vdTcStyleManager::kSlopeStyles)
        return VdTc::kStyleSlope2d;
    if (key == vdTcStyleManager::kSlopeRoot)
        return VdTc::kStyleSlope2dRoot;
    if (key == vdTcStyleManager::kTopoplan)
        return VdTc::kStyleTopoplanRoot;
    return VdTc::kStyleUnknown;
}

CString VdTcStyleManager::styleTypeString(VdTc::StyleType type) const
{
    // New slope styles also receive this text as their type string.
    return type == VdTc::kStyleSlope2d ? CString(L"Стиль 2D откоса") : CString(L"Неизвестный стиль");
}

CString VdTcStyleManager::styleHelpTheme(VdTc::StyleType) const
{
    return CString();
}
