// TnInserirOuAtualizarJobCadastroPadrao: inserts or updates the host's standard register
// jobs after a data conversion.
#pragma once

class QObject;

class TnInserirOuAtualizarJobCadastroPadrao
{
public:
    // Stand-in: the job scheduler belongs to another product; there are no standard jobs here.
    static void Executar(QObject* sender);
};
