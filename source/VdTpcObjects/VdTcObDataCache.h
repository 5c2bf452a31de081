#pragma once
// The topographic data of every loaded drawing, kept in memory: copies of the rules and signs
// of the dictionaries "Topo" → "Rule" and "Sign" (keyed by the id of their database object),
// the links between rules and the linetypes that stand for them (both ways), the options of
// the automatic drawing read from "Ostrand" → "Setting", the drawing's line view and the view
// state of a model/layout switch. One record per database, made by LoadData and dropped by
// UnLoadData; an operation on a database without a record does nothing (getters answer 0, a
// null id or the Z axis).
//
// The options xrecord is a chain of pairs, a group 1 key then its value: "version" (90, must
// be 2), "bUseDistMin" and "bUseAngleMin" (90, 1 is on), "dDistMin" and "dAngleMin" (40, the
// angle in degrees), "nCountSubObj" (90). Keys compare without regard to case; the module
// reads the xrecord and never writes it.

#include "CTpDataRule.h"
#include "CTpDataTrait.h"
#include "VdTpcObjectsExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGeVector3d.h"
#include "mfc/CStringArray.h"

#include <map>
#include <memory>
#include <unordered_map>

class AcDbDatabase;
class VdDbRule;
class VdDbTrait;

class VD_TPCOBJECTS_API VdTcObDataCache
{
public:
    struct tagPolylineParamOptions
    {
        int bUseAngleMin = 0;
        double dAngleMin = 2.0; // degrees
        int bUseDistMin = 0;
        double dDistMin = 5.0;
        int nCountSubObj = 10000;
    };

    struct tagDocData
    {
        AcDbObjectId ruleDictionary;
        AcDbObjectId signDictionary;
        AcDbObjectId optionsDictionary;
        std::map<AcDbObjectId, std::unique_ptr<CTpDataRule>> rules;
        std::map<AcDbObjectId, std::unique_ptr<CTpDataTrait>> signs;
        std::map<AcDbObjectId, AcDbObjectId> linetypeToRule;
        std::map<AcDbObjectId, AcDbObjectId> ruleToLinetype;
        int lineView = 1;
        tagPolylineParamOptions options;
        int switchedLayout = 0;
        AcGeVector3d lastViewDir{0.0, 0.0, 1.0};
    };

    VdTcObDataCache();
    virtual ~VdTcObDataCache();
    VdTcObDataCache(const VdTcObDataCache&) = delete;
    VdTcObDataCache& operator=(const VdTcObDataCache&) = delete;

    // Makes or refreshes the database's record from the drawing.
    void LoadData(AcDbDatabase* db);
    // Drops the database's record with its copies.
    void UnLoadData(AcDbDatabase* db);
    // Puts a copy of the rule into the record of the object's database and links the rule with
    // the object's linetype there.
    void AddData(const VdDbRule* rule);
    // Puts a copy of the sign into the record of the object's database.
    void AddData(const VdDbTrait* sign);
    // 1 and the cached copy (loaded from the drawing on a miss); 0 when not available.
    int GetDataRule(CTpDataRule*& rule, const AcDbObjectId& id, AcDbDatabase* db);
    int GetDataTrait(CTpDataTrait*& sign, const AcDbObjectId& id, AcDbDatabase* db);

    // The working database's line view: only 1 to 4 are taken; 0 without a record.
    void setLineView(int view);
    int getLineView() const;

    int getRuleIdByLinetypeId(AcDbObjectId& ruleId, const AcDbObjectId& linetypeId, AcDbDatabase* db) const;
    int getLineTypeIdByRuleId(AcDbObjectId& linetypeId, const AcDbObjectId& ruleId, AcDbDatabase* db) const;
    // Links rule and linetype both ways; a link either of them had before goes. eNoDatabase
    // without a record; eDuplicateKey (nothing changed) when both are linked already.
    Acad::ErrorStatus setLinkRuleAndLinetype(const AcDbObjectId& ruleId, const AcDbObjectId& linetypeId,
                                             AcDbDatabase* db);
    int isLinetypeAssocWithRule(const AcDbObjectId& linetypeId, AcDbDatabase* db) const;

    int isGraphOptimizeByAngle(AcDbDatabase* db) const;
    void setGraphOptimizeByAngle(AcDbDatabase* db, int use);
    // The angle in degrees, or in radians in [0, 2π) when asked.
    double getValueGraphOptimizeByAngle(AcDbDatabase* db, bool inRadians) const;
    void setValueGraphOptimizeByAngle(AcDbDatabase* db, const double& angle, bool inRadians);
    int isGraphOptimizeByDistance(AcDbDatabase* db) const;
    void setGraphOptimizeByDistance(AcDbDatabase* db, int use);
    double getValueGraphOptimizeByDistance(AcDbDatabase* db) const;
    void setValueGraphOptimizeByDistance(AcDbDatabase* db, const double& distance);
    // The five options of the working database's record.
    void getOptionsPolylineParam(tagPolylineParamOptions& options) const;
    void setOptionsPolylineParam(const tagPolylineParamOptions& options);
    // The element limit of the working database's record (the argument is not consulted).
    int getMaxElements(AcDbDatabase* db) const;

    int isSwitchedLayout(AcDbDatabase* db) const;
    void setSwitchedLayout(AcDbDatabase* db, int switched);
    AcGeVector3d lastViewDir(AcDbDatabase* db) const;
    void setLastViewDir(AcDbDatabase* db, const AcGeVector3d& direction);

    // The names of the cached rules of the database.
    void getRuleList(CStringArray& names, AcDbDatabase* db) const;
    // 1 and the id of the first cached rule named so (without regard to case); 0 for an empty
    // name or none.
    int getRuleID(const CString& name, AcDbObjectId& id, AcDbDatabase* db) const;

    // The record of the database, or null.
    tagDocData* record(const AcDbDatabase* db) const;

private:
    static AcDbDatabase* workingDatabase();
    void loadOptions(tagDocData& data, AcDbObjectId optionsDictionary);

    std::unordered_map<const AcDbDatabase*, std::unique_ptr<tagDocData>> m_records;
};
