// Company accounting configuration register.
#include "config/VornDMCfgEmpresaCtb_U.h"

#include "config/VornConfigComum_U.h"
#include "config/WoconstsConfig_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"

namespace {
// Keeps the one accounting configuration row of each company. DescricaoCfg declares the fields and
// the rules that enable, require or clear them, and the handlers then guard the life of the row:
// an insert is dropped if the company already has one, a new row gets defaults, ValidarDado checks
// it against stored entries, and deletion is refused. LerFlags caches two facts about the current
// company for the screen, while ValidarDado queries them afresh. After a save that cache is reset
// and the accounting configuration is updated.
const QString kSimNao = QStringLiteral("Sim=1;Não=0");
const QString kSemPlanoEspec = QStringLiteral("NOT( EXTERNO(\"TEMPLANOESPEC\" , [CODIGOEMPRESA]) )");
// Shared by the enabling and the requiring rule of INICIOUTILCENTROCUSTO, so that the date cannot
// be required while it is disabled.
const QString kUsaCentroCusto = QStringLiteral("IGUAL( UTILCENTROCUSTO , 1 )");

// The value is stored as the character 1 or 0, which is what the cost-centre rules and ValidarDado
// compare with. fixo changes only the column type, not the choices.
TnCampoCadastro Flag(const char* nome, const char* caption, bool fixo = false)
{
    return TnCampoCadastro(QString::fromLatin1(nome), fixo ? ftFixedChar : ftString, 1, QString::fromUtf8(caption))
        .Requerido()
        .Itens(kSimNao);
}
} // namespace

TnDescricaoCadastro TVornDMCfgEmpresaCtb::DescricaoCfg()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGEMPRESACTB");
    d.chave = QStringLiteral("CODIGOEMPRESA");
    d.ordem = QStringLiteral("CODIGOEMPRESA");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.caption = QStringLiteral("Configuração da Empresa");
    // The cost-centre date shows how the rules work together: with UTILCENTROCUSTO at 1 the date
    // is enabled and required, and with any other value it is disabled and cleared. The fields
    // that depend on TEMPLANOESPEC or TEMLCTOCTB pass the row's own company to the expression.
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto().CaracteresValidos("0123456789"),
        TnCampoCadastro("CODIGOPADRAO", ftSmallint, 0, "Plano de Contas Padrão")
            .Hint("Informe código do plano contábil padrão. Para utilizar plano específico deixe o campo em branco")
            .RegraHabilitado(kSemPlanoEspec)
            .RegraLimpar("IGUAL( CODIGOPADRAO , 0 )"),
        TnCampoCadastro("FORMAGERACAOPLANOCONTA", ftSmallint, 0, "Geração do plano de contas em arquivos")
            .Requerido()
            .Itens("Código da Conta Contábil=1;Classificação da Conta Contábil=2;"
                   "Classificação e Código da Conta Contábil=3")
            .RegraHabilitado(kSemPlanoEspec),
        TnCampoCadastro("DATAINICIALEXERC", ftDate, 0, "Data Inicial do Exercício Social")
            .Requerido()
            .RegraHabilitado("NOT( EXTERNO(\"TEMLCTOCTB\" , [CODIGOEMPRESA]) )")
            .RegraValor("EXTERNO(\"SUGERIRDATAINIFIMEXERC\" , [\"DATAINICIAL\"])"),
        TnCampoCadastro("DATAFINALEXERC", ftDate, 0, "Data Final do Exercício Social")
            .Requerido()
            .RegraValor("EXTERNO(\"SUGERIRDATAINIFIMEXERC\" , [\"DATAFINAL\"])"),
        Flag("INFORMAORIGEMLCTOCTB", "Informa Origem"),
        Flag("INFORMACODIGOVEK", "Informa Código VEK "),
        Flag("NUMERODCTO", "Informa Número Documento"),
        Flag("UTILDIFERENCALCTOCTB", "Utiliza Controle de Diferenças", true),
        Flag("UTILLOTE", "Informa Lote"),
        Flag("UTILLISTAULTIMOSLCTOCTB", "Utiliza Lista dos Últimos Lançamentos", true).Dicionario("DICSIMNAO"),
        TnCampoCadastro("EXIBEDESCTITDEBCRED", ftString, 1, "Mostrar Saldo e/ou Conta Sintética")
            .Requerido()
            .Itens("Nenhum=0;Ambas=1;Saldo=2;Sintética=3"),
        Flag("UTILCENTROCUSTO", "Utiliza Centro de Custo"),
        TnCampoCadastro("INICIOUTILCENTROCUSTO", ftDate, 0, "Data Inicial Centro de Custo")
            .RegraHabilitado(kUsaCentroCusto)
            .RegraRequerido(kUsaCentroCusto)
            .RegraLimpar("DIFERENTE( UTILCENTROCUSTO , 1 )"),
        TnCampoCadastro("CONTROLAFECHAM", ftSmallint, 0, "Fechamento de Débito/Crédito")
            .Requerido()
            .Itens("Empresa=1;Filial=2"),
        Flag("CONSOLIDACONTACAIXA", "Consolidar Conta Caixa no Diário"),
        TnCampoCadastro("CODIGOCONT", ftSmallint, 0, "Contador Responsável para Assinaturas")
            .CaracteresValidos("0123456789"),
        TnCampoCadastro("DATAINICIALLCTOUSU", ftDate, 0, "Data Inicial para Lançamentos do usuário").Oculto().NaoImportar(),
        TnCampoCadastro("DATAFINALLCTOUSU", ftDate, 0, "Data Final para Lançamentos do usuário").Oculto().NaoImportar(),
    };
    return d;
}

TVornDMCfgEmpresaCtb::TVornDMCfgEmpresaCtb()
{
    Descricao = DescricaoCfg();
    Descricao.menu.categoria = QStringLiteral("10 Configurações");
    Descricao.menu.caption = QStringLiteral("Configuração da Empresa");
    Descricao.menu.indice = 1;
    Descricao.menu.atalho = QStringLiteral("Shift+Ctrl+F12");
    Descricao.menu.imagem = 101;
    Descricao.menu.pacote = QStringLiteral("Config");
}

void TVornDMCfgEmpresaCtb::AfterConstruction()
{
    // The base goes first because the handlers below are attached through Campo without a null
    // check, so the fields must already exist.
    TnDMClientDataSet::AfterConstruction();
    // turning cost centres on or off re-runs the start date's rules at once
    Campo(QStringLiteral("UTILCENTROCUSTO"))->OnChange = [this](TField*) {
        ChecarConfigurarCampo(QStringLiteral("INICIOUTILCENTROCUSTO"));
    };
    // The field re-runs its own rules: a typed 0 meets its clearing rule and becomes blank, which
    // its hint describes as using a specific plan.
    Campo(QStringLiteral("CODIGOPADRAO"))->OnChange = [this](TField*) {
        ChecarConfigurarCampo(QStringLiteral("CODIGOPADRAO"));
    };
    if (ProgramaGestaoEmpresarial())
        SetPodeRefresh(true);
}

bool TVornDMCfgEmpresaCtb::ProgramaGestaoEmpresarial()
{
    const TnDMPersonalizacao* p = nDMPersonalizacao();
    // Without a customization module the answer is false, and the special paths that depend on
    // this test are skipped.
    return p && p->TemModulo(0);
}

void TVornDMCfgEmpresaCtb::LerFlags()
{
    TField* f = nClientDataSet->FindField(QStringLiteral("CODIGOEMPRESA"));
    // An absent field, a closed data set and a null code all count as company 0, for which both
    // flags become false without a query.
    const int empresa = f && nClientDataSet->Active() && !f->IsNull() ? f->AsInteger() : 0;
    // The flags are read again only when the company changes, so rows added meanwhile for the same
    // company go unnoticed until the cache is reset after a save.
    if (empresa == m_empresaFlags)
        return;
    m_empresaFlags = empresa;
    m_temPlanoEspec = empresa != 0 && VornConfigComum::EmpresaTemPlanoEspec(empresa);
    m_temLctoCtb = empresa != 0 && VornConfigComum::EmpresaTemLctoCtb(empresa);
}

bool TVornDMCfgEmpresaCtb::TemLctoCtb()
{
    LerFlags();
    return m_temLctoCtb;
}

bool TVornDMCfgEmpresaCtb::TemPlanoEspec()
{
    LerFlags();
    return m_temPlanoEspec;
}

void TVornDMCfgEmpresaCtb::FixarRegraHabilitado(const QString& campo, bool habilitado)
{
    // The rule's expression is replaced by a constant in this object's Descricao, so from here on
    // the field no longer follows the expression but the last value fixed. A name that is not in
    // the list changes no rule.
    for (TnCampoCadastro& c : Descricao.campos)
        if (c.nome == campo)
            c.regraHabilitado = habilitado ? QStringLiteral("true") : QStringLiteral("false");
    ChecarConfigurarCampo(campo);
}

void TVornDMCfgEmpresaCtb::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::AntesConfigurar(form);
    // the register prints no report of its own
    Descricao.relatorios.clear();
}

void TVornDMCfgEmpresaCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // The section titles are placed by field name, so renaming or removing one of these three
    // fields also affects its separator. Other form types get no separators.
    if (Descricao.tipoForm == Nutilform::TnTipoForm::CadScrollBox) {
        const std::pair<const char*, const char*> separadores[] = {
            {"INFORMAORIGEMLCTOCTB", "Digitação do Lançamento Contábil"},
            {"UTILCENTROCUSTO", "Controle Gerencial por Centro de Custo"},
            {"CONTROLAFECHAM", "Outros"},
        };
        for (const auto& [campo, titulo] : separadores) {
            Nutilform::TnPainel* p = form->CriarPainel(QStringLiteral("sep") + QString::fromLatin1(campo));
            p->SetCaption(QString::fromUtf8(titulo));
            p->SetLayout(QStringLiteral("SeparadorAntesDe"), QString::fromLatin1(campo));
        }
    }
    const int empresa = VornConfigComum::EmpresaGlobal();
    // The stored row is looked up for the host's global company, not the selected one, and the
    // query is skipped when that company is 0.
    if (empresa != 0
        && VornConfigComum::TemRegistro(QStringLiteral("select 1 from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {empresa}))
        EdEnabledField(QStringLiteral("FORMAGERACAOPLANOCONTA"), false);
    if (ProgramaGestaoEmpresarial()) {
        // A company with a specific plan gives semPlano false, which disables both the standard
        // plan and the generation choice.
        const bool semPlano = !TemPlanoEspec();
        FixarRegraHabilitado(QStringLiteral("CODIGOPADRAO"), semPlano);
        FixarRegraHabilitado(QStringLiteral("FORMAGERACAOPLANOCONTA"), semPlano);
    }
}

void TVornDMCfgEmpresaCtb::ConfigurarTabela(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarTabela(sender);
    if (!ProgramaGestaoEmpresarial() || !nClientDataSet->Active())
        return;
    const int empresa = VornConfigComum::EmpresaGlobal();
    const TDataSetState st = nClientDataSet->State();
    // The cursor moves to the global company only while browsing; during an edit or an insert the
    // move would leave the row being written.
    if (empresa != 0 && st != dsEdit && st != dsInsert)
        nClientDataSet->Locate(QStringLiteral("CODIGOEMPRESA"), empresa);
}

void TVornDMCfgEmpresaCtb::nClientDataSetBeforeInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeInsert(ds);
    // one row per company: a second one is abandoned without a word
    const int empresa = VornConfigComum::EmpresaSelecionada();
    // Locate also leaves the cursor on the existing row, so that is where the user stands after
    // the abort. Without a known company the insert goes ahead.
    if (ds->Active() && empresa > 0 && ds->Locate(QStringLiteral("CODIGOEMPRESA"), empresa))
        Abort();
}

void TVornDMCfgEmpresaCtb::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    const int ano = QDate::currentDate().year();
    const int empresa = VornConfigComum::EmpresaSelecionada();
    // With no known company the code stays unset, and since the field is required the row cannot
    // pass as complete.
    if (empresa > 0)
        Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    // Of the three choices, 2 is "Classificação da Conta Contábil". The fiscal year then defaults
    // to the calendar year: a row created in 2030 runs from 1 January to 31 December 2030.
    Campo(QStringLiteral("FORMAGERACAOPLANOCONTA"))->SetAsInteger(2);
    Campo(QStringLiteral("DATAINICIALEXERC"))->SetAsDate(QDate(ano, 1, 1));
    Campo(QStringLiteral("DATAFINALEXERC"))->SetAsDate(QDate(ano, 12, 31));
    // These are the one-character fields, filled as text. Difference control starts on, and
    // EXIBEDESCTITDEBCRED starts at 1, which is "Ambas".
    const std::pair<const char*, const char*> padroes[] = {
        {"INFORMAORIGEMLCTOCTB", "0"}, {"INFORMACODIGOVEK", "0"}, {"NUMERODCTO", "0"},
        {"UTILDIFERENCALCTOCTB", "1"}, {"UTILLOTE", "0"}, {"UTILLISTAULTIMOSLCTOCTB", "0"},
        {"EXIBEDESCTITDEBCRED", "1"}, {"UTILCENTROCUSTO", "0"}, {"CONSOLIDACONTACAIXA", "0"},
    };
    for (const auto& [campo, valor] : padroes)
        Campo(QString::fromLatin1(campo))->SetAsString(QString::fromLatin1(valor));
    Campo(QStringLiteral("CONTROLAFECHAM"))->SetAsInteger(1);
}

void TVornDMCfgEmpresaCtb::ValidarDado()
{
    TnClientDataSet* ds = nClientDataSet.get();
    // a row written without the screen follows the same cost-centre rule as on it
    if (Campo(QStringLiteral("UTILCENTROCUSTO"))->AsString() != QLatin1String("1"))
        EdClearField(QStringLiteral("INICIOUTILCENTROCUSTO"));
    TnDMClientDataSet::ValidarDado();
    const bool inserindo = ds->State() == dsInsert;
    if (inserindo)
        EdEnabledField(QStringLiteral("FORMAGERACAOPLANOCONTA"), false);
    TField* ini = Campo(QStringLiteral("DATAINICIALEXERC"));
    TField* fim = Campo(QStringLiteral("DATAFINALEXERC"));
    // Both inserts and edits pass here, and the end must be later than the start: a year that
    // begins and ends on the same day is refused.
    if (fim->AsDate() <= ini->AsDate())
        throw EnField(fim->FieldName(), Woconsts::VornSValidarData());
    // The remaining rules compare with old values, which a new row does not have.
    if (inserindo)
        return;
    // read at validation time: the cached flags may be stale while the register stays open
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    TField* padrao = Campo(QStringLiteral("CODIGOPADRAO"));
    // The comparison stands first, so saving a row with an unchanged plan costs no query.
    if (padrao->OldValue() != padrao->Value() && VornConfigComum::EmpresaTemPlanoEspec(empresa))
        throw EnField(padrao->FieldName(), Woconsts::VornSPlanoContasNaoPodeAlterar());
    const QDate iniAntigo = Nutilproduto::ParaData(ini->OldValue());
    const QDate fimAntigo = Nutilproduto::ParaData(fim->OldValue());
    // Only shortening counts for the end. With entries present, moving it from 31 December to 30
    // November is refused, while moving it to 31 January of the next year passes. The start may
    // not move in either direction.
    const bool encurtou = fimAntigo.isValid() && fimAntigo > fim->AsDate();
    const bool moveuInicio = iniAntigo != ini->AsDate();
    if ((encurtou || moveuInicio) && VornConfigComum::EmpresaTemLctoCtb(empresa)) {
        // When both dates break the rule, the end date is the one reported.
        if (encurtou)
            throw EnField(fim->FieldName(), Woconsts::VornSDataFinalExercicioNaoPodeAlterar());
        throw EnField(ini->FieldName(), Woconsts::VornSDataInicialExercicioNaoPodeAlterar());
    }
}

void TVornDMCfgEmpresaCtb::nClientDataSetBeforeDelete(TnClientDataSet*)
{
    // configuration rows are never deleted here
    Abort();
}

void TVornDMCfgEmpresaCtb::nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender)
{
    TnDMClientDataSet::nDataSetProviderAfterApplyUpdates(sender);
    // the cached configuration is read again once the row is in the database
    m_empresaFlags = -1;
    Vornsfuncoes_u::AtualizarConfiguracaoCtb();
    // Skipped when module 0 is present, during an import and in the cloud; the steps above have
    // already run in all of these cases.
    if (!ProgramaGestaoEmpresarial() && !Importacao() && !Nutil::EhCloud())
        Nutilform::ReconfigurarDM(QStringLiteral("CodigoEmpresa"));
}
