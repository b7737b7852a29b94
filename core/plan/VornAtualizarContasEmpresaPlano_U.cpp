// Account step of the update of a company from its standard plan.
#include "core/plan/VornAtualizarContasEmpresaPlano_U.h"

#include "chart/VornGerarPlanoEspecPlanoAnterior_U.h"
#include "core/plan/WoconstsAtualizarEmpresaPlano_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {

using namespace VornAtualizarEmpresaPlano;

// Standard rows of the company's plan, the accounts deactivated for the company left out,
// looked up by `ordem` (columns of the table).
TnClientDataSet* AbrirFonte(Nutildb::TnResultadoSQL& ds, const QString& tabela, const QString& conta, const QString& ordem,
                            const QVariantMap& params)
{
    // Both joined tables have a CONTACTB column, so the order columns are prefixed with T. to
    // avoid ambiguity: CONTACTB;CODIGOIDIOMA becomes T.CONTACTB, T.CODIGOIDIOMA. The index passed
    // at the end keeps the plain names, as the result holds just T's columns.
    QStringList qualificadas;
    for (const QString& c : ordem.split(QLatin1Char(';')))
        qualificadas << QStringLiteral("T.") + c;
    return AbrirOuAtualizar(ds,
                            QStringLiteral("select T.* from %1 T left join CONTAEXCLUIDA X on X.CODIGOEMPRESA = :e and "
                                           "X.CODIGOPADRAO = T.CODIGOPADRAO and X.CONTACTB = T.%2 where T.CODIGOPADRAO = :p "
                                           "and X.CONTACTB is null order by %3")
                                .arg(tabela, conta, qualificadas.join(QStringLiteral(", "))),
                            params, QString(), ordem);
}

QString DestinoEmpresa(const QString& tabela, const QString& ordem)
{
    return QStringLiteral("select * from %1 where CODIGOEMPRESA = :e order by %2").arg(tabela, ordem);
}

QVariant V(TnClientDataSet& ds, const QString& campo)
{
    return ds.FieldByName(campo)->Value();
}

void Definir(TnClientDataSet& ds, const QString& campo, const QVariant& valor)
{
    ds.FieldByName(campo)->SetValue(valor);
}

// Joins the first n values, so a row starting with 12 and 3 gives 12;3 for n = 2. It serves as a
// hash key while comparing; the dataset isn't searched with it.
QString Chave(const QVariantList& valores, int n)
{
    QStringList k;
    for (int i = 0; i < n; ++i)
        k << valores[i].toString();
    return k.join(QLatin1Char(';'));
}

// Company rows of one account replaced by the standard's: rows the standard lacks go, the
// missing ones are appended, the columns after the key take the standard's values. Rows are
// lists of `colunas` (key columns first, `nChave` of them, the account left out); the dataset is
// only searched for rows that change.
void Substituir(const std::vector<QVariantList>& padrao, const std::vector<QVariantList>& existentes, TnClientDataSet& espec,
                int empresa, qint64 conta, const QStringList& colunas, int nChave)
{
    // The maps hold pointers into padrao and existentes, so neither vector may change while this
    // runs. With nChave 1, standard keys A and B and company keys B and C: C is deleted, B is
    // edited if a later column differs, and A is appended.
    QHash<QString, const QVariantList*> doPadrao;
    for (const QVariantList& l : padrao)
        doPadrao.insert(Chave(l, nChave), &l);
    QHash<QString, const QVariantList*> daEmpresa;
    // Builds the full key of the company table, company and account first, and puts the cursor on
    // the row; Edit and Delete rely on that position.
    const auto localizar = [&](const QVariantList& l) {
        QVariantList k{empresa, conta};
        for (int i = 0; i < nChave; ++i)
            k << l[i];
        return espec.FindKey(k);
    };
    for (const QVariantList& l : existentes) {
        const QString k = Chave(l, nChave);
        daEmpresa.insert(k, &l);
        if (!doPadrao.contains(k) && localizar(l))
            espec.Delete();
    }
    for (const QVariantList& l : padrao) {
        const QVariantList* atual = daEmpresa.value(Chave(l, nChave));
        if (atual) {
            bool difere = false;
            for (int i = nChave; i < colunas.size(); ++i)
                difere = difere || !MesmoValor((*atual)[i], l[i]);
            if (!difere || !localizar(l))
                continue;
            espec.Edit();
        } else {
            espec.Append();
            Definir(espec, QStringLiteral("CODIGOEMPRESA"), empresa);
            Definir(espec, QStringLiteral("CONTACTB"), conta);
            for (int i = 0; i < nChave; ++i)
                Definir(espec, colunas[i], l[i]);
        }
        for (int i = nChave; i < colunas.size(); ++i)
            Definir(espec, colunas[i], l[i]);
        espec.Post();
    }
}

} // namespace

namespace VornAtualizarEmpresaPlano {

// The order is part of the contract: position i here is the statement that Segue[i] of the company
// refers to in AtualizarConta.
const QStringList& Demonstracoes()
{
    static const QStringList d{QStringLiteral("DRE"), QStringLiteral("DRA"), QStringLiteral("DOAR"), QStringLiteral("DVA"),
                               QStringLiteral("DFCD"), QStringLiteral("DFCI"), QStringLiteral("DLPA")};
    return d;
}

// Opens the query on the first call and afterwards just refreshes it with new parameters; sql and
// indice are then ignored, so a dataset must be used for the same query each time. A key marks a
// dataset that will be written back: it becomes the provider's primary key and turns the change
// log on. The cursor ends on the first row, and the dataset stays owned by ds.
TnClientDataSet* AbrirOuAtualizar(Nutildb::TnResultadoSQL& ds, const QString& sql, const QVariantMap& params,
                                  const QString& chave, const QString& indice)
{
    if (!ds) {
        ds = Nutildb::AbrirSQL(sql, params);
        if (!chave.isEmpty())
            static_cast<TnClientDataSetSQL&>(*ds).Provider.ChavePrimaria = chave;
        if (!indice.isEmpty()) {
            ds->AddIndex(QStringLiteral("CHAVE"), indice);
            ds->SetIndexName(QStringLiteral("CHAVE"));
        }
    } else {
        Nutildb::RefreshSQL(ds.get(), params, true);
    }
    ds->SetLogChanges(!chave.isEmpty());
    ds->First();
    return ds.get();
}

// Skips the provider when nothing changed. The result is the number of errors, which callers
// compare with zero; semLimite passes -1 so that applying goes on past failed rows, while 0 stops
// at the first error.
int Aplicar(TnClientDataSet& ds, bool semLimite)
{
    if (ds.ChangeCount() == 0)
        return 0;
    return ds.ApplyUpdates(semLimite ? -1 : 0);
}

// Two nulls are equal, and a null differs from a value, an empty text included. Numbers compare as
// doubles, so integer 1 equals 1.0, but once either side is text both are compared as text: "01"
// and 1 differ. The callers use the answer to avoid writing unchanged columns.
bool MesmoValor(const QVariant& a, const QVariant& b)
{
    const bool nuloA = a.isNull() || !a.isValid(), nuloB = b.isNull() || !b.isValid();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), db = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == db;
    return a.toString() == b.toString();
}

} // namespace VornAtualizarEmpresaPlano

TVornAtualizarContasEmpresaPlano::TVornAtualizarContasEmpresaPlano(TnDMPowerParam& processo,
                                                                   TVornGerarPlanoEspecPlanoAnterior& gerador,
                                                                   QStringList& contasExcluidas)
    : m_processo(processo), m_gerador(gerador), m_contasExcluidas(contasExcluidas)
{
}

// The order is binding. Gravar needs the edits made by AtualizarContas, and GravarHistorico the
// previous data gathered there. The check of accounts outside the standard queries the database,
// so it has to follow the save. Definitions come last, since they accept an account by looking it
// up in the updated company plan.
void TVornAtualizarContasEmpresaPlano::Executar(const TEmpresaPlano& empresa)
{
    m_emp = &empresa;
    AbrirFontes();
    AbrirDestinos();
    AtualizarContas();
    Gravar();
    GravarHistorico();
    InformarContasForaDoPadrao();
    AtualizarDefinicoes();
}

// Groups the rows by account in dataset order, each row a list with its values in the order of
// colunas. Fields are looked up once, before the loop, to spare a name search per row. An account
// without rows gets no entry, and the cursor is left at the end.
TVornAtualizarContasEmpresaPlano::TLinhas TVornAtualizarContasEmpresaPlano::Linhas(TnClientDataSet& ds, const QString& conta,
                                                                                 const QStringList& colunas)
{
    TLinhas linhas;
    TField* fConta = ds.FieldByName(conta);
    std::vector<TField*> campos;
    for (const QString& c : colunas)
        campos.push_back(ds.FieldByName(c));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        QVariantList l;
        l.reserve(qsizetype(campos.size()));
        for (TField* f : campos)
            l << f->Value();
        linhas[fConta->AsLargeInt()].push_back(std::move(l));
    }
    return linhas;
}

// Looks in the company dataset, so accounts added in this run are found even before saving. It
// answers false before the first Executar and moves the cursor of m_espec, which a caller walking
// that dataset must allow for.
bool TVornAtualizarContasEmpresaPlano::ContaNoPlano(qint64 conta)
{
    return m_espec && m_espec->FindKey({m_emp->Codigo, conta});
}

// Loads the standard side for this company. Dependent tables are also turned into lists per
// account, so the main loop compares in memory. CALCPLANOPADRAO is read without the deactivation
// filter, which changes nothing for the company: its lines are looked up by the accounts of
// m_padrao, where deactivated ones are absent.
void TVornAtualizarContasEmpresaPlano::AbrirFontes()
{
    const QVariantMap p{{QStringLiteral("e"), m_emp->Codigo}, {QStringLiteral("p"), m_emp->Padrao}};
    const QString conta = QStringLiteral("CONTACTB");
    AbrirFonte(m_padrao, QStringLiteral("PLANOPADRAO"), conta, QStringLiteral("CODIGOPADRAO;CONTACTB"), p);
    AbrirFonte(m_padraoDescr, QStringLiteral("PLANOPADRAODESCR"), conta, QStringLiteral("CONTACTB"), p);
    AbrirFonte(m_padraoIdioma, QStringLiteral("PLANOPADRAOIDIOMA"), conta, QStringLiteral("CONTACTB;CODIGOIDIOMA"), p);
    AbrirFonte(m_padraoRefer, QStringLiteral("PLANOPADRAOPLANOREFER"), conta,
               QStringLiteral("CONTACTB;CODIGOPLANOREFER;CODIGOCONTA"), p);
    AbrirFonte(m_padraoGrupo, QStringLiteral("PLANOGRUPOEMPRELACPADRAO"), QStringLiteral("CONTACTBPADRAO"),
               QStringLiteral("CONTACTBPADRAO;CODIGOPLANOGRUPOEMP"), p);
    AbrirFonte(m_padraoSub, QStringLiteral("PLANOPADRAOSUBCONTA"), conta, QStringLiteral("CONTACTB;CODIDENTGRUPO;CONTACTBSUB"), p);
    AbrirFonte(m_padraoDef, QStringLiteral("DEFPLANOPADRAO"), conta, QStringLiteral("CONTACTB;TIPOCONTA"), p);
    // every calculated line of the plan; the lines of "Normal" accounts are deleted from it
    AbrirOuAtualizar(m_padraoCalc,
                     QStringLiteral("select * from CALCPLANOPADRAO where CODIGOPADRAO = :p order by CODIGOPADRAO, CONTACTB, "
                                    "CONTACTBCALC"),
                     {{QStringLiteral("p"), m_emp->Padrao}}, QStringLiteral("CODIGOPADRAO;CONTACTB;CONTACTBCALC"));
    m_idiomaPad = Linhas(*m_padraoIdioma, conta, kIdioma);
    m_referPad = Linhas(*m_padraoRefer, conta, kRefer);
    m_grupoPad = Linhas(*m_padraoGrupo, QStringLiteral("CONTACTBPADRAO"), kGrupo);
    m_subPad = Linhas(*m_padraoSub, conta, kSub);
    m_calcPad = Linhas(*m_padraoCalc, conta, kCalc);
    // Classifications of the synthetic accounts still active for the company; a deactivated
    // synthetic is missing here and so can't serve as an upper level.
    m_sinteticas.clear();
    TField* tipo = m_padrao->FieldByName(QStringLiteral("TIPOCONTA"));
    TField* classif = m_padrao->FieldByName(QStringLiteral("CLASSIFCONTA"));
    for (m_padrao->First(); !m_padrao->Eof(); m_padrao->Next())
        if (tipo->AsInteger() == 1)
            m_sinteticas.insert(classif->AsString().trimmed());
}

// Loads the company side with the keys needed to write it back. The row lists are a snapshot taken
// before the main loop and don't follow later edits, which is enough as long as each account is
// visited once. Sub-accounts get no list, because they are searched in the dataset itself.
void TVornAtualizarContasEmpresaPlano::AbrirDestinos()
{
    const QVariantMap e{{QStringLiteral("e"), m_emp->Codigo}};
    auto* espec = AbrirOuAtualizar(m_espec, DestinoEmpresa(QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA, CONTACTB")), e,
                                   QStringLiteral("CODIGOEMPRESA;CONTACTB"));
    AbrirOuAtualizar(m_especDescr, DestinoEmpresa(QStringLiteral("PLANOESPECDESCR"), QStringLiteral("CODIGOEMPRESA, CONTACTB")), e,
                     QStringLiteral("CODIGOEMPRESA;CONTACTB"));
    AbrirOuAtualizar(m_especIdioma,
                     DestinoEmpresa(QStringLiteral("PLANOESPECIDIOMA"), QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA")), e,
                     QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOIDIOMA"));
    AbrirOuAtualizar(m_especRefer,
                     DestinoEmpresa(QStringLiteral("PLANOESPECPLANOREFER"),
                                    QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA")),
                     e, QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPLANOREFER;CODIGOCONTA"));
    AbrirOuAtualizar(m_especGrupo,
                     DestinoEmpresa(QStringLiteral("PLANOGRUPOEMPRELACESPEC"),
                                    QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPLANOGRUPOEMP")),
                     e, QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPLANOGRUPOEMP"));
    AbrirOuAtualizar(m_especSub,
                     DestinoEmpresa(QStringLiteral("PLANOESPECSUBCONTA"),
                                    QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIDENTGRUPO, CONTACTBSUB")),
                     e, QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIDENTGRUPO;CONTACTBSUB"));
    AbrirOuAtualizar(m_especCalc,
                     DestinoEmpresa(QStringLiteral("CALCPLANOESPEC"), QStringLiteral("CODIGOEMPRESA, CONTACTB, CONTACTBCALC")), e,
                     QStringLiteral("CODIGOEMPRESA;CONTACTB;CONTACTBCALC"));
    AbrirOuAtualizar(m_excluidas,
                     QStringLiteral("select CONTACTB from CONTAEXCLUIDA where CODIGOEMPRESA = :e and CODIGOPADRAO = :p "
                                    "order by CONTACTB"),
                     {{QStringLiteral("e"), m_emp->Codigo}, {QStringLiteral("p"), m_emp->Padrao}});
    const QString conta = QStringLiteral("CONTACTB");
    m_idiomaEsp = Linhas(*m_especIdioma, conta, kIdioma);
    m_referEsp = Linhas(*m_especRefer, conta, kRefer);
    m_grupoEsp = Linhas(*m_especGrupo, conta, kGrupo);
    m_calcEsp = Linhas(*m_especCalc, conta, kCalc);
    m_desativadas.clear();
    for (m_excluidas->First(); !m_excluidas->Eof(); m_excluidas->Next())
        m_desativadas.insert(m_excluidas->Fields(0)->AsLargeInt());
    // the company's own synthetic levels lie above the standard range
    m_sinteticasProprias.clear();
    TField* fConta = espec->FieldByName(QStringLiteral("CONTACTB"));
    TField* tipo = espec->FieldByName(QStringLiteral("TIPOCONTA"));
    TField* classif = espec->FieldByName(QStringLiteral("CLASSIFCONTA"));
    for (espec->First(); !espec->Eof(); espec->Next())
        if (fConta->AsLargeInt() > m_emp->ContaFinal && tipo->AsInteger() == 1)
            m_sinteticasProprias.insert(classif->AsString().trimmed());
    const auto reconcile = [this](TnClientDataSet* ds, const EDatabaseError& erro, TUpdateKind kind, TReconcileAction& acao) {
        DoClientDataSetReconcilePE(ds, erro, kind, acao);
    };
    for (auto* ds : {m_espec.get(), m_especDescr.get(), m_especIdioma.get(), m_especRefer.get(), m_especGrupo.get(),
                     m_especSub.get()})
        static_cast<TnClientDataSetSQL&>(*ds).Provider.OnReconcileError = reconcile;
}

// Climbs one level at a time and fails at the first level that isn't an active standard synthetic.
// If the levels above are 3.1 and 3, both must be present; a first-level classification has
// nothing above it and passes.
bool TVornAtualizarContasEmpresaPlano::ExisteClassificacaoSuperior(const QString& classificacao) const
{
    QString nivel = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classificacao.trimmed());
    while (!nivel.trimmed().isEmpty()) {
        if (!m_sinteticas.contains(nivel.trimmed()))
            return false;
        nivel = Wosfuncoes_u::RetirarUltimoNivelClassificacao(nivel);
    }
    return true;
}

// Files the data under company, establishment 1 and account, as 5;1;1203 for company 5 and account
// 1203, in the generator's list that GravarHistorico later processes.
void TVornAtualizarContasEmpresaPlano::GuardarContaAnterior(int empresa, qint64 conta, const QString& classif,
                                                            const QString& descr, int natureza)
{
    TRecContaCtb r;
    r.CodigoEmpresa = empresa;
    r.CodigoEstab = 1;
    r.ContaCtb = conta;
    r.ClassifConta = classif;
    r.DescrContaAnterior = descr;
    r.NaturSaldo = natureza;
    m_gerador.FLstDadosConta.insert(QStringLiteral("%1;1;%2").arg(empresa).arg(conta), r);
}

// Turns a row that failed while being applied into an error node. CONTACTB is in the key of the
// six tables that use this handler; the description is optional, so it is looked up with FindField
// and left empty when absent. The action is left as received.
void TVornAtualizarContasEmpresaPlano::DoClientDataSetReconcilePE(TnClientDataSet* ds, const EDatabaseError& e, TUpdateKind,
                                                                  TReconcileAction&)
{
    const QString conta = ds->FieldByName(QStringLiteral("CONTACTB"))->AsString();
    QString descr;
    if (TField* f = ds->FindField(QStringLiteral("DESCRCONTA")))
        descr = f->AsString();
    m_processo.MsgTree(ntmErro, QStringLiteral("Conta Contábil: ") + conta + QStringLiteral(" - ") + descr
                                    + QStringLiteral(" * Erro: ") + e.Message(),
                       m_emp->No);
}

// The current row of m_padrao is an implicit argument: AtualizarConta and AtualizarCalculadas read
// it, so nothing called here may move that cursor. An account refused by AtualizarConta gets no
// description, dependents or calculated lines. Calculated lines concern just synthetic accounts,
// type 1.
void TVornAtualizarContasEmpresaPlano::AtualizarContas()
{
    if (TnFraProgresso* p = m_processo.Progresso())
        p->SetProgressoParcial(m_padrao->RecordCount(), QStringLiteral("Atualizando Plano de Contas..."));
    for (m_padrao->First(); !m_padrao->Eof(); m_padrao->Next()) {
        const qint64 conta = m_padrao->FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
        if (TnFraProgresso* p = m_processo.Progresso())
            p->IncProgressoParcial();
        if (!AtualizarConta())
            continue;
        if (m_emp->DescrCompleta)
            AtualizarDescricao(conta);
        AtualizarDependentes(conta);
        if (m_padrao->FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1)
            AtualizarCalculadas(conta);
    }
}

// Brings the current standard account into the company plan and returns false when it is not to be
// there. A new synthetic gives way to a company synthetic of the same classification, without
// being deactivated; another new account whose upper levels aren't complete is deactivated. An
// account the company already has skips both checks.
bool TVornAtualizarContasEmpresaPlano::AtualizarConta()
{
    TnClientDataSet& pad = *m_padrao;
    TnClientDataSet& esp = *m_espec;
    const qint64 conta = pad.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
    const QString classif = pad.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString().trimmed();
    const bool nova = !esp.FindKey({m_emp->Codigo, conta});
    if (nova) {
        if (pad.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger() == 1 && m_sinteticasProprias.contains(classif))
            return false;
        if (Wosfuncoes_u::QtdNiveis(classif) > 1 && !ExisteClassificacaoSuperior(classif)) {
            Desativar(conta, classif, pad.FieldByName(QStringLiteral("DESCRCONTA"))->AsString());
            return false;
        }
        esp.Append();
        // CONTACTB isn't set here: in a new row it is null, so the column loop sees a difference
        // and copies it, while CODIGOEMPRESA is skipped by that loop.
        Definir(esp, QStringLiteral("CODIGOEMPRESA"), m_emp->Codigo);
    } else {
        esp.Edit();
    }
    // the previous data, before any column takes the standard's value
    const QString classifAntes = esp.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString();
    const QString descrAntes = esp.FieldByName(QStringLiteral("DESCRCONTA"))->AsString();
    TField* natur = esp.FindField(QStringLiteral("NATURSALDO"));
    const int naturAntes = natur && !natur->IsNull() ? natur->AsInteger() : 1;
    QSet<QString> proprias;   // statement links the company keeps
    // With Segue[0] false, CODIGODRE and CONTADRE join the set, and the loop below leaves both
    // columns alone, in new accounts too.
    for (int i = 0; i < 7; ++i)
        if (!m_emp->Segue[size_t(i)])
            proprias << QStringLiteral("CODIGO") + Demonstracoes()[i] << QStringLiteral("CONTA") + Demonstracoes()[i];
    bool mudou = false;
    for (int i = 0; i < esp.FieldCount(); ++i) {
        TField* de = esp.Fields(i);
        const QString nome = de->FieldName().toUpper();
        if (nome == u"CODIGOEMPRESA" || proprias.contains(nome))
            continue;
        // Columns the standard table lacks stay as they are in the company's row.
        TField* origem = pad.FindField(nome);
        if (!origem || MesmoValor(de->Value(), origem->Value()))
            continue;
        mudou = true;
        // A new account reaches this too, its previous classification being empty.
        if (nome == u"CLASSIFCONTA")
            GuardarContaAnterior(m_emp->Codigo, conta, classifAntes, descrAntes, naturAntes);
        // a company's nickname stays
        if (nome == u"APELIDOCONTA" && !de->IsNull())
            continue;
        de->SetValue(origem->Value());
    }
    if (mudou)
        esp.Post();
    else
        esp.Cancel();
    return true;
}

// Written straight to the table; m_padrao already leaves out the accounts found there, so the same
// one isn't inserted again in a later run. The set is updated by hand since it was filled before
// the main loop. m_sinteticas keeps a deactivated synthetic, but the accounts below it climb to
// the same missing level and are refused as well.
void TVornAtualizarContasEmpresaPlano::Desativar(qint64 conta, const QString& classif, const QString& descr)
{
    ConexaoHost().ExecuteDirect(QStringLiteral("insert into CONTAEXCLUIDA (CODIGOEMPRESA, CODIGOPADRAO, CONTACTB) values "
                                               "(:e, :p, :c)"),
                                {{QStringLiteral("e"), m_emp->Codigo}, {QStringLiteral("p"), m_emp->Padrao},
                                 {QStringLiteral("c"), conta}});
    m_desativadas.insert(conta);
    m_contasExcluidas << QStringLiteral("%1 - %2 %3").arg(conta).arg(classif, descr);
}

// A missing standard description leaves the company's text alone. A new row whose standard text is
// null equals the null just appended and is cancelled, so no row without text is created.
void TVornAtualizarContasEmpresaPlano::AtualizarDescricao(qint64 conta)
{
    TnClientDataSet& pad = *m_padraoDescr;
    if (!pad.FindKey({conta}))
        return;
    TnClientDataSet& esp = *m_especDescr;
    if (esp.FindKey({m_emp->Codigo, conta})) {
        esp.Edit();
    } else {
        esp.Append();
        Definir(esp, QStringLiteral("CODIGOEMPRESA"), m_emp->Codigo);
        Definir(esp, QStringLiteral("CONTACTB"), conta);
    }
    const QVariant texto = V(pad, QStringLiteral("DESCRCOMPLCONTA"));
    if (!MesmoValor(V(esp, QStringLiteral("DESCRCOMPLCONTA")), texto)) {
        Definir(esp, QStringLiteral("DESCRCOMPLCONTA"), texto);
        esp.Post();
    } else {
        esp.Cancel();
    }
}

// Three tables are made equal to the standard's by Substituir, whose last argument says how many
// leading columns complete the key after company and account.
void TVornAtualizarContasEmpresaPlano::AtualizarDependentes(qint64 conta)
{
    const int e = m_emp->Codigo;
    // Returned by reference when an account has no rows, so it must outlive the lambda. An empty
    // standard list makes Substituir delete the company's rows of that account.
    static const std::vector<QVariantList> kNenhuma;
    const auto de = [&](const TLinhas& l) -> const std::vector<QVariantList>& {
        const auto it = l.constFind(conta);
        return it == l.cend() ? kNenhuma : *it;
    };
    Substituir(de(m_idiomaPad), de(m_idiomaEsp), *m_especIdioma, e, conta, kIdioma, 1);
    Substituir(de(m_referPad), de(m_referEsp), *m_especRefer, e, conta, kRefer, 2);
    Substituir(de(m_grupoPad), de(m_grupoEsp), *m_especGrupo, e, conta, kGrupo, 1);
    // sub-accounts are only added
    TnClientDataSet& esp = *m_especSub;
    for (const QVariantList& l : de(m_subPad)) {
        // l[0] and l[1] complete the key after company and account. A row already there is neither
        // compared nor changed.
        if (esp.FindKey({e, conta, l[0], l[1]}))
            continue;
        esp.Append();
        Definir(esp, QStringLiteral("CODIGOEMPRESA"), e);
        Definir(esp, QStringLiteral("CONTACTB"), conta);
        for (int i = 0; i < kSub.size(); ++i)
            Definir(esp, kSub[i], l[i]);
        esp.Post();
    }
}

void TVornAtualizarContasEmpresaPlano::AtualizarCalculadas(qint64 conta)
{
    constexpr int kNormal = 1, kCalculada = 2;
    const int e = m_emp->Codigo;
    TnClientDataSet& pad = *m_padraoCalc;
    TnClientDataSet& esp = *m_especCalc;
    const std::vector<QVariantList> linhas = m_calcPad.value(conta);
    const std::vector<QVariantList> daEmpresa = m_calcEsp.value(conta);
    const int tipoCalc = m_padrao->FieldByName(QStringLiteral("TIPOCONTACALC"))->AsInteger();
    // Walks the list copied earlier, not the dataset, so deleting can't disturb the iteration;
    // each row is searched again before Delete.
    const auto excluirDaEmpresa = [&](const std::function<bool(const QVariant&)>& sai) {
        for (const QVariantList& l : daEmpresa)
            if (sai(l[0]) && esp.FindKey({e, conta, l[0]}))
                esp.Delete();
    };
    if (!linhas.empty() && tipoCalc == kCalculada) {
        QSet<qint64> doPadrao;
        for (const QVariantList& l : linhas)
            doPadrao.insert(l[0].toLongLong());
        excluirDaEmpresa([&](const QVariant& calc) { return !doPadrao.contains(calc.toLongLong()); });
        QHash<qint64, QVariant> operacoes;
        for (const QVariantList& l : daEmpresa)
            operacoes.insert(l[0].toLongLong(), l[1]);
        for (const QVariantList& l : linhas) {
            const qint64 calc = l[0].toLongLong();
            if (operacoes.contains(calc)) {
                if (MesmoValor(operacoes.value(calc), l[1]) || !esp.FindKey({e, conta, calc}))
                    continue;
                esp.Edit();
            } else {
                esp.Append();
                Definir(esp, QStringLiteral("CODIGOEMPRESA"), e);
                Definir(esp, QStringLiteral("CONTACTB"), conta);
                Definir(esp, QStringLiteral("CONTACTBCALC"), calc);
            }
            Definir(esp, QStringLiteral("OPERACAO"), l[1]);
            esp.Post();
        }
    } else if (!linhas.empty() && tipoCalc == kNormal) {
        // a "Normal" account keeps no calculated line, in the standard plan either
        for (const QVariantList& l : linhas)
            if (pad.FindKey({m_emp->Padrao, conta, l[0]}))
                pad.Delete();
        excluirDaEmpresa([](const QVariant&) { return true; });
    } else if (linhas.empty()) {
        excluirDaEmpresa([](const QVariant&) { return true; });
    }
}

// Saves the accounts first and then the tables that hang on them. Within a table errors don't stop
// the work, so each failed row can be reported; after it, an error count above zero raises and the
// remaining tables aren't sent. The calculated tables get no reconcile handler in AbrirDestinos,
// so their failures show up through the exception text.
void TVornAtualizarContasEmpresaPlano::Gravar()
{
    for (auto* ds : {m_espec.get(), m_especDescr.get(), m_especIdioma.get(), m_especRefer.get(), m_especGrupo.get(),
                     m_especSub.get()})
        if (Aplicar(*ds, true) > 0)
            throw Exception(Woconsts::VornSErroAtualizarPlanoEspec());
    if (Aplicar(*m_especCalc, true) > 0)
        throw Exception(QStringLiteral("Ocorreu um problema ao atualizar as Contas Calculadas do Plano Específico!"));
    if (Aplicar(*m_padraoCalc, true) > 0)
        throw Exception(QStringLiteral("Ocorreu um problema ao atualizar as Contas Calculadas do Plano Padrão!"));
}

// The generator works through the previous data that GuardarContaAnterior gathered. Its own
// message goes to the tree, and a general one is raised so that the caller stops too.
void TVornAtualizarContasEmpresaPlano::GravarHistorico()
{
    if (TnFraProgresso* p = m_processo.Progresso())
        p->SetTextoParcial(QStringLiteral("Gravando histórico de alteração de contas..."));
    try {
        m_gerador.Executar();
    } catch (const Exception& e) {
        m_processo.MsgTree(ntmErro, e.Message(), m_emp->No);
        throw Exception(QStringLiteral("Ocorreu um problema ao gravar o histórico de alteração de contas."));
    }
}

// Runs on the database after Gravar and just reports; no account is removed. Both range limits are
// included, and the comparison is with the full PLANOPADRAO, so an account deactivated for the
// company but present in the standard gives no warning.
void TVornAtualizarContasEmpresaPlano::InformarContasForaDoPadrao()
{
    if (TnFraProgresso* p = m_processo.Progresso())
        p->SetTextoParcial(QStringLiteral("Limpando contas padrões excluídas..."));
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select E.CONTACTB from PLANOESPEC E where E.CODIGOEMPRESA = :e and E.CONTACTB between :ini and :fim "
                       "and not exists (select 1 from PLANOPADRAO P where P.CODIGOPADRAO = :p and P.CONTACTB = E.CONTACTB) "
                       "order by E.CONTACTB"),
        {{QStringLiteral("e"), m_emp->Codigo}, {QStringLiteral("p"), m_emp->Padrao},
         {QStringLiteral("ini"), m_emp->ContaInicial}, {QStringLiteral("fim"), m_emp->ContaFinal}});
    while (c->Next())
        m_processo.MsgTree(ntmAviso, Format(Woconsts::VornSContaEmpresaNaoExistePlanoPadrao(), {c->Value(0).toString()}),
                           m_emp->No);
}

// Builds the wanted definitions in memory, then walks the company's rows to delete or edit, and
// appends what is left. With 100;1 and 200;3 wanted and company rows 100;1 and 150;3 in the range,
// 150;3 is deleted, 100;1 is edited if a history differs and 200;3 is appended. Rows outside the
// range stay. Without standard definitions the company's aren't opened.
void TVornAtualizarContasEmpresaPlano::AtualizarDefinicoes()
{
    TnClientDataSet& pad = *m_padraoDef;
    if (pad.IsEmpty())
        return;
    if (TnFraProgresso* p = m_processo.Progresso())
        p->SetTextoParcial(QStringLiteral("Definições das Contas..."));
    const int e = m_emp->Codigo;
    TnClientDataSet& esp = *AbrirOuAtualizar(m_especDef,
                                             DestinoEmpresa(QStringLiteral("DEFPLANOESPEC"),
                                                            QStringLiteral("CODIGOEMPRESA, CONTACTB, TIPOCONTA")),
                                             {{QStringLiteral("e"), e}}, QStringLiteral("CODIGOEMPRESA;CONTACTB;TIPOCONTA"));
    const auto naFaixa = [this](qint64 conta) { return conta >= m_emp->ContaInicial && conta <= m_emp->ContaFinal; };
    // the company's own definitions (outside the standard range) of the profit and loss accounts win
    bool lucroProprio = false, prejuizoProprio = false;
    // Type 1 is profit and type 2 loss. Each is checked on its own: a company profit definition
    // blocks the standard's profit one but not the loss.
    for (esp.First(); !esp.Eof(); esp.Next()) {
        if (naFaixa(esp.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt()))
            continue;
        const int tipo = esp.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger();
        lucroProprio = lucroProprio || tipo == 1;
        prejuizoProprio = prejuizoProprio || tipo == 2;
    }
    const QStringList historicos{QStringLiteral("CODIGOHISTCTBDEB"), QStringLiteral("CODIGOHISTCTBCRED")};
    // the definitions of the range are the standard's: kept rows take its values, the others go
    QHash<QString, QVariantList> novas;   // "account;type" -> debit and credit histories
    QStringList ordem;
    for (pad.First(); !pad.Eof(); pad.Next()) {
        const int tipo = pad.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger();
        if ((tipo == 1 && lucroProprio) || (tipo == 2 && prejuizoProprio))
            continue;
        const qint64 conta = pad.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
        if (!ContaNoPlano(conta))
            continue;
        const QString k = QStringLiteral("%1;%2").arg(conta).arg(tipo);
        // The hash has no order, so ordem keeps the standard's. A repeated key enters it once, and
        // the later histories win.
        if (!novas.contains(k))
            ordem << k;
        novas.insert(k, {V(pad, historicos[0]), V(pad, historicos[1])});
    }
    esp.First();
    while (!esp.Eof()) {
        const qint64 conta = esp.FieldByName(QStringLiteral("CONTACTB"))->AsLargeInt();
        if (!naFaixa(conta)) {
            esp.Next();
            continue;
        }
        const QString k = QStringLiteral("%1;%2").arg(conta).arg(esp.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger());
        // Delete already puts the cursor on the following row; calling Next as well would skip
        // one.
        if (!novas.contains(k)) {
            esp.Delete();
            continue;
        }
        // take removes the key, so what remains in novas after the loop is what the company lacks.
        const QVariantList h = novas.take(k);
        if (!MesmoValor(V(esp, historicos[0]), h[0]) || !MesmoValor(V(esp, historicos[1]), h[1])) {
            esp.Edit();
            Definir(esp, historicos[0], h[0]);
            Definir(esp, historicos[1], h[1]);
            esp.Post();
        }
        esp.Next();
    }
    for (const QString& k : ordem) {
        if (!novas.contains(k))
            continue;
        const QVariantList h = novas.value(k);
        esp.Append();
        Definir(esp, QStringLiteral("CODIGOEMPRESA"), e);
        Definir(esp, QStringLiteral("CONTACTB"), k.section(QLatin1Char(';'), 0, 0).toLongLong());
        Definir(esp, QStringLiteral("TIPOCONTA"), k.section(QLatin1Char(';'), 1, 1).toInt());
        Definir(esp, historicos[0], h[0]);
        Definir(esp, historicos[1], h[1]);
        esp.Post();
    }
    if (Aplicar(esp) > 0)
        throw Exception(Woconsts::VornSErroAtualizarDefPlanoEspec());
    const TnNoMensagem no = m_processo.MsgTree(ntmSucesso, QStringLiteral("Plano de Contas"), m_emp->No);
    if (m_emp->DescrCompleta)
        m_processo.MsgTree(ntmSucesso, QStringLiteral("Descrição Completa"), no);
}
