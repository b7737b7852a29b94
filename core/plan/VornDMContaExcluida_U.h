// Register of the deactivated accounts (CONTAEXCLUIDA): standard-plan accounts one company leaves
// out of its plan. Listing an account removes it from the company's plan (a synthetic one only
// once nothing is left below it); removing the row enables it again, parents before children.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

class TVornDMContaExcluida : public TnDMClientDataSet
{
public:
    TVornDMContaExcluida();
    // The description the consultation companion starts from.
    static TnDescricaoCadastro DescricaoContaExcluida();

    void nClientDataSetAfterInsert(TnClientDataSet* ds) override;
    void ValidarDado() override;
    void nClientDataSetBeforeDelete(TnClientDataSet* ds) override;
    void nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                           TUpdateKind tipo) override;

private:
    // The company of the current row and its standard plan, read again when the company changes.
    struct TEmpresaPlano
    {
        int empresa = 0;             // 0: no company read
        int codigoPadrao = 0;        // 0 when the company follows no standard plan
        bool usaPlanoPadrao = false;
        qint64 contaInicial = 0;     // the plan's range; both 0 when not read
        qint64 contaFinal = 0;
    };
    const TEmpresaPlano& EmpresaPlano();
    void ValidarContrapartidaZeramento(int empresa, qint64 conta);
    // ---- deactivation and enabling
    void Desativar(int empresa, int plano, qint64 conta);
    void ValidarHabilitar(int empresa, int plano, qint64 conta);

    TEmpresaPlano m_empresa;
};
