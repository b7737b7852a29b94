// Base of the budget duplications and deletions.
#include "core/queries/VornDPDuplicarOrcamento_U.h"

#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Woconsts_U.h"

#include <QSet>

namespace {

// Copies budget rows of one origin branch to a list of branches in a destination month, or deletes
// them, for the table described in m_t. The constructor builds the parameters, and
// AoMudarParametro ties the destination ones to the chosen option. Executar checks the input, asks
// for confirmation and hands over to Duplicar or Excluir. Both build their SQL with FiltrosOrigem
// and let a client dataset write the changes, identified by ColunasChave. Chave and TextoRecusa
// read the current row of a dataset, so its key fields must be filled before either is called.
const QString kOpcao = QStringLiteral("pOpcao");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kDataOrigem = QStringLiteral("pDataOrigem");
const QString kTipo = QStringLiteral("pTipoOrcamento");
const QString kMoeda = QStringLiteral("pCodigoMoeda");
const QString kConta = QStringLiteral("pContaCtb");
const QString kCentro = QStringLiteral("pCodigoCentroCusto");
const QString kEstabDest = QStringLiteral("pCodEstabDest");
const QString kDataDestino = QStringLiteral("pDataDestino");
const QString kIndice = QStringLiteral("pIndiceAjuste");

// The cast is unchecked: ds must really be a TnClientDataSetSQL, as is assumed here of the
// datasets from Nutildb::ExecutarSQL. With another kind of dataset the behaviour is undefined.
TnDataSetProvider& Provedor(TnClientDataSet& ds)
{
    return static_cast<TnClientDataSetSQL&>(ds).Provider;
}

} // namespace

TVornDPDuplicarOrcamento::TVornDPDuplicarOrcamento(TnTabelaOrcamento t) : m_t(std::move(t))
{
    Menu.categoria = QStringLiteral("01 Cadastros\\31 Orçamento");
    Menu.caption = QStringLiteral("Duplicar ou Excluir Orçamento ") + m_t.tipo;
    Menu.indice = m_t.gerencial ? 50 : 40;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    std::vector<TnDefParam> p = {
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::Texto).Dicionario(QStringLiteral("CodigoEmpresa")).Oculto(),
        TnDefParam(kOpcao, QStringLiteral("Tipo Processamento"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Duplicar Orçamento=0;Excluir Orçamento=1"))
            .Requerido()
            .Hint(QStringLiteral("Selecione o tipo de processamento")),
        TnDefParam(kEstab, QStringLiteral("Filial de Origem"), T::Texto).Dicionario(QStringLiteral("CodigoEstab")).Requerido(),
        TnDefParam(kDataOrigem, QStringLiteral("Data Orçamento de Origem"), T::Texto)
            .Dicionario(QStringLiteral("DICDATAMESANO"))
            .Requerido()
            .Hint(QStringLiteral("Informe a data do orçamento que deseja duplicar/excluir")),
        TnDefParam(kTipo, QStringLiteral("Tipo do Orçamento de Origem"), T::Texto)
            .Dicionario(QStringLiteral("CodigoTipoOrcam"))
            .Hint(QStringLiteral("Informe o tipo de orçamento para filtro da origem")),
        TnDefParam(kMoeda, QStringLiteral("Moeda de Origem"), T::Texto)
            .Dicionario(QStringLiteral("CodigoMoeda"))
            .Hint(QStringLiteral("Informe o código da moeda para filtro da origem")),
        TnDefParam(kConta, QStringLiteral("Conta Contábil de Origem"), T::Texto)
            .Dicionario(QStringLiteral("ContaCtb"))
            .Hint(QStringLiteral("Informe a conta contábil para filtro da origem")),
    };
    if (m_t.gerencial)
        p.push_back(TnDefParam(kCentro, QStringLiteral("Centro Custo de Origem"), T::Texto)
                        .Dicionario(QStringLiteral("CodigoCentroCusto"))
                        .Hint(QStringLiteral("Informe o centro custo para filtro da origem")));
    p.push_back(TnDefParam(kEstabDest, QStringLiteral("Filial para Destino"), T::Texto)
                    .Dicionario(QStringLiteral("CodigoEstab"))
                    .MultiSelecao()
                    .Requerido()
                    .Hint(QStringLiteral("Informe o código da filial para destino do orçamento duplicado")));
    p.push_back(TnDefParam(kDataDestino, QStringLiteral("Data Orçamento para Destino"), T::Texto)
                    .Dicionario(QStringLiteral("DICDATAMESANO"))
                    .Requerido()
                    .Hint(QStringLiteral("Informe a data para destino do orçamento duplicado")));
    p.push_back(TnDefParam(kIndice, QStringLiteral("Reajuste do Valor Orçamento para Destino"), T::Texto)
                    .Dicionario(QStringLiteral("DICVALOR"))
                    .Hint(QStringLiteral("Informe um índice de reajuste para o valor do orçamento entre 0,01 e 1,99")));
    npqPowerParam.Add(p);
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* par) { AoMudarParametro(par); };
}

// Switches the destination parameters with the option: required and enabled for 0, optional and
// disabled for anything else. It is the change handler of the parameters and is also called from
// ValidarDado.
void TVornDPDuplicarOrcamento::AoMudarParametro(TnParam* p)
{
    if (!p || p->Alias().compare(kOpcao, Qt::CaseInsensitive) != 0)
        return;
    const bool duplicar = p->GetAsString().trimmed() == QLatin1String("0");
    for (const QString& alias : {kEstabDest, kDataDestino}) {
        npqPowerParam.Param(alias).SetRequerido(duplicar);
        npqPowerParam.Param(alias).SetHabilitado(duplicar);
    }
    npqPowerParam.Param(kIndice).SetHabilitado(duplicar);
}

// One list serves both as the provider's primary key and as the source of Chave, so the two agree
// on what identifies a row. A column added to the table's key has to be added here.
QStringList TVornDPDuplicarOrcamento::ColunasChave() const
{
    QStringList c{QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOTIPOORCAM"),
                  QStringLiteral("CODIGOMOEDA"), QStringLiteral("CONTACTB")};
    if (m_t.gerencial)
        c << QStringLiteral("CODIGOCENTROCUSTO");
    c << m_t.data;
    return c;
}

// Joins the key values in the order of ColunasChave, codes as whole numbers and the date in ISO
// form. A managerial row may give 1|2|5|0|4101|300|2024-05-01: company 1, branch 2, type 5,
// currency 0, account 4101, cost centre 300. The fixed forms let a stored row and a newly filled
// one be compared as text.
QString TVornDPDuplicarOrcamento::Chave(TnClientDataSet& ds) const
{
    QStringList partes;
    for (const QString& c : ColunasChave()) {
        TField* f = ds.FieldByName(c);
        partes << (c == m_t.data ? f->AsDate().toString(Qt::ISODate) : QString::number(f->AsLargeInt()));
    }
    return partes.join(QLatin1Char('|'));
}

// The values follow the order the message text expects, which is not the key's: currency comes
// before type here and after it in ColunasChave.
QString TVornDPDuplicarOrcamento::TextoRecusa(TnClientDataSet& ds) const
{
    auto texto = [&ds](const QString& c) { return ds.FieldByName(c)->AsString(); };
    QVariantList valores{texto(QStringLiteral("CODIGOESTAB")), VornOrcamento::MesAno(ds.FieldByName(m_t.data)->AsDate()),
                        texto(QStringLiteral("CODIGOMOEDA")), texto(QStringLiteral("CODIGOTIPOORCAM")),
                        texto(QStringLiteral("CONTACTB"))};
    if (m_t.gerencial)
        valores << texto(QStringLiteral("CODIGOCENTROCUSTO"));
    return Format(m_t.naoDuplicado, valores);
}

// Returns the conditions as text and puts their values into params, so a caller must finish this
// call before it passes params to the query. An empty filter adds no condition and so leaves its
// column unrestricted.
QString TVornDPDuplicarOrcamento::FiltrosOrigem(QVariantMap& params) const
{
    QString f;
    const std::pair<QString, const char*> filtros[] = {
        {kTipo, "CODIGOTIPOORCAM"}, {kMoeda, "CODIGOMOEDA"}, {kConta, "CONTACTB"}, {kCentro, "CODIGOCENTROCUSTO"}};
    for (const auto& [alias, coluna] : filtros) {
        // The pointer is tested because the cost centre parameter exists only for the managerial
        // table.
        const TnParam* p = npqPowerParam.VerificaParametro(alias);
        if (p && !p->IsEmpty())
            f += Nutilinclusao::FilterInterval(p->GetAsString(), QString::fromLatin1(coluna), params);
    }
    return f;
}

void TVornDPDuplicarOrcamento::ValidarDado()
{
    // Applied again before the host's checks so that the required flags match the current option.
    // Otherwise a deletion could be stopped for a destination it does not use.
    AoMudarParametro(&npqPowerParam.Param(kOpcao));
    TnDMPowerParam::ValidarDado();
}

void TVornDPDuplicarOrcamento::Executar()
{
    TnDMPowerParam::Executar();
    const bool duplicar = npqPowerParam.Param(kOpcao).GetAsString().trimmed() == QLatin1String("0");
    const QString textoIndice = npqPowerParam.Param(kIndice).GetAsString().trimmed();
    // When Parse gives no value the index is 1, which leaves the amounts as they are.
    const Decimal indice = Decimal::Parse(textoIndice).value_or(Decimal(1));
    // Both limits are excluded: 0 and 2 are refused, 0.01 and 1.99 pass.
    if (indice <= Decimal() || indice >= Decimal(2))
        throw EnParam(kIndice, Woconsts::VornSIndiceReajusteInvalido());
    const int empresa = StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), -1);
    bool ok = false;
    // toInt accepts a single number, so a list such as 1;2 is refused: the origin is one branch.
    const int estab = npqPowerParam.Param(kEstab).GetAsString().trimmed().toInt(&ok);
    if (!ok)
        throw EnParam(kEstab, QStringLiteral("Filial de origem inválida: informe o código de uma filial."));
    const QString textoDestino = npqPowerParam.Param(kDataDestino).GetAsString().trimmed();
    const QDate destino = textoDestino.isEmpty() ? QDate() : VornOrcamento::DataMesAno(textoDestino);
    if (duplicar && !destino.isValid())
        throw EnParam(kDataDestino, QStringLiteral("Data do orçamento para destino inválida: informe o mês e o ano (mm/aaaa)."));
    const QString operacao = duplicar ? QStringLiteral("Duplicar") : QStringLiteral("Excluir");
    // Answer 0 goes on; any other ends the run before a budget row has been read or changed.
    if (nMessageDlg(Format(Woconsts::VornSDuplicarExcluirOrcamConfirma(), {operacao, m_t.tipo}), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")})
        != 0)
        return;
    if (duplicar)
        Duplicar(empresa, estab, destino, indice);
    else
        Excluir(empresa, estab);
}

void TVornDPDuplicarOrcamento::Duplicar(int empresa, int estab, const QDate& destino, const Decimal& indice)
{
    QVariantMap pEstab{{QStringLiteral("pCodigoEmpresa"), empresa}};
    // FilterInterval also writes its values into pEstab. It has its own statement because the
    // order in which a call's arguments are evaluated is not fixed, and the query needs the
    // completed map.
    const QString condEstab = Nutilinclusao::FilterInterval(npqPowerParam.Param(kEstabDest).GetAsString(),
                                                            QStringLiteral("CODIGOESTAB"), pEstab);
    Nutildb::TnResultadoSQL filiais(Nutildb::AbrirSQL(
        QStringLiteral("select CODIGOESTAB from ESTAB where CODIGOEMPRESA = :pCodigoEmpresa") + condEstab
            + QStringLiteral(" order by CODIGOESTAB"),
        pEstab));
    // The destination text is turned into branch codes found in ESTAB for this company, so an
    // interval becomes its existing branches and a code without a row there drops out.
    QList<int> destinos;
    for (filiais->First(); !filiais->Eof(); filiais->Next())
        destinos << filiais->Fields(0)->AsInteger();

    QVariantMap pOrigem{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pCodigoEstab"), estab}};
    QString sqlOrigem = QStringLiteral("select CODIGOTIPOORCAM, CODIGOMOEDA, CONTACTB, ")
        + (m_t.gerencial ? QStringLiteral("CODIGOCENTROCUSTO, ") : QString()) + m_t.data + QStringLiteral(", ") + m_t.valor
        + QStringLiteral(" from ") + m_t.tabela
        + QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab");
    const QDate origemData = VornOrcamento::DataMesAno(npqPowerParam.Param(kDataOrigem).GetAsString());
    if (origemData.isValid()) {
        sqlOrigem += QStringLiteral(" and ") + m_t.data + QStringLiteral(" = :pDataOrigem");
        pOrigem.insert(QStringLiteral("pDataOrigem"), origemData);
    }
    sqlOrigem += FiltrosOrigem(pOrigem) + QStringLiteral(" order by CODIGOESTAB");
    Nutildb::TnResultadoSQL origem(Nutildb::AbrirSQL(sqlOrigem, pOrigem));

    // the destination month's rows of the company: the keys a copy may not take
    Nutildb::TnResultadoSQL alvo(Nutildb::ExecutarSQL(
        QStringLiteral("select * from ") + m_t.tabela + QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresa and ")
            + m_t.data + QStringLiteral(" = :pDataDestino"),
        {{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pDataDestino"), destino}}));
    Provedor(*alvo).ChavePrimaria = ColunasChave().join(QLatin1Char(';'));
    // Covers a refusal that comes while writing, such as a key stored by another user after
    // existentes was filled. raAbort stops at it.
    Provedor(*alvo).OnReconcileError = [this](TnClientDataSet* ds, const EDatabaseError&, TUpdateKind,
                                              TReconcileAction& acao) {
        Msg(ntmErro, TextoRecusa(*ds));
        acao = raAbort;
    };
    QSet<QString> existentes;
    for (alvo->First(); !alvo->Eof(); alvo->Next())
        existentes.insert(Chave(*alvo));
    // Logging starts after the stored rows are in place, so the appended copies are the changes
    // ApplyUpdates has to send.
    alvo->SetLogChanges(true);

    CriarProgresso();
    SetProgressoTotal(origem->RecordCount(), QStringLiteral("Duplicando orçamentos..."));
    int recusados = 0;
    auto de = [&](const QString& c) { return origem->FieldByName(c)->Value(); };
    for (origem->First(); !origem->Eof(); origem->Next()) {
        IncProgressoTotal();
        const Decimal valor = Decimal::FromVariant(de(m_t.valor));
        for (int filial : destinos) {
            alvo->Append();
            alvo->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(empresa);
            alvo->FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(filial);
            alvo->FieldByName(m_t.data)->SetValue(destino);
            for (const char* c : {"CODIGOTIPOORCAM", "CODIGOMOEDA", "CONTACTB"})
                alvo->FieldByName(QString::fromLatin1(c))->SetValue(de(QString::fromLatin1(c)));
            if (m_t.gerencial)
                alvo->FieldByName(QStringLiteral("CODIGOCENTROCUSTO"))->SetValue(de(QStringLiteral("CODIGOCENTROCUSTO")));
            // An index of 1 copies the amount untouched, without rounding. Otherwise the result is
            // rounded to 2 decimals: 333.33 with index 1.1 is 366.663 and is stored as 366.66.
            alvo->FieldByName(m_t.valor)->SetAsDecimal(indice == Decimal(1) ? valor : Nutil::RoundValor(valor * indice, 2));
            // Chave reads the row being appended, so the check comes after its key fields are set.
            // A taken key is reported and counted without leaving the loop, so one run can show
            // several conflicts.
            if (existentes.contains(Chave(*alvo))) {
                Msg(ntmErro, TextoRecusa(*alvo));
                ++recusados;
            }
            // A refused copy is posted too, but in memory: with recusados above 0 the run ends
            // below before ApplyUpdates.
            alvo->Post();
        }
    }
    SetProgresso(nullptr);
    // A single conflict stops everything: with 6 copies and 1 key already stored, none of the 6 is
    // written.
    if (recusados > 0)
        throw Exception(QStringLiteral("Nenhum orçamento foi duplicado: %1 orçamento(s) já existe(m) no destino.")
                            .arg(recusados));
    // all or nothing: the host's apply runs in one transaction and rolls back at the first refusal
    if (alvo->ApplyUpdates(0) > 0)
        throw Exception(QStringLiteral("Nenhum orçamento foi duplicado: ") + Provedor(*alvo).LastError());
    Msg(ntmObservacao, QStringLiteral("Operação concluída!"));
}

void TVornDPDuplicarOrcamento::Excluir(int empresa, int estab)
{
    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), empresa},
                       {QStringLiteral("pCodigoEstab"), estab},
                       {QStringLiteral("pDataOrigem"), VornOrcamento::DataMesAno(npqPowerParam.Param(kDataOrigem).GetAsString())}};
    QString sql = QStringLiteral("select * from ") + m_t.tabela
        + QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOESTAB = :pCodigoEstab and ") + m_t.data
        + QStringLiteral(" = :pDataOrigem");
    sql += FiltrosOrigem(params);
    Nutildb::TnResultadoSQL rows(Nutildb::ExecutarSQL(sql, params));
    Provedor(*rows).ChavePrimaria = ColunasChave().join(QLatin1Char(';'));
    Provedor(*rows).OnReconcileError = [this](TnClientDataSet* ds, const EDatabaseError&, TUpdateKind,
                                              TReconcileAction& acao) {
        Msg(ntmErro, TextoRecusa(*ds));
        // A refused row is reported and passed over, where Duplicar would abort.
        acao = raSkip;
    };
    // Needed before the first Delete, or the deletions would not be recorded for ApplyUpdates.
    rows->SetLogChanges(true);
    rows->First();
    // Delete moves on to the next row by itself, so there is no Next; the loop ends when no row is
    // left.
    while (!rows->IsEmpty())
        rows->Delete();
    // With -1 there is no limit on the number of errors, which goes with raSkip above.
    rows->ApplyUpdates(-1);
    Msg(ntmObservacao, QStringLiteral("Operação concluída!"));
}
