// Group balance sheet: the run's configuration, filled once from the parameters, and the
// balance columns, one per balance date ("Saldo" + ddMMyyyy), from the latest date back.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

class TnFraProgresso;

struct TConsultaBalancoConfig
{
    int GrupoEmpresarial = 0;
    QString CodigoEmpresa;          // inclusion syntax; empty = every company of the group
    bool DetalharPorEmpresa = false;
    bool ImprimirContaSemSaldo = false;
    bool ImprimirSomenteSinteticas = false;
    int ModeloBalanco = 0;          // 0 standard, 1 two columns
    std::vector<QDate> DataSaldoList;   // the base date first
    int CodigoIdioma = 0;
    int CodigoMoeda = 0;
    QStringList IncluirGrupo, OmitirGrupo;
    TnFraProgresso* Progresso = nullptr;
};

namespace VornGrupoEmpresaConsultaBalanco {
// "Saldo" + the date as ddMMyyyy.
QString ColunaSaldo(const QDate& data);
// The dates from the latest to the earliest: the order of the balance columns.
std::vector<QDate> DatasDasColunas(std::vector<QDate> datas);
} // namespace VornGrupoEmpresaConsultaBalanco
