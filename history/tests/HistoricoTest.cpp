// Standard entry descriptions: variables, their dictionary checks, the rules of a
// description in use, the status rules, the lookups and the library start-up.
#include "HistoricoComum.h"

#include "history/VornDCDicHistoricoCtb_U.h"
#include "history/VornDCHistoricoCtbAtivo_U.h"
#include "history/VornDMGrupoHistCtb_U.h"
#include "history/VornDMHistoricoCtbFpr_U.h"
#include "history/VornDCHistoricoCtb_U.h"
#include "history/VornDMHistoricoCtb_U.h"
#include "history/VornHistoricoVariaveis_U.h"
#include "host/core/Excecoes.h"
#include "host/data/Nutildicionario_U.h"
#include "host/db/Migracoes_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NFrmConGridInativo_U.h"

#include <QDir>
#include <algorithm>

namespace {

using VornHistoricoVariaveis::ExtrairVariaveis;

// Extraction returns the names without brackets, in text order, and keeps repeats, because the
// later rules compare descriptions by the sequence of their variables and not by a set.
TEST(HistoricoVariaveis, ExtraidasEmOrdemComRepeticoes)
{
    // A name runs from an opening bracket to the next closing one, and its inner blanks stay: "[
    // DIC X ]" gives " DIC X ". An opening bracket that is never closed yields nothing but keeps
    // what was found before it, and a stray closing bracket is skipped.
    const struct { const char* texto; QStringList esperado; } casos[] = {
        {"", {}},
        {"Pagamento sem variáveis", {}},
        {"Pagto [DICDATA]", {"DICDATA"}},
        {"[DICA] de [DICB] e [DICA]", {"DICA", "DICB", "DICA"}},
        {"[DICA][DICB]", {"DICA", "DICB"}},
        {"Aberto [DICA sem fim", {}},
        {"[DICA] e aberto [DICB", {"DICA"}},
        {"fecha ] antes [DICA]", {"DICA"}},
        {"[ DIC X ]", {" DIC X "}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ExtrairVariaveis(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
    // The list for the old text starts with a marker, so the test can tell a list that was left
    // alone from one that was rebuilt.
    QStringList novos, antigos{"X"};
    // The second argument picks the list to fill: 1 writes the variables to the first list and
    // leaves the other with its "X".
    TVornDMHistoricoCtb::GerarLista("[DICA] [DICB]", 1, novos, antigos);
    EXPECT_EQ(novos, QStringList({"DICA", "DICB"}));
    EXPECT_EQ(antigos, QStringList({"X"}));
    // With 0 the other list is filled, and its former content goes: "X" is replaced by "DICC", not
    // joined by it.
    TVornDMHistoricoCtb::GerarLista("[DICC]", 0, novos, antigos);
    EXPECT_EQ(antigos, QStringList({"DICC"}));
}

// The syntax check is stricter than the extraction. Text that ExtrairVariaveis merely skips over,
// such as an unclosed bracket, is refused here, so a description has to pass this check before its
// variable list means anything.
TEST(HistoricoVariaveis, SintaxeDosColchetes)
{
    // Refused are a bracket without its partner on either side, a bracket opened inside another,
    // and a name that is empty or only blanks. Text without brackets is valid.
    const struct { const char* texto; bool valido; } casos[] = {
        {"Pagto [DICDATA] ref. [DICVALOR]", true}, {"Sem variável", true}, {"[DICA sem fim", false},
        {"fecha ] sem abrir", false},               {"[DIC[A]]", false},     {"vazia []", false},
        {"branca [  ]", false},
    };
    for (const auto& c : casos) {
        if (c.valido) {
            EXPECT_NO_THROW(Vornsfuncoes_u::ValidarSintaxeHistorico(QString::fromUtf8(c.texto))) << c.texto;
        } else {
            // Written out instead of using a throw macro because the exception's field matters
            // too: it ties the refusal to the description column.
            try {
                Vornsfuncoes_u::ValidarSintaxeHistorico(QString::fromUtf8(c.texto));
                // Reached only if the call returned without throwing, so the failure shows the
                // text that was wrongly accepted.
                ADD_FAILURE() << c.texto;
            } catch (const EnField& e) {
                EXPECT_EQ(e.Campo(), "DESCRHISTCTB");
            }
        }
    }
}

// Adds two helpers to the shared fixture: one opens the maintenance module, the other runs a whole
// edit, post and apply cycle and turns a refusal into a string that table-driven cases can
// compare.
class HistoricoTest : public HistoricoFixture
{
protected:
    TVornDMHistoricoCtb* Abrir()
    {
        auto* dm = Nutilform::CriarDM<TVornDMHistoricoCtb>("TVornDMHistoricoCtb");
        dm->Abrir();
        return dm;
    }
    // Posts `descricao` on a new row (codigo < 0) or on the row of `codigo`; the refusal's text, "" when saved.
    QString Gravar(TVornDMHistoricoCtb* dm, int codigo, const QString& descricao, int status = -1,
                   QString* campo = nullptr)
    {
        // The dataset belongs to the module, so this raw pointer is only good while the module
        // lives.
        TnClientDataSet* ds = dm->nClientDataSet.get();
        if (codigo < 0) {
            ds->Append();
        } else {
            // A missing row is reported, but the method goes on to Edit, so callers must create
            // the row before they open the module.
            EXPECT_TRUE(ds->Locate("CODIGOHISTCTB", codigo));
            ds->Edit();
        }
        // A null string means "leave the description alone", which is how the status cases change
        // nothing else. An empty string that is not null would be written.
        if (!descricao.isNull())
            dm->Campo("DESCRHISTCTB")->SetAsString(descricao);
        // The default of -1 leaves the status untouched, since 0 and 1 are both values that the
        // cases write.
        if (status >= 0)
            dm->Campo("STATUS")->SetAsInteger(status);
        // Posting and applying share one try block, so a rule may refuse at either step. An
        // exception of another type is not caught and fails the test.
        try {
            ds->Post();
            dm->ApplyUpdates(0);
            // A null string compares equal to an empty one, so cases can use QString() as the
            // expected result of a successful save.
            return QString();
        } catch (const EnField& e) {
            if (campo)
                *campo = e.Campo();
            // Drops the refused edit. Without this the dataset would still be in the middle of it
            // when the next case, which uses the same module, appends or locates a row.
            ds->Cancel();
            return e.Message();
        }
    }
};

// A variable is checked in two steps with two messages: a name without the DIC prefix is not
// valid, and a name with the prefix must also exist in the dictionary.
TEST_F(HistoricoTest, VariaveisPrecisamDoPrefixoEDoDicionario)
{
    // The expected texts come from the product's own message templates, with the offending name in
    // place of %s and spelled as it was typed.
    const QString naoValido = Woconsts::VornSHistCtbDicNaoValido().replace("%s", "XYZ");
    const QString naoEncontrado = Woconsts::VornSHistCtbDicNaoEncontrado().replace("%s", "dicInexistente");
    // "XYZ" fails on the prefix. "dicInexistente" passes it despite its lower case and fails on
    // the dictionary, so it gets the second message.
    const struct { const char* descricao; QString erro; } casos[] = {
        {"Pagamento [DICDATA]", QString()},
        {"Pagamento [dicdata]", QString()},   // the prefix in any case, then the dictionary
        {"Pagamento [XYZ]", naoValido},
        {"Pagamento [dicInexistente]", naoEncontrado},
        {"Pagamento [DICTEXTOCONTACRED] ref. [DICDATAMESANOANTERIOR]", QString()},
    };
    auto* dm = Abrir();
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Gravar(dm, -1, QString::fromUtf8(c.descricao), -1, &campo), c.erro) << c.descricao;
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "DESCRHISTCTB");
    }
    // Three of the five cases are accepted. A higher count would mean that a refused row had
    // reached the table.
    EXPECT_EQ(Contar("select count(*) from HISTORICOCTB"), 3);
    EXPECT_EQ(Contar("select min(CODIGOHISTCTB) from HISTORICOCTB"), 1);   // numbered from 1
    // Status was never set by these cases, so all three rows show that a new description starts as
    // 0, which is active.
    EXPECT_EQ(Contar("select count(*) from HISTORICOCTB where STATUS = 0"), 3);
}

// Once an entry uses a description, its variables must keep their number, order and kind up to the
// old end, while the free text around them may change. A description nobody uses has no such
// limit.
TEST_F(HistoricoTest, HistoricoEmUsoSoAceitaAcrescentarVariaveis)
{
    Historico(5, "Pagto [DICDATA] NF [DICTEXTOCONTADEB]");
    Historico(6, "Livre [DICDATA]");
    Lancamento(1, 5);
    const QString alterado = Woconsts::VornSHistCtbDicAlterado();
    // The cases for code 5 run in order on one row, so each starts from what the last accepted one
    // stored. After the second case the row has three variables, and "Pagamento [DICDATA]" would
    // leave one.
    const struct { int codigo; const char* descricao; QString erro; } casos[] = {
        {5, "Pagamento [DICDATA] NF [DICTEXTOCONTADEB] valor [DICVALOR]", QString()},   // appended
        {5, "Pagamento [dicdata] NF [DICTEXTOCONTACRED] valor [DICVALOR]", QString()},  // same kinds
        {5, "Pagamento [DICDATA]", alterado},                                            // one removed
        {5, "Pagamento [DICVALOR] NF [DICTEXTOCONTADEB]", alterado},                     // date -> value
        {5, "Pagamento sem variáveis", alterado},
        {6, "Livre sem variáveis", QString()},                                            // not in use
    };
    auto* dm = Abrir();
    for (const auto& c : casos)
        EXPECT_EQ(Gravar(dm, c.codigo, QString::fromUtf8(c.descricao)), c.erro) << c.descricao;
    // The stored text is still that of the second case, which shows that the refusals after it
    // changed nothing in the database.
    EXPECT_EQ(Nutilproduto::PegarValor("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = 5").toString(),
              "Pagamento [dicdata] NF [DICTEXTOCONTACRED] valor [DICVALOR]");
}

// For product 2 a description counts as in use when a row of FPRCAIXA refers to it, not when an
// accounting entry does.
TEST_F(HistoricoTest, ProdutoFinanceiroOlhaOCaixa)
{
    // Set before the module is opened, so that everything the module does runs under this product.
    Nutil::SetProduto(2);
    Historico(5, "Pagto [DICDATA]");
    Lancamento(1, 5);   // entries do not count for the financial product
    auto* dm = Abrir();
    // Entry 1 uses code 5, yet the variable can be removed, because FPRCAIXA is still empty of
    // this code.
    EXPECT_EQ(Gravar(dm, 5, "Pagto"), QString());
    ProdutoTeste::Exec("insert into FPRCAIXA (CODIGOESCRIT, CODIGOCAIXA, CODIGOHISTCTB) values (1, 1, 5)");
    // The row is in use from here on, and its stored text has no variables. Adding one is an
    // append and passes; taking it away again in the next step is refused.
    EXPECT_EQ(Gravar(dm, 5, "Pagto [DICVALOR]"), QString());
    EXPECT_EQ(Gravar(dm, 5, "Pagto"), Woconsts::VornSHistCtbDicAlterado());
    // no status rule for the financial product
    EXPECT_EQ(Gravar(dm, 5, QString(), 1), QString());
}

// A description can be made inactive only if its code is not 0 and no table uses it. The check
// covers the change to inactive, not the saving of rows that are inactive already.
TEST_F(HistoricoTest, RegrasDoStatus)
{
    // The two extra tables cover the two ways in which a use is found: this one has the usual
    // column name but no foreign key, the next a foreign key under another column name.
    Con().ExecuteDirect("create table TESTEHISTSEMFK (ID INTEGER NOT NULL PRIMARY KEY, CODIGOHISTCTB SMALLINT)");
    Con().ExecuteDirect("create table TESTEHISTFK (ID INTEGER NOT NULL PRIMARY KEY, "
                        "HIST SMALLINT REFERENCES HISTORICOCTB (CODIGOHISTCTB))");
    for (int c : {0, 1, 2, 3, 4})
        Historico(c, QStringLiteral("Histórico %1").arg(c));
    // Each code gets one kind of use: 1 by an entry, 2 by the column name, 3 by the foreign key.
    // Code 4 stays free and is the one that may become inactive.
    Lancamento(1, 1);
    ProdutoTeste::Exec("insert into TESTEHISTSEMFK (ID, CODIGOHISTCTB) values (1, 2)");
    ProdutoTeste::Exec("insert into TESTEHISTFK (ID, HIST) values (1, 3)");
    const QString zero = Woconsts::VornSHistCtbZeroInativar();
    const QString usado = Woconsts::VornSHistCtbUtilizado();
    // Code 0 has its own message even though nothing uses it. Codes 1 to 3 share one text, so the
    // message does not tell how the use was found.
    const struct { int codigo; int status; QString erro; } casos[] = {
        {0, 1, zero}, {1, 1, usado}, {2, 1, usado}, {3, 1, usado}, {4, 1, QString()},
        {4, 0, QString()},   // back to active: not checked
        {0, 0, QString()},
    };
    auto* dm = Abrir();
    for (const auto& c : casos) {
        QString campo;
        EXPECT_EQ(Gravar(dm, c.codigo, QString(), c.status, &campo), c.erro) << c.codigo;
        if (!c.erro.isEmpty())
            EXPECT_EQ(campo, "STATUS");
    }
    // a used description already inactive can be edited and made active again
    ProdutoTeste::Exec("update HISTORICOCTB set STATUS = 1 where CODIGOHISTCTB = 1");
    // The status was changed by SQL behind the module's back, so it is opened again to work from
    // the stored value.
    dm->Abrir();
    EXPECT_EQ(Gravar(dm, 1, "Histórico um"), QString());
    EXPECT_EQ(Gravar(dm, 1, QString(), 0), QString());
    // a new row as inactive under code 0 is refused as well
    dm->nClientDataSet->Append();
    dm->Campo("CODIGOHISTCTB")->SetAsInteger(0);
    dm->Campo("DESCRHISTCTB")->SetAsString("Novo");
    dm->Campo("STATUS")->SetAsInteger(1);
    // Post itself must throw: no updates are applied here, so the rule has to act before anything
    // is sent to the database.
    EXPECT_THROW(dm->nClientDataSet->Post(), EnField);
    dm->nClientDataSet->Cancel();
}

// The list of dependent tables is built in two steps, first from declared foreign keys and then
// from columns that hold codes without declaring it.
TEST_F(HistoricoTest, TabelasQueGuardamCodigosDeHistorico)
{
    Con().ExecuteDirect("create table TESTEHISTSEMFK (ID INTEGER NOT NULL PRIMARY KEY, CODIGOHISTCTB SMALLINT)");
    Con().ExecuteDirect("create table TESTEHISTFK (ID INTEGER NOT NULL PRIMARY KEY, "
                        "HIST SMALLINT REFERENCES HISTORICOCTB (CODIGOHISTCTB))");
    // The name is given in lower case on purpose of the check: the lookup must still find the
    // table. Only declared keys may be in the list at this point.
    TnListaTabelas lista = Nutildb::GetListaTabelasDependentes("historicoctb");
    // by declared foreign keys: the exchange-variation configuration and the test table
    const TnListaTabelas comFk{{"CFGVARIACAOCAMBIALESPEC", "CODIGOHISTDEB"},
                               {"CFGVARIACAOCAMBIALESPEC", "CODIGOHISTCRED"}, {"TESTEHISTFK", "HIST"}};
    // The size is compared as well as the members, so an extra table found by mistake fails here
    // too.
    EXPECT_EQ(lista.size(), comFk.size());
    for (const TnDadoTabela& d : comFk)
        EXPECT_EQ(lista.count(d), 1) << d.Tabela.toStdString() << "." << d.Coluna.toStdString();
    // Adds to the same list instead of returning a new one, so the declared references found above
    // must survive the call.
    Nutildb::CarregarTabelasSemRelacionamentoHISTORICOCTB(lista);
    for (const TnDadoTabela& d : std::initializer_list<TnDadoTabela>{
             {"LCTOCTB", "CODIGOHISTCTB"}, {"TESTEHISTSEMFK", "CODIGOHISTCTB"},
             {"CFGZERAMENTOCTB", "CODIGOHISTCTBCONPART"}, {"CFGZERAMENTOCTB", "CODIGOHISTCTBCONREST"},
             {"FPRHISTORICO", "CODIGOHISTCTBCTB"}})
        EXPECT_EQ(lista.count(d), 1) << d.Tabela.toStdString() << "." << d.Coluna.toStdString();
    // Neither the description table itself nor the financial product's own codes may be listed.
    // FPRHISTORICO shows that the choice goes by column: CODIGOHISTCTBCTB belongs in the list,
    // while CODIGOHISTCTB does not.
    for (const TnDadoTabela& d : lista) {
        EXPECT_NE(d.Tabela, "HISTORICOCTB");
        EXPECT_FALSE(d.Tabela == "FPRCAIXA" || (d.Tabela == "FPRHISTORICO" && d.Coluna == "CODIGOHISTCTB"));
    }
    // With three declared references this is index 2, the last of them, so the undeclared columns
    // must have been added behind it.
    EXPECT_EQ(lista.at(comFk.size() - 1), TnDadoTabela({"TESTEHISTFK", "HIST"}));   // declared ones first
}

// The active lookup leaves inactive rows out altogether, while the full one loads them and can
// hide or show them on an open dataset.
TEST_F(HistoricoTest, ConsultasAtivaEComInativos)
{
    Historico(1, "Ativo um");
    Historico(2, "Inativo", 1);
    Historico(3, "Ativo três");
    auto* ativos = Nutilform::CriarDM<TVornDCHistoricoCtbAtivo>("TVornDCHistoricoCtbAtivo");
    ativos->Abrir();
    EXPECT_EQ(ativos->nClientDataSet->RecordCount(), 2);
    EXPECT_FALSE(ativos->nClientDataSet->Locate("CODIGOHISTCTB", 2));
    EXPECT_EQ(ativos->PegarTipoObjeto(), ntoConsulta);

    auto* todos = Nutilform::CriarDM<TVornDCHistoricoCtb>("TVornDCHistoricoCtb");
    todos->Abrir();
    EXPECT_EQ(todos->nClientDataSet->RecordCount(), 3);
    EXPECT_EQ(todos->Campo("CODIGOHISTCTB")->AsInteger(), 3);   // on the last row
    // The count goes from 3 to 2 and back to 3 without another call to Abrir.
    todos->SetExibirInativos(false);
    EXPECT_EQ(todos->nClientDataSet->RecordCount(), 2);
    todos->SetExibirInativos(true);
    EXPECT_EQ(todos->nClientDataSet->RecordCount(), 3);
    // The index name is the caption of the order. By code the first row would be "Ativo um"; by
    // description "Ativo três" comes first, since "t" sorts before "u".
    todos->nClientDataSet->SetIndexName("Descrição");
    todos->nClientDataSet->First();
    EXPECT_EQ(todos->Campo("DESCRHISTCTB")->AsString(), "Ativo três");
}

// The consultation form hides inactive rows at first, and both the shortcut and the box change
// that. The text filter and the inactive filter apply together.
TEST_F(HistoricoTest, ConsultaMostraEOcultaOsInativos)
{
    Historico(1, "Ativo um");
    Historico(2, "Inativo", 1);
    Historico(3, "Ativo três");
    // The warnings outlive a single form, so they are cleared first; otherwise the check for none
    // further down could fail on something left by another test.
    Nutilform::LimparAvisosFormConsulta();
    std::unique_ptr<TnFrmConGrid> f = Nutilform::CriarFormConsulta(QStringLiteral("TVornDMHistoricoCtb"));
    auto* inativo = dynamic_cast<TnFrmConGridInativo*>(f.get());
    // Has to stop the test, since the pointer is used right after it.
    ASSERT_NE(inativo, nullptr);
    EXPECT_EQ(inativo->CampoInativo(), "STATUS");
    EXPECT_EQ(inativo->TipoFiltroInativo(), 2);
    EXPECT_EQ(f->Quantidade(), 2);   // hidden until the user shows them
    EXPECT_TRUE(f->TeclaAtalho(QStringLiteral("Ctrl+I")));
    EXPECT_EQ(f->Quantidade(), 3);
    // Matches without regard to case and finds only "Inativo", so the one row left is an inactive
    // one.
    f->SetFiltro(QStringLiteral("DESCRHISTCTB"), QStringLiteral("inat"));
    EXPECT_EQ(f->Quantidade(), 1);
    // The first choice of the box hides inactive rows again. As the text filter still holds only
    // the inactive row, nothing remains.
    f->SetIndiceCaixa(QString::fromLatin1(TnFrmConGridInativo::kCaixa), 0);
    EXPECT_EQ(f->Quantidade(), 0);
    EXPECT_TRUE(Nutilform::AvisosFormConsulta().isEmpty());
    // the consultation's own rows are left as they were
    auto* dc = Nutilform::CriarDM<TVornDCHistoricoCtb>("TVornDCHistoricoCtb");
    EXPECT_EQ(dc->nClientDataSet->RecordCount(), 3);
}

// The list offers the dictionary entries that begin with DIC, written in brackets so that they fit
// straight into a description, and in the order in which the dictionary names them.
TEST_F(HistoricoTest, ListaDeDicionariosSoComOsDIC)
{
    TnDefinicaoCampo semCaption;
    semCaption.Nome = "DICTESTESEMCAPTION";
    semCaption.Tipo = ftString;
    // A caption of blanks counts as none, so the list has to show the entry's name as its
    // description.
    semCaption.Caption = "   ";
    Nutildicionario::Registrar(semCaption);
    auto* dm = Nutilform::CriarDM<TVornDCDicHistoricoCtb>("TVornDCDicHistoricoCtb");
    dm->Abrir();
    // The expected list is taken from the live dictionary, so the test holds however many entries
    // other units have registered.
    QStringList esperados;
    for (const QString& n : Nutildicionario::Nomes())
        if (n.startsWith("DIC", Qt::CaseInsensitive))
            esperados << u'[' + n + u']';
    QStringList lidos;
    for (dm->nClientDataSet->First(); !dm->nClientDataSet->Eof(); dm->nClientDataSet->Next())
        lidos << dm->Campo("DICIONARIO")->AsString();
    EXPECT_EQ(lidos, esperados);
    EXPECT_TRUE(lidos.contains("[DICTEXTOCONTACRED]"));
    EXPECT_FALSE(lidos.contains("[CODIGOHISTCTB]"));
    ASSERT_TRUE(dm->nClientDataSet->Locate("DICIONARIO", "[DICTEXTOCONTACRED]"));
    EXPECT_EQ(dm->Campo("DESCRICAODIC")->AsString(), "Texto da Conta Crédito");
    ASSERT_TRUE(dm->nClientDataSet->Locate("DICIONARIO", "[DICTESTESEMCAPTION]"));
    EXPECT_EQ(dm->Campo("DESCRICAODIC")->AsString(), "DICTESTESEMCAPTION");
    // The rows are built in memory, and they must not look like pending edits that would have to
    // be saved.
    EXPECT_EQ(dm->nClientDataSet->ChangeCount(), 0);
    // a refresh rebuilds the list with new entries
    TnDefinicaoCampo nova;
    nova.Nome = "DICTESTENOVA";
    nova.Caption = "Nova";
    Nutildicionario::Registrar(nova);
    dm->Refresh();
    // One more than before: the entry without a caption was registered before the expected list
    // was built, so only the new one adds to it.
    EXPECT_EQ(dm->nClientDataSet->RecordCount(), esperados.size() + 1);
}

// A group's code is proposed as soon as the row is appended, and a code typed over it is checked
// when the row is posted.
TEST_F(HistoricoTest, GruposNumeradosEComCodigoValido)
{
    auto* dm = Nutilform::CriarDM<TVornDMGrupoHistCtb>("TVornDMGrupoHistCtb");
    dm->Abrir();
    dm->nClientDataSet->Append();
    EXPECT_EQ(dm->Campo("CODIGOGRUPOHISTCTB")->AsInteger(), 1);
    dm->Campo("DESCRGRUPOHISTCTB")->SetAsString("Pagamentos");
    dm->nClientDataSet->Post();
    dm->ApplyUpdates(0);
    dm->nClientDataSet->Append();
    // Replaces the proposed code with one outside the accepted range; the description is filled in
    // so that the code is the only thing to refuse.
    dm->Campo("CODIGOGRUPOHISTCTB")->SetAsInteger(10000);
    dm->Campo("DESCRGRUPOHISTCTB")->SetAsString("Fora da faixa");
    try {
        dm->nClientDataSet->Post();
        ADD_FAILURE();
    } catch (const EnField& e) {
        EXPECT_EQ(e.Message(), "Código do grupo para históricos inválido!");
    }
    dm->nClientDataSet->Cancel();
    EXPECT_EQ(Contar("select count(*) from GRUPOHISTCTB"), 1);
}

// The financial variant works on FPRHISTORICO, has no group field and links each row to an
// accounting description, but applies the same checks to variables.
TEST_F(HistoricoTest, VarianteFinanceiraNuncaGravaStatus)
{
    // The accounting description that the financial rows below point to through CODIGOHISTCTBCTB.
    Historico(3, "Contábil ativo");
    auto* dm = Nutilform::CriarDM<TVornDMHistoricoCtbFpr>("TVornDMHistoricoCtbFpr");
    dm->Abrir();
    EXPECT_EQ(dm->nClientDataSet->FindField("CODIGOGRUPOHISTCTB"), nullptr);
    // The two code fields use different dictionary entries: the row's own code has a financial
    // one, the link uses the one for active accounting descriptions.
    EXPECT_EQ(dm->Campo("CODIGOHISTCTB")->Dicionario, "CODIGOHISTCTBFPR");
    EXPECT_EQ(dm->Campo("CODIGOHISTCTBCTB")->Dicionario, "CODIGOHISTCTBATIVO");
    dm->nClientDataSet->Append();
    EXPECT_EQ(dm->Campo("STATUS")->AsInteger(), 0);
    dm->Campo("DESCRHISTCTB")->SetAsString("Recebimento [DICDATA]");
    dm->Campo("CODIGOHISTCTBCTB")->SetAsInteger(3);
    dm->nClientDataSet->Post();
    EXPECT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(Contar("select count(*) from FPRHISTORICO where CODIGOHISTCTBCTB = 3"), 1);
    dm->nClientDataSet->Append();
    dm->Campo("DESCRHISTCTB")->SetAsString("Recebimento [XYZ]");
    // The link is valid here, so the refusal can only come from [XYZ].
    dm->Campo("CODIGOHISTCTBCTB")->SetAsInteger(3);
    EXPECT_THROW(dm->nClientDataSet->Post(), EnField);
    dm->nClientDataSet->Cancel();
}

// Covers what the modules offer to the user: one main action each, and on the form an extra action
// that starts the replacement of codes.
TEST_F(HistoricoTest, MenuEFormDoCadastro)
{
    auto* dm = Abrir();
    TnActionList menu;
    dm->GerarPrincAction(menu, {});
    ASSERT_EQ(menu.Count(), 1);
    EXPECT_EQ(menu[0]->Name, "actTVornDMHistoricoCtb");
    EXPECT_EQ(menu[0]->ShortCut, "Shift+Ctrl+H");
    Nutilform::TnForm* form = dm->CriarForm();
    EXPECT_EQ(form->Caption(), "Históricos Contábeis");
    TnAction* atualizar = form->FindAction("nActAtualizarHistoricoCtb");
    ASSERT_NE(atualizar, nullptr);
    EXPECT_EQ(atualizar->ShortCut, "Ctrl+F11");
    // The action is reached through its shortcut and the tool button checked below, not through a
    // menu entry of its own.
    EXPECT_FALSE(atualizar->CriarMenu);
    const auto botoes = form->ControlesDe<Nutilform::TnToolButton>();
    EXPECT_TRUE(std::any_of(botoes.begin(), botoes.end(),
                            [](const Nutilform::TnToolButton* b) { return b->Acao == "nActAtualizarHistoricoCtb"; }));

    auto* ativo = Nutilform::CriarDM<TVornDCHistoricoCtbAtivo>("TVornDCHistoricoCtbAtivo");
    TnActionList consultas;
    ativo->GerarPrincAction(consultas, {});
    ASSERT_EQ(consultas.Count(), 1);
    EXPECT_EQ(consultas[0]->Caption, "Históricos Contábeis Ativos");
    EXPECT_FALSE(consultas[0]->CriarMenu);
}

// Loading the package must register its classes, its migration folder and its dictionary entries,
// and unloading it must take the classes and the folder away again.
TEST(HistoricoPacote, RegistraAsNoveClassesEAsRetiraAoDescarregar)
{
    const QStringList classes{"TVornDMGrupoHistCtb",    "TVornDCGrupoHistCtb",      "TVornDMHistoricoCtb",
                              "TVornDMHistoricoCtbFpr", "TVornDCHistoricoCtb",      "TVornDCHistoricoCtbFpr",
                              "TVornDCHistoricoCtbAtivo", "TVornDCDicHistoricoCtb", "TVornDPAtualizarHistoricoCtb"};
    Nutilpacote::CarregarPacote(QDir(Nutilpacote::PastaPlugins()).filePath("VornCoreHistory.so"));
    for (const QString& c : classes) {
        // Asked in upper case, because the registry has to find a class whatever the case of its
        // name.
        EXPECT_TRUE(Nutilform::ClasseRegistrada(c.toUpper())) << c.toStdString();
        const auto* info = Nutilform::FindClassInfo(c);
        // Stops the test on a missing class, since the pointer is read in the next step.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->biblioteca, "VornCoreHistory");
    }
    EXPECT_TRUE(Migracoes::Pastas().contains("history"));
    EXPECT_TRUE(Nutildicionario::Dicionario("CODIGOHISTCTBATIVO").has_value());
    Nutilpacote::DescarregarPacotes();
    for (const QString& c : classes)
        EXPECT_FALSE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
    EXPECT_FALSE(Migracoes::Pastas().contains("history"));
}

} // namespace
