// Sending of descriptions, chart masks and company chart to the small-business product.
#include "core/processing/VornDPWZTEnviarHistPlaEspec_U.h"

#include "core/processing/VornWZTTabelaProduto_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/product/Nutilwzt_U.h"

#include <QDateTime>

namespace {

const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kEstab = QStringLiteral("pCodigoEstab");

using VornWZT::TnColuna;

// Descriptions: every HISTORICOCTB row.
const QList<TnColuna> kHistoricos{
    {QStringLiteral("CD_HISTORICO"), ftInteger, 0, QStringLiteral("CODIGOHISTCTB")},
    {QStringLiteral("CD_USUARIO"), ftInteger, 0, {}, 0},
    {QStringLiteral("CD_USUARIOAT"), ftInteger, 0, {}, 0},
    {QStringLiteral("DS_HISTORICO"), ftString, 100, QStringLiteral("DESCRHISTCTB")},
    {QStringLiteral("DT_CADASTRO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
    {QStringLiteral("DT_ATUALIZACAO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
    {QStringLiteral("X_REGISTRO_EXCLUIDO"), ftString, 5, {}, QStringLiteral("False")},
};

// The company chart.
const QList<TnColuna> kPlano{
    {QStringLiteral("CD_CONTA"), ftLargeint, 0, QStringLiteral("CONTACTB")},
    {QStringLiteral("CD_USUARIO"), ftInteger, 0, {}, 0},
    {QStringLiteral("CD_USUARIOAT"), ftInteger, 0, {}, 0},
    {QStringLiteral("DS_CONTA"), ftString, 50, QStringLiteral("DESCRCONTA")},
    {QStringLiteral("DS_CLASSIFICACAO"), ftString, 30, QStringLiteral("CLASSIFCONTA")},
    {QStringLiteral("CD_TIPO_CONTA"), ftInteger, 0, QStringLiteral("TIPOCONTA")},
    {QStringLiteral("CD_NATUREZA_SALDO"), ftInteger, 0, QStringLiteral("NATURSALDO")},
    {QStringLiteral("CD_MODALIDADE_CONTA"), ftInteger, 0, {}, 0},
    {QStringLiteral("DT_CADASTRO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
    {QStringLiteral("DT_ATUALIZACAO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
    {QStringLiteral("X_REGISTRO_EXCLUIDO"), ftString, 5, {}, QStringLiteral("False")},
};

// One mask row per group g: its nature, type and mask columns of CFGPLANOESPEC.
QList<TnColuna> ColunasMascara(int g)
{
    const QString n = QString::number(g);
    return {
        {QStringLiteral("NR_GRUPO"), ftInteger, 0, {}, g},
        {QStringLiteral("NR_NATUREZA"), ftInteger, 0, QStringLiteral("NATURGRUPO") + n},
        {QStringLiteral("NR_TIPO"), ftInteger, 0, QStringLiteral("TIPOGRUPO") + n},
        {QStringLiteral("DS_MASCARA"), ftString, 30, QStringLiteral("MASCGRUPO") + n},
        {QStringLiteral("NR_CLASSIFICACAO"), ftInteger, 0, {}, 1},
        {QStringLiteral("CD_USUARIO"), ftInteger, 0, {}, 0},
        {QStringLiteral("CD_USUARIOAT"), ftInteger, 0, {}, 0},
        {QStringLiteral("DT_CADASTRO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
        {QStringLiteral("DT_ATUALIZACAO"), ftTimeStamp, 0, {}, VornWZT::kAgora},
    };
}

} // namespace

TVornDPWZTEnviarHistPlaEspec::TVornDPWZTEnviarHistPlaEspec()
{
    CaptionProcesso = QStringLiteral("Enviar Histórico e Plano de Contas");
    Menu.categoria = QStringLiteral("150 Arquivos\\100 Orvane\\200 -Pequenas Empresas");
    Menu.caption = QStringLiteral("Enviar Histórico e Plano de Contas");
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao().Requerido(),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOESTAB")).MultiSelecao(),
    });
    SetMsgTreeExibir(true);
}

QList<TVornDPWZTEnviarHistPlaEspec::TnEstab> TVornDPWZTEnviarHistPlaEspec::Estabelecimentos(const QString& empresas,
                                                                                          const QString& estabs)
{
    QVariantMap params;
    QStringList condicoes;
    for (const QString& c : {Nutilinclusao::FilterInterval(empresas, QStringLiteral("CODIGOEMPRESA"), params, false),
                             Nutilinclusao::FilterInterval(estabs, QStringLiteral("CODIGOESTAB"), params, false)})
        if (!c.isEmpty())
            condicoes << c;
    QString sql = QStringLiteral("select CodigoEmpresa, CodigoEstab, INSCRFEDERAL from Estab");
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" where ") + condicoes.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by 1, 2");
    QList<TnEstab> lista;
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    while (c->Next())
        lista.append({c->Value(0).toInt(), c->Value(1).toInt(), c->Value(2).toString().trimmed()});
    return lista;
}

void TVornDPWZTEnviarHistPlaEspec::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* prog = CriarProgresso(this);
    const QList<TnEstab> estabs = Estabelecimentos(npqPowerParam.Param(kEmpresa).GetAsString().trimmed(),
                                                   npqPowerParam.Param(kEstab).GetAsString().trimmed());
    prog->SetProgressoTotal(estabs.size());
    for (const TnEstab& e : estabs) {
        const QString titulo = QStringLiteral("Empresa: ") + e.InscrFederal;
        prog->IncProgressoTotal(titulo);
        const TnNoMensagem no = MsgTree(ntmSucesso, titulo);
        EnviarDados(e);
        if (!FStrErro.isEmpty())
            MsgTree(ntmErro, FStrErro.join(QStringLiteral("\r\n")), no);
        MsgTree(ntmSucesso, QStringLiteral("Foram enviados %1 registros de Histórico.").arg(FQtdHistorico), no);
        MsgTree(ntmSucesso, QStringLiteral("Foram enviados %1 registros de Configuração.").arg(FQtdMascara), no);
        MsgTree(ntmSucesso, QStringLiteral("Foram enviados %1 registros de Plano de Contas.").arg(FQtdPlano), no);
        FStrErro.clear();
    }
}

void TVornDPWZTEnviarHistPlaEspec::EnviarDados(const TnEstab& estab)
{
    TnGerenteWZT gerente;
    gerente.Limpar();
    gerente.SetCodigoEmpresa(estab.CodigoEmpresa);
    gerente.SetCodigoEstab(estab.CodigoEstab);
    gerente.SetINSCRFEDERAL(estab.InscrFederal);
    TnDMConexao& destino = gerente.Conn();
    const QVariantMap empresa{{QStringLiteral("pCodigoEmpresa"), estab.CodigoEmpresa}};
    const QDateTime agora = QDateTime::currentDateTime();

    VornWZT::TnTabelaProduto historicos(kHistoricos, agora);
    historicos.Ler(QStringLiteral("select CODIGOHISTCTB, DESCRHISTCTB from HISTORICOCTB order by CODIGOHISTCTB"), {});
    FQtdHistorico = historicos.Gravar(destino, QStringLiteral("TBL_FINANCEIRO_TRANSACAO_HISTORICOS"),
                                      QStringLiteral("CD_HISTORICO"), {}, FStrErro);

    VornWZT::TnTabelaProduto mascaras(ColunasMascara(1), agora);
    for (int g = 1; g <= 9; ++g)
        mascaras.Ler(QStringLiteral("select * from CFGPLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa"), empresa,
                     ColunasMascara(g));
    FQtdMascara = mascaras.Gravar(destino, QStringLiteral("TBL_FINANCEIRO_TRANSACAO_CONFIGURACOES_MASCARAS"),
                                  QStringLiteral("NR_GRUPO;NR_CLASSIFICACAO"), {QStringLiteral("CD_MODALIDADE_CONTA")},
                                  FStrErro);

    VornWZT::TnTabelaProduto plano(kPlano, agora);
    plano.Ler(QStringLiteral("select CONTACTB, DESCRCONTA, CLASSIFCONTA, TIPOCONTA, NATURSALDO from PLANOESPEC "
                             "where CODIGOEMPRESA = :pCodigoEmpresa order by CONTACTB"),
              empresa);
    FQtdPlano = plano.Gravar(destino, QStringLiteral("TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA"), QStringLiteral("CD_CONTA"),
                             {QStringLiteral("CD_MODALIDADE_CONTA")}, FStrErro);
}
