#pragma once
// The highlight state AcDbEntity::highlight and unhighlight record: per entity, whether it is
// highlighted as a whole and which of its subentities are. The editor and the tests read it;
// an entity's state goes when the entity is deleted.

#include "db/AcDbFullSubentPath.h"

#include <vector>

class AcDbEntity;

namespace vdhost
{
// Highlighted as a whole.
bool isHighlighted(const AcDbEntity* entity);
// The subentity path is highlighted (the whole-entity state does not count).
bool isSubentHighlighted(const AcDbEntity* entity, const AcDbFullSubentPath& path);
// The highlighted subentity paths in the order they were highlighted.
std::vector<AcDbFullSubentPath> highlightedSubents(const AcDbEntity* entity);

// What AcDbEntity::subHighlight/subUnhighlight record. A null path (no subentity type) stands
// for the whole entity; unhighlighting the whole entity clears its subentities too.
void recordHighlight(const AcDbEntity* entity, const AcDbFullSubentPath& path, bool on);
// Forgets the entity (its destructor calls it).
void forgetHighlight(const AcDbEntity* entity);
} // namespace vdhost
