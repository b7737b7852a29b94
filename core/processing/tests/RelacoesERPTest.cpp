// Relations with outside ERPs and the small lookups: the account relation's refusals (synthetic
// account, repeated ERP account) and its defaults, the transaction consultation's totals and
// difference, and the entry categories made from the host's list.
#include "TransacoesManuaisTeste.h"

#include "core/processing/VornDCCatLanContabil_U.h"
#include "core/processing/VornDCLctoCtbTrans_U.h"
#include "core/processing/VornDMPLANOESPECPLANOERP_U.h"
#include "core/processing/VornDMRELACHISTORICOCTB_U.h"
#include "core/processing/VornDMVEKARQUIVOGRUPO100_U.h"

#include "host/framework/NEstiloColuna_U.h"
#include "host/framework/NFrmConGrid_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/LstCatLanContabil_U.h"
#include "host/product/Nutilproduto_U.h"

#include <memory>

using namespace TransacoesManuaisTeste;

namespace {

template<class T> std::unique_ptr<TnDMClientDataSet> Criar(const char* classe, Nutilform::TnTipoClasse tipo)
{
    if (!Nutilform::ClasseRegistrada(QString::fromLatin1(classe)))
        Nutilform::nRegisterClass<T>(QString::fromLatin1(classe), tipo);
    return std::unique_ptr<TnDMClientDataSet>(Nutilform::CriarDMNovo<TnDMClientDataSet>(QString::fromLatin1(classe)));
}

class RelacoesERP : public Fixture
{
};

TEST_F(RelacoesERP, ContaERPRecusaSinteticaERepetidaEPreencheEmpresaEFilial)
{
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    SelecaoAtual().Add(QStringLiteral("CodigoEstab"), 2);
    auto dm = Criar<TVornDMPLANOESPECPLANOERP>("TVornDMPLANOESPECPLANOERP", Nutilform::TnTipoClasse::Cadastro);
    ASSERT_TRUE(dm);
    dm->Abrir();
    TnClientDataSet& ds = *dm->nClientDataSet;
    auto nova = [&](int estab, qint64 erp, qint64 conta) {
        ds.Append();
        if (estab)
            dm->Campo(QStringLiteral("CODIGOESTAB"))->SetAsInteger(estab);
        dm->Campo(QStringLiteral("TIPOCONTA"))->SetAsInteger(2);
        dm->Campo(QStringLiteral("CONTACTBERP"))->SetAsLargeInt(erp);
        dm->Campo(QStringLiteral("CONTACTB"))->SetAsLargeInt(conta);
    };
    auto gravar = [&] {
        ds.Post();
        EXPECT_EQ(dm->ApplyUpdates(), 0);
    };
    // a synthetic company account is cleared and refused; an analytic one is taken
    ds.Append();
    EXPECT_EQ(dm->Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 1);
    EXPECT_EQ(dm->Campo(QStringLiteral("CODIGOESTAB"))->AsInteger(), 2);
    dm->Campo(QStringLiteral("TIPOCONTA"))->SetAsInteger(2);
    dm->Campo(QStringLiteral("CONTACTBERP"))->SetAsLargeInt(500);
    QString campo;
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { dm->Campo(QStringLiteral("CONTACTB"))->SetAsLargeInt(1000); }, &campo),
              QStringLiteral("Não é possível fazer o relacionamento com contas sintéticas. Favor verifique."));
    EXPECT_EQ(campo, QStringLiteral("CONTACTB"));
    EXPECT_TRUE(dm->Campo(QStringLiteral("CONTACTB"))->IsNull());
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { dm->Campo(QStringLiteral("CONTACTB"))->SetAsLargeInt(1001); }), QString());
    gravar();
    nova(0, 600, 1002);
    gravar();
    // the same ERP account of another branch is a relation of its own
    nova(1, 500, 1002);
    gravar();
    // the same company, branch and ERP account: cancelled, the cursor on the existing one
    nova(0, 500, 1002);
    EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds.Post(); }),
              QStringLiteral("Já existe registro cadastrado com essa Empresa, Filial e Conta Contábil ERP."));
    EXPECT_EQ(ds.State(), dsBrowse);
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(dm->Campo(QStringLiteral("CODIGOESTAB"))->AsInteger(), 2);
    EXPECT_EQ(dm->Campo(QStringLiteral("CONTACTBERP"))->AsLargeInt(), 500);
    EXPECT_EQ(dm->Campo(QStringLiteral("CONTACTB"))->AsLargeInt(), 1001);
    auto c = Con().ExecuteQuery(QStringLiteral("select count(*) from PLANOESPECPLANOERP"));
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toInt(), 3);
}

TEST_F(RelacoesERP, HistoricoERPPreencheEmpresaEFilialEArquivoVEKRecusaEmpresaInexistente)
{
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 2);
    SelecaoAtual().Add(QStringLiteral("CodigoEstab"), 1);
    auto hist = Criar<TVornDMRELACHISTORICOCTB>("TVornDMRELACHISTORICOCTB", Nutilform::TnTipoClasse::Cadastro);
    ASSERT_TRUE(hist);
    hist->Abrir();
    hist->nClientDataSet->Append();
    EXPECT_EQ(hist->Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger(), 2);
    EXPECT_EQ(hist->Campo(QStringLiteral("CODIGOESTAB"))->AsInteger(), 1);
    EXPECT_TRUE(hist->Campo(QStringLiteral("CODIGOEMPRESA"))->ReadOnly);
    hist->nClientDataSet->Cancel();

    auto arquivo = Criar<TVornDMVEKARQUIVOGRUPO100>("TVornDMVEKARQUIVOGRUPO100", Nutilform::TnTipoClasse::Cadastro);
    ASSERT_TRUE(arquivo);
    arquivo->Abrir();
    TnClientDataSet& ds = *arquivo->nClientDataSet;
    for (const auto& [empresa, erro] : {std::pair{9, "Código da empresa inválido!"}, {1, ""}}) {
        ds.Append();
        arquivo->Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
        arquivo->Campo(QStringLiteral("CODIGOESTAB"))->SetAsInteger(1);
        arquivo->Campo(QStringLiteral("IDVEK"))->SetAsInteger(7);
        arquivo->Campo(QStringLiteral("SEQARQUIVO"))->SetAsInteger(1);
        EXPECT_EQ(ProdutoTeste::ErroDe([&] { ds.Post(); }), QString::fromUtf8(erro)) << empresa;
        if (ds.State() != dsBrowse)
            ds.Cancel();
    }
    EXPECT_EQ(arquivo->ApplyUpdates(), 0);
    EXPECT_EQ(Nutilproduto::PegarValor(QStringLiteral("select count(*) from VEKARQUIVOGRUPO100")).toInt(), 1);
}

TEST_F(RelacoesERP, TransacoesComTotaisEDiferencaPorData)
{
    // 10 balances, 11 is one cent short, 12 is on two dates; 13 belongs to no transaction
    Gravar({{1, 5, "FI", "100.00", 1001, 0, 10}, {2, 5, "FI", "100.00", 0, 1002, 10},
            {3, 5, "FI", "100.00", 1001, 0, 11}, {4, 5, "FI", "99.99", 0, 1002, 11},
            {5, 5, "FI", "50.00", 1001, 1002, 12}, {6, 0, "FI", "20.00", 1001, 1002, 12}});
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    auto dc = Criar<TVornDCLctoCtbTrans>("TVornDCLctoCtbTrans", Nutilform::TnTipoClasse::Consulta);
    ASSERT_TRUE(dc);
    dc->Abrir();
    QStringList linhas;
    TnClientDataSet& ds = *dc->nClientDataSet;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QStringList l;
        for (const char* f : {"TRANSCTB", "DATALCTOCTB", "VALORLCTOCTBDEB", "VALORLCTOCTBCRED", "DIFERENCA"})
            l << ds.FieldByName(QString::fromLatin1(f))->DisplayText();
        linhas << l.join(QLatin1Char(' '));
    }
    EXPECT_EQ(linhas, (QStringList{"10 05/03/2026 100,00 100,00 ", "11 05/03/2026 100,00 99,99 0,01",
                                   "12 05/03/2026 50,00 50,00 ", "12 06/04/2026 20,00 20,00 "}));
    // on the consultation form the number is bold and the difference red and bold
    TnFrmConGrid form;
    form.Configurar(dc.get());
    const TnEstilo vermelho = Nutilestilo::EstiloNaCelula(*form.Cursor(), 2, QStringLiteral("DIFERENCA"));
    EXPECT_TRUE(vermelho.negrito);
    EXPECT_EQ(vermelho.cor, Nutilestilo::clVermelho);
    EXPECT_TRUE(Nutilestilo::EstiloNaCelula(*form.Cursor(), 2, QStringLiteral("TRANSCTB")).negrito);
    EXPECT_TRUE(Nutilestilo::EstiloNaCelula(*form.Cursor(), 2, QStringLiteral("VALORLCTOCTBDEB")).Vazio());
}

TEST_F(RelacoesERP, CategoriasPulamSlotsEmBrancoEDividemNoPrimeiroTraco)
{
    const QStringList& lista = Woconsts::LstCatLanContabil();
    ASSERT_EQ(lista.size(), Woconsts::kSlotsCatLanContabil);
    int preenchidos = 0;
    for (const QString& t : lista)
        preenchidos += t.trimmed().isEmpty() ? 0 : 1;
    ASSERT_LT(preenchidos, lista.size());
    auto dc = Criar<TVornDCCatLanContabil>("TVornDCCatLanContabil", Nutilform::TnTipoClasse::Consulta);
    ASSERT_TRUE(dc);
    dc->Abrir();
    TnClientDataSet& ds = *dc->nClientDataSet;
    EXPECT_EQ(ds.RecordCount(), preenchidos);
    ASSERT_TRUE(ds.Locate(QStringLiteral("CODIGOCATLAN"), 11));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DESCRICAOCATLAN"))->AsString(),
              QStringLiteral("Empréstimos e financiamentos - captação"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGOCATLAN"))->DisplayText(), QStringLiteral("011"));
    // opening again makes the same rows
    dc->Fechar();
    dc->Abrir();
    EXPECT_EQ(ds.RecordCount(), preenchidos);
}

} // namespace
