/*
 * Keeps one record per drawing in a map keyed by the database pointer, and nearly every method
 * begins by looking that record up. LoadData makes the record and fills it from the drawing's
 * dictionaries; AddData later refreshes single entries from open objects, and the GetData methods
 * use it to fill a miss. Rules and linetypes are linked through two maps that
 * setLinkRuleAndLinetype changes together. Pointers handed out refer to the cache's own copies, so
 * they end with UnLoadData or the next LoadData of that drawing.
 */
#include "VdTcObDataCache.h"

#include "VdDbRule.h"
#include "VdDbTrait.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbXrecord.h"
#include "db/resbuf.h"

#include <cmath>

namespace
{
constexpr double kPi = 3.141592653589793;
constexpr int kOptionsVersion = 2;

// Copies every entry of the dictionary that is an object of the class (proxies and others
// skipped) through the given step.
template <class Object, class Step> void forEachEntry(const AcDbObjectId& dictionaryId, Step step)
{
    // The entry is closed right after the step, so the step must copy what it needs and keep no
    // pointer to the object. An entry that cannot be opened is passed over and the walk goes on.
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbDictionaryIterator* it = dictionary->newIterator();
    for (; it != nullptr && !it->done(); it->next())
    {
        AcDbObject* object = nullptr;
        if (it->getObject(object, AcDb::kForRead) != Acad::eOk)
            continue;
        if (!object->isAProxy())
        {
            if (const Object* entry = Object::cast(object))
                step(it->objectId(), *entry);
        }
        object->close();
    }
    // The iterator belongs to the caller of newIterator and is deleted here; deleting null is
    // harmless.
    delete it;
    dictionary->close();
}

// The id of the dictionary under the key of the given dictionary (null when absent or not a
// dictionary).
AcDbObjectId dictionaryAt(const AcDbDictionary* parent, const ACHAR* key)
{
    AcDbObjectId id;
    if (parent->getAt(key, id) != Acad::eOk)
        return AcDbObjectId();
    // The dictionary is opened just to prove its class: the typed open fails for an entry of
    // another kind, and the id is then not given out.
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, id, AcDb::kForRead) != Acad::eOk)
        return AcDbObjectId();
    dictionary->close();
    return id;
}

bool isKey(const resbuf* item, const wchar_t* key)
{
    // The group code is tested first because resval is a union: rstring is a pointer only in a
    // string group, and reading it from a number would follow a meaningless address.
    return item->restype == 1 && item->resval.rstring != nullptr && CString(item->resval.rstring).CompareNoCase(key) == 0;
}
} // namespace

VdTcObDataCache::VdTcObDataCache() = default;

VdTcObDataCache::~VdTcObDataCache() = default;

AcDbDatabase* VdTcObDataCache::workingDatabase()
{
    AcDbHostApplicationServices* services = acdbHostApplicationServices();
    return services != nullptr ? services->workingDatabase() : nullptr;
}

VdTcObDataCache::tagDocData* VdTcObDataCache::record(const AcDbDatabase* db) const
{
    // Uses find and not the index operator, so asking about an unknown drawing never creates a
    // record.
    const auto found = m_records.find(db);
    return found != m_records.end() ? found->second.get() : nullptr;
}

void VdTcObDataCache::LoadData(AcDbDatabase* db)
{
    if (db == nullptr)
        return;
    // The record enters the map before anything is read, because setLinkRuleAndLinetype looks it
    // up again by database during the load. It also stays, empty, when the named objects
    // dictionary cannot be opened.
    std::unique_ptr<tagDocData>& slot = m_records[db];
    if (slot == nullptr)
        slot = std::make_unique<tagDocData>();
    // A reload reuses the record, so the line view, the layout switch state and the last view
    // direction survive. Options survive too, unless the xrecord gives them anew.
    tagDocData& data = *slot;
    // A record loaded again takes the drawing's rules, signs and links anew.
    data.rules.clear();
    data.signs.clear();
    data.linetypeToRule.clear();
    data.ruleToLinetype.clear();
    AcDbDictionary* named = nullptr;
    if (db->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId topoId;
    AcDbDictionary* topo = nullptr;
    if (named->getAt(L"Topo", topoId) == Acad::eOk && acdbOpenObject(topo, topoId, AcDb::kForRead) == Acad::eOk)
    {
        data.ruleDictionary = dictionaryAt(topo, L"Rule");
        data.signDictionary = dictionaryAt(topo, L"Sign");
        // Closed before the entries are read; the two ids taken from it are enough for that.
        topo->close();
        forEachEntry<VdDbRule>(data.ruleDictionary,
                               [&](const AcDbObjectId& id, const VdDbRule& rule)
                               {
                                   // When two rules name the same linetype, the one read last gets
                                   // it: with A and then B naming L, the second call drops A's
                                   // link and leaves L and B linked to each other. A rule without
                                   // a linetype is cached but not linked.
                                   data.rules[id] = std::make_unique<CTpDataRule>(rule.m_rule);
                                   if (rule.m_linetypeId.isValid())
                                       setLinkRuleAndLinetype(id, rule.m_linetypeId, db);
                               });
        forEachEntry<VdDbTrait>(data.signDictionary, [&](const AcDbObjectId& id, const VdDbTrait& sign)
                                { data.signs[id] = std::make_unique<CTpDataTrait>(sign.m_sign); });
    }
    // This dictionary lies beside "Topo" in the named objects dictionary, so options are read even
    // in a drawing without rules or signs.
    data.optionsDictionary = dictionaryAt(named, L"Ostrand");
    named->close();
    if (!data.optionsDictionary.isNull())
        loadOptions(data, data.optionsDictionary);
}

// The options of the "Setting" xrecord: nothing is taken unless the chain says version 2.
void VdTcObDataCache::loadOptions(tagDocData& data, AcDbObjectId optionsDictionary)
{
    AcDbDictionary* options = nullptr;
    if (acdbOpenObject(options, optionsDictionary, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbObjectId settingId;
    const Acad::ErrorStatus found = options->getAt(L"Setting", settingId);
    options->close();
    AcDbXrecord* setting = nullptr;
    if (found != Acad::eOk || acdbOpenObject(setting, settingId, AcDb::kForRead) != Acad::eOk)
        return;
    // rbChain allocates a list of its own, so the xrecord can be closed at once, and the list has
    // to be released at the end.
    resbuf* chain = nullptr;
    setting->rbChain(&chain);
    setting->close();
    if (chain == nullptr)
        return;
    // The first "version" key followed by a group 90 value decides; later ones are not looked at.
    // Without such a pair nothing matches and the options stay as they were.
    bool versionFound = false;
    bool versionMatches = false;
    for (const resbuf* item = chain; item != nullptr && !versionFound; item = item->rbnext)
    {
        if (isKey(item, L"version") && item->rbnext != nullptr && item->rbnext->restype == 90)
        {
            versionFound = true;
            versionMatches = item->rbnext->resval.rlong == kOptionsVersion;
        }
    }
    if (versionMatches)
    {
        tagPolylineParamOptions& values = data.options;
        // The walk moves by single items, not by pairs. A numeric value reached as an item fails
        // the group 1 test and is skipped. The chain 1 "bUseDistMin", 90 1, 1 "dDistMin", 40 2.5
        // switches the distance option on and sets it to 2.5. Keys not in the chain keep their
        // values, and of a repeated key the last one counts.
        for (const resbuf* item = chain; item != nullptr; item = item->rbnext)
        {
            const resbuf* value = item->rbnext;
            if (item->restype != 1 || value == nullptr)
                continue;
            if (value->restype == 90)
            {
                // Switches become exactly 0 or 1, so a stored 2 reads as off; the element count
                // below is taken as it stands.
                if (isKey(item, L"bUseDistMin"))
                    values.bUseDistMin = value->resval.rlong == 1 ? 1 : 0;
                else if (isKey(item, L"bUseAngleMin"))
                    values.bUseAngleMin = value->resval.rlong == 1 ? 1 : 0;
                else if (isKey(item, L"nCountSubObj"))
                    values.nCountSubObj = value->resval.rlong;
            }
            else if (value->restype == 40)
            {
                if (isKey(item, L"dDistMin"))
                    values.dDistMin = value->resval.rreal;
                else if (isKey(item, L"dAngleMin"))
                    values.dAngleMin = value->resval.rreal;
            }
        }
    }
    acutRelRb(chain);
}

void VdTcObDataCache::UnLoadData(AcDbDatabase* db)
{
    // Destroys the copies, so pointers from GetDataRule and GetDataTrait for this drawing must not
    // be used afterwards. A database without a record is ignored.
    m_records.erase(db);
}

void VdTcObDataCache::AddData(const VdDbRule* rule)
{
    if (rule == nullptr)
        return;
    // An object not yet in a drawing has a null database. LoadData makes no record for null, so
    // the lookup fails and nothing is cached.
    AcDbDatabase* db = rule->database();
    const AcDbObjectId id = rule->objectId();
    tagDocData* data = record(db);
    if (data == nullptr || id.isNull())
        return;
    // An existing copy is overwritten in place, so pointers already handed out by GetDataRule stay
    // valid and show the new values.
    std::unique_ptr<CTpDataRule>& copy = data->rules[id];
    if (copy == nullptr)
        copy = std::make_unique<CTpDataRule>(rule->m_rule);
    else
        *copy = rule->m_rule;
    // The status is not passed on: if both sides are linked already, the links stay as they were
    // while the copy is still refreshed.
    setLinkRuleAndLinetype(id, rule->m_linetypeId, db);
}

void VdTcObDataCache::AddData(const VdDbTrait* sign)
{
    if (sign == nullptr)
        return;
    tagDocData* data = record(sign->database());
    const AcDbObjectId id = sign->objectId();
    if (data == nullptr || id.isNull())
        return;
    // As for rules, the copy is replaced in place and its address kept; signs have no linetype to
    // link.
    std::unique_ptr<CTpDataTrait>& copy = data->signs[id];
    if (copy == nullptr)
        copy = std::make_unique<CTpDataTrait>(sign->m_sign);
    else
        *copy = sign->m_sign;
}

int VdTcObDataCache::GetDataRule(CTpDataRule*& rule, const AcDbObjectId& id, AcDbDatabase* db)
{
    tagDocData* data = record(db);
    if (data == nullptr)
        return 0;
    auto found = data->rules.find(id);
    if (found == data->rules.end())
    {
        VdDbRule* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
            return 0;
        // AddData returns nothing, so the second lookup tells whether it worked. It files the copy
        // under the object's own database, so an id from another drawing than db still ends in 0
        // here.
        AddData(object);
        object->close();
        found = data->rules.find(id);
        if (found == data->rules.end())
            return 0;
    }
    // The cache keeps ownership: the caller may use the copy but not delete it. On every return of
    // 0 the caller's pointer is left untouched.
    rule = found->second.get();
    return 1;
}

int VdTcObDataCache::GetDataTrait(CTpDataTrait*& sign, const AcDbObjectId& id, AcDbDatabase* db)
{
    tagDocData* data = record(db);
    if (data == nullptr)
        return 0;
    auto found = data->signs.find(id);
    if (found == data->signs.end())
    {
        // The typed open refuses an id of another class, so a rule's id given here answers 0.
        VdDbTrait* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
            return 0;
        AddData(object);
        object->close();
        found = data->signs.find(id);
        if (found == data->signs.end())
            return 0;
    }
    sign = found->second.get();
    return 1;
}

void VdTcObDataCache::setLineView(int view)
{
    tagDocData* data = record(workingDatabase());
    // A value outside 1 to 4 is dropped silently and the former view stays, so 0 from getLineView
    // can only mean that there is no record.
    if (data != nullptr && view >= 1 && view <= 4)
        data->lineView = view;
}

int VdTcObDataCache::getLineView() const
{
    const tagDocData* data = record(workingDatabase());
    return data != nullptr ? data->lineView : 0;
}

int VdTcObDataCache::getRuleIdByLinetypeId(AcDbObjectId& ruleId, const AcDbObjectId& linetypeId,
                                           AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    if (data == nullptr)
        return 0;
    // Looks at the links in memory only; unlike GetDataRule, a miss does not open anything in the
    // drawing. The output id is written only when 1 is returned.
    const auto found = data->linetypeToRule.find(linetypeId);
    if (found == data->linetypeToRule.end())
        return 0;
    ruleId = found->second;
    return 1;
}

int VdTcObDataCache::getLineTypeIdByRuleId(AcDbObjectId& linetypeId, const AcDbObjectId& ruleId,
                                           AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    if (data == nullptr)
        return 0;
    const auto found = data->ruleToLinetype.find(ruleId);
    if (found == data->ruleToLinetype.end())
        return 0;
    linetypeId = found->second;
    return 1;
}

// One side may be linked already: its old partner loses its link, so no linetype leads to a
// rule that leads elsewhere, and the other way round.
Acad::ErrorStatus VdTcObDataCache::setLinkRuleAndLinetype(const AcDbObjectId& ruleId, const AcDbObjectId& linetypeId,
                                                          AcDbDatabase* db)
{
    tagDocData* data = record(db);
    if (data == nullptr)
        return Acad::eNoDatabase;
    const auto oldLinetype = data->ruleToLinetype.find(ruleId);
    const auto oldRule = data->linetypeToRule.find(linetypeId);
    // An entry whose partner is a null id counts as not linked, so it can be replaced by a real
    // link.
    const bool ruleLinked = oldLinetype != data->ruleToLinetype.end() && oldLinetype->second.isValid();
    const bool linetypeLinked = oldRule != data->linetypeToRule.end() && oldRule->second.isValid();
    // This also refuses a pair that is already linked to each other, so a repeated call answers
    // eDuplicateKey although the wanted link exists.
    if (ruleLinked && linetypeLinked)
        return Acad::eDuplicateKey;
    // The rule changes its linetype: with R linked to L1, linking R to a free L2 removes the entry
    // of L1, which would otherwise still lead to R. The entry goes only if it really points back
    // to this rule.
    if (oldLinetype != data->ruleToLinetype.end() && oldLinetype->second != linetypeId)
    {
        const auto reverse = data->linetypeToRule.find(oldLinetype->second);
        if (reverse != data->linetypeToRule.end() && reverse->second == ruleId)
            data->linetypeToRule.erase(reverse);
    }
    // The mirror case: with L linked to R1, linking a free R2 to L removes the entry of R1.
    if (oldRule != data->linetypeToRule.end() && oldRule->second != ruleId)
    {
        const auto reverse = data->ruleToLinetype.find(oldRule->second);
        if (reverse != data->ruleToLinetype.end() && reverse->second == linetypeId)
            data->ruleToLinetype.erase(reverse);
    }
    // Both maps are written together after the old partners are gone, so the new pair can be found
    // from either side.
    data->linetypeToRule[linetypeId] = ruleId;
    data->ruleToLinetype[ruleId] = linetypeId;
    return Acad::eOk;
}

int VdTcObDataCache::isLinetypeAssocWithRule(const AcDbObjectId& linetypeId, AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    return data != nullptr && data->linetypeToRule.count(linetypeId) != 0 ? 1 : 0;
}

int VdTcObDataCache::isGraphOptimizeByAngle(AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    return data != nullptr ? data->options.bUseAngleMin : 0;
}

void VdTcObDataCache::setGraphOptimizeByAngle(AcDbDatabase* db, int use)
{
    if (tagDocData* data = record(db))
        data->options.bUseAngleMin = use;
}

double VdTcObDataCache::getValueGraphOptimizeByAngle(AcDbDatabase* db, bool inRadians) const
{
    const tagDocData* data = record(db);
    if (data == nullptr)
        return 0.0;
    // The record holds degrees. Only the radian answer is reduced to one turn: a stored 450 gives
    // 450 in degrees but about 1.571, a quarter turn, in radians.
    const double degrees = data->options.dAngleMin;
    return inRadians ? std::fmod(degrees / 180.0 * kPi, 2.0 * kPi) : degrees;
}

void VdTcObDataCache::setValueGraphOptimizeByAngle(AcDbDatabase* db, const double& angle, bool inRadians)
{
    // Radians are turned into degrees and reduced to less than a full turn, so 3π becomes 540 and
    // is stored as 180. An angle given in degrees is stored unreduced.
    if (tagDocData* data = record(db))
        data->options.dAngleMin = inRadians ? std::fmod(angle / kPi * 180.0, 360.0) : angle;
}

int VdTcObDataCache::isGraphOptimizeByDistance(AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    return data != nullptr ? data->options.bUseDistMin : 0;
}

void VdTcObDataCache::setGraphOptimizeByDistance(AcDbDatabase* db, int use)
{
    if (tagDocData* data = record(db))
        data->options.bUseDistMin = use;
}

double VdTcObDataCache::getValueGraphOptimizeByDistance(AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    return data != nullptr ? data->options.dDistMin : 0.0;
}

void VdTcObDataCache::setValueGraphOptimizeByDistance(AcDbDatabase* db, const double& distance)
{
    if (tagDocData* data = record(db))
        data->options.dDistMin = distance;
}

void VdTcObDataCache::getOptionsPolylineParam(tagPolylineParamOptions& options) const
{
    // Without a record the caller's structure is left as it was, so it should hold usable values
    // beforehand.
    if (const tagDocData* data = record(workingDatabase()))
        options = data->options;
}

void VdTcObDataCache::setOptionsPolylineParam(const tagPolylineParamOptions& options)
{
    if (tagDocData* data = record(workingDatabase()))
        data->options = options;
}

int VdTcObDataCache::getMaxElements(AcDbDatabase* /*db*/) const
{
    const tagDocData* data = record(workingDatabase());
    return data != nullptr ? data->options.nCountSubObj : 0;
}

int VdTcObDataCache::isSwitchedLayout(AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    return data != nullptr ? data->switchedLayout : 0;
}

void VdTcObDataCache::setSwitchedLayout(AcDbDatabase* db, int switched)
{
    if (tagDocData* data = record(db))
        data->switchedLayout = switched;
}

AcGeVector3d VdTcObDataCache::lastViewDir(AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    // The fallback equals the direction a new record starts with, so callers get a usable vector
    // either way.
    return data != nullptr ? data->lastViewDir : AcGeVector3d::kZAxis;
}

void VdTcObDataCache::setLastViewDir(AcDbDatabase* db, const AcGeVector3d& direction)
{
    if (tagDocData* data = record(db))
        data->lastViewDir = direction;
}

void VdTcObDataCache::getRuleList(CStringArray& names, AcDbDatabase* db) const
{
    // Emptied before the lookup, so a drawing without a record gives an empty list and not the
    // caller's old names.
    names.RemoveAll();
    const tagDocData* data = record(db);
    if (data == nullptr)
        return;
    // The names come in the order of the rules' object ids, not alphabetically.
    for (const auto& [id, rule] : data->rules)
        names.Add(rule->GetName());
}

int VdTcObDataCache::getRuleID(const CString& name, AcDbObjectId& id, AcDbDatabase* db) const
{
    const tagDocData* data = record(db);
    if (data == nullptr || name.IsEmpty())
        return 0;
    // Names are not checked for duplicates: of two rules named alike, the one with the lower
    // object id is found. The output id changes only on a match.
    for (const auto& [ruleId, rule] : data->rules)
    {
        if (rule->GetName().CompareNoCase(name) == 0)
        {
            id = ruleId;
            return 1;
        }
    }
    return 0;
}
