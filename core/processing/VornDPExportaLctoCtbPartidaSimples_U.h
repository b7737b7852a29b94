// Entry export in the fixed-width single-entry layout: one record "00" per entry side (debit
// "D", credit "C") with the company, date, account classification, description and value,
// for bookkeeping programs that read one side per line.
#pragma once

#include "host/framework/NDPGerarArquivoGenerator_U.h"

#include <QVariantMap>
#include <memory>

class ITreeMessager;
class TnSQLCursor;

// The entry filter of an export: a condition over LCTOCTB L and its bound values.
struct TnFiltroLctoCtbExportacao
{
    QString condicao;      // " and ..." pieces after "L.CODIGOEMPRESA = ..."
    QVariantMap params;
};

class TVornDPExportaLctoCtbPartidaSimples : public TnDPGerarArquivoGenerator
{
public:
    TVornDPExportaLctoCtbPartidaSimples();
    ~TVornDPExportaLctoCtbPartidaSimples() override;

    void Executar() override;
    QString GetFileNameArquivo() override { return FNomeArquivo; }

    QString ArquivoDestino;
    bool IncluirChaveLcto = false;
    bool ManterCodHistCtb = true;
    QString CodEmpresaDest;            // company code written instead of the entry's
    TnFiltroLctoCtbExportacao FiltroLctoCtb;
    // Where the outcome is reported (the caller's message tree; the own one when null).
    ITreeMessager* ControleMensagem = nullptr;

    // Fixed widths of the record.
    static constexpr int kTamanhoChave = 6;
    static constexpr int kTamanhoClassificacao = 18;

private:
    void DefinirRegistro();
    bool Preencher(Ugeraarquivo::TRecord& r);
    void Mensagem(int tipo, const QString& texto);
    QString FNomeArquivo;
    std::unique_ptr<TnSQLCursor> curLctoCtb;
};
