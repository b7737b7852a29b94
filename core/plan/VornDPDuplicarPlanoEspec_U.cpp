// Duplication of a company's accounts into other companies.
#include "core/plan/VornDPDuplicarPlanoEspec_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QDateTime>
#include <QScopeGuard>

namespace {
// Copies chosen PLANOESPEC accounts of one company into others, optionally with their complete
// descriptions, other languages and referential accounts. Executar loads the destination list and
// the origin's rows once into m_dados, then handles one company at a time. For each it empties the
// working datasets, has CriarContasExistentes read what the company already holds, and calls
// GravaRegistros, which prepares the rows in memory and writes them in one transaction.
// FCodEmpresaDestino and FEmpItem must be set for the company before its rows are written.
// Cancelling takes effect between companies, so those already finished stay copied.
const QString kOrigem = QStringLiteral("pCodigoEmpresaOrigem");
const QString kContas = QStringLiteral("pContaCtb");
const QString kDestino = QStringLiteral("pCodigoEmpresaDestino");
const QString kIncluir = QStringLiteral("pIncluir");
const QString kAlterar = QStringLiteral("pAlterar");
const QString kDescr = QStringLiteral("pDupDescrComplConta");
const QString kIdiomas = QStringLiteral("pDupOutrosIdiomas");
const QString kRefer = QStringLiteral("pDupContasRefer");
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");

struct TEmpresaDestino
{
    int codigo = 0;
    QString nome;
};
struct TIdiomaConta
{
    QVariant idioma, descricao;
};
struct TReferConta
{
    QVariant plano, conta;
};
// Type and classification last recorded for a destination account, kept so that Guardar can take
// back the count it made for them.
struct TContaExistente
{
    int tipo = 0;
    QString classif;
};

// Returns the trimmed parameter text, not a boolean; callers compare it with "1", so both 2 and a
// blank count as no.
QString Sim(TnpqPowerParam& p, const QString& alias)
{
    return p.Param(alias).GetAsString().trimmed();
}

// Account 120, plan 1 and code 3.01 give "120;1;3.01". Destination rows and origin rows both get
// their key here, so the two can be compared as text.
QString ChaveRefer(qint64 conta, const QVariant& plano, const QVariant& codigo)
{
    return QStringLiteral("%1;%2;%3").arg(conta).arg(plano.toString(), codigo.toString());
}

// An empty editable dataset of those columns of `tabela`.
Nutildb::TnResultadoSQL Vazio(const QString& tabela, const QString& colunas)
{
    // The condition never holds, so the result carries the columns without any row. Table and
    // column names go straight into the SQL text, and the callers pass fixed literals.
    return Nutildb::TnResultadoSQL(
        Nutildb::ExecutarSQL(QStringLiteral("select %1 from %2 where 0 = 1").arg(colunas, tabela)));
}
} // namespace

// The run's working rows: the source side read once, the destination side per company.
struct TVornDPDuplicarPlanoEspec::TDadosDuplicacao
{
    std::vector<TEmpresaDestino> curEmpresasDest;
    Nutildb::TnResultadoSQL curContasCTB;                  // every column of the chosen accounts
    QHash<qint64, QVariant> curContasCTBDescr;             // account -> complete description
    QHash<qint64, QList<TIdiomaConta>> curIdiomas;
    QHash<qint64, QList<TReferConta>> curContasRefer;

    // This group describes the current destination: CriarContasExistentes rebuilds it for each
    // company, and GravaRegistros adds to it as it accepts accounts.
    QHash<qint64, TContaExistente> curContasCTBExistentes;
    // A count is kept instead of a flag because several synthetic accounts may share a
    // classification, and replacing one must not hide the others.
    QHash<QString, int> sinteticas;                        // classification -> synthetic accounts
    QSet<QString> curContasReferExistentes;

    // Rows waiting to be written for the current company; Executar empties them before the next
    // one.
    Nutildb::TnResultadoSQL cdsContas, cdsDescr, cdsIdiomas, cdsRefer;
    int ctInseridas = 0, ctAtualizadas = 0, ctSemContaTitulo = 0;

    // Records an account while keeping sinteticas in step with it. If account 50 was synthetic
    // under 11 and is now analytic under 1101, the count for 11 drops by one and 1101 gains
    // nothing.
    void Guardar(qint64 conta, int tipo, const QString& classif)
    {
        auto it = curContasCTBExistentes.find(conta);
        // The old classification is read before the insert below overwrites the entry, otherwise
        // the wrong count would be lowered.
        if (it != curContasCTBExistentes.end() && it->tipo == 1)
            --sinteticas[it->classif];
        curContasCTBExistentes.insert(conta, {tipo, classif});
        if (tipo == 1)
            ++sinteticas[classif];
    }
};

TVornDPDuplicarPlanoEspec::TVornDPDuplicarPlanoEspec()
{
    CaptionProcesso = QStringLiteral("Duplicar Plano Específico");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 156;
    using T = TnTipoParam;
    // These values answer the insert and alter options, where no is 2; the code tests only for
    // "1".
    const QString simNao = QStringLiteral("Sim=1;Não=2");
    npqPowerParam.Add({
        TnDefParam(kOrigem, QStringLiteral("Empresa Origem"), T::Inteiro)
            .Dicionario(kEmpresa)
            .Requerido()
            .Hint(QStringLiteral("Selecione a empresa de origem")),
        TnDefParam(kContas, QString(), T::MultiSelecao)
            .Dicionario(kConta)
            .MultiSelecao()
            .Requerido()
            .Hint(QStringLiteral("Informe as contas para filtro dos lançamentos contábeis")),
        TnDefParam(kDestino, QStringLiteral("Empresa Destino"), T::MultiSelecao)
            .Dicionario(kEmpresa)
            .MultiSelecao()
            .Requerido()
            .Hint(QStringLiteral("Selecione a empresa de destino")),
        TnDefParam(kIncluir, QStringLiteral("Incluir Conta no Destino"), T::Combo, QStringLiteral("1"))
            .Itens(simNao)
            .Requerido()
            .Hint(QStringLiteral("Informe se deseja incluir a Conta no Destino")),
        TnDefParam(kAlterar, QStringLiteral("Alterar Conta no Destino"), T::Combo, QStringLiteral("1"))
            .Itens(simNao)
            .Requerido()
            .Hint(QStringLiteral("Informe se deseja alterar a Conta no Destino")),
        TnDefParam(kDescr, QStringLiteral("Duplicar Descrição Completa da Conta"), T::Combo)
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Selecione se deseja ou não duplicar a descrição completa das contas.")),
        TnDefParam(kIdiomas, QStringLiteral("Duplicar Outros Idiomas da Conta"), T::Combo)
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Selecione se deseja ou não duplicar as descrições em outros idiomas das contas.")),
        TnDefParam(kRefer, QStringLiteral("Duplicar Contas Referenciais"), T::Combo)
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Selecione se deseja ou não duplicar as contas referenciais.")),
    });
    SetMsgTreeExibir(true);
}

TVornDPDuplicarPlanoEspec::~TVornDPDuplicarPlanoEspec() = default;

void TVornDPDuplicarPlanoEspec::DescreverClasse(Nutilform::TnClassInfo& info)
{
    using T = TVornDPDuplicarPlanoEspec;
    info.AddPropriedade<T, int>(QStringLiteral("CodEmpresaOrigem"), &T::CodEmpresaOrigem, &T::SetCodEmpresaOrigem);
    info.AddPropriedade<T, int>(QStringLiteral("CodEmpresaDestino"), &T::CodEmpresaDestino, &T::SetCodEmpresaDestino);
    info.AddPropriedade<T, QString>(QStringLiteral("EmpresasDestino"), &T::EmpresasDestino, &T::SetEmpresasDestino);
    info.AddPropriedade<T, QString>(QStringLiteral("ContasCtb"), &T::ContasCtb, &T::SetContasCtb);
    info.AddPropriedade<T, bool>(QStringLiteral("Incluir"), &T::Incluir, &T::SetIncluir);
    info.AddPropriedade<T, bool>(QStringLiteral("Alterar"), &T::Alterar, &T::SetAlterar);
    info.AddPropriedade<T, int>(QStringLiteral("EmpItem"), &T::EmpItem, &T::SetEmpItem);
}

void TVornDPDuplicarPlanoEspec::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
}

// Only records the answer: the first button, position 0, sets the flag and the other clears it.
// Executar looks at the flag once the current company is finished.
void TVornDPDuplicarPlanoEspec::btnCancelarClick()
{
    FCancelar = nMessageDlg(QStringLiteral("Deseja realmente cancelar a duplicação?"), TnTipoDlg::Confirmacao,
                            {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        == 0;
}

// Leaves out the origin and companies without a CFGEMPRESACTB row. Choosing only the origin
// therefore gives an empty list, and the run stops with an exception before anything is written.
void TVornDPDuplicarPlanoEspec::CriarEmpresasDestino()
{
    QVariantMap params{{QStringLiteral("pOrigem"), FCodEmpresaOrigem}};
    const QString filtro = Nutilinclusao::FilterInterval(FEmpresasDestino, QStringLiteral("E.CODIGOEMPRESA"), params);
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA from EMPRESA E join CFGEMPRESACTB C "
                                                       "on C.CODIGOEMPRESA = E.CODIGOEMPRESA where E.CODIGOEMPRESA <> :pOrigem")
                                            + filtro + QStringLiteral(" order by E.CODIGOEMPRESA"),
                                        params);
    while (c->Next())
        m_dados->curEmpresasDest.push_back({c->Value(0).toInt(), c->Value(1).toString().trimmed()});
    if (m_dados->curEmpresasDest.empty())
        throw EnParam(kDestino, QStringLiteral("Não foram encontradas empresas de destino. Processo cancelado."));
}

void TVornDPDuplicarPlanoEspec::CriarContasOrigem()
{
    QVariantMap params{{QStringLiteral("pOrigem"), FCodEmpresaOrigem}};
    const QString filtro = Nutilinclusao::FilterInterval(FContasCtb, kConta, params);
    // The same condition and parameters serve all four queries, so the descriptions, languages and
    // referential rows cover the same selection as the accounts. The column names need no alias
    // because each query reads a single table.
    const QString onde = QStringLiteral(" where CODIGOEMPRESA = :pOrigem") + filtro + QStringLiteral(" order by CONTACTB");
    m_dados->curContasCTB.reset(Nutildb::ExecutarSQL(QStringLiteral("select * from PLANOESPEC") + onde, params));
    if (m_dados->curContasCTB->IsEmpty())
        throw EnParam(kOrigem,
                      QStringLiteral("Não foram encontradas contas contábeis na empresa de origem. Processo cancelado."));
    TnDMConexao& con = ConexaoHost();
    // The three side tables are read whatever the options say; GravaRegistros decides later which
    // of them are used.
    auto d = con.ExecuteQuery(QStringLiteral("select CONTACTB, DESCRCOMPLCONTA from PLANOESPECDESCR") + onde, params);
    while (d->Next())
        m_dados->curContasCTBDescr.insert(d->Value(0).toLongLong(), d->Value(1));
    auto i = con.ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOIDIOMA, DESCRCONTA from PLANOESPECIDIOMA") + onde, params);
    while (i->Next())
        m_dados->curIdiomas[i->Value(0).toLongLong()].append({i->Value(1), i->Value(2)});
    auto r = con.ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOPLANOREFER, CODIGOCONTA from PLANOESPECPLANOREFER") + onde,
                              params);
    while (r->Next())
        m_dados->curContasRefer[r->Value(0).toLongLong()].append({r->Value(1), r->Value(2)});
}

void TVornDPDuplicarPlanoEspec::CriarContasExistentes()
{
    TDadosDuplicacao& d = *m_dados;
    // Without clearing, accounts of the previous company would pass for existing ones here and
    // fall under the alter option instead of the insert option.
    d.curContasCTBExistentes.clear();
    d.sinteticas.clear();
    d.curContasReferExistentes.clear();
    TnDMConexao& con = ConexaoHost();
    const QVariantMap params{{QStringLiteral("pDestino"), FCodEmpresaDestino}};
    auto c = con.ExecuteQuery(QStringLiteral("select CONTACTB, TIPOCONTA, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = "
                                             ":pDestino"),
                              params);
    while (c->Next())
        d.Guardar(c->Value(0).toLongLong(), c->Value(1).toInt(), c->Value(2).toString().trimmed());
    // The keys are needed only when referential accounts are copied, as GravaRegistros consults
    // them in no other case.
    if (Sim(npqPowerParam, kRefer) == QLatin1String("1")) {
        auto r = con.ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOPLANOREFER, CODIGOCONTA from PLANOESPECPLANOREFER "
                                                 "where CODIGOEMPRESA = :pDestino"),
                                  params);
        while (r->Next())
            d.curContasReferExistentes.insert(ChaveRefer(r->Value(0).toLongLong(), r->Value(1), r->Value(2)));
    }
}

// Looks for a synthetic account one level up or under the same classification. An unknown
// classification reads as 0, so it counts as having none.
bool TVornDPDuplicarPlanoEspec::TemContaTitulo(const QString& classif) const
{
    const auto& s = m_dados->sinteticas;
    return s.value(Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif)) > 0 || s.value(classif) > 0;
}

void TVornDPDuplicarPlanoEspec::GravaRegistros()
{
    TDadosDuplicacao& d = *m_dados;
    const bool descr = Sim(npqPowerParam, kDescr) == QLatin1String("1");
    const bool idiomas = Sim(npqPowerParam, kIdiomas) == QLatin1String("1");
    const bool refer = Sim(npqPowerParam, kRefer) == QLatin1String("1");
    TnClientDataSet& origem = *d.curContasCTB;
    if (Progresso())
        Progresso()->SetProgressoParcial(origem.RecordCount(), QStringLiteral("Duplicando contas contábeis..."));
    // User and time are taken once, so the rows prepared in this call share the same stamp.
    const QVariant usuario = Nutilsessao::CodigoUsuario();
    const QVariant agora = QDateTime::currentDateTime();
    for (origem.First(); !origem.Eof(); origem.Next()) {
        const qint64 conta = origem.FieldByName(kConta)->Value().toLongLong();
        const int tipo = origem.FieldByName(QStringLiteral("TIPOCONTA"))->AsInteger();
        const QString classif = origem.FieldByName(QStringLiteral("CLASSIFCONTA"))->AsString().trimmed();
        const bool titulo = TemContaTitulo(classif);
        // an absent account is added only when the user allows inserting
        const bool existe = d.curContasCTBExistentes.contains(conta);
        // With insertion off and alteration on, only accounts the destination already has are
        // written; with the options reversed, only those it lacks.
        const bool gravar = existe ? FAlterar : FIncluir;
        if (!gravar) {
            if (!titulo)
                ++d.ctSemContaTitulo;
            if (Progresso())
                Progresso()->IncProgressoParcial();
            continue;
        }
        // Counted while the rows are still only in memory. The totals are shown after the commit,
        // and a failed write throws before reaching those messages.
        ++(existe ? d.ctAtualizadas : d.ctInseridas);
        // Registered at once so that TemContaTitulo can find this account as the title of accounts
        // that come later in the loop.
        d.Guardar(conta, tipo, classif);

        TnClientDataSet& cds = *d.cdsContas;
        cds.Append();
        // Fields are matched by name, which works because cdsContas was cloned from the origin's
        // dataset. Null fields are skipped and stay as Append left them.
        for (int i = 0; i < origem.FieldCount(); ++i) {
            TField* f = origem.Fields(i);
            if (!f->IsNull())
                cds.FieldByName(f->FieldName())->SetValue(f->Value());
        }
        // Must follow the loop above, which has just copied the origin's company code, user and
        // registration time into the row.
        cds.FieldByName(kEmpresa)->SetValue(FCodEmpresaDestino);
        cds.FieldByName(QStringLiteral("CODIGOUSUARIO"))->SetValue(usuario);
        cds.FieldByName(QStringLiteral("DATAHORACADAST"))->SetValue(agora);
        cds.Post();

        if (descr && d.curContasCTBDescr.contains(conta)) {
            d.cdsDescr->Append();
            d.cdsDescr->FieldByName(kEmpresa)->SetValue(FCodEmpresaDestino);
            d.cdsDescr->FieldByName(kConta)->SetValue(conta);
            d.cdsDescr->FieldByName(QStringLiteral("DESCRCOMPLCONTA"))->SetValue(d.curContasCTBDescr.value(conta));
            d.cdsDescr->Post();
        }
        // An account without other languages yields an empty list, so nothing is appended for it.
        if (idiomas)
            for (const TIdiomaConta& i : d.curIdiomas.value(conta)) {
                d.cdsIdiomas->Append();
                d.cdsIdiomas->FieldByName(kEmpresa)->SetValue(FCodEmpresaDestino);
                d.cdsIdiomas->FieldByName(kConta)->SetValue(conta);
                d.cdsIdiomas->FieldByName(QStringLiteral("CODIGOIDIOMA"))->SetValue(i.idioma);
                d.cdsIdiomas->FieldByName(QStringLiteral("DESCRCONTA"))->SetValue(i.descricao);
                d.cdsIdiomas->Post();
            }
        if (refer)
            for (const TReferConta& r : d.curContasRefer.value(conta)) {
                // A referential link the destination already has is left out. The key is also
                // added to the set on acceptance, so a link repeated in the origin's rows is
                // appended only once.
                const QString chave = ChaveRefer(conta, r.plano, r.conta);
                if (d.curContasReferExistentes.contains(chave))
                    continue;
                d.curContasReferExistentes.insert(chave);
                d.cdsRefer->Append();
                d.cdsRefer->FieldByName(kEmpresa)->SetValue(FCodEmpresaDestino);
                d.cdsRefer->FieldByName(kConta)->SetValue(conta);
                d.cdsRefer->FieldByName(QStringLiteral("CODIGOPLANOREFER"))->SetValue(r.plano);
                d.cdsRefer->FieldByName(QStringLiteral("CODIGOCONTA"))->SetValue(r.conta);
                d.cdsRefer->Post();
            }
        if (Progresso())
            Progresso()->IncProgressoParcial();
    }

    TnDMConexao& con = ConexaoHost();
    try {
        // Writing to the database starts here, after the rows of the company are ready, which
        // keeps the transaction short. The same number 1 must be used for the start, commit and
        // rollback.
        con.StartTransaction(1);
        // The accounts are written first, followed by the rows that refer to them by company and
        // account.
        if (!d.cdsContas->IsEmpty())
            Nutildb::GravarCDS(*d.cdsContas, QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA;CONTACTB;"), FAlterar);
        if (descr)
            Nutildb::GravarCDS(*d.cdsDescr, QStringLiteral("PLANOESPECDESCR"), QStringLiteral("CODIGOEMPRESA;CONTACTB;"),
                               FAlterar);
        if (idiomas)
            Nutildb::GravarCDS(*d.cdsIdiomas, QStringLiteral("PLANOESPECIDIOMA"),
                               QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOIDIOMA;"), FAlterar);
        if (refer)
            Nutildb::GravarCDS(*d.cdsRefer, QStringLiteral("PLANOESPECPLANOREFER"),
                               QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOPLANOREFER;CODIGOCONTA;"), FAlterar);
        con.Commit(1);
    } catch (const std::exception& e) {
        // The transaction may not be open at this point, for instance when starting it was what
        // failed, so this is checked before rolling back.
        if (con.InTransaction(1))
            con.RollBack(1);
        // The host's own exception gives its text as a QString; others are read from what() as
        // UTF-8. The new exception leaves Executar's loop, so later companies are not processed,
        // while those already committed remain.
        const auto* ex = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("Copia cancelada! Não foi possível copiar as contas contábeis no banco de dados "
                                       "(Tabela: PLANOESPEC).\r\n")
                        + (ex ? ex->Message() : QString::fromUtf8(e.what())));
    }

    if (d.ctInseridas > 0)
        MsgTree(ntmInformacao, QStringLiteral("Registros Inseridos: %1").arg(d.ctInseridas), FEmpItem);
    if (d.ctAtualizadas > 0)
        MsgTree(ntmInformacao, QStringLiteral("Registros Alterados: %1").arg(d.ctAtualizadas), FEmpItem);
    if (d.ctSemContaTitulo > 0) {
        MsgTree(ntmObservacao, QStringLiteral("Registros sem Conta Título: %1").arg(d.ctSemContaTitulo), FEmpItem);
        GetMsgTreeLista()->SetarIconErro(FEmpItem);
    }
    // Reached when each account was left out by the options and has a title account in the
    // destination, so none of the three counters moved.
    if (d.ctInseridas == 0 && d.ctAtualizadas == 0 && d.ctSemContaTitulo == 0) {
        MsgTree(ntmObservacao, QStringLiteral("Não houve nenhuma alteração."), FEmpItem);
        GetMsgTreeLista()->SetarIconErro(FEmpItem);
    }
}

void TVornDPDuplicarPlanoEspec::Executar()
{
    TnDMPowerParam::Executar();
    FCancelar = false;
    SetCancelado(false);
    FCodEmpresaOrigem = npqPowerParam.Param(kOrigem).GetAsString().trimmed().toInt();
    FEmpresasDestino = npqPowerParam.Param(kDestino).GetAsString().trimmed();
    FContasCtb = npqPowerParam.Param(kContas).GetAsString().trimmed();
    FIncluir = Sim(npqPowerParam, kIncluir) == QLatin1String("1");
    FAlterar = Sim(npqPowerParam, kAlterar) == QLatin1String("1");
    // Only the first button, position 0, continues. Other answers return before the working data
    // is created, with nothing changed in the database.
    if (nMessageDlg(QStringLiteral("Você está prestes a duplicar e atualizar as contas contábeis no plano de contas. "
                                   "Lembre-se que não há como desfazer as alterações sem um Backup do banco de dados. "
                                   "Deseja realmente continuar?"),
                    TnTipoDlg::Aviso, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0)
        return;
    TempoInicio();
    m_dados = std::make_unique<TDadosDuplicacao>();
    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso();
    // The previous cancel handler is kept because the progress panel may already exist and be in
    // use by its owner.
    const std::function<void()> cancelarAnterior = progresso->OnCancelar;
    // Runs on normal return and on exceptions alike, so it is set up before the two loading calls
    // that can throw. It puts the old handler back, hides the progress and frees the working data.
    const auto liberar = qScopeGuard([this, progresso, cancelarAnterior] {
        progresso->OnCancelar = cancelarAnterior;
        progresso->SetProgressoVisivel(0);
        m_dados.reset();
    });
    CriarEmpresasDestino();
    CriarContasOrigem();

    progresso->OnCancelar = [this] { btnCancelarClick(); };
    progresso->SetProgressoVisivel(2);
    progresso->SetProgressoTotal(qint64(m_dados->curEmpresasDest.size()));
    progresso->SetProgressoParcial(m_dados->curContasCTB->RecordCount(), QStringLiteral("Tabelas Contábeis"));
    // The clone has the origin's columns, which GravaRegistros looks up by name; release passes
    // ownership of the dataset to the result holder.
    m_dados->cdsContas = Nutildb::TnResultadoSQL(Nutildb::ClonarCDS(*m_dados->curContasCTB, false).release());
    m_dados->cdsDescr = Vazio(QStringLiteral("PLANOESPECDESCR"), QStringLiteral("CODIGOEMPRESA, CONTACTB, DESCRCOMPLCONTA"));
    m_dados->cdsIdiomas =
        Vazio(QStringLiteral("PLANOESPECIDIOMA"), QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOIDIOMA, DESCRCONTA"));
    m_dados->cdsRefer = Vazio(QStringLiteral("PLANOESPECPLANOREFER"),
                              QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOPLANOREFER, CODIGOCONTA"));

    for (const TEmpresaDestino& emp : m_dados->curEmpresasDest) {
        TDadosDuplicacao& d = *m_dados;
        // Counters are per company because GravaRegistros reports them under that company's node.
        d.ctInseridas = d.ctAtualizadas = d.ctSemContaTitulo = 0;
        FCodEmpresaDestino = emp.codigo;
        // Rows left from the previous company carry its code and would be written again with this
        // one's.
        for (TnClientDataSet* cds : {d.cdsContas.get(), d.cdsDescr.get(), d.cdsIdiomas.get(), d.cdsRefer.get()})
            cds->EmptyDataSet();
        CriarContasExistentes();
        const QString texto = CriarTextoItemEmpresa(emp.codigo, emp.nome);
        // The node must exist before GravaRegistros, which hangs its totals and error icon on it.
        FEmpItem = MsgTree(ntmSucesso, texto);
        progresso->SetTextoTotal(texto);
        GravaRegistros();
        progresso->IncProgressoTotal();
        ProcessMessages();
        // Tested after the company's commit, so cancelling never leaves a company half copied; the
        // remaining ones are not started.
        if (FCancelar)
            break;
    }
    if (FCancelar)
        MsgTree(ntmObservacao, QStringLiteral("Operação cancelada!"));
    else
        MsgTree(ntmInformacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}
