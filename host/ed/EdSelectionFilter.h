#pragma once
// A selection filter list as acedSSGet takes it: (group, value) items that an entity must all
// match, with -4 operators: "<AND" ... "AND>", "<OR" ... "OR>", "<XOR" a b "XOR>" (exactly
// one), "<NOT" a "NOT>", and a relational operator applying to the next item: "*" (the entity
// has the group, any value), "=", "!=", "/=", "<>", "<", "<=", ">", ">=", "&" (bits in
// common), "&=" (all the filter's bits set); for points one operator per coordinate
// separated by commas (">,>,*").
//
// String groups match as wild-card patterns ignoring case (acutWcMatchEx), unless a
// relational operator other than "=" is given. The entity's groups: 0 its DXF name (the class
// name for a class without one), 8 layer, 6 linetype ("BYLAYER" when none), 62 colour index
// (256 ByLayer, 0 ByBlock), 420 its 24-bit true colour (only for an RGB colour), 430
// "book$colour" (only for a book colour), 370 lineweight, 48 linetype scale, 60 visibility
// (1 invisible), 67 1 in paper space; the other groups as the entity files them to DXF. An
// item whose group the entity does not have fails.

#include "db/resbuf.h"

#include <memory>
#include <string>
#include <vector>

class AcDbEntity;

namespace vdhost
{
class EdSelectionFilter
{
public:
    EdSelectionFilter();
    ~EdSelectionFilter();
    EdSelectionFilter(const EdSelectionFilter&) = delete;
    EdSelectionFilter& operator=(const EdSelectionFilter&) = delete;

    // False for a malformed list (unbalanced or unknown operators, an operator at the end);
    // a null list accepts everything.
    bool parse(const resbuf* list);
    bool matches(const AcDbEntity* entity) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
} // namespace vdhost
