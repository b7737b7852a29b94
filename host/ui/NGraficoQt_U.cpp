// Drawing of a result form's chart view.
#include "host/ui/NGraficoQt_U.h"

#include "host/framework/NVisaoGrafico_U.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <QPieSeries>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

// Builds a toolbox and a chart view over a chart model it does not own, then redraws the whole
// chart from that model. A choice in the combo box only sets the model's diagram; the drawing
// follows through the observer registered here. The legend switch is state of this widget alone,
// so it calls Desenhar itself. The model must outlive the widget, since the destructor still calls
// it to stop observing.
TnGraficoQt::TnGraficoQt(TnVisaoGrafico* grafico, QWidget* parent) : QWidget(parent), m_grafico(grafico)
{
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* caixa = new QFrame(this);
    caixa->setObjectName(QStringLiteral("nToolbox"));
    caixa->setFrameShape(grafico->BordaToolbox ? QFrame::StyledPanel : QFrame::NoFrame);
    auto* barra = new QHBoxLayout(caixa);
    barra->setContentsMargins(4, 2, 4, 2);
    if (grafico->SeletorDiagrama) {
        barra->addWidget(new QLabel(QStringLiteral("Diagrama:"), caixa));
        m_seletor = new QComboBox(caixa);
        m_seletor->setObjectName(QStringLiteral("cbxDiagrama"));
        m_seletor->addItems(TnVisaoGrafico::NomesDiagramas());
        // The index is the enum's value, so NomesDiagramas must list the names in the enum's
        // order. It is set before the connect, so this first selection is not sent back to the
        // model.
        m_seletor->setCurrentIndex(int(grafico->Diagrama()));
        connect(m_seletor, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i >= 0)
                m_grafico->SetDiagrama(TnTipoDiagrama(i));
        });
        barra->addWidget(m_seletor);
    }
    if (grafico->BotaoCustomizar) {
        auto* personalizar = new QToolButton(caixa);
        personalizar->setObjectName(QStringLiteral("btnPersonalizarGrafico"));
        personalizar->setText(QStringLiteral("Personalizar"));
        personalizar->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(personalizar);
        QAction* legenda = menu->addAction(QStringLiteral("Mostrar legenda"));
        legenda->setCheckable(true);
        legenda->setChecked(true);
        connect(legenda, &QAction::toggled, this, [this](bool v) {
            m_legenda = v;
            Desenhar();
        });
        personalizar->setMenu(menu);
        barra->addWidget(personalizar);
    }
    barra->addStretch(1);
    lay->addWidget(caixa);
    m_vista = new QChartView(this);
    m_vista->setObjectName(QStringLiteral("nChartView"));
    m_vista->setRenderHint(QPainter::Antialiasing);
    lay->addWidget(m_vista, 1);
    // Registered after the view exists, because Desenhar uses m_vista without a check.
    m_observador = grafico->Observar([this](TnVisaoGrafico*) { Desenhar(); });
    Desenhar();
}

TnGraficoQt::~TnGraficoQt()
{
    // The callback holds `this`, so it must be gone before the widget is.
    m_grafico->DeixarDeObservar(m_observador);
}

void TnGraficoQt::Desenhar()
{
    // The diagram may have been changed by code rather than in the combo box. Signals are blocked
    // while the box catches up, so it does not call SetDiagrama again from inside a redraw.
    if (m_seletor && m_seletor->currentIndex() != int(m_grafico->Diagrama())) {
        const QSignalBlocker bloqueio(m_seletor);
        m_seletor->setCurrentIndex(int(m_grafico->Diagrama()));
    }
    auto* chart = new QChart;
    chart->setAnimationOptions(QChart::NoAnimation);
    const QStringList categorias = m_grafico->Categorias();
    const auto& series = m_grafico->Series();
    const TnTipoDiagrama tipo = m_grafico->Diagrama();
    if (tipo == TnTipoDiagrama::Pizza) {
        // the first series, a slice per category
        auto* pizza = new QPieSeries;
        if (!series.empty()) {
            pizza->setName(series.front().caption);
            const auto valores = m_grafico->Valores(series.front());
            // Nulls, zeros and negatives get no slice, while `i` still picks the right category:
            // 10, null, -5, 30 give two slices, of 25% and 75%.
            for (size_t i = 0; i < valores.size(); ++i)
                if (valores[i] && *valores[i] > 0)
                    pizza->append(categorias.value(int(i)), *valores[i]);
        }
        chart->addSeries(pizza);
    } else if (tipo == TnTipoDiagrama::Colunas || tipo == TnTipoDiagrama::Barras) {
        QAbstractBarSeries* barras = tipo == TnTipoDiagrama::Colunas ? static_cast<QAbstractBarSeries*>(new QBarSeries)
                                                                     : new QHorizontalBarSeries;
        for (const TnSerieGrafico& s : series) {
            auto* conjunto = new QBarSet(s.caption);
            // A bar set matches categories by position, so a null must still take its place as 0:
            // 5, null, 7 become 5, 0, 7.
            for (const auto& v : m_grafico->Valores(s))
                *conjunto << v.value_or(0);
            barras->append(conjunto);
        }
        // Qt Charts attaches an axis only when both series and axis already belong to the chart,
        // so both are added before attachAxis.
        chart->addSeries(barras);
        auto* eixoCategorias = new QBarCategoryAxis;
        eixoCategorias->append(categorias);
        auto* eixoValores = new QValueAxis;
        chart->addAxis(eixoCategorias, tipo == TnTipoDiagrama::Colunas ? Qt::AlignBottom : Qt::AlignLeft);
        chart->addAxis(eixoValores, tipo == TnTipoDiagrama::Colunas ? Qt::AlignLeft : Qt::AlignBottom);
        barras->attachAxis(eixoCategorias);
        barras->attachAxis(eixoValores);
    } else {
        auto* eixoCategorias = new QBarCategoryAxis;
        eixoCategorias->append(categorias);
        auto* eixoValores = new QValueAxis;
        chart->addAxis(eixoCategorias, Qt::AlignBottom);
        chart->addAxis(eixoValores, Qt::AlignLeft);
        for (const TnSerieGrafico& s : series) {
            auto* linha = new QLineSeries;
            linha->setName(s.caption);
            const auto valores = m_grafico->Valores(s);
            // The category axis centres its categories on 0, 1, 2 and so on, so the index as x
            // puts the third value over the third category.
            for (size_t i = 0; i < valores.size(); ++i)
                linha->append(qreal(i), valores[i].value_or(0));
            QAbstractSeries* serie = linha;
            if (tipo == TnTipoDiagrama::Areas) {
                auto* area = new QAreaSeries(linha);
                // The area does not own its upper line, and only the area is added to the chart;
                // as its child, the line is freed with it.
                linha->setParent(area);
                area->setName(s.caption);
                serie = area;
            }
            chart->addSeries(serie);
            serie->attachAxis(eixoCategorias);
            serie->attachAxis(eixoValores);
        }
    }
    chart->legend()->setVisible(m_legenda);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart hands the former chart back to the caller, so it is deleted here, once the view no
    // longer shows it.
    QChart* anterior = m_vista->chart();
    m_vista->setChart(chart);
    delete anterior;
}
