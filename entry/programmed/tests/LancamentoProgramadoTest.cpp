// The programmed entries screen driven headless: the replication dates switched by "Replicar
// Lançamento", the date checks (skipped without a start; the entry date and the range inside the
// movement period), the batch and document number following the company's options while the
// entry type is kept, the embedded register listing entries made from templates only, and the
// settings handed to the controller, whose flag is clear after every path, generating a
// template's entries over three months.
#include "LctoCtbTeste.h"

#include "entry/programmed/VornDPLancamentoProgramado_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"
#include "host/product/Nutilproduto_U.h"

#include <gtest/gtest.h>

using namespace LctoTeste;
using ProdutoTeste::Exec;

namespace {

const QString kTela = QStringLiteral("TVornDPLancamentoProgramado");

// The entry fixture's company 1 (batches and document numbers on, posting window March to May)
// and company 2 (no options); movement period March to May 2026. Template 6001 of company 1:
// line 1 debits 3 and credits 4 by 100, line 2 debits 4 and credits 12 by 50.
class LancamentoProgramado : public LctoCtbFixture
{
protected:
    void SetUp() override
    {
        LctoCtbFixture::SetUp();
        if (!Nutilform::ClasseRegistrada(kTela))
            Nutilform::nRegisterClass(TVornDPLancamentoProgramado::InfoClasse());
        Exec("update CFGEMPRESACTB set DATAFINALLCTOUSU = ? where CODIGOEMPRESA = 1", {D(2026, 5, 31)});
        Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (1, 6001, 'ALUGUEL')");
        Exec("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CONTACTBDEB, "
             "CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) values (1, 6001, 1, 2, 3, 4, 1, 'ALUGUEL', 100), "
             "(1, 6001, 2, 2, 4, 12, 1, 'TAXA', 50)");
        Empresa(1);
    }
    void TearDown() override
    {
        m_tela.reset();
        Nutilform::nUnRegisterClass(kTela);
        LctoCtbFixture::TearDown();
    }
    static void Empresa(int empresa)
    {
        SetEmpresaAtiva(empresa, 1);
        SelecaoAtual().Limpar();
        SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), empresa);
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), D(2026, 3, 1));
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), D(2026, 5, 31));
    }
    TVornDPLancamentoProgramado& Tela()
    {
        if (!m_tela) {
            m_tela.reset(Nutilform::CriarDMNovo<TVornDPLancamentoProgramado>(kTela));
            m_tela->CriarForm();
        }
        return *m_tela;
    }
    TnParam& P(const char* alias) { return Tela().npqPowerParam.Param(QLatin1String(alias)); }
    void Datas(const char* ini, const char* fim, const char* lcto)
    {
        P("pDataInicial").SetValue(QString::fromLatin1(ini));
        P("pDataFinal").SetValue(QString::fromLatin1(fim));
        P("pDataLancamento").SetValue(QString::fromLatin1(lcto));
    }
    std::unique_ptr<TVornDPLancamentoProgramado> m_tela;
};

} // namespace

TEST_F(LancamentoProgramado, ReplicarHabilitaAsDatas)
{
    for (auto [valor, habilitadas] : {std::pair{"0", false}, std::pair{"1", true}, std::pair{"0", false}}) {
        P("pReplicarLcto").SetValue(QString::fromLatin1(valor));
        EXPECT_EQ(P("pDataInicial").Habilitado(), habilitadas) << valor;
        EXPECT_EQ(P("pDataFinal").Habilitado(), habilitadas) << valor;
    }
}

TEST_F(LancamentoProgramado, DatasNoPeriodoDeMovimento)
{
    const QString fora = TVornDPLancamentoProgramado::MsgDataForaPeriodo(D(2026, 3, 1), D(2026, 5, 31));
    struct Caso { const char* nome; const char* ini; const char* fim; const char* lcto; QString erro; };
    const Caso casos[] = {
        {"sem data inicial nada se confere", "", "", "15/08/2026", {}},
        {"no dia inicial", "01/03/2026", "31/05/2026", "01/03/2026", {}},
        {"no dia final", "01/03/2026", "31/05/2026", "31/05/2026", {}},
        {"um dia antes do inicial", "02/03/2026", "31/05/2026", "01/03/2026",
         QStringLiteral("A Data do Lançamento deve ser maior que a Data Inicial!")},
        {"um dia depois do final", "01/03/2026", "30/05/2026", "31/05/2026",
         QStringLiteral("A Data do Lançamento deve ser menor que a Data Final!")},
        {"final antes do inicial", "10/03/2026", "09/03/2026", "10/03/2026",
         QStringLiteral("A Data do Inicial deve ser menor que a Data Final!")},
        {"lançamento fora do período", "01/03/2026", "31/05/2026", "01/06/2026", fora},
        {"início fora do período", "28/02/2026", "31/05/2026", "10/03/2026", fora},
        {"fim fora do período", "01/03/2026", "01/06/2026", "10/03/2026", fora},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Datas(c.ini, c.fim, c.lcto);
        EXPECT_EQ(ProdutoTeste::ErroDe([&] { Tela().ValidarDado(); }), c.erro);
    }
    EXPECT_TRUE(fora.endsWith(QStringLiteral("pressione F8!\nO mesmo compreende de 01/03/2026 a 31/05/2026.")));
}

TEST_F(LancamentoProgramado, OpcoesDaEmpresaEOTipoMantido)
{
    struct Caso { int empresa; bool lote, documento; };
    for (const Caso& c : {Caso{1, true, true}, Caso{2, false, false}}) {
        SCOPED_TRACE(c.empresa);
        m_tela.reset();
        Empresa(c.empresa);
        P("pTipoLancamento").SetValue(QStringLiteral("LS"));
        P("pNumeroDocumento").SetValue(QStringLiteral("NF 10"));
        P("pLote").SetValue(QStringLiteral("10"));
        P("pDataLancamento").SetValue(QStringLiteral("10/03/2026"));
        EXPECT_EQ(P("pLote").Habilitado(), c.lote);
        EXPECT_EQ(P("pNumeroDocumento").Habilitado(), c.documento);
        // a parameter the company turns off keeps no value; the others keep theirs, the entry type too
        EXPECT_EQ(P("pLote").GetAsString(), c.lote ? "10" : "");
        EXPECT_EQ(P("pNumeroDocumento").GetAsString(), c.documento ? "NF 10" : "");
        EXPECT_EQ(P("pTipoLancamento").GetAsString(), "LS");
    }
}

TEST_F(LancamentoProgramado, PaginasELancamentosDeModelos)
{
    // company 1: one entry of template 6001, one marked 0, one without; company 2: one of 6001
    Exec("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) values (2, 6001, 'ALUGUEL')");
    for (auto [empresa, chave, prog] : {std::tuple{1, 1, QVariant(6001)}, std::tuple{1, 2, QVariant(0)},
                                        std::tuple{1, 3, QVariant(QMetaType(QMetaType::Int))}, std::tuple{2, 4, QVariant(6001)}})
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, "
             "VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOLCTOPROG) values (?, ?, 1, ?, 3, 4, 10, ?, 1, ?)",
             {empresa, chave, D(2026, 3, 10), QDateTime(D(2026, 3, 10), QTime(9, 0)), prog});
    Tela();
    EXPECT_FALSE(ControleLctoPadrao().LancaProg());
    auto* pc = Tela().Form()->Find<Nutilform::TnPageControl>(QStringLiteral("nPageControl"));
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->Paginas().size(), 2u);
    EXPECT_EQ(pc->Pagina(0)->Caption(), "Parâmetros ( &1 )");
    EXPECT_EQ(pc->Pagina(1)->Name(), "tabVornDMLctoCtb");
    // only the entry made from a template
    TnClientDataSet* lctos = Tela().LctoProg()->nClientDataSet.get();
    EXPECT_EQ(lctos->RecordCount(), 0);   // fetched on demand
    lctos->FetchRegistros(QString());
    ASSERT_EQ(lctos->RecordCount(), 1);
    EXPECT_EQ(lctos->FieldByName("CODIGOLCTOPROG")->AsInteger(), 6001);
    // "Próxima Aba" checks the dates; the out-of-period case goes back to the parameters
    Datas("01/03/2026", "31/05/2026", "01/06/2026");
    EXPECT_THROW(Tela().actNextPageExecute(), Exception);
    EXPECT_EQ(pc->PaginaAtiva(), 0);
    Datas("01/03/2026", "31/05/2026", "10/03/2026");
    Tela().actNextPageExecute();
    EXPECT_EQ(pc->PaginaAtiva(), 1);
    Tela().actPrevPageExecute();
    EXPECT_EQ(pc->PaginaAtiva(), 0);
}

TEST_F(LancamentoProgramado, ExecutarEntregaAoControleEGeraTresMeses)
{
    // a refused run leaves the flag clear too
    Datas("01/03/2026", "31/05/2026", "01/06/2026");
    EXPECT_THROW(Tela().Executar(), Exception);
    EXPECT_FALSE(ControleLctoPadrao().LancaProg());
    Datas("01/03/2026", "31/05/2026", "31/03/2026");
    P("pCodigoEstab").SetValue(QStringLiteral("2"));
    Tela().Executar();
    EXPECT_FALSE(ControleLctoPadrao().LancaProg());
    EXPECT_EQ(Tela().Form()->Find<Nutilform::TnPageControl>(QStringLiteral("nPageControl"))->PaginaAtiva(), 1);
    // the month's last day when it is shorter; the lines take the settings' branch
    EXPECT_EQ(ControleLctoPadrao().GerarLancamentosPeriodo(1, 6001), 6);
    const QList<QVariantList> linhas = Nutilproduto::PegarLinhas(
        "select DATALCTOCTB, CONTACTBDEB, CONTACTBCRED, VALORLCTOCTB, CODIGOESTAB from LCTOCTB "
        "where CODIGOEMPRESA = 1 and CODIGOLCTOPROG = 6001 order by DATALCTOCTB, CONTACTBDEB");
    QStringList texto;
    for (const QVariantList& l : linhas)
        texto << QStringLiteral("%1 %2>%3 %4 f%5")
                     .arg(Nutilproduto::ParaData(l[0]).toString("dd/MM"), l[1].toString(), l[2].toString(),
                          Decimal::FromVariant(l[3]).ToString(2), l[4].toString());
    EXPECT_EQ(texto.join(u'|').toStdString(),
              "31/03 3>4 100.00 f2|31/03 4>12 50.00 f2|30/04 3>4 100.00 f2|30/04 4>12 50.00 f2|"
              "31/05 3>4 100.00 f2|31/05 4>12 50.00 f2");
    m_tela.reset();
    EXPECT_FALSE(ControleLctoPadrao().LancaProg());
}
