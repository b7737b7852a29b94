// Register of the standard plan configurations.
#include "core/plan/VornDMCfgPlanoPadrao_U.h"

#include "core/plan/VornCfgPlanoContasConfiguraFieldsGrupoMascaras_U.h"
#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {
using D = TnUtilDemonstContabil;
// Maintains a standard plan's account range, nine group masks, natures and types, statement codes
// and person classifications. Typed classifications are laid on the mask of the group given by
// their first digit. Validation compares the row with the person group's ranges, the plan's
// accounts and its stored values, and asks about changed statement codes. The confirmed changes
// wait in m_mudancas, under the plan code, until the provider has updated the record; only then
// are they carried out, and the resulting notices are shown once the whole apply ends without
// errors.
const char* const kCodigo = "CODIGOPADRAO";
const char* const kGrupo = "CODIGOGRUPESSOA";
const char* const kContaIni = "CONTAINICIAL";
const char* const kContaFim = "CONTAFINAL";
const char* const kClassifCli = "CLASSIFCLIENTE";
const char* const kClassifFor = "CLASSIFFORNEC";
const QString kForm = QStringLiteral("VornDMCfgPlanoPadrao");

QString N(int n) { return QString::number(n); }
// Blank text counts as empty, but a 0 does not; the numeric helpers below then turn both empty and
// 0 into 0.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
// Null, blank and 0 all give 0, so a statement code going from null to 0 is not taken as a change
// by the comparisons that use this.
int Inteiro(const QVariant& v) { return Vazio(v) ? 0 : v.toInt(); }
qint64 Inteiro64(const QVariant& v) { return Vazio(v) ? 0 : v.toLongLong(); }
// Gives the text of a rule, not a result: the account range fields use it as it stands and the
// classification fields use it negated.
QString Inserindo() { return QStringLiteral("IGUAL ( FORMSTATE(\"%1\") , \"dsInsert\" )").arg(kForm); }

// The statement codes in the order their equality is checked.
const TTipoDemonstracao kOrdemDistintas[] = {TTipoDemonstracao::DRE,  TTipoDemonstracao::DOAR, TTipoDemonstracao::DVA,
                                             TTipoDemonstracao::DFCD, TTipoDemonstracao::DFCI, TTipoDemonstracao::DLPA,
                                             TTipoDemonstracao::DRA};

// Builds a range field limited to ten digits and open only while inserting, in line with
// ValidarIntervaloPlano, which refuses a changed range on a stored plan. Captions and messages go
// through fromUtf8 because they carry accents; column names are plain ASCII.
TnCampoCadastro CampoConta(const char* nome, const char* caption, const char* erro, const char* hint)
{
    return TnCampoCadastro(QString::fromLatin1(nome), ftLargeint, 0, QString::fromUtf8(caption))
        .Requerido()
        .Restricao(QStringLiteral("%1 <= 9999999999").arg(QLatin1String(nome)), QString::fromUtf8(erro))
        .Hint(QString::fromUtf8(hint))
        .RegraHabilitado(Inserindo());
}

// Builds a classification field that is closed while inserting. Its value must be an analytic
// account already registered under this plan, as ValidarClassificacoes demands, so it is filled in
// once the plan exists.
TnCampoCadastro CampoClassif(const char* nome, const char* caption, const char* hint)
{
    TLookupCadastro l;
    l.Cadastro = QStringLiteral("TVornDMPlanoPadrao");
    l.DataSetNome = QStringLiteral("TVornDCPlanoPadrao");
    l.KeyFields = QStringLiteral("CodigoPadrao;ClassifConta");
    l.ResultField = QStringLiteral("DescrConta");
    return TnCampoCadastro(QString::fromLatin1(nome), ftString, 30, QString::fromUtf8(caption))
        .Hint(QString::fromUtf8(hint))
        .CaracteresValidos(QStringLiteral("0123456789."))
        .Lookup(l)
        .RegraHabilitado(QStringLiteral("NOT(%1)").arg(Inserindo()));
}

TnDescricaoCadastro DescricaoCfg()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CFGPLANOPADRAO");
    d.chave = QString::fromLatin1(kCodigo);
    d.ordem = QStringLiteral("CodigoPadrao");
    d.caption = QStringLiteral("Configuração do Plano Padrão");
    d.cadCons = QStringLiteral("TVornDCCfgPlanoPadrao");
    d.relatorios = {QStringLiteral("VornRRPlanoPadraoSSaldo"), QStringLiteral("VornRRDREPlanoPadrao"),
                    QStringLiteral("VornRRDefPlanoPadrao")};
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    d.menu.caption = QStringLiteral("Configuração");
    d.menu.indice = 20;
    d.menu.imagem = 107;
    d.menu.pacote = QStringLiteral("Vorn");
    d.campos.push_back(TnCampoCadastro(QString::fromLatin1(kCodigo), ftSmallint, 0, QStringLiteral("Código"))
                           .Requerido()
                           .AutoNumerar()
                           .Dicionario(QStringLiteral("CODIGOPADRAO"))
                           .Restricao(QStringLiteral("CODIGOPADRAO >= 1 AND CODIGOPADRAO <= 9999"),
                                      QStringLiteral("Valor inválido para código do Plano de Contas Padrão!")));
    d.campos.push_back(TnCampoCadastro(QStringLiteral("DESCRPLANO"), ftString, 50, QStringLiteral("Descrição"))
                           .Requerido()
                           .Hint(QStringLiteral("Descrição do plano padrão")));
    d.campos.push_back(CampoConta(kContaIni, "Conta Inicial", "Valor para Conta Inicial Inválido!",
                                  "Intervalo inicial para a numeração de contas deste plano padrão"));
    d.campos.push_back(CampoConta(kContaFim, "Conta Final", "Valor para Conta Final Inválido!",
                                  "Intervalo final para a numeração de contas deste plano padrão"));
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(QStringLiteral("MASCGRUPO") + N(n), ftString, 30,
                                           QStringLiteral("Classificação do Grupo nr. ") + N(n))
                               .Requerido()
                               .Hint(QStringLiteral("Máscara contábil do grupo número ") + N(n))
                               .CaracteresValidos(QStringLiteral("9.")));
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(QStringLiteral("NATURGRUPO") + N(n), ftSmallint, 0,
                                           QStringLiteral("Natureza do Grupo nr. ") + N(n))
                               .Requerido()
                               .Itens(QStringLiteral("Devedor=1;Credor=-1"))
                               .Hint(QStringLiteral("Natureza do grupo contábil número %1 (Devedor/Credor)").arg(n)));
    for (int n = 1; n <= 9; ++n)
        d.campos.push_back(TnCampoCadastro(QStringLiteral("TIPOGRUPO") + N(n), ftSmallint, 0,
                                           QStringLiteral("Tipo do Grupo nr. ") + N(n))
                               .Requerido()
                               .Itens(QStringLiteral("Ativo=1;Passivo=2;Demonstrativo=3"))
                               .Hint(QStringLiteral("Tipo do grupo contábil número %1 (Ativo/Passivo/Demonstrativo)").arg(n)));
    // Indexed by the numeric value of TTipoDemonstracao, so the order of the texts must follow the
    // enum. There are entries for 0 to 6; a statement type with a higher value needs its own entry
    // here, or the loop below reads beyond the array.
    static const char* const hints[] = {nullptr,
                                        "Informe o código do plano de DRA",
                                        "Informe o código do plano de DOAR",
                                        "Informe o código do plano DVA",
                                        "Informe o código do Demonstrativo de Fluxo de Caixa Direto",
                                        "Informe o código do Demonstrativo de Fluxo de Caixa Indireto",
                                        "Informe o código do plano DLPA"};
    for (TTipoDemonstracao t : D::Todas()) {
        TnCampoCadastro c(D::ColunaCodigo(t), ftSmallint, 0, D::Sigla(t));
        c.Dicionario(QStringLiteral("CODIGODRE"));
        // The null entry at index 0 leaves that statement's field without a hint.
        if (hints[int(t)])
            c.Hint(QString::fromUtf8(hints[int(t)]));
        d.campos.push_back(c);
    }
    d.campos.push_back(TnCampoCadastro(QString::fromLatin1(kGrupo), ftSmallint, 0,
                                       QStringLiteral("Grupo Clientes/Fornecedores"))
                           .Requerido()
                           .Dicionario(QStringLiteral("CODIGOGRUPESSOA")));
    d.campos.push_back(CampoClassif(kClassifCli, "Classificação Conta Cliente",
                                    "Informe a classificação contábil das contas clientes"));
    d.campos.push_back(CampoClassif(kClassifFor, "Classificação Conta Fornecedor",
                                    "Informe a classificação contábil das contas fornecedores"));
    d.campos.push_back(TnCampoCadastro(QStringLiteral("PLANOREFER"), ftSmallint, 0, QStringLiteral("Plano Referencial"))
                           .Requerido()
                           .Itens(QStringLiteral("Plano Contas Receita Federal=10;Plano de Contas COSIF=20"))
                           .RegraValor(QStringLiteral("10")));
    return d;
}
} // namespace

TVornDMCfgPlanoPadrao::TVornDMCfgPlanoPadrao()
{
    // Has to come before the group mask configuration, whose rules go into this description and
    // would be lost if it were assigned afterwards.
    Descricao = DescricaoCfg();
    // the group fields' rules are part of the description, headless as on screen
    TVornCfgPlanoContasConfiguraFieldsGrupoMascaras(*this, TnTipoPlanoConta::ntpcPadrao).Configurar();
}

void TVornDMCfgPlanoPadrao::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    for (const char* c : {kClassifCli, kClassifFor})
        Campo(QString::fromLatin1(c))->OnSetText = [this](TField* campo, const QString& texto) {
            // The mask is chosen from the incoming text and not from the field's current value, so
            // changing a classification from group 1 to group 2 formats it with the mask of group
            // 2. Text set by code through this handler gets the same treatment as typed text.
            campo->SetValue(Nutil::FormatarClassificacao(PegarMascaraGrupo(texto), texto));
        };
}

void TVornDMCfgPlanoPadrao::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // the editor's own key handler runs first, then the classification is laid on its mask
    for (const char* c : {kClassifCli, kClassifFor}) {
        const QString campo = QString::fromLatin1(c);
        // The earlier handler is read before it is replaced and kept by value inside the new one;
        // without this the editor would lose its own key handling. It may be empty, hence the test
        // before the call. The new handler also holds this, so the data module must live as long
        // as the form can call it.
        Nutilform::TnTeclaCampo anterior = form->OnKeyUpCampo(campo);
        form->SetOnKeyUpCampo(campo, [this, anterior](Nutilform::TnEditorCampo& editor, int tecla, int shift) {
            if (anterior)
                anterior(editor, tecla, shift);
            ClassifDoKeyUp(editor, tecla);
        });
    }
}

QString TVornDMCfgPlanoPadrao::PegarMascaraGrupo(const QString& texto) const
{
    // Must precede at(0), which may not be called on an empty string.
    if (texto.isEmpty())
        return QString();
    // The first character picks the field: "2.1.03" reads MASCGRUPO2. Text starting with 0 or a
    // point finds no such field, and the result is an empty mask instead of an error.
    TField* f = nClientDataSet->FindField(QStringLiteral("MASCGRUPO") + texto.at(0));
    return f ? f->AsString() : QString();
}

void TVornDMCfgPlanoPadrao::ClassifDoKeyUp(Nutilform::TnEditorCampo& editor, int tecla) const
{
    // Keys that do not concern a classification leave both text and cursor alone, so moving inside
    // the field does not throw the cursor to the end.
    if (!Nutilmascara::TeclaClassificacao(tecla))
        return;
    editor.texto = Nutilmascara::ControlarDigitoClassificacao(tecla, editor.texto, PegarMascaraGrupo(editor.texto));
    // The text has just been replaced and may have changed length, so the cursor goes to its end,
    // where typing continues.
    editor.cursor = int(editor.texto.size());
}

void TVornDMCfgPlanoPadrao::LimparClassificacoes()
{
    EdClearField(QString::fromLatin1(kClassifCli));
    EdClearField(QString::fromLatin1(kClassifFor));
}

void TVornDMCfgPlanoPadrao::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Clears after the inherited automatic values, so that none of them stays in the
    // classifications of a new plan. ValidarDado calls this method again on insert, which means
    // that a classification set by code on a new row is also cleared before it is checked or
    // saved.
    if (nClientDataSet->State() == dsInsert)
        LimparClassificacoes();
}

void TVornDMCfgPlanoPadrao::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    LimparClassificacoes();
}

void TVornDMCfgPlanoPadrao::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterOpen(ds);
    // Repeats on the open data set's fields the character limits given in the description; the two
    // must be kept equal.
    for (int n = 1; n <= 9; ++n)
        ds->FieldByName(QStringLiteral("MASCGRUPO") + N(n))->ValidChars = QStringLiteral("9.");
    ds->FieldByName(QString::fromLatin1(kClassifCli))->ValidChars = QStringLiteral("0123456789.");
    ds->FieldByName(QString::fromLatin1(kClassifFor))->ValidChars = QStringLiteral("0123456789.");
}

void TVornDMCfgPlanoPadrao::LimparChaveConfig()
{
    TnDMClientDataSet::LimparChaveConfig();
    FChaveGruPessoa.clear();
    // Clearing the key alone would not be enough, because an empty key is also the valid key of a
    // row without a group; the flag is what forces the next read.
    FChaveLida = false;
}

void TVornDMCfgPlanoPadrao::LerIntervalosGrupo()
{
    const QVariant grupo = CampoLiteral(kGrupo)->Value();
    const QString chave = Vazio(grupo) ? QString() : grupo.toString();
    // The ranges are read again only when the group changes. FChaveLida tells "never read" from
    // "read with no group", as both have an empty key.
    if (FChaveLida && chave == FChaveGruPessoa)
        return;
    // Zeroed before the query, so a group that is blank or not found does not keep the ranges of
    // the previous one.
    FIntervaloMinCli = FIntervaloMaxCli = FIntervaloMinFor = FIntervaloMaxFor = 0;
    QVariant v;
    if (!chave.isEmpty()
        && Nutildb::PegarValorCampo(QStringLiteral("GRUPESSOA"),
                                    QStringLiteral("INTCONTACLIINI;INTCONTACLIFIM;INTCONTAFORINI;INTCONTAFORFIM"), v,
                                    QStringLiteral("CODIGOGRUPESSOA = :g"), {{QStringLiteral("g"), grupo.toInt()}})) {
        const QVariantList l = v.toList();
        // Without a client start the other three values are ignored as well, and all four limits
        // stay 0, the supplier's included.
        if (l.size() == 4 && !Vazio(l[0])) {
            FIntervaloMinCli = Inteiro64(l[0]);
            FIntervaloMaxCli = Inteiro64(l[1]);
            FIntervaloMinFor = Inteiro64(l[2]);
            FIntervaloMaxFor = Inteiro64(l[3]);
        }
    }
    FChaveGruPessoa = chave;
    FChaveLida = true;
}

// ---------------------------------------------------------------- validation

void TVornDMCfgPlanoPadrao::ValidarDado()
{
    const bool inserindo = nClientDataSet->State() == dsInsert;
    if (inserindo)
        ConfigurarAutoValor(this);   // masks 2 to 9 follow mask 1 when left empty
    TnDMClientDataSet::ValidarDado();
    // The group change is judged first among this class's own checks. The questions about
    // statement codes come after the range, mask and classification checks, so the user is not
    // asked to confirm a row that those would refuse.
    ValidarMudancaGrupo();
    ValidarIntervalos();
    ValidarMascaras();
    ValidarClassificacoes();
    // A new row has no stored range to compare with, so this check is for existing plans.
    if (!inserindo)
        ValidarIntervaloPlano();
    ValidarDemonstDistintas();
    if (!inserindo)
        ConfirmarMudancaDemonst();
    ValidarTiposGrupo();
}

void TVornDMCfgPlanoPadrao::ValidarMudancaGrupo()
{
    TField* grupo = CampoLiteral(kGrupo);
    // Applies only to an edit that really changes the group; null and 0 count as the same group.
    if (nClientDataSet->State() != dsEdit || Inteiro(grupo->OldValue()) == Inteiro(grupo->Value()))
        return;
    TnDMConexao& con = ConexaoHost();
    const int padrao = CampoLiteral(kCodigo)->AsInteger();
    // companies of the plan with person accounts (numbered above the plan's stored range), when the
    // stored classifications are the row's
    QVariantMap p{{QStringLiteral("p"), padrao},
                  {QStringLiteral("cli"), CampoLiteral(kClassifCli)->AsString()},
                  {QStringLiteral("for"), CampoLiteral(kClassifFor)->AsString()}};
    auto c = con.ExecuteQuery(
        QStringLiteral("select distinct C.CODIGOEMPRESA from CFGEMPRESACTB C join CFGPLANOPADRAO F on F.CODIGOPADRAO = "
                       "C.CODIGOPADRAO join PLANOESPEC E on E.CODIGOEMPRESA = C.CODIGOEMPRESA and E.CONTACTB > "
                       "F.CONTAFINAL where C.CODIGOPADRAO = :p and (F.CLASSIFCLIENTE = :cli or "
                       "F.CLASSIFFORNEC = :for) order by C.CODIGOEMPRESA"),
        p);
    QStringList empresas;
    while (c->Next())
        empresas << c->Value(0).toString();
    // With no company holding person accounts under these classifications, the group may change
    // and the ledger need not be searched.
    if (empresas.isEmpty())
        return;
    bool movimento = false;
    for (const char* classif : {kClassifCli, kClassifFor}) {
        const QString texto = CampoLiteral(classif)->AsString().trimmed();
        // Once one classification has shown entries the other is not queried, and an empty
        // classification has no account to look for.
        if (movimento || texto.isEmpty())
            continue;
        // One row is enough, since only the existence of an entry matters. The account may stand
        // on the debit or the credit side, and the entries of every company of the plan are
        // considered, not just those listed above.
        auto m = con.ExecuteQuery(
            con.LimitarLinhas(
                QStringLiteral("select 1 from LCTOCTB L join CFGEMPRESACTB C on C.CODIGOEMPRESA = L.CODIGOEMPRESA where "
                               "C.CODIGOPADRAO = :p and exists (select 1 from PLANOESPEC E where E.CODIGOEMPRESA = "
                               "L.CODIGOEMPRESA and E.CLASSIFCONTA = :c and (E.CONTACTB = L.CONTACTBDEB or E.CONTACTB = "
                               "L.CONTACTBCRED))"),
                1),
            {{QStringLiteral("p"), padrao}, {QStringLiteral("c"), texto}});
        movimento = m->Next();
    }
    if (movimento)
        throw Exception(Format(Woconsts::VornSEmpresaTemCadastroCliForComMovPadrao(),
                               {QStringLiteral("Empresas: \r\n") + empresas.join(QLatin1Char(','))}));
}

void TVornDMCfgPlanoPadrao::ValidarIntervalos()
{
    struct TFaixa
    {
        qint64 ini, fim;
        QString (*invertido)();
        QString (*cruzado)();
        // Both ends belong to the range, so 1000 to 2000 and 2000 to 3000 cross at 2000, and two
        // ranges of 0 to 0 cross as well.
        bool Contem(qint64 v) const { return ini <= v && v <= fim; }
    };
    const TFaixa faixas[] = {
        {IntervaloMinFor(), IntervaloMaxFor(), Woconsts::VornSTestaIntervaloContaFornecedor,
         Woconsts::VornSTestaIntEntContForCli},
        {IntervaloMinCli(), IntervaloMaxCli(), Woconsts::VornSTestaIntervaloContaCliente,
         Woconsts::VornSTestaIntEntContCliFor},
        {Inteiro64(CampoLiteral(kContaIni)->Value()), Inteiro64(CampoLiteral(kContaFim)->Value()),
         Woconsts::VornSTestaIntContaInicialContaFinal, Woconsts::VornSTestaIntEntContIniContCli},
    };
    // Every error of this check is tied to the initial account, including those about the client
    // and supplier ranges, which are not fields of this row.
    const QString campo = QString::fromLatin1(kContaIni);
    for (const TFaixa& i : faixas)
        for (const TFaixa& j : faixas) {
            // A range compared with itself is tested for inversion; an end equal to the start is
            // accepted as a range of one account.
            if (&i == &j) {
                if (i.fim < i.ini)
                    throw EnField(campo, i.invertido());
            } else if (j.Contem(i.ini) || j.Contem(i.fim)) {
                // Testing the two ends of i is enough because each pair is visited in both orders.
                // With suppliers 1000 to 5000 and clients 2000 to 3000, no supplier end lies
                // within the clients, but the later turn finds the client start 2000 within the
                // suppliers. The message is that of the range whose end fell inside the other.
                throw EnField(campo, i.cruzado());
            }
        }
}

void TVornDMCfgPlanoPadrao::ValidarMascaras()
{
    for (int n = 1; n <= 9; ++n) {
        const QString campo = QStringLiteral("MASCGRUPO") + N(n);
        Nutilmascara::ValidarMascaraGrupo(campo, Campo(campo)->AsString(), n);
    }
}

void TVornDMCfgPlanoPadrao::ValidarClassificacoes()
{
    const QVariant padrao = CampoLiteral(kCodigo)->Value();
    for (const auto& [nome, msg] : {std::pair{kClassifCli, Woconsts::VornSCfgPlanosValClassifCli()},
                                    std::pair{kClassifFor, Woconsts::VornSCfgPlanosValClassifFor()}}) {
        const QString classif = CampoLiteral(nome)->AsString().trimmed();
        // An empty classification is accepted. A filled one must match, with blanks trimmed, an
        // account of this same plan with TIPOCONTA 2; a synthetic account or one from another plan
        // does not count.
        if (!classif.isEmpty()
            && !Nutildb::PegarTemRegistro(QStringLiteral("PLANOPADRAO"), QStringLiteral("CONTACTB"),
                                          QStringLiteral("CODIGOPADRAO = :p and CLASSIFCONTA = :c and TIPOCONTA = 2"),
                                          {{QStringLiteral("p"), padrao}, {QStringLiteral("c"), classif}}))
            throw EnField(QString::fromLatin1(nome), msg);
    }
}

void TVornDMCfgPlanoPadrao::ValidarIntervaloPlano()
{
    for (const char* nome : {kContaIni, kContaFim}) {
        TField* f = CampoLiteral(nome);
        // Either limit differing from its stored value is enough to refuse the edit, and both
        // cases are reported on the initial account.
        if (Inteiro64(f->OldValue()) != Inteiro64(f->Value()))
            throw EnField(QString::fromLatin1(kContaIni), Woconsts::VornSCfgPlanoPadraoValIntContaPlanoEspec());
    }
}

void TVornDMCfgPlanoPadrao::ValidarDemonstDistintas()
{
    for (size_t j = 1; j < std::size(kOrdemDistintas); ++j) {
        const int b = Inteiro(Campo(D::ColunaCodigo(kOrdemDistintas[j]))->Value());
        // Each code is compared with those before it in the list, and 0 or empty may repeat. With
        // DRE 5, DOAR empty and DVA 5, the empty DOAR is skipped and the error falls on DVA, the
        // later of the equal pair.
        for (size_t i = 0; i < j && b != 0; ++i)
            if (Inteiro(Campo(D::ColunaCodigo(kOrdemDistintas[i]))->Value()) == b)
                throw EnField(D::ColunaCodigo(kOrdemDistintas[j]), Woconsts::VornSRelacDemonstContabDiferente());
    }
}

void TVornDMCfgPlanoPadrao::ConfirmarMudancaDemonst()
{
    const int padrao = CampoLiteral(kCodigo)->AsInteger();
    TMudancas mudancas;
    for (TTipoDemonstracao t : D::Todas()) {
        TField* f = Campo(D::ColunaCodigo(t));
        if (Inteiro(f->OldValue()) == Inteiro(f->Value()))
            continue;
        // DRE has its own question text; the other statements share one that receives the
        // statement's name.
        const QString texto = t == TTipoDemonstracao::DRE ? Woconsts::VornSRelacDemonstContabLimparDRE()
                                                          : Woconsts::VornSRelacDemonstContabLimpar();
        // without a screen the change is not made
        if (!Interativo()
            || nMessageDlg(Format(texto, {D::Nome(t)}), TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")},
                           1)
                   != 0) {
            // Any answer other than the first button, Sim, puts the old code back and ends the
            // validation. The list of changes is still local at this point, so a refusal at the
            // second changed code also leaves the first one unregistered.
            TnSetValorManut(f, f->OldValue());
            Abort();
        }
        mudancas.alteracoes.append({t, f->OldValue(), f->Value()});
        // the restore question comes before the apply's transaction
        if (t == TTipoDemonstracao::DRE && TVornAtualizarDemonstPlanoPadrao::TemRelacionamentoGuardado(padrao, f->Value()))
            mudancas.restaurar = nMessageDlg(Woconsts::VornSRelacDemonstContabRestaurar(), TnTipoDlg::Confirmacao,
                                             {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
                                 == 0;
    }
    // Kept under the plan code so that the provider event, which sees only the delta, can find it.
    // It is stored even when no code changed, as an empty list that the event then passes over.
    m_mudancas.insert(padrao, mudancas);
}

void TVornDMCfgPlanoPadrao::ValidarTiposGrupo()
{
    QList<int> tipos;
    // Position 0 of the list holds group 1 and position 8 group 9; an empty type goes in as 0, so
    // the positions do not shift.
    for (int n = 1; n <= 9; ++n)
        tipos << Inteiro(Campo(QStringLiteral("TIPOGRUPO") + N(n))->Value());
    Nutilmascara::ValidarTiposGrupo(tipos, QStringLiteral("TIPOGRUPO1"));
}

// ---------------------------------------------------------------- statement propagation

void TVornDMCfgPlanoPadrao::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                             TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    const int padrao = delta->FieldByName(QString::fromLatin1(kCodigo))->AsInteger();
    // Taken out before the kind of update is tested, so the changes cannot be carried out a second
    // time by a later update of the same plan.
    const TMudancas mudancas = m_mudancas.take(padrao);
    // Only a modified record with confirmed changes goes on; inserts and deletes have no statement
    // change to propagate.
    if (tipo != ukModify || mudancas.alteracoes.isEmpty())
        return;
    TnFraProgresso progresso;
    AplicarObservadoresGlobais(progresso);
    // Uses the answers collected during validation, so no question is put to the user while the
    // updates are being applied.
    TVornAtualizarDemonstPlanoPadrao::Executar(padrao, mudancas.alteracoes, mudancas.restaurar, &progresso);
    if (Interativo())
        for (const auto& a : mudancas.alteracoes)
            if (a.tipo != TTipoDemonstracao::DRE)
                m_avisos << Format(Woconsts::VornSRelacCEDemonstContabLimparSucesso(), {D::Nome(a.tipo)});
}

void TVornDMCfgPlanoPadrao::nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender)
{
    TnDMClientDataSet::nDataSetProviderAfterApplyUpdates(sender);
    // The list is emptied whether or not there were errors, so that notices from a failed apply do
    // not appear after the next successful one.
    const QStringList avisos = std::exchange(m_avisos, {});
    if (sender->ErrorCount() == 0)
        for (const QString& a : avisos)
            nMessageDlg(a, TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}
