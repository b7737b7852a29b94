// Drawing of a result form's card view.
#include "host/ui/NCartoesQt_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NVisaoCartoes_U.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TnCartoesQt::TnCartoesQt(TnVisaoCartoes* cartoes, QWidget* parent) : QScrollArea(parent), m_modelo(cartoes)
{
    setWidgetResizable(true);
    m_observador = cartoes->Observar([this](TnVisaoCartoes*) { Desenhar(); });
    Desenhar();
}

TnCartoesQt::~TnCartoesQt()
{
    m_modelo->DeixarDeObservar(m_observador);
}

QWidget* TnCartoesQt::Grupo(const TnGrupoLayout& grupo, QWidget* pai)
{
    QWidget* w;
    if (grupo.borda) {
        auto* caixa = new QGroupBox(grupo.captionVisivel ? grupo.caption : QString(), pai);
        w = caixa;
    } else {
        w = new QWidget(pai);
    }
    QBoxLayout* lay = grupo.horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(w)) : new QVBoxLayout(w);
    lay->setSpacing(grupo.Aparencia().espacamento + 2);
    if (!grupo.borda)
        lay->setContentsMargins(0, 0, 0, 0);
    for (const auto& e : grupo.Filhos()) {
        switch (e->TipoElemento()) {
        case TnElementoLayout::Tipo::Grupo: {
            const auto& g = static_cast<const TnGrupoLayout&>(*e);
            if (!g.oculto)
                lay->addWidget(Grupo(g, w), 0, g.centralizarVertical ? Qt::AlignVCenter : Qt::Alignment());
            break;
        }
        case TnElementoLayout::Tipo::Espaco:
            lay->addSpacing(e->largura + e->Aparencia().espacamento);
            break;
        case TnElementoLayout::Tipo::Item: {
            const auto& item = static_cast<const TnItemLayout&>(*e);
            auto* celula = new QWidget(w);
            QBoxLayout* l = item.captionAcima ? static_cast<QBoxLayout*>(new QVBoxLayout(celula)) : new QHBoxLayout(celula);
            l->setContentsMargins(0, 0, 0, 0);
            if (item.captionVisivel && !item.caption.isEmpty())
                l->addWidget(new QLabel(item.caption + QLatin1Char(':'), celula));
            auto* valor = new QLabel(m_modelo->TextoItem(item), celula);
            valor->setObjectName(item.campo);
            valor->setTextFormat(Qt::PlainText);
            valor->setFrameShape(item.itensImagem.isEmpty() ? QFrame::StyledPanel : QFrame::NoFrame);
            if (!item.estilo.isEmpty())
                valor->setStyleSheet(QStringLiteral("font-weight: bold;"));
            if (item.linhasMemo > 0) {
                valor->setWordWrap(true);
                valor->setMinimumHeight(valor->fontMetrics().lineSpacing() * item.linhasMemo);
                valor->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            valor->setMinimumWidth(std::max(item.largura, m_modelo->larguraMinimaValor));
            l->addWidget(valor, 1);
            lay->addWidget(celula, 0, item.alinharEsquerda ? Qt::AlignLeft : Qt::Alignment());
            break;
        }
        }
    }
    if (grupo.horizontal)
        lay->addStretch(1);
    return w;
}

void TnCartoesQt::Desenhar()
{
    auto* fundo = new QWidget;
    auto* lay = new QVBoxLayout(fundo);
    m_cartoes = 0;
    if (TnClientDataSet* ds = m_modelo->DataSet(); ds && ds->Active()) {
        const TBookmark marca = ds->GetBookmark();
        for (ds->First(); !ds->Eof(); ds->Next()) {
            auto* cartao = new QFrame(fundo);
            cartao->setObjectName(QStringLiteral("cartao%1").arg(++m_cartoes));
            cartao->setFrameShape(QFrame::Box);
            auto* l = new QVBoxLayout(cartao);
            l->addWidget(Grupo(m_modelo->Raiz(), cartao));
            lay->addWidget(cartao, 0, m_modelo->centralizarRegistros ? Qt::AlignHCenter : Qt::AlignLeft);
        }
        if (ds->BookmarkValid(marca))
            ds->GotoBookmark(marca);
    }
    lay->addStretch(1);
    setWidget(fundo);
}
