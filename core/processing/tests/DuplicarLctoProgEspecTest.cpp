// Duplication of programmed entries to other companies: keep and replace modes (with and without
// a template list), a destination bound to a standard plan, accounts missing in a destination,
// the origin among the destinations, a destination with several establishments, the run's
// messages, and one transaction: a database error leaves nothing.
#include "BancoProdutoTeste.h"
#include "LctoCtbTeste.h"

#include "core/processing/VornDPDuplicarLctoProgEspec_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/testkit/BancoTeste.h"

#include <memory>

using ProdutoTeste::Exec;

namespace {

using TProcesso = TVornDPDuplicarLctoProgEspec;

// Companies 1 to 5 with establishments 1 and 2 (company 4 also 3); company 3 follows standard
// plan 1; companies 1 to 4 have accounts 3, 4 and 2101, company 5 only 3 and 4.
// Origin 1: 10 PADRAO (3>4), 6001 ALUGUEL (3>4, 4>2101), 6002 TAXA (3>4, 4>3 fixed on establishment 3).
// Company 2: 6001 ANTIGO (4>3, with a cost-centre row) and 7000 SO DESTINO; company 3: 10 COPIA DO PADRAO.
class DuplicarLctoProg : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        ProdutoTeste::BancoProduto::SetUp();
        for (int e : {1, 2, 3, 4, 5})
            VornTestKit::SemearEmpresa(Con(), e);
        Exec("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, TIPOINSCR, "
             "DATAINICIOATIV, SIGLAESTADO) values (4, 3, 'FILIAL 3', 'F3', '11222333000343', 1, ?, 'SP')",
             {QDate(2020, 1, 1)});
        // This row binds company 3 to standard plan 1, and it is what the case of the destination
        // with a standard plan depends on.
        Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, CODIGOPADRAO) values (3, ?, ?, 1)",
             {QDate(2026, 1, 1), QDate(2026, 12, 31)});
        for (int e : {1, 2, 3, 4, 5})
            for (int conta : {3, 4, 2101})
                if (e != 5 || conta != 2101)
                    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO) "
                         "values (?, ?, 2, ?, 'CONTA', 1)",
                         {e, conta, QStringLiteral("1.1.%1").arg(conta)});
        // Code 10 lies below 5000 and the 6000 codes above it, because a destination bound to a
        // standard plan receives just the higher ones.
        Modelo(1, 10, "PADRAO", {{1, 3, 4, 0}});
        Modelo(1, 6001, "ALUGUEL", {{1, 3, 4, 0}, {2, 4, 2101, 0}});
        Modelo(1, 6002, "TAXA", {{1, 3, 4, 0}, {2, 4, 3, 3}});
        Modelo(2, 6001, "ANTIGO", {{1, 4, 3, 0}});
        Modelo(2, 7000, "SO DESTINO", {{1, 3, 4, 0}});
        Modelo(3, 10, "COPIA DO PADRAO", {{1, 4, 3, 0}});
        Exec("insert into TABLCTOCTBPROGESPECCENCUSTO (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, CONTACTB, CODIGOCENTROCUSTO, "
             "PERCENTUAL) values (2, 6001, 1, 4, 5, 100)");
    }
    // An estab of 0 means that the line is not fixed on an establishment.
    struct Linha { int seq; int deb, cred, estab; };
    static void Modelo(int empresa, int codigo, const char* descricao, std::initializer_list<Linha> linhas)
    {
        Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (?, ?, ?)",
             {empresa, codigo, QString::fromLatin1(descricao)});
        // A fixed line stores type 3 with the establishment number. Any other line stores type 1
        // with a typed null, so the column holds no 0 that could pass for an establishment.
        for (const Linha& l : linhas)
            Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CODIGOESTAB, "
                 "CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB) values (?, ?, ?, ?, ?, ?, ?, 10)",
                 {empresa, codigo, l.seq, l.estab ? 3 : 1, l.estab ? QVariant(l.estab) : QVariant(QMetaType(QMetaType::Int)),
                  l.deb, l.cred});
    }
    // "codigo DESCRICAO(sequences)" per template of the company, in code order.
    static std::string Modelos(int empresa)
    {
        // Headers and lines are read separately, so a template that lost all its lines still
        // appears, as "10 PADRAO()", and a line stored twice would show as "(1,1)".
        QStringList r;
        for (const QVariantList& h : Nutilproduto::PegarLinhas(
                 "select CODIGOLCTOPROG, DESCRICAO from TABLCTOCTBPROGESPEC where CODIGOEMPRESA = ? order by CODIGOLCTOPROG",
                 {empresa})) {
            QStringList seqs;
            for (const QVariantList& l : Nutilproduto::PegarLinhas("select SEQUENCIA from TABLCTOCTBPROGESPECDET where "
                                                                   "CODIGOEMPRESA = ? and CODIGOLCTOPROG = ? order by SEQUENCIA",
                                                                   {empresa, h[0]}))
                seqs << l[0].toString();
            r << QStringLiteral("%1 %2(%3)").arg(h[0].toString(), h[1].toString(), seqs.join(u','));
        }
        return r.join(u'|').toStdString();
    }
    static std::unique_ptr<TProcesso> Rodar(const char* destinos, const char* codigos, const char* modo)
    {
        // The module is returned to the caller because its messages are read after the run. An
        // empty list of codes stands for all templates of the origin; mode "1" keeps the templates
        // already in the destination and "2" replaces them.
        auto dm = std::make_unique<TProcesso>();
        dm->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dm->npqPowerParam.Param("pCodigoEmpresaDestino").SetValue(QString::fromLatin1(destinos));
        dm->npqPowerParam.Param("pLctosProgramados").SetValue(QString::fromLatin1(codigos));
        dm->npqPowerParam.Param("pAlterarDestino").SetValue(QString::fromLatin1(modo));
        dm->Executar();
        return dm;
    }
    // The run's messages without the elapsed time.
    static QStringList Mensagens(TProcesso& dm)
    {
        // Each entry starts with the message type and a blank. The elapsed time is dropped because
        // it differs from run to run.
        QStringList l;
        for (const TnTreeMessager::No& n : dm.Tree().Nos())
            if (!n.texto.startsWith(QStringLiteral("Tempo decorrido: ")))
                l << QStringLiteral("%1 %2").arg(n.tipo).arg(n.texto);
        return l;
    }
};

} // namespace

TEST_F(DuplicarLctoProg, ManterOuAtualizarPorDestino)
{
    const QString aviso = QStringLiteral(" : Conta Contábil da Empresa Origem não está Configurada no plano de contas "
                                         "específico da empresa destino");
    // The field empresa is the company whose templates are compared after the run, which need not
    // be a destination that receives anything. The field salvos is the expected number of stored
    // rows.
    struct Caso
    {
        const char* nome; const char* destinos; const char* codigos; const char* modo; int empresa; const char* modelos;
        int salvos; const char* final_;
    };
    // The saved count adds headers and lines. Replacing everything in company 2 stores template 10
    // as 1+1, 6001 as 1+2 and 6002 as 1+1, 7 in all; keeping leaves out the 3 rows of 6001, which
    // gives 4. Company 4 has establishment 3 and gets both lines of 6002, so its two templates
    // make 3+3 = 6.
    const Caso casos[] = {
        {"manter: 6001 fica, os outros vêm", "2", "", "1", 2, "10 PADRAO(1)|6001 ANTIGO(1)|6002 TAXA(1)|7000 SO DESTINO(1)", 4,
         "Operação concluída com sucesso!"},
        {"atualizar sem lista: tudo do destino sai uma vez", "2", "", "2", 2, "10 PADRAO(1)|6001 ALUGUEL(1,2)|6002 TAXA(1)", 7,
         "Operação concluída com sucesso!"},
        {"atualizar um modelo", "2", "6001", "2", 2, "6001 ALUGUEL(1,2)|7000 SO DESTINO(1)", 3, "Operação concluída com sucesso!"},
        {"destino com plano padrão: só acima de 5000", "3", "", "2", 3, "10 COPIA DO PADRAO(1)|6001 ALUGUEL(1,2)|6002 TAXA(1)",
         5, "Operação concluída com sucesso!"},
        {"conta que falta no destino", "5", "", "1", 5, "10 PADRAO(1)|6001 ALUGUEL(1)|6002 TAXA(1)", 6,
         "Operação concluída com sucesso!"},
        {"três filiais: cada modelo e linha uma vez", "4", "6001;6002", "1", 4, "6001 ALUGUEL(1,2)|6002 TAXA(1,2)", 6,
         "Operação concluída com sucesso!"},
        {"a origem entre os destinos", "1;2", "", "2", 1, "10 PADRAO(1)|6001 ALUGUEL(1,2)|6002 TAXA(1,2)", 7,
         "Operação concluída, verifique os avisos."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case runs inside a transaction opened here and rolled back at the end of the loop,
        // so all of them start from the same seed and their order does not matter.
        Con().StartTransaction();
        auto dm = Rodar(c.destinos, c.codigos, c.modo);
        EXPECT_EQ(Modelos(c.empresa), c.modelos);
        const QStringList m = Mensagens(*dm);
        EXPECT_TRUE(m.contains(QStringLiteral("4 Foram salvos %1 registros com sucesso no banco de dados.").arg(c.salvos)))
            << m.join(u'\n').toStdString();
        // The closing text is compared without its first two characters, the one-digit type and
        // the blank.
        EXPECT_EQ(m.last().mid(2).toStdString(), c.final_);
        // One warning is expected for company 5, for account 2101, and none elsewhere. A line
        // dropped because its establishment is missing does not raise this warning.
        EXPECT_EQ(m.filter(aviso).size(), QString::fromLatin1(c.destinos) == QLatin1String("5") ? 1 : 0);
        if (QString::fromLatin1(c.destinos).startsWith(u'1')) {
            // The origin in the list is refused with a message of type 0, and its own templates
            // stay as they were. The run still goes on to company 2, which ends up the same as in
            // the case that replaces everything there.
            EXPECT_TRUE(m.filter(QStringLiteral(" : A Empresa de destino não pode ser igual a origem.")).first().startsWith(u'0'));
            EXPECT_EQ(Modelos(2), "10 PADRAO(1)|6001 ALUGUEL(1,2)|6002 TAXA(1)");
        }
        // the percentages of a replaced template go with it
        if (c.empresa == 2)
            EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from TABLCTOCTBPROGESPECCENCUSTO").toInt(),
                      QByteArray(c.modo) == "2" ? 0 : 1);
        // Without this rollback the next case would find the templates this one copied or deleted.
        Con().RollBack();
    }
}

TEST_F(DuplicarLctoProg, ErroDoBancoNaoDeixaNada)
{
    // Company 2 has templates to lose and company 4 has none, so the comparisons after the run
    // cover both a deletion and an insertion that must be undone.
    const std::string antes = Modelos(2);
    {
        // The failure is set on the insert of template lines, which comes after other work of the
        // run. The inner block limits it to this part of the test.
        LctoTeste::FalhaInjetada falha("TABLCTOCTBPROGESPECDET", "insert");
        auto dm = std::make_unique<TProcesso>();
        // The module is built by hand instead of through Rodar(), because that helper would
        // destroy it when the exception passes and its messages are still needed.
        dm->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
        dm->npqPowerParam.Param("pCodigoEmpresaDestino").SetValue(QStringLiteral("2;4"));
        dm->npqPowerParam.Param("pAlterarDestino").SetValue(QStringLiteral("2"));
        EXPECT_THROW(dm->Executar(), Exception);
        const QStringList m = Mensagens(*dm);
        ASSERT_FALSE(m.isEmpty());
        // Although the exception leaves Executar(), the run must first record that nothing was
        // saved. The database text after the colon is not compared.
        EXPECT_TRUE(m.last().startsWith(QStringLiteral("0 Nenhuma alteração foi salva no banco de dados : "))) << m.last().toStdString();
    }
    // Mode 2 replaces the templates of company 2, so finding them unchanged shows that their
    // removal was rolled back together with the failed insert. The cost-centre row counted below
    // belongs to one of them.
    EXPECT_EQ(Modelos(2), antes);
    EXPECT_EQ(Modelos(4), "");
    EXPECT_EQ(Nutilproduto::PegarValor("select count(*) from TABLCTOCTBPROGESPECCENCUSTO").toInt(), 1);
    // no destination at all
    auto dm = std::make_unique<TProcesso>();
    // Company 99 is not seeded, so no destination is left, and the run must raise instead of
    // ending with zero rows saved.
    dm->npqPowerParam.Param("pCodigoEmpresa").SetValue(QStringLiteral("1"));
    dm->npqPowerParam.Param("pCodigoEmpresaDestino").SetValue(QStringLiteral("99"));
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { dm->Executar(); }),
              "Não existe Lançamentos Programados Específicos para os paramêtros informados.");
}
