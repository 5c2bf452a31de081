// Splitting a street at axis parameters, alike on both streets: each piece takes the vertex
// records between its ends, its first vertex moved to where the piece begins and a last one
// moved to where it ends. Each street makes its pieces (the plan street hands on its radii,
// names, couplings and colours; the 3-D street its layer) and copies a vertex its own way (the
// 3-D street takes the vertex's cross section into the piece's library).

#include "VdDbStreetCommon.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getSplitCurves(const AcGeDoubleArray& params,
                                                                      AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const Street& street = self();
    curveSegments.setLogicalLength(0);
    AcArray<double> vertexParam;
    double endParam = 0.0;
    if (m_vertices.length() < 2 || !vertexParams(vertexParam) || getEndParam(endParam) != Acad::eOk)
        return Acad::eDegenerateGeometry;
    const int realCount = numVerts();
    int i = m_bStartContinued ? 1 : 0;
    for (int k = 0; k <= params.length(); ++k)
    {
        Street* piece = street.newPiece();
        const double pieceEnd = k < params.length() ? params[k] : endParam;
        bool received = false;
        if (k > 0 && i < m_vertices.length())
        {
            offerToPiece(piece, street.pieceVertex(piece, i, params[k - 1], true, vertexParam), false);
            received = true;
        }
        while (i < realCount && vertexParam[i] < pieceEnd)
        {
            offerToPiece(piece, street.pieceVertex(piece, i, vertexParam[i], false, vertexParam), true);
            received = true;
            ++i;
        }
        const int closing = i < m_vertices.length() ? i : m_vertices.length() - 1;
        offerToPiece(piece, street.pieceVertex(piece, closing, pieceEnd, true, vertexParam), true);
        if (!received || piece->numVerts() < 2)
            delete piece;
        else
            curveSegments.append(piece);
    }
    return Acad::eOk;
}

// The members defined here, for both streets (VdDbStreetCommon.cpp instantiates the others).
template Acad::ErrorStatus VdDbStreetCommon<VdDbStreet, 2>::getSplitCurves(const AcGeDoubleArray&,
                                                                           AcDbVoidPtrArray&) const;
template Acad::ErrorStatus VdDbStreetCommon<VdDbStreet3D, 3>::getSplitCurves(const AcGeDoubleArray&,
                                                                             AcDbVoidPtrArray&) const;
