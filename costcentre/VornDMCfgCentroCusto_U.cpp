// Register of a company's cost-centre masks.
#include "costcentre/VornDMCfgCentroCusto_U.h"

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"

namespace {
QString ColMascara(int n) { return QStringLiteral("MASCGRUPO%1").arg(n); }
QString ColNatureza(int n) { return QStringLiteral("NATURGRUPO%1").arg(n); }
int NaturezaPadrao(int n) { return n % 2 ? 1 : -1; }
} // namespace

TVornDMCfgCentroCusto::TVornDMCfgCentroCusto()
{
    Descricao.tabela = QStringLiteral("CFGCENTROCUSTO");
    Descricao.chave = QStringLiteral("CODIGOEMPRESA");
    Descricao.ordem = QStringLiteral("CODIGOEMPRESA");
    Descricao.caption = QStringLiteral("Configuração Centro de Custos");
    Descricao.colunasEdicao = 2;
    Descricao.campos.push_back(TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido()
                                   .Restricao("CODIGOEMPRESA > 0 AND CODIGOEMPRESA < 10000", "Empresa inválida!"));
    // one line per group on the two-column edit page: its mask, then its nature
    for (int n = 1; n <= 9; ++n) {
        TnCampoCadastro m(ColMascara(n), ftString, 30, QStringLiteral("Classificação do Grupo %1").arg(n));
        m.Requerido().CaracteresValidos(QStringLiteral("9.")).Hint(QStringLiteral("Informe a máscara do grupo %1").arg(n))
            .RegraHabilitado(QStringLiteral("EXTERNO(\"CLASSIFICACAOUSACENTROCUSTO\",[CODIGOEMPRESA,%1])").arg(n));
        if (n >= 2)
            m.RegraValor(QStringLiteral("IF( NOT(VAZIO( MASCGRUPO1 )), MASCGRUPO1, %1 )").arg(ColMascara(n)));
        Descricao.campos.push_back(m);
        Descricao.campos.push_back(TnCampoCadastro(ColNatureza(n), ftSmallint, 0, QStringLiteral("Natureza do Grupo %1").arg(n))
                                       .Requerido().Itens(QStringLiteral("Devedor=1;Credor=-1"))
                                       .RegraValor(QString::number(NaturezaPadrao(n))));
    }
    Descricao.relatorios.clear();
    Menus = {
        {QStringLiteral("01 Cadastros\\07 Centro de Custos"), QStringLiteral("Configuração"), 20, 121},
        {QStringLiteral("01 Cadastros\\090 Contábeis"), QStringLiteral("Configuração Centro Custo"), 25},
        {QStringLiteral("01 Cadastros\\01 Centro de Custos"), QStringLiteral("Configuração"), 16},
    };
}

void TVornDMCfgCentroCusto::AfterConstruction()
{
    TVornCadastroCentroCusto::AfterConstruction();
    // a first mask typed fills the groups still empty (the value rule of groups 2-9)
    Campo(ColMascara(1))->OnChange = [this](TField*) {
        if (nClientDataSet->State() == dsInsert || nClientDataSet->State() == dsEdit)
            AplicarPadroes();
    };
}

void TVornDMCfgCentroCusto::ConfigurarCampo(TField* campo)
{
    // the rule's function lives in another library: the mask's state is decided here
    const QString nome = campo ? campo->FieldName() : QString();
    if (nome.startsWith(QLatin1String("MASCGRUPO")) && nome.size() == 10) {
        const int n = nome.right(1).toInt();
        EdEnabledField(nome, MascaraEditavel(n));
        return;
    }
    TVornCadastroCentroCusto::ConfigurarCampo(campo);
}

bool TVornDMCfgCentroCusto::MascaraEditavel(int grupo)
{
    const int empresa = EmpresaDaLinha();
    return empresa <= 0 || !VornCentroCusto::GrupoTemPrimeiroNivel(empresa, grupo);
}

void TVornDMCfgCentroCusto::ConfigurarAutoValor(TnDM* sender)
{
    TVornCadastroCentroCusto::ConfigurarAutoValor(sender);
    AplicarPadroes();
}

void TVornDMCfgCentroCusto::AplicarPadroes()
{
    const QString primeira = Campo(ColMascara(1))->AsString().trimmed();
    for (int n = 1; n <= 9; ++n) {
        TField* m = Campo(ColMascara(n));
        if (n >= 2 && !primeira.isEmpty() && m->AsString().trimmed().isEmpty())
            TnSetValorManut(m, primeira);
        TField* nat = Campo(ColNatureza(n));
        if (nat->IsNull())
            TnSetValorManut(nat, NaturezaPadrao(n));
    }
}

void TVornDMCfgCentroCusto::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    LimparCache();
    for (int n = 1; n <= 9; ++n)
        ds->FieldByName(ColMascara(n))->ValidChars = QStringLiteral("9.");
}

void TVornDMCfgCentroCusto::ValidarDado()
{
    AplicarPadroes();
    TVornCadastroCentroCusto::ValidarDado();
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    if (!VornCentroCusto::UsaCentroCusto(empresa))
        throw EnField(ColMascara(1), Woconsts::VornSEmpresaNaoUsaCentroCusto());
    const bool editando = nClientDataSet->State() == dsEdit;
    for (int n = 1; n <= 9; ++n) {
        TField* campo = Campo(ColMascara(n));
        const QString mascara = campo->AsString().trimmed();
        // the first level is the group's digit, so every mask of more than one level begins "9."
        Nutilmascara::ValidarMascaraGrupo(campo->FieldName(), mascara, n);
        if (editando && campo->OldValue().toString().trimmed() != mascara
            && VornCentroCusto::GrupoTemPrimeiroNivel(empresa, n))
            throw EnField(campo->FieldName(), Format(WoconstsCentroCusto::MascaraCongelada(), {n}));
        TField* nat = Campo(ColNatureza(n));
        if (nat->AsInteger() != 1 && nat->AsInteger() != -1)
            throw EnField(nat->FieldName(), Format(WoconstsCentroCusto::NaturezaInvalida(), {n}));
    }
}

void TVornDMCfgCentroCusto::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    if (VornCentroCusto::EmpresaTemCentros(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger()))
        throw EnField(QStringLiteral("CODIGOEMPRESA"), WoconstsCentroCusto::ConfiguracaoComCentros());
    TVornCadastroCentroCusto::nClientDataSetBeforeDelete(ds);
}
