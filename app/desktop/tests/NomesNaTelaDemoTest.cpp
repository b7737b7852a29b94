// Names and numbers on screen over every entry of the menu, on the demo database, worked as a user
// does (double clicks on the menu tree, clicks on "Executar", "Imprimir" and "Relatórios"): no
// parameter alias, raw column name or class name shown; amounts in pt-BR with their places, codes
// without thousands separators, footer sums only under amounts; printed results titled by their
// window with the company and period of their run.
#include "ProgramaDemoTeste.h"
#include "TesteProgramaDemo.h"
#include "VornSMenu_U.h"

#include "host/data/Field_U.h"
#include "host/data/model/NDataSetModel_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// A parameter alias ("pCodigoEmpresa") or a class name ("TVornFMConsultaBalanceteMovimento",
// "VornRRCentroCusto") among the words of a text.
const QRegularExpression kAlias(QStringLiteral("(^|[^\\w])p[A-Z][A-Za-z0-9_]*"));
const QRegularExpression kClasse(QStringLiteral("(^|[^\\w])(T?Vorn[A-Z][A-Za-z0-9_]+|Tn[A-Z][A-Za-z0-9_]+)"));
// An amount as the grids show it: pt-BR, thousands grouped, with places.
const QRegularExpression kValorBR(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d+$"));
// A column's name as the database spells it: upper case ("LINHAEMBRANCO"), lower case ("nivel") or
// joined words ("ClassifRefer"); "Tipo" or "Movimento" read as captions.
const QRegularExpression kNomeCru(QStringLiteral("^([A-Z0-9_]{2,}|[a-z][A-Za-z0-9_]*|[A-Za-z0-9_]*[a-z][A-Z][A-Za-z0-9_]*)$"));
// An amount as it is stored: a decimal point, no grouping.
const QRegularExpression kPontoDecimal(QStringLiteral("^-?\\d+\\.\\d+$"));

// The queries whose results the table checks (they write nothing), by the caption of their
// menu entry (or the end of its path), with what the user types into the parameters (by label, "|" between the spellings
// a label may have; "%1" is this year).
struct TnConsulta
{
    const char* caption;
    std::vector<std::pair<const char*, const char*>> digitados;
};
const TnConsulta kConsultas[] = {
    {"Balancete Débito Crédito Movimento", {{"Empresa", "1"}, {"Data Inicial", "01/01/%1"}, {"Data Final", "31/03/%1"}}},
    {"Balanço Patrimonial", {{"Empresa", "1"}, {"Data base para o balanço", "31/12/%1"}}},
    {"Gerar Saldo Demonstração Contábil", {{"Empresa", "1"}, {"Data Inicial", "01/01/%1"}, {"Data Final", "31/12/%1"}}},
    {"Gerar Saldos Gerenciais - Individual", {{"Empresa", "1"}, {"Data Inicial", "01/01/%1"}, {"Data Final", "31/12/%1"}}},
    {"Consultas > Plano de Contas", {}},
    {"Zeramento Contábil", {{"Empresa", "1"}, {"Data Inicial|Data Incial", "01/01/%1"}, {"Data Final", "31/12/%1"}}},
};

class NomesNaTelaDemo : public TesteProgramaDemo
{
protected:
    static void SetUpTestSuite() { Abrir(QStringLiteral("nomes-tela-demo")); }
    void SetUp() override
    {
        TesteProgramaDemo::SetUp();
        const int ano = QDate::currentDate().year();
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(ano, 1, 1));
        SelecaoAtual().Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(ano, 12, 31));
        m_gravador = std::make_shared<TnServicoRelatorioGravador>();
        m_relatorioAnterior = SetServicoRelatorio(m_gravador);
        // a window shown modally outside the host's dialogs is noted and closed, not waited for
        m_vigia = new QTimer;
        QObject::connect(m_vigia, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                m_janelas << QStringLiteral("modal: ") + w->windowTitle();
                w->close();
            }
        });
        m_vigia->start(100);
    }
    void TearDown() override
    {
        delete m_vigia;
        FecharJanelas();
        SetServicoRelatorio(m_relatorioAnterior);
        TesteProgramaDemo::TearDown();
    }

    // The leaves of the menu tree (one per menu entry) with their paths.
    std::vector<std::pair<QTreeWidgetItem*, QString>> Folhas() const
    {
        std::vector<std::pair<QTreeWidgetItem*, QString>> r;
        std::function<void(QTreeWidgetItem*, const QString&)> visitar = [&](QTreeWidgetItem* pai, const QString& caminho) {
            for (int i = 0; i < pai->childCount(); ++i) {
                QTreeWidgetItem* item = pai->child(i);
                const QString c = caminho.isEmpty() ? item->text(0) : caminho + QStringLiteral(" > ") + item->text(0);
                if (item->childCount() > 0)
                    visitar(item, c);
                else if (!item->data(0, Qt::UserRole).toString().isEmpty() && !item->isDisabled())
                    r.emplace_back(item, c);
            }
        };
        visitar(m_menu->ArvoreMenu()->invisibleRootItem(), QString());
        return r;
    }

    // Opens the folders above the entry and double-clicks it; answers the windows it opened.
    QList<QWidget*> AbrirPelaArvore(QTreeWidgetItem* item)
    {
        QTreeWidget* arvore = m_menu->ArvoreMenu();
        QList<QTreeWidgetItem*> pais;
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            pais.prepend(p);
        for (QTreeWidgetItem* p : pais)
            if (!p->isExpanded()) {
                arvore->scrollToItem(p);
                DuploClique(arvore->viewport(), arvore->visualItemRect(p).center());
            }
        arvore->scrollToItem(item);
        const QSet<QWidget*> antes = Janelas();
        DuploClique(arvore->viewport(), arvore->visualItemRect(item).center());
        QApplication::processEvents();
        return Novas(antes);
    }

    // A double click as the mouse sends it: press, release, double click, release.
    static void DuploClique(QWidget* alvo, const QPoint& p)
    {
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, QPointF(p), QPointF(alvo->mapToGlobal(p)), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(alvo, &e);
        }
        QApplication::processEvents();
    }

    static QSet<QWidget*> Janelas()
    {
        QSet<QWidget*> r;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                r.insert(w);
        return r;
    }
    QList<QWidget*> Novas(const QSet<QWidget*>& antes) const
    {
        QList<QWidget*> r;
        for (QWidget* w : Janelas())
            if (!antes.contains(w) && w != m_menu.get())
                r << w;
        return r;
    }
    void FecharJanelas()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != m_menu.get())
                w->close();
        QApplication::processEvents();
    }

    // Texts the window shows: its title, labels, group titles, check boxes, buttons, tabs, headers.
    static QStringList Textos(QWidget* janela)
    {
        QStringList t{janela->windowTitle()};
        for (QLabel* l : janela->findChildren<QLabel*>())
            if (l->isVisible())
                t << l->text();
        for (QGroupBox* g : janela->findChildren<QGroupBox*>())
            if (g->isVisible())
                t << g->title();
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->isVisible())
                t << b->text();
        for (QTabBar* b : janela->findChildren<QTabBar*>())
            if (b->isVisible())
                for (int i = 0; i < b->count(); ++i)
                    t << b->tabText(i);
        for (QWidget* w : janela->findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible())
                t << w->windowTitle();
        return t;
    }
    static void ConferirNomes(QWidget* janela, const QString& onde, QStringList& falhas)
    {
        // read-only values (parameters shown, totals) in pt-BR
        for (QLineEdit* e : janela->findChildren<QLineEdit*>())
            if (e->isVisible() && e->isReadOnly() && kPontoDecimal.match(e->text().trimmed()).hasMatch())
                falhas << onde + QStringLiteral(": valor \"") + e->text() + u'"';
        for (const QString& t : Textos(janela)) {
            if (kAlias.match(t).hasMatch())
                falhas << onde + QStringLiteral(": alias \"") + t + u'"';
            if (kClasse.match(t).hasMatch())
                falhas << onde + QStringLiteral(": classe \"") + t + u'"';
        }
    }

    // Every visible grid of the window: headers by caption, amounts in pt-BR, codes without
    // thousands separators, footer sums only under amounts.
    static void ConferirGrades(QWidget* janela, const QString& onde, QStringList& falhas, int& grades)
    {
        for (QTableView* v : janela->findChildren<QTableView*>()) {
            auto* m = dynamic_cast<TnDataSetModel*>(v->model());
            if (!v->isVisible() || !m)
                continue;
            ++grades;
            TnFrmResultadoGrid* resultado = nullptr;
            for (QWidget* p = v->parentWidget(); p && !resultado; p = p->parentWidget())
                resultado = dynamic_cast<TnFrmResultadoGrid*>(p);
            for (int c = 0; c < m->columnCount(); ++c) {
                const TField* f = m->Campo(c);
                if (!f || v->isColumnHidden(c))
                    continue;
                const QString cabecalho = m->headerData(c, Qt::Horizontal).toString();
                const QString local = onde + QStringLiteral(" / ") + cabecalho;
                if (cabecalho == f->FieldName() && kNomeCru.match(cabecalho).hasMatch())
                    falhas << local + QStringLiteral(": nome da coluna");
                for (int r = 0; r < std::min(m->rowCount(), 60); ++r) {
                    const QString texto = m->data(m->index(r, c), Qt::DisplayRole).toString().trimmed();
                    if (texto.isEmpty())
                        continue;
                    // a column with a display format of its own shows as its register declares
                    if (!f->DisplayFormat.isEmpty())
                        continue;
                    if (f->IsNumeric() && kPontoDecimal.match(texto).hasMatch())
                        falhas << local + QStringLiteral(": valor \"") + texto + u'"';
                    else if (f->EhValor() && !kValorBR.match(texto).hasMatch())
                        falhas << local + QStringLiteral(": valor \"") + texto + u'"';
                    else if (!f->EhValor() && f->IsNumeric() && texto.contains(u'.'))
                        falhas << local + QStringLiteral(": código \"") + texto + u'"';
                }
                if (resultado && !f->EhValor() && !resultado->TextoRodape(c).isEmpty())
                    falhas << local + QStringLiteral(": soma no rodapé \"") + resultado->TextoRodape(c) + u'"';
            }
        }
    }

    // Clicks the editor of the parameter labelled `rotulo`, selects its text and types `texto`, then Tab.
    static bool Digitar(QWidget* form, const QString& rotulo, const QString& texto)
    {
        for (QLabel* l : form->findChildren<QLabel*>()) {
            auto* e = qobject_cast<QLineEdit*>(l->buddy());
            if (!l->isVisible() || !rotulo.split(u'|').contains(l->text().remove(u'&')) || !e || !e->isEnabled())
                continue;
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(4, e->height() / 2));
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Tab);
            QApplication::processEvents();
            return true;
        }
        return false;
    }

    static QAbstractButton* Botao(QWidget* janela, const QString& texto)
    {
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == texto)
                return b;
        return nullptr;
    }

    std::shared_ptr<TnServicoRelatorioGravador> m_gravador;
    std::shared_ptr<IServicoRelatorio> m_relatorioAnterior;
    QTimer* m_vigia = nullptr;
};

TnDM* Prototipo(const QString& nomeAcao, std::unique_ptr<TnDM>& dono)
{
    TnAction* a = Nutilaction::AcoesMenu().Find(nomeAcao);
    if (!a || a->Classe.isEmpty() || !Nutilform::ClasseRegistrada(a->Classe))
        return nullptr;
    try {
        dono.reset(Nutilform::CriarDMNovo(a->Classe));
    } catch (const std::exception&) {
        dono.reset();
    }
    return dono.get();
}

// Every process form of the menu, opened from the menu tree: no parameter alias, no class name,
// its grids by caption.
TEST_F(NomesNaTelaDemo, FormulariosDeProcessoSemAliasNemClasse)
{
    QStringList falhas;
    int abertos = 0;
    for (const auto& [item, caminho] : Folhas()) {
        std::unique_ptr<TnDM> prototipo;
        if (!dynamic_cast<TnDMPowerParam*>(Prototipo(item->data(0, Qt::UserRole).toString(), prototipo)))
            continue;
        prototipo.reset();
        const QList<QWidget*> novas = AbrirPelaArvore(item);
        int grades = 0;
        for (QWidget* w : novas) {
            ++abertos;
            ConferirNomes(w, caminho, falhas);
            ConferirGrades(w, caminho, falhas, grades);
        }
        FecharJanelas();
    }
    EXPECT_GT(abertos, 20);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// The queries run from their forms with "Executar": result windows titled by their menu entry,
// columns by caption, amounts in pt-BR, footers only under amounts; "Imprimir" prints the
// result under the window's title with the company and the period of the run.
TEST_F(NomesNaTelaDemo, ResultadosDasConsultasComTitulosEValores)
{
    QStringList falhas;
    QSet<QString> rodadas;
    int impressos = 0;
    for (const auto& [item, caminho] : Folhas()) {
        const auto consulta = std::find_if(std::begin(kConsultas), std::end(kConsultas),
                                           [&](const TnConsulta& c) {
                                               const QString nome = QString::fromUtf8(c.caption);
                                               return caminho == nome || caminho.endsWith(QStringLiteral(" > ") + nome);
                                           });
        if (consulta == std::end(kConsultas) || rodadas.contains(QString::fromUtf8(consulta->caption)))
            continue;
        const QList<QWidget*> forms = AbrirPelaArvore(item);
        ASSERT_EQ(forms.size(), 1) << caminho.toStdString() << "\n" << m_janelas.join(u'\n').toStdString();
        QWidget* form = forms.first();
        for (const auto& [rotulo, texto] : consulta->digitados)
            ASSERT_TRUE(Digitar(form, QString::fromUtf8(rotulo),
                                QString::fromLatin1(texto).replace(QLatin1String("%1"), QString::number(QDate::currentDate().year()))))
                << caminho.toStdString() << " / " << rotulo;
        const QSet<QWidget*> antes = Janelas();
        // a listing without "Executar" shows its rows when it opens
        if (QAbstractButton* executar = Botao(form, QStringLiteral("Executar"))) {
            QTest::mouseClick(executar, Qt::LeftButton);
            QApplication::processEvents();
        }
        for (QLabel* l : form->findChildren<QLabel*>())
            if (l->isVisible() && l->objectName().startsWith(QStringLiteral("err")))
                m_janelas << l->objectName() + QStringLiteral(": ") + l->text();
        // the result in a window of its own, or in the form's grids
        const QList<QWidget*> novas = Novas(antes);
        for (QWidget* r : novas)
            EXPECT_EQ(r->windowTitle(), form->windowTitle()) << caminho.toStdString();
        QList<QWidget*> resultados = novas;
        resultados.prepend(form);
        rodadas.insert(QString::fromUtf8(consulta->caption));
        int grades = 0, linhas = 0;
        for (QWidget* r : resultados) {
            r->resize(1280, 700);
            QApplication::processEvents();
            ConferirNomes(r, caminho, falhas);
            ConferirGrades(r, caminho, falhas, grades);
            for (QTableView* v : r->findChildren<QTableView*>())
                if (v->isVisible() && v->model())
                    linhas += v->model()->rowCount();
        }
        EXPECT_GT(linhas, 0) << caminho.toStdString() << "\n" << m_janelas.join(u'\n').toStdString();
        // the result printed: title, company and period of the run
        QAbstractButton* imprimir = nullptr;
        for (QWidget* r : resultados)
            if (QAbstractButton* b = Botao(r, QStringLiteral("Imprimir")))
                imprimir = b;   // the result window's before the form's
        if (imprimir) {
            ++impressos;
            m_gravador->Pedidos.clear();
            QTest::mouseClick(imprimir, Qt::LeftButton);
            ASSERT_EQ(m_gravador->Pedidos.size(), 1u) << caminho.toStdString();
            const TnPedidoRelatorio& p = m_gravador->Pedidos[0];
            EXPECT_EQ(p.definicao->titulo, form->windowTitle()) << caminho.toStdString();
            EXPECT_TRUE(p.empresa.startsWith(QStringLiteral("1 - "))) << p.empresa.toStdString();
            const bool comData = std::any_of(consulta->digitados.begin(), consulta->digitados.end(),
                                             [](const auto& d) { return QString::fromUtf8(d.first).startsWith(u"Data"); });
            EXPECT_EQ(p.periodo.isEmpty(), !comData) << caminho.toStdString();
            for (const TnColunaRelatorio& c : p.definicao->colunas)
                if (c.caption == c.campo && kNomeCru.match(c.caption).hasMatch())
                    falhas << caminho + QStringLiteral(" / impresso: nome da coluna ") + c.campo;
        }
        FecharJanelas();
    }
    EXPECT_GE(impressos, 3);
    EXPECT_EQ(rodadas.size(), std::size(kConsultas)) << QStringList(rodadas.values()).join(u',').toStdString();
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

// Every register of the menu: its grid by caption, amounts in pt-BR, codes whole; its "Relatórios"
// prints under the register's caption, never a template's name.
TEST_F(NomesNaTelaDemo, CadastrosComValoresEListagensComTitulo)
{
    QStringList falhas;
    int grades = 0, impressos = 0;
    for (const auto& [item, caminho] : Folhas()) {
        std::unique_ptr<TnDM> prototipo;
        if (!dynamic_cast<TnDMClientDataSet*>(Prototipo(item->data(0, Qt::UserRole).toString(), prototipo)))
            continue;
        prototipo.reset();
        for (QWidget* w : AbrirPelaArvore(item)) {
            ConferirNomes(w, caminho, falhas);
            ConferirGrades(w, caminho, falhas, grades);
            if (QAbstractButton* b = Botao(w, QStringLiteral("Relatórios"))) {
                m_gravador->Pedidos.clear();
                QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
                for (const TnPedidoRelatorio& p : m_gravador->Pedidos) {
                    ++impressos;
                    if (kClasse.match(p.definicao->titulo).hasMatch() || p.definicao->titulo.isEmpty())
                        falhas << caminho + QStringLiteral(": listagem \"") + p.definicao->titulo + u'"';
                }
            }
        }
        FecharJanelas();
    }
    EXPECT_GT(grades, 10);
    EXPECT_GT(impressos, 0);
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
}

} // namespace
