// Vertex editing of the plan street. Every edit that adds or replaces a vertex checks that each
// offset line can still be built piece by piece and takes itself back when one piece cannot.

#include "VdDbStreet.h"

#include <vector>

void VdDbStreet::sizeJunctionLists(int n)
{
    const int size = n > 0 ? n : 0;
    for (AcArray<AcGePoint2d>* list : {&m_leftEndPoints, &m_rightEndPoints, &m_leftStartPoints, &m_rightStartPoints})
        list->setLogicalLength(size);
    for (AcArray<int>* list : {&m_leftEndVertices, &m_rightEndVertices, &m_leftStartVertices, &m_rightStartVertices})
        list->setLogicalLength(size);
}

// The offset lines over vertices 0 .. count-1, each side's running point carried from vertex to
// vertex; with storeEnds the end of every line goes to the end point lists.
int VdDbStreet::validate(int count, bool storeEnds)
{
    const int widthNum = getWidthNum();
    if (widthNum <= 1)
        return 1;
    std::vector<AcGePoint3d> left(widthNum);
    std::vector<AcGePoint3d> right(widthNum);
    for (int i = 0; i < count && i < m_vertices.length(); ++i)
    {
        for (int j = 1; j < widthNum; ++j)
        {
            int vertexIndex = i;
            int side = 1;
            if (localCalcStreet(vertexIndex, left[j], j, side, nullptr, nullptr, nullptr) != 1)
                return 0;
            vertexIndex = i;
            side = -1;
            if (localCalcStreet(vertexIndex, right[j], j, side, nullptr, nullptr, nullptr) != 1)
                return 0;
        }
    }
    if (storeEnds)
    {
        if (m_leftEndPoints.length() < widthNum || m_rightEndPoints.length() < widthNum)
            sizeJunctionLists(widthNum);
        for (int j = 1; j < widthNum; ++j)
        {
            m_leftEndPoints[j] = AcGePoint2d(left[j].x, left[j].y);
            m_rightEndPoints[j] = AcGePoint2d(right[j].x, right[j].y);
        }
    }
    return 1;
}

int VdDbStreet::addVertexAt(int index, VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || index < 0 || index > m_vertices.length())
        return 0;
    vertex->setOwnerDbObject(this);
    m_endJoin = kNotJoined;
    m_startJoin = kNotJoined;
    // The first vertex of an empty street sizes the per-offset lists, as the other adding
    // operations do.
    if (m_vertices.isEmpty())
        sizeJunctionLists(vertex->WidthNum());
    m_vertices.insertAt(index, vertex);
    if (m_vertices.length() <= 1)
        return 1;
    if (validate(m_vertices.length(), false) != 1)
    {
        m_vertices.removeAt(index);
        vertex->setOwnerDbObject(nullptr);
        return 0;
    }
    return 1;
}

int VdDbStreet::addVertexStart(VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound())
        return 0;
    vertex->setOwnerDbObject(this);
    if (m_vertices.isEmpty())
        sizeJunctionLists(vertex->WidthNum());
    m_startJoin = kNotJoined;
    m_vertices.insertAt(0, vertex);
    if (m_vertices.length() == 1)
        return 1;
    if (validate(m_vertices.length() < 3 ? m_vertices.length() : 3, false) != 1)
    {
        m_vertices.removeAt(0);
        vertex->setOwnerDbObject(nullptr);
        return 0;
    }
    return 1;
}

int VdDbStreet::appendVertex(VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound())
        return 0;
    vertex->setOwnerDbObject(this);
    if (m_vertices.isEmpty())
        sizeJunctionLists(vertex->WidthNum());
    m_endJoin = kNotJoined;
    m_vertices.append(vertex);
    if (m_vertices.length() == 1)
        return 1;
    if (validate(numVerts(), true) != 1)
    {
        m_vertices.removeLast();
        vertex->setOwnerDbObject(nullptr);
        return 0;
    }
    return 1;
}

int VdDbStreet::setVertexAt(int index, VdRsStreetVertex* vertex)
{
    assertWriteEnabled();
    if (vertex == nullptr || !vertex->isSound() || index < 0 || index >= m_vertices.length())
        return 0;
    VdRsStreetVertex* old = m_vertices[index];
    m_vertices[index] = vertex;
    if (m_vertices.length() <= 1 || validate(m_vertices.length(), false) == 1)
        return 1;
    m_vertices[index] = old;
    return 0;
}
