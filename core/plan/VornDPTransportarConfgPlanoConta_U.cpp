// Transport and synchronisation of plan configurations between standard and company plans.
#include "core/plan/VornDPTransportarConfgPlanoConta_U.h"

#include "core/plan/VornTransportarDemonstracao_U.h"
#include "core/plan/WoconstsTransportarConfg_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"

#include <QScopeGuard>
#include <vector>

namespace {
// Copies configuration registers from an origin plan to a destination plan, each side being either
// a standard plan or a company. Executar checks the parameters, keeps them in members and fixes
// which side is which. Options 1 to 6 then go to TnTransportarDemonstracao, while options 7 to 11
// are rows of the Passos table that TransportarCadastro works through one at a time. A row
// describes a register wholly by class, table and column names, so one routine serves all of them.
// For a company destination the session's selected company is switched before any register is
// opened and put back at the end.
const QString kTipo = QStringLiteral("pTipoProcesso");
const QString kOpcoes = QStringLiteral("pOpcoesConfiguracoes");
const QString kOrigem = QStringLiteral("pOrigem");
const QString kEmpOrigem = QStringLiteral("pEmpOrigem");
const QString kDestino = QStringLiteral("pDestino");
const QString kEmpDestino = QStringLiteral("pCodigoEmpresa");

using TTexto = QString (*)();

// A register of the standard plans and its company twin.
struct TGemeo
{
    // The class and suffix name the register that is opened for writing at the destination; the
    // table is what LerOrigem selects from at the origin. A run may therefore use the table of one
    // half and the class of the other.
    QString classePad, sufixoPad, tabelaPad;
    QString classeEsp, sufixoEsp, tabelaEsp;
};
} // namespace

// Nested in the class so that TransportarCadastro can be declared in the header with a forward
// declaration alone, while the layout stays private to this source.
struct TVornDPTransportarConfgPlanoConta::TPasso
{
    // Number of the item in the pOpcoesConfiguracoes checklist that switches the step on; the two
    // must stay equal.
    int opcao;
    TGemeo cabeca;
    QStringList chave;     // key of a head besides its plan
    QStringList colunas;   // copied columns of a head, key first
    bool origemDado;       // company heads say where they came from
    TGemeo linhas;         // empty class: no lines
    QStringList colunasLinha;   // key, SEQ, then the rest
    // Plain function pointers, called only when the text is needed. A step without lines leaves
    // inicioLinhas and exclLinhas null, so they may be called only when the step has lines.
    TTexto semOrigem, inicio, inicioLinhas, fim, exclLinhas, excl;
};

namespace {
using TPasso = TVornDPTransportarConfgPlanoConta::TPasso;
using namespace Woconsts;

const std::vector<TPasso>& Passos()
{
    // Built once, on the first call. The order here is the order of execution, and in each row the
    // names in colunas must begin with those in chave, because the copy takes its search key from
    // the first columns.
    static const std::vector<TPasso> passos{
        {7,
         {"TVornDMPlPadGrHistCtb", "GruHistPadrao", "PLPADGRHISTCTB", "TVornDMPlEspGrHistCtb", "GruHistEspec", "PLESPGRHISTCTB"},
         {"CONTACTB", "CODIGOGRUPOHISTCTB"},
         {"CONTACTB", "CODIGOGRUPOHISTCTB"},
         false,
         {},
         {},
         VornSTSCfgSemGruHist, VornSTSCfgGruHistIni, nullptr, VornSTSCfgGruHistFim, nullptr, VornSTSCfgExcluiGruHist},
        {8,
         {"TVornDMPlPadRegraAudCtb", "RegraAudPlanoPadrao", "PLPADREGRAAUDCTB", "TVornDMPlEspRegraAudCtb", "RegraAudPlanoEspec",
          "PLESPREGRAAUDCTB"},
         {"CODIGOREGRAAUDCTB"},
         {"CODIGOREGRAAUDCTB", "DESCRREGRAAUDCTB", "CODIGOGRUAUDITORIA"},
         true,
         {"TVornDMPlPadRegraAudCtbSeq", "RegraAudPlanoPadraoSeq", "PLPADREGRAAUDCTBSEQ", "TVornDMPlEspRegraAudCtbSeq",
          "RegraAudPlanoEspecSeq", "PLESPREGRAAUDCTBSEQ"},
         {"CODIGOREGRAAUDCTB", "SEQ", "TIPOREGRAAUDCTB", "CONTACTB", "TIPOSALDO", "OPERACAO"},
         VornSTSCfgSemRegAud, VornSTSCfgRegAudIni, VornSTSCfgRegAudSeqIni, VornSTSCfgRegAudFim, VornSTSCfgExclRegAudSeq,
         VornSTSCfgExclRegAud},
        {9,
         {"TVornDMPlPadIndice", "IndicePlanoPadrao", "PLPADINDICE", "TVornDMPlEspIndice", "IndicePlanoEspec", "PLESPINDICE"},
         {"CODIGOINDICE"},
         {"CODIGOINDICE", "DESCRINDICE", "TIPORESULTADO", "NUMERODECIMAL", "OBSERVACAO"},
         true,
         {"TVornDMPlPadIndiceSeq", "IndicePlanoPadraoSeq", "PLPADINDICESEQ", "TVornDMPlEspIndiceSeq", "IndicePlanoEspecSeq",
          "PLESPINDICESEQ"},
         {"CODIGOINDICE", "SEQ", "TIPOINDICE", "CONTACTB", "TIPOSALDO", "OPERACAO"},
         VornSTSCfgSemIndice, VornSTSCfgIndiceIni, VornSTSCfgIndiceSeqIni, VornSTSCfgIndiceFim, VornSTSCfgExclIndice,
         VornSTSCfgExclIndice},
        {10,
         {"TVornDMPlPadReceita", "ReceitaPlanoPadrao", "PLPADRECEITA", "TVornDMPlEspReceita", "ReceitaPlanoEspec", "PLESPRECEITA"},
         {"CODIGORECEITA"},
         {"CODIGORECEITA", "DESCRRECEITA", "CODIGOGRURECEITA"},
         true,
         {"TVornDMPlPadReceitaSeq", "ReceitaPlanoPadraoSeq", "PLPADRECEITASEQ", "TVornDMPlEspReceitaSeq", "ReceitaPlanoEspecSeq",
          "PLESPRECEITASEQ"},
         {"CODIGORECEITA", "SEQ", "CONTACTB", "TIPOSALDO", "OPERACAO"},
         VornSTSCfgSemReceita, VornSTSCfgReceitaIni, VornSTSCfgSeqReceitaIni, VornSTSCfgReceitaFim, VornSTSCfgExclSeqRec,
         VornSTSCfgExclRec},
        {11,
         {"TVornDMDefPlanoPadrao", "DefPlanoPadrao", "DEFPLANOPADRAO", "TVornDMDefPlanoEspec", "DefPlanoEspec", "DEFPLANOESPEC"},
         {"CONTACTB", "TIPOCONTA"},
         {"CONTACTB", "TIPOCONTA", "CODIGOHISTCTBDEB", "CODIGOHISTCTBCRED"},
         false,
         {},
         {},
         VornSTSCfgSemDef, VornSTSCfgDefIni, nullptr, VornSTSCfgDefFim, nullptr, VornSTSCfgExclDef},
    };
    return passos;
}

// The origin's rows of a table, in key order.
std::vector<QVariantList> LerOrigem(const QString& tabela, const QString& dono, int codigo, const QStringList& colunas,
                                    const QStringList& ordem)
{
    // The whole result is held in memory, so the origin's rows are complete before the destination
    // is emptied or written. Names of tables and columns are pasted into the SQL because they
    // cannot be bound; they come from Passos, and only the plan code is a parameter.
    std::vector<QVariantList> linhas;
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select %1 from %2 where %3 = :d order by %4")
                                            .arg(colunas.join(QStringLiteral(", ")), tabela, dono, ordem.join(QStringLiteral(", "))),
                                        {{QStringLiteral("d"), codigo}});
    while (c->Next()) {
        // Values keep the order of colunas; the copy later pairs value i with column i.
        QVariantList l;
        for (int i = 0; i < colunas.size(); ++i)
            l << c->Value(i);
        linhas.push_back(l);
    }
    return linhas;
}

// A destination register created by name, opened; freed with the returned guard's owner.
TnDMClientDataSet* AbrirCadastro(const QString& classe, const QString& sufixo)
{
    // The cast also yields null when the module exists but is of another type, so both cases end
    // in the same message.
    auto* dm = dynamic_cast<TnDMClientDataSet*>(Nutilform::PrepararDM(classe, sufixo));
    if (!dm)
        throw Exception(QStringLiteral("Cadastro %1 não registrado.").arg(classe));
    if (!dm->nClientDataSet->Active())
        dm->Abrir();
    return dm;
}

void Aplicar(TnDMClientDataSet* dm)
{
    // Zero errors are tolerated. A refused row comes back as a count, not an exception, so it is
    // turned into one here; otherwise the caller would go on and commit a partial copy.
    if (dm->ApplyUpdates(0) != 0)
        throw Exception(dm->nDataSetProvider.LastError());
}
} // namespace

TVornDPTransportarConfgPlanoConta::TVornDPTransportarConfgPlanoConta()
{
    CaptionProcesso = QStringLiteral("Transportar / Sincronizar Configurações entre Plano de Contas");
    Menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    Menu.caption = CaptionProcesso;
    Menu.indice = 55;
    using T = TnTipoParam;
    // The digits after each equals sign are the stored values: Executar compares the type with 2,
    // and matches the option numbers against the statement range 1 to 6 and the opcao of each
    // step.
    npqPowerParam.Add({
        TnDefParam(kTipo, QStringLiteral("Tipo Processamento"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Transportar (Incluir configurações da origem)=1;Sincronizar (Igualar configurações à origem)=2")),
        TnDefParam(kOpcoes, QStringLiteral("Opções Configurações"), T::CheckList)
            .Itens(QStringLiteral("DRE=1;DOAR=2;DVA=3;DFCD=4;DFCI=5;DLPA=6;Grupos de Históricos Contábeis=7;Regras de Auditoria=8;"
                                  "Índices=9;Receitas=10;Definições de Contas Contábeis=11"))
            .Requerido(),
        // one origin: the standard plan when given, else the company
        TnDefParam(kOrigem, QStringLiteral("Plano Origem"), T::Inteiro).Dicionario(QStringLiteral("CodigoPadrao")),
        TnDefParam(kEmpOrigem, QStringLiteral("Empresa Origem"), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")),
        TnDefParam(kDestino, QStringLiteral("Plano Destino"), T::Inteiro).Dicionario(QStringLiteral("CodigoPadrao")),
        TnDefParam(kEmpDestino, QStringLiteral("Empresa Destino"), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")),
    });
    SetMsgTreeExibir(true);
}

// Both destinations are blanked after the base set-up, whatever it filled in, so the user has to
// name the plan that will be changed; Executar refuses to run with neither.
void TVornDPTransportarConfgPlanoConta::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    npqPowerParam.Param(kDestino).SetAsString(QString());
    npqPowerParam.Param(kEmpDestino).SetAsString(QString());
}

void TVornDPTransportarConfgPlanoConta::Executar()
{
    TnDMPowerParam::Executar();
    // Anything other than 2 counts as transport, the choice that deletes nothing.
    FTipoProcesso = npqPowerParam.Param(kTipo).GetAsString().trimmed() == QLatin1String("2") ? 2 : 1;
    FMsg = FTipoProcesso == 1 ? QStringLiteral("Transporte") : QStringLiteral("Sincronismo");
    // Only result 0, the position of Sim in the list, goes on. The question comes before the
    // parameters are checked, so a refusal ends the run with no error about them.
    if (nMessageDlg(VornSTSCfgAtencao() + QLatin1Char('\n') + Format(VornSTSCfgConfirma(), {FMsg}), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0) {
        Msg(ntmObservacao, QStringLiteral("Operação cancelada!"));
        return;
    }
    FPlanoOrigem = npqPowerParam.Param(kOrigem).GetAsString().trimmed();
    FEmpOrigem = npqPowerParam.Param(kEmpOrigem).GetAsString().trimmed();
    FPlanoDestino = npqPowerParam.Param(kDestino).GetAsString().trimmed();
    FEmpDestino = npqPowerParam.Param(kEmpDestino).GetAsString().trimmed();
    if (FPlanoOrigem.isEmpty() && FEmpOrigem.isEmpty())
        throw EnParam(kOrigem, QStringLiteral("Informe o plano ou a empresa de origem."));
    if (FPlanoDestino.isEmpty() && FEmpDestino.isEmpty())
        throw EnParam(kDestino, QStringLiteral("Informe o plano ou a empresa de destino."));
    if (!FEmpOrigem.isEmpty() && FEmpOrigem == FEmpDestino)
        throw EnParam(kDestino, QStringLiteral("Empresa de Origem e de Destino são iguais"));
    // The first member tells a standard plan from a company, the second is its code. With plan 12
    // and company 7 both filled in, the origin is {true, 12}: the standard plan wins.
    const TnPlanoTransporte origem{!FPlanoOrigem.isEmpty(), (FPlanoOrigem.isEmpty() ? FEmpOrigem : FPlanoOrigem).toInt()};
    const bool destinoPadrao = !FPlanoDestino.isEmpty();
    // Stays -1 when the selection was not touched, which tells the closing guard there is nothing
    // to put back.
    int empresaAnterior = -1;
    if (destinoPadrao) {
        FCodDestino = FPlanoDestino.toInt();
        if (FPlanoDestino == FPlanoOrigem)
            throw EnParam(kDestino, VornSTSCfgPlanosIguais());
    } else {
        FCodDestino = FEmpDestino.toInt();
        // The company registers are opened by class name with no company argument, so the
        // session's selection is moved to the destination first. It is changed only when it
        // differs.
        const int atual = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt();
        if (atual != FCodDestino) {
            empresaAnterior = atual;
            SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), FCodDestino);
        }
    }
    const QStringList opcoes = npqPowerParam.Param(kOpcoes).GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Compares whole list items, not substrings, so marking 10 or 11 does not also switch on 1.
    auto marcada = [&](int opcao) { return opcoes.contains(QString::number(opcao)); };

    TempoInicio();
    // Runs on every way out from here, exceptions included, so the user's company selection is not
    // left on the destination.
    const auto fechar = qScopeGuard([&] {
        Msg(ntmSucesso, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
        if (empresaAnterior >= 0)
            SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresaAnterior);
    });
    TnTransportarDemonstracao demonstracao(*this, origem, {destinoPadrao, FCodDestino},
                                           FTipoProcesso == 1 ? TnTransportarDemonstracao::Transporte
                                                              : TnTransportarDemonstracao::Sincronismo);
    // The checklist number is cast straight to the statement enumeration, so items 1 to 6 must
    // keep the enumeration's values.
    for (int opcao = 1; opcao <= 6; ++opcao)
        if (marcada(opcao))
            demonstracao.TransportarDemonstracao(TnUtilDemonstContabil::Demonstrativo(opcao),
                                                 TnUtilDemonstContabil::PegarComparador(opcao));
    for (const TPasso& p : Passos())
        if (marcada(p.opcao))
            TransportarCadastro(p);
}

void TVornDPTransportarConfgPlanoConta::TransportarCadastro(const TPasso& passo)
{
    const bool origemPadrao = !FPlanoOrigem.isEmpty();
    const bool destinoPadrao = !FPlanoDestino.isEmpty();
    const QString donoOrigem = origemPadrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA");
    const QString dono = destinoPadrao ? QStringLiteral("CODIGOPADRAO") : QStringLiteral("CODIGOEMPRESA");
    const int codOrigem = (origemPadrao ? FPlanoOrigem : FEmpOrigem).toInt();
    // An empty line class marks a register made of heads alone, such as options 7 and 11.
    const bool comLinhas = !passo.linhas.classePad.isEmpty();

    const auto cabecas = LerOrigem(origemPadrao ? passo.cabeca.tabelaPad : passo.cabeca.tabelaEsp, donoOrigem, codOrigem,
                                   passo.colunas, passo.chave);
    std::vector<QVariantList> linhas;
    // The first two line columns, the head's key and SEQ, give the order here and the search key
    // in the copy.
    if (comLinhas)
        linhas = LerOrigem(origemPadrao ? passo.linhas.tabelaPad : passo.linhas.tabelaEsp, donoOrigem, codOrigem,
                           passo.colunasLinha, passo.colunasLinha.mid(0, 2));
    // Leaves before anything is opened or deleted, so synchronising from an origin without this
    // register keeps what the destination has.
    if (cabecas.empty()) {
        Msg(ntmAviso, passo.semOrigem());
        return;
    }

    const QString classeCab = destinoPadrao ? passo.cabeca.classePad : passo.cabeca.classeEsp;
    const QString sufixoCab = destinoPadrao ? passo.cabeca.sufixoPad : passo.cabeca.sufixoEsp;
    const QString classeLin = destinoPadrao ? passo.linhas.classePad : passo.linhas.classeEsp;
    const QString sufixoLin = destinoPadrao ? passo.linhas.sufixoPad : passo.linhas.sufixoEsp;
    // Declared outside the try block, so the registers are destroyed after the transaction has
    // been ended, by either path. The names it captures by reference are declared above it and
    // outlive it.
    const auto liberar = qScopeGuard([&] {
        Nutilform::DestruirDM(classeCab, sufixoCab);
        if (comLinhas)
            Nutilform::DestruirDM(classeLin, sufixoLin);
    });
    TnDMConexao& con = ConexaoHost();
    // True only while a level opened here still has to be ended; a register that fails to open
    // leaves it false and the handler commits nothing.
    bool aberta = false;
    try {
        TnDMClientDataSet* dmCab = AbrirCadastro(classeCab, sufixoCab);
        TnDMClientDataSet* dmLin = comLinhas ? AbrirCadastro(classeLin, sufixoLin) : nullptr;
        Msg(ntmInformacao, Format(passo.inicio(), {FMsg}));
        // the option stands or falls whole: a failed copy never leaves a synchronised destination empty
        con.StartTransaction(1);
        aberta = true;
        // Lives inside the try block, so on an exception its destructor runs before the handler
        // does. That order is what lets the handler commit the level without keeping the failed
        // option's changes.
        GuardaSavepoint ponto(con, QStringLiteral("TRANSPORTAR_CONFG"));
        auto esvaziar = [&](TnDMClientDataSet* dm, TTexto caption) {
            TnClientDataSet* ds = dm->nClientDataSet.get();
            if (ds->IsEmpty())
                return;
            SetProgressoTotal(ds->RecordCount(), caption());
            ds->First();
            while (!ds->Eof()) {
                IncProgressoTotal();
                // Delete leaves the cursor on the following row, so Next is called only for a row
                // that is kept. A standard-plan dataset may hold other plans' rows, which are
                // passed over; for a company every loaded row is deleted, which relies on the
                // selection made in Executar.
                if (destinoPadrao && ds->FieldByName(dono)->AsInteger() != FCodDestino)
                    ds->Next();
                else
                    ds->Delete();
            }
            Aplicar(dm);
        };
        // Lines go before heads here, and the copy below runs the other way round, so no line is
        // ever stored without its head.
        if (FTipoProcesso == 2) {
            if (dmLin)
                esvaziar(dmLin, passo.exclLinhas);
            esvaziar(dmCab, passo.excl);
        }
        // appends the origin rows the destination lacks (by plan and key)
        auto copiar = [&](TnDMClientDataSet* dm, const std::vector<QVariantList>& rows, const QStringList& colunas, int nChave,
                          bool cabeca, const QString& caption) {
            TnClientDataSet* ds = dm->nClientDataSet.get();
            SetProgressoTotal(qint64(rows.size()), caption);
            // For the lines of option 8 in a standard plan this gives
            // CODIGOPADRAO;CODIGOREGRAAUDCTB;SEQ, searched with the destination's code and the
            // first two values of the row.
            const QString campos = (QStringList{dono} + colunas.mid(0, nChave)).join(QLatin1Char(';'));
            for (const QVariantList& r : rows) {
                IncProgressoTotal();
                // A row already there is left as it is, even if its other columns differ. If the
                // destination has rule 5 with SEQ 1 and the origin has SEQ 1 and 2, only SEQ 2 is
                // added.
                if (ds->Locate(campos, QVariantList{FCodDestino} + r.mid(0, nChave)))
                    continue;
                ds->Append();
                // The owner is the one column not taken from the origin; it carries the
                // destination's code instead.
                ds->FieldByName(dono)->SetValue(FCodDestino);
                for (int i = 0; i < colunas.size(); ++i)
                    ds->FieldByName(colunas[i])->SetValue(r[i]);
                if (cabeca && passo.origemDado && !destinoPadrao)
                    ds->FieldByName(QStringLiteral("ORIGEMDADO"))->SetValue(FEmpOrigem.isEmpty() ? 1 : 2);
                ds->Post();
            }
            Aplicar(dm);
        };
        copiar(dmCab, cabecas, passo.colunas, int(passo.chave.size()), true, Format(passo.inicio(), {FMsg}));
        if (dmLin)
            copiar(dmLin, linhas, passo.colunasLinha, 2, false, Format(passo.inicioLinhas(), {FMsg}));
        ponto.Liberar();
        // Cleared before the commit, so a commit that throws is not tried again by the handler.
        aberta = false;
        con.Commit(1);
        Msg(ntmObservacao, Format(passo.fim(), {FMsg}));
    } catch (const Exception& e) {
        // the savepoint has undone the option; the level itself ends without touching a caller's work
        if (aberta && con.InTransaction(1))
            con.Commit(1);
        // The exception stops here, so the remaining options still run.
        Msg(ntmAviso, e.Message());
    }
}
