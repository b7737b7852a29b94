// Clearing of the transaction numbers of the selected entries.
#include "core/processing/VornDPLimparTransCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/NUtilSPEDContabil_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Vornstransacao_U.h"

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kInicial = QStringLiteral("pDataInicial");
const QString kFinal = QStringLiteral("pDataFinal");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kOrigem = QStringLiteral("pCodigoOrigLctoCtb");
const QString kUsuario = QStringLiteral("pCodigoUsuario");
const QString kTransCtb = QStringLiteral("pTransCtb");
} // namespace

namespace VornTransCtb {

void PrepararMenu(TnMenuClasse& menu, QString& captionProcesso, const QString& caption, int indice)
{
    menu.categoria = QStringLiteral("01 Utilitários\\150 ECD - SPED Contábil");
    menu.caption = caption;
    menu.indice = indice;
    menu.controlaDireito = false;
    captionProcesso = caption;
}

void AdicionarParametros(TnpqPowerParam& params, const QString& dicionarioData, const QString& hintInicial,
                         const QString& hintFinal)
{
    using T = TnTipoParam;
    params.Add({
        TnDefParam(kEmpresa, QString(), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(kInicial, QStringLiteral("Data Inicial"), T::Data).Dicionario(dicionarioData).Requerido().Hint(hintInicial),
        TnDefParam(kFinal, QStringLiteral("Data Final"), T::Data).Dicionario(dicionarioData).Requerido().Hint(hintFinal),
    });
}

TnPeriodo LerPeriodo(TnpqPowerParam& params)
{
    bool inteiro = false;
    TnPeriodo p;
    p.empresa = params.Param(kEmpresa).GetAsString().trimmed().toLongLong(&inteiro);
    if (!inteiro)
        throw EnParam(kEmpresa, QStringLiteral("Valor inválido para Codigo da Empresa"));
    p.inicial = params.Param(kInicial).GetAsDate();
    if (!p.inicial.isValid())
        throw EnParam(kInicial, QStringLiteral("Valor inválido para Data Inicial"));
    p.final_ = params.Param(kFinal).GetAsDate();
    if (!p.final_.isValid())
        throw EnParam(kFinal, QStringLiteral("Valor inválido para Data Final"));
    return p;
}

bool Confirmar(const QString& texto)
{
    return nMessageDlg(texto, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}) == 0;
}

} // namespace VornTransCtb

TVornDPLimparTransCtb::TVornDPLimparTransCtb()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Limpar Transações Contábeis"), 20);
    SetMsgExibir(true);
    VornTransCtb::AdicionarParametros(npqPowerParam, QStringLiteral("DICDATA"));
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(kOrigem, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(kUsuario, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoUsuario")).MultiSelecao(),
        TnDefParam(kTransCtb, QStringLiteral("Transação"), T::Inteiro).Dicionario(QStringLiteral("TRANSCTB")),
    });
}

void TVornDPLimparTransCtb::ValidarDado()
{
    VornTransCtb::LerPeriodo(npqPowerParam);
    TnDMPowerParam::ValidarDado();
}

bool TVornDPLimparTransCtb::EntregaECD() const
{
    if (FDataFinal < FDataInicial)
        return false;
    TnUtilSPEDContabil& sped = ControleSPEDContabil();
    sped.SetCodigoEmpresa(int(FCodigoEmpresa));
    sped.SetDataFinal(FDataFinal);
    return sped.GetEhOpSPEDCtb();
}

void TVornDPLimparTransCtb::Executar()
{
    TnDMPowerParam::Executar();
    const VornTransCtb::TnPeriodo periodo = VornTransCtb::LerPeriodo(npqPowerParam);
    FCodigoEmpresa = periodo.empresa;
    FDataInicial = periodo.inicial;
    FDataFinal = periodo.final_;
    // Only where the user may post: a closed period keeps its transactions.
    const QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(int(FCodigoEmpresa), FDataInicial, FDataFinal);
    if (!fora.isEmpty())
        throw EnParam(kInicial, fora);
    QString pergunta = QStringLiteral(
        "Este processo apagará todas as transações que são compreendidas pelo filtro informado, sendo que os "
        "devidos lançamentos ficarão sem transação!\r\nTem certeza que deseja efetuar a limpeza?");
    if (EntregaECD())
        pergunta = QStringLiteral("Atenção: a empresa entrega a ECD (SPED Contábil) neste período e o arquivo agrupa os "
                                  "lançamentos por estas transações!\r\n")
            + pergunta;
    if (!VornTransCtb::Confirmar(pergunta))
        return;

    QVariantMap params{{QStringLiteral("pCodigoEmpresa"), FCodigoEmpresa},
                       {QStringLiteral("pDataInicial"), FDataInicial},
                       {QStringLiteral("pDataFinal"), FDataFinal}};
    QString sql = QStringLiteral("update LCTOCTB set TRANSCTB = null where CODIGOEMPRESA = :pCodigoEmpresa "
                                 "and DATALCTOCTB between :pDataInicial and :pDataFinal");
    sql += FiltroInclusion(QStringLiteral("CODIGOESTAB"), npqPowerParam.Param(kEstab).GetAsString().trimmed(), params);
    sql += FiltroInclusion(QStringLiteral("CODIGOORIGLCTOCTB"), npqPowerParam.Param(kOrigem).GetAsString().trimmed(),
                           params);
    sql += FiltroInclusion(QStringLiteral("CODIGOUSUARIO"), npqPowerParam.Param(kUsuario).GetAsString().trimmed(),
                           params);
    const TnParam& trans = npqPowerParam.Param(kTransCtb);
    if (!trans.IsEmpty())
        sql += FiltroIgual(QStringLiteral("TRANSCTB"), trans.GetAsInt64(), params);

    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(2);
    progresso->SetTextoTotal(QStringLiteral("Limpando transações contábeis..."));
    TnDMConexao& con = ConexaoHost();
    try {
        con.StartTransaction(1);
        const int alterados = con.ExecuteDirect(sql, params);
        con.Commit(1);
        Msg(ntmSucesso, QStringLiteral("Registros alterados: ") + QString::number(alterados));
    } catch (const std::exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        Msg(ntmErro, QStringLiteral("Problema ao limpar as transações contábeis: ") + QString::fromUtf8(e.what()));
    }
    progresso->SetProgressoVisivel(0);
    Vornsfuncoes_u::ReduzirTransacao(con, FCodigoEmpresa);
}
