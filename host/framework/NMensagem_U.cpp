// Message tree, message list and message service.
#include "host/framework/NMensagem_U.h"

#include <algorithm>

// Gathers process messages as a tree or as a flat list and renders both as tagged text. Tree nodes
// sit in one vector in creation order, each knowing its parent's id, so children are found by
// scanning. Adding or changing a node calls the tree's observer. The message service forwards to
// its own tree or to one lent by SetTree, and remembers nodes by key so that repeated requests
// share one node.
QString TextoTipoMensagem(int tipo)
{
    switch (tipo) {
    case ntmErro: return QStringLiteral("ERRO");
    case ntmObservacao: return QStringLiteral("OBS");
    case ntmAviso: return QStringLiteral("AVISO");
    case ntmInformacao: return QStringLiteral("INFO");
    case ntmSucesso: return QStringLiteral("OK");
    case ntmEmpresa: return QStringLiteral("EMPRESA");
    default: return QStringLiteral("MSG%1").arg(tipo);
    }
}

TnNoMensagem TnTreeMessager::MsgTree(int tipo, const QString& texto, TnNoMensagem pai)
{
    // An unknown parent becomes the root, because Texto walks down from the root and would never
    // reach an orphan.
    if (pai != nmRaiz && !FindNo(pai))
        pai = nmRaiz;
    // The id is the node's index in the vector (the third node gets 2), so nodes must not be
    // removed one by one.
    const TnNoMensagem id = TnNoMensagem(m_nos.size());
    m_nos.push_back({id, pai, tipo, texto});
    Notificar(id);
    return id;
}

void TnTreeMessager::FinalizarNo(TnNoMensagem no, int tipo)
{
    if (no < 0 || no >= int(m_nos.size()))
        return;
    m_nos[size_t(no)].finalizado = true;
    // Kind 0 is ntmErro, a real change; only a negative value keeps the present kind.
    if (tipo >= 0)
        m_nos[size_t(no)].tipo = tipo;
    Notificar(no);
}

void TnTreeMessager::SetTipo(TnNoMensagem no, int tipo)
{
    if (no < 0 || no >= int(m_nos.size()))
        return;
    m_nos[size_t(no)].tipo = tipo;
    Notificar(no);
}

void TnTreeMessager::Limpar()
{
    // Ids start again from 0 after this, so ids kept by callers no longer identify their nodes.
    m_nos.clear();
    Notificar(nmRaiz);
}

const TnTreeMessager::No* TnTreeMessager::FindNo(TnNoMensagem id) const
{
    // The pointer goes into the vector and may dangle after the next MsgTree or Limpar.
    return id >= 0 && id < int(m_nos.size()) ? &m_nos[size_t(id)] : nullptr;
}

std::vector<TnNoMensagem> TnTreeMessager::Filhos(TnNoMensagem pai) const
{
    std::vector<TnNoMensagem> v;
    for (const No& n : m_nos)
        if (n.pai == pai)
            v.push_back(n.id);
    return v;
}

bool TnTreeMessager::TemTipo(int tipo) const
{
    return std::any_of(m_nos.begin(), m_nos.end(), [tipo](const No& n) { return n.tipo == tipo; });
}

QString TnTreeMessager::Texto() const
{
    QString s;
    // Depth first, with a std::function so that the lambda can call itself. It ends because a
    // parent's id is always lower than its child's. A node directly under a top one gets two
    // spaces: "  [AVISO] text".
    std::function<void(TnNoMensagem, int)> escrever = [&](TnNoMensagem pai, int nivel) {
        for (TnNoMensagem f : Filhos(pai)) {
            const No& n = m_nos[size_t(f)];
            s += QString(nivel * 2, QLatin1Char(' ')) + QLatin1Char('[') + TextoTipoMensagem(n.tipo)
                 + QStringLiteral("] ") + n.texto + QLatin1Char('\n');
            escrever(f, nivel + 1);
        }
    };
    escrever(nmRaiz, 0);
    return s;
}

void TnTreeMessager::Notificar(TnNoMensagem no)
{
    if (m_observador)
        m_observador(*this, no);
}

void TnFraListaMensagem::Msg(int tipo, const QString& mensagem, const QString& local, int linha)
{
    m_itens.push_back({tipo, local, mensagem, linha});
    if (m_observador)
        m_observador(*this);
}

bool TnFraListaMensagem::TemTipo(int tipo) const
{
    return std::any_of(m_itens.begin(), m_itens.end(), [tipo](const Item& i) { return i.tipo == tipo; });
}

QString TnFraListaMensagem::Texto() const
{
    QString s;
    for (const Item& i : m_itens) {
        s += QLatin1Char('[') + TextoTipoMensagem(i.tipo) + QStringLiteral("] ");
        if (!i.local.isEmpty())
            s += i.local + QStringLiteral(": ");
        s += i.mensagem;
        if (i.linha > 0)
            s += QStringLiteral(" (linha %1)").arg(i.linha);
        s += QLatin1Char('\n');
    }
    return s;
}

TnControleMensagem::TnControleMensagem() : m_tree(&m_proprio) {}

void TnControleMensagem::SetTree(ITreeMessager* tree)
{
    // The lent tree is not owned and must stay alive while it is set.
    m_tree = tree ? tree : &m_proprio;
    // Remembered ids belong to the previous tree and would point at unrelated nodes in the new
    // one.
    m_chaves.clear();
}

TnNoMensagem TnControleMensagem::NoChave(const QString& chave, const QString& texto, int tipo, TnNoMensagem pai)
{
    // A known key answers its node as it stands; the text, kind and parent passed now are ignored.
    for (const auto& [k, no] : m_chaves)
        if (k == chave)
            return no;
    const TnNoMensagem no = m_tree->MsgTree(tipo, texto, pai);
    m_chaves.emplace_back(chave, no);
    return no;
}

TnNoMensagem TnControleMensagem::AddErro(const QString& texto, TnNoMensagem pai) { return m_tree->MsgTree(ntmErro, texto, pai); }
TnNoMensagem TnControleMensagem::AddAviso(const QString& texto, TnNoMensagem pai) { return m_tree->MsgTree(ntmAviso, texto, pai); }
TnNoMensagem TnControleMensagem::AddInformacao(const QString& texto, TnNoMensagem pai)
{
    return m_tree->MsgTree(ntmInformacao, texto, pai);
}

void TnControleMensagem::Limpar()
{
    m_chaves.clear();
    // Only the service's own tree is emptied. A lent tree keeps its nodes, and the next NoChave
    // adds a new one there even for a key used before.
    m_proprio.Limpar();
}

TnControleMensagem& ControleMensagem()
{
    static TnControleMensagem c;
    return c;
}

QString CriarTextoItemEmpresa(int codigoEmpresa, const QString& nome)
{
    // Code 12 gives "0012"; longer codes are not cut. The name goes in last, so a "%1" inside it
    // stays literal.
    return QStringLiteral("%1 - %2").arg(codigoEmpresa, 4, 10, QLatin1Char('0')).arg(nome);
}

QString CriarTextoItemEstab(int codigoEstab, const QString& nome)
{
    return QStringLiteral("%1 - %2").arg(codigoEstab, 4, 10, QLatin1Char('0')).arg(nome);
}
