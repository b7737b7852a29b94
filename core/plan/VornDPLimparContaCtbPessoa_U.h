// Removal of unused person accounts: the client and supplier accounts of the selected companies'
// plans that nothing uses are deleted in one transaction; optionally, first, the entries of a
// period on the reserved client accounts of natural or legal persons are unified onto one account.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

class TVornDPLimparContaCtbPessoa : public TnDMPowerParam
{
public:
    TVornDPLimparContaCtbPessoa();

    void Executar() override;

    // Days of one unification step, from "limpeza_contas_intervalo.txt" in the program's folder:
    // 10 when the file is missing or holds no number that is zero or more.
    static int DiasPorIntervalo();
    // The date ranges of the month of `mes` in steps of `dias` (both ends included).
    static std::vector<std::pair<QDate, QDate>> Intervalos(const QDate& mes, int dias);

private:
    struct TEmpresa { int codigo = 0; QString nome; };
    // One table side the unification moves.
    struct TLado { const char* tabela; const char* coluna; const char* chave; const char* descricao; };

    std::vector<TEmpresa> ListarEmpresas();
    // ---- unification
    void Unificar(const TEmpresa& e, int opcao);
    void Mover(const TEmpresa& e, const TLado& lado, const QDate& ini, const QDate& fim, int grupo, int opcao, qint64 alvo,
               bool lotes);
    // ---- deletion
    // The classifications the company's accounts are removed under; empty when it is skipped.
    QStringList ClassificacoesDaEmpresa(const TEmpresa& e, TnNoMensagem no);
    int ExcluirContas(const TEmpresa& e, const QStringList& classifs, TnNoMensagem no);

    bool FClientes = false;
    bool FFornecedores = false;
};
