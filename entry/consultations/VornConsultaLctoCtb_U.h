// What the journal-entry consultations share: the entry's fields as the consultations show
// them and the composed history of an entry (standard description plus complement) that the
// grids list in a fixed 300-character column.
#pragma once

#include "host/framework/NDMClientDataSet_U.h"

#include <QString>
#include <vector>

namespace VornConsultaLctoCtb {

// Width of the composed history column.
constexpr int kTamanhoHistorico = 300;

TnCampoCadastro CampoConsulta(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "");

// Fields of an entry shown by the consultations, by name (CODIGOEMPRESA, CHAVELCTOCTB, TRANSCTB,
// DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, CODIGOLOTECTB, VALORLCTOCTB, CODIGOESTAB,
// CODIGOHISTCTB, COMPLHIST, HISTORICO, TIPOLANCAMENTO with `itensTipo`).
TnCampoCadastro CampoLctoCtb(const QString& nome, const QString& itensTipo);
std::vector<TnCampoCadastro> CamposLctoCtb(const QStringList& nomes, const QString& itensTipo);

// The history of an entry as the grids show it: the composed text cut to 300 characters and
// padded with blanks to 300.
QString HistoricoComposto(const QString& descricao, const QString& complemento);

// The column HISTORICO of `sql` is composed at fetch time from the row's `colunaDescricao` and
// COMPLHIST; a failure to compose fetches no value.
void ComporHistoricoNaBusca(TnSQLDataSet& sql, const QString& colunaDescricao);

// Entry consultations keep no change log and index their rows by transaction.
void IndexarPorTransacao(TnClientDataSet& ds);

// The menu action of a consultation of the entry library under `categoria`.
TnMenuClasse Menu(const QString& categoria, const QString& caption);

} // namespace VornConsultaLctoCtb
