// Unlink and purge of a company's chart: every plan-dependent table emptied for the company and
// only for it, bank balances before their accounts, a refused delete rolling everything back and
// reported to the headless caller, the questions asked and not asked, and the invalid options.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPAlterarPlanoEspec_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/product/Woconsts_U.h"

#include <QDate>
#include <QDateTime>
#include <QScopeGuard>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// The tables a purged company must leave empty: the chart's registers and what hangs on the
// entries and the chart (bank balances are reached through the company's bank accounts).
const char* const kTabelas[] = {
    "LCTOCTB", "IMPLSALDOCTB", "ZERAMENTOGER", "SALDOCTB", "CONCBANCLCTO", "CONCBANCDEFCOMPL", "CONTAEXCLUIDA",
    "DEFPLANOESPEC", "RATCENTROCUSTO", "PLESPECCENCUS", "ORCAMENTOCTB", "ORCAMENTOGER", "PESSOACONTACTB",
    "PLESPGRHISTCTB", "PLESPINDICE", "PLESPINDICESEQ", "PLESPRECEITA", "PLESPRECEITASEQ", "PLESPREGRAAUDCTB",
    "PLESPREGRAAUDCTBSEQ", "PLANOESPECIDIOMA", "PLANOGRUPOEMPRELACESPEC", "CALCPLANOESPEC", "RELACAOEXTRATOLCTO",
    "LCTOCTBEXCLUIDO", "PATENCCONTACONTABIL", "BANCOCONTASALDO", "BANCOCONTA", "PLANOESPEC", "CFGPLANOESPEC",
    "CFGPLANOESPECPESSOA", "ZERAMENTOGERMOEDA", "ZERAMENTOCTBMOEDA",
    // rows of the same company the chart's purge must not leave behind
    "LCTOGER", "PLANOESPECDESCR", "PLANOESPECPLANOREFER", "PLANOESPECSUBCONTA", "PLANOESPECPLANOANTERIOR",
    "PLESPECCENCUSRELAC", "CFGVARIACAOCAMBIALESPEC", "TABLCTOCTBPROGESPEC", "TABLCTOCTBPROGESPECDET",
    "TABLCTOCTBPROGESPECCENCUSTO", "LCTOCTBPARTICIPANTE", "LCTOCTBEXTEMP"};

// Records the classes the purge refreshes.
class AlterarPlanoEspecEspiao : public TVornDPAlterarPlanoEspec
{
public:
    QStringList atualizadas;

protected:
    void AtualizarClasse(const QString& classe, int empresa) override
    {
        atualizadas << classe;
        TVornDPAlterarPlanoEspec::AtualizarClasse(classe, empresa);
    }
};

// Company 1 and company 2 hold one row in every table (company e writes e in every required
// column, so its account e, branch e, history e ...; bank account 10 + e); company 3 holds
// only its chart (no bank account). Company 1 follows standard plan 1.
class ManutencaoPlanoEspec : public BancoPlanoPadrao
{
protected:
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        for (int e : {2, 3})
            VornTestKit::SemearEmpresa(Con(), e);
        Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (1, 'PADRAO', 1, 99)");
        for (int e : {1, 2, 3})
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
                 {e, e == 1 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), QDate(2026, 1, 1), QDate(2026, 12, 31)});
        for (int e : {1, 2, 3})
            if (Valor("select count(*) from HISTORICOCTB where CODIGOHISTCTB = ?", {e}).toInt() == 0)
                Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB) values (?, 'HIST')", {e});
        for (int e : {1, 2})
            if (Valor("select count(*) from PESSOA where CODIGOPESSOA = ?", {e}).toInt() == 0)
                Pessoa(e, 1, QStringLiteral("0000000000%1").arg(e));
        // parents first: the purge's order backwards
        const auto registros = TVornDPAlterarPlanoEspec::RegistrosPlano();
        for (auto r = registros.rbegin(); r != registros.rend(); ++r)
            for (int e : {1, 2})
                Linha(r->tabela, e);
        Conta(3, 3, 2, "3");
    }
    // One row of `empresa` in `tabela` unless it has one already (the entries' balances).
    void Linha(const QString& tabela, int empresa)
    {
        if (Contar(tabela, empresa) == 0)
            LinhaMinima(tabela, QStringLiteral("CODIGOEMPRESA"), empresa, empresa);
    }
    int Contar(const QString& tabela, int empresa)
    {
        if (tabela == QLatin1String("BANCOCONTASALDO"))
            return Valor("select count(*) from BANCOCONTASALDO where CODIGOCONTABANCARIA = ?", {10 + empresa}).toInt();
        return Valor(QStringLiteral("select count(*) from %1 where CODIGOEMPRESA = ?").arg(tabela), {empresa}).toInt();
    }
    // The tables of kTabelas where `empresa` has rows.
    QStringList ComLinhas(int empresa)
    {
        QStringList l;
        for (const char* t : kTabelas)
            if (Contar(QString::fromLatin1(t), empresa) > 0)
                l << QString::fromLatin1(t);
        return l;
    }
    QStringList Todas()
    {
        QStringList l;
        for (const char* t : kTabelas)
            l << QString::fromLatin1(t);
        return l;
    }
    std::unique_ptr<AlterarPlanoEspecEspiao> Processo(const QString& tipo, const QString& empresa, bool importacao)
    {
        auto dp = std::make_unique<AlterarPlanoEspecEspiao>();
        dp->npqPowerParam.Param(QStringLiteral("pTipoProcesso")).SetAsString(tipo);
        dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(empresa);
        dp->SetEhImportacao(importacao);
        return dp;
    }
    QString Rodar(TnDMPowerParam& dp) { return Erro([&] { dp.Executar(); }); }
    QStringList Mensagens(TnDMPowerParam& dp, int tipo = -1)
    {
        QStringList l;
        for (const auto& m : dp.ListaMensagem().Itens())
            if (tipo < 0 || m.tipo == tipo)
                l << m.mensagem;
        return l;
    }
    // The count reported after the step of `caption`.
    QString Contagem(TnDMPowerParam& dp, const QString& caption)
    {
        const QStringList m = Mensagens(dp);
        const int i = m.indexOf(QStringLiteral("Limpando ") + caption + QStringLiteral("..."));
        return i >= 0 && i + 1 < m.size() ? m.at(i + 1) : QString();
    }
    size_t Perguntas() { return m_dialogos->Transcricao().size(); }
};

TEST_F(ManutencaoPlanoEspec, LimpezaImportacaoEsvaziaTudoDaEmpresa)
{
    ASSERT_EQ(ComLinhas(1), Todas());
    ASSERT_EQ(ComLinhas(2), Todas());
    const size_t perguntas = Perguntas();
    auto dp = Processo("2", "1", true);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(Perguntas(), perguntas);
    EXPECT_EQ(ComLinhas(1), QStringList());
    EXPECT_EQ(ComLinhas(2), Todas());
    EXPECT_EQ(dp->ErrosLimpeza(), 0);
    EXPECT_EQ(Mensagens(*dp, ntmErro), QStringList());
    EXPECT_EQ(Mensagens(*dp).last(), "Limpeza concluída com sucesso!");
    EXPECT_EQ(Contagem(*dp, "Conta Saldo"), "Foram excluídos 1 registros.");
    EXPECT_EQ(Contagem(*dp, "Plano de Contas Específico"), "Foram excluídos 1 registros.");
    // every class of every row, unknown names included, and nothing twice per row but its two cells
    for (const char* c : {"TVornDMLctoCtb", "TVornDCLctoCtb", "RiRivOVEdudorContaCtb", "nFpaDCLCTOCTBEXCLUIDO",
                          "nPatDMPATENCCONTACONTABIL", "VornDMBANCOCONTASALDO", "vornDMBANCOCONTA", "TVornDMCfgPlanoEspecPessoa",
                          "TVornDCPlanoEspec", "TVornDMZeramentoGer", "TVornDCOrcamentoGer"})
        EXPECT_TRUE(dp->atualizadas.contains(QString::fromLatin1(c))) << c;
    EXPECT_EQ(dp->atualizadas.count("TVornDMDefPlanoEspec"), 2);
    // the balances of the other company stay whole
    EXPECT_GT(Valor("select count(*) from SALDOCTBMENSAL where CODIGOEMPRESA = 2").toInt(), 0);
    EXPECT_EQ(Valor("select count(*) from SALDOCTBMENSAL where CODIGOEMPRESA = 1").toInt(), 0);
}

TEST_F(ManutencaoPlanoEspec, LimpezaComUsuarioPerguntaEOrdemDosBancos)
{
    // "Não" at the first question: nothing changes
    m_dialogos->Responder(1);
    auto dp = Processo("2", "1", false);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(ComLinhas(1), Todas());
    EXPECT_EQ(Mensagens(*dp), QStringList());

    // "Sim", then "Não" to the refresh
    m_dialogos->Responder(0);
    m_dialogos->Responder(1);
    dp = Processo("2", "1", false);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(ComLinhas(1), QStringList());
    EXPECT_EQ(dp->atualizadas, QStringList());
    const QStringList m = Mensagens(*dp);
    EXPECT_LT(m.indexOf("Limpando Conta Saldo..."), m.indexOf("Limpando Bancos para Conciliação..."));
    EXPECT_LT(m.indexOf("Limpando Configuração da Variação Cambial..."), m.indexOf("Limpando Plano de Contas Específico..."));
    EXPECT_LT(m.indexOf("Limpando Índices Plano Específico Sequência..."), m.indexOf("Limpando Índices Plano Específico..."));
    EXPECT_LT(m.indexOf("Limpando Lançamentos Gerenciais..."), m.indexOf("Limpando Lançamentos Contábeis..."));
    const auto& t = m_dialogos->Transcricao();
    ASSERT_GE(t.size(), 2u);
    EXPECT_TRUE(t.at(t.size() - 2).texto.contains(" Serão excluídos todos os lançamentos desta empresa.\r\n"));
    EXPECT_EQ(t.back().texto, "Deseja atualizar os cadastros e consultas agora?");

    // a company without bank accounts: both bank steps count 0
    m_dialogos->Responder(0);
    m_dialogos->Responder(0);
    dp = Processo("2", "3", false);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(Contagem(*dp, "Conta Saldo"), "Foram excluídos 0 registros.");
    EXPECT_EQ(Contagem(*dp, "Bancos para Conciliação"), "Foram excluídos 0 registros.");
    EXPECT_EQ(Contagem(*dp, "Plano de Contas Específico"), "Foram excluídos 1 registros.");
    EXPECT_FALSE(dp->atualizadas.isEmpty());
    EXPECT_EQ(ComLinhas(2), Todas());
}

TEST_F(ManutencaoPlanoEspec, DeleteRecusadoDesfazTudo)
{
    if (Con().EhSQLite()) {
        Exec("create trigger RECUSAR_PLESPINDICE before delete on PLESPINDICE begin select raise(abort, 'recusado'); end");
    } else {
        Exec("create function RECUSAR_PLESPINDICE() returns trigger language plpgsql as "
             "$$ begin raise exception 'recusado'; end $$");
        Exec("create trigger RECUSAR_PLESPINDICE before delete on PLESPINDICE for each row execute function "
             "RECUSAR_PLESPINDICE()");
    }
    // created by name, as the import does, with the class described as the library registers it
    Nutilform::nRegisterClass(Nutilform::ClassInfoDe<TVornDPAlterarPlanoEspec>(QStringLiteral("TVornDPAlterarPlanoEspec"),
                                                                              Nutilform::TnTipoClasse::Processo));
    const auto desregistrar = qScopeGuard([] { Nutilform::nUnRegisterClass(QStringLiteral("TVornDPAlterarPlanoEspec")); });
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TVornDPAlterarPlanoEspec")));
    ASSERT_TRUE(dm);
    auto* dp = static_cast<TVornDPAlterarPlanoEspec*>(dm.get());
    dp->npqPowerParam.Param(QStringLiteral("pTipoProcesso")).SetAsString("2");
    dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString("1");
    TnDM::SetRttiProperty(dp, QStringLiteral("EhImportacao"), true);
    const size_t perguntas = Perguntas();
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(Perguntas(), perguntas);
    EXPECT_EQ(ComLinhas(1), Todas());
    const QStringList erros = Mensagens(*dp, ntmErro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith("Erro durante a limpeza! Processo cancelado. \r")) << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains("recusado")) << erros.first().toStdString();
    EXPECT_FALSE(Mensagens(*dp).contains("Limpeza concluída com sucesso!"));
    EXPECT_EQ(TnDM::GetPropertyValue(dp, QStringLiteral("ErrosLimpeza")).toInt(), 1);
    if (!Con().EhSQLite())
        Exec("drop function RECUSAR_PLESPINDICE() cascade");
}

TEST_F(ManutencaoPlanoEspec, OpcoesInvalidasEDesvinculo)
{
    struct Caso { const char* tipo; const char* empresa; QString erro; };
    const Caso casos[] = {
        {"3", "1", "Opção de processamento inválida!"},
        {"", "1", "Opção de processamento inválida!"},
        {"x", "", "Opção de processamento inválida!"},
        {"1", "", Woconsts::VornSEmpresaFilialNaoSelecionado()},
        {"2", "0", Woconsts::VornSEmpresaFilialNaoSelecionado()},
    };
    for (const Caso& c : casos) {
        auto dp = Processo(c.tipo, c.empresa, true);
        EXPECT_EQ(Rodar(*dp), c.erro) << c.tipo << "/" << c.empresa;
    }
    EXPECT_EQ(ComLinhas(1), Todas());

    // unlink with a user: "Não" keeps the plan, "Sim" drops it
    m_dialogos->Responder(1);
    auto dp = Processo("1", "1", false);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(Valor("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = 1").toInt(), 1);
    EXPECT_EQ(Mensagens(*dp), QStringList());
    m_dialogos->Responder(0);
    dp = Processo("1", "1", false);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_TRUE(m_dialogos->Transcricao().back().texto.contains("\r\n"));
    EXPECT_TRUE(Valor("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = 1").isNull());
    EXPECT_EQ(Mensagens(*dp), QStringList{"Alteração concluída com sucesso!"});
    // import mode asks nothing; a company without a standard plan still ends with success
    const size_t perguntas = Perguntas();
    dp = Processo("1", "2", true);
    EXPECT_EQ(Rodar(*dp), "");
    EXPECT_EQ(Perguntas(), perguntas);
    EXPECT_EQ(Mensagens(*dp), QStringList{"Alteração concluída com sucesso!"});
    EXPECT_EQ(ComLinhas(1), Todas());
}
} // namespace
