// Copy of the closing configuration to other companies, one transaction per destination.
#include "core/plan/VornDPDuplicarCfgZeramentoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"

#include <vector>

namespace {

// Copies the origin's CFGZERAMENTOCTB row over that of each chosen company. Executar runs
// LerOrigem first because it leaves the counterpart account in FContraPartida, which
// ContraPartidaValida tests for each destination. The INSERT text is built once in FInsertSelect
// and run by Duplicar with other parameters for each company. Each destination has its own message
// node and transaction, so a refusal or database error there does not stop the loop or undo
// earlier copies.
const QString kOrigem = QStringLiteral("pCodigoEmpresa");
const QString kDestino = QStringLiteral("pEmpresaDestino");
const QString kTabela = QStringLiteral("CFGZERAMENTOCTB");
const QString kChave = QStringLiteral("CODIGOEMPRESA");
const QStringList kSimNao{QStringLiteral("Sim"), QStringLiteral("Não")};
const QString kNaoDuplicou = QStringLiteral("Não foi possível duplicar a configuração para esta empresa. ");

// The answer is compared with 0, the position of Sim in kSimNao; reordering that list would invert
// the meaning of both questions.
bool Confirmou(const QString& pergunta)
{
    return nMessageDlg(pergunta, TnTipoDlg::Confirmacao, kSimNao, 0) == 0;
}

bool Existe(const QString& sql, const QVariantMap& params)
{
    return ConexaoHost().ExecuteQuery(sql, params)->Next();
}

} // namespace

TVornDPDuplicarCfgZeramentoCtb::TVornDPDuplicarCfgZeramentoCtb()
{
    CaptionProcesso = QStringLiteral("Duplicar Configurações do Zeramento");
    Menu.categoria = QStringLiteral("05 Utilitários\\105 Zeramento");
    Menu.caption = CaptionProcesso;
    Menu.indice = 2;
    using T = TnTipoParam;
    // The destination parameter is not marked Requerido, so a blank value can reach LerDestinos,
    // where it stands for all companies.
    npqPowerParam.Add({
        TnDefParam(kOrigem, QStringLiteral("Empresa Origem"), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido()
            .Hint(QStringLiteral("Informe a empresa origem para cópia da configuração")),
        TnDefParam(kDestino, QStringLiteral("Empresas Destino"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa"))
            .MultiSelecao().Hint(QStringLiteral("Informe para quais empresas deve-se duplicar as configurações")),
    });
    SetMsgTreeExibir(true);
}

int TVornDPDuplicarCfgZeramentoCtb::LerOrigem()
{
    bool ok = false;
    const int origem = npqPowerParam.Param(kOrigem).GetAsString().trimmed().toInt(&ok);
    // Blank or non-numeric text clears ok, and a typed 0 is refused as well.
    if (!ok || origem == 0)
        throw EnParam(kOrigem, QStringLiteral("Código da empresa (origem) inválido!"));
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select CONTACTBCONPART from CFGZERAMENTOCTB where CODIGOEMPRESA = :e"),
                                          {{QStringLiteral("e"), origem}});
    if (!cur->Next())
        throw EnParam(kOrigem, QStringLiteral("Não existe configuração (origem) à ser duplicada!"));
    FContraPartida = cur->Value(0).toLongLong();
    return origem;
}

bool TVornDPDuplicarCfgZeramentoCtb::LerDestinos(std::vector<TEmpresa>& destinos)
{
    const QString selecao = npqPowerParam.Param(kDestino).GetAsString().trimmed();
    QVariantMap params;
    QString sql;
    if (!selecao.isEmpty()) {
        sql = QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA where 1 = 1")
            + Nutilinclusao::FilterInterval(selecao, kChave, params);
    } else {
        if (!Confirmou(QStringLiteral("O campo Empresa destino está em branco, deseja duplicar as configurações para todas as "
                                      "empresas?")))
            return false;
        // The blank selection offers only companies that have a CFGEMPRESACTB row, the table from
        // which the INSERT takes the destination code.
        sql = QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA from EMPRESA E where exists (select 1 from CFGEMPRESACTB C "
                             "where C.CODIGOEMPRESA = E.CODIGOEMPRESA)");
    }
    auto cur = ConexaoHost().ExecuteQuery(sql + QStringLiteral(" order by CODIGOEMPRESA"), params);
    while (cur->Next())
        destinos.push_back({cur->Value(0).toInt(), cur->Value(1).toString().trimmed()});
    return true;
}

QString TVornDPDuplicarCfgZeramentoCtb::MontarInsertSelect()
{
    QStringList destino{kChave};
    QStringList origem{QStringLiteral("E.CODIGOEMPRESA")};
    // The condition is never true, so the query returns no rows and serves only to give the column
    // names.
    const QStringList colunas =
        ConexaoHost().ExecuteQuery(QStringLiteral("select * from CFGZERAMENTOCTB where 1 = 0"))->FieldNames();
    for (const QString& coluna : colunas) {
        // The key already heads both lists, taken from E; copying it from Z would write the
        // origin's code into the new row.
        if (coluna.compare(kChave, Qt::CaseInsensitive) == 0)
            continue;
        // Column names become part of the SQL text, where a bind parameter cannot stand, so each
        // one goes through the identifier check.
        Nutildb::ValidarIdentificador(coluna);
        destino << coluna;
        origem << QStringLiteral("Z.") + coluna;
    }
    // With the columns CODIGOEMPRESA and CONTACTBCONPART this gives "(CODIGOEMPRESA,
    // CONTACTBCONPART) select E.CODIGOEMPRESA, Z.CONTACTBCONPART". The lists must stay in step,
    // since values are matched to columns by position.
    return QStringLiteral("insert into CFGZERAMENTOCTB (%1) select %2 from CFGEMPRESACTB E, CFGZERAMENTOCTB Z "
                          "where E.CODIGOEMPRESA = :pCodigoEmpresaDestino and Z.CODIGOEMPRESA = :pCodigoEmpresa")
        .arg(destino.join(QStringLiteral(", ")), origem.join(QStringLiteral(", ")));
}

// Runs two lookups and stops at the first refusal, so an account that is both disabled and absent
// from the plan is reported only as disabled.
bool TVornDPDuplicarCfgZeramentoCtb::ContraPartidaValida(int destino, TnNoMensagem no)
{
    const QVariantMap params{{QStringLiteral("e"), destino}, {QStringLiteral("c"), FContraPartida}};
    const QString conta = QString::number(FContraPartida);
    if (Existe(QStringLiteral("select 1 from CONTAEXCLUIDA where CODIGOEMPRESA = :e and CONTACTB = :c"), params)) {
        MsgTree(ntmErro, kNaoDuplicou + QStringLiteral("A conta ") + conta + QStringLiteral(" está desativada para a empresa de destino. "),
                no);
        return false;
    }
    if (!Existe(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"), params)) {
        MsgTree(ntmErro,
                kNaoDuplicou + QStringLiteral("A conta ") + conta
                    + QStringLiteral(" não está cadastrada no Plano Específico para a empresa de destino. "),
                no);
        return false;
    }
    return true;
}

void TVornDPDuplicarCfgZeramentoCtb::Duplicar(const TEmpresa& destino, TnNoMensagem no)
{
    TnDMConexao& con = ConexaoHost();
    try {
        // the old row goes only when the copy takes its place
        GuardaTransacao tr(con);
        // Here pCodigoEmpresa is bound to the destination, while in the INSERT below the same name
        // is bound to the origin. Swapping the values would delete the row that is to be copied.
        con.ExecuteDirect(QStringLiteral("delete from CFGZERAMENTOCTB where CODIGOEMPRESA = :pCodigoEmpresa"),
                          {{QStringLiteral("pCodigoEmpresa"), destino.codigo}});
        con.ExecuteDirect(FInsertSelect, {{QStringLiteral("pCodigoEmpresa"), FOrigem},
                                          {QStringLiteral("pCodigoEmpresaDestino"), destino.codigo}});
        tr.Commit();
        MsgTree(ntmSucesso, QStringLiteral("Duplicação da configuração do zeramento com sucesso!"), no);
    } catch (const std::exception& e) {
        // The error ends here as a message under the company's node and is not thrown again, so
        // Executar goes on to the next destination.
        MsgTree(ntmErro, kNaoDuplicou + QString::fromUtf8(e.what()), no);
        GetMsgTreeLista()->SetarIconErro(no);
    }
}

void TVornDPDuplicarCfgZeramentoCtb::Executar()
{
    TnDMPowerParam::Executar();
    if (!Confirmou(QStringLiteral("Deseja realmente duplicar as configurações para estas empresas?")))
        return;
    FOrigem = LerOrigem();
    std::vector<TEmpresa> destinos;
    if (!LerDestinos(destinos))
        return;
    FInsertSelect = MontarInsertSelect();
    SetProgressoTotal(qint64(destinos.size()));
    for (const TEmpresa& destino : destinos) {
        // Code 37 is shown as 0037. The name is substituted last, so a percent sign in it is not
        // taken for a place marker.
        const TnNoMensagem no = MsgTree(ntmSucesso, QStringLiteral("Empresa: %1 - %2")
                                                        .arg(destino.codigo, 4, 10, QLatin1Char('0'))
                                                        .arg(destino.nome));
        // The origin may be among the selected companies and must be skipped, because Duplicar
        // deletes the destination's row before selecting the origin's. With origin 5 and
        // destinations 3, 5 and 8, company 5 gets a node but no copy.
        if (destino.codigo == FOrigem || !ContraPartidaValida(destino.codigo, no))
            continue;
        IncProgressoTotal(destino.nome);
        Duplicar(destino, no);
    }
}
