// The plan swap's table remap: entry split by branch, per-column rewrite in one or two passes,
// and the collision handlers of the inventory tables.
#include "core/plan/VornTrocarCodigosTrocaPlano_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/data/NPacoteXml_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// These three names are at once the keys of the map given to the collision handlers and the bind
// names written out in the rewrite statements (:CONTACTB, :NovaContaCtb, :CodigoEstab). Changing
// one means changing those texts too.
const QString kConta = QStringLiteral("CONTACTB");
const QString kNova = QStringLiteral("NovaContaCtb");
const QString kEstab = QStringLiteral("CodigoEstab");
// Column being rewritten, for the handlers that act on it.
const QString kCampo = QStringLiteral("Campo");
const QString kCRLF = QStringLiteral("\r\n");

// Primary key and unique violations both count as a collision that a handler may settle; other
// database errors go straight to the exception in TrocarColuna.
bool EhViolacaoChave(const EDatabaseError& e)
{
    return e.Tipo() == TipoErroBanco::ChavePrimaria || e.Tipo() == TipoErroBanco::Unico;
}

// A name missing from the map reads as 0.
qint64 P(const QVariantMap& p, const QString& nome) { return p.value(nome).toLongLong(); }

// An opening balance: value and nature (1 debit, -1 credit).
struct TnSaldo
{
    Decimal valor;
    int natureza = 1;
};

// Nets the old balance into the new one: equal natures add up; otherwise the absolute
// difference new - old, with the new nature when it is positive, else the old one.
TnSaldo Liquidar(const TnSaldo& novo, const TnSaldo& velho)
{
    // New 100 debit with old 30 debit gives 130 debit. New 30 credit with old 100 debit gives a
    // difference of -70, so the result is 70 with the old nature, debit. Equal amounts of opposite
    // nature give zero and keep the old nature.
    if (novo.natureza == velho.natureza)
        return {novo.valor + velho.valor, novo.natureza};
    const Decimal dif = novo.valor - velho.valor;
    return {dif.Abs(), dif > Decimal() ? novo.natureza : velho.natureza};
}

// One IMPLSALDOCTB row of a given account. Branch, currency and entry type tell it apart from the
// account's other rows, and ChaveImpl turns them back into the row's condition.
struct TnLinhaImpl
{
    int estab = 0;
    int moeda = 0;
    QString tipo;
    TnSaldo saldo;
};

} // namespace

TnTrocarCodigos::TnTrocarCodigos(TnDMConexao& con, TnInventarioTrocaPlano& inventario,
                                 const std::vector<TnNovoCodigoTP>& novos, QStringList& listaLogIx,
                                 QMap<QString, QString>& listaLogReg)
    : m_con(con), m_inv(inventario), m_logIx(listaLogIx), m_logReg(listaLogReg)
{
    // The first entry of an account wins and later duplicates are ignored. The map keeps pointers
    // into `novos`, so that vector must outlive this object and must not be resized meanwhile.
    for (const TnNovoCodigoTP& n : novos)
        if (!m_porConta.contains(n.conta))
            m_porConta.insert(n.conta, &n);
}

// Holds the XML pages of SepararLctos while rows are being split. TrocarCodigos creates the folder
// and tries to remove it at the end.
QString TnTrocarCodigos::PastaTrabalho()
{
    return QDir(Nutilarquivo::PastaPrograma()).filePath(QStringLiteral("TempConversaoPlano"));
}

// Null means the account is not part of the swap; callers leave such codes untouched.
const TnNovoCodigoTP* TnTrocarCodigos::Buscar(qint64 conta) const { return m_porConta.value(conta, nullptr); }

void TnTrocarCodigos::Texto(const QString& texto)
{
    if (Progresso)
        Progresso->SetTextoParcial(texto);
}

// Writes the rows of one inventory table to a text file for comparing states, ordered by primary
// key so that two dumps line up. `filtroExtra` must begin with " and", as it is appended to the
// table's own condition. `arquivo` may carry a subfolder, which is created here; an empty result
// writes no file.
void TnTrocarCodigos::Dump(int i, const QString& arquivo, const QString& filtroExtra)
{
    const TnDadoTP& d = m_inv.Item(i);
    Nutildb::TnResultadoSQL ds = Nutildb::AbrirSQL(QStringLiteral("select * from ") + d.Tabela + Where(i) + filtroExtra
                                                   + QStringLiteral(" order by ") + d.CamposChavePrimaria);
    if (ds->IsEmpty())
        return;
    const QString caminho = QDir(Nutilarquivo::PastaPrograma()).filePath(arquivo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    Nutildb::GravarTXT(*ds, caminho);
}

// Walks the inventory from the first table marked for update. For each table it attaches the
// collision handler, splits two-sided rows where the swap moves an account to a branch, and then
// rewrites the account columns one at a time. The split must come first because it finds its rows
// by the old account codes, which the rewrite replaces.
void TnTrocarCodigos::TrocarCodigos()
{
    const QString pasta = PastaTrabalho();
    // Checked before any table is changed, since the split keeps the rows it is going to copy in
    // this folder.
    if (!QDir().mkpath(pasta))
        throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    for (int i = m_inv.FListaTabCampPrimeiroUpdate; i < m_inv.Count(); ++i) {
        TnDadoTP& d = m_inv.Item(i);
        if (d.SomenteConsulta)
            continue;
        LigarTratador(i);
        Texto(QStringLiteral("Trocando ") + d.Tabela + QStringLiteral("..."));
        if (GravarTXT)
            Dump(i, QStringLiteral("tpante/") + d.Tabela + QStringLiteral(".txt"));
        // A split makes sense only where a row holds several account columns but a single branch:
        // moving one account to a branch would otherwise drag the other side along.
        if (d.Campos.size() > 1 && !d.CampoEstab.isEmpty())
            SepararLctos(i);
        for (int c = 0; c < d.Campos.size(); ++c)
            TrocarColuna(i, c);
    }
    // removed only when empty
    QDir().rmdir(pasta);
}

// Turns the handler name stored in the inventory into a callable. A handler already set is kept,
// and an unknown name leaves none, so a collision on that table ends in an exception. The closures
// hold `this` and the table's index, so they may be called only while this object lives and the
// inventory keeps its order.
void TnTrocarCodigos::LigarTratador(int i)
{
    TnDadoTP& d = m_inv.Item(i);
    const QString& t = d.TratadorColisao;
    if (t.isEmpty() || d.OnKeyVialation)
        return;
    if (t == QLatin1String("LogarRegistroDuplicado"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int, const QVariantMap& p) { return LogarRegistroDuplicado(i, p); };
    else if (t == QLatin1String("JuntarImplSaldoCtb"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int exe, const QVariantMap& p) { return JuntarImplSaldoCtb(i, exe, p); };
    else if (t == QLatin1String("ResolverPlanoRefer"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int, const QVariantMap& p) { return ResolverPlanoRefer(i, p); };
    else if (t == QLatin1String("JuntarSaldoSocietario"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int, const QVariantMap& p) { return JuntarSaldoSocietario(i, p); };
    else if (t == QLatin1String("MoverPatTabelaCtbLcto"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int, const QVariantMap& p) { return MoverPatTabelaCtbLcto(i, p); };
    else if (t == QLatin1String("ExcluirContaAnterior"))
        d.OnKeyVialation = [this, i](TnDadoTP&, int exe, const QVariantMap& p) { return ExcluirContaAnterior(i, exe, p); };
}

// ---- entry split

void TnTrocarCodigos::SepararLctos(int i)
{
    // Splits a row holding both accounts into two single-sided rows, so that each account can take
    // its own branch. A row 10/20 stays as empty/20 under its old key, and a copy 10/empty is
    // inserted under a new key. The steps are strict: save the affected rows to files, empty the
    // first column in the table, then insert the copies from the files.
    TnDadoTP& d = m_inv.Item(i);
    struct TnSeparar
    {
        int campo;
        qint64 conta;
    };
    std::vector<TnSeparar> separar;
    // Collects the accounts used in each column whose new code comes with a branch; the others
    // need no split because their branch does not change.
    for (int c = 0; c < d.Campos.size(); ++c) {
        Texto(QStringLiteral("Separando ") + d.Tabela + QStringLiteral("..."));
        for (qint64 v : m_inv.PegarSumario(i, c))
            if (const TnNovoCodigoTP* n = Buscar(v); n && n->estab)
                separar.push_back({c, v});
    }
    if (separar.empty())
        return;
    // The exchange below empties one column in the original and the other in the copy, which works
    // for exactly two columns. Other counts are refused before a row is changed.
    if (d.Campos.size() != 2)
        throw Exception(QStringLiteral("Separação de ") + QString::number(d.Campos.size()) + QStringLiteral(" não implementado"));
    const QString c0 = d.Campos.at(0);
    const QString c1 = d.Campos.at(1);
    // only rows with both sides are split; a single-sided row just moves with its account
    auto filtro = [&](const TnSeparar& s) {
        return Where(i) + QStringLiteral(" and (") + d.Campos.at(s.campo) + QStringLiteral(" = :conta) and ") + c0
            + QStringLiteral(" is not null and ") + c1 + QStringLiteral(" is not null");
    };
    // The name is built from column, account and offset, so the insert loop and the cleanup find
    // the same pages again without keeping a list.
    auto arquivo = [&](const TnSeparar& s, qint64 offset) {
        return QDir(PastaTrabalho())
            .filePath(QStringLiteral("acds_") + d.Campos.at(s.campo) + QLatin1Char('_') + QString::number(s.conta)
                      + QStringLiteral(" skip_") + QString::number(offset) + QStringLiteral(".xml"));
    };
    // A page size of zero or less falls back to the default; a zero step would never end the
    // paging loops.
    const int pagina = TamanhoPagina > 0 ? TamanhoPagina : kTamanhoPaginaPadrao;
    std::vector<qint64> registros(separar.size(), 0);
    // Saves the rows of every listed account before the first update. Once the first column is
    // emptied, the filter, which asks for both sides, would no longer find them.
    for (size_t k = 0; k < separar.size(); ++k) {
        const TnSeparar& s = separar[k];
        const QVariantMap p{{QStringLiteral("conta"), s.conta}};
        if (GravarTXT)
            Dump(i, QStringLiteral("tp_") + d.Tabela + QString::number(s.campo) + QStringLiteral("_sepAntes.txt"),
                 QStringLiteral(" and ") + d.Campos.at(s.campo) + QStringLiteral(" = ") + QString::number(s.conta));
        Texto(QStringLiteral("Separando ") + d.Tabela + QStringLiteral(": buscando registros..."));
        auto cur = m_con.ExecuteQuery(QStringLiteral("Select count(*) as reg from ") + d.Tabela + filtro(s), p);
        // The count is kept because it also drives the reading and the removal of the pages. With
        // 250 rows and pages of 100, the offsets are 0, 100 and 200 in all three loops.
        registros[k] = cur->Next() ? cur->Value(0).toLongLong() : 0;
        cur.reset();
        for (qint64 offset = 0; offset < registros[k]; offset += pagina) {
            // Ordering by the primary key keeps the pages from overlapping or leaving out rows
            // between one offset and the next.
            Nutildb::TnResultadoSQL ds = Nutildb::AbrirSQL(QStringLiteral("Select * from ") + d.Tabela + filtro(s)
                                                               + QStringLiteral(" order by ") + d.CamposChavePrimaria
                                                               + QStringLiteral(" limit ") + QString::number(pagina)
                                                               + QStringLiteral(" offset ") + QString::number(offset),
                                                           p, &m_con);
            Nutildb::SalvarPacoteXml(*ds, arquivo(s, offset));
        }
    }
    Texto(QStringLiteral("Separando ") + d.Tabela + QStringLiteral(": alterando registros..."));
    // A row listed through both of its accounts is changed by the first update only: its first
    // column is then null and the filter skips it the second time.
    for (const TnSeparar& s : separar)
        m_con.ExecuteDirect(QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + c0 + QStringLiteral(" = null ")
                                + filtro(s),
                            QVariantMap{{QStringLiteral("conta"), s.conta}});
    const bool chaveLcto = d.Tabela.compare(QLatin1String("LctoCtb"), Qt::CaseInsensitive) == 0;
    // Created only for LctoCtb and held in an optional outside the loop, so that one scope covers
    // the key requests of all the pages and ends with the method.
    std::optional<Nutilsequence::TnEscopoBlocoChavesLctoCtb> bloco;
    if (chaveLcto)
        bloco.emplace(m_con);
    // Original keys already copied, across accounts and pages. Row 10/20 with both accounts listed
    // was saved twice, and without this set it would be inserted twice, doubling the first side.
    QSet<qint64> inseridos;
    for (size_t k = 0; k < separar.size(); ++k) {
        const TnSeparar& s = separar[k];
        for (qint64 offset = 0; offset < registros[k]; offset += pagina) {
            const QString nome = arquivo(s, offset);
            TnClientDataSetMem ds(QStringLiteral("cdsSeparar"));
            Nutildb::CarregarPacoteXml(ds, nome);
            Texto(QStringLiteral("Separando ") + d.Tabela + QStringLiteral(": inserindo..."));
            QStringList colunas, valores;
            int iAuto = -1, i0 = -1, i1 = -1;
            // Builds the insert from the columns found in the page itself and notes the positions
            // of the key and the two account columns. Names are compared without regard to case,
            // since the inventory and the result set may spell them differently.
            for (int f = 0; f < ds.FieldCount(); ++f) {
                const QString n = ds.Fields(f)->FieldName();
                colunas << n;
                valores << QStringLiteral(":p") + QString::number(f);
                if (n.compare(d.CampoAutoInc, Qt::CaseInsensitive) == 0)
                    iAuto = f;
                if (n.compare(c0, Qt::CaseInsensitive) == 0)
                    i0 = f;
                if (n.compare(c1, Qt::CaseInsensitive) == 0)
                    i1 = f;
            }
            // Without the key the copy would repeat the original's, and without both account
            // columns there is no side to empty, so the method stops here.
            if (iAuto < 0 || i0 < 0 || i1 < 0)
                throw Exception(QStringLiteral("Página \"%1\" sem as colunas da separação.").arg(nome));
            const QString insert = QStringLiteral("insert into ") + d.Tabela + QLatin1Char('(') + colunas.join(QLatin1Char(','))
                + QStringLiteral(") values(") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
            for (ds.First(); !ds.Eof(); ds.Next()) {
                if (ds.Fields(i0)->AsString().trimmed().isEmpty() && ds.Fields(i1)->AsString().trimmed().isEmpty())
                    continue;
                const qint64 chave = ds.Fields(iAuto)->AsLargeInt();
                if (inseridos.contains(chave))
                    continue;
                inseridos.insert(chave);
                // the copy's key from the company's entry sequence, so later postings never meet it
                const qint64 nova = chaveLcto
                    ? Nutilsequence::ProximaChaveLctoCtb(m_con, m_inv.CodigoEmpresa())
                    : PegarProximoCodigo(m_con, d.Tabela, d.CampoAutoInc, Nutildb::SemPrefixoCondicao(Where(i)));
                QVariantMap p;
                // The copy takes over the values of the saved row except two: the key is the new
                // one and the second account is emptied. The first account still has its old code,
                // which TrocarColuna replaces later like any other.
                for (int f = 0; f < ds.FieldCount(); ++f) {
                    QVariant v = ds.Fields(f)->Value();
                    if (f == iAuto)
                        v = nova;
                    else if (f == i1)
                        v = QVariant();
                    p.insert(QStringLiteral("p") + QString::number(f), v);
                }
                m_con.ExecuteDirect(insert, p);
            }
            if (GravarTXT) {
                Nutildb::GravarTXT(ds, QDir(Nutilarquivo::PastaPrograma())
                                           .filePath(QStringLiteral("tp_") + d.Tabela + QString::number(s.campo)
                                                     + QStringLiteral("_sepASepara.txt")));
            }
        }
        if (GravarTXT)
            Dump(i, QStringLiteral("tp_") + d.Tabela + QStringLiteral("_sep_Depois") + c1 + QString::number(s.campo)
                        + QStringLiteral(".txt"));
        // The pages go once the copies of this account are written; an exception earlier leaves
        // the remaining files in the work folder.
        for (qint64 offset = 0; offset < registros[k]; offset += pagina)
            QFile::remove(arquivo(s, offset));
    }
}

// ---- account rewrite

void TnTrocarCodigos::TrocarColuna(int i, int campo)
{
    // Rewrites one account column, code by code, for the accounts found in it. An account with a
    // conflict code takes two passes: with account 10, conflict code 901 and new code 20, pass 1
    // writes 10->901 and pass 2 writes 901->20. In between, the rows of 10 cannot be confused with
    // rows that still hold 20 as an old code. Accounts without a conflict code are finished in
    // pass 1.
    TnDadoTP& d = m_inv.Item(i);
    const TnSumarioConta valores = m_inv.PegarSumario(i, campo);
    if (valores.empty())
        return;
    const QString coluna = d.Campos.at(campo);
    if (GravarTXT)
        Dump(i, QStringLiteral("tpantes/") + d.Tabela + QLatin1Char('_') + coluna + QStringLiteral(".txt"));
    const QString upd1 = QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + coluna + QStringLiteral(" = :NovaContaCtb ")
        + Where(i) + QStringLiteral(" and ") + coluna + QStringLiteral(" = :CONTACTB ");
    // Moves the rows to the new branch in the same statement as the account, so they never stand
    // with one changed and the other not. It is empty for a table without a branch column, and
    // `exe` is then 1, so the empty text is not executed.
    const QString upd2 = d.CampoEstab.isEmpty() ? QString()
                                                : QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + coluna
            + QStringLiteral(" = :NovaContaCtb ,") + d.CampoEstab + QStringLiteral(" = :CodigoEstab ") + Where(i)
            + QStringLiteral(" and ") + coluna + QStringLiteral(" = :CONTACTB ");
    bool conflito = false;
    for (int passo = 1; passo <= 2; ++passo) {
        // The second pass exists only to resolve conflict codes; if the first met none, there is
        // nothing left to do.
        if (passo == 2 && !conflito)
            break;
        const QString prefixo = QString::number(passo) + QStringLiteral(" Trocando códigos do ") + d.Tabela + QLatin1Char('.')
            + coluna;
        Texto(prefixo + QStringLiteral("..."));
        // Both passes go through the old codes gathered before the first update. Pass 2 therefore
        // looks up the account by its old code and takes the conflict code from there, not from
        // the table.
        for (qint64 v : valores) {
            const TnNovoCodigoTP* n = Buscar(v);
            if (!n)
                continue;
            qint64 de = 0, para = 0;
            if (n->conflito != 0) {
                conflito = true;
                de = passo == 1 ? n->conta : n->conflito;
                para = passo == 1 ? n->conflito : n->nova;
            } else if (passo == 1) {
                de = n->conta;
                para = n->nova;
            } else
                continue;
            // An unchanged code needs no update, and a zero on either side stands for no account,
            // so no rows are moved from or to it.
            if (de == para || de == 0 || para == 0)
                continue;
            Texto(prefixo + QStringLiteral(": ") + QString::number(de) + QStringLiteral("->") + QString::number(para)
                  + QStringLiteral("..."));
            // `exe` picks the statement and tells the handlers which one failed: 1 changes the
            // account alone, 2 the account and the branch. Pass 2 uses 1 because pass 1 has
            // already written the branch.
            const int exe = (!n->estab || d.CampoEstab.isEmpty() || passo == 2) ? 1 : 2;
            QVariantMap p{{kNova, para}, {kConta, de}, {kCampo, coluna}};
            if (exe == 2)
                p.insert(kEstab, *n->estab);
            // The handlers need the column's name, but the statements have no :Campo parameter, so
            // it is taken out of the map used for binding.
            QVariantMap bind = p;
            bind.remove(kCampo);
            try {
                m_con.ExecuteDirect(exe == 2 ? upd2 : upd1, bind);
            } catch (const EDatabaseError& e) {
                // A handler answering true has settled the collision, and the loop goes on with
                // the next account without repeating the update; a handler that still wants the
                // rows moved must do it itself. False, no handler or another kind of error stops
                // the swap with table, column and codes in the message.
                if (EhViolacaoChave(e) && d.OnKeyVialation && d.OnKeyVialation(d, exe, p))
                    continue;
                QString msg = d.Tabela + QLatin1Char('.') + coluna + QStringLiteral(": ") + QString::number(de)
                    + QStringLiteral("->") + QString::number(para);
                if (exe == 2)
                    msg += QStringLiteral(" Filial: ") + QString::number(*n->estab);
                throw Exception(msg + kCRLF + e.Message());
            }
        }
        // Without conflicts the single pass is written to tpdepois_2; with conflicts the passes go
        // to tpdepois_1 and tpdepois_2. The final state is thus found in tpdepois_2 either way.
        if (GravarTXT)
            Dump(i, QStringLiteral("tpdepois_") + QString::number(passo + (conflito ? 0 : 1)) + QLatin1Char('/') + d.Tabela
                        + QLatin1Char('_') + coluna + QStringLiteral(".txt"));
    }
}

// ---- collision handlers

bool TnTrocarCodigos::LogarRegistroDuplicado(int i, const QVariantMap& p)
{
    // Reports the collision instead of resolving it: nothing in the table is changed here, and
    // true lets the swap go on. The message is stored under a key made of table, old code and new
    // code, and a key already present is not logged again, even when the collision comes from
    // another column.
    const TnDadoTP& d = m_inv.Item(i);
    const QString velho = QString::number(P(p, kConta));
    const QString novo = QString::number(P(p, kNova));
    const QString chave = d.Tabela + velho + novo;
    if (m_logReg.contains(chave))
        return true;
    // The map holds a branch only when the failed statement was the one that also changes it;
    // otherwise the message leaves the branch out.
    QString estab;
    if (!d.CampoEstab.isEmpty())
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            if (it.key().compare(d.CampoEstab, Qt::CaseInsensitive) == 0)
                estab = it.value().toString();
    auto aspas = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    QString msg = QStringLiteral("Tabela: ") + aspas(d.Tabela.toUpper()).leftJustified(30) + QStringLiteral(" | Conta anterior: ")
        + aspas(velho).rightJustified(10) + QStringLiteral(" | Conta nova: ") + aspas(novo).rightJustified(10)
        + QStringLiteral(" | ");
    if (!estab.isEmpty())
        msg += QStringLiteral("Filial: ") + aspas(estab).leftJustified(10) + QStringLiteral(" | ");
    msg += QStringLiteral("Ocorreram problemas de registros duplicados! Para esta tabela não podem existir vários registros "
                          "com a mesma Nova Conta... Verifique o relacionamento do Plano Específico para Padrão.");
    m_logIx << chave;
    m_logReg.insert(chave, msg);
    return true;
}

namespace {

std::vector<TnLinhaImpl> LerImpl(TnDMConexao& con, const QString& where, qint64 conta)
{
    // Reads the whole result into memory, so the callers can update and delete these rows while
    // walking the list. The order by branch, currency and entry type makes the first row of a
    // group the one with the lowest branch.
    std::vector<TnLinhaImpl> l;
    auto cur = con.ExecuteQuery(QStringLiteral("select CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, NATUREZASALDO, VALORSALDO from "
                                               "IMPLSALDOCTB ")
                                    + where + QStringLiteral(" and CONTACTB = :conta order by 1, 2, 3"),
                                QVariantMap{{QStringLiteral("conta"), conta}});
    while (cur->Next()) {
        TnLinhaImpl r;
        r.estab = cur->Value(0).toInt();
        r.moeda = cur->Value(1).toInt();
        r.tipo = cur->Value(2).toString();
        // Anything but -1 counts as debit, so Liquidar only ever compares 1 with -1.
        r.saldo.natureza = cur->Value(3).toInt() == -1 ? -1 : 1;
        r.saldo.valor = Decimal::FromVariant(cur->Value(4));
        l.push_back(r);
    }
    return l;
}

// Condition of one opening-balance row: branch, currency, entry type and account.
const QString kCondImpl = QStringLiteral(" and CODIGOESTAB = :estab and CODIGOMOEDA = :moeda and TIPOLANCAMENTO = :tipo and "
                                         "CONTACTB = :conta");

QVariantMap ChaveImpl(const TnLinhaImpl& r, qint64 conta)
{
    return {{QStringLiteral("estab"), r.estab}, {QStringLiteral("moeda"), r.moeda}, {QStringLiteral("tipo"), r.tipo},
            {QStringLiteral("conta"), conta}};
}

void GravarImpl(TnDMConexao& con, const QString& where, const TnLinhaImpl& r, const TnSaldo& s, qint64 conta)
{
    // Changes value and nature and leaves the key columns alone, so the row must already exist
    // under `conta`; it is not inserted when missing.
    QVariantMap p = ChaveImpl(r, conta);
    p.insert(QStringLiteral("valor"), s.valor);
    p.insert(QStringLiteral("natureza"), s.natureza);
    con.ExecuteDirect(QStringLiteral("update IMPLSALDOCTB set VALORSALDO = :valor, NATUREZASALDO = :natureza ") + where + kCondImpl,
                      p);
}

void ExcluirImpl(TnDMConexao& con, const QString& where, const TnLinhaImpl& r, qint64 conta)
{
    // Removes a row whose balance has been netted into another. `conta` is passed separately
    // because the row read by LerImpl does not carry its account.
    con.ExecuteDirect(QStringLiteral("delete from IMPLSALDOCTB ") + where + kCondImpl, ChaveImpl(r, conta));
}

} // namespace

// Balances are netted per branch, currency and entry type: balances of other entry types stay apart.
bool TnTrocarCodigos::JuntarImplSaldoCtb(int i, int exe, const QVariantMap& p)
{
    // Joins the opening balances of both accounts so the failed rewrite can succeed. The net
    // balance is written to the old account's row and the new account's row is deleted; the
    // rewrite then carries the old row over. Old 100 debit and new 30 credit leave 70 debit on the
    // old row, which becomes the new account's.
    const QString where = Where(i);
    const qint64 velho = P(p, kConta);
    const qint64 novo = P(p, kNova);
    // When the rewrite also sets the branch, the rows of an account from several branches would
    // land on one key. Both accounts are therefore first reduced to one row per currency and entry
    // type.
    if (exe == 2) {
        const int estab = p.value(kEstab).toInt();
        JuntarEstabImplSaldoCtb(i, velho, estab);
        JuntarEstabImplSaldoCtb(i, novo, estab);
    }
    const std::vector<TnLinhaImpl> o = LerImpl(m_con, where, velho);
    const std::vector<TnLinhaImpl> n = LerImpl(m_con, where, novo);
    for (const TnLinhaImpl& ro : o)
        for (const TnLinhaImpl& rn : n) {
            // With `exe` 1 the branch stays and must match too. With `exe` 2 it is ignored, as the
            // old row is about to move to the target branch whatever its present one is.
            if (rn.moeda != ro.moeda || rn.tipo != ro.tipo || (exe == 1 && rn.estab != ro.estab))
                continue;
            GravarImpl(m_con, where, ro, Liquidar(rn.saldo, ro.saldo), velho);
            ExcluirImpl(m_con, where, rn, novo);
            // One counterpart is enough: with the branch compared, the match covers the rest of
            // the key, and without it the reduction above has left a single row.
            break;
        }
    // no collision left: the rewrite runs again
    const TnDadoTP& d = m_inv.Item(i);
    const QString coluna = p.value(kCampo).toString();
    QString sql = QStringLiteral("update ") + d.Tabela + QStringLiteral(" set ") + coluna + QStringLiteral(" = :NovaContaCtb");
    QVariantMap bind{{kNova, novo}, {kConta, velho}};
    if (exe == 2) {
        sql += QStringLiteral(", ") + d.CampoEstab + QStringLiteral(" = :CodigoEstab");
        bind.insert(kEstab, p.value(kEstab));
    }
    // Repeats the update that failed in TrocarColuna. If it collides again, the exception leaves
    // this handler and stops the swap.
    m_con.ExecuteDirect(sql + where + QStringLiteral(" and ") + coluna + QStringLiteral(" = :CONTACTB"), bind);
    return true;
}

void TnTrocarCodigos::JuntarEstabImplSaldoCtb(int i, qint64 conta, int estab)
{
    // Nets an account's balances from several branches into one row per currency and entry type.
    // With target branch 3, a row of 50 debit in branch 1 and one of 20 credit in branch 3 become
    // 30 debit in branch 3, and the row of branch 1 is deleted.
    const QString where = Where(i);
    const std::vector<TnLinhaImpl> linhas = LerImpl(m_con, where, conta);
    // one row per currency and entry type: the one in the target branch, else the first
    std::vector<bool> feito(linhas.size(), false);
    for (size_t a = 0; a < linhas.size(); ++a) {
        if (feito[a])
            continue;
        // Gathers the rows that share currency and entry type with row `a`, itself included, and
        // marks them so that later turns of the loop do not start the same group again.
        std::vector<size_t> grupo;
        for (size_t b = a; b < linhas.size(); ++b)
            if (!feito[b] && linhas[b].moeda == linhas[a].moeda && linhas[b].tipo == linhas[a].tipo) {
                grupo.push_back(b);
                feito[b] = true;
            }
        // A lone row has nothing to be netted with and keeps its branch; the rewrite in
        // JuntarImplSaldoCtb moves it.
        if (grupo.size() < 2)
            continue;
        size_t base = grupo.front();
        for (size_t g : grupo)
            if (linhas[g].estab == estab)
                base = g;
        TnSaldo saldo = linhas[base].saldo;
        for (size_t g : grupo) {
            if (g == base)
                continue;
            // The running balance goes in as the new side, so its nature holds while it is the
            // larger one, and the result feeds the next row of the group.
            saldo = Liquidar(saldo, linhas[g].saldo);
            ExcluirImpl(m_con, where, linhas[g], conta);
        }
        if (linhas[base].estab > 0)
            GravarImpl(m_con, where, linhas[base], saldo, conta);
    }
}

bool TnTrocarCodigos::ResolverPlanoRefer(int i, const QVariantMap& p)
{
    // Settles a collision by deleting one link of the old account that the new account already
    // has. Both lists are ordered by CODIGOCONTA, and their first rows must belong to the same
    // CODIGOPLANOREFER. When no common link is found the answer is false, and TrocarColuna raises
    // the original error.
    const TnDadoTP& d = m_inv.Item(i);
    const qint64 velho = P(p, kConta);
    const qint64 novo = P(p, kNova);
    struct TnRefer
    {
        QVariant empresa, conta, plano, codigo;
    };
    auto ler = [&](qint64 conta) {
        std::vector<TnRefer> l;
        auto cur = m_con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESA , CONTACTB , CODIGOPLANOREFER , CODIGOCONTA from ")
                                          + d.Tabela + QLatin1Char(' ') + Where(i).trimmed()
                                          + QStringLiteral(" and CONTACTB = :conta order by CODIGOCONTA"),
                                      QVariantMap{{QStringLiteral("conta"), conta}});
        while (cur->Next())
            l.push_back({cur->Value(0), cur->Value(1), cur->Value(2), cur->Value(3)});
        return l;
    };
    const std::vector<TnRefer> o = ler(velho);
    const std::vector<TnRefer> n = ler(novo);
    if (o.empty() || n.empty() || velho <= 0 || novo <= 0 || o.front().plano != n.front().plano)
        return false;
    auto achar = [](const std::vector<TnRefer>& l, const QVariant& codigo) -> const TnRefer* {
        for (const TnRefer& r : l)
            if (r.codigo.toString() == codigo.toString())
                return &r;
        return nullptr;
    };
    // Three cases. If the first codes are equal, the old account's first link goes. If the new
    // account has a single link, the old link with that code goes: old A and B against new B
    // deletes B. Otherwise the old account's first link goes when its code appears among the new
    // account's. The pointer refers into `o`, which must stay unchanged until the delete.
    const TnRefer* excluir = nullptr;
    if (o.front().codigo.toString() == n.front().codigo.toString())
        excluir = &o.front();
    else if (n.size() < 2)
        excluir = achar(o, n.front().codigo);
    else if (achar(n, o.front().codigo))
        excluir = achar(o, o.front().codigo);
    if (!excluir)
        return false;
    try {
        m_con.ExecuteDirect(QStringLiteral("delete from PLANOESPECPLANOREFER where CODIGOEMPRESA = :e and CONTACTB = :c and "
                                           "CODIGOPLANOREFER = :p and CODIGOCONTA = :k"),
                            QVariantMap{{QStringLiteral("e"), excluir->empresa}, {QStringLiteral("c"), excluir->conta},
                                        {QStringLiteral("p"), excluir->plano}, {QStringLiteral("k"), excluir->codigo}});
    } catch (const EDatabaseError& e) {
        throw Exception(QStringLiteral("Problema ao mover dados na tabela PLANOESPECPLANOREFER...\r\n") + e.Message());
    }
    return true;
}

bool TnTrocarCodigos::JuntarSaldoSocietario(int i, const QVariantMap& p)
{
    // Works row by row where the single update failed: an old row whose branch and date exist in
    // the new account is added to it and deleted, and the others are moved to the new code. Old 30
    // debit on a new row of 100 debit and 40 credit gives 130 and 40. If the old account has no
    // rows the answer stays false and the caller reports the collision.
    const TnDadoTP& d = m_inv.Item(i);
    const QString where = Where(i);
    const qint64 velho = P(p, kConta);
    const qint64 novo = P(p, kNova);
    struct TnSoc
    {
        int estab;
        QDate data;
        Decimal deb, cred;
    };
    auto ler = [&](qint64 conta) {
        std::vector<TnSoc> l;
        auto cur = m_con.ExecuteQuery(QStringLiteral("select CODIGOESTAB , CONTACTB , DATASALDO , VALORDEB , VALORCRED from ")
                                          + d.Tabela + where
                                          + QStringLiteral(" and CONTACTB = :conta order by CODIGOESTAB , CONTACTB , DATASALDO"),
                                      QVariantMap{{QStringLiteral("conta"), conta}});
        while (cur->Next())
            l.push_back({cur->Value(0).toInt(), cur->Value(2).toDate(), Decimal::FromVariant(cur->Value(3)),
                         Decimal::FromVariant(cur->Value(4))});
        return l;
    };
    const std::vector<TnSoc> o = ler(velho);
    const std::vector<TnSoc> n = ler(novo);
    const QString cond = QStringLiteral(" and CODIGOESTAB = :estab and CONTACTB = :conta and DATASALDO = :data");
    bool resposta = false;
    for (const TnSoc& ro : o) {
        const TnSoc* rn = nullptr;
        for (const TnSoc& x : n)
            if (x.estab == ro.estab && x.data == ro.data)
                rn = &x;
        if (rn) {
            try {
                // The sums go to the new account's row before the old row is deleted. Debit and
                // credit are added apart and not netted, unlike the balances of IMPLSALDOCTB.
                m_con.ExecuteDirect(QStringLiteral("update ") + d.Tabela + QStringLiteral(" set VALORDEB = :deb, VALORCRED = :cred")
                                        + where + cond,
                                    QVariantMap{{QStringLiteral("deb"), rn->deb + ro.deb},
                                                {QStringLiteral("cred"), rn->cred + ro.cred},
                                                {QStringLiteral("estab"), ro.estab},
                                                {QStringLiteral("conta"), novo},
                                                {QStringLiteral("data"), ro.data}});
            } catch (const EDatabaseError& e) {
                throw Exception(QStringLiteral("Problema ao juntar as contas na tabela ") + d.Tabela + QStringLiteral("...\r\n")
                                + e.Message());
            }
            try {
                m_con.ExecuteDirect(QStringLiteral("delete from ") + d.Tabela + where + cond,
                                    QVariantMap{{QStringLiteral("estab"), ro.estab},
                                                {QStringLiteral("conta"), velho},
                                                {QStringLiteral("data"), ro.data}});
            } catch (const EDatabaseError& e) {
                throw Exception(QStringLiteral("Problema ao excluír a conta anterior da tabela ") + d.Tabela
                                + QStringLiteral("...\r\n") + e.Message());
            }
            resposta = true;
        } else {
            try {
                // No row of the new account has this branch and date, so the code can change
                // without meeting an existing key.
                resposta = m_con.ExecuteDirect(QStringLiteral("update ") + d.Tabela + QStringLiteral(" set CONTACTB = :novo")
                                                   + where + cond,
                                               QVariantMap{{QStringLiteral("novo"), novo},
                                                           {QStringLiteral("estab"), ro.estab},
                                                           {QStringLiteral("conta"), velho},
                                                           {QStringLiteral("data"), ro.data}})
                    > 0;
            } catch (const EDatabaseError& e) {
                throw Exception(QStringLiteral("Problema ao alterar a chave na tabela ") + d.Tabela + QStringLiteral("...\r\n")
                                + e.Message());
            }
        }
    }
    return resposta;
}

bool TnTrocarCodigos::MoverPatTabelaCtbLcto(int i, const QVariantMap& p)
{
    // Leaves CONTACTB, the account the rows are found by, as it is and writes the new code to
    // CONTACTBLCTO. True tells TrocarColuna that the rewrite need not be repeated.
    m_con.ExecuteDirect(QStringLiteral("update PATTABELACTBLCTO set CONTACTBLCTO = :novo") + Where(i)
                            + QStringLiteral(" and CONTACTB = :velho"),
                        QVariantMap{{QStringLiteral("novo"), P(p, kNova)}, {QStringLiteral("velho"), P(p, kConta)}});
    return true;
}

// The old account's rows give way to the new account's, by the column being rewritten.
bool TnTrocarCodigos::ExcluirContaAnterior(int i, int exe, const QVariantMap& p)
{
    const TnDadoTP& d = m_inv.Item(i);
    QString sql = QStringLiteral("delete from ") + d.Tabela + QLatin1Char(' ') + Where(i).trimmed();
    QVariantMap bind{{QStringLiteral("velho"), P(p, kConta)}};
    if (!d.CampoEstab.isEmpty() && exe == 2) {
        // When the failed rewrite also set the branch, the delete is limited to the old account's
        // rows in that target branch; otherwise it covers the branches within the table's
        // condition.
        sql += QStringLiteral(" and ") + d.CampoEstab + QStringLiteral(" = :estab");
        bind.insert(QStringLiteral("estab"), p.value(kEstab));
    }
    // The column name cannot be bound and is joined into the text; it comes from the inventory's
    // column list through the map TrocarColuna fills.
    m_con.ExecuteDirect(sql + QStringLiteral(" and ") + p.value(kCampo).toString() + QStringLiteral(" = :velho"), bind);
    return true;
}
