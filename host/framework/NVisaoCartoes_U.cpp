// Card view of a result form.
#include "host/framework/NVisaoCartoes_U.h"

#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"

#include <QHash>
#include <utility>

TnElementoLayout* TnGrupoLayout::Adicionar(std::unique_ptr<TnElementoLayout> filho)
{
    filho->m_pai = this;
    m_filhos.push_back(std::move(filho));
    return m_filhos.back().get();
}

void TnVisaoCartoes::SetDataSet(std::shared_ptr<TnClientDataSet> ds)
{
    m_ds = std::move(ds);
    Mudou();
}

QString TnVisaoCartoes::TextoItem(const TnItemLayout& item) const
{
    TField* f = m_ds ? m_ds->FindField(item.campo) : nullptr;
    if (!f)
        return QString();
    if (!item.itensImagem.isEmpty())
        return item.itensImagem.value(f->AsString());
    // the value in its display format: a table's own text handler is not the card's
    const TFieldGetTextEvent evento = std::exchange(f->OnGetText, {});
    const QString texto = f->DisplayText();
    f->OnGetText = evento;
    return texto;
}

namespace {
void Texto(const TnVisaoCartoes& v, const TnGrupoLayout& g, QStringList& linhas)
{
    if (g.oculto)
        return;
    if (g.captionVisivel && !g.caption.isEmpty())
        linhas << g.caption;
    QStringList linha;
    for (const auto& e : g.Filhos()) {
        if (e->TipoElemento() == TnElementoLayout::Tipo::Grupo) {
            if (g.horizontal && !linha.isEmpty()) {
                linhas << linha.join(u' ');
                linha.clear();
            }
            Texto(v, static_cast<const TnGrupoLayout&>(*e), linhas);
        } else if (e->TipoElemento() == TnElementoLayout::Tipo::Item) {
            const auto& item = static_cast<const TnItemLayout&>(*e);
            const QString valor = v.TextoItem(item);
            const QString t = item.captionVisivel && !item.caption.isEmpty() ? item.caption + QStringLiteral(": ") + valor : valor;
            if (g.horizontal) {
                if (!t.isEmpty())
                    linha << t;
            }
            else
                linhas << t;
        }
    }
    if (!linha.isEmpty())
        linhas << linha.join(u' ');
}
} // namespace

QStringList TnVisaoCartoes::TextoCartao() const
{
    QStringList linhas;
    Texto(*this, m_raiz, linhas);
    return linhas;
}

namespace Nutilgrid {

namespace {
QHash<const TnGerentecxGrid*, TnVisaoCartoes*>& Cartoes()
{
    static QHash<const TnGerentecxGrid*, TnVisaoCartoes*> c;
    return c;
}
} // namespace

void AnexarCartoes(const TnGerentecxGrid* view, TnVisaoCartoes* cartoes)
{
    if (cartoes)
        Cartoes().insert(view, cartoes);
    else
        Cartoes().remove(view);
}

TnVisaoCartoes* CartoesDe(const TnGerentecxGrid* view) { return Cartoes().value(view); }

} // namespace Nutilgrid
