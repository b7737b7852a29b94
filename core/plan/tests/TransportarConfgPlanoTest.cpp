// Transport and synchronisation of a plan's registers (history groups, audit rules, indices,
// revenues, definitions) between standard plans and companies: what the destination has is kept,
// a synchronisation empties only the destination, the selection is switched and set back.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDPTransportarConfgPlanoConta_U.h"
#include "core/plan/VornRegistroCadastrosGemeos_U.h"
#include "core/plan/WoconstsTransportarConfg_U.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDate>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;

namespace {
// Standard plans 1, 2 and 3; companies 1 and 10 follow plan 1, company 4 plan 2.
//   plan 1: rule 5 (lines 1, 2), index 6 (line 1), revenue 8 (line 1), history groups 11/1 and 12/1,
//           definition 150/1       company 1: rule 9 (line 1), index 6 (line 1), revenue 8 (line 1)
//   plan 2: rule 5, index 7, revenue 7, history group 11/1       plan 3: rule 5, index 7
//   company 10: rule 5 "PROPRIA" with line 1, history group 11/1
//   company 4: its own rule 3, index 3, revenue 3 (each with line 1)
class TransportarConfgPlano : public BancoPlanoPadrao
{
protected:
    // The library is registered and started once the base fixture has its database and before any
    // process runs. The rows are chosen so that origin and destination share some codes and differ
    // in others, which lets the tests tell a kept row from a copied one.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        RegistrarCadastrosGemeos(m_biblioteca);
        m_biblioteca.Iniciar();
        for (int p : {1, 2, 3})
            Exec("insert into CFGPLANOPADRAO (CODIGOPADRAO, DESCRPLANO, CONTAINICIAL, CONTAFINAL) values (?, 'P', 1, 99)", {p});
        // Ties each company to its standard plan. Company 1 is not seeded here and gets only its
        // accounting configuration row.
        for (auto [empresa, plano] : {std::pair{1, 1}, {10, 1}, {4, 2}}) {
            if (empresa != 1)
                VornTestKit::SemearEmpresa(Con(), empresa);
            Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (?, ?, ?, ?)",
                 {empresa, plano, QDate(2026, 1, 1), QDate(2026, 12, 31)});
        }
        Exec("insert into GRUAUDITORIA (CODIGOGRUAUDITORIA, DESCRGRUAUDITORIA) values (1, 'GRUPO')");
        Exec("insert into GRURECEITA (CODIGOGRURECEITA, DESCRGRURECEITA) values (1, 'GRUPO')");
        Padrao(1, 5, 6, 8, 2);
        Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 11, 1), (1, 12, 1), (2, 11, 1)");
        Exec("insert into DEFPLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CODIGOHISTCTBDEB, CODIGOHISTCTBCRED) "
             "values (1, 150, 1, 3, 4)");
        Padrao(2, 5, 7, 7, 1);
        // The 0 leaves plan 3 without a revenue.
        Padrao(3, 5, 7, 0, 1);
        Empresa(1, 9, 6, 8, 0);
        // These rows carry origin mark 2, the same mark that rows copied from another company
        // receive, so after a synchronisation it is the code, 3 against 9, 6 or 8, that tells old
        // from new.
        Empresa(4, 3, 3, 3, 2);
        Exec("insert into PLESPREGRAAUDCTB (CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, CODIGOGRUAUDITORIA, ORIGEMDADO) "
             "values (10, 5, 'PROPRIA', 1, 3)");
        Exec("insert into PLESPREGRAAUDCTBSEQ (CODIGOEMPRESA, CODIGOREGRAAUDCTB, SEQ, TIPOREGRAAUDCTB, CONTACTB, TIPOSALDO, "
             "OPERACAO) values (10, 5, 1, 1, 40, 1, 1)");
        Exec("insert into PLESPGRHISTCTB (CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB) values (10, 11, 1)");
        Conta(10, 150, 2, QStringLiteral("1.1.01"));   // a company definition: an own analytic account
    }
    // Undoes SetUp in reverse: the data modules go first, then the library that registered their
    // classes, and the database last.
    void TearDown() override
    {
        Nutilform::DestruirTodosDM();
        m_biblioteca.Finalizar();
        BancoPlanoPadrao::TearDown();
    }
    // A standard plan's rule, index and revenue (0: none) with `linhas` lines each.
    void Padrao(int plano, int regra, int indice, int receita, int linhas)
    {
        Exec("insert into PLPADREGRAAUDCTB (CODIGOPADRAO, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, CODIGOGRUAUDITORIA) "
             "values (?, ?, 'REGRA', 1)", {plano, regra});
        Exec("insert into PLPADINDICE (CODIGOPADRAO, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL) "
             "values (?, ?, 'INDICE', 1, 2)", {plano, indice});
        if (receita)
            Exec("insert into PLPADRECEITA (CODIGOPADRAO, CODIGORECEITA, DESCRRECEITA, CODIGOGRURECEITA) values (?, ?, 'REC', 1)",
                 {plano, receita});
        for (int seq = 1; seq <= linhas; ++seq) {
            Exec("insert into PLPADREGRAAUDCTBSEQ (CODIGOPADRAO, CODIGOREGRAAUDCTB, SEQ, TIPOREGRAAUDCTB, CONTACTB, TIPOSALDO, "
                 "OPERACAO) values (?, ?, ?, 1, ?, 1, 1)", {plano, regra, seq, 10 + seq});
            if (seq == 1) {
                Exec("insert into PLPADINDICESEQ (CODIGOPADRAO, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, TIPOSALDO, OPERACAO) "
                     "values (?, ?, 1, 1, 11, 1, 1)", {plano, indice});
                if (receita)
                    Exec("insert into PLPADRECEITASEQ (CODIGOPADRAO, CODIGORECEITA, SEQ, CONTACTB, TIPOSALDO, OPERACAO) "
                         "values (?, ?, 1, 11, 1, 1)", {plano, receita});
            }
        }
    }
    // Unlike Padrao, gives each of the three registers exactly one line, on account 11, and writes
    // `origem` as the origin mark of their head rows. The revenue is not optional here.
    void Empresa(int empresa, int regra, int indice, int receita, int origem)
    {
        Exec("insert into PLESPREGRAAUDCTB (CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, CODIGOGRUAUDITORIA, ORIGEMDADO) "
             "values (?, ?, 'REGRA', 1, ?)", {empresa, regra, origem});
        Exec("insert into PLESPREGRAAUDCTBSEQ (CODIGOEMPRESA, CODIGOREGRAAUDCTB, SEQ, TIPOREGRAAUDCTB, CONTACTB, TIPOSALDO, "
             "OPERACAO) values (?, ?, 1, 1, 11, 1, 1)", {empresa, regra});
        Exec("insert into PLESPINDICE (CODIGOEMPRESA, CODIGOINDICE, DESCRINDICE, TIPORESULTADO, NUMERODECIMAL, ORIGEMDADO) "
             "values (?, ?, 'INDICE', 1, 2, ?)", {empresa, indice, origem});
        Exec("insert into PLESPINDICESEQ (CODIGOEMPRESA, CODIGOINDICE, SEQ, TIPOINDICE, CONTACTB, TIPOSALDO, OPERACAO) "
             "values (?, ?, 1, 1, 11, 1, 1)", {empresa, indice});
        Exec("insert into PLESPRECEITA (CODIGOEMPRESA, CODIGORECEITA, DESCRRECEITA, CODIGOGRURECEITA, ORIGEMDADO) "
             "values (?, ?, 'REC', 1, ?)", {empresa, receita, origem});
        Exec("insert into PLESPRECEITASEQ (CODIGOEMPRESA, CODIGORECEITA, SEQ, CONTACTB, TIPOSALDO, OPERACAO) "
             "values (?, ?, 1, 11, 1, 1)", {empresa, receita});
    }
    // Runs with "Sim" (or `resposta`); the error ("" when none) and the messages.
    QString Rodar(const std::vector<std::pair<QString, QString>>& params, QString* msgs, int resposta = 0)
    {
        // The answer is queued before the run because the process asks while it executes; 0
        // confirms and 1 declines.
        m_dialogos->Responder(resposta);
        TVornDPTransportarConfgPlanoConta dp;
        // Only the parameters listed are set, as text; one left out, such as pTipoProcesso in some
        // calls below, keeps the value the process gives it.
        for (const auto& [alias, valor] : params)
            dp.npqPowerParam.Param(alias).SetAsString(valor);
        // An exception becomes text here, so the messages gathered before a failure are still
        // collected below.
        const QString erro = Erro([&] { ExecutarProcesso(dp, false); });
        QStringList l;
        // The closing message is dropped so that a test can compare the rest exactly. Each message
        // becomes its kind, a blank and its text, joined by "|", so a message text must not
        // contain that character itself.
        for (const auto& m : dp.ListaMensagem().Itens())
            if (!m.mensagem.startsWith(QStringLiteral("Operação concluída")))
                l << QStringLiteral("%1 %2").arg(m.tipo).arg(m.mensagem);
        *msgs = l.join(QLatin1Char('|'));
        return erro;
    }
    // Messages of kind 0 (error) and 2 (warning).
    static QStringList Falhas(const QString& msgs)
    {
        QStringList l;
        // Skipping empty parts makes a run without messages give an empty list instead of one
        // blank entry. The blank after the digit keeps a kind such as 20 from counting as 2.
        for (const QString& m : msgs.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (m.startsWith(QLatin1String("0 ")) || m.startsWith(QLatin1String("2 ")))
                l << m;
        return l;
    }
    // The company in the global selection. The tests start with 1 and expect 1 after a run, also
    // when the destination was another company or the run failed.
    static int Selecionada() { return SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt(); }

    // A member, so that it lives through the whole test; SetUp starts it and TearDown finishes it.
    TnBiblioteca m_biblioteca{QStringLiteral("TesteTransportarConfg")};
};

// Builds an expected message in the form Rodar produces, for example "2 " followed by the
// warning's text. Without `msg` the text is used as it stands and does not pass through Format.
QString M(int tipo, const QString& texto, const QString& msg = QString())
{
    return QStringLiteral("%1 %2").arg(tipo).arg(msg.isEmpty() ? texto : Format(texto, {msg}));
}

// In the expected results the columns are separated by "," and the rows by ";", and a null reads
// "-". The fixed order by company and code is what makes the text comparable.
const char* const kRegras = "select CODIGOEMPRESA, CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB, ORIGEMDADO from PLESPREGRAAUDCTB "
                            "order by 1, 2";
const char* const kLinhasRegras = "select CODIGOEMPRESA, CODIGOREGRAAUDCTB, SEQ, CONTACTB from PLESPREGRAAUDCTBSEQ order by 1, 2, 3";

// Each case runs on the data of SetUp and compares one query's result, so a case shows both what
// arrived at the destination and what was left alone. The queries without a filter on the
// destination also catch changes to the other plans and companies.
TEST_F(TransportarConfgPlano, RegistrosEntrePlanosEEmpresas)
{
    struct Caso
    {
        const char* nome;
        std::vector<std::pair<QString, QString>> params;
        const char* sql;
        QString esperado;
    };
    // pTipoProcesso 1 transports and 2 synchronises. The options used are 7 history groups, 8
    // rules, 9 indices, 10 revenues and 11 definitions, separated by ";". The origin is a plan in
    // pOrigem or a company in pEmpOrigem; the destination is a plan in pDestino or a company in
    // pCodigoEmpresa.
    const Caso casos[] = {
        // rule 5 of company 10 stays as it was; its missing line 2 is added
        {"transporte de regra existente",
         {{"pTipoProcesso", "1"}, {"pOpcoesConfiguracoes", "8"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "10"}},
         kLinhasRegras,
         "1,9,1,11;4,3,1,11;10,5,1,40;10,5,2,12"},
        {"transporte de regra existente: cabeça intacta",
         {{"pTipoProcesso", "1"}, {"pOpcoesConfiguracoes", "8"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "10"}},
         kRegras,
         "1,9,REGRA,0;4,3,REGRA,2;10,5,PROPRIA,3"},
        // company 4 loses its own rows; the origin's come marked 2 (company) or 1 (its standard plan)
        {"sincronismo de empresa para empresa",
         {{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "8;9;10"}, {"pEmpOrigem", "1"}, {"pCodigoEmpresa", "4"}},
         "select 'R', CODIGOREGRAAUDCTB, ORIGEMDADO from PLESPREGRAAUDCTB where CODIGOEMPRESA = 4 union all "
         "select 'I', CODIGOINDICE, ORIGEMDADO from PLESPINDICE where CODIGOEMPRESA = 4 union all "
         "select 'V', CODIGORECEITA, ORIGEMDADO from PLESPRECEITA where CODIGOEMPRESA = 4 union all "
         "select 'L', count(*), null from PLESPINDICESEQ where CODIGOEMPRESA = 4 order by 1, 2",
         "I,6,2;L,1,-;R,9,2;V,8,2"},
        {"sincronismo de plano para empresa",
         {{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "8;9;10"}, {"pOrigem", "2"}, {"pCodigoEmpresa", "4"}},
         "select 'R', CODIGOREGRAAUDCTB, ORIGEMDADO from PLESPREGRAAUDCTB where CODIGOEMPRESA = 4 union all "
         "select 'S', count(*), null from PLESPREGRAAUDCTBSEQ where CODIGOEMPRESA = 4 union all "
         "select 'I', CODIGOINDICE, ORIGEMDADO from PLESPINDICE where CODIGOEMPRESA = 4 union all "
         "select 'V', CODIGORECEITA, ORIGEMDADO from PLESPRECEITA where CODIGOEMPRESA = 4 order by 1, 2",
         "I,7,1;R,5,1;S,1,-;V,7,1"},
        // plan 3 keeps its rule and index
        {"sincronismo de plano para plano",
         {{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "8;9"}, {"pOrigem", "1"}, {"pDestino", "2"}},
         "select 'R', CODIGOPADRAO, CODIGOREGRAAUDCTB from PLPADREGRAAUDCTB union all "
         "select 'S', CODIGOPADRAO, count(*) from PLPADREGRAAUDCTBSEQ group by CODIGOPADRAO union all "
         "select 'I', CODIGOPADRAO, CODIGOINDICE from PLPADINDICE order by 1, 2, 3",
         "I,1,6;I,2,6;I,3,7;R,1,5;R,2,5;R,3,5;S,1,2;S,2,2;S,3,1"},
        // the link 11/1 company 10 has is kept, 12/1 is added, and the definitions still go
        {"transporte de grupos de históricos com vínculo existente",
         {{"pTipoProcesso", "1"}, {"pOpcoesConfiguracoes", "7;11"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "10"}},
         "select 'G', CONTACTB, CODIGOGRUPOHISTCTB from PLESPGRHISTCTB where CODIGOEMPRESA = 10 union all "
         "select 'D', CONTACTB, CODIGOHISTCTBDEB from DEFPLANOESPEC where CODIGOEMPRESA = 10 order by 1, 2",
         "D,150,3;G,11,1;G,12,1"},
        {"não confirmado",
         {{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "8"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "4"}},
         "select CODIGOREGRAAUDCTB from PLESPREGRAAUDCTB where CODIGOEMPRESA = 4",
         "3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Rolled back at the end of the loop, so each case begins with the rows of SetUp. Without
        // it, the synchronisations to company 4 would find what the case before them had left
        // there.
        Con().StartTransaction(1);
        QString msgs;
        // The case is recognised by its name, so renaming it here or in the table alone would make
        // the run confirm. Declining is not an error: the run returns no text and company 4 keeps
        // its rule 3.
        const bool confirma = QString::fromUtf8(c.nome) != QStringLiteral("não confirmado");
        EXPECT_EQ(Rodar(c.params, &msgs, confirma ? 0 : 1), "");
        // Messages of other kinds are allowed; they are printed only when a check fails.
        EXPECT_EQ(Falhas(msgs), QStringList()) << msgs.toStdString();
        EXPECT_EQ(Linhas(QString::fromLatin1(c.sql)), c.esperado) << msgs.toStdString();
        EXPECT_EQ(Selecionada(), 1);
        Con().RollBack(1);
    }
}

// An origin without indices only says so; a standard origin and destination that are the same,
// equal companies and a run that fails after the selection was switched.
TEST_F(TransportarConfgPlano, MensagensEFalhas)
{
    QString msgs;
    // The lines go before their indices, so that no line is left pointing to an index already
    // deleted.
    Exec("delete from PLPADINDICESEQ where CODIGOPADRAO = 1");
    Exec("delete from PLPADINDICE where CODIGOPADRAO = 1");
    // Although this is a synchronisation, an origin with nothing to give must not empty the
    // destination: company 4 still has its index 3, and the warning is the only message left.
    EXPECT_EQ(Rodar({{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "9"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "4"}}, &msgs), "");
    EXPECT_EQ(msgs, M(2, Woconsts::VornSTSCfgSemIndice()));
    EXPECT_EQ(Linhas("select CODIGOINDICE from PLESPINDICE where CODIGOEMPRESA = 4"), "3");

    // These three refusals concern the parameters, so they come back as the run's error and not in
    // the message list: plan 1 onto itself, company 4 onto itself, and an origin without any
    // destination.
    EXPECT_EQ(Rodar({{"pOpcoesConfiguracoes", "8"}, {"pOrigem", "1"}, {"pDestino", "1"}}, &msgs),
              Woconsts::VornSTSCfgPlanosIguais());
    EXPECT_EQ(Rodar({{"pOpcoesConfiguracoes", "8"}, {"pEmpOrigem", "4"}, {"pCodigoEmpresa", "4"}}, &msgs),
              "Empresa de Origem e de Destino são iguais");
    EXPECT_EQ(Rodar({{"pOpcoesConfiguracoes", "8"}, {"pOrigem", "1"}}, &msgs), "Informe o plano ou a empresa de destino.");

    // the origin read is outside the step's guard: the run ends, the selection is set back
    Exec("drop table PLPADGRHISTCTB");
    // Only the presence of an error is checked, since its wording depends on the database. This
    // step comes last because the dropped table is not restored within the test.
    EXPECT_NE(Rodar({{"pOpcoesConfiguracoes", "7"}, {"pOrigem", "1"}, {"pCodigoEmpresa", "4"}}, &msgs), "");
    EXPECT_EQ(Selecionada(), 1);
}

// A refused row rolls its option back whole (a synchronised destination is not left empty) and
// the next option runs.
TEST_F(TransportarConfgPlano, OpcaoRecusadaVoltaInteira)
{
    QString msgs;
    Exec("update CFGPLANOPADRAO set CONTAFINAL = 4 where CODIGOPADRAO = 3");   // rule 5 is outside plan 3's codes
    // The run itself ends without error: the refusal of option 8 is reported as a message, and
    // exactly one is expected.
    EXPECT_EQ(Rodar({{"pTipoProcesso", "2"}, {"pOpcoesConfiguracoes", "7;8"}, {"pOrigem", "1"}, {"pDestino", "3"}}, &msgs), "");
    EXPECT_EQ(Falhas(msgs).size(), 1) << msgs.toStdString();
    EXPECT_EQ(Linhas("select CODIGOREGRAAUDCTB, DESCRREGRAAUDCTB from PLPADREGRAAUDCTB where CODIGOPADRAO = 3"), "5,REGRA");
    // Plan 1's rule 5 has two lines and plan 3's had one. A count of 1 therefore means the old
    // rule came back with its line: 0 would be a destination left empty, 2 a copy that went
    // through.
    EXPECT_EQ(Linhas("select count(*) from PLPADREGRAAUDCTBSEQ where CODIGOPADRAO = 3"), "1");
    // Plan 3 had no history groups, so both links come from option 7, which is kept although
    // option 8 was rolled back. Their accounts, 11 and 12, are above the new limit of 4 too, but
    // that limit does not stop this option.
    EXPECT_EQ(Linhas("select CONTACTB from PLPADGRHISTCTB where CODIGOPADRAO = 3 order by 1"), "11;12");
}
} // namespace
