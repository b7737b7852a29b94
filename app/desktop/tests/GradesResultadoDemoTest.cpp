// The result form with closable tabs per company on the demo database (offscreen): a trial
// balance of the demo company's chart and entries by month, one banded tab per company in code
// order, the band captions over their columns, the synthetic accounts highlighted, the footer
// sums, an account's entries as a detail level under its row, the text typed into a parameter
// before any run, a second run reusing and hiding tabs, and every tab exported to one XLSX.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMcxStyles_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmPowerParamcxGridCloseTab_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/TestKit.h"
#include "host/ui/NCabecalhoBandasQt_U.h"
#include "host/ui/NFrmGerentecxGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/ui/NFrmPowerParam_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NGradeAgrupadaQt_U.h"
#include "host/ui/NModeloDataSet_U.h"
#include "host/ui/Nutilselecao_U.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

// The demo's entries are dated in the current year: its first two months.
const int kAno = QDate::currentDate().year();
const QDate kInicio(kAno, 1, 1);
const QDate kFim = QDate(kAno, 3, 1).addDays(-1);
const QStringList kMeses{QStringLiteral("01%1").arg(kAno), QStringLiteral("02%1").arg(kAno)};
QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The demo company's chart with its entries' debits and credits per month; company k shows the
// demo company's books times k (the demo has one company), and the entries of each account.
class TTesteDPBalanceteDemo : public TnDMPowerParam
{
public:
    TTesteDPBalanceteDemo()
    {
        npqPowerParam.Add({TnDefParam("pCodigoEmpresa", "Empresa").MultiSelecao(),
                           TnDefParam("pDataInicial", "Data Inicial", TnTipoParam::Data),
                           TnDefParam("pDataFinal", "Data Final", TnTipoParam::Data)});
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        auto lst = std::make_shared<TnDicionarioDataSet>();
        auto lctos = std::make_shared<TnDicionarioDataSet>();
        for (int e : GetLstCodigoEmpresa(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString())) {
            lst->Add(e, Balancete(e));
            lctos->Add(e, Lancamentos(e));
        }
        npqPowerParam.SetObjeto(QStringLiteral("LstLctos"), lctos);
        npqPowerParam.SetObjeto(QStringLiteral("LstCds"), lst);
        npqPowerParam.ExecutarAction(QStringLiteral("actConfigurarCxGrid"));
        if (Form())
            Nutilform::SetTextoPainelStatus(Form(), 0, QStringLiteral("Empresas: %1").arg(lst->Count()));
    }
    QString GetFormClass() override { return QStringLiteral("TTesteFMBalanceteDemo"); }
    // the status bar of visual forms: the companies of the last run, then the rest
    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::DepoisConfigurar(form);
        if (Nutilform::EhFrmVisual(form) && !Nutilform::EhFrmVisRepPower(form)) {
            Nutilform::AddPainelStatus(form, 300);
            Nutilform::AddPainelStatus(form, 0);
        }
    }

private:
    std::shared_ptr<TnClientDataSet> Balancete(int empresa)
    {
        auto ds = std::make_shared<TnClientDataSetMem>(QStringLiteral("Cds%1").arg(empresa));
        ds->AddField(QStringLiteral("CodigoConta"), ftLargeint)->DisplayLabel = QStringLiteral("Conta");
        ds->AddField(QStringLiteral("ClassifConta"), ftString, 30)->DisplayLabel = QStringLiteral("Classificação");
        ds->AddField(QStringLiteral("DescrConta"), ftString, 50)->DisplayLabel = QStringLiteral("Descrição");
        ds->AddField(QStringLiteral("TipoConta"), ftInteger)->DisplayLabel = QStringLiteral("Tipo");
        for (const QString& m : kMeses)
            for (const char* c : {"Debito", "Credito"}) {
                TField* f = ds->AddField(QString::fromLatin1(c) + m, ftFMTBcd, 2, false, 18);
                f->DisplayLabel = QString::fromUtf8(c[0] == 'D' ? "Débito" : "Crédito");
                f->DisplayFormat = QStringLiteral("#,##0.00");
            }
        ds->CreateDataSet();
        ds->FieldByName(QStringLiteral("TipoConta"))->Visible = false;
        std::map<std::pair<qint64, int>, Decimal> debitos, creditos;
        auto l = Nutildb::AbrirSQL(QStringLiteral("SELECT CONTACTBDEB, CONTACTBCRED, DATALCTOCTB, VALORLCTOCTB FROM LCTOCTB "
                                                  "WHERE CODIGOEMPRESA = 1 AND DATALCTOCTB BETWEEN :i AND :f"),
                                   {{QStringLiteral("i"), kInicio}, {QStringLiteral("f"), kFim}});
        for (l->First(); !l->Eof(); l->Next()) {
            const int mes = l->Fields(2)->AsDate().month() - 1;
            const Decimal v = l->Fields(3)->AsDecimal() * Decimal(empresa);
            if (!l->Fields(0)->IsNull())
                debitos[{l->Fields(0)->AsLargeInt(), mes}] += v;
            if (!l->Fields(1)->IsNull())
                creditos[{l->Fields(1)->AsLargeInt(), mes}] += v;
        }
        auto p = Nutildb::AbrirSQL(QStringLiteral("SELECT CONTACTB, CLASSIFCONTA, DESCRCONTA, TIPOCONTA FROM PLANOESPEC "
                                                  "WHERE CODIGOEMPRESA = 1 ORDER BY CLASSIFCONTA"));
        for (p->First(); !p->Eof(); p->Next()) {
            const qint64 conta = p->Fields(0)->AsLargeInt();
            ds->Append();
            ds->FieldByName(QStringLiteral("CodigoConta"))->SetAsLargeInt(conta);
            ds->FieldByName(QStringLiteral("ClassifConta"))->SetAsString(p->Fields(1)->AsString());
            ds->FieldByName(QStringLiteral("DescrConta"))->SetAsString(p->Fields(2)->AsString());
            ds->FieldByName(QStringLiteral("TipoConta"))->SetAsInteger(p->Fields(3)->AsInteger());
            for (int m = 0; m < kMeses.size(); ++m) {
                ds->FieldByName(QStringLiteral("Debito") + kMeses[m])->SetAsDecimal(debitos[{conta, m}]);
                ds->FieldByName(QStringLiteral("Credito") + kMeses[m])->SetAsDecimal(creditos[{conta, m}]);
            }
            ds->Post();
        }
        SomarSinteticas(*ds);
        ds->First();
        Bandas(*ds, empresa);
        return ds;
    }
    // A synthetic account (type 1) sums the analytic accounts below its classification.
    static void SomarSinteticas(TnClientDataSet& ds)
    {
        std::vector<std::pair<QString, std::vector<Decimal>>> analiticas;
        QStringList campos;
        for (const QString& m : kMeses)
            campos << QStringLiteral("Debito") + m << QStringLiteral("Credito") + m;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(QStringLiteral("TipoConta"))->AsInteger() != 1) {
                std::vector<Decimal> v;
                for (const QString& c : campos)
                    v.push_back(ds.FieldByName(c)->AsDecimal());
                analiticas.push_back({ds.FieldByName(QStringLiteral("ClassifConta"))->AsString(), v});
            }
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (ds.FieldByName(QStringLiteral("TipoConta"))->AsInteger() != 1)
                continue;
            const QString prefixo = ds.FieldByName(QStringLiteral("ClassifConta"))->AsString() + QLatin1Char('.');
            std::vector<Decimal> soma(size_t(campos.size()));
            for (const auto& [classif, v] : analiticas)
                if (classif.startsWith(prefixo))
                    for (size_t i = 0; i < v.size(); ++i)
                        soma[i] += v[i];
            ds.Edit();
            for (int i = 0; i < campos.size(); ++i)
                ds.FieldByName(campos[i])->SetAsDecimal(soma[size_t(i)]);
            ds.Post();
        }
    }
    static void Bandas(TnClientDataSet& ds, int empresa)
    {
        TnGridBands& b = Nutilgrid::GridBands(ds);
        b.Clear();
        const QString nome = Nutildb::PegarValorCampo(QStringLiteral("EMPRESA"), QStringLiteral("NOMEEMPRESA"),
                                                      QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), empresa}})
                                 .toString();
        TnGridBand* emp = b.Add(QStringLiteral("Empresa"), QStringLiteral("%1 - %2").arg(empresa).arg(nome));
        TnGridBand* bal = b.Add(QStringLiteral("BalanceteMovimento"), QStringLiteral("Balancete - Débito e Crédito"), emp);
        for (const char* c : {"CodigoConta", "ClassifConta", "DescrConta"})
            b.AddField(bal, QString::fromLatin1(c));
        TnGridBand* emi = b.Add(QStringLiteral("Emissao"), QStringLiteral("Emissão: ") + Dia(QDate::currentDate()));
        TnGridBand* per = b.Add(QStringLiteral("Periodo"), QStringLiteral("Período: %1 a %2").arg(Dia(kInicio), Dia(kFim)), emi);
        emi->Atributo = per->Atributo = abInformacao;
        for (const QString& m : kMeses) {
            TnGridBand* bm = b.Add(m, m.left(2) + QLatin1Char('/') + m.mid(2), per);
            bm->Atributo = abPeriodo;
            b.AddField(bm, QStringLiteral("Debito") + m);
            b.AddField(bm, QStringLiteral("Credito") + m);
        }
        Nutilgrid::AtualizarBandasGrid(ds);
    }
    static std::shared_ptr<TnClientDataSet> Lancamentos(int empresa)
    {
        auto ds = std::make_shared<TnClientDataSetMem>(QStringLiteral("Lctos%1").arg(empresa));
        ds->AddField(QStringLiteral("CONTA"), ftLargeint)->DisplayLabel = QStringLiteral("Conta");
        ds->AddField(QStringLiteral("DATALCTOCTB"), ftDate)->DisplayLabel = QStringLiteral("Data");
        ds->AddField(QStringLiteral("DC"), ftString, 1)->DisplayLabel = QStringLiteral("D/C");
        TField* v = ds->AddField(QStringLiteral("VALORLCTOCTB"), ftFMTBcd, 2, false, 18);
        v->DisplayLabel = QStringLiteral("Valor");
        v->DisplayFormat = QStringLiteral("#,##0.00");
        ds->CreateDataSet();
        auto l = Nutildb::AbrirSQL(QStringLiteral("SELECT CONTACTBDEB, CONTACTBCRED, DATALCTOCTB, VALORLCTOCTB FROM LCTOCTB "
                                                  "WHERE CODIGOEMPRESA = 1 ORDER BY DATALCTOCTB, CHAVELCTOCTB"));
        for (l->First(); !l->Eof(); l->Next())
            for (int lado = 0; lado < 2; ++lado) {
                if (l->Fields(lado)->IsNull())
                    continue;
                ds->Append();
                ds->FieldByName(QStringLiteral("CONTA"))->SetAsLargeInt(l->Fields(lado)->AsLargeInt());
                ds->FieldByName(QStringLiteral("DATALCTOCTB"))->SetAsDate(l->Fields(2)->AsDate());
                ds->FieldByName(QStringLiteral("DC"))->SetAsString(lado == 0 ? QStringLiteral("D") : QStringLiteral("C"));
                ds->FieldByName(QStringLiteral("VALORLCTOCTB"))->SetAsDecimal(l->Fields(3)->AsDecimal() * Decimal(empresa));
                ds->Post();
            }
        ds->First();
        return ds;
    }
};

// The frame: tabs through the host's MontarAbas, the account's entries as a detail level, the
// account code left out of the view, footer sums, synthetic accounts highlighted, and a double
// click that reads the final date typed in the parameters.
class TTesteFMBalanceteDemo : public TnFrmPowerParamcxGridCloseTab
{
public:
    void ConfigurarGerente() override
    {
        TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
        AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { MontarAbas(); });
    }
    void ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova) override
    {
        auto* lctos = Parametros()->Objeto<TnDicionarioDataSet>(QStringLiteral("LstLctos"));
        if (nova)
            aba.CriarDetalhe(QStringLiteral("Lançamentos"), lctos->Compartilhado(chave), QStringLiteral("CodigoConta"),
                             QStringLiteral("CONTA"));
        else
            aba.Detalhes().front()->SetDatasource(lctos->Compartilhado(chave));
        TnGerentecxGrid* d = aba.Detalhes().front();
        d->ConfigurarGridFields();
        d->GerenteColunas().Visivel(QStringLiteral("CONTA"), false);
        aba.GerenteColunas().Visivel(QStringLiteral("CodigoConta"), false);
        aba.GerenteColunas().VisivelParaCustomizacao(QStringLiteral("CodigoConta"), false);
        aba.CriarColunasSomatoriasNoRodapeParaFieldsNumericos();
        aba.MelhorAjuste();
    }
    void DoOnGetContentStyle(TnGerentecxGrid& view, TField*, TnEstilo& estilo) override
    {
        if (view.DataSet()->FieldByName(QStringLiteral("TipoConta"))->AsInteger() == 1)
            estilo.Aplicar(nDMcxStyles().cxStyleSintetica);
    }
    void nDBGridCellDblClick(TnGerentecxGrid& view, int, const QString&) override
    {
        clique = view.DataSet()->Name.mid(3) + QLatin1Char('|') + view.DataSet()->FieldByName(QStringLiteral("ClassifConta"))->AsString()
            + QLatin1Char('|') + EdFindFieldControl(QStringLiteral("pDataFinal")).GetAsString();
    }
    QString clique;
};

class GradesResultadoDemo : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_con = VornTesteDemo::AbrirProgramaDemo(QStringLiteral("grades-resultado-demo"));
        Nutilform::nRegisterClass<TTesteDPBalanceteDemo>(QStringLiteral("TTesteDPBalanceteDemo"), Nutilform::TnTipoClasse::Processo);
        Nutilform::nRegisterClass<TTesteFMBalanceteDemo>(QStringLiteral("TTesteFMBalanceteDemo"), Nutilform::TnTipoClasse::Form);
        // the trade names the tab captions show; a second company for the second tab
        s_con->ExecuteDirect(QStringLiteral("UPDATE ESTAB SET NOMEFANTASIA = 'DEMONSTRAÇÃO' WHERE CODIGOEMPRESA = 1"));
        // the demo's company 2 (the one that follows the standard plan) under this test's names
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, TIPOINSCR) "
                                            "SELECT 2, 'SEGUNDA EMPRESA LTDA', 'SEGUNDA', '11444777000161', 1 WHERE NOT EXISTS "
                                            "(SELECT 1 FROM EMPRESA WHERE CODIGOEMPRESA = 2)"));
        s_con->ExecuteDirect(QStringLiteral("UPDATE EMPRESA SET NOMEEMPRESA = 'SEGUNDA EMPRESA LTDA', NOMEFANTASIA = 'SEGUNDA' "
                                            "WHERE CODIGOEMPRESA = 2"));
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, NOMEFANTASIA, "
                                            "INSCRFEDERAL, TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) SELECT 2, 1, 'MATRIZ', 'MATRIZ', "
                                            "'SEGUNDA', '11444777000161', 1, :d, 'SP' WHERE NOT EXISTS (SELECT 1 FROM ESTAB WHERE "
                                            "CODIGOEMPRESA = 2 AND CODIGOESTAB = 1)"),
                             {{QStringLiteral("d"), QDate(2020, 1, 1)}});
        s_con->ExecuteDirect(QStringLiteral("UPDATE ESTAB SET NOMEFANTASIA = 'SEGUNDA' WHERE CODIGOEMPRESA = 2 AND CODIGOESTAB = 1"));
        // a third one without trade name
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, INSCRFEDERAL, TIPOINSCR) "
                                            "VALUES (3, 'TERCEIRA EMPRESA LTDA', '11555888000108', 1)"));
        s_con->ExecuteDirect(QStringLiteral("INSERT INTO ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, "
                                            "INSCRFEDERAL, TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) VALUES (3, 1, 'MATRIZ', 'MATRIZ', "
                                            "'11555888000108', 1, :d, 'SP')"),
                             {{QStringLiteral("d"), QDate(2020, 1, 1)}});
    }
    static void TearDownTestSuite()
    {
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteFMBalanceteDemo"));
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDPBalanceteDemo"));
        VornTesteDemo::FecharProgramaDemo(s_con);
    }
    void SetUp() override
    {
        SelecaoAtual().Limpar();
        Nutilselecao::SelecionarEmpresa(*s_con, 1, 1);
    }
    static QStringList Abas(QTabWidget* t)
    {
        QStringList l;
        for (int i = 0; i < t->count(); ++i)
            l << t->tabText(i);
        return l;
    }
    static int Largura(TnFrmResultadoGrid* g, const QString& campo)
    {
        auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
        return g->Grade()->columnWidth(m->ColunaDoCampo(campo));
    }
    static TnDMConexao* s_con;
};

TnDMConexao* GradesResultadoDemo::s_con = nullptr;

TEST_F(GradesResultadoDemo, AbasPorEmpresaComBandasDetalheEExportacao)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteDPBalanceteDemo")));
    ASSERT_TRUE(proc);
    proc->LimparParamsINI();
    TnFrmPowerParam frm(proc.get());
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("2;1")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataInicial"), Dia(kInicio)));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataFinal"), Dia(kFim)));

    // typed and not yet run: the control's text, not the parameter's value
    auto* dataFinal = qobject_cast<QLineEdit*>(frm.Controle(QStringLiteral("pDataFinal")));
    ASSERT_NE(dataFinal, nullptr);
    const QString outra = Dia(kFim.addMonths(1));
    dataFinal->setText(outra);
    EXPECT_EQ(proc->npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsString(), Dia(kFim));
    EXPECT_EQ(Nutilform::EdFindFieldControl(proc->npqPowerParam, QStringLiteral("pDataFinal")).GetAsString(), outra);
    dataFinal->setText(Dia(kFim));

    auto* status = frm.findChild<QStatusBar*>(QStringLiteral("nStatusBar"));
    ASSERT_NE(status, nullptr);
    QLabel* painel = status->findChild<QLabel*>(QStringLiteral("nStatusPanel0"));
    ASSERT_NE(painel, nullptr);
    EXPECT_EQ(painel->width(), 300);

    ASSERT_TRUE(frm.Executar()) << frm.ErroDoParametro(QStringLiteral("pCodigoEmpresa")).toStdString()
                                << frm.ErroDoParametro(QStringLiteral("pDataFinal")).toStdString();
    EXPECT_EQ(painel->text(), QStringLiteral("Empresas: 2"));
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm.FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    EXPECT_TRUE(abas->Abas()->tabsClosable());
    EXPECT_EQ(Abas(abas->Abas()), (QStringList{"Empresa 1 - DEMONSTRAÇÃO", "Empresa 2 - SEGUNDA"}));

    resultado->resize(1180, 720);
    resultado->show();
    QApplication::processEvents();
    TnFrmResultadoGrid* g = abas->Grade(0);
    ASSERT_NE(g, nullptr);
    // the bands over their columns
    TnCabecalhoBandasQt* bandas = g->CabecalhoBandas();
    ASSERT_TRUE(bandas->isVisible());
    EXPECT_EQ(bandas->Cabecalho().linhasBandas, 3);
    EXPECT_EQ(g->CamposMostrados(), (QStringList{"ClassifConta", "DescrConta", "Debito" + kMeses[0], "Credito" + kMeses[0],
                                                 "Debito" + kMeses[1], "Credito" + kMeses[1]}));
    const QRect jan = bandas->Retangulo(kMeses[0]);
    EXPECT_EQ(jan.width(), Largura(g, QStringLiteral("Debito") + kMeses[0]) + Largura(g, QStringLiteral("Credito") + kMeses[0]));
    const QRect emissao = bandas->Retangulo(QStringLiteral("Emissao"));
    EXPECT_EQ(emissao.left(), jan.left());
    EXPECT_EQ(emissao.right(), bandas->Retangulo(kMeses[1]).right());
    EXPECT_EQ(bandas->Retangulo(QStringLiteral("BalanceteMovimento")).height(), 2 * bandas->AlturaLinha());
    // footer sums, synthetic highlight
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_FALSE(g->TextoRodape(m->ColunaDoCampo(QStringLiteral("Debito") + kMeses[0])).isEmpty());
    int sinteticas = 0;
    for (int r = 0; r < m->rowCount(); ++r)
        sinteticas += m->data(m->index(r, m->ColunaDoCampo(QStringLiteral("DescrConta"))), Qt::BackgroundRole).isValid() ? 1 : 0;
    EXPECT_GT(sinteticas, 0);

    // the detail level under the current row: the entries of that account only
    int linha = -1;
    TnClientDataSet* cds = g->Gerente()->DataSet();
    for (int r = 0; r < m->rowCount() && linha < 0; ++r)
        if (!g->Gerente()->Detalhes().front()->LinhasDetalhe(r + 1).empty())
            linha = r;
    ASSERT_GE(linha, 0);
    g->Grade()->setCurrentIndex(m->index(linha, 1));
    TnFrmResultadoGrid* det = g->GradeDetalhe(0);
    ASSERT_NE(det, nullptr);
    int mostradas = 0;
    for (int r = 0; r < det->Grade()->model()->rowCount(); ++r)
        mostradas += det->Grade()->isRowHidden(r) ? 0 : 1;
    EXPECT_EQ(size_t(mostradas), g->Gerente()->Detalhes().front()->LinhasDetalhe(linha + 1).size());
    EXPECT_TRUE(g->RotuloDetalhe(0)->text().startsWith(QStringLiteral("▾ Lançamentos: ")));

    // double click reads the typed parameter
    auto* form = dynamic_cast<TTesteFMBalanceteDemo*>(resultado->DM());
    ASSERT_NE(form, nullptr);
    g->Gerente()->DuploCliqueCelula(linha + 1, QStringLiteral("DescrConta"));
    cds->SetRecNo(linha + 1);
    EXPECT_EQ(form->clique, QStringLiteral("1|") + cds->FieldByName(QStringLiteral("ClassifConta"))->AsString()
                                + QLatin1Char('|') + Dia(kFim));

    // a width the user gives a column goes into the view's layout
    const int caractere = g->Grade()->fontMetrics().averageCharWidth();
    g->Grade()->setColumnWidth(m->ColunaDoCampo(QStringLiteral("DescrConta")), 30 * caractere + 12);
    EXPECT_EQ(g->Gerente()->Coluna(QStringLiteral("DescrConta"))->largura, 30);

    // the picture of docs/
    abas->Sincronizar();
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("result-tabs.png")).isEmpty());

    // every tab into one workbook
    QToolButton* exportar = abas->BotaoExportar();
    QAction* xlsx = exportar->menu()->findChild<QAction*>(QStringLiteral("ActExportarTodasAbasXlsx"));
    ASSERT_NE(xlsx, nullptr);
    EXPECT_EQ(xlsx->toolTip(), QStringLiteral("Exportar todas as abas para Excel(xlsx)"));
    const QString arquivo = VornTestKit::PastaTemporaria() + QStringLiteral("/abas-resultado.xlsx");
    QFile::remove(arquivo);
    abas->ExportarTodasAbasXlsx(arquivo);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), arquivo});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAll().toStdString();
    auto ler = [&](const QString& parte) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, parte});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString livro = ler(QStringLiteral("xl/workbook.xml"));
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Empresa 1 - DEMONSTRAÇÃO\"")));
    EXPECT_TRUE(livro.contains(QStringLiteral("name=\"Empresa 2 - SEGUNDA\"")));
    const QString folha = ler(QStringLiteral("xl/worksheets/sheet1.xml"));
    // Empresa over A:B, Emissao and Periodo over C:F, each month over two columns
    for (const char* ref : {"A1:B1", "A2:B3", "C1:F1", "C2:F2", "C3:D3", "E3:F3"})
        EXPECT_TRUE(folha.contains(QStringLiteral("<mergeCell ref=\"%1\"/>").arg(QLatin1String(ref)))) << ref;
    const QString textos = ler(QStringLiteral("xl/sharedStrings.xml"));
    for (const QString& t : {QStringLiteral("Balancete - Débito e Crédito"), QStringLiteral("01/%1").arg(kAno),
                             QStringLiteral("Classificação"), QStringLiteral("Crédito")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();

    // a later run: company 1 reused, 3 added in rank order, 2 hidden; a closed tab goes
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("3;1")));
    ASSERT_TRUE(frm.Executar());
    EXPECT_EQ(frm.FormResultado(), resultado);
    abas->Sincronizar();
    EXPECT_EQ(Abas(abas->Abas()), (QStringList{"Empresa 1 - DEMONSTRAÇÃO", "Empresa 3"}));
    emit abas->Abas()->tabCloseRequested(1);
    abas->Sincronizar();
    EXPECT_EQ(Abas(abas->Abas()), (QStringList{"Empresa 1 - DEMONSTRAÇÃO"}));
}

// Rows grouped by a column with the group footers, and columns dragged into another order only
// inside their bands.
TEST_F(GradesResultadoDemo, AgrupamentoERodapesDeGrupoEColunasMovidas)
{
    std::unique_ptr<TnDMPowerParam> proc(Nutilform::CriarDMNovo<TnDMPowerParam>(QStringLiteral("TTesteDPBalanceteDemo")));
    ASSERT_TRUE(proc);
    proc->LimparParamsINI();
    TnFrmPowerParam frm(proc.get());
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pCodigoEmpresa"), QStringLiteral("1")));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataInicial"), Dia(kInicio)));
    ASSERT_TRUE(frm.DigitarParametro(QStringLiteral("pDataFinal"), Dia(kFim)));
    ASSERT_TRUE(frm.Executar());
    auto* resultado = dynamic_cast<TnFrmModelo*>(frm.FormResultado());
    ASSERT_NE(resultado, nullptr);
    TnFrmGerentecxGridQt* abas = resultado->GradeGerente();
    ASSERT_NE(abas, nullptr);
    resultado->resize(1180, 720);
    resultado->show();
    QApplication::processEvents();
    TnFrmResultadoGrid* g = abas->Grade(0);
    ASSERT_NE(g, nullptr);
    TnGerentecxGrid* v = g->Gerente();
    const QString debito = QStringLiteral("Debito") + kMeses[0];
    // the close-tab frame hides the grouping panel; the form may show it
    EXPECT_FALSE(g->PainelAgrupamento()->isVisible());
    v->MostrarOcultarAgrupamento(true);
    QApplication::processEvents();
    ASSERT_TRUE(g->PainelAgrupamento()->isVisible());
    EXPECT_FALSE(g->GradeAgrupada()->isVisible());

    // grouped by the account type, with the group sums under each group
    v->CriarColunasSomatoriasNoRodapeDeGrupoParaFieldsNumericos({debito});
    v->MostrarRodapeQuandoAgruparColunas(true);
    v->AgruparPor(QStringLiteral("TipoConta"));
    QApplication::processEvents();
    TnGradeAgrupadaQt* arvore = g->GradeAgrupada();
    ASSERT_TRUE(arvore->isVisible());
    EXPECT_FALSE(g->Grade()->isVisible());
    EXPECT_TRUE(g->RotuloAgrupamento()->text().startsWith(QStringLiteral("Agrupado por: ")));
    const auto grupos = v->Grupos();
    ASSERT_EQ(arvore->topLevelItemCount(), int(grupos.size()));
    const int colDebito = int(g->CamposMostrados().indexOf(debito));
    ASSERT_GE(colDebito, 0);
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        QTreeWidgetItem* grupo = arvore->topLevelItem(i);
        const auto& gr = grupos[size_t(i)];
        EXPECT_TRUE(grupo->text(0).endsWith(QStringLiteral("(%1)").arg(gr.linhas.size()))) << grupo->text(0).toStdString();
        ASSERT_EQ(grupo->childCount(), int(gr.linhas.size()) + 1);
        QTreeWidgetItem* rodape = grupo->child(grupo->childCount() - 1);
        EXPECT_TRUE(TnGradeAgrupadaQt::EhRodapeGrupo(rodape));
        EXPECT_EQ(rodape->text(colDebito), v->TextoSomaGrupo(gr, debito));
        EXPECT_EQ(TnGradeAgrupadaQt::Linha(grupo->child(0)), gr.linhas.front());
    }
    EXPECT_FALSE(VornTesteUi::SalvarTela(resultado, QStringLiteral("result-groups.png")).isEmpty());
    // a double click on a grouped row reaches the form's hook on that row
    auto* form = dynamic_cast<TTesteFMBalanceteDemo*>(resultado->DM());
    ASSERT_NE(form, nullptr);
    form->clique.clear();
    QTreeWidgetItem* linha = arvore->topLevelItem(0)->child(0);
    emit arvore->itemDoubleClicked(linha, 1);
    v->DataSet()->SetRecNo(TnGradeAgrupadaQt::Linha(linha));
    EXPECT_TRUE(form->clique.startsWith(QStringLiteral("1|") + v->DataSet()->FieldByName(QStringLiteral("ClassifConta"))->AsString()));
    g->findChild<QPushButton*>(QStringLiteral("btnDesagrupar"))->click();
    QApplication::processEvents();
    EXPECT_TRUE(v->CampoAgrupamento().isEmpty());
    EXPECT_TRUE(g->Grade()->isVisible());
    EXPECT_FALSE(arvore->isVisible());

    // dragging a column: inside its month it stays, across months it goes back
    QHeaderView* h = g->Grade()->horizontalHeader();
    auto* m = static_cast<TnModeloDataSet*>(g->Grade()->model());
    const QString credito = QStringLiteral("Credito") + kMeses[0];
    h->moveSection(h->visualIndex(m->ColunaDoCampo(credito)), h->visualIndex(m->ColunaDoCampo(debito)));
    EXPECT_EQ(g->CamposMostrados().mid(2, 2), (QStringList{credito, debito}));
    EXPECT_EQ(v->CamposVisiveis().mid(2, 2), (QStringList{credito, debito}));
    h->moveSection(h->visualIndex(m->ColunaDoCampo(QStringLiteral("Debito") + kMeses[1])), h->visualIndex(m->ColunaDoCampo(credito)));
    EXPECT_EQ(g->CamposMostrados(), v->CamposVisiveis());
    EXPECT_EQ(g->CamposMostrados().mid(2, 2), (QStringList{credito, debito}));
    v->MoverColuna(debito, v->CamposVisiveis().indexOf(credito));   // back, for the other tests' layouts
}

} // namespace
