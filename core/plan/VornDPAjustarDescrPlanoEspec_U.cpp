// Descriptions of person accounts from the persons' names.
#include "core/plan/VornDPAjustarDescrPlanoEspec_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

namespace {
// Rewrites the description of each customer and supplier account linked to the selected persons
// with the person's name. The run first loads persons, account links and companies into memory,
// then walks every loaded company against every loaded person and updates the accounts it finds
// one by one. Each account has its own transaction, so one failure neither undoes nor stops the
// others. Results go to a message tree whose company nodes are created on first use and kept in
// fields that each run resets.
const QString kPessoas = QStringLiteral("pPessoas");
// PLANOESPEC.DESCRCONTA holds 50 characters on both engines (SQLite would keep a longer text).
constexpr int kTamanhoDescricao = 50;
} // namespace

TVornDPAjustarDescrPlanoEspec::TVornDPAjustarDescrPlanoEspec()
{
    CaptionProcesso = QStringLiteral("Ajustar Pessoas x Plano de Contas Específico");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 200;
    Menu.separador = true;
    npqPowerParam.Add({
        TnDefParam(kPessoas, QStringLiteral("Fornecedores / Clientes"), TnTipoParam::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoPessoa")).MultiSelecao().Requerido(),
    });
    SetMsgTreeExibir(true);
}

// Fills the in-memory tables the main loop searches, so that loop needs no query to find a
// person's accounts. The person filter and its bound parameters are built once and shared by the
// three person queries, which works because each of those tables has a CODIGOPESSOA column.
void TVornDPAjustarDescrPlanoEspec::LerDados(TDados& d)
{
    TnDMConexao& con = ConexaoHost();
    QVariantMap params;
    const QString selecao = npqPowerParam.Param(kPessoas).GetAsString().trimmed();
    const QString filtroP = Nutilinclusao::FilterInterval(selecao, QStringLiteral("CODIGOPESSOA"), params);
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOPESSOA, NOMEPESSOA from PESSOA where 1 = 1") + filtroP
                                      + QStringLiteral(" order by CODIGOPESSOA"), params);
        while (c->Next())
            d.pessoas.push_back({c->Value(0).toInt(), c->Value(1).toString().trimmed()});
    }
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOGRUPESSOA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from GRUPESSOACONTACTB "
                                                 "where 1 = 1") + filtroP + QStringLiteral(" order by CODIGOGRUPESSOA, CODIGOPESSOA"),
                                  params);
        while (c->Next())
            d.reservasGrupo.insert({c->Value(0).toInt(), c->Value(1).toInt()}, {c->Value(2).toLongLong(), c->Value(3).toLongLong()});
    }
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESA, CODIGOPESSOA, CONTACTBCLI, CONTACTBFOR from PESSOACONTACTB "
                                                 "where 1 = 1") + filtroP + QStringLiteral(" order by CODIGOEMPRESA, CODIGOPESSOA"),
                                  params);
        while (c->Next())
            d.contasEmpresa.insert({c->Value(0).toInt(), c->Value(1).toInt()}, {c->Value(2).toLongLong(), c->Value(3).toLongLong()});
    }
    // The left join keeps companies without a CFGPLANOESPEC row; their null group reads as 0.
    // Companies whose USAGRUPESSOAPADRAO is null are left out of the run altogether.
    auto c = con.ExecuteQuery(QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA, G.USAGRUPESSOAPADRAO, C.CODIGOGRUPESSOA "
                                             "from EMPRESA E join CFGEMPRESAGEM G on G.CODIGOEMPRESA = E.CODIGOEMPRESA "
                                             "left join CFGPLANOESPEC C on C.CODIGOEMPRESA = E.CODIGOEMPRESA "
                                             "where G.USAGRUPESSOAPADRAO is not null order by E.CODIGOEMPRESA"));
    while (c->Next())
        d.empresas.push_back({c->Value(0).toInt(), c->Value(1).toString().trimmed(), c->Value(2).toInt() == 1, c->Value(3).toInt()});
}

// Creates the tree nodes lazily, so a company with nothing to report gets no node. Only the last
// company's node is remembered, which is enough because the caller finishes one company before
// starting the next.
TnNoMensagem TVornDPAjustarDescrPlanoEspec::NoEmpresa(const TEmpresa& e)
{
    if (FNoEmpresas == nmRaiz)
        FNoEmpresas = MsgTree(ntmSucesso, QStringLiteral("Empresas"));
    if (FEmpresaDoNo != e.codigo) {
        FNoEmpresa = MsgTree(ntmSucesso, QString::number(e.codigo) + QStringLiteral(" - ") + e.nome, FNoEmpresas);
        FEmpresaDoNo = e.codigo;
    }
    return FNoEmpresa;
}

// Returns true only when the description was changed and committed. Account 0 means the person has
// no account in that role and is passed over without a message.
bool TVornDPAjustarDescrPlanoEspec::AjustarConta(const TEmpresa& e, qint64 conta, const QString& nome)
{
    if (conta == 0)
        return false;
    TnDMConexao& con = ConexaoHost();
    const QString texto = QStringLiteral("Conta ") + QString::number(conta);
    try {
        // Checked before the transaction opens: a name of 50 characters passes, one of 51 throws
        // and is reported by the catch below.
        if (nome.size() > kTamanhoDescricao)
            throw Exception(QStringLiteral("o nome tem mais de %1 caracteres").arg(kTamanhoDescricao));
        GuardaTransacao tr(con);
        const int linhas = con.ExecuteDirect(QStringLiteral("update PLANOESPEC set DESCRCONTA = :d where CODIGOEMPRESA = :e and "
                                                            "CONTACTB = :c"),
                                             {{QStringLiteral("d"), nome}, {QStringLiteral("e"), e.codigo},
                                              {QStringLiteral("c"), conta}});
        // No matching row means the company's plan lacks this account; it leaves before the
        // commit, without a message, and counts as unchanged.
        if (linhas != 1)
            return false;
        MsgTree(ntmSucesso, texto + QStringLiteral(": Descrisão alterada para '") + nome + QStringLiteral("'"), NoEmpresa(e));
        tr.Commit();
        return true;
    } catch (const std::exception& erro) {
        // a failing account is reported and the others still run
        const TnNoMensagem no = NoEmpresa(e);
        MsgTree(ntmErro, texto + QStringLiteral(": Descrição não alterada para '") + nome + QStringLiteral("': ")
                             + QString::fromUtf8(erro.what()),
                no);
        GetMsgTreeLista()->SetarIconErro(no);
        return false;
    }
}

void TVornDPAjustarDescrPlanoEspec::Executar()
{
    TnDMPowerParam::Executar();
    // Node handles belong to a single run's tree, so they return to the root marker that NoEmpresa
    // takes as "not created yet".
    FNoEmpresas = FNoEmpresa = nmRaiz;
    FEmpresaDoNo = 0;
    TDados d;
    LerDados(d);
    bool alterou = false;
    SetProgressoTotal(qint64(d.empresas.size()));
    for (const TEmpresa& e : d.empresas) {
        IncProgressoTotal(QString::number(e.codigo) + QStringLiteral(" - ") + e.nome);
        if (Progresso())
            Progresso()->SetProgressoParcial(qint64(d.pessoas.size()));
        for (const TPessoa& p : d.pessoas) {
            if (Progresso())
                Progresso()->IncProgressoParcial(p.nome);
            // A cancelled run ends here without the closing message; accounts already committed
            // keep their new description.
            if (ProcessMessages())
                return;
            // The key's first part depends on the table: for person 120, a company 3 using group 7
            // looks up {7, 120} in the group's accounts, otherwise {3, 120} in its own.
            const auto& tabela = e.usaGrupo ? d.reservasGrupo : d.contasEmpresa;
            const auto it = tabela.constFind({e.usaGrupo ? e.grupo : e.codigo, p.codigo});
            if (it == tabela.cend())
                continue;
            const TContas contas = it.value();
            // The non-short-circuit |= matters: with || a changed customer account would keep the
            // supplier account from being processed.
            alterou |= AjustarConta(e, contas.cli, p.nome);
            alterou |= AjustarConta(e, contas.forn, p.nome);
        }
    }
    if (alterou)
        MsgTree(ntmSucesso, QStringLiteral("Concluído"));
    else
        MsgTree(ntmObservacao, QStringLiteral("Nenhum Registro foi Alterado com as Pessoas Selecionadas"));
}
