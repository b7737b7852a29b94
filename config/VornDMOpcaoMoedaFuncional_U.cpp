// Functional-currency option register.
#include "config/VornDMOpcaoMoedaFuncional_U.h"

#include "config/VornConfigComum_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

namespace {
// Keeps the functional-currency periods of a branch consistent with one another and with the
// currency movement already recorded. ValidarDado weighs a row against the other options of the
// same company and branch, and against the latest movement found by UltimaMovimentacao. Deletion
// asks TemMovimentacao instead, which counts closings too. Both lookups walk the kFontes table, so
// a movement source is described once for both. After a record is written, the key held by the
// shared option control is cleared.
const QString kFinalize = QStringLiteral("\r\nSe necessário finalize a opção existente e cadastre uma nova.");

// Movement sources of a company: table, date column and the condition of a currency amount.
struct Fonte { const char* tabela; const char* data; const char* condicao; };
// An empty condition has two effects: TemMovimentacao leaves the filter out and counts every row
// of the table, while UltimaMovimentacao skips the table altogether. A new source with an empty
// condition would therefore block deletions but not affect the dates accepted by ValidarDado.
const Fonte kFontes[] = {
    {"LCTOGER", "DATALCTOCTB", "VALORLCTOGERMOEDA > 0"},
    {"SALDOCTBMOEDA", "DATASALDO", "(VALORDEB > 0 or VALORCRED > 0)"},
    {"ZERAMENTOGERMOEDA", "DATAZERAGER", ""},
};
} // namespace

// Static, so the table description can be had without creating the data module; the constructor
// starts from it and adds the screen and menu data. DATAFINAL is the one field not marked
// required, because an option without an end is still running. The company is required yet hidden,
// so the user cannot type it and it has to be filled by code.
TnDescricaoCadastro TVornDMOpcaoMoedaFuncional::DescricaoOpcao()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("OPCAOMOEDAFUNCIONAL");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;DATAINICIAL");
    d.ordem = QStringLiteral("CODIGOEMPRESA,CODIGOESTAB,DATAINICIAL");
    d.selecao = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB");
    d.caption = QStringLiteral("Optante pela Moeda Funcional");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("CODIGOESTAB", ftSmallint, 0, "Estabelecimento").Requerido(),
        TnCampoCadastro("DATAINICIAL", ftDate, 0, "Data Inicial da Moeda Funcional").Requerido(),
        TnCampoCadastro("DATAFINAL", ftDate, 0, "Data Final da Moeda Funcional"),
        TnCampoCadastro("CODIGOMOEDA", ftSmallint, 0, "Moeda").Requerido(),
    };
    return d;
}

TVornDMOpcaoMoedaFuncional::TVornDMOpcaoMoedaFuncional()
{
    Descricao = DescricaoOpcao();
    Descricao.cadCons = QStringLiteral("TVornDCOpcaoMoedaFuncional");
    Descricao.menu.categoria = QStringLiteral("10 Configurações");
    Descricao.menu.caption = QStringLiteral("Optante pela Moeda Funcional");
    Descricao.menu.indice = 5;
    Descricao.menu.imagem = 101;
    Descricao.menu.pacote = QStringLiteral("Config");
}

// Takes the maximum date per source and keeps the latest of them. With amounts in LCTOGER up to 10
// March and balances in SALDOCTBMOEDA up to 31 March, the result is 31 March. A source without
// rows yields an invalid date and leaves the result as it was.
QDate TVornDMOpcaoMoedaFuncional::UltimaMovimentacao(int empresa, const QDate& data)
{
    QDate ultima;
    for (const Fonte& f : kFontes) {
        if (!*f.condicao || !VornConfigComum::TabelaExiste(QString::fromLatin1(f.tabela)))
            continue;   // closings do not count for the latest movement
        // The table, column and condition come from the constants in kFontes and go into the text;
        // the company and the date travel as parameters. %1 appears twice because the same date
        // column is both maximised and filtered.
        const QDate d = ParaData(PegarValor(QStringLiteral("select max(%1) from %2 where CODIGOEMPRESA = ? and %1 >= ? and %3")
                                                .arg(QString::fromLatin1(f.data), QString::fromLatin1(f.tabela),
                                                     QString::fromLatin1(f.condicao)),
                                            {empresa, data}));
        if (d.isValid() && (!ultima.isValid() || d > ultima))
            ultima = d;
    }
    return ultima;
}

// Stops at the first source with a matching row. Both ends are inclusive, so movement on the very
// day of inicio or fim counts.
bool TVornDMOpcaoMoedaFuncional::TemMovimentacao(int empresa, const QDate& inicio, const QDate& fim)
{
    for (const Fonte& f : kFontes) {
        const QString tabela = QString::fromLatin1(f.tabela);
        if (!VornConfigComum::TabelaExiste(tabela))
            continue;
        QString sql = QStringLiteral("select 1 from %1 where CODIGOEMPRESA = ? and %2 >= ?")
                          .arg(tabela, QString::fromLatin1(f.data));
        QVariantList params{empresa, inicio};
        // An invalid fim adds no upper limit, and its parameter is appended only together with its
        // placeholder, so the order of params keeps matching the question marks in the text.
        if (fim.isValid()) {
            sql += QStringLiteral(" and %1 <= ?").arg(QString::fromLatin1(f.data));
            params << fim;
        }
        if (*f.condicao)
            sql += QStringLiteral(" and ") + QString::fromLatin1(f.condicao);
        if (PegarTemRegistro(sql, params))
            return true;
    }
    return false;
}

// Prefills the key from the current selection after the base class has prepared the new row. A
// missing or zero company or branch is not written, so the required field stays without a value
// from here instead of receiving a meaningless 0.
void TVornDMOpcaoMoedaFuncional::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    const int empresa = VornConfigComum::EmpresaSelecionada();
    if (empresa > 0)
        Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    const QVariant estab = SelecaoAtual().Valor(QStringLiteral("CodigoEstab"));
    if (!estab.isNull() && estab.toInt() > 0)
        Campo(QStringLiteral("CODIGOESTAB"))->SetAsInteger(estab.toInt());
}

void TVornDMOpcaoMoedaFuncional::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const bool inserindo = nClientDataSet->State() == dsInsert;
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const int estab = Campo(QStringLiteral("CODIGOESTAB"))->AsInteger();
    const QDate inicio = Campo(QStringLiteral("DATAINICIAL"))->AsDate();
    TField* campoFim = Campo(QStringLiteral("DATAFINAL"));
    const QDate fim = campoFim->AsDate();
    // Latest start already stored for this company and branch. It serves both modes: when editing
    // it identifies the last option, when inserting it is the date the new start must exceed. It
    // is invalid when the branch has no option yet.
    const QDate maiorInicio = ParaData(PegarValor(
        QStringLiteral("select max(DATAINICIAL) from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = ? and CODIGOESTAB = ?"),
        {empresa, estab}));
    if (nClientDataSet->State() == dsEdit) {
        // Compares stored and current values of the data fields, so calculated or lookup fields
        // cannot trigger the refusal. Once the loop passes, the start date is known to be
        // unchanged, which lets the next check use it to tell which option is being edited.
        for (int i = 0; i < nClientDataSet->FieldCount(); ++i) {
            TField* f = nClientDataSet->Fields(i);
            if (f != campoFim && f->FieldKind() == fkData && f->OldValue() != f->Value())
                throw EnField(QStringLiteral("DATAINICIAL"),
                              QStringLiteral("É permitido alterar apenas o campo \"Data Final\" da opção pela moeda "
                                             "funcional!") + kFinalize);
        }
        if (maiorInicio.isValid() && inicio != maiorInicio)
            throw EnField(QStringLiteral("DATAINICIAL"),
                          QStringLiteral("É permitido alterar apenas a última opção pela moeda funcional cadastrada!"));
    }
    // Searches from the start of the option onwards. For an insert, any hit is a refusal: movement
    // on 10 March rules out a new option starting on 1 March or on 10 March itself.
    const QDate ultima = UltimaMovimentacao(empresa, inicio);
    if (inserindo && ultima.isValid())
        throw EnField(QStringLiteral("DATAINICIAL"), QStringLiteral("Não é possivel iniciar a opção da moeda funcional "
                                                                    "com data anterior a movimentação existente!"));
    // The end may fall on the day of the latest movement but not before it. With movement up to 15
    // June, an end of 15 June passes and 31 May is refused. Inserts with movement have already
    // been refused above, so this check decides edits.
    if (fim.isValid() && ultima.isValid() && ultima > fim)
        throw EnField(campoFim->FieldName(), QStringLiteral("Não é possivel finalizar a opção da moeda funcional com "
                                                            "data anterior a movimentação existente!"));
    // Equal dates pass, giving an option of a single day.
    if (fim.isValid() && fim < inicio)
        throw EnField(campoFim->FieldName(), QStringLiteral("Data Final menor que Data Inicial."));
    if (!inserindo)
        return;
    // New options must be added in chronological order: a start equal to or earlier than the
    // latest stored one is refused, even if it would fall into a gap between two periods.
    if (maiorInicio.isValid() && maiorInicio >= inicio)
        throw EnField(QStringLiteral("DATAINICIAL"),
                      QStringLiteral("Já existe uma opção cadastrada com data superior a informada!"));
    // Existing starts are all earlier by now, so only their ends can clash. After a period ending
    // 31 December, a start on 31 December is refused and 1 January passes. An option with a null
    // end covers every later date and must be finalized first.
    if (PegarTemRegistro(QStringLiteral("select 1 from OPCAOMOEDAFUNCIONAL where CODIGOEMPRESA = ? and CODIGOESTAB = ? "
                                        "and DATAINICIAL <= ? and (DATAFINAL is null or DATAFINAL >= ?)"),
                         {empresa, estab, inicio, inicio}))
        throw EnField(QStringLiteral("DATAINICIAL"),
                      QStringLiteral("Já existe uma opção cadastrada abrangendo o período informado!"));
}

void TVornDMOpcaoMoedaFuncional::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // Checked before the base class handles the deletion, so the exception leaves the option in
    // place. Closings count here, unlike in ValidarDado.
    if (TemMovimentacao(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), Campo(QStringLiteral("DATAINICIAL"))->AsDate(),
                        Campo(QStringLiteral("DATAFINAL"))->AsDate()))
        throw EnField(QStringLiteral("DATAINICIAL"), QStringLiteral("Não é possivel excluir a opção da moeda funcional, "
                                                                    "pois existe movimentação no período!") + kFinalize);
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}

void TVornDMOpcaoMoedaFuncional::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                                   TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Done for inserts, edits and deletions alike, since tipo is not examined, and only after the
    // base class has handled the record.
    ControleOpcaoMoedaFuncional().LimparChave();
}
