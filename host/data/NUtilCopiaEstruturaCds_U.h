// Copier of a dataset into another that keeps its identity (a dataset already published or
// bound to a view): the destination takes the origin's structure, grid settings and rows.
#pragma once

class TnClientDataSet;

class TnUtilCopiaEstruturaCds
{
public:
    // `destino` is closed and made again as `origem` (fields, captions, flags, grid settings),
    // with its visible rows when `comDados`; positioned on the first row.
    void Copiar(TnClientDataSet& origem, TnClientDataSet& destino, bool comDados = true);
};
