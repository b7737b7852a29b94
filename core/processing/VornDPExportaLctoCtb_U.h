// Export of a company's journal entries of a period, filtered by the user, into a text file:
// the comma double-entry layout with the managerial lines of each entry (read back by the
// comma-file import), or the fixed-width single-entry layout of one record per entry side.
#pragma once

#include "core/processing/VornDPExportaLctoCtbPartidaSimples_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>

class TVornDPExportaLctoCtb : public TnDMPowerParam
{
public:
    TVornDPExportaLctoCtb();

    enum TnLayout { layPartidaDobrada = 0, layPartidaSimples = 1 };

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;
    void npqPowerParamParamChange(TnpqPowerParam* sender, TnParam* param);

    // The entry filter of the settings; the fixed layout also filters the entry types.
    TnFiltroLctoCtbExportacao MontarFiltroLctoCtb(int layout);
    // Line of an entry in the double-entry layout, and of one of its managerial rows.
    QString LinhaPartidaDobrada(qint64 chave, int estab, const QDate& data, const QVariant& deb, const QVariant& cred,
                                const Decimal& valor, const QVariant& hist, const QString& complemento,
                                const QString& descrHist) const;
    static QString LinhaGerencial(int natureza, qint64 centroCusto, const Decimal& valor);

private:
    void GerarLayoutPartidaDobrada();
    void GerarLayoutPartidaSimples();
    // Answers whether the destination folder exists after the user was asked to create it.
    void ChecarPastaDestino();

    int FLayout = 0;
    int FCodigoEmpresa = -1;
    QString FListaContas;
    QDate FDataIni, FDataFim;
    qint64 FChaveInicial = 0, FChaveFinal = 0;
    QString FCodigoEstabDes;
    bool FManterCodigoHistCtb = true;
    bool FGerarLctoGer = true;
    bool FIncluirChaveLcto = false;
    QString FArquivoDestino;
};
