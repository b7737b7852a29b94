// Duplication of one account's activity percentages to other accounts of the company.
#include "core/processing/VornDPDuplicarAtividades_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NMensagem_U.h"
#include "posting/VornServicoAtividade_U.h"

#include <QScopeGuard>

namespace {
// Copies one account's activity percentages to other accounts of the same company. Executar
// chooses Substituir or Manter through a member pointer, then reads the source rules, the
// destination accounts that already have rules and the selected accounts of the plan.
// DuplicarAtividades calls the chosen method for each pair of account and source rule, which only
// queues commands in one block. The block is executed at the end in a single transaction, and
// Liberar drops the three results whether the run succeeded or not.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kOrigem = QStringLiteral("pContaCtbOrigem");
const QString kDestino = QStringLiteral("pContaCtbDestino");
const QString kAlterar = QStringLiteral("pAlterarPercentualDest");
} // namespace

TVornDPDuplicarAtividades::TVornDPDuplicarAtividades()
{
    Menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades");
    Menu.caption = QStringLiteral("Duplicar Atividades");
    Menu.indice = 20;
    Menu.separador = true;
    CaptionProcesso = Menu.caption;
    SetMsgTreeExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::LinkConsulta).Dicionario(QStringLiteral("CodigoEmpresa"))
            .Requerido().Oculto().Hint(QStringLiteral("Selecione a empresa que terá as atividades duplicadas")),
        TnDefParam(kOrigem, QStringLiteral("Conta Contábil Origem"), T::LinkConsulta).Dicionario(QStringLiteral("ContaCtb"))
            .Requerido()
            .Hint(QStringLiteral("Informe a Conta Contábil origem das atividades a serem duplicadas pelo processo")),
        TnDefParam(kDestino, QStringLiteral("Contas Contábeis Destino"), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb"))
            .MultiSelecao().Requerido()
            .Hint(QStringLiteral("Informe as Contas Contábeis que serão alteradas com as informações da Conta Contábil de "
                                 "origem")),
        TnDefParam(kAlterar, QStringLiteral("Alterar percentuais no Destino"), T::SimNao).Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Informe SIM para alterar or percentuais nas contas de destino quando estas já existirem")),
    });
}

TVornDPDuplicarAtividades::~TVornDPDuplicarAtividades()
{
    // The message control is shared, so its tree is detached only while it is still this object's;
    // otherwise the tree of another process would be lost.
    if (ControleMensagem().Tree() == GetMsgTreeLista())
        ControleMensagem().SetTree(nullptr);
    Liberar();
}

int TVornDPDuplicarAtividades::CodigoEmpresa() { return npqPowerParam.Param(kEmpresa).GetAsInteger(); }
qint64 TVornDPDuplicarAtividades::ContaCtbOrigem() { return npqPowerParam.Param(kOrigem).GetAsInt64(); }
bool TVornDPDuplicarAtividades::AlterarPercentualDest() { return npqPowerParam.Param(kAlterar).GetAsInteger() == 1; }

// The field map goes before the dataset it was made for, and FOrigem is cleared because it points
// to that map. Runs after each run and again in the destructor, hence the check for a dataset
// already gone.
void TVornDPDuplicarAtividades::Liberar()
{
    if (cdsOrigem)
        TnFieldMapper::MapFree<TMapRateio>(*cdsOrigem);
    FOrigem = nullptr;
    cdsOrigem.reset();
    cdsDestino.reset();
    cdsContas.reset();
}

void TVornDPDuplicarAtividades::Executar()
{
    TnDMPowerParam::Executar();
    TnControleMensagem& mensagens = ControleMensagem();
    mensagens.SetTree(GetMsgTreeLista());
    // Chosen once, so all accounts of a run follow the same policy.
    FProcExecutar = AlterarPercentualDest() ? &TVornDPDuplicarAtividades::Substituir : &TVornDPDuplicarAtividades::Manter;
    // Covers the exception path too, including a source without rules, where the mapped dataset is
    // already open.
    auto liberar = qScopeGuard([this] { Liberar(); });
    try {
        // Comes first because a source without rules throws here, before the other two queries are
        // made.
        BuscarAtividadesOrigem();
        BuscarAtividadesDestino();
        BuscarContasEnvolvidas();
        TBlockCommand comandos;
        DuplicarAtividades(comandos);
        IncProgressoTotal(QStringLiteral("Gravando alterações..."));
        // Up to this point the deletes and inserts are only queued; an exception before it leaves
        // the table untouched.
        comandos.ExecutarComTransacao();
        TServicoAtividade::LimparDados();
        const TnNoMensagem info = mensagens.NoChave(QStringLiteral("INFO"), QStringLiteral("Informações"));
        mensagens.AddInformacao(QStringLiteral("Contas com atividades incluídas: ") + QString::number(FIncluidos), info);
        mensagens.AddInformacao(QStringLiteral("Contas com atividades alteradas: ") + QString::number(FAlterados), info);
        MsgTree(ntmSucesso, QStringLiteral("Processo concluído com Sucesso."));
    } catch (const std::exception& e) {
        mensagens.AddErro(QStringLiteral("Erro ao processar: ") + QString::fromUtf8(e.what()));
        MsgTree(ntmSucesso, QStringLiteral("Processo concluído com erros, nenhum dado foi alterado."));
    }
}

void TVornDPDuplicarAtividades::BuscarAtividadesOrigem()
{
    cdsOrigem = Nutildb::AbrirSQL(QStringLiteral("select CONTACTB, CODIGOATIVDIF, PERCENTUAL from ATIVDIFERENCPLESPECRATEIO "
                                                 "where CODIGOEMPRESA = :pCodigoEmpresa and CONTACTB = :pContaOrigem"),
                                  {{QStringLiteral("pCodigoEmpresa"), CodigoEmpresa()},
                                   {QStringLiteral("pContaOrigem"), ContaCtbOrigem()}});
    cdsOrigem->SetIndexFieldNames(QStringLiteral("CONTACTB;CODIGOATIVDIF"));
    FOrigem = &TnFieldMapper::MapearFields<TMapRateio>(*cdsOrigem);
    if (cdsOrigem->IsEmpty())
        throw Exception(MsgOrigemSemAtividades());
}

// Returns only the account condition. The company is merely bound into `params`, so each caller
// has to write CODIGOEMPRESA = :pCodigoEmpresa in its own SQL. `coluna` carries the table alias
// where the query uses one.
QString TVornDPDuplicarAtividades::FiltroDestino(const QString& coluna, QVariantMap& params)
{
    params.insert(QStringLiteral("pCodigoEmpresa"), CodigoEmpresa());
    return Nutilinclusao::FilterInterval(npqPowerParam.Param(kDestino).GetAsString(), coluna, params);
}

// Takes a picture of the accounts that have rules before the run changes anything. Inserts queued
// later do not alter it, so an account that started without rules counts as such for every source
// rule.
void TVornDPDuplicarAtividades::BuscarAtividadesDestino()
{
    QVariantMap params;
    const QString filtro = FiltroDestino(QStringLiteral("A.CONTACTB"), params);
    cdsDestino = Nutildb::AbrirSQL(QStringLiteral("select distinct A.CONTACTB from ATIVDIFERENCPLESPECRATEIO A "
                                                  "where A.CODIGOEMPRESA = :pCodigoEmpresa ")
                                       + filtro,
                                   params);
    // TemAtividades searches by this index with FindKey; without it the search would have no key
    // to match.
    cdsDestino->SetIndexFieldNames(QStringLiteral("CONTACTB"));
}

// The accounts come from the chart of accounts, so a selected number that is not in the company's
// plan is left out.
void TVornDPDuplicarAtividades::BuscarContasEnvolvidas()
{
    QVariantMap params;
    const QString filtro = FiltroDestino(QStringLiteral("CONTACTB"), params);
    cdsContas = Nutildb::AbrirSQL(QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa ")
                                      + filtro + QStringLiteral(" order by CONTACTB"),
                                  params);
}

bool TVornDPDuplicarAtividades::TemAtividades(qint64 conta)
{
    return cdsDestino->FindKey({conta});
}

void TVornDPDuplicarAtividades::DuplicarAtividades(IBlockCommand& comandos)
{
    if (Form()) {
        CriarProgresso()->SetCircular(true);
    }
    auto soltar = qScopeGuard([this] { SetProgresso(nullptr); });
    // Counters and the set of visited accounts start afresh, since the same object may run more
    // than once.
    FAlterados = 0;
    FIncluidos = 0;
    FListaContaProcessada.clear();
    TField* contaDestino = cdsContas->FieldByName(QStringLiteral("CONTACTB"));
    // Accounts outside, source rules inside: 3 accounts and 4 rules make 12 calls. FOrigem follows
    // the inner cursor, so the called method reads the current rule from it and receives only the
    // account.
    for (cdsContas->First(); !cdsContas->Eof(); cdsContas->Next()) {
        const qint64 conta = contaDestino->AsLargeInt();
        for (cdsOrigem->First(); !cdsOrigem->Eof(); cdsOrigem->Next()) {
            IncProgressoTotal(QStringLiteral("Duplicando configurações..."));
            (this->*FProcExecutar)(comandos, conta);
        }
    }
}

// The delete is queued only on the first visit to an account, ahead of its inserts; repeating it
// would remove the rules queued by the previous passes. An account with 2 old rules and a source
// of 3 gets one delete and three inserts, and counts once as altered.
void TVornDPDuplicarAtividades::Substituir(IBlockCommand& comandos, qint64 conta)
{
    if (!FListaContaProcessada.contains(conta)) {
        FListaContaProcessada.insert(conta);
        if (TemAtividades(conta)) {
            comandos.Adicionar(QStringLiteral("delete from ATIVDIFERENCPLESPECRATEIO "
                                              "where CODIGOEMPRESA = :pCodigoEmpresa and CONTACTB = :pContaCtb"),
                               {{QStringLiteral("pCodigoEmpresa"), CodigoEmpresa()}, {QStringLiteral("pContaCtb"), conta}});
            ++FAlterados;
        } else {
            ++FIncluidos;
        }
    }
    IncluirAtividadesDestino(comandos, conta);
}

// An account that already has rules is skipped entirely, even if it lacks some of the source's
// activities. The others are visited once per source rule, and the set keeps them from being
// counted more than once.
void TVornDPDuplicarAtividades::Manter(IBlockCommand& comandos, qint64 conta)
{
    if (TemAtividades(conta))
        return;
    if (!FListaContaProcessada.contains(conta)) {
        FListaContaProcessada.insert(conta);
        ++FIncluidos;
    }
    IncluirAtividadesDestino(comandos, conta);
}

// Reads the rule under the source cursor, so it must be called from inside the loop over
// cdsOrigem. A percentage of 25.5 is copied as it is, while 0, -3 or null is stored as null; the
// activity row is still inserted.
void TVornDPDuplicarAtividades::IncluirAtividadesDestino(IBlockCommand& comandos, qint64 conta)
{
    const Decimal percentual = FOrigem->PERCENTUAL->AsDecimal();
    // a percentage of zero or less is written as no percentage
    const QVariant valor = FOrigem->PERCENTUAL->IsNull() || percentual <= Decimal() ? QVariant()
                                                                                   : percentual.ToVariant();
    comandos.Adicionar(QStringLiteral("insert into ATIVDIFERENCPLESPECRATEIO (CODIGOEMPRESA, CONTACTB, CODIGOATIVDIF, PERCENTUAL) "
                                      "values (:pCodigoEmpresa, :pContaCtb, :pCodigoAtivDif, :pPercentual)"),
                       {{QStringLiteral("pCodigoEmpresa"), CodigoEmpresa()},
                        {QStringLiteral("pContaCtb"), conta},
                        {QStringLiteral("pCodigoAtivDif"), FOrigem->CODIGOATIVDIF->AsLargeInt()},
                        {QStringLiteral("pPercentual"), valor}});
}
