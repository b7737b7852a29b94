// Hierarchy checks of classified registers.
#include "host/classificacao/NClassification_U.h"

#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/Wosfuncoes_U.h"

// A different connection makes the loaded tree stale, so the next check reads it again. Setting
// the same one keeps it. A null pointer makes Refresh use the host's connection.
void TnClassification::SetConnection(TnDMConexao* con)
{
    if (con != m_con)
        m_carregado = false;
    m_con = con;
}

// The values are compared in their normalized form, so 5 and "5" count as the same filter and
// cause no new read.
void TnClassification::SetValorFiltro(const QVariant& valor)
{
    if (TextoChave(valor) != TextoChave(m_valorFiltro))
        m_carregado = false;
    m_valorFiltro = valor;
}

void TnClassification::Desativar()
{
    m_carregado = false;
    m_con = nullptr;
    m_arvore.clear();
    m_porChave.clear();
}

// Gives each key one text form, so values of different types match: 7 and "007" both become "7",
// and " AB " becomes "AB". A null key becomes an empty string, which the checks treat as no key.
QString TnClassification::TextoChave(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QString::number(n) : v.toString().trimmed();
}

// Reads the register, or only the part chosen by the foreign key, and rebuilds both maps: the tree
// from classification to rows, and the index from key to classification.
void TnClassification::Refresh()
{
    // Table and column names cannot be bound as parameters and go straight into the SQL text, so
    // they are validated first. The filter value is bound.
    for (const QString& id : {Classificacao, TipoConta, ChaveLocal, NomeTabela})
        Nutildb::ValidarIdentificador(id);
    QString sql = QStringLiteral("select %1, %2, %3 from %4").arg(Classificacao, TipoConta, ChaveLocal, NomeTabela);
    QVariantMap params;
    if (!ChaveEstrangeira.isEmpty()) {
        Nutildb::ValidarIdentificador(ChaveEstrangeira);
        sql += QStringLiteral(" where %1 = :filtro").arg(ChaveEstrangeira);
        params.insert(QStringLiteral("filtro"), m_valorFiltro);
    }
    TnDMConexao& con = m_con ? *m_con : ConexaoHost();
    m_arvore.clear();
    m_porChave.clear();
    auto cur = con.ExecuteQuery(sql, params);
    while (cur->Next())
        Adicionar(cur->Value(0).toString(), cur->Value(2), cur->Value(1).toInt());
    m_carregado = true;
}

// Called at the start of each check. The first element of the keys is the filter value, used only
// if a foreign key is configured; a new value forces a reload.
void TnClassification::Garantir(const QVariantList& chaves)
{
    if (!chaves.isEmpty() && !ChaveEstrangeira.isEmpty())
        SetValorFiltro(chaves.first());
    if (!m_carregado)
        Refresh();
}

void TnClassification::Falhar(const QString& mensagem) const { throw Exception(mensagem); }

// Removes the key before adding it, so adding a known key moves it: a row that goes from "1.1" to
// "1.2" leaves nothing behind. Both maps have to change together. One classification can hold
// several rows.
void TnClassification::Adicionar(const QString& classificacao, const QVariant& chaveLocal, int tipoConta)
{
    const QString chave = TextoChave(chaveLocal);
    SincroDeletar(chaveLocal);
    const QString c = classificacao.trimmed();
    m_arvore[c].append({chave, tipoConta == 1});
    m_porChave.insert(chave, c);
}

// An unknown key is ignored. A classification that loses its last row is erased from the tree.
void TnClassification::SincroDeletar(const QVariant& chaveLocal)
{
    const QString chave = TextoChave(chaveLocal);
    const auto it = m_porChave.find(chave);
    if (it == m_porChave.end())
        return;
    auto no = m_arvore.find(it.value());
    if (no != m_arvore.end()) {
        no->removeIf([&](const Item& i) { return i.chave == chave; });
        if (no->isEmpty())
            m_arvore.erase(no);
    }
    m_porChave.erase(it);
}

// The excluded key lets a row be checked against the others without finding itself.
bool TnClassification::TemTitulo(const QString& classificacao, const QString& exceto) const
{
    const auto it = m_arvore.constFind(classificacao);
    if (it == m_arvore.cend())
        return false;
    for (const Item& i : *it)
        if (i.titulo && i.chave != exceto)
            return true;
    return false;
}

bool TnClassification::TemAnalitica(const QString& classificacao, const QString& exceto) const
{
    const auto it = m_arvore.constFind(classificacao);
    if (it == m_arvore.cend())
        return false;
    for (const Item& i : *it)
        if (!i.titulo && i.chave != exceto)
            return true;
    return false;
}

// Also returns false if the key is not under this classification, so callers look the key up in
// the index first.
bool TnClassification::TituloDaChave(const QString& classificacao, const QString& chave) const
{
    for (const Item& i : m_arvore.value(classificacao))
        if (i.chave == chave)
            return i.titulo;
    return false;
}

// Counts analytic rows that share the title's classification as well as everything below it. The
// final dot of the prefix matters: for "1.1" it finds "1.1.2" but not "1.10". The ordered map lets
// the loop stop at the first key without the prefix.
bool TnClassification::TemSubordinadas(const QString& classificacao, const QString& excetoChave)
{
    if (!m_carregado)
        Refresh();
    const QString c = classificacao.trimmed();
    if (TemAnalitica(c, excetoChave))
        return true;
    const QString prefixo = c + QLatin1Char('.');
    for (auto it = m_arvore.lowerBound(prefixo); it != m_arvore.cend() && it.key().startsWith(prefixo); ++it)
        for (const Item& i : *it)
            if (i.chave != excetoChave)
                return true;
    return false;
}

// Checks whether a row may stand at this classification. An empty one is accepted without further
// checks. Falhar throws, so the first broken rule ends the method.
void TnClassification::CheckInsert(const QString& classificacao, int nivel, bool atualizar, const QVariantList& chaves)
{
    Garantir(chaves);
    const QString c = classificacao.trimmed();
    if (c.isEmpty())
        return;
    // a classification is matched by prefix (LIKE) and written into lookups
    if (!Wosfuncoes_u::ClassificacaoSemCaracteresReservados(c))
        Falhar(Wosfuncoes_u::VornSClassificacaoCaracteresReservados());
    // Only an update passes its own key, so that the stored version of the row does not count as a
    // conflict with itself.
    const QString proprio = atualizar && chaves.size() > 1 ? TextoChave(chaves.at(1)) : QString();
    // In this argument 0 marks a title, whereas Adicionar reads 1 from the type column as a title.
    const bool titulo = nivel == 0;
    const bool umNivel = !c.contains(QLatin1Char('.'));
    if (umNivel && !titulo && PrimeiroNivel1 && !PrimeiroNivelAnalitico)
        Falhar(MsgCom1NivelDevemSerTitulo);
    // A title must have its classification to itself, with neither another title nor an analytic
    // row on it.
    if (titulo) {
        if (TemTitulo(c, proprio))
            Falhar(MsgTituloExistente);
        if (TemAnalitica(c, proprio))
            Falhar(MsgAnaliticaSinteticaIgual);
    } else if (TemTitulo(c, proprio)) {
        return;     // analytic rows grouped under the title of their own classification
    }
    if (umNivel)
        return;
    // Below the first level the direct parent must be a title. For "1.2.3" that is "1.2".
    const QString pai = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c);
    if (TemTitulo(pai, proprio))
        return;
    // The row is refused either way by now; the loop only picks the message. If "1.2" is missing
    // but "1" is a title, the previous level is reported; if no level above has one, the general
    // message follows.
    for (QString acima = Wosfuncoes_u::RetirarUltimoNivelClassificacao(pai); !acima.isEmpty();
         acima = Wosfuncoes_u::RetirarUltimoNivelClassificacao(acima))
        if (TemTitulo(acima, proprio))
            Falhar(MsgFaltaTituloNivelAnterior);
    Falhar(MsgFaltaTitulo);
}

// Runs the check for a save and turns its plain exception into one tied to the classification
// field. An exception that already names a field passes unchanged.
void TnClassification::ChecarGravacao(bool insercao, const QString& classificacao, int nivel, const QVariant& filtro,
                                      const QVariant& chaveLocal, const QString& campoClassificacao)
{
    try {
        if (insercao)
            CheckInsert(classificacao, nivel, false, {filtro});
        else
            CheckUpdate(classificacao, nivel, true, {filtro, chaveLocal});
    } catch (const EnField&) {
        throw;
    } catch (const Exception& e) {
        throw EnField(campoClassificacao, e.Message());
    }
}

// The row must be known under its key. Its stored state is compared with the new one, and then the
// rules for an insert apply to the new position.
void TnClassification::CheckUpdate(const QString& classificacao, int nivel, bool atualizar, const QVariantList& chaves)
{
    Garantir(chaves);
    const QString proprio = chaves.size() > 1 ? TextoChave(chaves.at(1)) : QString();
    const auto it = m_porChave.constFind(proprio);
    if (proprio.isEmpty() || it == m_porChave.cend())
        Falhar(MsgNaoEncontrada);
    const QString antiga = it.value();
    const bool eraTitulo = TituloDaChave(antiga, proprio);
    // A change is a new classification or a switch between title and analytic. A title with rows
    // under it may do neither, as they would lose their parent, but it can still be saved with
    // other fields changed.
    const bool mudou = antiga != classificacao.trimmed() || (nivel == 0) != eraTitulo;
    if (eraTitulo && mudou && TemSubordinadas(antiga, proprio))
        Falhar(MsgComSubordinadasNoPlano);
    CheckInsert(classificacao, nivel, true, chaves);
}

// Only titles are held back by subordinates; an analytic row needs just to exist.
void TnClassification::CheckDelete(const QVariantList& chaves)
{
    Garantir(chaves);
    const QString proprio = chaves.size() > 1 ? TextoChave(chaves.at(1)) : QString();
    const auto it = m_porChave.constFind(proprio);
    if (proprio.isEmpty() || it == m_porChave.cend())
        Falhar(MsgNaoEncontrada);
    if (TituloDaChave(it.value(), proprio) && TemSubordinadas(it.value(), proprio))
        Falhar(MsgComSubordinadasNoPlano);
}

namespace Wosfuncoes_u {
// Falhar throws these texts as they are, so they have to be set before the first check.
void ConfigurarMsgClassification(TnClassification& c)
{
    c.MsgTituloExistente = QStringLiteral("Conta existente!");
    c.MsgFaltaTituloNivelAnterior = QStringLiteral("Falta conta título nivel anterior!");
    c.MsgCom1NivelDevemSerTitulo = QStringLiteral("Contas c/ 1 nível devem ser Título!");
    c.MsgFaltaTitulo = QStringLiteral("Falta conta título!");
    c.MsgNaoEncontrada = QStringLiteral("Conta não encontrada!");
    c.MsgAnaliticaSinteticaIgual = QStringLiteral("Classificação já existe para conta título!");
    c.MsgComSubordinadasNoPlano = QStringLiteral("Conta com subordinadas no plano!");
}
} // namespace Wosfuncoes_u
