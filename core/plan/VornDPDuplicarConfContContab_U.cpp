// Copy of one account's apportionment lines to many accounts, in one transaction.
#include "core/plan/VornDPDuplicarConfContContab_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"

#include <algorithm>

namespace {
// Copies the RATCENTROCUSTO lines of one account to the chosen accounts of the same company.
// ValidarDado parses the company and origin account into fields that the queries use without
// further checks, so it has to run before them. Executar then crosses each origin line with each
// destination row, and Copiar either inserts, reports a refusal or notes the pair in cdsErro. All
// of this shares one transaction, kept only when FTotal shows at least one insert, and Concluir
// reports once it has ended.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kOrigem = QStringLiteral("pContaCtbOrig");
const QString kDestino = QStringLiteral("pContaCtbDest");
const QString kAlterar = QStringLiteral("pAlterarPercentuais");
constexpr int kSintetica = 1;
} // namespace

TVornDPDuplicarConfContContab::TVornDPDuplicarConfContContab()
{
    CaptionProcesso = QStringLiteral("Duplicar Configurações de uma Conta contábil para diversas Contas Contábeis");
    Menu.categoria = QStringLiteral("01 Cadastros\\07 Centro de Custos");
    Menu.caption = CaptionProcesso;
    Menu.indice = 40;
    using T = TnTipoParam;
    // The overwrite option starts at 0, so existing destination lines are kept unless the user
    // asks otherwise.
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Texto).Requerido(),
        TnDefParam(kOrigem, QStringLiteral("Conta Contábil Origem"), T::Texto).Requerido().Dicionario(QStringLiteral("CONTACTB"))
            .Link(QStringLiteral("TVornDCRatCentroCusto"), QStringLiteral("CONTACTB"))
            .Hint(QStringLiteral("Informe uma conta contábil de origem, que esteja com configurações de percentuais.")),
        TnDefParam(kDestino, QStringLiteral("Contas Contábeis Destinos"), T::MultiSelecao).Requerido().MultiSelecao()
            .Dicionario(QStringLiteral("CONTACTB"))
            .Link(QStringLiteral("TVornDCPlanoEspecCC"), QStringLiteral("CodigoEmpresa;ContaCtb"))
            .EditLinkado(QStringLiteral("DescrConta"))
            .Hint(QStringLiteral("Informe as Contas Contábeis Destino que deseja duplicar as configurações da Conta Contábil Origem")),
        TnDefParam(kAlterar, QStringLiteral("Alterar Percentuais Existentes no Destino"), T::SimNao, QStringLiteral("0"))
            .Requerido().Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe se o processo deverá sobrepor ou não as configurações das contas de destino já existentes")),
    });
    SetMsgTreeExibir(true);
}

// Blank or non-numeric text is refused under the parameter at fault. The conversion sets ok anew
// each time, so one variable serves both checks.
void TVornDPDuplicarConfContContab::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    bool ok = false;
    FEmpresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toInt(&ok);
    if (!ok)
        throw EnParam(kEmpresa, QStringLiteral("Valor inválido para Codigo da Empresa"));
    FContaOrig = npqPowerParam.Param(kOrigem).GetAsString().trimmed().toLongLong(&ok);
    if (!ok)
        throw EnParam(kOrigem, QStringLiteral("Valor inválido para Conta Contábil Origem"));
}

std::vector<TVornDPDuplicarConfContContab::TLinha> TVornDPDuplicarConfContContab::LerOrigem()
{
    std::vector<TLinha> linhas;
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOCENTROCUSTO, PERCRATEIO from RATCENTROCUSTO "
                                                         "where CODIGOEMPRESA = :e and CONTACTB = :c order by CODIGOCENTROCUSTO"),
                                          {{QStringLiteral("e"), FEmpresa}, {QStringLiteral("c"), FContaOrig}});
    // The percentage stays in the QVariant the cursor gave, so Copiar binds it again without
    // converting it here.
    while (cur->Next())
        linhas.push_back({cur->Value(0).toString(), cur->Value(1)});
    return linhas;
}

// Gives the classifications that Copiar uses as prefixes. When the company has no PLESPECCENCUS
// rows the list is empty and no destination can be accepted.
QStringList TVornDPDuplicarConfContContab::ClassifDistribuicao()
{
    QStringList lista;
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select P.CLASSIFCONTA from PLESPECCENCUS D join PLANOESPEC P on "
                                                         "P.CODIGOEMPRESA = D.CODIGOEMPRESA and P.CONTACTB = D.CONTACTB "
                                                         "where D.CODIGOEMPRESA = :e"),
                                          {{QStringLiteral("e"), FEmpresa}});
    while (cur->Next())
        lista << cur->Value(0).toString().trimmed();
    return lista;
}

void TVornDPDuplicarConfContContab::ExcluirDestinos()
{
    QVariantMap params{{QStringLiteral("e"), FEmpresa}};
    const QString filtro = Nutilinclusao::FilterInterval(FDestinos, QStringLiteral("CONTACTB"), params);
    ConexaoHost().ExecuteDirect(QStringLiteral("delete from RATCENTROCUSTO where CODIGOEMPRESA = :e") + filtro, params);
}

// The left join gives one row for each existing line of an account, or a single row with a null
// cost centre when it has none. A null or zero percentage makes the flag 0. In overwrite mode this
// must run after ExcluirDestinos, so that the removed lines no longer appear as existing ones.
std::vector<TVornDPDuplicarConfContContab::TDestino> TVornDPDuplicarConfContContab::LerDestinos()
{
    QVariantMap params{{QStringLiteral("e"), FEmpresa}};
    const QString filtro = Nutilinclusao::FilterInterval(FDestinos, QStringLiteral("P.CONTACTB"), params);
    std::vector<TDestino> destinos;
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select P.CONTACTB, P.CLASSIFCONTA, P.TIPOCONTA, P.DESCRCONTA, case when R.PERCRATEIO <> 0 then 1 else 0 end, "
                       "R.CODIGOCENTROCUSTO "
                       "from PLANOESPEC P left join RATCENTROCUSTO R on R.CODIGOEMPRESA = P.CODIGOEMPRESA and R.CONTACTB = P.CONTACTB "
                       "where P.CODIGOEMPRESA = :e")
            + filtro + QStringLiteral(" order by P.CONTACTB, R.CODIGOCENTROCUSTO"),
        params);
    while (cur->Next())
        destinos.push_back({cur->Value(0).toLongLong(), cur->Value(1).toString().trimmed(), cur->Value(2).toInt(),
                            cur->Value(3).toString().trimmed(), cur->Value(4).toInt() == 1, cur->Value(5).toString()});
    return destinos;
}

void TVornDPDuplicarConfContContab::Copiar(const TLinha& linha, const TDestino& d, const QStringList& distribuicao)
{
    const QString conta = QStringLiteral("Conta (") + QString::number(d.conta) + QStringLiteral(") ") + d.descr;
    if (d.tipo == kSintetica) {
        MsgTree(ntmObservacao, conta + QStringLiteral(", Inválida. A Conta deve ser do tipo Análitica!"));
        return;
    }
    // An account is accepted when its classification begins with one from the distribution list:
    // an entry 1102 accepts 1102001 and refuses 1103001.
    const bool distribuida = std::any_of(distribuicao.cbegin(), distribuicao.cend(),
                                         [&](const QString& c) { return d.classif.startsWith(c); });
    if (!distribuida) {
        MsgTree(ntmObservacao, conta + QStringLiteral(", Inválida. A conta selecionada pertence a um grupo contábil que não faz parte "
                                                      "do relacionamento. Verifique a opção no menu Movimentos/Centro de Custos/"
                                                      "Relacionamento de Contas Contábeis X Centro de Custos!"));
        return;
    }
    if (!FAlterarPercentuais && d.temLinha) {
        // The key holds the destination's own cost centre, not the origin line's, and emplace
        // ignores a key already present. Two origin lines against an account with three non-zero
        // lines make six calls but only three entries.
        cdsErro.emplace(std::pair{d.conta, d.centro}, d.descr);
        return;
    }
    ConexaoHost().ExecuteDirect(QStringLiteral("insert into RATCENTROCUSTO (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO) "
                                               "values (:e, :c, :cc, :p)"),
                                {{QStringLiteral("e"), FEmpresa}, {QStringLiteral("c"), d.conta},
                                 {QStringLiteral("cc"), linha.centro.toLongLong()}, {QStringLiteral("p"), linha.percentual}});
    // Counts inserted lines, not accounts: three origin lines copied to four accounts without
    // lines give 12.
    ++FTotal;
}

void TVornDPDuplicarConfContContab::Concluir()
{
    // The map is ordered by account and then by cost centre text, so the messages for one account
    // come together.
    for (const auto& [chave, descr] : cdsErro)
        MsgTree(ntmObservacao, QStringLiteral("Conta (%1), Centro de Custo (%2), %3 não foi Alterada. Já existe Configuração para "
                                              "esta Conta. ")
                                   .arg(chave.first)
                                   .arg(chave.second, descr));
    if (FTotal > 0)
        MsgTree(ntmSucesso, QStringLiteral("Foram Duplicatados %1 Configurações!").arg(FTotal));
    else
        MsgTree(ntmInformacao, QStringLiteral("Não foi Duplicado Nenhuma Conta!"));
}

void TVornDPDuplicarConfContContab::Executar()
{
    TnDMPowerParam::Executar();
    FDestinos = npqPowerParam.Param(kDestino).GetAsString().trimmed();
    FAlterarPercentuais = npqPowerParam.Param(kAlterar).GetAsString().trimmed() == QLatin1String("1");
    FTotal = 0;
    // The total and the skipped pairs are cleared so that a second run on the same object does not
    // report those of the first.
    cdsErro.clear();
    SetProgressoTotal(5, QStringLiteral("Carregando Dados..."));
    // Read before anything is deleted: if the origin account is also among the destinations,
    // ExcluirDestinos removes its lines and only this copy in memory allows them to be inserted
    // again.
    const std::vector<TLinha> origem = LerOrigem();
    const QStringList distribuicao = ClassifDistribuicao();
    {
        // the old lines of the destinations go only with the copy that replaces them
        GuardaTransacao tr(ConexaoHost());
        // Without a selection there is nothing to limit the delete to, so it is not issued.
        if (FAlterarPercentuais && !FDestinos.isEmpty())
            ExcluirDestinos();
        const std::vector<TDestino> destinos = LerDestinos();
        SetProgressoTotal(qint64(destinos.size()), QStringLiteral("Duplicando Contas Destinos..."));
        for (const TLinha& linha : origem)
            for (const TDestino& d : destinos)
                Copiar(linha, d, distribuicao);
        // Rolling back when nothing was inserted brings back the lines that ExcluirDestinos
        // removed, for example when the origin has no lines or each destination was refused.
        if (FTotal > 0)
            tr.Commit();
        else
            tr.RollBack();
    }
    Concluir();
}
