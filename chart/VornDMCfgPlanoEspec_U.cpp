// Chart configuration register.
#include "chart/VornDMCfgPlanoEspec_U.h"

#include "chart/WoconstsPlano_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {
// Keeps each company's chart configuration: masks, natures and types of nine groups, statement
// codes, and the customer and supplier classifications. Whether the company follows a standard
// plan is read from CFGEMPRESACTB and decides which fields open and which checks run. On saving,
// ValidarDado checks the row and, on an edit, ConfirmarLimparDemonst leaves the answers in
// m_alteradas and m_restaurar, by company. During the apply, nDataSetProviderAfterUpdateRecord
// takes them out and carries the changed codes to the accounts, so the questions must be settled
// before it.
const QString kCampo = QStringLiteral("CODIGOEMPRESA");
QString N(int n) { return QString::number(n); }
QString ColunaCodigo(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaCodigo(t); }
QString ColunaConta(TTipoDemonstracao t) { return TnUtilDemonstContabil::ColunaConta(t); }
// Null, empty and blank text count as empty; a stored 0 does not.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Empty and 0 give the same number, so the comparisons made through this function see no change
// between a null code and 0.
int Inteiro(const QVariant& v) { return Vazio(v) ? 0 : v.toInt(); }
bool TemLinha(const QString& sql, const QVariantMap& params)
{
    // Only existence matters, so the query is cut to one row before it runs.
    TnDMConexao& con = ConexaoHost();
    return con.ExecuteQuery(con.LimitarLinhas(sql, 1), params)->Next();
}

TnDescricaoCadastro DescricaoCfg()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGPLANOESPEC");
    d.chave = kCampo;
    d.ordem = kCampo;
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Configuração do Plano Específico");
    d.relatorios = {QStringLiteral("VornRRPlanoEspecSSaldo"), QStringLiteral("VornRRPlanoSaldo"),
                    QStringLiteral("VornRRPlanoSaldoMov"), QStringLiteral("VornRRDREPlanoEspec"),
                    QStringLiteral("VornRRDefPlanoEspec")};
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    d.menu.caption = QStringLiteral("Configuração");
    d.menu.indice = 20;
    d.menu.imagem = 106;
    d.campos.push_back(TnCampoCadastro(kCampo, ftSmallint, 0, QStringLiteral("Empresa")).Requerido());
    for (int n = 1; n <= 9; ++n) {
        TnCampoCadastro m(QStringLiteral("MASCGRUPO") + N(n), ftString, 30, QStringLiteral("Classificação do Grupo nr. ") + N(n));
        m.Requerido().Hint(QStringLiteral("Máscara contábil do grupo número ") + N(n)).CaracteresValidos(QStringLiteral(".9"));
        // Mask 1 has no default and has to be typed; the other eight name it as their source.
        if (n > 1)
            m.RegraValor(QStringLiteral("MASCGRUPO1"));
        d.campos.push_back(m);
    }
    // The default nature alternates: odd groups get 1 (debit) and even groups -1 (credit), so
    // group 3 starts as debit and group 4 as credit.
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(QStringLiteral("NATURGRUPO") + N(n), ftSmallint, 0,
                                           QStringLiteral("Natureza do Grupo nr. ") + N(n))
                               .Requerido().Itens(QStringLiteral("Devedor=1;Credor=-1"))
                               .RegraValor(n % 2 ? QStringLiteral("1") : QStringLiteral("-1")));
    // Groups 1 and 2 default to their own number, asset and liability; groups 3 to 9 all default
    // to 3, income statement type.
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(QStringLiteral("TIPOGRUPO") + N(n), ftSmallint, 0,
                                           QStringLiteral("Tipo do Grupo nr. ") + N(n))
                               .Requerido().Itens(QStringLiteral("Ativo=1;Passivo=2;Demonstrativo=3"))
                               .RegraValor(n <= 2 ? N(n) : QStringLiteral("3")));
    // There is one code column for each statement type, and all of them use the dictionary entry
    // CODIGODRE. A type added to Todas() gets its field here without further change, but the table
    // must have the column.
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas()) {
        TnCampoCadastro c(ColunaCodigo(t), ftSmallint, 0, TnUtilDemonstContabil::Sigla(t));
        c.Dicionario(QStringLiteral("CODIGODRE"));
        if (t == TTipoDemonstracao::DFCD || t == TTipoDemonstracao::DFCI || t == TTipoDemonstracao::DLPA)
            c.NaoImportar();
        d.campos.push_back(c);
    }
    d.campos.push_back(TnCampoCadastro(QStringLiteral("CODIGOGRUPESSOA"), ftSmallint, 0,
                                       QStringLiteral("Grupo Clientes/Fornecedores"))
                           .Requerido().Dicionario(QStringLiteral("CODIGOGRUPESSOA")).RegraValor(QStringLiteral("0")));
    for (const auto& [nome, caption] : {std::pair{"CLASSIFCLIENTE", "Classificação Conta Cliente"},
                                        std::pair{"CLASSIFFORNEC", "Classificação Conta Fornecedor"}}) {
        // The lookup finds the account by company and classification, not by account number,
        // because the classification is what these two fields store.
        TLookupCadastro l;
        l.Cadastro = QStringLiteral("VornDMPlanoEspec");
        l.DataSetNome = QStringLiteral("VornDCPlanoEspec");
        l.KeyFields = QStringLiteral("CodigoEmpresa;ClassifConta");
        l.ResultField = QStringLiteral("DescrConta");
        d.campos.push_back(TnCampoCadastro(QString::fromLatin1(nome), ftString, 30, QString::fromUtf8(caption))
                               .CaracteresValidos(QStringLiteral("0123456789.")).Lookup(l));
    }
    return d;
}
} // namespace

TVornDMCfgPlanoEspec::TVornDMCfgPlanoEspec()
{
    Descricao = DescricaoCfg();
}

void TVornDMCfgPlanoEspec::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    for (const char* c : {"CLASSIFCLIENTE", "CLASSIFFORNEC"}) {
        // The handler is attached after the base construction and captures this object. Text set
        // on either field is formatted with the mask of the group its first character names: 2101
        // uses MASCGRUPO2.
        TField* f = Campo(QString::fromLatin1(c));
        f->OnSetText = [this](TField* campo, const QString& texto) {
            campo->SetValue(Nutil::FormatarClassificacao(PegarMascaraGrupo(texto), texto));
        };
    }
}

void TVornDMCfgPlanoEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    // A copy of the menu data with another category puts the same register under a second branch;
    // caption, index and image stay equal.
    TnMenuClasse outro = Descricao.menu;
    outro.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas");
    GerarActionMenu(lista, outro, onExecute);
}

void TVornDMCfgPlanoEspec::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (!campo)
        return;
    // the group and its classifications belong to the standard plan when the company follows one
    const QString nome = campo->FieldName();
    // a group's mask stays open until its first-level account exists; natures and types
    // follow the standard plan when there is one
    if (nome.startsWith(QLatin1String("MASCGRUPO")) && nome.size() == 10) {
        // An insertion leaves the mask open without looking for accounts.
        const bool inserindo = nClientDataSet->State() == dsInsert;
        // The group's first-level account is the one whose classification is just the digit:
        // MASCGRUPO3 closes once an account with classification 3 exists, since a later change
        // would no longer fit the accounts already written. The database is asked only when the
        // cheaper insertion test does not settle it.
        EdEnabledField(nome, !UsaPlanoPadrao()
                                 && (inserindo
                                     || !Nutildb::PegarTemRegistro(
                                         QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"),
                                         QStringLiteral("CODIGOEMPRESA = :e and CLASSIFCONTA = :g"),
                                         {{QStringLiteral("e"), Campo(kCampo)->Value()}, {QStringLiteral("g"), nome.right(1)}})));
    } else if ((nome.startsWith(QLatin1String("NATURGRUPO")) || nome.startsWith(QLatin1String("TIPOGRUPO"))))
        EdEnabledField(nome, !UsaPlanoPadrao());
    else if (nome == QLatin1String("CODIGOGRUPESSOA"))
        EdEnabledField(nome, !UsaPlanoPadrao());
    else if (nome == QLatin1String("CLASSIFCLIENTE") || nome == QLatin1String("CLASSIFFORNEC"))
        EdEnabledField(nome, nClientDataSet->State() != dsInsert && !UsaPlanoPadrao());
}

void TVornDMCfgPlanoEspec::ConfigurarTabela(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarTabela(sender);
    // the host's eighth form action is offered only to companies without a standard plan
    if (Form() && UsaPlanoPadrao())
        Form()->ConfigurarActionForm(Nutilform::nafTodas & ~Nutilform::nafConsultar);
}

void TVornDMCfgPlanoEspec::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    // Once a row is stored the form gets the whole action set again, nafConsultar included; an
    // empty data set leaves the actions alone.
    if (Form() && !ds->IsEmpty())
        Form()->ConfigurarActionForm(Nutilform::nafTodas);
}

void TVornDMCfgPlanoEspec::CarregarUsaPlanoPadrao()
{
    const QVariant empresa = Campo(kCampo)->Value();
    // A blank company or a database without CFGEMPRESACTB means no standard plan, and neither case
    // reaches the query.
    const QVariant padrao = Vazio(empresa) || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("CFGEMPRESACTB"))
        ? QVariant()
        : Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOPADRAO"),
                                   QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), empresa}});
    // Both members come from the same read and must change together: 12 gives true and 12, null
    // gives false and 0.
    m_usaPlanoPadrao = !Vazio(padrao);
    m_codigoPadrao = Inteiro(padrao);
}

bool TVornDMCfgPlanoEspec::UsaPlanoPadrao()
{
    // Reads the database on each call, so a change of row or of the company's setting counts at
    // once. Code that has just called this can use m_usaPlanoPadrao and save a query, as
    // ValidarDado does.
    CarregarUsaPlanoPadrao();
    return m_usaPlanoPadrao;
}

int TVornDMCfgPlanoEspec::CodigoPadrao()
{
    CarregarUsaPlanoPadrao();
    return m_codigoPadrao;
}

QString TVornDMCfgPlanoEspec::PegarMascaraGrupo(const QString& texto) const
{
    if (texto.isEmpty())
        return QString();
    // The first character completes the field name: 3.1 reads MASCGRUPO3. A 0 or a letter matches
    // no field and gives an empty mask, hence FindField and the null test.
    TField* f = nClientDataSet->FindField(QStringLiteral("MASCGRUPO") + texto.at(0));
    return f ? f->AsString() : QString();
}

QString TVornDMCfgPlanoEspec::ClassifDoKeyUp(int tecla, const QString& texto) const
{
    // The mask is looked up again at each key, so retyping the first digit switches to the other
    // group's mask.
    return Nutilmascara::ControlarDigitoClassificacao(tecla, texto, PegarMascaraGrupo(texto));
}

void TVornDMCfgPlanoEspec::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Runs after the base has set its automatic values. A new configuration keeps both
    // classifications empty, in line with ConfigurarCampo, which closes them during an insertion.
    // ValidarDado calls this method again, so a value set on a new row in the meantime is cleared
    // before saving.
    if (nClientDataSet->State() == dsInsert) {
        EdClearField(QStringLiteral("CLASSIFCLIENTE"));
        EdClearField(QStringLiteral("CLASSIFFORNEC"));
    }
}

void TVornDMCfgPlanoEspec::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    // These are the character sets that DescricaoCfg declares for the same fields; change both
    // places together.
    for (int n = 1; n <= 9; ++n)
        ds->FieldByName(QStringLiteral("MASCGRUPO") + N(n))->ValidChars = QStringLiteral(".9");
    ds->FieldByName(QStringLiteral("CLASSIFCLIENTE"))->ValidChars = QStringLiteral("0123456789.");
    ds->FieldByName(QStringLiteral("CLASSIFFORNEC"))->ValidChars = QStringLiteral("0123456789.");
}

void TVornDMCfgPlanoEspec::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TField* empresa = ds->FieldByName(kCampo);
    // The selected company fills only a null field, so a value already given to the new row is
    // kept.
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
}

void TVornDMCfgPlanoEspec::nClientDataSetAfterScroll(TnClientDataSet*) { AvisarPlanoPadrao(); }

void TVornDMCfgPlanoEspec::AvisarPlanoPadrao()
{
    // The tests that need no query come first, so moving through existing rows never reaches
    // UsaPlanoPadrao. The message only informs; the refusal comes from ValidarDado.
    if (nClientDataSet->State() != dsInsert || Importacao() || !Interativo() || !UsaPlanoPadrao())
        return;
    nMessageDlg(QStringLiteral("A empresa já possui código informado no campo \"Plano de Contas Padrão\" da tela de "
                               "Configuração da Empresa. Favor Atualize o Plano de Contas ou elimine o código, caso "
                               "deseje informar a máscara manualmente."),
                TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

void TVornDMCfgPlanoEspec::ValidarDado()
{
    // Placed ahead of the base check, so that the check meets a row whose required masks are
    // already filled.
    if (nClientDataSet->State() == dsInsert)
        ConfigurarAutoValor(this);     // masks 2 to 9 follow mask 1 when left empty
    TnDMClientDataSet::ValidarDado();
    const int empresa = Campo(kCampo)->AsInteger();
    const bool edicao = nClientDataSet->State() == dsEdit;
    // UsaPlanoPadrao must stay the first operand: it refreshes m_usaPlanoPadrao, which the mask
    // check further down reads. With the operands swapped, an import would skip the refresh and
    // use the value of an earlier row.
    if (UsaPlanoPadrao() && !Importacao()) {
        // only the statement codes are the company's own here (a new row has no values before)
        bool mudou = false;
        for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas()) {
            TField* f = Campo(ColunaCodigo(t));
            mudou = mudou || Inteiro(f->OldValue()) != Inteiro(f->Value());
        }
        // With no statement code changed, whatever was edited belongs to the standard plan, so the
        // save is refused. Imports do not pass through this test.
        if (!mudou)
            throw Exception(Woconsts::VornSEmpresaUsaPlanoPadrao());
    }
    TField* grupo = Campo(QStringLiteral("CODIGOGRUPESSOA"));
    // The person group cannot change once entries exist on the customer or supplier account. The
    // search through the entries is the costly part and runs only when the group really changed.
    if (edicao && Inteiro(grupo->OldValue()) != Inteiro(grupo->Value()) && TemLctoContaCliFor(empresa))
        throw EnField(grupo->FieldName(), Woconsts::VornSEmpresaTemCadastroCliForComMovEspec());
    // A company with a standard plan gets its masks from there, so they are not checked, not even
    // on an import.
    if (!m_usaPlanoPadrao)
        ValidarMascaras();
    ValidarTiposGrupo();
    ValidarDemonstDistintas();
    // Comes last because it may question the user: a row that fails an earlier check is refused
    // before anything is asked.
    if (edicao)
        ConfirmarLimparDemonst();
}

void TVornDMCfgPlanoEspec::ValidarMascaras()
{
    for (int n = 1; n <= 9; ++n) {
        const QString campo = QStringLiteral("MASCGRUPO") + N(n);
        const QString mascara = Campo(campo)->AsString();
        // The field name goes along with the mask and group number, so that a refusal can be tied
        // to the right field.
        Nutilmascara::ValidarMascaraGrupo(campo, mascara, n);
    }
    const int empresa = Campo(kCampo)->AsInteger();
    for (const auto& [campo, msg] : {std::pair{QStringLiteral("CLASSIFCLIENTE"), Woconsts::VornSCfgPlanosValClassifCli()},
                                     std::pair{QStringLiteral("CLASSIFFORNEC"), Woconsts::VornSCfgPlanosValClassifFor()}}) {
        const QString classif = Campo(campo)->AsString().trimmed();
        // Both classifications are optional. When given, one must belong to an account of type 2
        // of the same company.
        if (!classif.isEmpty()
            && !Nutildb::PegarTemRegistro(QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"),
                                          QStringLiteral("CODIGOEMPRESA = :e and TIPOCONTA = 2 and CLASSIFCONTA = :c"),
                                          {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), classif}}))
            throw EnField(campo, msg);
    }
}

void TVornDMCfgPlanoEspec::ValidarTiposGrupo()
{
    QList<int> tipos;
    // Position in the list stands for the group: index 0 is group 1. The rule looks at the nine
    // types together, and TIPOGRUPO1 is the field handed over for it.
    for (int n = 1; n <= 9; ++n)
        tipos << Inteiro(Campo(QStringLiteral("TIPOGRUPO") + N(n))->Value());
    Nutilmascara::ValidarTiposGrupo(tipos, QStringLiteral("TIPOGRUPO1"));
}

void TVornDMCfgPlanoEspec::ValidarDemonstDistintas()
{
    const auto& todas = TnUtilDemonstContabil::Todas();
    // Compares each code with those before it, so the error falls on the later field: with 5, 0,
    // 7, 5 the fourth is refused. Codes that are 0 or empty are skipped, so several statements may
    // stay without one.
    for (size_t j = 1; j < todas.size(); ++j) {
        const int b = Inteiro(Campo(ColunaCodigo(todas[j]))->Value());
        for (size_t i = 0; i < j && b != 0; ++i)
            if (Inteiro(Campo(ColunaCodigo(todas[i]))->Value()) == b)
                throw EnField(ColunaCodigo(todas[j]), Woconsts::VornSRelacDemonstContabDiferente());
    }
}

void TVornDMCfgPlanoEspec::ConfirmarLimparDemonst()
{
    const int empresa = Campo(kCampo)->AsInteger();
    QList<QPair<TTipoDemonstracao, QVariant>> alteradas;
    for (TTipoDemonstracao t : TnUtilDemonstContabil::Todas()) {
        TField* f = Campo(ColunaCodigo(t));
        if (Inteiro(f->OldValue()) == Inteiro(f->Value()))
            continue;
        const QString nome = TnUtilDemonstContabil::Nome(t);
        if (Interativo()) {
            const QString texto = t == TTipoDemonstracao::DRE ? Woconsts::VornSRelacDemonstContabLimparDRE()
                                                              : Woconsts::VornSRelacDemonstContabLimpar();
            // Answer 0 is Sim; any other result counts as a refusal.
            if (nMessageDlg(Format(texto, {nome}), TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")},
                            1) != 0) {
                // Only the refused field goes back to its old value; codes confirmed earlier in
                // the loop keep the new one. Abort leaves before m_alteradas is written, so
                // nothing of this attempt reaches the apply.
                TnSetValorManut(f, f->OldValue());
                Abort();
            }
        } else if (!m_confirmarLimpar) {
            // a headless change must say it accepts the clearing: no silent abort
            throw EnField(f->FieldName(), Format(Woconsts::VornSRelacDemonstContabConfirmar(), {nome}));
        }
        // A code that was emptied is recorded too, since its accounts must also lose their links.
        alteradas.append({t, f->Value()});
    }
    // Stored even when the list is empty, so that answers left from a save that did not reach the
    // apply are replaced.
    m_alteradas.insert(empresa, alteradas);
    // the restore question comes before the apply's transaction
    bool restaurar = false;
    // Asked only for a DRE code that is not empty and has links saved for this company. Moving
    // from plan 3 to plan 5 raises the question only if links of plan 5 were kept from earlier
    // use. Without a user, m_restaurarDRE answers.
    for (const auto& [t, novo] : alteradas)
        if (t == TTipoDemonstracao::DRE && !Vazio(novo)
            && Nutildb::PegarTemRegistro(QStringLiteral("PLANOESPECPLANODRE"), QStringLiteral("CONTACTB"),
                                         QStringLiteral("CODIGOEMPRESA = :e and CODIGODRE = :d"),
                                         {{QStringLiteral("e"), empresa}, {QStringLiteral("d"), novo}}))
            restaurar = Interativo() ? nMessageDlg(Woconsts::VornSRelacDemonstContabRestaurar(), TnTipoDlg::Confirmacao,
                                                   {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0
                                     : m_restaurarDRE;
    m_restaurar.insert(empresa, restaurar);
}

bool TVornDMCfgPlanoEspec::TemLctoContaCliFor(int empresa)
{
    TnDMConexao& con = ConexaoHost();
    // If one of these tables does not exist, there can be no entries to protect and the group may
    // change.
    for (const char* t : {"CFGEMPRESAGEM", "CFGEMPRESACTB", "LCTOCTB"})
        if (!Nutildb::ExisteTabela(con, QString::fromLatin1(t)))
            return false;
    // The restriction holds only for companies that use the default person group and have no
    // standard plan; others leave here without a search of the entries.
    if (!TemLinha(QStringLiteral("select 1 from CFGEMPRESAGEM G join CFGEMPRESACTB C on C.CODIGOEMPRESA = G.CODIGOEMPRESA "
                                 "where G.CODIGOEMPRESA = :e and G.USAGRUPESSOAPADRAO = 1 and C.CODIGOPADRAO is null"),
                  {{QStringLiteral("e"), empresa}}))
        return false;
    for (const char* coluna : {"CLASSIFCLIENTE", "CLASSIFFORNEC"}) {
        // The old value is used because existing entries were made on the account configured until
        // now; the same edit may already have put another classification in the field.
        const QString classif = Campo(QString::fromLatin1(coluna))->OldValue().toString().trimmed();
        // One entry is enough, with the account on either the debit or the credit side. An empty
        // classification is passed over, so it cannot match accounts without one.
        if (!classif.isEmpty()
            && TemLinha(QStringLiteral("select 1 from LCTOCTB L where L.CODIGOEMPRESA = :e1 and exists (select 1 from "
                                       "PLANOESPEC P where P.CODIGOEMPRESA = :e2 and P.CLASSIFCONTA = :c and "
                                       "(P.CONTACTB = L.CONTACTBDEB or P.CONTACTB = L.CONTACTBCRED))"),
                        {{QStringLiteral("e1"), empresa}, {QStringLiteral("e2"), empresa}, {QStringLiteral("c"), classif}}))
            return true;
    }
    return false;
}

void TVornDMCfgPlanoEspec::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                            TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Both resets stand before the early return, so insertions and deletions trigger them as well
    // as edits.
    ControleCTB().LimparChaveOld();
    PlanoEspecifico().LimparCfg();
    const int empresa = delta->FieldByName(kCampo)->AsInteger();
    // take removes the answers as it reads them, so they serve one apply. Both are taken before
    // the return, so that nothing stays behind for a later save of the same company.
    const auto alteradas = m_alteradas.take(empresa);
    const bool restaurar = m_restaurar.take(empresa);
    if (tipo != ukModify || alteradas.isEmpty())
        return;
    // inside the apply's transaction: the configuration, the saved links and the accounts together
    GravarPlanoEspecPlanoDRE(empresa);
    // The links had to be saved before this loop, because AtualizarContasDemonst sets the account
    // column to null for the whole company and nothing would be left to copy.
    for (const auto& [t, novo] : alteradas) {
        AtualizarContasDemonst(empresa, t, novo);
        // The restore follows the clearing and fills only accounts with a saved link to the new
        // plan. If account 10 has link 200 saved and account 11 has none, 10 gets 200 and 11 stays
        // null; without the exists condition the update would also touch accounts that have
        // nothing to restore.
        if (t == TTipoDemonstracao::DRE && restaurar && !Vazio(novo))
            Nutildb::ExecutarSQLDireto(
                QStringLiteral("update PLANOESPEC set CONTADRE = (select S.CONTADRE from PLANOESPECPLANODRE S where "
                               "S.CODIGOEMPRESA = PLANOESPEC.CODIGOEMPRESA and S.CONTACTB = PLANOESPEC.CONTACTB and "
                               "S.CODIGODRE = :d1) where CODIGOEMPRESA = :e and exists (select 1 from PLANOESPECPLANODRE S "
                               "where S.CODIGOEMPRESA = PLANOESPEC.CODIGOEMPRESA and S.CONTACTB = PLANOESPEC.CONTACTB "
                               "and S.CODIGODRE = :d2)"),
                {{QStringLiteral("e"), empresa}, {QStringLiteral("d1"), novo}, {QStringLiteral("d2"), novo}});
        else if (t != TTipoDemonstracao::DRE && Interativo())
            nMessageDlg(Format(Woconsts::VornSRelacCEDemonstContabLimparSucesso(), {TnUtilDemonstContabil::Nome(t)}),
                        TnTipoDlg::Informacao, {QStringLiteral("Ok")});
    }
}

void TVornDMCfgPlanoEspec::GravarPlanoEspecPlanoDRE(int empresa)
{
    // per DRE plan present in the accounts: the saved links of that plan are replaced
    const QVariantMap p{{QStringLiteral("e"), empresa}};
    // Shared by the delete and the insert, so both act on the same plans. A plan whose accounts
    // have no link left is outside it and keeps its saved rows.
    const QString comLinks = QStringLiteral("CODIGOEMPRESA = :e and CODIGODRE is not null and CONTADRE is not null");
    // Deletes the plan's whole saved set and not just the accounts about to be copied, so a link
    // removed from an account also disappears from the copy. It has to precede the insert, or the
    // old rows would remain beside the new ones. Links saved for other plans are not touched.
    Nutildb::ExecutarSQLDireto(QStringLiteral("delete from PLANOESPECPLANODRE where CODIGOEMPRESA = :e0 and CODIGODRE in "
                                              "(select CODIGODRE from PLANOESPEC where ") + comLinks + QLatin1Char(')'),
                               {{QStringLiteral("e0"), empresa}, {QStringLiteral("e"), empresa}});
    Nutildb::ExecutarSQLDireto(QStringLiteral("insert into PLANOESPECPLANODRE (CODIGOEMPRESA, CONTACTB, CODIGODRE, CONTADRE) "
                                              "select CODIGOEMPRESA, CONTACTB, CODIGODRE, CONTADRE from PLANOESPEC where ")
                                   + comLinks,
                               p);
}

void TVornDMCfgPlanoEspec::AtualizarContasDemonst(int empresa, TTipoDemonstracao t, const QVariant& novo)
{
    // Column names cannot be bound as parameters, so they are put into the text from the statement
    // type. Each account of the company gets the new code and loses its link, which belonged to
    // the former plan. An empty code is written as null.
    Nutildb::ExecutarSQLDireto(QStringLiteral("update PLANOESPEC set %1 = :c, %2 = null where CODIGOEMPRESA = :e")
                                   .arg(ColunaCodigo(t), ColunaConta(t)),
                               {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), Vazio(novo) ? QVariant() : novo}});
    // Called directly because both the flag and the plan code are needed, and this gets them in
    // one read.
    CarregarUsaPlanoPadrao();
    if (!m_usaPlanoPadrao || !Interativo() || !Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLANOPADRAO")))
        return;
    // PLANOPADRAO holds a row per account, so the filter on the plan alone takes the code found on
    // one of its accounts as that of the plan.
    const QVariant doPadrao = Nutildb::PegarValorCampo(QStringLiteral("PLANOPADRAO"), ColunaCodigo(t),
                                                       QStringLiteral("CODIGOPADRAO = :p"),
                                                       {{QStringLiteral("p"), m_codigoPadrao}});
    // An empty code and 0 count as equal. The difference is allowed and only announced, after the
    // accounts have been updated.
    if (Inteiro(doPadrao) != Inteiro(novo))
        nMessageDlg(Format(QStringLiteral("Esta empresa passará a usar %0:s diferente do plano padrão."),
                           {TnUtilDemonstContabil::Nome(t)}),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}
