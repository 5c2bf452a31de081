#pragma once
// The selection sets of the process (host-internal): numbered sets of entity ids in order of
// addition, the pick-first set and the previous set.

#include "db/AcDbObjectId.h"
#include "db/resbuf.h"

#include <map>
#include <vector>

namespace vdhost
{
class EdSelectionSets
{
public:
    static EdSelectionSets& instance();

    // A new set holding ids (duplicates dropped); its name goes to ss.
    void create(const std::vector<AcDbObjectId>& ids, ads_name ss);
    // Null for a name that is no live set.
    std::vector<AcDbObjectId>* find(const ads_name ss);
    bool release(const ads_name ss);
    size_t count() const { return m_sets.size(); }

    std::vector<AcDbObjectId>& pickFirst() { return m_pickFirst; }
    std::vector<AcDbObjectId>& previous() { return m_previous; }

    // Frees every set, forgets the pick-first and previous sets (tests, host shutdown).
    void reset();

    // Adds id unless present; true when added.
    static bool addUnique(std::vector<AcDbObjectId>& set, AcDbObjectId id);

private:
    EdSelectionSets() = default;

    std::map<Adesk::LongPtr, std::vector<AcDbObjectId>> m_sets;
    Adesk::LongPtr m_next = 1;
    std::vector<AcDbObjectId> m_pickFirst;
    std::vector<AcDbObjectId> m_previous;
};
} // namespace vdhost
