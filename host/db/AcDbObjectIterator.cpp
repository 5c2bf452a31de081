/*
 * Implements a cursor over sub-entities as one signed position into either a list of ids or a list
 * of raw entity pointers. A non-empty id list decides the mode, and then the entity list is
 * ignored. Starting and stepping share one erased test, which can only skip items in id mode.
 * Neither list owns its objects, so destroying the iterator deletes none.
 */
#include "db/AcDbObjectIterator.h"

#include "db/AcDbEntity.h"
#include "db/DbObjectAccess.h"

#include <utility>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectIterator, AcRxObject)

AcDbObjectIterator::AcDbObjectIterator() = default;
AcDbObjectIterator::~AcDbObjectIterator() = default;

namespace
{
// Over ids (resident items, erased ones skipped as asked) or over the entities themselves.
class SubentityIterator : public AcDbObjectIterator
{
public:
    SubentityIterator(std::vector<AcDbObjectId> ids, std::vector<AcDbEntity*> entities)
        : m_ids(std::move(ids)), m_entities(std::move(entities))
    {
        SubentityIterator::start(false);
    }

    void start(bool atEnd) override
    {
        // For an empty list, atEnd gives 0 - 1 = -1, which done() already reports as finished;
        // this needs the signed cast.
        m_pos = atEnd ? static_cast<long>(count()) - 1 : 0;
        while (!done() && erasedAt(m_pos))
            m_pos += atEnd ? -1 : 1;
    }
    bool done() const override { return m_pos < 0 || m_pos >= static_cast<long>(count()); }
    void step(bool backwards, bool skipErased) override
    {
        // Once off either end the cursor stays there, even for a step the other way; only start or
        // a successful seek brings it back.
        if (done())
            return;
        // Moves at least once. With ids 0, 1, 2 and 1 erased, a step from 0 lands on 2, or on 1
        // when skipErased is false.
        do
            m_pos += backwards ? -1 : 1;
        while (skipErased && !done() && erasedAt(m_pos));
    }
    AcDbObjectId objectId() const override
    {
        return !done() && !m_ids.empty() ? m_ids[static_cast<size_t>(m_pos)] : AcDbObjectId();
    }
    AcDbEntity* entity() override
    {
        if (done())
            return nullptr;
        if (m_ids.empty())
            return m_entities[static_cast<size_t>(m_pos)];
        return AcDbEntity::cast(vdhost::DbObjectAccess::objectOf(m_ids[static_cast<size_t>(m_pos)]));
    }
    Acad::ErrorStatus seek(AcDbObjectId id) override
    {
        // Erased items match too, and a failed seek leaves the position unchanged.
        for (size_t i = 0; !id.isNull() && i < m_ids.size(); ++i)
            if (m_ids[i] == id)
                return moveTo(i);
        return Acad::eInvalidInput;
    }
    Acad::ErrorStatus seek(const AcDbEntity* item) override
    {
        if (item == nullptr)
            return Acad::eInvalidInput;
        if (!m_ids.empty())
            return seek(item->objectId());
        for (size_t i = 0; i < m_entities.size(); ++i)
            if (m_entities[i] == item)
                return moveTo(i);
        return Acad::eInvalidInput;
    }

private:
    size_t count() const { return m_ids.empty() ? m_entities.size() : m_ids.size(); }
    // Indexes unchecked, so callers test done() first.
    bool erasedAt(long pos) const { return !m_ids.empty() && m_ids[static_cast<size_t>(pos)].isErased(); }
    Acad::ErrorStatus moveTo(size_t pos)
    {
        m_pos = static_cast<long>(pos);
        return Acad::eOk;
    }

    std::vector<AcDbObjectId> m_ids;
    std::vector<AcDbEntity*> m_entities;
    long m_pos = 0;
};
} // namespace

AcDbObjectIterator* vdhost::newSubentityIterator(std::vector<AcDbObjectId> ids,
                                                 std::vector<AcDbEntity*> entities)
{
    return new SubentityIterator(std::move(ids), std::move(entities));
}
