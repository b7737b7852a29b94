// Transfer of entries between accounts and branches.
#include "core/processing/VornDPTransferirLctoCtbContaCtb_U.h"

#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <QDateTime>

namespace {
const QString kTransferir = QStringLiteral("pTransferir");
const QString kDataIni = QStringLiteral("pDataIni");
const QString kDataFim = QStringLiteral("pDataFim");
const QString kContaNova = QStringLiteral("pContaNova");
const QString kEstabDestino = QStringLiteral("pEstabDestino");

QString Texto(TnpqPowerParam& params, const char* alias)
{
    return params.Param(QString::fromLatin1(alias)).GetAsString().trimmed();
}

bool Vazio(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

// Origins of the other modules' entries.
bool OrigemOutroModulo(const QString& origem)
{
    for (const char* o : {"FI", "CP", "CR", "CT", "FP", "KR", "IM"})
        if (origem == QLatin1String(o))
            return true;
    return false;
}
} // namespace

TVornDPTransferirLctoCtbContaCtb::TVornDPTransferirLctoCtbContaCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Transferir Lançamentos Contábeis");
    Menu.indice = 11;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    const QString contaCtb = QStringLiteral("CONTACTB");
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")),
        TnDefParam(kTransferir, QStringLiteral("Transferir"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Conta Contábil=1;Filial=2;Ambos=3")).Requerido()
            .Hint(QStringLiteral("Informe o tipo de transferência que deseja fazer")),
        TnDefParam(QStringLiteral("pTipo"), QStringLiteral("Natureza dos Lançamentos"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Débito=2;Crédito=3;Ambos=1")).Requerido(),
        TnDefParam(QStringLiteral("pContaAtual"), QStringLiteral("Conta Contábil Atual"), T::LinkConsulta)
            .Dicionario(contaCtb).MultiSelecao().Requerido(),
        TnDefParam(kContaNova, QStringLiteral("Conta Contábil Nova"), T::LinkConsulta).Dicionario(contaCtb).Requerido(),
        TnDefParam(QStringLiteral("pEstabAtual"), QStringLiteral("Filial Atual"), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao().Hint(QStringLiteral("Digite o código da filial atual")),
        TnDefParam(kEstabDestino, QStringLiteral("Filial Nova"), T::LinkConsulta).Dicionario(QStringLiteral("CodigoEstab"))
            .Hint(QStringLiteral("Digite o código do estabelecimento que irá recerber os lançamentos")),
        TnDefParam(kDataIni, QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(kDataFim, QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab"))
            .MultiSelecao().Hint(QStringLiteral("Digite o código da filial")),
        TnDefParam(QStringLiteral("pChaveLcto"), QStringLiteral("Chave Lançamento"), T::LinkConsulta)
            .Link(QStringLiteral("TVornDCLctoCtbEmp"), QStringLiteral("ChaveLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pContaContrapartida"), QStringLiteral("Conta Contrapartida"), T::LinkConsulta)
            .Dicionario(contaCtb).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoHistCtb"), QStringLiteral("Histórico Padrão"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoHistCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pComplementoHist"), QStringLiteral("Complemento Histórico")),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QStringLiteral("Usuário"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoUsuario")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QStringLiteral("Origem do Lançamento"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoLoteCtb"), QStringLiteral("Lote"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoLoteCtb")).MultiSelecao(),
    });
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* p) {
        if (p && p->Alias().compare(kTransferir, Qt::CaseInsensitive) == 0)
            AplicarTransferir();
    };
    AplicarTransferir();
}

void TVornDPTransferirLctoCtbContaCtb::AplicarTransferir()
{
    const int tipo = StrToIntDef(npqPowerParam.Param(kTransferir).GetAsString().trimmed(), 1);
    const bool conta = tipo != 2;
    const bool estab = tipo != 1;
    auto estado = [this](const char* alias, bool habilitado, bool requerido) {
        TnParam& p = npqPowerParam.Param(QString::fromLatin1(alias));
        p.SetHabilitado(habilitado);
        p.SetRequerido(requerido);
    };
    estado("pCodigoEstab", tipo == 1, false);
    estado("pTipo", conta, conta);
    estado("pContaAtual", conta, conta);
    estado("pContaContrapartida", conta, false);
    estado("pContaNova", conta, conta);
    estado("pEstabAtual", estab, estab);
    estado("pEstabDestino", estab, estab);
}

void TVornDPTransferirLctoCtbContaCtb::CarregarCampos()
{
    TnpqPowerParam& pp = npqPowerParam;
    FCodigoEmpresa = StrToIntDef(Texto(pp, "pCodigoEmpresa"), 0);
    FCodigoUsuario = ConexaoHost().CodigoUsuario;
    FTipoTransf = StrToIntDef(Texto(pp, "pTransferir"), 1);
    FEstabNov = StrToIntDef(Texto(pp, "pEstabDestino"), 0);
    FDataIni = pp.Param(kDataIni).GetAsDate();
    FDataFim = pp.Param(kDataFim).GetAsDate();
    FEstabAtu = Texto(pp, "pEstabAtual");
    FContaAtual = Texto(pp, "pContaAtual");
    FComplementoHist = Texto(pp, "pComplementoHist");
    bool ok = false;
    FContaNova = qint64(Texto(pp, "pContaNova").toDouble(&ok));
    if (!ok)
        FContaNova = 0;
}

void TVornDPTransferirLctoCtbContaCtb::ValidarDado()
{
    AplicarTransferir();
    TnDMPowerParam::ValidarDado();
    CarregarCampos();
    if (FCodigoEmpresa == 0)
        throw EnParam(kDataIni, Woconsts::VornSEmpresaFilialNaoSelecionado());
    if (!FDataIni.isValid())
        throw EnParam(kDataIni, QStringLiteral("Data inicial incorreta!"));
    if (!FDataFim.isValid())
        throw EnParam(kDataFim, QStringLiteral("Data final incorreta!"));
    if (FDataIni > FDataFim)
        throw EnParam(kDataIni, Woconsts::VornSDataIniDataFimInvalida());
    const QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(FCodigoEmpresa, FDataIni, FDataFim);
    if (!fora.isEmpty())
        throw EnParam(kDataIni, fora);
    if (FTipoTransf != 2) {
        const QVariantList conta = Nutilproduto::PegarLinha(
            QStringLiteral("select TIPOCONTA, TIPOCONTROLECONTABIL from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
            {FCodigoEmpresa, FContaNova});
        if (conta.isEmpty())
            throw EnParam(kContaNova, QStringLiteral("A nova conta contábil não foi encontrada!"));
        if (conta.value(0).toInt() == 1)
            throw EnParam(kContaNova, Woconsts::VornSContaSinteticaInvalida());
        FControleContaNova = conta.value(1).toString().trimmed();
    }
    if (FTipoTransf != 1
        && !Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from ESTAB where CODIGOEMPRESA = ? and CODIGOESTAB = ?"),
                                           {FCodigoEmpresa, FEstabNov}))
        throw EnParam(kEstabDestino, QStringLiteral("A nova filial não foi encontrada!"));
}

QString TVornDPTransferirLctoCtbContaCtb::SelecaoSQL(QVariantMap& params)
{
    TnpqPowerParam& pp = npqPowerParam;
    params.insert(QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa);
    params.insert(QStringLiteral("pDataIni"), FDataIni);
    params.insert(QStringLiteral("pDataFim"), FDataFim);
    QString sql = QStringLiteral("select CHAVELCTOCTB, CONTACTBDEB, CONTACTBCRED, COMPLHIST, TIPOLANCAMENTO, CODIGOLOTECTB, "
                                 "CHAVEORIGEM, CODIGOORIGLCTOCTB from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa and "
                                 "DATALCTOCTB between :pDataIni and :pDataFim");
    if (FTipoTransf != 2) {
        const QString contrapartida = Texto(pp, "pContaContrapartida");
        auto em = [&](const char* coluna, const QString& selecao) {
            return Nutilinclusao::FilterInterval(selecao, QString::fromLatin1(coluna), params, false);
        };
        auto lado = [&](const char* coluna, const char* outra) {
            QString c = QStringLiteral("(") + em(coluna, FContaAtual) + QStringLiteral(")");
            if (!contrapartida.isEmpty())
                c += QStringLiteral(" and (") + em(outra, contrapartida) + QStringLiteral(")");
            return c;
        };
        switch (StrToIntDef(Texto(pp, "pTipo"), 1)) {
        case 2:
            FDebito = true;
            sql += QStringLiteral(" and (") + lado("CONTACTBDEB", "CONTACTBCRED") + QStringLiteral(")");
            break;
        case 3:
            FCredito = true;
            sql += QStringLiteral(" and (") + lado("CONTACTBCRED", "CONTACTBDEB") + QStringLiteral(")");
            break;
        default:
            FDebito = FCredito = true;
            sql += QStringLiteral(" and ((") + lado("CONTACTBDEB", "CONTACTBCRED") + QStringLiteral(") or (")
                + lado("CONTACTBCRED", "CONTACTBDEB") + QStringLiteral("))");
        }
    }
    if (FTipoTransf != 1)
        sql += Nutilinclusao::FilterInterval(FEstabAtu, QStringLiteral("CODIGOESTAB"), params);
    if (FTipoTransf == 1)
        sql += Nutilinclusao::FilterInterval(Texto(pp, "pCodigoEstab"), QStringLiteral("CODIGOESTAB"), params);
    sql += Nutilinclusao::FilterInterval(Texto(pp, "pChaveLcto"), QStringLiteral("CHAVELCTOCTB"), params);
    sql += Nutilinclusao::FilterInterval(Texto(pp, "pCodigoHistCtb"), QStringLiteral("CODIGOHISTCTB"), params);
    sql += Nutilinclusao::FilterInterval(Texto(pp, "pCodigoUsuario"), QStringLiteral("CODIGOUSUARIO"), params);
    QStringList origens;
    for (const QString& o : Texto(pp, "pCodigoOrigLctoCtb").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        origens << Nutilinclusao::NovoParametro(params, o.trimmed(), QStringLiteral("pOrigem"));
    if (!origens.isEmpty())
        sql += QStringLiteral(" and CODIGOORIGLCTOCTB in (%1)").arg(origens.join(QStringLiteral(", ")));
    sql += Nutilinclusao::FilterInterval(Texto(pp, "pCodigoLoteCtb"), QStringLiteral("CODIGOLOTECTB"), params);
    return sql + QStringLiteral(" order by CHAVELCTOCTB");
}

QString TVornDPTransferirLctoCtbContaCtb::RecusaLado(const QVariantMap& lcto, bool debito)
{
    const QString recusa = TVornDMLctoCtb::RecusaTipoControle(lcto.value(QStringLiteral("TIPOLANCAMENTO")).toString().trimmed(),
                                                              debito, FContaNova, FControleContaNova);
    if (!recusa.isEmpty())
        return recusa;
    const QVariant lote = lcto.value(QStringLiteral("CODIGOLOTECTB"));
    if (!Vazio(lote)
        && Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from LOTECTB where CODIGOEMPRESA = ? and CODIGOLOTECTB = ? "
                                                         "and SITUACAOLOTECTB = '1'"),
                                          {FCodigoEmpresa, lote}))
        return Woconsts::VornSLoteFechadoNaoPermiteAlteracao();
    if (!lcto.value(QStringLiteral("CHAVEORIGEM")).toString().trimmed().isEmpty()
        && OrigemOutroModulo(lcto.value(QStringLiteral("CODIGOORIGLCTOCTB")).toString().trimmed())
        && !Nutilproduto::DireitoConcedido(QStringLiteral("DireitoAlterarLctoOutroModulo")))
        return QStringLiteral("Usuário não autorizado a alterar lançamentos oriundos de outros módulos!");
    return QString();
}

void TVornDPTransferirLctoCtbContaCtb::TransferirLado(const QVariantMap& lcto, bool debito, QVariant& deb, QVariant& cred)
{
    QVariant& esteLado = debito ? deb : cred;
    const QVariant& outroLado = debito ? cred : deb;
    if (Vazio(esteLado))
        return;
    const QString conta = nVarToStr(esteLado).trimmed();
    bool atual = false;
    for (const QString& c : FLstCtaAtuais)
        atual = atual || c.trimmed().compare(conta, Qt::CaseInsensitive) == 0;
    if (!atual)
        return;
    const QString chave = nVarToStr(lcto.value(QStringLiteral("CHAVELCTOCTB")));
    if (!Vazio(outroLado) && outroLado.toLongLong() == FContaNova) {
        Msg(ntmAviso, QStringLiteral("Não é permitido lançamento a débito e crédito simultaneamente para uma mesma conta "
                                     "contábil! Lançamento \"") + chave + QStringLiteral("\" não pode ser transferido..."));
        return;
    }
    const QString recusa = RecusaLado(lcto, debito);
    if (!recusa.isEmpty()) {
        Msg(ntmAviso, QStringLiteral("Lançamento \"") + chave + QStringLiteral("\" não pode ser transferido: ") + recusa);
        return;
    }
    TnDMConexao& con = ConexaoHost();
    QVariantMap p{{QStringLiteral("conta"), FContaNova}, {QStringLiteral("usuario"), FCodigoUsuario},
                  {QStringLiteral("agora"), QDateTime::currentDateTime()}, {QStringLiteral("empresa"), FCodigoEmpresa},
                  {QStringLiteral("chave"), lcto.value(QStringLiteral("CHAVELCTOCTB"))},
                  {QStringLiteral("natureza"), debito ? 1 : -1}, {QStringLiteral("antiga"), esteLado}};
    QString sql = QStringLiteral("update LCTOCTB set %1 = :conta, CODIGOUSUARIO = :usuario, DATAHORALCTOCTB = :agora")
                      .arg(debito ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"));
    if (FTipoTransf == 3) {
        sql += QStringLiteral(", CODIGOESTAB = :estab");
        p.insert(QStringLiteral("estab"), FEstabNov);
    }
    FSoma += con.ExecuteDirect(sql + QStringLiteral(" where CODIGOEMPRESA = :empresa and CHAVELCTOCTB = :chave"), p);
    FSoma += con.ExecuteDirect(QStringLiteral("update LCTOGER set CONTACTB = :conta where CODIGOEMPRESA = :empresa and "
                                              "CHAVELCTOCTB = :chave and NATURLCTOCTB = :natureza"),
                               p);
    // the side's activity lines follow their account
    con.ExecuteDirect(QStringLiteral("update LCTOATIVDIFERENC set CONTACTB = :conta where CODIGOEMPRESA = :empresa and "
                                     "CHAVELCTOCTB = :chave and NATURLCTOCTB = :natureza and CONTACTB = :antiga"),
                      p);
    esteLado = FContaNova;
}

void TVornDPTransferirLctoCtbContaCtb::Executar()
{
    TnDMPowerParam::Executar();
    FDebito = FCredito = false;
    FLstCtaAtuais = FContaAtual.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const bool comForm = Form() != nullptr;
    if (comForm
        && nMessageDlg(Woconsts::VornSDesejaAtualizarContaCtbLcto(), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")})
            != 0) {
        Msg(ntmObservacao, QStringLiteral("Operação cancelada pelo Usuário."));
        FLstCtaAtuais.clear();
        return;
    }
    TempoInicio();
    FSoma = 0;
    TnDMConexao& con = ConexaoHost();
    try {
        con.StartTransaction(1);
        QVariantMap params;
        const QString sql = SelecaoSQL(params);
        QList<QVariantMap> lctos;
        {
            auto c = con.ExecuteQuery(sql, params);
            const QStringList nomes = c->FieldNames();
            while (c->Next()) {
                QVariantMap l;
                for (int i = 0; i < nomes.size(); ++i)
                    l.insert(nomes.at(i).toUpper(), c->Value(i));
                lctos << l;
            }
        }
        if (comForm) {
            CriarProgresso();
            SetProgressoTotal(lctos.size(), QStringLiteral("Transferindo lançamentos contábeis..."));
        }
        const QString complemento = FComplementoHist.toUpper();
        {
            // the balances of the moved sides are applied once, grouped, before the commit
            TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
            for (const QVariantMap& l : lctos) {
                if (comForm)
                    IncProgressoTotal();
                if (!complemento.isEmpty() && !l.value(QStringLiteral("COMPLHIST")).toString().toUpper().contains(complemento))
                    continue;
                if (FTipoTransf == 2) {
                    FSoma += con.ExecuteDirect(
                        QStringLiteral("update LCTOCTB set CODIGOESTAB = :estab, CODIGOUSUARIO = :usuario, DATAHORALCTOCTB = "
                                       ":agora where CODIGOEMPRESA = :empresa and CHAVELCTOCTB = :chave"),
                        {{QStringLiteral("estab"), FEstabNov}, {QStringLiteral("usuario"), FCodigoUsuario},
                         {QStringLiteral("agora"), QDateTime::currentDateTime()}, {QStringLiteral("empresa"), FCodigoEmpresa},
                         {QStringLiteral("chave"), l.value(QStringLiteral("CHAVELCTOCTB"))}});
                    continue;
                }
                QVariant deb = l.value(QStringLiteral("CONTACTBDEB"));
                QVariant cred = l.value(QStringLiteral("CONTACTBCRED"));
                if (FDebito)
                    TransferirLado(l, true, deb, cred);
                if (FCredito)
                    TransferirLado(l, false, deb, cred);
            }
            saldos.Aplicar();
        }
        con.Commit(1);
    } catch (const std::exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        SetProgresso(nullptr);
        FLstCtaAtuais.clear();
        Msg(ntmErro, QStringLiteral("Operação cancelada! ") + QString::fromUtf8(e.what()));
        throw;
    }
    SetProgresso(nullptr);
    FLstCtaAtuais.clear();
    Msg(ntmInformacao, QStringLiteral("Lançamentos atualizados: ") + QString::number(FSoma));
    Msg(ntmObservacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}

QString TVornDPTransferirLctoCtbContaCtb::FiltroChaveLcto()
{
    QDate inicial = npqPowerParam.Param(kDataIni).GetAsDate();
    QDate final_ = npqPowerParam.Param(kDataFim).GetAsDate();
    if (!inicial.isValid())
        inicial = Nutilproduto::TextoParaData(ExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL")));
    if (!final_.isValid())
        final_ = Nutilproduto::TextoParaData(ExternalVar(QStringLiteral("gDATALCTOCTB_MENORIGUAL")));
    QString filtro = QStringLiteral(" DATALCTOCTB >= ") + Nutil::ValorParaFiltro(inicial, QMetaType::QDate);
    if (final_.isValid() && (!inicial.isValid() || final_ > inicial))
        filtro += QStringLiteral(" and DATALCTOCTB <=") + Nutil::ValorParaFiltro(final_, QMetaType::QDate);
    return filtro;
}

void TVornDPTransferirLctoCtbContaCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    AplicarTransferir();
    // the entry-key lookup lists the entries of the dates typed in the form
    if (form)
        form->Eventos().SetOnFiltroLookup(QStringLiteral("pChaveLcto"), [this](const QString&, QString& filtro) {
            const QString datas = FiltroChaveLcto().trimmed();
            filtro = filtro.trimmed().isEmpty() ? datas : filtro + QStringLiteral(" and ") + datas;
        });
}
