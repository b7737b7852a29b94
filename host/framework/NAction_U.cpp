// Actions, action lists and the menu action registry.
#include "host/framework/NAction_U.h"

#include "host/core/Nutil_U.h"
#include "host/framework/NConsultasSalvas_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <limits>
#include <map>

// Keeps action lists that tell observers about changes, fills the session's menu list from a
// prototype of each registered non-form class, and turns it into a merged tree, a text listing or
// a path for messages. A state setter calls the action's OnChange, which the owning list has tied
// to its observers. The functions that set state by class or category work on the list
// GerarAcoesMenu fills, so they affect only actions already there. The tree compares categories by
// a key without order number, case or accents.
void TnAction::SetEnabled(bool v)
{
    // Setting the same value again gives no notice, so an observer that writes the state back does
    // not start a loop.
    if (m_enabled == v)
        return;
    m_enabled = v;
    if (OnChange)
        OnChange(*this);
}

void TnAction::SetVisible(bool v)
{
    if (m_visible == v)
        return;
    m_visible = v;
    if (OnChange)
        OnChange(*this);
}

void TnAction::SetMotivoDesabilitado(const QString& motivo)
{
    if (m_motivo == motivo)
        return;
    m_motivo = motivo;
    if (OnChange)
        OnChange(*this);
}

bool TnAction::Execute()
{
    // The answer says that the handler was called, not what came of it. Visible is not tested: a
    // hidden action still runs.
    if (!m_enabled || !OnExecute)
        return false;
    OnExecute(*this);
    return true;
}

TnAction* TnActionList::Add(const QString& nome)
{
    m_acoes.push_back(std::make_unique<TnAction>());
    TnAction* a = m_acoes.back().get();
    a->Name = nome;
    // The lambda holds the list's address, so the list must stay in place while its actions live.
    // The actions are heap objects, so pointers to them survive growth of the vector.
    a->OnChange = [this](TnAction& x) { Notificar(&x); };
    // Observers hear of the action while only its name is set; the fields the caller fills in
    // afterwards send no notice.
    Notificar(a);
    return a;
}

TnAction* TnActionList::Add(std::unique_ptr<TnAction> acao)
{
    m_acoes.push_back(std::move(acao));
    TnAction* a = m_acoes.back().get();
    // Replaces whatever OnChange the action came with. `acao` must not be null, as it is used at
    // once.
    a->OnChange = [this](TnAction& x) { Notificar(&x); };
    Notificar(a);
    return a;
}

TnAction* TnActionList::Find(const QString& nome) const
{
    // Names may repeat, for instance one class under several categories; the first one added is
    // answered.
    for (const auto& a : m_acoes)
        if (a->Name.compare(nome, Qt::CaseInsensitive) == 0)
            return a.get();
    return nullptr;
}

bool TnActionList::Remove(const QString& nome)
{
    auto it = std::find_if(m_acoes.begin(), m_acoes.end(),
                           [&](const auto& a) { return a->Name.compare(nome, Qt::CaseInsensitive) == 0; });
    if (it == m_acoes.end())
        return false;
    // Destroys the action, so pointers to it dangle. Observers therefore get nullptr instead of
    // the action.
    m_acoes.erase(it);
    Notificar(nullptr);
    return true;
}

void TnActionList::Clear()
{
    m_acoes.clear();
    Notificar(nullptr);
}

std::vector<TnAction*> TnActionList::Acoes() const
{
    std::vector<TnAction*> v;
    for (const auto& a : m_acoes)
        v.push_back(a.get());
    return v;
}

std::vector<TnAction*> TnActionList::OrdenadasPorMenu() const
{
    std::vector<TnAction*> v = Acoes();
    // Categories compare here as raw text, so "10 X" comes before "2 X"; MontarArvoreMenu sorts by
    // the number instead. The stable sort leaves full ties in the order they were added.
    std::stable_sort(v.begin(), v.end(), [](TnAction* a, TnAction* b) {
        const int c = a->Category.compare(b->Category, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        if (a->Index != b->Index)
            return a->Index < b->Index;
        return Nutilaction::ChaveCaption(*a) < Nutilaction::ChaveCaption(*b);
    });
    return v;
}

namespace Nutilaction {

TnActionList& AcoesMenu()
{
    static TnActionList lista;
    return lista;
}

void GerarAcoesMenu(const TnNotifyAction& onExecute, QStringList* erros)
{
    TnActionList& lista = AcoesMenu();
    // Destroys the actions of an earlier run: pointers taken from the list before this call are no
    // longer valid.
    lista.Clear();
    for (const QString& classe : Nutilform::ClassesRegistradas()) {
        const auto* info = Nutilform::FindClassInfo(classe);
        if (!info || info->tipo == Nutilform::TnTipoClasse::Form)
            continue;
        try {
            std::unique_ptr<TnDM> prototipo(Nutilform::CriarDMNovo(classe));
            // Marks where this prototype's actions start: with 5 before and 8 after, actions 5 to
            // 7 get the class and handler they lack, and earlier ones are not touched.
            const int antes = lista.Count();
            prototipo->GerarPrincAction(lista, onExecute);
            for (int i = antes; i < lista.Count(); ++i) {
                TnAction* a = lista[i];
                if (a->Classe.isEmpty())
                    a->Classe = classe;
                if (!a->OnExecute && onExecute)
                    a->OnExecute = onExecute;
            }
        } catch (const std::exception& e) {
            if (erros)
                *erros << QStringLiteral("%1: %2").arg(classe, QString::fromUtf8(e.what()));
        }
    }
    // an action keyed to a work area that is there shows on the area's page, not in the menu
    for (TnAction* a : lista.Acoes())
        if (!a->ClasseAreaTrabalho.isEmpty() && Nutilform::ClasseRegistrada(a->ClasseAreaTrabalho))
            a->CriarMenu = false;
    // These two add their actions after the work area pass above, so that pass does not change
    // their CriarMenu.
    Nutilrelatorio::GerarAcoesModelos(lista);
    Nconsultasalva::GerarAcoes(lista, onExecute);
}

// The menu actions of a class: every one its class registered ("act" + class, one per
// category), else the first that opens it.
static std::vector<TnAction*> AcoesDaClasse(const QString& classe)
{
    std::vector<TnAction*> v;
    const QString nome = QStringLiteral("act") + classe;
    for (TnAction* a : AcoesMenu().Acoes())
        if (a->Name.compare(nome, Qt::CaseInsensitive) == 0)
            v.push_back(a);
    if (v.empty())
        for (TnAction* a : AcoesMenu().Acoes())
            if (a->Classe.compare(classe, Qt::CaseInsensitive) == 0) {
                v.push_back(a);
                break;
            }
    return v;
}

void EdEnabledAction(const QString& classe, bool habilitado, const QString& motivo)
{
    for (TnAction* a : AcoesDaClasse(classe)) {
        // The reason is set before the state, so an observer told of the disabling already reads
        // the right text. Enabling clears it.
        a->SetMotivoDesabilitado(habilitado ? QString() : motivo);
        a->SetEnabled(habilitado);
    }
}

void EdVisibleAction(const QString& classe, bool visivel)
{
    for (TnAction* a : AcoesDaClasse(classe))
        a->SetVisible(visivel);
}

void EdEnabledMenu(const QString& caption, const QString& captionPai, bool habilitado)
{
    for (TnAction* a : AcoesMenu().Acoes()) {
        const QStringList partes = a->Category.split(QLatin1Char('\\'));
        for (int i = 0; i < partes.size(); ++i) {
            // Segments are compared as registered, order number included. With no parent given,
            // `caption` matches at any depth; with one, the first segment can never match, having
            // nothing above it.
            const bool paiOk = captionPai.isEmpty() || (i > 0 && partes[i - 1].compare(captionPai, Qt::CaseInsensitive) == 0);
            if (paiOk && partes[i].compare(caption, Qt::CaseInsensitive) == 0) {
                a->SetEnabled(habilitado);
                break;
            }
        }
    }
}

QString CaptionCategoria(const QString& segmento)
{
    // the order number, then the marks some categories put before their name ("99 -Exercício")
    static const QRegularExpression prefixo(QStringLiteral("^\\d+(?:\\s+|(?=[-\u2013\u2014.:)]))"));
    static const QRegularExpression marcas(QStringLiteral("^[-\u2013\u2014.:)*_\\s]+"));
    // remove edits in place, hence the copy. "99 -Exercício" loses "99 ", then "-"; "3D Itens"
    // keeps its digit, since neither a space nor a mark follows it.
    return QString(segmento).remove(prefixo).remove(marcas).trimmed();
}

QString CaptionMenu(const TnAction& acao)
{
    return acao.Caption.section(QLatin1Char('\\'), -1).trimmed();
}

QString ChaveCaption(const TnAction& acao)
{
    return Nutil::ExcluiAcentos(CaptionMenu(acao)).toUpper();
}

QString ChaveCategoria(const QString& segmento)
{
    return Nutil::ExcluiAcentos(CaptionCategoria(segmento)).toUpper();
}

QString ChaveCaminho(const QString& caminho)
{
    QStringList partes = caminho.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString& p : partes)
        p = ChaveCategoria(p);
    return partes.join(QLatin1Char('\\'));
}

namespace {

int OrdemSegmento(const QString& segmento)
{
    static const QRegularExpression prefixo(QStringLiteral("^(\\d+)\\s"));
    const auto m = prefixo.match(segmento);
    // "02 Movimentos" gives 2; a segment without digits and white space in front gives the int
    // maximum and sorts last. Digits too large for an int make toInt answer 0.
    return m.hasMatch() ? m.captured(1).toInt() : std::numeric_limits<int>::max();
}

void OrdenarNo(TnNoMenu& no)
{
    std::stable_sort(no.Acoes.begin(), no.Acoes.end(), [](TnAction* a, TnAction* b) {
        return a->Index != b->Index ? a->Index < b->Index : ChaveCaption(*a) < ChaveCaption(*b);
    });
    // Sorting moves the nodes, so pointers into Filhos do not survive it.
    std::stable_sort(no.Filhos.begin(), no.Filhos.end(), [](const TnNoMenu& a, const TnNoMenu& b) {
        if (a.Ordem != b.Ordem)
            return a.Ordem < b.Ordem;
        return ChaveCategoria(a.Caption) < ChaveCategoria(b.Caption);
    });
    for (TnNoMenu& f : no.Filhos)
        OrdenarNo(f);
}

// The same action twice in one shown category: same class (or name) and caption.
bool MesmaAcao(const TnAction* a, const TnAction* b)
{
    // An action with no class is identified by its name instead.
    const QString ca = a->Classe.isEmpty() ? a->Name : a->Classe;
    const QString cb = b->Classe.isEmpty() ? b->Name : b->Classe;
    return ca.compare(cb, Qt::CaseInsensitive) == 0
        && Nutil::ExcluiAcentos(a->Caption).compare(Nutil::ExcluiAcentos(b->Caption), Qt::CaseInsensitive) == 0;
}

} // namespace

TnNoMenu MontarArvoreMenu(const std::vector<TnAction*>& acoes)
{
    TnNoMenu raiz;
    // a class's action registered under several categories is listed under the first
    QSet<QString> listadas;
    for (TnAction* a : acoes) {
        if (!a->CriarMenu)
            continue;
        // The '|' keeps the two parts apart, so name "AB" with class "C" does not equal "A" with
        // "BC".
        const QString chaveAcao = a->Name.toUpper() + QLatin1Char('|') + a->Classe.toUpper();
        if (listadas.contains(chaveAcao))
            continue;
        listadas.insert(chaveAcao);
        QStringList partes = a->Category.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        if (partes.isEmpty())
            partes << QStringLiteral("Outros");
        // a caption "A\\B\\Item" is the item under submenus A and B
        const QStringList submenus = a->Caption.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        // Stops before the last part, which is the item itself: "A\\B\\Item" adds A and B to the
        // path.
        for (int i = 0; i + 1 < submenus.size(); ++i)
            partes << submenus[i].trimmed();
        TnNoMenu* no = &raiz;
        for (const QString& p : partes) {
            const QString chave = ChaveCategoria(p);
            auto it = std::find_if(no->Filhos.begin(), no->Filhos.end(),
                                   [&](const TnNoMenu& f) { return ChaveCategoria(f.Caption) == chave; });
            if (it == no->Filhos.end()) {
                TnNoMenu novo;
                novo.Caption = CaptionCategoria(p);
                novo.Ordem = OrdemSegmento(p);
                no->Filhos.push_back(novo);
                // push_back may reallocate Filhos and invalidate `it`, so the iterator is taken
                // again.
                it = std::prev(no->Filhos.end());
            }
            if (!it->Segmentos.contains(p))
                it->Segmentos << p;
            // If "15 utilitarios" comes first and "01 Utilitários" later, the node keeps the
            // caption "utilitarios" but its order drops from 15 to 1.
            it->Ordem = std::min(it->Ordem, OrdemSegmento(p));
            // Points into a vector that may grow with a later action, so the walk starts again
            // from the root for each one.
            no = &*it;
        }
        // Catches what the name and class key lets through: differently named actions with the
        // same class and caption in one folder.
        if (std::none_of(no->Acoes.begin(), no->Acoes.end(), [&](TnAction* b) { return MesmaAcao(a, b); }))
            no->Acoes.push_back(a);
    }
    // Sorted only now, because a later action can still lower the order of a node.
    OrdenarNo(raiz);
    return raiz;
}

QString ArvoreMenu(const TnActionList& lista, bool comClasse)
{
    QString s;
    QStringList anterior;
    for (TnAction* a : lista.OrdenadasPorMenu()) {
        if (!a->CriarMenu || !a->Visible())
            continue;
        const QStringList partes = a->Category.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
        int comum = 0;
        // Only folders that differ from the last printed path are written: after "01 A\\02 B", the
        // path "01 A\\03 C" has 1 in common and prints just "03 C", indented by two spaces.
        while (comum < partes.size() && comum < anterior.size() && partes[comum] == anterior[comum])
            ++comum;
        for (int i = comum; i < partes.size(); ++i)
            s += QString(i * 2, QLatin1Char(' ')) + partes[i] + QLatin1Char('\n');
        // Skipped actions never get here, so a folder holding only hidden ones is not printed and
        // does not count as the previous path.
        anterior = partes;
        s += QString(partes.size() * 2, QLatin1Char(' ')) + a->Caption;
        if (comClasse && !a->Classe.isEmpty())
            s += QStringLiteral("  [") + a->Classe + QLatin1Char(']');
        if (!a->Enabled())
            s += QStringLiteral(" (desabilitado)");
        s += QLatin1Char('\n');
    }
    return s;
}

int GerarActionPower(const QString& pastas, TnActionList& lista, const TnNotifyAction& onExecute, int imagem,
                     const QString& categoria, const QStringList& extensoes)
{
    // If no extension is usable this stays empty, and QDir then lists every file.
    QStringList filtros;
    for (const QString& e : extensoes)
        if (!e.trimmed().isEmpty())
            filtros << QStringLiteral("*.") + e.trimmed();
    int n = 0;
    for (const QString& pasta : pastas.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QDir dir(pasta.trimmed());
        if (!dir.exists())
            continue;
        for (const QFileInfo& f : dir.entryInfoList(filtros, QDir::Files, QDir::Name)) {
            // The number is the list's size before the addition: with 12 actions there, the new
            // one is "actPower12".
            TnAction* a = lista.Add(QStringLiteral("actPower") + QString::number(lista.Count()));
            a->Category = categoria;
            // Drops only the last extension: "a.b.txt" shows as "a.b".
            a->Caption = f.completeBaseName();
            a->Classe = f.absoluteFilePath();
            a->ImageIndex = imagem;
            // Runs on across the folders, so files of the second folder sort after those of the
            // first.
            a->Index = n;
            a->OnExecute = onExecute;
            ++n;
        }
    }
    return n;
}

std::vector<TnBotaoToolbar>& BotoesToolbar()
{
    static std::vector<TnBotaoToolbar> v;
    return v;
}

bool CriarToolButtonMain(const QString& classe, const QString& hint, bool novoGrupo, const QString& caption)
{
    if (!Nutilform::ClasseRegistrada(classe))
        return false;
    // Nothing checks for repeats: a class added twice gets two buttons.
    BotoesToolbar().push_back({classe, hint, novoGrupo, caption});
    return true;
}

} // namespace Nutilaction

namespace Wosfuncoes_u {
namespace {
// Runs without the menu (headless, import) build no menu actions: the action is looked for among
// those of the class its name ends in ("act" + class name, or a longer name of one of its
// entries), made into `lista`.
TnAction* AcaoDaClasseSemMenu(const QString& nomeAction, TnActionList& lista)
{
    if (!nomeAction.startsWith(QLatin1String("act"), Qt::CaseInsensitive))
        return nullptr;
    const QString resto = nomeAction.mid(3);
    // The longest match wins: with "Plano" and "PlanoConta" registered, "actPlanoContaX" goes to
    // "PlanoConta".
    QString classe;
    for (const QString& c : Nutilform::ClassesRegistradas())
        if (c.size() > classe.size() && resto.startsWith(c, Qt::CaseInsensitive))
            classe = c;
    const auto* info = classe.isEmpty() ? nullptr : Nutilform::FindClassInfo(classe);
    if (!info || info->tipo == Nutilform::TnTipoClasse::Form)
        return nullptr;
    try {
        std::unique_ptr<TnDM> prototipo(Nutilform::CriarDMNovo(classe));
        // No handler is passed, as GetMenuAction only reads the category and caption of the
        // result.
        prototipo->GerarPrincAction(lista, {});
    } catch (const std::exception&) {
        // A class that fails to build counts as not found, so a message that needs its path gets
        // an empty one instead of an exception.
        return nullptr;
    }
    return lista.Find(nomeAction);
}
} // namespace

QString GetMenuAction(const QString& nomeAction)
{
    // Owns the actions made without a menu, so it has to outlive `a`, which may point into it.
    TnActionList semMenu;
    TnAction* a = Nutilaction::AcoesMenu().Find(nomeAction);
    if (!a)
        a = AcaoDaClasseSemMenu(nomeAction, semMenu);
    if (!a)
        return QString();
    QStringList partes;
    for (const QString& p : a->Category.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        partes << Nutilaction::CaptionCategoria(p);
    for (const QString& p : a->Caption.split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        partes << p.trimmed();
    // Category "01 Cadastros\\02 Plano" with caption "Contas\\Configuração" gives "Cadastros >
    // Plano > Contas > Configuração".
    return partes.join(QStringLiteral(" > "));
}
} // namespace Wosfuncoes_u
