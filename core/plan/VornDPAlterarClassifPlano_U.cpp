// Change of the group masks of a chart: the run shared by the three members.
#include "core/plan/VornDPAlterarClassifPlano_U.h"

#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace {
// Changes the level widths of a chart's groups and rewrites the classifications to fit. Executar
// reads the stored masks, gathers the new ones, selects the rows of the changed groups and, once
// confirmed, re-cuts the rows and stores the masks in one transaction. Derived classes supply the
// tables, the owner and the headless switch. The lists of current and new masks hold nine entries,
// with group n at index n - 1.
constexpr int kGrupos = 9;
constexpr int kTamanhoMascara = 30;

QString AliasMascara(int grupo) { return QStringLiteral("pNewMascGrupo%1").arg(grupo); }
QString ColunaMascara(int grupo) { return QStringLiteral("MASCGRUPO%1").arg(grupo); }

// Leading zeros vanish, so 01 and 001 both give 1, which lets levels of different widths be
// compared. Empty or non-numeric text gives -1.
int NumeroNivel(const QString& nivel)
{
    bool ok = false;
    const int n = nivel.toInt(&ok);
    return ok ? n : -1;
}
} // namespace

TVornDPAlterarClassifPlano::TVornDPAlterarClassifPlano(TnTabelasAlterarClassif tabelas) : m_tabelas(std::move(tabelas))
{
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.indice = 120;
}

void TVornDPAlterarClassifPlano::AdicionarParametrosMascara(const QString& objeto)
{
    for (int n = 1; n <= kGrupos; ++n)
        npqPowerParam.Add(TnDefParam(AliasMascara(n), QStringLiteral("Nova Máscara Grupo %1").arg(n))
                              .Hint(QStringLiteral("Informe a nova máscara para o grupo %1 %2, senão deixe em branco")
                                        .arg(n)
                                        .arg(objeto)));
}

// ---------------------------------------------------------------- re-cut of one classification

QString TVornDPAlterarClassifPlano::Recortar(const QString& mascara, const QString& classificacao)
{
    // The lengths of the mask's parts are the level widths. On mask 9.999.99 the classification
    // 1.01.1 yields 1, 001 and 01, joined as 100101 for the formatter to lay on the mask.
    const QStringList larguras = mascara.split(QLatin1Char('.'));
    const QStringList niveis = classificacao.trimmed().split(QLatin1Char('.'));
    QString digitos;
    for (int i = 0; i < niveis.size(); ++i) {
        QString nivel = niveis.at(i);
        const int numero = NumeroNivel(nivel);
        // A non-numeric level, or one deeper than the mask, is appended as it stands. Padding
        // never shortens: 123 in a level two wide stays 123 and shifts the digits after it, so the
        // result needs the MesmosNiveis check before it is stored.
        if (numero >= 0 && i < larguras.size())
            nivel = QString::number(numero).rightJustified(larguras.at(i).size(), QLatin1Char('0'));
        digitos += nivel;
    }
    return Nutil::FormatarClassificacao(mascara, digitos);
}

bool TVornDPAlterarClassifPlano::MesmosNiveis(const QString& antiga, const QString& nova)
{
    const QStringList a = antiga.trimmed().split(QLatin1Char('.'));
    const QStringList n = nova.split(QLatin1Char('.'));
    // 1.01 and 1.001 match, but 1.12 and 1.1.2 already differ in their number of levels.
    if (a.size() != n.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (NumeroNivel(a.at(i)) != NumeroNivel(n.at(i)))
            return false;
    return true;
}

// ---------------------------------------------------------------- the run

bool TVornDPAlterarClassifPlano::LerMascarasAtuais(int dono)
{
    QStringList colunas;
    for (int n = 1; n <= kGrupos; ++n)
        colunas << ColunaMascara(n);
    // Reset first, so a missing row leaves nine empty masks and not those of an earlier read;
    // MascarasNovas indexes this list without checking its size.
    m_atuais = QStringList(kGrupos, QString());
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select %1 from %2 where %3 = :d")
                                            .arg(colunas.join(QStringLiteral(", ")), m_tabelas.tabelaCfg, m_tabelas.dono),
                                        {{QStringLiteral("d"), dono}});
    if (!c->Next())
        return false;
    for (int i = 0; i < kGrupos; ++i)
        m_atuais[i] = c->Value(i).toString().trimmed();
    return !c->Value(0).isNull();
}

void TVornDPAlterarClassifPlano::Mensagem(int tipo, const QString& texto)
{
    if (MsgTreeExibir())
        MsgTree(tipo, texto);
    else
        Msg(tipo, texto);
}

void TVornDPAlterarClassifPlano::Executar()
{
    TnDMPowerParam::Executar();
    m_alteradas = 0;
    const int dono = Dono();
    // The read stands first in the condition so that it happens in both modes; only the
    // interactive run stops when the configuration is missing.
    if (!LerMascarasAtuais(dono) && !Automatico())
        throw Exception(Texto(Woconsts::TPapel::Inexistente));
    const QStringList novas = MascarasNovas();
    // a group without rows still gets its new mask: there is just nothing to re-cut
    const QList<TLinha> linhas = Selecionar(dono, novas);
    // Refusing ends the run before the transaction opens, so nothing has been written.
    if (!Automatico() && !Confirmar())
        return;
    SetProgressoTotal(linhas.size(), Texto(Woconsts::TPapel::Executar));
    ProcessMessages();
    TempoInicio();
    TnDMConexao& con = ConexaoHost();
    // Rows and masks must share this transaction: classifications cut to widths that the
    // configuration does not hold would no longer fit their own masks.
    con.StartTransaction(1);
    try {
        RecortarLinhas(dono, linhas, novas);
        if (!Automatico())
            GravarMascaras(dono, novas);
        con.Commit(1);
    } catch (const Exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        // The rollback undid the rows already counted, so the count returns to 0 before the error
        // goes on with its cause on a second line.
        m_alteradas = 0;
        throw Exception(Texto(Woconsts::TPapel::ErroFinal) + QLatin1Char('\n') + e.Message());
    }
    Mensagem(ntmInformacao, Format(Texto(Woconsts::TPapel::Resultado), {m_alteradas}));
    Mensagem(ntmObservacao, QStringLiteral("Tempo decorrido: ") + TempoFinal());
    if (!Automatico())
        Mensagem(ntmInformacao, MensagemConcluida());
}

QStringList TVornDPAlterarClassifPlano::MascarasNovas()
{
    QStringList novas(kGrupos, QString());
    bool alguma = false;
    for (int n = 1; n <= kGrupos; ++n) {
        const QString alias = AliasMascara(n);
        const QString mascara = npqPowerParam.Param(alias).GetAsString().trimmed();
        // A blank entry leaves the group as it is; a mask cannot be cleared through this process.
        if (mascara.isEmpty())
            continue;
        if (!Automatico()) {
            // The first level must be a single digit because it carries the group: Selecionar
            // finds group 3 by classifications that begin with 3. A mask such as 99.99 is refused
            // here.
            if (!mascara.startsWith(QLatin1String("9.")))
                throw EnParam(alias, Format(Woconsts::VornSValidarPrimDigClassificacao(), {n}));
            // The limit counts the dots as well as the digits.
            if (mascara.size() > kTamanhoMascara)
                throw EnParam(alias, Format(Texto(Woconsts::TPapel::MascMaior), {n}));
            if (!Nutilmascara::ValidarMascaraPlanoContas(mascara))
                throw EnParam(alias, Format(Texto(Woconsts::TPapel::MascFormatoIvalido), {n}));
            // An unchanged mask drops its group with a note instead of an error; the run goes on
            // if another group has changed.
            if (mascara.compare(m_atuais.at(n - 1), Qt::CaseInsensitive) == 0) {
                Mensagem(ntmObservacao, Format(Texto(Woconsts::TPapel::MascIgual), {n}));
                continue;
            }
        }
        novas[n - 1] = mascara;
        alguma = true;
    }
    // Past this check at least one group is set. Selecionar and GravarMascaras depend on it, since
    // an empty list would leave empty parentheses in the select and an empty set clause in the
    // update.
    if (!alguma)
        throw Exception(Texto(Woconsts::TPapel::MascNaoInformada));
    return novas;
}

QList<TVornDPAlterarClassifPlano::TLinha> TVornDPAlterarClassifPlano::Selecionar(int dono, const QStringList& novas)
{
    QVariantMap params{{QStringLiteral("d"), dono}};
    QStringList grupos;
    for (int n = 1; n <= kGrupos; ++n) {
        if (novas.at(n - 1).isEmpty())
            continue;
        // New masks for groups 1 and 3 give two conditions joined by or, with g1 bound to 1% and
        // g3 to 3%.
        grupos << QStringLiteral("%1 like :g%2").arg(m_tabelas.classif).arg(n);
        params.insert(QStringLiteral("g%1").arg(n), QStringLiteral("%1%").arg(n));
    }
    QString sql = QStringLiteral("select %1, %2 from %3 where %4 = :d and (%5)")
                      .arg(m_tabelas.codigo, m_tabelas.classif, m_tabelas.tabela, m_tabelas.dono,
                           grupos.join(QStringLiteral(" or ")));
    // The derived class adds its values to the same map, so its parameter names must not be d or
    // g1 to g9.
    const QString extra = CondicaoLinhas(params);
    if (!extra.isEmpty())
        sql += QStringLiteral(" and ") + extra;
    auto c = ConexaoHost().ExecuteQuery(sql + QStringLiteral(" order by ") + m_tabelas.codigo, params);
    // The rows are gathered before the question and the updates, because their number is the
    // progress total.
    QList<TLinha> linhas;
    while (c->Next())
        linhas.append({c->Value(0), c->Value(1).toString().trimmed()});
    return linhas;
}

bool TVornDPAlterarClassifPlano::Confirmar()
{
    // Sim is at index 0 of the button list, so any other answer counts as a refusal.
    return nMessageDlg(Texto(Woconsts::TPapel::Atencao) + QLatin1Char('\n') + Texto(Woconsts::TPapel::Confirmacao),
                       TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        == 0;
}

void TVornDPAlterarClassifPlano::RecortarLinhas(int dono, const QList<TLinha>& linhas, const QStringList& novas)
{
    const QString sql = QStringLiteral("update %1 set %2 = :n where %3 = :d and %4 = :c")
                            .arg(m_tabelas.tabela, m_tabelas.classif, m_tabelas.dono, m_tabelas.codigo);
    TnDMConexao& con = ConexaoHost();
    for (const TLinha& l : linhas) {
        const int grupo = Nutil::GrupoClassificacao(l.classif);
        // Selecionar returned only classifications beginning with a changed group's number, so the
        // mask at this index is filled as long as the group read here is that first digit.
        const QString nova = Recortar(novas.at(grupo - 1), l.classif);
        // A level that does not fit its new width is caught here; the exception makes Executar
        // undo the rows already written.
        if (!MesmosNiveis(l.classif, nova))
            throw Exception(Format(Texto(Woconsts::TPapel::ErroFormato), {l.classif, nova}));
        if (nova != l.classif) {
            // Exactly one row must change. Any other number means that owner and code do not
            // identify the account, and the whole run is undone.
            if (con.ExecuteDirect(sql, {{QStringLiteral("n"), nova}, {QStringLiteral("d"), dono}, {QStringLiteral("c"), l.codigo}})
                != 1)
                throw Exception(Texto(Woconsts::TPapel::QuebraEstrutura));
        }
        // Rows whose text stayed the same count too, so the total is rows processed, not rows
        // written.
        ++m_alteradas;
        IncProgressoTotal();
    }
}

void TVornDPAlterarClassifPlano::GravarMascaras(int dono, const QStringList& novas)
{
    QStringList colunas;
    QVariantMap params{{QStringLiteral("d"), dono}};
    for (int n = 1; n <= kGrupos; ++n) {
        if (novas.at(n - 1).isEmpty())
            continue;
        // Only the changed groups enter the set clause, so the other masks keep their stored
        // values.
        colunas << QStringLiteral("%1 = :m%2").arg(ColunaMascara(n)).arg(n);
        params.insert(QStringLiteral("m%1").arg(n), novas.at(n - 1));
    }
    ConexaoHost().ExecuteDirect(QStringLiteral("update %1 set %2 where %3 = :d")
                                    .arg(m_tabelas.tabelaCfg, colunas.join(QStringLiteral(", ")), m_tabelas.dono),
                                params);
}
