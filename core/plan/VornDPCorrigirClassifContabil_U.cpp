// Re-cut of a chart to the non-current groups: the run and the classification algorithm.
#include "core/plan/VornDPCorrigirClassifContabil_U.h"

#include "core/plan/VornDPAlterarClassifPlano_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilreferencia_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QDateTime>
#include <QScopeGuard>

namespace {
const QString kAtivo = QStringLiteral("pCodigoContabilAtivoNReali");
const QString kClassifAtivo = QStringLiteral("pClassifGrupoAtivoNReali");
const QString kGruposAtivo = QStringLiteral("pGruposAtivo");
const QString kPassivo = QStringLiteral("pCodigoContabilPassivoNReali");
const QString kClassifPassivo = QStringLiteral("pClassifGrupoPassivoNReali");
const QString kGruposPassivo = QStringLiteral("pGruposPassivo");
const QString kPermanente = QStringLiteral("pCoigoContGrupoAtivoPerm");
const QString kExcluirAtivo = QStringLiteral("pContasAtivoExcluir");
const QString kExcluirPassivo = QStringLiteral("pContasPassivoExcluir");
// the instance of the registers this run appends through, apart from one a user has open
const QString kSufixo = QStringLiteral("CorrigirClassifContabil");

// Splits a semicolon list of account codes, dropping blanks: "10; 20;;" gives "10" and "20".
QStringList Lista(const QString& texto)
{
    QStringList l;
    for (const QString& p : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            l << p.trimmed();
    return l;
}

// `c` is `raiz` or lies under it.
bool Sob(const QString& c, const QString& raiz) { return c == raiz || c.startsWith(raiz + QLatin1Char('.')); }
} // namespace

TVornDPCorrigirClassifContabil::TVornDPCorrigirClassifContabil()
{
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    SetMsgTreeExibir(true);
}

TVornDPCorrigirClassifContabil::~TVornDPCorrigirClassifContabil() = default;

// Declares the parameters common to both kinds of chart. The dictionary field and the consultation
// come from the subclass, because each chart has its own. All of them start as required, and a
// subclass may relax that later.
void TVornDPCorrigirClassifContabil::AdicionarParametros(const QString& dicionarioConta, const QString& consulta)
{
    using T = TnTipoParam;
    // the account lists are picked in the chart's consultation (F2)
    auto contas = [&](const QString& alias, const QString& caption) {
        return TnDefParam(alias, caption, T::MultiSelecao)
            .Dicionario(dicionarioConta)
            .Link(consulta, QStringLiteral("CONTACTB"))
            .MultiSelecao()
            .Requerido();
    };
    npqPowerParam.Add({
        TnDefParam(kAtivo, QStringLiteral("Código contábil para Ativo Não Circulante"), T::Inteiro).Requerido(),
        TnDefParam(kClassifAtivo, QStringLiteral("Classificação para grupo Ativo Não Circulante")).Requerido(),
        contas(kGruposAtivo, QStringLiteral("Grupos a alterar")),
        TnDefParam(kPassivo, QStringLiteral("Código contábil para Passivo Não Circulante"), T::Inteiro).Requerido(),
        TnDefParam(kClassifPassivo, QStringLiteral("Classificação para grupo Passivo Não Circulante")).Requerido(),
        contas(kGruposPassivo, QStringLiteral("Grupos a alterar")),
        TnDefParam(kPermanente, QStringLiteral("Código Contábil do Grupo Ativo Permanente"), T::Texto)
            .Dicionario(dicionarioConta).Requerido(),
        contas(kExcluirAtivo, QStringLiteral("Contas de Ativo a Excluir")),
        contas(kExcluirPassivo, QStringLiteral("Contas de Passivo a Excluir")),
    });
}

QString TVornDPCorrigirClassifContabil::TextoAviso()
{
    return QStringLiteral("ATENÇÃO! \r\nEsta rotina tem o objetivo de auxiliar o usuário no procedimento de acertos nas "
                          "classificações do plano de contas, de acordo com as orientações da Lei 11.638/2007.\r\n Lembramos "
                          "porém que é de RESPONSABILIDADE DO USUÁRIO a conferência e o acerto definitivo em relação a estas "
                          "classificações.\r\n O plano de contas é uma tabela na qual a manutenção e implementação é de "
                          "responsabilidade do usuário.");
}

void TVornDPCorrigirClassifContabil::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    SetMsgTreeExibir(true);
}

void TVornDPCorrigirClassifContabil::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Both sides are on until ValidarDado of the subclass decides which ones really take part.
    FAlteraAtivo = true;
    FAlteraPassivo = true;
    if (!form)
        return;
    // a bar at the top of the form: process forms draw no label outside a panel
    Nutilform::TnBarraInformacao* aviso = form->CriarBarraInformacao(QStringLiteral("lblAviso"), TextoAviso());
    TnEstilo vermelho;
    vermelho.cor = Nutilestilo::clVermelho;
    aviso->SetEstilo(vermelho);
    aviso->SetLayout(QStringLiteral("align"), QStringLiteral("top"));
    aviso->SetLayout(QStringLiteral("height"), 50);
    aviso->SetLayout(QStringLiteral("wordWrap"), true);
    aviso->SetLayout(QStringLiteral("alignment"), QStringLiteral("center"));
    // The two lists of groups go through the virtual DoDepoisCriarFiltro, so a subclass narrows
    // them by overriding it; the other lookups are filtered by the subclasses themselves.
    for (const QString& alias : {kGruposAtivo, kGruposPassivo})
        form->Eventos().SetOnFiltroLookup(alias, [this](const QString& nome, QString& filtro) { DoDepoisCriarFiltro(nome, filtro); });
}

// ---------------------------------------------------------------- abstract operations

namespace {
// Raises an exception that carries the name of the operation the subclass did not supply. Being
// noreturn, it lets Plano() end without a return value.
[[noreturn]] void Abstrata(const char* operacao)
{
    throw Exception(QStringLiteral("Operação abstrata: TVornDPCorrigirClassifContabil.%1").arg(QLatin1String(operacao)));
}
} // namespace

TnPlanoCorrigir TVornDPCorrigirClassifContabil::Plano() { Abstrata("Plano"); }
void TVornDPCorrigirClassifContabil::InserirContaCtb(qint64, const QString&, int) { Abstrata("InserirContaCtb"); }
void TVornDPCorrigirClassifContabil::DoDepoisCriarFiltro(const QString&, QString&) {}

// ---------------------------------------------------------------- levels of a classification

QString TVornDPCorrigirClassifContabil::NovaClassificacao(const QString& antiga, const QString& grupo)
{
    QStringList niveis = antiga.trimmed().split(QLatin1Char('.'));
    niveis[0] = grupo.trimmed();
    return niveis.join(QLatin1Char('.'));
}

QString TVornDPCorrigirClassifContabil::RetirarTerceiroNivel(const QString& classificacao)
{
    QStringList niveis = classificacao.split(QLatin1Char('.'));
    if (niveis.size() > 2)
        niveis.removeAt(2);
    return niveis.join(QLatin1Char('.'));
}

QString TVornDPCorrigirClassifContabil::TrocarNivel(const QString& classificacao, const QString& nivel)
{
    QStringList niveis = classificacao.split(QLatin1Char('.'));
    while (niveis.size() < 3)
        niveis << QString();
    niveis[2] = nivel;
    return niveis.join(QLatin1Char('.'));
}

QString TVornDPCorrigirClassifContabil::Formatar(const QString& classif) const
{
    // Group 1 uses the first mask, at index 0. An index outside the list yields an empty mask, and
    // then the classification is returned as it came.
    const QString mascara = FMascaras.value(Nutil::GrupoClassificacao(classif) - 1);
    return mascara.isEmpty() ? classif : TVornDPAlterarClassifPlano::Recortar(mascara, classif);
}

// ---------------------------------------------------------------- parameters

void TVornDPCorrigirClassifContabil::LerParametros()
{
    auto codigo = [this](const QString& alias) { return npqPowerParam.Param(alias).GetAsInt64(0); };
    auto texto = [this](const QString& alias) { return npqPowerParam.Param(alias).GetAsString().trimmed(); };
    FContaCtbAtivo = codigo(kAtivo);
    FContaCtbPassivo = codigo(kPassivo);
    FClassifGrupoAtivo = texto(kClassifAtivo);
    FClassifGrupoPassivo = texto(kClassifPassivo);
    FGruposMudarAtivo = Lista(texto(kGruposAtivo));
    FGruposMudarPassivo = Lista(texto(kGruposPassivo));
    FCoigoContGrupoAtivoPerm = texto(kPermanente);
    FContasAtivoExcluir = Lista(texto(kExcluirAtivo));
    FContasPassivoExcluir = Lista(texto(kExcluirPassivo));
}

// Both sides in a fixed order, assets with nature 1 and liabilities with -1. InserirContasGrupo
// pairs them by position with the temporary classifications, so the order matters there.
QList<TnLadoCorrigir> TVornDPCorrigirClassifContabil::Lados() const
{
    return {{QStringLiteral("Contas Ativo"), FAlteraAtivo, FContaCtbAtivo, FClassifGrupoAtivo, FGruposMudarAtivo,
             FContasAtivoExcluir, 1},
            {QStringLiteral("Contas Passivo"), FAlteraPassivo, FContaCtbPassivo, FClassifGrupoPassivo, FGruposMudarPassivo,
             FContasPassivoExcluir, -1}};
}

// ---------------------------------------------------------------- the run

void TVornDPCorrigirClassifContabil::Executar()
{
    TnDMPowerParam::Executar();
    if (nMessageDlg(QStringLiteral("Tem certeza que deseja executar o processo?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0) {
        MsgTree(ntmErro, QStringLiteral("Cancelado pelo usuário!"));
        return;
    }
    // Releases what the run opened or cached, on normal end and on exceptions alike. The cached
    // classifications must go because the run has changed them in the database.
    const auto fim = qScopeGuard([this] {
        for (const QString& classe : std::as_const(m_cadastros))
            Nutilform::DestruirDM(classe, kSufixo);
        m_cadastros.clear();
        FClassifContas.clear();
        FClassifCarregadas = false;
    });
    // The third-level counter starts over per run and is then shared by both sides, and by the
    // companies in the case of a standard plan.
    FNovoNivel.clear();
    // Needed before the insertion: ClassifTemporarias takes the width of the second level from the
    // first mask and formats its candidates with it.
    CarregarMascaras();
    InserirContasGrupo();
    for (const TnLadoCorrigir& lado : Lados())
        if (lado.altera)
            AlterarLado(lado);
    AtualizarTelas();
    MsgTree(ntmSucesso, QStringLiteral("Concluído"));
}

void TVornDPCorrigirClassifContabil::AtualizarTelas()
{
    const TnPlanoCorrigir p = Plano();
    for (const QString& classe : {p.cadastro, p.consulta})
        Nutilform::AtualizarDM(classe, nullptr, FContaPadrao);
}

// Inserts the group accounts of the active sides in one transaction: both stay or neither does.
// They cannot go to their final classification yet, since accounts still to be moved may occupy
// it; AtualizarContasCTB places them at the end of their side.
void TVornDPCorrigirClassifContabil::InserirContasGrupo()
{
    const QList<TnLadoCorrigir> lados = Lados();
    TnDMConexao& con = ConexaoHost();
    QStringList mensagens;
    con.StartTransaction(1);
    try {
        const QStringList temporarias = ClassifTemporarias();
        for (int i = 0; i < lados.size(); ++i) {
            const TnLadoCorrigir& l = lados.at(i);
            if (!l.altera)
                continue;
            // The row receives the temporary classification, while the message gives the one it
            // will have once its side is done.
            InserirContaCtb(l.conta, temporarias.at(i), l.natureza);
            mensagens << QStringLiteral("Nova Conta Inserida: %1 - '%2' - '%3'")
                             .arg(QString::number(l.conta), l.classifGrupo, Woconsts::VornSCorrigirClassifDescrGrupo());
        }
        con.Commit(1);
    } catch (const Exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        // Thrown again so that Executar stops here: the sides need these accounts to exist.
        throw Exception(e.Message());
    }
    // Reported after the commit, so an insertion that was rolled back leaves no success message
    // behind.
    for (const QString& m : mensagens)
        MsgTree(ntmSucesso, m);
}

// Finds two free classifications at the top end of group 1, searching downwards. With a second
// level four digits wide, numero starts at 10000 and the first candidate is 9999. Each find is put
// in front, so the result is in ascending order. Both accounts wait in group 1, the liability one
// included.
QStringList TVornDPCorrigirClassifContabil::ClassifTemporarias()
{
    // "1.9998" and "1.9999" on a second level four digits wide
    const QStringList larguras = FMascaras.value(0).split(QLatin1Char('.'));
    // A missing or single-level mask falls back to four digits.
    const int largura = larguras.size() > 1 ? int(larguras.at(1).size()) : 4;
    qint64 numero = 1;
    for (int i = 0; i < largura; ++i)
        numero *= 10;
    QStringList livres;
    while (livres.size() < 2 && --numero > 0) {
        const QString c = Formatar(QStringLiteral("1.%1").arg(numero));
        // The descendants are checked too: a free number with accounts still hanging below it
        // would become their parent.
        if (!ExisteClassificacao(FContaPadrao, c, true))
            livres.prepend(c);
    }
    if (livres.size() < 2)
        throw Exception(QStringLiteral("Não há classificação livre no grupo 1 para as contas \"%1\"!")
                            .arg(Woconsts::VornSCorrigirClassifDescrGrupo()));
    return livres;
}

// A side and the final classification of its group account stand or fall together: a side rolled
// back leaves its group account where the insertion put it and deletes nothing.
void TVornDPCorrigirClassifContabil::AlterarLado(const TnLadoCorrigir& lado)
{
    AntesAlterarLado(lado);
    const TnNoMensagem no = MsgTree(ntmObservacao, lado.no);
    // On the first call this also caches the classifications of the groups of both sides, before
    // anything has been moved.
    QList<TnContaCorrigir> contas = PegarContas(FContaPadrao, lado.grupos);
    TnDMConexao& con = ConexaoHost();
    bool gravou = false;
    con.StartTransaction(1);
    try {
        if (!contas.isEmpty()) {
            // The order counts: all accounts are moved and saved first, then the permanent ones
            // are renumbered, because GerarNovoNivel asks the database which classifications are
            // taken and must find the moved rows there.
            const QList<TnContaCorrigir> permanentes = AlterarClassificacoes(contas, lado.classifGrupo, no);
            GravarContas(contas);
            ReorganizarGrupoPermanente(permanentes, FContaPadrao);
        }
        // Last step of the transaction, once the moved accounts have left the group's
        // classification. If another account still holds it, the exception undoes the whole side.
        AtualizarContasCTB(lado.conta, lado.classifGrupo);
        con.Commit(1);
        gravou = true;
    } catch (const Exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        MsgTree(ntmErro, QStringLiteral("Alterações canceladas: ") + e.Message());
    }
    // the accounts listed for deletion were chosen for the re-cut chart: with the side undone they
    // would take the subgroups still under them along
    if (!gravou)
        return;
    DepoisAlterarLado(lado, no);
    ExcluirContas(lado.excluir);
}

// Gives each account its new classification in the list itself, without saving, and returns copies
// of those below the permanent group for ReorganizarGrupoPermanente. The result is empty when the
// permanent group account is not in the list.
QList<TnContaCorrigir> TVornDPCorrigirClassifContabil::AlterarClassificacoes(QList<TnContaCorrigir>& contas,
                                                                               const QString& grupo, TnNoMensagem no)
{
    std::sort(contas.begin(), contas.end(),
              [](const TnContaCorrigir& a, const TnContaCorrigir& b) { return a.conta < b.conta; });
    // Looked up before the loop below overwrites the classifications: whether an account is
    // permanent is decided by its old place in the chart.
    QString raizPermanente;
    for (const TnContaCorrigir& c : contas)
        if (QString::number(c.conta) == FCoigoContGrupoAtivoPerm)
            raizPermanente = c.classif;
    CarregarMascaras();
    QList<TnContaCorrigir> permanentes;
    for (TnContaCorrigir& c : contas) {
        // The permanent group account itself is moved like the others but is not renumbered
        // afterwards.
        const bool permanente = !raizPermanente.isEmpty() && QString::number(c.conta) != FCoigoContGrupoAtivoPerm
            && Sob(c.classif, raizPermanente);
        // Built before the change, while c.classif still holds the old value. The padding to 60
        // characters lines up the second column of the messages.
        const QString texto = (QStringLiteral("Conta ") + QString::number(c.conta).rightJustified(6, QLatin1Char('0'))
                               + QStringLiteral("  Classificação antiga: ") + c.classif)
                                  .leftJustified(60, QLatin1Char(' '));
        c.classif = Formatar(NovaClassificacao(c.classif, grupo));
        if (permanente)
            permanentes << c;
        MsgTree(ntmSucesso, texto + QStringLiteral(" Nova Classificação: ") + c.classif, no);
    }
    return permanentes;
}

void TVornDPCorrigirClassifContabil::ReorganizarGrupoPermanente(QList<TnContaCorrigir> permanentes, int dono)
{
    if (permanentes.isEmpty())
        return;
    for (TnContaCorrigir& c : permanentes)
        c.classif = Formatar(RetirarTerceiroNivel(c.classif));
    // parents before their descendants, whatever their codes
    std::stable_sort(permanentes.begin(), permanentes.end(),
                     [](const TnContaCorrigir& a, const TnContaCorrigir& b) { return a.classif < b.classif; });
    // Accounts already renumbered. Without this set a branch changed to "1.2.4" could be taken for
    // part of an original "1.2.4" that comes later in the list, and be moved twice.
    QSet<qint64> feitas;
    for (const TnContaCorrigir& r : std::as_const(permanentes)) {
        // An account cut down to two levels has no third level to renumber and keeps that
        // classification.
        if (feitas.contains(r.conta) || Wosfuncoes_u::QtdNiveis(r.classif) == 2)
            continue;
        // A copy is needed: the inner loop also changes the account r refers to, and the children
        // must still be compared with the old root.
        const QString raiz = r.classif;
        const QString nivel = GerarNovoNivel(raiz, dono);
        for (TnContaCorrigir& c : permanentes)
            if (!feitas.contains(c.conta) && Sob(c.classif, raiz)) {
                c.classif = Formatar(TrocarNivel(c.classif, nivel));
                feitas.insert(c.conta);
            }
    }
    // Saved in one go at the end through the virtual method, so the same steps serve the standard
    // plan and a company's chart.
    GravarContas(permanentes);
}

// Returns the next free third-level number, starting at 4 in a run. If 4 is taken it returns 5,
// and the following call begins at 6. The counter does not go back, which keeps two branches apart
// even though the first one's new rows are not saved when the second asks.
QString TVornDPCorrigirClassifContabil::GerarNovoNivel(const QString& classif, int dono)
{
    int numero = FNovoNivel.isEmpty() ? 3 : FNovoNivel.toInt();
    do
        ++numero;
    while (ExisteClassificacao(dono, Formatar(TrocarNivel(classif, QString::number(numero)))));
    FNovoNivel = QString::number(numero);
    return FNovoNivel;
}

// ---------------------------------------------------------------- the plan's rows

QString TVornDPCorrigirClassifContabil::CondicaoDescendentes(const QString& dono, QVariantMap& params, int codigoDono,
                                                             const QString& classif)
{
    params.insert(QStringLiteral("dono"), codigoDono);
    params.insert(QStringLiteral("classif"), classif);
    params.insert(QStringLiteral("filhas"), classif + QStringLiteral(".%"));
    return QStringLiteral("%1 = :dono and (CLASSIFCONTA = :classif or CLASSIFCONTA like :filhas)").arg(dono);
}

bool TVornDPCorrigirClassifContabil::ExisteClassificacaoEm(const QString& tabela, const QString& colunaDono, int dono,
                                                          const QString& classif, bool descendentes)
{
    QVariantMap params;
    QString onde = CondicaoDescendentes(colunaDono, params, dono, classif);
    // For an exact match the unused :filhas parameter is removed along with its part of the
    // condition, keeping the parameters in step with the SQL.
    if (!descendentes) {
        params.remove(QStringLiteral("filhas"));
        onde = QStringLiteral("%1 = :dono and CLASSIFCONTA = :classif").arg(colunaDono);
    }
    TnDMConexao& con = ConexaoHost();
    return con.ExecuteQuery(con.LimitarLinhas(QStringLiteral("select 1 from %1 where %2").arg(tabela, onde), 1), params)->Next();
}

bool TVornDPCorrigirClassifContabil::ExisteClassificacao(int dono, const QString& classif, bool descendentes)
{
    const TnPlanoCorrigir p = Plano();
    return ExisteClassificacaoEm(p.tabela, p.dono, dono, classif, descendentes);
}

bool TVornDPCorrigirClassifContabil::ExisteContaCtbEm(const QString& tabela, const QString& colunaDono, int dono,
                                                      qint64 conta)
{
    return Nutildb::PegarTemRegistro(tabela, QStringLiteral("CONTACTB"),
                                     QStringLiteral("%1 = :d and CONTACTB = :c").arg(colunaDono),
                                     {{QStringLiteral("d"), dono}, {QStringLiteral("c"), conta}});
}

bool TVornDPCorrigirClassifContabil::ExisteContaCtb(int dono, qint64 conta)
{
    const TnPlanoCorrigir p = Plano();
    return ExisteContaCtbEm(p.tabela, p.dono, dono, conta);
}

// The classification as it is in the table now, unlike FClassifContas, which keeps the one from
// before the run. Empty when the account does not exist.
QString TVornDPCorrigirClassifContabil::ClassifConta(int dono, qint64 conta)
{
    const TnPlanoCorrigir p = Plano();
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CLASSIFCONTA from %1 where %2 = :d and CONTACTB = :c").arg(p.tabela, p.dono),
        {{QStringLiteral("d"), dono}, {QStringLiteral("c"), conta}});
    return c->Next() ? c->Value(0).toString().trimmed() : QString();
}

void TVornDPCorrigirClassifContabil::CarregarMascaras()
{
    const TnPlanoCorrigir p = Plano();
    QStringList colunas;
    for (int n = 1; n <= 9; ++n)
        colunas << QStringLiteral("MASCGRUPO%1").arg(n);
    // Nine empty masks are the starting point, so a plan without a configuration row leaves
    // classifications unformatted instead of using the masks of another plan.
    FMascaras = QStringList(9, QString());
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select %1 from %2 where %3 = :d")
                                            .arg(colunas.join(QStringLiteral(", ")), p.tabelaCfg, p.dono),
                                        {{QStringLiteral("d"), FContaPadrao}});
    if (c->Next())
        for (int i = 0; i < 9; ++i)
            FMascaras[i] = c->Value(i).toString().trimmed();
}

// Takes the classifications of the chosen groups of both sides in one reading. They must be the
// ones from before the first change: the second side, and the companies of a standard plan, are
// still searched by them after the first side has been saved.
void TVornDPCorrigirClassifContabil::CarregarClassifContas()
{
    const TnPlanoCorrigir p = Plano();
    FClassifContas.clear();
    QSet<qint64> codigos;
    for (const QStringList& grupos : {FGruposMudarAtivo, FGruposMudarPassivo})
        for (const QString& g : grupos)
            codigos.insert(StrToInt64Def(g, -1));
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTB, CLASSIFCONTA from %1 where %2 = :d order by CONTACTB").arg(p.tabela, p.dono),
        {{QStringLiteral("d"), FContaPadrao}});
    while (c->Next())
        if (codigos.contains(c->Value(0).toLongLong()))
            FClassifContas.insert(c->Value(0).toLongLong(), c->Value(1).toString().trimmed());
    FClassifCarregadas = true;
}

// Joins one "like" per known group with "or" and adds the values to params; two groups give
// "CLASSIFCONTA like :g0 or CLASSIFCONTA like :g1". Callers must put the text in parentheses and
// must check for an empty result, which means that no group was found.
QString TVornDPCorrigirClassifContabil::CondicaoGrupos(const QStringList& grupos, const QString& coluna, QVariantMap& params)
{
    QStringList ou;
    for (const QString& g : grupos) {
        const QString classif = FClassifContas.value(StrToInt64Def(g, -1));
        if (classif.isEmpty())
            continue;
        // Numbered by the conditions accepted so far, so a skipped group leaves no gap and no name
        // is repeated.
        const QString nome = QStringLiteral("g%1").arg(ou.size());
        ou << coluna + QStringLiteral(" like :") + nome;
        params.insert(nome, classif + QLatin1Char('%'));
    }
    return ou.join(QStringLiteral(" or "));
}

// Reads the accounts of the chosen groups that are to be moved. An empty list is a normal result:
// AlterarLado then just places the group account.
QList<TnContaCorrigir> TVornDPCorrigirClassifContabil::PegarContas(int dono, const QStringList& grupos)
{
    if (!FClassifCarregadas)
        CarregarClassifContas();
    const TnPlanoCorrigir p = Plano();
    QVariantMap params{{QStringLiteral("d"), dono}};
    const QString doGrupo = CondicaoGrupos(grupos, QStringLiteral("CLASSIFCONTA"), params);
    QList<TnContaCorrigir> contas;
    if (doGrupo.isEmpty())
        return contas;
    QString sql = QStringLiteral("select CONTACTB, CLASSIFCONTA, TIPOCONTA from %1 where %2 = :d and (%3)")
                      .arg(p.tabela, p.dono, doGrupo);
    // A limit of 0 means the whole chart. Otherwise only accounts above it are read, which leaves
    // the standard range of a company's chart alone.
    if (const qint64 limite = LimiteConta(); limite != 0) {
        sql += QStringLiteral(" and CONTACTB > :limite");
        params.insert(QStringLiteral("limite"), limite);
    }
    auto c = ConexaoHost().ExecuteQuery(sql + QStringLiteral(" order by CONTACTB"), params);
    while (c->Next()) {
        const qint64 conta = c->Value(0).toLongLong();
        // the new group accounts wait at their own classification for the end of their side
        if (conta == FContaCtbAtivo || conta == FContaCtbPassivo)
            continue;
        contas.append({dono, conta, c->Value(1).toString().trimmed(), c->Value(2).toInt()});
    }
    return contas;
}

// Changes the classification alone; the row is found by owner and account code, which stay the
// same. It opens no transaction, so the caller must hold one for the updates to stand or fall
// together.
void TVornDPCorrigirClassifContabil::GravarContasEm(const QString& tabela, const QString& colunaDono,
                                                    const QList<TnContaCorrigir>& contas)
{
    const QString sql =
        QStringLiteral("update %1 set CLASSIFCONTA = :classif where %2 = :d and CONTACTB = :c").arg(tabela, colunaDono);
    for (const TnContaCorrigir& c : contas)
        ConexaoHost().ExecuteDirect(sql, {{QStringLiteral("classif"), c.classif}, {QStringLiteral("d"), c.dono},
                                          {QStringLiteral("c"), c.conta}});
}

void TVornDPCorrigirClassifContabil::GravarContas(const QList<TnContaCorrigir>& contas)
{
    const TnPlanoCorrigir p = Plano();
    GravarContasEm(p.tabela, p.dono, contas);
}

void TVornDPCorrigirClassifContabil::AtualizarContasCTB(qint64 conta, const QString& classif)
{
    // Code 0 stands for a side without a group account.
    if (conta == 0)
        return;
    const TnPlanoCorrigir p = Plano();
    // Looks for another account at the target classification after the side's accounts have been
    // moved, so what is still found there really is a conflict. The account itself is left out,
    // which allows it to be there already.
    auto outra = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTB from %1 where %2 = :d and CLASSIFCONTA = :classif and CONTACTB <> :c")
            .arg(p.tabela, p.dono),
        {{QStringLiteral("d"), FContaPadrao}, {QStringLiteral("classif"), classif}, {QStringLiteral("c"), conta}});
    if (outra->Next())
        throw Exception(QStringLiteral("A classificação %1 já pertence à conta %2!").arg(classif, outra->Value(0).toString()));
    ConexaoHost().ExecuteDirect(
        QStringLiteral("update %1 set CLASSIFCONTA = :classif where %2 = :d and CONTACTB = :c").arg(p.tabela, p.dono),
        {{QStringLiteral("classif"), classif}, {QStringLiteral("d"), FContaPadrao}, {QStringLiteral("c"), conta}});
}

// Each listed account has its own transaction, so one that cannot be deleted does not hold back
// the rest. The descendants go with it.
void TVornDPCorrigirClassifContabil::ExcluirContas(const QStringList& codigos)
{
    const TnPlanoCorrigir p = Plano();
    TnDMConexao& con = ConexaoHost();
    TnNoMensagem no = nmRaiz;
    bool criado = false;
    for (const QString& codigo : codigos) {
        // Looked up in the chart as it stands after the re-cut. An account already removed
        // together with its parent comes back empty and is skipped without a message.
        const QString classif = ClassifConta(FContaPadrao, StrToInt64Def(codigo, -1));
        if (classif.isEmpty())
            continue;
        if (!criado) {
            no = MsgTree(ntmObservacao, QStringLiteral("Contas Excluídas"));
            criado = true;
        }
        con.StartTransaction(1);
        try {
            QVariantMap params;
            const QString onde = CondicaoDescendentes(p.dono, params, FContaPadrao, classif);
            Nutilreferencia::ExcluirOnde(con, p.tabela, onde, params);
            con.Commit(1);
            MsgTree(ntmSucesso, classif, no);
        } catch (const Exception&) {
            MsgTree(ntmErro,
                    QStringLiteral("Conta %1 não foi excluída pois apresenta relacionamentos com outras tabelas").arg(classif),
                    no);
            if (con.InTransaction(1))
                con.RollBack(1);
        }
    }
}

// ---------------------------------------------------------------- insertion through the register

void TVornDPCorrigirClassifContabil::InserirPeloCadastro(const QString& classe, const QString& colunaDono, int dono,
                                                         qint64 conta, const QString& classif, int natureza,
                                                         bool importacao)
{
    auto* dm = dynamic_cast<TnDMClientDataSet*>(Nutilform::PrepararDM(classe, kSufixo));
    if (!dm)
        throw Exception(QStringLiteral("Cadastro %1 não registrado.").arg(classe));
    // Noted so that the guard in Executar can destroy this instance; until then, later insertions
    // of the same run reuse it.
    m_cadastros.insert(classe);
    dm->SetImportacao(importacao);
    TnClientDataSet* ds = dm->nClientDataSet.get();
    if (!ds->Active()) {
        dm->nDataSetProvider.PacketRecords = 0;
        dm->Abrir();
    } else {
        // its classification checks see what this run changed
        dm->Refresh();
    }
    try {
        ds->Append();
        // The fixed content of a group account, the same for both sides except for code,
        // classification and nature. Type 1 makes it a synthetic account.
        const QList<std::pair<const char*, QVariant>> valores = {
            {"CONTACTB", conta},          {"TIPOCONTA", 1},
            {"CLASSIFCONTA", classif},    {"DESCRCONTA", Woconsts::VornSCorrigirClassifDescrGrupo()},
            {"TIPOCONTACALC", 1},         {"EMITIRBALANCO", 1},
            {"NATURSALDO", natureza},     {"CTRLSALDO", 3},
            {"CONTAIMOB", QStringLiteral("0")}, {"NATURIMOB", 1},
            {"TIPOENCARGO", 1},           {"TAXAENCARGO", 0},
            {"LIMITEENCARGO", 0},         {"APELIDOCONTA", QStringLiteral("NC")},
            {"DATAHORACADAST", QDateTime::currentDateTime()}, {"CODIGOUSUARIO", Nutilsessao::CodigoUsuario()},
        };
        // The owner column is set apart from the list because its name depends on the chart:
        // CODIGOEMPRESA or CODIGOPADRAO.
        ds->FieldByName(colunaDono)->SetValue(dono);
        for (const auto& [campo, valor] : valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
        // ApplyUpdates reports failures as a count, so it is turned into an exception here;
        // otherwise the caller would commit without the account.
        if (dm->ApplyUpdates(0) > 0)
            throw Exception(dm->nDataSetProvider.LastError());
    } catch (...) {
        // The data set is reused by later insertions, so both the row being edited and the updates
        // not yet applied are discarded before the error goes on to the caller. Left there, they
        // would be sent again with the next account.
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        ds->CancelUpdates();
        throw;
    }
}
