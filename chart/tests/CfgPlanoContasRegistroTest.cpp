// Chart configuration register: validation on save and the statement rewrite after apply.
#include "BancoPlano.h"

#include "chart/VornDMCfgPlanoEspec_U.h"
#include "chart/WoconstsPlano_U.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NSQLCursor_U.h"

using namespace PlanoTeste;
using ProdutoTeste::Exec;

namespace {
const char* const kOk = "";

class CfgPlanoRegistro : public BancoPlano
{
protected:
    std::unique_ptr<TVornDMCfgPlanoEspec> Cfg() { return Abrir<TVornDMCfgPlanoEspec>("TVornDMCfgPlanoEspec"); }

    // Appends a row with mask 1 "9.99.999" and the given values, posts it; the refusal's text.
    QString Incluir(TVornDMCfgPlanoEspec& cfg, const QVariantMap& valores, QString* campo = nullptr)
    {
        TnClientDataSet* ds = cfg.nClientDataSet.get();
        ds->Append();
        ds->FieldByName("MASCGRUPO1")->SetValue("9.99.999");
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            ds->FieldByName(it.key())->SetValue(it.value());
        const QString erro = Erro([&] { ds->Post(); }, campo);
        if (erro.isEmpty())
            cfg.ApplyUpdates(0);
        else
            ds->Cancel();
        return erro;
    }

    QVariant Valor(const QString& sql, const QVariantMap& params = {})
    {
        auto c = Con().ExecuteQuery(sql, params);
        return c->Next() ? c->Value(0) : QVariant();
    }
};
} // namespace

TEST_F(CfgPlanoRegistro, ValidacaoAoGravar)
{
    Conta(1, 1, "1");
    Conta(11, 1, "1.1");
    Conta(1101, 2, "1.1.01");
    const QString primDig3 = Format(Woconsts::VornSValidarPrimDigClassificacao(), {3});
    const QString formato2 = Format(Woconsts::VornSFormatoMascGrupoInvalido(), {2});
    const QString doisAtivos = "Existe mais de um grupo cujo tipo foi definido com Ativo! Verifique...";
    const QString doisPassivos = "Existe mais de um grupo cujo tipo foi definido com Passivo! Verifique...";
    struct Caso { const char* nome; QVariantMap valores; const char* campo; QString msg; };
    const Caso casos[] = {
        {"mascaras padrao", {}, "", kOk},
        {"primeiro digito", {{"MASCGRUPO3", "99.99"}}, "MASCGRUPO3", primDig3},
        {"mascara 9.9.99", {{"MASCGRUPO3", "9.9.99"}}, "", kOk},
        {"nivel vazio", {{"MASCGRUPO2", "9..9"}}, "MASCGRUPO2", formato2},
        {"letras", {{"MASCGRUPO2", "9.a9"}}, "MASCGRUPO2", formato2},
        {"dois ativos", {{"TIPOGRUPO4", 1}, {"TIPOGRUPO7", 1}, {"TIPOGRUPO1", 3}}, "TIPOGRUPO1", doisAtivos},
        {"dois passivos", {{"TIPOGRUPO5", 2}}, "TIPOGRUPO1", doisPassivos},
        {"DOAR igual a DRE", {{"CODIGODRE", 4}, {"CODIGODOAR", 4}}, "CODIGODOAR", Woconsts::VornSRelacDemonstContabDiferente()},
        {"DLPA igual a DRA", {{"CODIGODRA", 5}, {"CODIGODLPA", 5}}, "CODIGODLPA", Woconsts::VornSRelacDemonstContabDiferente()},
        {"demonstracoes distintas", {{"CODIGODRE", 4}, {"CODIGODOAR", 5}}, "", kOk},
    };
    for (const Caso& c : casos) {
        auto cfg = Cfg();
        QString campo;
        EXPECT_EQ(Incluir(*cfg, c.valores, &campo), c.msg) << c.nome;
        EXPECT_EQ(campo, QString(c.campo)) << c.nome;
        Exec("delete from CFGPLANOESPEC");
    }
}

TEST_F(CfgPlanoRegistro, ClassificacoesClienteFornecedor)
{
    Conta(1, 1, "1");
    Conta(11, 1, "1.01");
    Conta(1101, 2, "1.01.001");
    ConfigPlano();
    struct Caso { const char* campo; const char* digitado; const char* gravado; QString msg; };
    const Caso casos[] = {
        {"CLASSIFCLIENTE", "101", "1.01", Woconsts::VornSCfgPlanosValClassifCli()},      // a title
        {"CLASSIFCLIENTE", "101001", "1.01.001", kOk},                                  // laid on group 1's mask
        {"CLASSIFFORNEC", "29", "2.9", Woconsts::VornSCfgPlanosValClassifFor()},      // not in the chart
    };
    for (const Caso& c : casos) {
        auto cfg = Cfg();
        TnClientDataSet* ds = cfg->nClientDataSet.get();
        ds->Edit();
        ds->FieldByName(c.campo)->SetText(c.digitado);
        EXPECT_EQ(ds->FieldByName(c.campo)->AsString(), QString(c.gravado)) << c.digitado;
        QString campo;
        EXPECT_EQ(Erro([&] { ds->Post(); }, &campo), c.msg) << c.digitado;
        EXPECT_EQ(campo, c.msg.isEmpty() ? QString() : QString(c.campo)) << c.digitado;
        ds->Cancel();
    }
    {
        auto cfg = Cfg();
        EXPECT_EQ(cfg->ClassifDoKeyUp(49, "101001"), QString("1.01.001"));
        EXPECT_EQ(cfg->ClassifDoKeyUp(190, "3.1"), QString("3.01"));     // group 3: "9.99", its last level
    }
    // a new row starts without them
    Exec("delete from CFGPLANOESPEC");
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {{"CLASSIFCLIENTE", "1.1"}}), QString());
    EXPECT_TRUE(Valor("select CLASSIFCLIENTE from CFGPLANOESPEC").isNull());
}

TEST_F(CfgPlanoRegistro, NovaLinhaTomaOsPadroes)
{
    auto cfg = Cfg();
    ASSERT_EQ(Incluir(*cfg, {}), QString());
    auto c = Con().ExecuteQuery("select MASCGRUPO9, NATURGRUPO1, NATURGRUPO2, TIPOGRUPO1, TIPOGRUPO2, TIPOGRUPO9, "
                                "CODIGOGRUPESSOA from CFGPLANOESPEC where CODIGOEMPRESA = 1");
    ASSERT_TRUE(c->Next());
    EXPECT_EQ(c->Value(0).toString(), QString("9.99.999"));
    EXPECT_EQ(c->Value(1).toInt(), 1);
    EXPECT_EQ(c->Value(2).toInt(), -1);
    EXPECT_EQ(c->Value(3).toInt(), 1);
    EXPECT_EQ(c->Value(4).toInt(), 2);
    EXPECT_EQ(c->Value(5).toInt(), 3);
    EXPECT_EQ(c->Value(6).toInt(), 0);
}

TEST_F(CfgPlanoRegistro, EmpresaComPlanoPadrao)
{
    ConfigEmpresa(5);
    ConfigPlano("CODIGODRE,CODIGODRA", {1, QVariant(QMetaType(QMetaType::Int))});
    auto cfg = Cfg();
    cfg->SetConfirmarLimparDemonst(true);
    TnClientDataSet* ds = cfg->nClientDataSet.get();
    ASSERT_EQ(ds->RecordCount(), 1);
    EXPECT_TRUE(cfg->UsaPlanoPadrao());
    EXPECT_EQ(cfg->CodigoPadrao(), 5);
    // masks, natures and types come from the standard plan
    ds->Edit();
    ds->FieldByName("MASCGRUPO2")->SetValue("9.9");
    EXPECT_EQ(Erro([&] { ds->Post(); }), Woconsts::VornSEmpresaUsaPlanoPadrao());
    ds->Cancel();
    // only a statement code: accepted
    ds->Edit();
    ds->FieldByName("CODIGODRA")->SetValue(6);
    EXPECT_EQ(Erro([&] { ds->Post(); }), QString());
    cfg->ApplyUpdates(0);
    EXPECT_EQ(Valor("select CODIGODRA from CFGPLANOESPEC where CODIGOEMPRESA = 1").toInt(), 6);
}

TEST_F(CfgPlanoRegistro, AlteracaoDeDemonstracaoSemConfirmacao)
{
    ConfigPlano("CODIGODRE", {1});
    auto cfg = Cfg();
    TnClientDataSet* ds = cfg->nClientDataSet.get();
    ds->Edit();
    ds->FieldByName("CODIGODRE")->SetValue(2);
    QString campo;
    const QString erro = Erro([&] { ds->Post(); }, &campo);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(campo, QString("CODIGODRE"));
    ds->Cancel();
    EXPECT_EQ(Valor("select CODIGODRE from CFGPLANOESPEC where CODIGOEMPRESA = 1").toInt(), 1);
}

TEST_F(CfgPlanoRegistro, LinksDaDREGuardadosERestaurados)
{
    ConfigPlano("CODIGODRE,CODIGODOAR", {1, 3});
    Conta(1, 1, "1");
    Conta(31, 2, "3.01");
    Conta(32, 2, "3.02");
    Exec("update PLANOESPEC set CODIGODRE = 1, CONTADRE = CONTACTB + 100, CODIGODOAR = 3, CONTADOAR = 7");
    auto mudar = [&](const char* coluna, const QVariant& v, bool restaurar) {
        auto cfg = Cfg();
        cfg->SetConfirmarLimparDemonst(true);
        cfg->SetRestaurarDRE(restaurar);
        TnClientDataSet* ds = cfg->nClientDataSet.get();
        ds->Edit();
        ds->FieldByName(coluna)->SetValue(v);
        ds->Post();
        cfg->ApplyUpdates(0);
    };
    mudar("CODIGODRE", 2, false);
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGODRE = 2 and CONTADRE is null").toInt(), 3);
    EXPECT_EQ(Valor("select count(*) from PLANOESPECPLANODRE where CODIGOEMPRESA = 1 and CODIGODRE = 1").toInt(), 3);
    EXPECT_EQ(Valor("select CONTADRE from PLANOESPECPLANODRE where CONTACTB = 31").toLongLong(), 131);
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CONTADOAR = 7").toInt(), 3);   // untouched statement
    mudar("CODIGODRE", 1, true);
    EXPECT_EQ(Valor("select CONTADRE from PLANOESPEC where CONTACTB = 32").toLongLong(), 132);
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGODRE = 1").toInt(), 3);
    // emptying a statement empties both columns of the accounts
    mudar("CODIGODOAR", QVariant(QMetaType(QMetaType::Int)), false);
    EXPECT_EQ(Valor("select count(*) from PLANOESPEC where CODIGODOAR is null and CONTADOAR is null").toInt(), 3);
}

TEST_F(CfgPlanoRegistro, GrupoDePessoasComMovimento)
{
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA) values (4, 'G4')");
    Exec("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA) values (5, 'G5')");
    ConfigEmpresa();
    ConfigPlano("CLASSIFCLIENTE", {"1.01.001"});
    Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 4");
    Exec("insert into CFGEMPRESAGEM (CODIGOEMPRESA, USAGRUPESSOAPADRAO) values (1, 1)");
    Conta(50001, 2, "1.01.001");
    auto mudarGrupo = [&] {
        auto cfg = Cfg();
        TnClientDataSet* ds = cfg->nClientDataSet.get();
        ds->Edit();
        ds->FieldByName("CODIGOGRUPESSOA")->SetValue(5);
        QString campo;
        const QString erro = Erro([&] { ds->Post(); }, &campo);
        return erro.isEmpty() ? QString() : campo + ": " + erro;
    };
    EXPECT_EQ(mudarGrupo(), QString());                 // no entries yet
    Exec("update CFGPLANOESPEC set CODIGOGRUPESSOA = 4");
    Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, VALORLCTOCTB, DATAHORALCTOCTB, "
         "ORIGEMDADO, CONTACTBDEB) values (1, 1, 1, ?, 10, ?, 2, 50001)",
         {QDate(2026, 3, 1), QDateTime(QDate(2026, 3, 1), QTime(10, 0))});
    EXPECT_EQ(mudarGrupo(), "CODIGOGRUPESSOA: " + Woconsts::VornSEmpresaTemCadastroCliForComMovEspec());
}

TEST_F(CfgPlanoRegistro, MascarasAbertasAteAPrimeiraConta)
{
    ConfigPlano();
    Conta(2, 1, "2");
    auto cfg = Cfg();
    cfg->ChecarConfigurarCampos();
    EXPECT_TRUE(cfg->Campo("MASCGRUPO1")->Enabled);
    EXPECT_FALSE(cfg->Campo("MASCGRUPO2")->Enabled);   // group 2 has its first-level account
    EXPECT_TRUE(cfg->Campo("NATURGRUPO2")->Enabled);
    ConfigEmpresa(5);
    cfg->ChecarConfigurarCampos();
    EXPECT_FALSE(cfg->Campo("MASCGRUPO1")->Enabled);
    EXPECT_FALSE(cfg->Campo("TIPOGRUPO1")->Enabled);
    EXPECT_FALSE(cfg->Campo("CODIGOGRUPESSOA")->Enabled);
}
