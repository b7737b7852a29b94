// The entry screen's share of the journal-entry register, headless: origin-key texts, the
// transactions typed in an insertion form and their questions, the balance beside the account
// fields and its cache, the user's last entries, and the split actions with an unsaved row.
#include "LctoCtbTeste.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Nutilselecao_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/NDMLancamentoProgramado_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NFraValorSaldoDebCred_U.h"
#include "posting/VornTelaLctoCtb_U.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

TEST(TextoChaveOrigem, LayoutsDasChaves)
{
    struct Caso { const char* origem; const char* chave; const char* texto; } casos[] = {
        {"FI", "ME0000001234", "Entrada (Nr. Lcto: 1234)"},
        {"FI", "MS0000000007", "Saída (Nr. Lcto: 7)"},
        {"FI", "RE0000000010", "Entrada Ret. (Nr. Lcto: 10)"},
        {"FI", "RS12", "Saída Ret. (Nr. Lcto: 12)"},
        {"FI", "XX0000000001", ""},
        {"FI", "IMP34", "Lucro Real (IRPJ e CSLL)"},
        {"FI", "IMP35", ""},
        {"FI", "IMP99", "Retenção"},
        {"CP", "ABCDEFGHIJ0000000042001X", "Dup. Paga (42-001)"},   // 24 characters: 3-character installment
        {"CP", "ABCDEFGHIJ000000004201", "Dup. Paga (42-01)"},
        {"CR", "ABCDEF0000000077003X", "Dup. Recebida (77-003)"},
        {"CR", "ABCDEF0000000077 3", "Dup. Recebida (77-3)"},
        {"CT", "CFC0000000012-000034", "Crédito FGTS. (Nr. Lcto 12-34)"},
        {"CT", "CF0000000012-000034", "Crédito Fed. (Nr. Lcto 12-34)"},
        {"CT", "DS0000000056", "Débito Sindical. (Nr. Lcto 56)"},
        {"CT", "XY0000000056", ""},
        {"FP", "FPA00202", "Período Cálculo (202)"},
        {"FP", "FPB00202", ""},
        {"KR", "1_ECR_77", "Contas Receber (77)"},
        {"KR", "1_ABC_77", "Outros (77)"},
        {"KR", "1__77", ""},
        {"KR", "77", "Outros (77)"},
        {"KR", "1_TRF_X", "Tesouraria Transferência (0)"},
        {"IM", "QUALQUER", ""},
        {"FI", "", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TVornTelaLctoCtb::TextoChaveOrigem(QString::fromLatin1(c.origem), QString::fromLatin1(c.chave)),
                  QString::fromUtf8(c.texto))
            << c.origem << " " << c.chave;
}

class TelaLctoCtb : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        m_dialogos->SetPolitica(TnDialogosRoteirizados::Politica::Falhar);
    }
    TVornDMLctoCtb* TelaSPED(bool insercao = true)
    {
        Exec("insert into OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {D(2025, 1, 1)});
        SetExternalVar("gCodigoEmpresaAtiva", "1");
        SetExternalVar("gDATALCTOCTB_MAIORIGUAL", "01/01/2026");
        SelecaoAtual().Add("CodigoEmpresa", 1);
        TVornDMLctoCtb* dm = Tela(insercao);
        EXPECT_TRUE(dm->GetPossuiSPED());
        return dm;
    }
    qint64 Trans(TVornDMLctoCtb* dm) { return dm->Campo("TRANSCTB")->AsLargeInt(); }
    size_t Perguntas() const { return m_dialogos->Transcricao().size(); }
};

// A debit row opens the transaction and keeps it open; the credit of the same value closes it
// without a question; the difference row of the transaction comes and goes with it.
TEST_F(TelaLctoCtb, TransacaoDebitoDepoisCredito)
{
    TVornDMLctoCtb* dm = TelaSPED();
    dm->Tela().RefreshDifTransacao();
    Lancar(dm, {{"CONTACTBCRED", ""}});
    const qint64 t = Trans(dm);
    ASSERT_GT(t, 0);
    EXPECT_EQ(dm->TransacaoAtual(), t) << "a diferença mantém a transação aberta";
    ASSERT_NE(dm->Tela().CDSDifTransacao(), nullptr);
    EXPECT_EQ(dm->Tela().CDSDifTransacao()->RecordCount(), 1);
    Lancar(dm, {{"CONTACTBDEB", ""}});
    EXPECT_EQ(Trans(dm), t) << "a linha seguinte entra na mesma transação";
    EXPECT_EQ(dm->TransacaoAtual(), 0);
    EXPECT_EQ(Perguntas(), 0u);
    EXPECT_EQ(dm->Tela().CDSDifTransacao()->RecordCount(), 0);
}

// A two-sided row over an open difference asks; "Não" keeps it open, "Sim" closes it.
TEST_F(TelaLctoCtb, LinhaCompletaSobreDiferencaPergunta)
{
    for (const char* resposta : {"Não", "Sim"}) {
        TVornDMLctoCtb* dm = TelaSPED();
        Lancar(dm, {{"CONTACTBCRED", ""}});
        const qint64 t = Trans(dm);
        m_dialogos->Responder(QString::fromUtf8(resposta));
        Lancar(dm, {});
        ASSERT_EQ(Perguntas(), 1u);
        EXPECT_EQ(m_dialogos->Transcricao().back().texto,
                  "Atenção, está transação possui diferença entre os lançamentos de Débito/Crédito!\n"
                  "Tem certeza que deseja encerra-la?");
        EXPECT_EQ(dm->TransacaoAtual(), QLatin1String(resposta) == QLatin1String("Sim") ? 0 : t) << resposta;
        Exec("delete from OPCAOSPEDCTB");
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        SetDialogos(m_dialogos);
    }
}

// Opened on one entry, a post never closes the transaction and only tells the difference;
// outside an insertion form a post closes after telling it.
TEST_F(TelaLctoCtb, SelecaoManualEForaDaInsercao)
{
    struct Caso { const char* selecao; bool insercao; qint64 aberta; } casos[] = {
        {"CODIGOEMPRESA;CHAVELCTOCTB", true, -1},
        {"", false, 0},
    };
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = TelaSPED(c.insercao);
        dm->SetVerificaSelecaoManual(QString::fromLatin1(c.selecao));
        m_dialogos->Responder("Ok");
        Lancar(dm, {{"CONTACTBCRED", ""}});
        ASSERT_EQ(Perguntas(), 1u) << c.selecao;
        EXPECT_EQ(m_dialogos->Transcricao().back().texto,
                  "Atenção, está transação possui diferença entre os lançamentos de Débito/Crédito!");
        EXPECT_EQ(dm->TransacaoAtual(), c.aberta < 0 ? Trans(dm) : 0) << c.selecao;
        Exec("delete from OPCAOSPEDCTB");
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        SetDialogos(m_dialogos);
    }
}

// Cancel ends the transaction; "Criar Transação" discards the half-typed row and starts a new
// number; "Continuar Transação" adopts the row on screen.
TEST_F(TelaLctoCtb, CriarContinuarECancelar)
{
    TVornDMLctoCtb* dm = TelaSPED();
    TnClientDataSet* ds = dm->nClientDataSet.get();
    Lancar(dm, {{"CONTACTBCRED", ""}});
    const qint64 t = Trans(dm);
    ds->Append();
    EXPECT_EQ(Trans(dm), t);
    ds->Cancel();
    EXPECT_EQ(dm->TransacaoAtual(), 0);

    ds->Append();
    dm->Campo("COMPLHIST")->SetText("meio digitado");
    dm->Tela().actCriarTransacao();
    EXPECT_EQ(ds->State(), dsInsert);
    EXPECT_TRUE(dm->Campo("COMPLHIST")->IsNull()) << "a linha pela metade foi descartada";
    EXPECT_GT(dm->TransacaoAtual(), t);
    EXPECT_EQ(Trans(dm), dm->TransacaoAtual());
    ds->Cancel();

    ds->First();
    dm->Tela().actContinuarTransacao();
    EXPECT_EQ(dm->TransacaoAtual(), t);
    EXPECT_EQ(dm->OldTransDate(), D(2026, 1, 15));
    EXPECT_EQ(Trans(dm), t);
    ds->Cancel();
}

// Typing in TRANSCTB while editing: a stored number positions the screen, 0 or text do nothing,
// an unknown number only tells.
TEST_F(TelaLctoCtb, DigitarTransacao)
{
    TVornDMLctoCtb* dm = TelaSPED(false);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    Lancar(dm, {{"DATALCTOCTB", "10/01/2026"}});
    const qint64 primeira = Trans(dm);
    Lancar(dm, {{"DATALCTOCTB", "11/01/2026"}});
    const qint64 segunda = Trans(dm);
    ASSERT_NE(primeira, segunda);
    for (const char* texto : {"0", "abc"}) {
        ds->Edit();
        dm->Campo("TRANSCTB")->SetText(QString::fromLatin1(texto));
        EXPECT_EQ(ds->State(), dsEdit) << texto;
        EXPECT_EQ(Trans(dm), segunda) << texto;
        ds->Cancel();
    }
    ds->Edit();
    dm->Campo("TRANSCTB")->SetText(QString::number(primeira));
    EXPECT_EQ(ds->State(), dsBrowse);
    EXPECT_EQ(Trans(dm), primeira);
    EXPECT_EQ(dm->Campo("DATALCTOCTB")->AsDate(), D(2026, 1, 10));
    ds->Edit();
    m_dialogos->Responder("Ok");
    dm->Campo("TRANSCTB")->SetText("999999");
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, "Este lançamento encontra-se fora do período selecionado ou não existe!");
    EXPECT_EQ(ds->State(), dsEdit);
    EXPECT_EQ(Trans(dm), primeira);
    ds->Cancel();
}

class SaldoTela : public TelaLctoCtb
{
protected:
    void SetUp() override
    {
        TelaLctoCtb::SetUp();
        Exec("update CFGEMPRESACTB set EXIBEDESCTITDEBCRED = '1' where CODIGOEMPRESA = 1");
        Exec("update PLANOESPEC set NATURSALDO = 1 where CODIGOEMPRESA = 1 and CONTACTB = 3");
        Exec("update PLANOESPEC set NATURSALDO = -1 where CODIGOEMPRESA = 1 and CONTACTB = 4");
    }
    // What a fresh register reads from the stored balances.
    QString Fresco(int estab, const QDate& d, qint64 conta)
    {
        TVornDMLctoCtb* outro = Tela(false);
        outro->nClientDataSet->Append();
        outro->Campo("CODIGOEMPRESA")->SetText("1");
        const QString s = outro->Tela().BuscarSaldo(estab, d, conta);
        outro->nClientDataSet->Cancel();
        return s;
    }
};

TEST_F(SaldoTela, TextoDoSaldoPelaNatureza)
{
    TVornDMLctoCtb* imp = Importador();
    Lancar(imp, {{"CONTACTBDEB", "4"}, {"CONTACTBCRED", "3"}, {"VALORLCTOCTB", "1500,00"}, {"DATALCTOCTB", "10/01/2026"}});
    Lancar(imp, {{"CONTACTBDEB", "3"}, {"CONTACTBCRED", "4"}, {"VALORLCTOCTB", "250,00"}, {"DATALCTOCTB", "12/01/2026"}});
    struct Caso { qint64 conta; QDate data; const char* texto; } casos[] = {
        {3, D(2026, 1, 15), "(1.250,00) C"}, {4, D(2026, 1, 15), "(1.250,00) D"},
        {3, D(2026, 1, 10), "(1.500,00) C"}, {3, D(2026, 1, 9), "0,00 D"},
        {12, D(2026, 1, 15), "0,00"}, {999, D(2026, 1, 15), "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Fresco(1, c.data, c.conta), QString::fromUtf8(c.texto)) << c.conta << " " << c.data.toString(Qt::ISODate).toStdString();

    // the label of the row: empty for "LF" entries
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    EXPECT_EQ(dm->Tela().TextoSaldo(1), "(1.250,00) C");
    EXPECT_EQ(dm->Tela().TextoSaldo(-1), "(1.250,00) D");
    dm->Campo("TIPOLANCAMENTO")->SetText("LF");
    EXPECT_EQ(dm->Tela().TextoSaldo(1), "");
    dm->nClientDataSet->Cancel();
}

// After inserts (one dated before a cached day with no cached row of its own), an edit of the
// value, an edit of the account and a delete, the cache equals a fresh read.
TEST_F(SaldoTela, CacheIgualAoLidoDeNovo)
{
    TVornDMLctoCtb* dm = Tela(false);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    Lancar(dm, {{"DATALCTOCTB", "10/01/2026"}, {"VALORLCTOCTB", "100,00"}});
    const QDate dias[] = {D(2026, 1, 10), D(2026, 1, 20), D(2026, 2, 5)};
    auto cacheado = [&](qint64 conta) {
        QStringList r;
        for (const QDate& d : dias)
            r << dm->Tela().BuscarSaldo(1, d, conta);
        return r;
    };
    auto fresco = [&](qint64 conta) {
        QStringList r;
        for (const QDate& d : dias)
            r << Fresco(1, d, conta);
        return r;
    };
    cacheado(3), cacheado(4);
    auto conferir = [&](const char* passo) {
        for (qint64 conta : {3, 4, 5})
            EXPECT_EQ(cacheado(conta), fresco(conta)) << passo << " conta " << conta;
    };
    Lancar(dm, {{"DATALCTOCTB", "15/01/2026"}, {"VALORLCTOCTB", "40,00"}});
    conferir("inclusão antes de um dia em cache");
    Lancar(dm, {{"DATALCTOCTB", "20/01/2026"}, {"VALORLCTOCTB", "7,00"}, {"TIPOLANCAMENTO", "LF"}, {"CONTACTBDEB", "6"},
                {"CONTACTBCRED", "5"}});
    conferir("LF");
    ASSERT_TRUE(ds->Locate("DATALCTOCTB", QVariant(D(2026, 1, 15))));
    ds->Edit();
    dm->Campo("VALORLCTOCTB")->SetText("55,00");
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    conferir("novo valor");
    cacheado(5);
    ds->Edit();
    dm->Campo("CONTACTBCRED")->SetText("5");
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    conferir("outra conta");
    ASSERT_TRUE(ds->Locate("DATALCTOCTB", QVariant(D(2026, 1, 10))));
    ds->Delete();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    conferir("exclusão");
}

// The user's ten newest rows of the selection, newest first; other users' rows left out.
TEST_F(TelaLctoCtb, UltimosLancamentosDoUsuario)
{
    Exec("update CFGEMPRESACTB set UTILLISTAULTIMOSLCTOCTB = '1' where CODIGOEMPRESA = 1");
    SelecaoAtual().Add("CodigoEmpresa", 1);
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 31));
    TVornDMLctoCtb* imp = Importador();
    QList<qint64> minhas;
    for (int i = 0; i < 12; ++i) {
        Lancar(imp, {{"DATALCTOCTB", QStringLiteral("%1/01/2026").arg(20 - i)}});
        minhas << imp->Campo("CHAVELCTOCTB")->AsLargeInt();
    }
    Exec("update LCTOCTB set CODIGOUSUARIO = ? where CODIGOEMPRESA = 1", {Nutilsessao::CodigoUsuario()});
    Lancar(imp, {{"DATALCTOCTB", "21/01/2026"}});
    Exec("update LCTOCTB set CODIGOUSUARIO = ? where CODIGOEMPRESA = 1 and CHAVELCTOCTB = ?",
         {Nutilsessao::CodigoUsuario() + 1, imp->Campo("CHAVELCTOCTB")->AsLargeInt()});
    std::sort(minhas.begin(), minhas.end(), std::greater<>());
    TVornDMLctoCtb* dm = Tela();
    dm->Tela().CarregarUltimosLctoUsuario();
    TnClientDataSet& u = dm->Tela().nClientDataSetUlt();
    QList<qint64> lidas;
    for (u.First(); !u.Eof(); u.Next())
        lidas << u.FieldByName("CHAVELCTOCTB")->AsLargeInt();
    EXPECT_EQ(lidas, minhas.mid(0, 10));
    u.First();
    EXPECT_EQ(u.FieldByName("HISTORICO")->AsString(), "ATIVO TESTE");
    dm->Tela().OnDoubleClickGridLcto(1, minhas.at(3));
    EXPECT_EQ(dm->Campo("CHAVELCTOCTB")->AsLargeInt(), minhas.at(3));
}

// With an unsaved row the split actions open nothing: quietly on a non-interactive connection,
// after a warning on an interactive one.
TEST_F(TelaLctoCtb, AcoesGerenciaisComLinhaPorGravar)
{
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    struct Caso { bool interativa; size_t avisos; } casos[] = {{false, 0}, {true, 2}};
    for (const Caso& c : casos) {
        const bool antes = Nutilsessao::ConexaoInterativa();
        Nutilsessao::SetConexaoInterativa(c.interativa);
        m_dialogos->Responder("Ok");
        m_dialogos->Responder("Ok");
        const size_t n = Perguntas();
        dm->Tela().actLctoGer(1);
        dm->Tela().actLctoAtiv(-1);
        Nutilsessao::SetConexaoInterativa(antes);
        EXPECT_EQ(Perguntas() - n, c.avisos) << c.interativa;
        EXPECT_EQ(dm->nClientDataSet->State(), dsInsert);
    }
    EXPECT_EQ(m_dialogos->Transcricao().back().texto,
              "É necessário gravar o lançamento atual antes de fazer o lançamento das atividades!");
    dm->nClientDataSet->Cancel();
}

TEST(MontarComplemento, PecasPorToken)
{
    const QStringList valores{"CONTA 4", "conta 4", "CONTA 4", "CONTA 3", "conta 3", "CONTA 3", "02/2026", "03/2026"};
    const QString descr = QStringLiteral("PAGTO [DICTEXTOCONTACRED] REF [dicdatamesanoanterior]");
    struct Caso { const char* descricao; const char* complemento; const char* esperado; bool variavel; } casos[] = {
        {nullptr, "", "CONTA 4|02/2026|", true},
        {nullptr, "NF 12 CONTA 4 X|01/2026|", "NF 12 CONTA 4 X|02/2026|", true},
        {nullptr, "outra|", "CONTA 4|02/2026|", true},
        {"VALOR [OUTRO] E [DICDATAMESANOATUAL]", "livre|", "livre|03/2026|", true},
        {"SEM [TOKEN] CONHECIDO", "digitado", "digitado", false},
        {"SEM TOKENS", "digitado", "digitado", false},
    };
    for (const Caso& c : casos) {
        bool variavel = false;
        EXPECT_EQ(TVornTelaLctoCtb::MontarComplemento(c.descricao ? QString::fromUtf8(c.descricao) : descr,
                                                     QString::fromUtf8(c.complemento), valores, &variavel),
                  QString::fromUtf8(c.esperado))
            << c.complemento;
        EXPECT_EQ(variavel, c.variavel) << c.complemento;
    }
}

// The history change fills the complement from the row's accounts and date.
TEST_F(TelaLctoCtb, ComplementoDoHistoricoNaTela)
{
    Exec("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (3, 'PAGTO [DICTEXTOCONTACRED] REF "
         "[DICDATAMESANOANTERIOR]', 0)");
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido({{"DATALCTOCTB", "10/03/2026"}, {"COMPLHIST", ""}, {"CODIGOHISTCTB", "3"}}));
    dm->Tela().nClientDataSetCODIGOHISTCTBChange();
    EXPECT_EQ(dm->Campo("COMPLHIST")->AsString(), "CONTA 4|02/2026|");
    dm->nClientDataSet->Cancel();
}

// Accounts offered by entry type to an IFRS optant; histories by the groups of the accounts,
// the standard chart's links when the company has none.
TEST_F(TelaLctoCtb, FiltrosDasConsultas)
{
    IFRS(D(2026, 1, 1));
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    struct CasoConta { const char* tipo; const char* antes; const char* depois; } contas[] = {
        {"LS", "", "TIPOCONTROLECONTABIL in ('LN', 'LS')"},
        {"LN", "ATIVO = 1", "ATIVO = 1 and (TIPOCONTROLECONTABIL = 'LN')"},
        {"LF", "", "TIPOCONTROLECONTABIL in ('LN', 'LF')"},
    };
    for (const CasoConta& c : contas) {
        dm->Campo("TIPOLANCAMENTO")->SetValue(QString::fromLatin1(c.tipo));
        QString f = QString::fromLatin1(c.antes);
        dm->Tela().DoDepoisCriarFiltroCONTACTB(f);
        EXPECT_EQ(f, QString::fromLatin1(c.depois)) << c.tipo;
        // the form's lookups of both sides run it
        for (const char* lado : {"CONTACTBDEB", "CONTACTBCRED"}) {
            f = QString::fromLatin1(c.antes);
            dm->Form()->Eventos().FiltrarLookup(QLatin1String(lado), f);
            EXPECT_EQ(f, QString::fromLatin1(c.depois)) << c.tipo << " " << lado;
        }
    }
    QString f;
    dm->Tela().DoDepoisCriarFiltroCODIGOHISTCTB(f);
    EXPECT_EQ(f, "") << "sem grupos a consulta não é restrita";
    Exec("update CFGEMPRESACTB set CODIGOPADRAO = 7 where CODIGOEMPRESA = 1");
    ControleCTB().LimparChaveOld();
    Exec("insert into PLPADGRHISTCTB (CODIGOPADRAO, CONTACTB, CODIGOGRUPOHISTCTB) values (7, 4, 5)");
    f = QStringLiteral("STATUS = 0");
    dm->Tela().DoDepoisCriarFiltroCODIGOHISTCTB(f);
    EXPECT_EQ(f, "STATUS = 0 and ((CODIGOGRUPOHISTCTB = 5))") << "grupos do plano padrão";
    Exec("insert into PLESPGRHISTCTB (CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 3, 2)");
    Exec("insert into PLESPGRHISTCTB (CODIGOEMPRESA, CONTACTB, CODIGOGRUPOHISTCTB) values (1, 4, 1)");
    f.clear();
    dm->Tela().DoDepoisCriarFiltroCODIGOHISTCTB(f);
    EXPECT_EQ(f, "(CODIGOGRUPOHISTCTB = 1) or (CODIGOGRUPOHISTCTB = 2)");
    f.clear();
    dm->Form()->Eventos().FiltrarLookup(QStringLiteral("CODIGOHISTCTB"), f);
    EXPECT_EQ(f, "(CODIGOGRUPOHISTCTB = 1) or (CODIGOGRUPOHISTCTB = 2)") << "pelo formulário";
    dm->nClientDataSet->Cancel();
}

// Quote 5.25 and foreign value 100 give 525.00 in reais; without the foreign value the quote
// takes it back from the reais.
TEST_F(TelaLctoCtb, CotacaoEValores)
{
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido({{"VALORLCTOCTB", ""}}));
    dm->Campo("COTACAOMOEDA")->SetText("5,25");
    dm->Campo("VALORLCTOMOEDA")->SetText("100");
    dm->Tela().SairValorLctoMoeda();
    EXPECT_EQ(dm->Campo("VALORLCTOCTB")->AsDecimal(), Decimal::FromText(QStringLiteral("525.00")));
    dm->Campo("VALORLCTOMOEDA")->Clear();
    dm->Tela().SairCotacaoMoeda();
    EXPECT_EQ(dm->Campo("VALORLCTOMOEDA")->AsDecimal(), Decimal::FromText(QStringLiteral("100.00")));
    dm->Campo("VALORLCTOMOEDA")->SetText("3");
    dm->Tela().SairCotacaoMoeda();
    EXPECT_EQ(dm->Campo("VALORLCTOCTB")->AsDecimal(), Decimal::FromText(QStringLiteral("15.75")));
    dm->nClientDataSet->Cancel();
}

// Without the right, the fixed data of a row made from a programmed entry is locked.
TEST_F(TelaLctoCtb, LancamentoProgramadoSemDireito)
{
    Usuario(9, {"DireitoLctoCtb"});
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    dm->Campo("CODIGOLCTOPROG")->SetValue(1);
    dm->Tela().ConfigurarCamposLctoProg();
    for (const char* c : {"CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB", "COMPLHIST", "DATALCTOCTB", "TIPOLANCAMENTO",
                          "VALORLCTOCTB", "CODIGOLOTECTB", "NUMERODCTO", "CODIGOORIGLCTOCTB"})
        EXPECT_FALSE(dm->Form()->EstadoCampo(QLatin1String(c)).habilitado) << c;
    dm->Campo("CODIGOLCTOPROG")->Clear();
    dm->Tela().ConfigurarCamposLctoProg();
    EXPECT_TRUE(dm->Form()->EstadoCampo("CONTACTBDEB").habilitado);
    EXPECT_TRUE(dm->Form()->EstadoCampo("NUMERODCTO").habilitado);
    dm->nClientDataSet->Cancel();
}

// The form as the set-up leaves it: the buttons that apply (the managerial ones disabled without
// cost centres), the state label while typing, the debit side's balance after a debit-only row,
// the transaction's difference and the last entries.
TEST_F(SaldoTela, FormularioDaTela)
{
    IFRS(D(2026, 1, 1));
    Exec("update CFGEMPRESACTB set UTILDIFERENCALCTOCTB = '1', UTILLISTAULTIMOSLCTOCTB = '1' where CODIGOEMPRESA = 1");
    SelecaoAtual().Add("CodigoEmpresa", 1);
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 31));
    TVornDMLctoCtb* dm = Tela();
    Nutilform::TnForm* form = dm->Form();
    struct Caso { const char* acao; bool habilitada; } casos[] = {
        {"actCriarTransacao", true}, {"actContinuarTransacao", true}, {"actLctoGerDeb", false}, {"actLctoGerCred", false},
        {"actLctoAtivDeb", false}, {"actLctoSocExpurgo", true}, {"actNotaExplicaPeriodo", true},
    };
    for (const Caso& c : casos) {
        TnAction* a = form->FindAction(QLatin1String(c.acao));
        ASSERT_NE(a, nullptr) << c.acao;
        EXPECT_EQ(a->Enabled(), c.habilitada) << c.acao;
    }
    EXPECT_EQ(form->FindAction("actCriarTransacao")->ShortCut, "Ctrl+F9");
    auto rotulo = [&](const char* nome) { return form->FindControle(QLatin1String(nome))->Caption(); };
    EXPECT_EQ(rotulo("LbDataSetStatus"), "Paginando");
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    EXPECT_EQ(rotulo("LbDataSetStatus"), "Inserindo");
    Preencher(dm, Valido({{"CONTACTBCRED", ""}, {"VALORLCTOCTB", "80,00"}}));
    EXPECT_EQ(rotulo("LblCtaSaldoDeb"), "0,00 D");
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    ASSERT_EQ(ds->State(), dsBrowse);
    const qint64 t = dm->Campo("TRANSCTB")->AsLargeInt();
    EXPECT_EQ(rotulo("LblCtaSaldoDeb"), "80,00 D");
    ASSERT_NE(dm->Tela().CDSDifTransacao(), nullptr);
    EXPECT_EQ(dm->Tela().CDSDifTransacao()->RecordCount(), 1);
    dm->Tela().CarregarUltimosLctoUsuario();
    EXPECT_EQ(dm->Tela().nClientDataSetUlt().RecordCount(), 1);
    ds->Append();
    EXPECT_EQ(dm->Campo("TRANSCTB")->AsLargeInt(), t);
    Preencher(dm, Valido({{"CONTACTBDEB", ""}, {"VALORLCTOCTB", "80,00"}}));
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    EXPECT_EQ(dm->Campo("TRANSCTB")->AsLargeInt(), t);
    EXPECT_EQ(dm->Tela().CDSDifTransacao()->RecordCount(), 0);
    EXPECT_EQ(dm->TransacaoAtual(), 0);
}

// Programmed entries on the screen: the code field shows only for a company with templates;
// leaving it fills the row from the template's first line and the next new row takes the second;
// the month's entries list in the frame and a double click there positions the register; an
// empty code is refused.
TEST_F(TelaLctoCtb, LancamentosProgramadosNaTela)
{
    ControleLctoPadrao() = TnUtilControleLctoPadrao();
    struct Volta { ~Volta() { ControleLctoPadrao() = TnUtilControleLctoPadrao(); } } volta;
    SelecaoAtual().Add("CodigoEmpresa", 1);
    {
        TVornDMLctoCtb* sem = Tela();
        EXPECT_FALSE(sem->Form()->EstadoCampo("CODIGOLCTOPROG").visivel);
        EXPECT_EQ(sem->Tela().DMLctoProgramado(), nullptr);
        EXPECT_EQ(sem->Form()->FindAction("actPesquisar"), nullptr);
    }
    Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 1, 'MENSAL')");
    for (auto [seq, deb, cred, compl_] : {std::tuple{1, QVariant(3), QVariant(), "ALUGUEL"}, {2, QVariant(), QVariant(4), "BANCO"}})
        Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CODIGOESTAB, "
             "CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) values (1, 1, ?, 1, null, ?, ?, 1, ?, '10.00')",
             {seq, deb, cred, QString::fromLatin1(compl_)});
    TVornDMLctoCtb* dm = Tela();
    Nutilform::TnForm* form = dm->Form();
    EXPECT_TRUE(form->EstadoCampo("CODIGOLCTOPROG").visivel);
    EXPECT_TRUE(form->EstadoCampo("CODIGOLCTOPROG").habilitado);
    ASSERT_NE(dm->Tela().DMLctoProgramado(), nullptr);
    ASSERT_NE(dm->Tela().FraDifSaldo(), nullptr);
    ASSERT_NE(form->FindAction("actPesquisar"), nullptr);
    EXPECT_EQ(form->FindAction("actPesquisar")->ShortCut, "Ctrl+F3");
    EXPECT_TRUE(dm->Tela().FraDifSaldo()->PaginaVisivel(TnFraValorSaldoDebCred::pgLancamentosProgramados));

    TnClientDataSet* ds = dm->nClientDataSet.get();
    ds->Append();
    Preencher(dm, {{"CODIGOEMPRESA", "1"}, {"CODIGOESTAB", "1"}, {"DATALCTOCTB", "15/01/2026"}});
    EXPECT_EQ(Recusa([&] { dm->Tela().CODIGOLCTOPROGExit(); }), "O código do Lançamento Programado é Obrigatório");
    dm->Campo("CODIGOLCTOPROG")->SetText("1");
    dm->Tela().CODIGOLCTOPROGExit();
    EXPECT_EQ(dm->Campo("CONTACTBDEB")->AsLargeInt(), 3);
    EXPECT_EQ(dm->Campo("COMPLHIST")->AsString(), "ALUGUEL");
    EXPECT_EQ(form->Eventos().CampoAtual(), "CODIGOESTAB") << "o primeiro campo aberto recebe o foco";
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    const qint64 primeira = dm->Campo("CHAVELCTOCTB")->AsLargeInt();
    ds->Append();
    EXPECT_EQ(dm->Campo("CODIGOLCTOPROG")->AsInteger(), 1);
    EXPECT_EQ(dm->Campo("CONTACTBCRED")->AsLargeInt(), 4) << "a linha nova segue o modelo";
    Preencher(dm, {{"CODIGOEMPRESA", "1"}, {"CODIGOESTAB", "1"}, {"DATALCTOCTB", "15/01/2026"}});
    ds->Post();
    ASSERT_EQ(dm->ApplyUpdates(0), 0);
    dm->Tela().AtualizarGridLctosProgramados();
    TnClientDataSet& prog = dm->Tela().DMLctoProgramado()->cdsLctoProg();
    ASSERT_EQ(prog.RecordCount(), 2);
    dm->Tela().nDbGridEhLctoProgDblClick(1);
    EXPECT_EQ(dm->Campo("CHAVELCTOCTB")->AsLargeInt(), primeira);
}

// The main menu's automatic-entry processes on the screen's button: one opens at once, with
// two the user picks one; without them there is no button.
TEST_F(TelaLctoCtb, LancamentosAutomaticosDoMenu)
{
    TnActionList& menu = Nutilaction::AcoesMenu();
    QStringList abertas;
    auto acao = [&](const char* nome, const char* caption) {
        TnAction* a = menu.Add(QLatin1String(nome));
        a->Caption = QString::fromUtf8(caption);
        a->Category = QStringLiteral("02 Movimentos\\03 Lançamentos Automáticos");
        a->OnExecute = [&abertas](TnAction& x) { abertas << x.Name; };
    };
    struct Volta { ~Volta() { for (const char* n : {"actTesteLctoAutoA", "actTesteLctoAutoB"}) Nutilaction::AcoesMenu().Remove(QLatin1String(n)); } } volta;
    EXPECT_EQ(Tela()->Form()->FindAction("actLctoAuto"), nullptr);
    acao("actTesteLctoAutoA", "Folha de Pagamento");
    TVornDMLctoCtb* um = Tela();
    ASSERT_NE(um->Form()->FindAction("actLctoAuto"), nullptr);
    EXPECT_EQ(um->Form()->FindAction("actLctoAuto")->ShortCut, "F9");
    um->Tela().actLctoAuto();
    EXPECT_EQ(abertas, QStringList{"actTesteLctoAutoA"});
    acao("actTesteLctoAutoB", "Integração Fiscal");
    TVornDMLctoCtb* dois = Tela();
    EXPECT_EQ(dois->Tela().ItensLctoAuto().size(), 2);
    m_dialogos->Responder("Integração Fiscal");
    dois->Tela().actLctoAuto();
    EXPECT_EQ(abertas.last(), "actTesteLctoAutoB");
    // the popup items of the button run the same
    ASSERT_NE(dois->Form()->FindAction("actLctoAutoAbrir_actTesteLctoAutoA"), nullptr);
    dois->Form()->FindAction("actLctoAutoAbrir_actTesteLctoAutoA")->Execute();
    EXPECT_EQ(abertas.last(), "actTesteLctoAutoA");
}

// The screen's field rules: the company's options show origin, document and batch; a one-day
// selection fixes the date of rows typed in the insertion form; the entry type shows for IFRS
// optants only.
TEST_F(TelaLctoCtb, RegrasDosCamposDaTela)
{
    SelecaoAtual().Add("CodigoEmpresa", 1);
    for (const char* opcao : {"1", "0"}) {
        Exec("update CFGEMPRESACTB set UTILLOTE = ?, NUMERODCTO = ?, INFORMAORIGEMLCTOCTB = ? where CODIGOEMPRESA = 1",
             {QString::fromLatin1(opcao), QString::fromLatin1(opcao), QString::fromLatin1(opcao)});
        ControleCTB().LimparChaveOld();
        TVornDMLctoCtb* dm = Tela();
        dm->nClientDataSet->Append();
        for (const char* c : {"CODIGOLOTECTB", "NUMERODCTO", "CODIGOORIGLCTOCTB"})
            EXPECT_EQ(dm->Form()->EstadoCampo(QLatin1String(c)).visivel, opcao[0] == '1') << c << " " << opcao;
        EXPECT_TRUE(dm->Form()->EstadoCampo("DATALCTOCTB").habilitado);
        EXPECT_FALSE(dm->Form()->EstadoCampo("TIPOLANCAMENTO").visivel);
        dm->nClientDataSet->Cancel();
    }
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 15));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 15));
    for (bool insercao : {true, false}) {
        TVornDMLctoCtb* dm = Tela(insercao);
        dm->nClientDataSet->Append();
        EXPECT_EQ(dm->Form()->EstadoCampo("DATALCTOCTB").habilitado, !insercao) << insercao;
        EXPECT_EQ(dm->Campo("CODIGOEMPRESA")->AsInteger(), 1) << "a linha digitada é da empresa selecionada";
        dm->nClientDataSet->Cancel();
    }
    IFRS(D(2026, 1, 1));
    EXPECT_TRUE(Tela()->Form()->EstadoCampo("TIPOLANCAMENTO").visivel);
}

// Entering the quote of a functional-currency row suggests the last valid one of the accounts'
// quote type (the selling one for type 3); the foreign value's caption takes the currency's sign;
// accounts of different quote types suggest nothing.
TEST_F(TelaLctoCtb, SugestaoDaCotacao)
{
    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA) values (2, 'DOLAR', 'US$')");
    Exec("insert into COTACAO (CODIGOMOEDA, DATACOTACAO, VALORCOTACAO, VALORCOTACAOVENDA) values (2, ?, 5.10, 5.20)",
         {D(2026, 1, 10)});
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 2)",
         {D(2026, 1, 1)});
    Exec("update PLANOESPEC set TIPOCOTACAO = 3 where CODIGOEMPRESA = 1 and CONTACTB in (3, 4)");
    TVornDMLctoCtb* dm = Tela();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    EXPECT_EQ(dm->Tela().GetTipoCotacaoMoeda(), 3);
    dm->Tela().SugerirCotacaoMoeda();
    EXPECT_EQ(dm->Campo("COTACAOMOEDA")->AsDecimal(), Decimal::FromText(QStringLiteral("5.2")));
    dm->Tela().AjustarLabelValorMoedaFuncional();
    EXPECT_EQ(dm->Campo("VALORLCTOMOEDA")->Caption(), "Valor US$");
    dm->Campo("COTACAOMOEDA")->Clear();
    Exec("update PLANOESPEC set TIPOCOTACAO = 2 where CODIGOEMPRESA = 1 and CONTACTB = 4");
    EXPECT_EQ(dm->Tela().GetTipoCotacaoMoeda(), 1);
    dm->Tela().SugerirCotacaoMoeda();
    EXPECT_TRUE(dm->Campo("COTACAOMOEDA")->IsNull());
    dm->nClientDataSet->Cancel();
}

// A form model that goes takes the screen's references with it; a new one gets its own frame.
TEST_F(TelaLctoCtb, FormularioRemovidoERefeito)
{
    Exec("update CFGEMPRESACTB set UTILLISTAULTIMOSLCTOCTB = '1' where CODIGOEMPRESA = 1");
    SelecaoAtual().Add("CodigoEmpresa", 1);
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 31));
    TVornDMLctoCtb* dm = Tela();
    ASSERT_NE(dm->Tela().FraDifSaldo(), nullptr);
    dm->DestruirForm();
    EXPECT_EQ(dm->Tela().FraDifSaldo(), nullptr);
    Lancar(dm, {});   // no form: nothing of the screen runs
    dm->CriarForm();
    ASSERT_NE(dm->Tela().FraDifSaldo(), nullptr);
    dm->Form()->SetInsercao(true);
    Lancar(dm, {});
    EXPECT_EQ(dm->Tela().nClientDataSetUlt().RecordCount(), 2);
}

// The titles above the account fields: the parent account and its description with options 1
// and 3, nothing with option 2.
TEST_F(SaldoTela, TitulosDasContas)
{
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, TIPOCONTROLECONTABIL) "
         "values (1, 2, 1, '1.1', 'ATIVO CIRCULANTE', 'LN')");
    SelecaoAtual().Add("CodigoEmpresa", 1);
    struct Caso { const char* opcao; const char* conta; const char* descr; } casos[] = {
        {"1", "2", "ATIVO CIRCULANTE"}, {"3", "2", "ATIVO CIRCULANTE"}, {"2", "", ""}};
    for (const Caso& c : casos) {
        Exec("update CFGEMPRESACTB set EXIBEDESCTITDEBCRED = ? where CODIGOEMPRESA = 1", {QString::fromLatin1(c.opcao)});
        ControleCTB().LimparChaveOld();
        TVornDMLctoCtb* dm = Tela();
        dm->nClientDataSet->Append();
        Preencher(dm, Valido({{"CONTACTBCRED", ""}}));
        auto rotulo = [&](const char* nome) { return dm->Form()->FindControle(QLatin1String(nome))->Caption(); };
        EXPECT_EQ(rotulo("LblCtaDeb"), QLatin1String(c.conta)) << c.opcao;
        EXPECT_EQ(rotulo("LblDescrDeb"), QLatin1String(c.descr)) << c.opcao;
        EXPECT_EQ(rotulo("LblDescrCred"), "") << c.opcao;
        EXPECT_EQ(dm->Form()->FindControle("LblDescrDeb")->Visible(), c.opcao[0] != '2') << c.opcao;
        dm->nClientDataSet->Cancel();
    }
}

// Closing after rows were typed through the insertion form asks for the check of typed entries
// (while its process is registered); after only browsing nothing is asked.
class ConferirDigitacaoStub : public TnDMPowerParam {};

TEST_F(TelaLctoCtb, FecharPerguntaPelaConferencia)
{
    const QString classe = QStringLiteral("TVornDPConferirLctoCtbDigitacao");
    if (!Nutilform::ClasseRegistrada(classe))
        Nutilform::nRegisterClass(Nutilform::ClassInfoDe<ConferirDigitacaoStub>(classe));
    struct Caso { bool digitar; size_t perguntas; } casos[] = {{false, 0}, {true, 1}};
    for (const Caso& c : casos) {
        TVornDMLctoCtb* dm = Tela(c.digitar);
        if (c.digitar)
            Lancar(dm, {});
        m_dialogos->Responder("Não");
        const size_t antes = Perguntas();
        EXPECT_TRUE(dm->Form()->Eventos().PodeFechar()) << c.digitar;
        EXPECT_EQ(Perguntas() - antes, c.perguntas) << c.digitar;
        if (c.perguntas)
            EXPECT_EQ(m_dialogos->Transcricao().back().texto, "Deseja conferir os lançamentos digitados?");
        m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
        SetDialogos(m_dialogos);
    }
    Nutilform::nUnRegisterClass(classe);
}

} // namespace

namespace {

// The accounts' text colour follows each side's reconciliation mark on the row shown; the
// quote, foreign value and value in reais go to the end of the page once the row's branch
// keeps a functional currency (both currency fields shown).
TEST_F(TelaLctoCtb, CorDasContasEMoedaNoFimDaPagina)
{
    const struct { const char* marca; int cor; } cores[] = {
        {"1", 32768}, {"2", 16711680}, {"0", Nutilestilo::clWindowText}, {"", Nutilestilo::clWindowText}, {"3", Nutilestilo::clWindowText}};
    for (const auto& c : cores)
        EXPECT_EQ(TVornTelaLctoCtb::CorConciliacao(QLatin1String(c.marca)), c.cor) << c.marca;

    SelecaoAtual().Add("CodigoEmpresa", 1);
    SelecaoAtual().Add("DataLctoCtb_MAIORIGUAL", D(2026, 1, 1));
    SelecaoAtual().Add("DataLctoCtb_MENORIGUAL", D(2026, 1, 31));
    TVornDMLctoCtb* dm = Importador();
    Lancar(dm, {});
    Lancar(dm, {{"VALORLCTOCTB", "7,00"}});
    Exec("update LCTOCTB set LCTOCONCILDEB = '1', LCTOCONCILCRED = '2' where CODIGOEMPRESA = 1 and VALORLCTOCTB = 7");
    dm = Tela(false);
    Nutilselecao::BuscarSelecao(*dm);   // the selection's rows, as the register form opens
    TnClientDataSet* ds = dm->nClientDataSet.get();
    ASSERT_EQ(ds->RecordCount(), 2);
    Nutilform::TnForm* form = dm->Form();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const bool conciliado = ds->FieldByName("VALORLCTOCTB")->AsDecimal() == Decimal(7);
        EXPECT_EQ(form->CorCampo("CONTACTBDEB"), conciliado ? 32768 : Nutilestilo::clWindowText);
        EXPECT_EQ(form->CorCampo("CONTACTBCRED"), conciliado ? 16711680 : Nutilestilo::clWindowText);
    }

    QStringList campos;
    for (int i = 0; i < ds->FieldCount(); ++i)
        campos << ds->Fields(i)->FieldName();
    const auto fim = [&campos](Nutilform::TnForm* f) { return f->OrdenarCampos(campos).mid(campos.size() - 3); };
    const QStringList moeda{"COTACAOMOEDA", "VALORLCTOMOEDA", "VALORLCTOCTB"};
    ds->Append();
    Preencher(dm, Valido());
    dm->ChecarConfigurarCampos();
    EXPECT_FALSE(form->EstadoCampo("COTACAOMOEDA").visivel);
    EXPECT_NE(fim(form), moeda);
    ds->Cancel();

    Exec("insert into MOEDA (CODIGOMOEDA, NOMEMOEDA, SIGLAMOEDA) values (2, 'DOLAR', 'US$')");
    Exec("insert into OPCAOMOEDAFUNCIONAL (CODIGOEMPRESA, CODIGOESTAB, DATAINICIAL, CODIGOMOEDA) values (1, 1, ?, 2)",
         {D(2026, 1, 1)});
    // the currency fields' rule, as the field-expression library answers it
    FieldExpressionFunctions().RegisterFunction(QStringLiteral("UTILIZAMOEDAFUNC"), [](const QStringList& a) {
        return QVariant(a.size() == 3 && ControleOpcaoMoedaFuncional().GetUtilizaMoedaFunc(
                                             a[0].toInt(), a[1].toInt(), QDate::fromString(a[2], QStringLiteral("dd/MM/yyyy"))));
    }, QStringLiteral("TelaLctoCtbTest"));
    const auto semFuncao = qScopeGuard([] {
        FieldExpressionFunctions().UnregisterFunction(QStringLiteral("UTILIZAMOEDAFUNC"), QStringLiteral("TelaLctoCtbTest"));
    });
    dm = Tela();
    form = dm->Form();
    dm->nClientDataSet->Append();
    Preencher(dm, Valido());
    dm->ChecarConfigurarCampos();
    EXPECT_TRUE(form->EstadoCampo("COTACAOMOEDA").visivel);
    EXPECT_TRUE(form->EstadoCampo("VALORLCTOMOEDA").visivel);
    EXPECT_EQ(fim(form), moeda);
    dm->nClientDataSet->Cancel();
}

} // namespace
