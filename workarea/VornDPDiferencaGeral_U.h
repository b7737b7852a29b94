// "Diferenças Gerais": the days of a company, over all its days, on which the debits and credits
// posted do not match, each explained by origin, user, batch or transaction; a day of entries
// opens its entry list for correction, then the check runs again.
#pragma once

#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

class TnDMValorSaldoDebCred;

class TVornDPDiferencaGeral : public TnDMPowerParamcxGrid
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPDiferencaGeral");
    static inline const QString kImplantacao = QStringLiteral("Implantação Saldo");
    static inline const QString kLancamentos = QStringLiteral("Lançamentos");

    TVornDPDiferencaGeral();
    ~TVornDPDiferencaGeral() override;
    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRDiferencaLctoCtb")}; }
    void AntesConfigurar(Nutilform::TnForm* form) override;
    // The tool button "Editar", enabled on the rows of a day of entries.
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void Executar() override;

    // "Editar": the entry list of the current row's day; when it closes, the check runs again.
    void nActAbrirListaLctoExecute();
    // The current row is a day of entries (EXIBEEDITAR).
    bool PodeEditar() const;
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void KeyDownPersonalizado(Nutilform::TnGrade* grade, int& tecla, int shift) override;
    TnDMValorSaldoDebCred* ModuloDiferenca() const { return FDMDifSaldo.get(); }

private:
    // The difference module, made at the first run that needs it; a failure stops the run.
    TnDMValorSaldoDebCred& Modulo();
    void AcrescentarDia(TnDMValorSaldoDebCred& dif, const QDate& inicioExercicio, int tipo, bool comZeradas);
    void HabilitarEditar();

    std::unique_ptr<TnDMValorSaldoDebCred> FDMDifSaldo;
    int FSeq = 0;
};
