// Purge of accounting entries of the active company.
#include "core/processing/VornDPLimpezaLctoCtb_U.h"

#include "core/processing/VornLimpezaLcto_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <memory>

namespace {
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kContaCtb = QStringLiteral("pContaCtb");
const QString kIdVek = QStringLiteral("pIdVek");

QString Texto(TnpqPowerParam& params, const char* alias)
{
    return params.Param(QString::fromLatin1(alias)).GetAsString().trimmed();
}

// Number typed in the form, 0 when empty or not a number.
qint64 Numero(TnpqPowerParam& params, const char* alias)
{
    bool ok = false;
    const double v = Texto(params, alias).toDouble(&ok);
    return ok ? qint64(v) : 0;
}

// "L.CHAVELCTOCTB in (<the purge selection>)" for the company's dependent rows.
QString ChavesSelecao(const QString& coluna, const QString& selecao)
{
    return QStringLiteral("%1 in (select L.CHAVELCTOCTB from LCTOCTB L where %2)").arg(coluna, selecao);
}

bool TemTabela(const char* nome)
{
    return Nutildb::ExisteTabela(ConexaoHost(), QString::fromLatin1(nome));
}
} // namespace

TVornDPLimpezaLctoCtb::TVornDPLimpezaLctoCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Limpar Lançamentos Contábeis");
    Menu.indice = 5;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")).Oculto(),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(kContaCtb, QStringLiteral("Contas Contábeis"), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(QStringLiteral("pChaveInicial"), QStringLiteral("Sequência Inicial"), T::Numerico).Dicionario(QStringLiteral("DICNUMERICO")),
        TnDefParam(QStringLiteral("pChaveFinal"), QStringLiteral("Sequência Final"), T::Numerico).Dicionario(QStringLiteral("DICNUMERICO")),
        TnDefParam(QStringLiteral("pTransCtbInicial"), QStringLiteral("Transação Inicial"), T::Numerico)
            .Hint(QStringLiteral("Informe a transação inicial")),
        TnDefParam(QStringLiteral("pTransCtbFinal"), QStringLiteral("Transação Final"), T::Numerico)
            .Hint(QStringLiteral("Informe a transação final")),
        TnDefParam(QStringLiteral("pCodigoHistCtb"), QStringLiteral("Histórico Padrão"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoHistCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pComplementoHist"), QStringLiteral("Complemento Histórico")),
        TnDefParam(QStringLiteral("pNumDocumento"), QStringLiteral("Número do Documento")),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QStringLiteral("Usuário"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoUsuario")).MultiSelecao(),
        TnDefParam(QStringLiteral("pOrigemLcto"), QStringLiteral("Origem do Lançamento"), T::LinkConsulta).Dicionario(QStringLiteral("CODIGOORIGLCTOCTB")).MultiSelecao(),
        TnDefParam(QStringLiteral("pLote"), QStringLiteral("Lote"), T::LinkConsulta).Dicionario(QStringLiteral("CODIGOLOTECTB")).MultiSelecao(),
        TnDefParam(kIdVek, QStringLiteral("Código VEK"), T::LinkConsulta).Dicionario(QStringLiteral("DICIDVEK")).MultiSelecao(),
        TnDefParam(QStringLiteral("ehViaVEK"), QString(), T::Texto, QStringLiteral("0")).Oculto().NaoSalvar(),
    });
}

bool TVornDPLimpezaLctoCtb::EhContaCtbSintetica(const QString& conta, int empresa)
{
    QVariantMap p{{QStringLiteral("pEmpresa"), empresa}};
    const QString cond = Nutilinclusao::FilterInterval(conta.trimmed(), QStringLiteral("CONTACTB"), p);
    if (cond.isEmpty())
        return false;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = :pEmpresa") + cond
            + QStringLiteral(" order by CONTACTB"),
        p);
    return c->Next() && c->Value(0).toInt() == 1;
}

QString TVornDPLimpezaLctoCtb::CriarIn(const QString& campo, const QString& valores, int tamanho, QVariantMap& params)
{
    QString lista = valores;
    lista.replace(QLatin1Char(','), QLatin1Char(';'));
    return VornServicoLctoCtbExcluidoRepositorio_U::CriarFiltroIn(campo, lista, tamanho, params);
}

void TVornDPLimpezaLctoCtb::ValidarDado()
{
    const bool viaVek = Texto(npqPowerParam, "ehViaVEK") == QLatin1String("1");
    for (const char* alias : {"pDataInicial", "pDataFinal"})
        npqPowerParam.Param(QString::fromLatin1(alias)).SetRequerido(!viaVek);
    TnDMPowerParam::ValidarDado();
}

int TVornDPLimpezaLctoCtb::ExcluirLancamentos(const QString& selecao, const QVariantMap& params)
{
    TnDMConexao& con = ConexaoHost();
    // the purged entries leave the balances once, grouped, not row by row
    TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
    // their own rows went first; anything else still on them keeps them
    const int excluidos = Nutilreferencia::ExcluirOnde(
        con, QStringLiteral("LCTOCTB"),
        QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and ") + ChavesSelecao(QStringLiteral("CHAVELCTOCTB"), selecao), params);
    saldos.Aplicar();
    return excluidos;
}

void TVornDPLimpezaLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    if (!VornLimpezaLcto::Confirmar())
        return;
    TnpqPowerParam& pp = npqPowerParam;
    const bool viaVek = Texto(pp, "ehViaVEK") == QLatin1String("1");
    const int empresa = VornLimpezaLcto::EmpresaAtiva();

    // accounts: synthetic ones refused, named all at once
    const QString contas = Texto(pp, "pContaCtb");
    QString analiticas;
    if (!contas.isEmpty()) {
        QStringList sinteticas;
        for (const QString& item : contas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (EhContaCtbSintetica(item, empresa))
                sinteticas << item.trimmed();
        if (!sinteticas.isEmpty())
            throw EnParam(kContaCtb, Format(Woconsts::VornSContaCtbSintetica(), {sinteticas.join(QStringLiteral(" ,"))}));
        analiticas = Vornsfuncoes_u::PegarContasAnaliticas(empresa, contas);
    }
    if (empresa == 0)
        throw EnParam(kDataInicial, Woconsts::VornSEmpresaFilialNaoSelecionado());
    QDate dataInicial, dataFinal;
    if (!viaVek)
        VornLimpezaLcto::LerDatas(pp, empresa, dataInicial, dataFinal);
    qint64 chaveInicial = 0, chaveFinal = 0;
    VornLimpezaLcto::LerChaves(pp, empresa, QStringLiteral("LCTOCTB"), chaveInicial, chaveFinal);

    // the filter, as the archive reads it too
    TParansLctoCtbExcl filtro;
    filtro.DataInicial = dataInicial;
    filtro.DataFinal = dataFinal;
    filtro.ContaCtb = analiticas;
    filtro.CodigoEstab = Texto(pp, "pCodigoEstab");
    if (!viaVek) {
        filtro.ChaveInicial = chaveInicial;
        filtro.ChaveFinal = chaveFinal;
    }
    filtro.TransCtbInicial = Numero(pp, "pTransCtbInicial");
    filtro.TransCtbFinal = Numero(pp, "pTransCtbFinal");
    filtro.CodigoHistCtb = Texto(pp, "pCodigoHistCtb");
    filtro.ComplementoHist = pp.Param(QStringLiteral("pComplementoHist")).GetAsString();
    filtro.NumDocumento = Texto(pp, "pNumDocumento");
    filtro.CodigoUsuario = Texto(pp, "pCodigoUsuario");
    filtro.OrigemLcto = Texto(pp, "pOrigemLcto");
    filtro.Lote = Texto(pp, "pLote");
    filtro.IdVek = Texto(pp, "pIdVek").replace(QLatin1Char(','), QLatin1Char(';'));

    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), empresa}};
    QString selecao = QStringLiteral("L.CODIGOEMPRESA = :pCodigoEmpresa")
        + TVornServicoLctoCtbExcluidoRepositorio::MontarFiltroParansLctoCtbExcl(filtro, QStringLiteral("L"), params);
    // accounts that cover no analytic account select nothing (not everything)
    if (!contas.isEmpty() && analiticas.isEmpty())
        selecao += QStringLiteral(" and 1 = 0");
    if (!VornLimpezaLcto::PodeOutrosModulos()) {
        selecao += QStringLiteral(" and not ") + VornLimpezaLcto::CondicaoOutrosModulos(QStringLiteral("L"), params);
        Msg(ntmObservacao, VornLimpezaLcto::AvisoOutrosModulos());
    }
    // in the document-service mode no date limits the purge: the entries it selects must lie
    // in the user's posting window
    if (viaVek) {
        auto datas = ConexaoHost().ExecuteQuery(
            QStringLiteral("select min(L.DATALCTOCTB), max(L.DATALCTOCTB) from LCTOCTB L where ") + selecao, params);
        const bool tem = datas->Next();
        const QDate menor = tem ? Nutilproduto::ParaData(datas->Value(0)) : QDate();
        const QDate maior = tem ? Nutilproduto::ParaData(datas->Value(1)) : QDate();
        if (menor.isValid()) {
            const QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(empresa, menor, maior);
            if (!fora.isEmpty())
                throw EnParam(kIdVek, fora);
        }
    }
    // an entry a rural apportionment generated stays while its relation stays
    selecao += QStringLiteral(" and not exists (select 1 from LCTOCTBRELACLCDPR RL where RL.CODIGOEMPRESADET = "
                              "L.CODIGOEMPRESA and RL.CHAVELCTOCTBDET = L.CHAVELCTOCTB)");

    std::unique_ptr<TnServicoLctoCtbExcluido> arquivo;
    if (Nutilproduto::DireitoConcedido(QStringLiteral("DireitoControlaLancamentoExcluido"))) {
        arquivo = std::make_unique<TnServicoLctoCtbExcluido>();
        arquivo->SetCodigoEmpresa(empresa);
    }

    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    const QString etapas[] = {QStringLiteral("Excluindo relações do Livro Caixa do Produtor Rural..."),
                              QStringLiteral("Liberando lançamentos bancários..."),
                              QStringLiteral("Arquivando lançamentos excluídos..."),
                              QStringLiteral("Excluindo dados complementares dos lançamentos..."),
                              QStringLiteral("Excluindo lançamentos contábeis...")};
    SetProgressoTotal(std::size(etapas), etapas[0]);
    TnDMConexao& con = ConexaoHost();
    int excluidos = 0;
    try {
        con.StartTransaction(1);
        const QString empresaDe = QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and ");
        con.ExecuteDirect(QStringLiteral("delete from LCTOCTBRELACLCDPR where ") + empresaDe
                              + ChavesSelecao(QStringLiteral("CHAVELCTOCTB"), selecao),
                          params);
        IncProgressoTotal(etapas[1]);
        // bank entries and statement lines of the purged entries go back to open
        con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = '0', CHAVELCTOCTB = null where ") + empresaDe
                              + ChavesSelecao(QStringLiteral("CHAVELCTOCTB"), selecao),
                          params);
        if (TemTabela("CONCBANCLCTOBANC")) {
            con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = '0' where ") + empresaDe
                                  + QStringLiteral("exists (select 1 from CONCBANCLCTOBANC B where B.CODIGOEMPRESA = "
                                                   "CONCBANCLCTO.CODIGOEMPRESA and B.CODIGOESTAB = CONCBANCLCTO.CODIGOESTAB "
                                                   "and B.CONTACTB = CONCBANCLCTO.CONTACTB and B.DATALCTOBANC = "
                                                   "CONCBANCLCTO.DATALCTOBANC and B.SEQLCTOBANC = CONCBANCLCTO.SEQLCTOBANC and ")
                                  + ChavesSelecao(QStringLiteral("B.CHAVELCTOCTB"), selecao) + QStringLiteral(")"),
                              params);
            con.ExecuteDirect(QStringLiteral("delete from CONCBANCLCTOBANC where ") + empresaDe
                                  + ChavesSelecao(QStringLiteral("CHAVELCTOCTB"), selecao),
                              params);
        }
        IncProgressoTotal(etapas[2]);
        if (arquivo)
            arquivo->InserirLctoCtbExclSelecao(selecao, params);
        IncProgressoTotal(etapas[3]);
        for (const char* tabela : {"LCTOGER", "LCTOATIVDIFERENC", "LCTOCTBPARTICIPANTE", "LCTOCTBQ100", "LCTOCTBEXTEMP"})
            if (TemTabela(tabela))
                con.ExecuteDirect(QStringLiteral("delete from %1 where ").arg(QLatin1String(tabela)) + empresaDe
                                      + ChavesSelecao(QStringLiteral("CHAVELCTOCTB"), selecao),
                                  params);
        if (TemTabela("RELACLCTOCTBIFRS"))
            con.ExecuteDirect(QStringLiteral("delete from RELACLCTOCTBIFRS where ") + empresaDe + QStringLiteral("(")
                                  + ChavesSelecao(QStringLiteral("CHAVELCTOCTBFIS"), selecao) + QStringLiteral(" or ")
                                  + ChavesSelecao(QStringLiteral("CHAVELCTOCTBSOC"), selecao) + QStringLiteral(")"),
                              params);
        IncProgressoTotal(etapas[4]);
        excluidos = ExcluirLancamentos(selecao, params);
        con.Commit(1);
    } catch (...) {
        if (con.InTransaction(1))
            con.RollBack(1);
        progresso->SetProgressoVisivel(0);
        Msg(ntmErro, QStringLiteral("Erro durante a limpeza! Processo cancelado..."));
        throw;
    }
    progresso->SetProgressoVisivel(0);
    Msg(ntmSucesso, QStringLiteral("Limpeza concluída com sucesso!"));
    Msg(ntmInformacao, QStringLiteral("Foram excluídos %1 lançamentos.").arg(excluidos));
    if (excluidos == 0)
        return;
    for (const char* classe : {"TVornDMLctoCtb", "TVornDCLctoCtb", "TVornDMLctoGer", "TVornDCLctoGer", "TVornDMConcBancLcto",
                               "TVornDCConcBancLcto", "TVornDCLCTOCTBVek"})
        Nutilform::AtualizarDM(QString::fromLatin1(classe), nullptr, empresa);
}
