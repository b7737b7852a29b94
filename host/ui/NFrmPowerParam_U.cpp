// Process parameter form, run with progress and messages, and the result form.
#include "host/ui/NFrmPowerParam_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/ui/NControlesFormQt_U.h"
#include "host/ui/NDialogosQt_U.h"
#include "host/ui/NEstiloQt_U.h"
#include "host/ui/NFraMensagensQt_U.h"
#include "host/ui/NFraProgressoQt_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/NLookup_U.h"
#include "host/ui/NFrmConGridQt_U.h"
#include "host/ui/NFrmModelo_U.h"
#include "host/framework/NControleParametro_U.h"
#include "host/ui/NBarraStatusQt_U.h"
#include "host/framework/NFrmPowerParamCxGrid_U.h"
#include "host/framework/NGrade_U.h"
#include "host/ui/NFrmResultadoAbas_U.h"
#include "host/ui/NFrmResultadoGrid_U.h"
#include "host/ui/NPainelGrades_U.h"
#include "host/ui/Nutilui_U.h"

#include <QAction>
#include <QStatusBar>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

TnFrmPowerParam::TnFrmPowerParam(TnDMPowerParam* dm, QWidget* parent) : TnFrmVisual(dm, parent), m_proc(dm)
{
    Montar();
    // result forms read the texts of the controls (EdFindFieldControl), typed or not yet run
    m_leitor = Nutilform::InstalarLeitorControles(&m_proc->npqPowerParam, [this](const QString& alias, QString& texto) {
        const ControleParam* c = ControleDe(alias);
        if (!c)
            return false;
        texto = ValorControle(*c);
        return true;
    });
    m_alteradoAnterior = m_proc->npqPowerParam.OnAlterado;
    m_proc->npqPowerParam.OnAlterado = [this](TnParam* p) {
        if (m_alteradoAnterior)
            m_alteradoAnterior(p);
        if (m_carregando)
            return;
        if (ControleParam*  c = p ? ControleDe(p->Alias()) : nullptr)
            CarregarControle(*c);
        else
            for (ControleParam& x : m_controles)
                CarregarControle(x);
        AplicarEstados();
    };
    Nutilui::AjustarAoConteudo(this, m_grades->Vazio() ? QSize(680, 320) : QSize(960, 680));
}

TnFrmPowerParam::~TnFrmPowerParam()
{
    // an editor that loses the focus as the window goes writes nothing into the form being destroyed
    for (ControleParam& c : m_controles)
        QObject::disconnect(c.widget, nullptr, nullptr, nullptr);
    m_proc->npqPowerParam.OnAlterado = m_alteradoAnterior;
    Nutilform::RemoverLeitorControles(&m_proc->npqPowerParam, m_leitor);
    if (m_progresso)
        m_progresso->SetProgresso(nullptr);
    if (m_arvore)
        m_arvore->SetTree(nullptr);
    if (m_lista)
        m_lista->SetLista(nullptr);
    // its actions leave the process with it
    m_formDaGrade.reset();
    delete m_resultado;
    delete m_grades;
    // the pages' grids observe datasets of the process, which goes with this window
    delete m_paginasProcesso;
}

void TnFrmPowerParam::Montar()
{
    auto* lay = new QVBoxLayout(this);
    MontarBase(lay);
    // a form that hides the standard actions still offers the process's run, first
    TnAction* executar = Modelo()->FindAction(QStringLiteral("actExecutar"));
    if (executar && executar->Visible() && !AcaoQt(QStringLiteral("actExecutar"))) {
        QToolBar* barra = BarraFerramentas();
        const QList<QAction*> antes = barra->actions();
        QAction* q = CriarToolButton(executar->Name, executar->Caption, executar->Hint);
        if (!antes.isEmpty()) {
            barra->removeAction(q);
            barra->insertAction(antes.first(), q);
        }
    }
    if (QAction* q = AcaoQt(QStringLiteral("actExecutar"))) {
        disconnect(q, &QAction::triggered, nullptr, nullptr);
        connect(q, &QAction::triggered, this, [this] { Executar(); });
        q->setShortcut(QKeySequence(Qt::Key_F9));
    }
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("nScrollBoxParam"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto* corpo = new QWidget(area);
    corpo->setObjectName(QStringLiteral("npParametros"));
    auto* colunas = new QVBoxLayout(corpo);
    auto* form = new QFormLayout;
    colunas->addLayout(form);
    colunas->addStretch(1);
    m_formParametros = form;
    for (TnParam* p : m_proc->npqPowerParam.Params()) {
        ControleParam c = CriarControle(p, corpo);
        auto* campo = new QWidget(corpo);
        auto* caixa = new QVBoxLayout(campo);
        caixa->setContentsMargins(0, 0, 0, 0);
        caixa->setSpacing(1);
        if (c.descricao) {
            // linked edit: the code and what it names on one line
            auto* linha = new QHBoxLayout;
            linha->setSpacing(6);
            linha->addWidget(c.widget);
            linha->addWidget(c.descricao, 1);
            caixa->addLayout(linha);
        } else {
            caixa->addWidget(c.widget);
        }
        caixa->addWidget(c.erro);
        campo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        form->addRow(c.rotulo, campo);
        m_controles.push_back(c);
    }
    area->setWidget(corpo);
    // the parameters show whole up to a limit; longer lists scroll (the window grows to show
    // them whole where the screen allows), and so do rows wider than the screen
    area->setMinimumHeight(std::min(corpo->sizeHint().height() + 16, 260));
    QWidget* paginas = Nutilui::MontarPaginasProcesso(this, area);
    if (paginas != area)
        m_paginasProcesso = paginas;
    lay->addWidget(paginas, 2);
    if (auto* p = Modelo()->Find<Nutilform::TnPainel>(QStringLiteral("nScrollBoxParam")); p && !p->Visible())
        area->hide();
    m_grades = new TnPainelGrades(Modelo(), this);
    m_grades->setVisible(!m_grades->Vazio());
    lay->addWidget(m_grades, 4);
    // panels the model puts at the bottom (a totals bar) under the grids
    for (auto* painel : Modelo()->ControlesDe<Nutilform::TnPainel>())
        if (!painel->Parent() && Nutilform::Alinhamento(painel) == Nutilform::TnAlinhamento::Base) {
            QWidget* w = Nutilui::CriarPainelQt(this, painel, {}, this);
            if (const int altura = painel->Layout(QStringLiteral("height")).toInt(); altura > 0)
                w->setFixedHeight(altura);
            lay->addWidget(w);
        }
    m_progresso = new TnFraProgressoQt(this);
    m_progresso->hide();
    lay->addWidget(m_progresso);
    m_mensagens = new QTabWidget(this);
    m_mensagens->setObjectName(QStringLiteral("nPageMensagens"));
    m_arvore = new TnFraArvoreMensagem(m_mensagens);
    m_lista = new TnFraListaMensagemQt(m_mensagens);
    m_mensagens->addTab(m_arvore, QStringLiteral("Mensagens"));
    m_mensagens->addTab(m_lista, QStringLiteral("Lista"));
    m_arvore->SetTree(&m_proc->Tree());
    m_lista->SetLista(&m_proc->ListaMensagem());
    m_mensagens->setVisible(m_proc->MsgExibir() || m_proc->MsgTreeExibir());
    lay->addWidget(m_mensagens, 1);
    if (QWidget* status = Nutilui::CriarBarraStatus(Modelo(), this))
        lay->addWidget(status);
    for (ControleParam& c : m_controles)
        CarregarControle(c);
    AplicarEstados();
    // as wide as the rows with their captions as drawn (bold when required, styled as shown)
    ensurePolished();
    corpo->layout()->activate();
    const QScreen* tela = screen();
    const int larguraTela = tela ? tela->availableGeometry().width() - 80 : 1200;
    area->setMinimumWidth(std::min(corpo->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width()
                                       + 2 * area->frameWidth(),
                                   larguraTela));
}

TnFrmPowerParam::ControleParam TnFrmPowerParam::CriarControle(TnParam* p, QWidget* pai)
{
    ControleParam c;
    c.param = p;
    c.rotulo = new QLabel(p->Caption(true), pai);
    c.erro = new QLabel(pai);
    c.erro->setObjectName(QStringLiteral("err") + p->Alias());
    c.erro->setStyleSheet(QStringLiteral("color: #b00020"));
    c.erro->hide();
    const QString alias = p->Alias();
    auto gravar = [this, alias] {
        if (ControleParam*  x = ControleDe(alias))
            GravarControle(*x);
    };
    auto sair = [this, alias] {
        if (ControleParam*  x = ControleDe(alias)) {
            GravarControle(*x);
            try {
                x->param->Sair();
            } catch (const std::exception& e) {
                TratarErro(e);
            }
        }
    };
    QLineEdit* le = nullptr;
    // a plain parameter with items (its own or its dictionary entry's) is a choice among them
    const bool escolha = (p->Tipo() == TnTipoParam::Texto || p->Tipo() == TnTipoParam::Inteiro
                          || p->Tipo() == TnTipoParam::Numerico)
        && !p->Itens().isEmpty();
    switch (escolha ? TnTipoParam::Combo : p->Tipo()) {
    case TnTipoParam::Combo: {
        auto* cb = new QComboBox(pai);
        // as wide as its longest item from the start: the form is sized before it shows
        cb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (const auto& [desc, valor] : p->Itens())
            cb->addItem(desc, valor);
        connect(cb, &QComboBox::activated, this, gravar);
        c.widget = cb;
        break;
    }
    case TnTipoParam::SimNao: {
        auto* ck = new QCheckBox(pai);
        connect(ck, &QCheckBox::clicked, this, gravar);
        c.widget = ck;
        break;
    }
    case TnTipoParam::Memo: {
        auto* m = new QPlainTextEdit(pai);
        m->setMaximumHeight(80);
        connect(m, &QPlainTextEdit::textChanged, this, gravar);
        c.widget = m;
        break;
    }
    case TnTipoParam::CheckList: {
        auto* l = new QListWidget(pai);
        for (const auto& [desc, valor] : p->Itens()) {
            auto* item = new QListWidgetItem(desc, l);
            item->setData(Qt::UserRole, valor);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
        l->setMaximumHeight(100);
        connect(l, &QListWidget::itemChanged, this, gravar);
        c.widget = l;
        break;
    }
    case TnTipoParam::Data:
        le = Nutilui::CriarEditorData(pai);
        break;
    case TnTipoParam::ArquivoAbrir:
    case TnTipoParam::ArquivoSalvar:
    case TnTipoParam::Pasta:
    case TnTipoParam::LinkConsulta:
    case TnTipoParam::MultiSelecao:
        le = Nutilui::CriarEditorBusca(pai, [this, alias] {
            ControleParam*  x = ControleDe(alias);
            if (!x)
                return;
            TnParam* prm = x->param;
            auto* e = static_cast<QLineEdit*>(x->widget);
            const TnDefParam& d = prm->Def();
            QString valor;
            try {
                if (d.tipo == TnTipoParam::Pasta) {
                    valor = QFileDialog::getExistingDirectory(this, prm->Caption(), e->text());
                } else if (d.tipo == TnTipoParam::ArquivoAbrir || d.tipo == TnTipoParam::ArquivoSalvar) {
                    // the parameter's chooser, starting at the name typed; the name chosen becomes its value
                    GravarControle(*x);
                    prm->EscolherArquivo();
                    return;
                } else {
                    // the lookup's filter sees what was typed in the other parameters
                    GravarControle(*x);
                    const Nutilform::TnLookup lookup = Nutilform::TnLookup::DoParametro(m_proc, alias);
                    std::vector<QVariantMap> linhas;
                    if (TnFrmConGridQt::Escolher(lookup, linhas, this))
                        lookup.Aplicar(linhas);
                }
            } catch (const std::exception& ex) {
                TratarErro(ex);
                return;
            }
            if (valor.isEmpty())
                return;
            e->setText(valor);
            GravarControle(*x);
        });
        break;
    case TnTipoParam::SomenteLeitura:
        le = new QLineEdit(pai);
        le->setReadOnly(true);
        break;
    case TnTipoParam::Inteiro:
    case TnTipoParam::Numerico:
        le = new QLineEdit(pai);
        le->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TnTipoParam::Texto:
        le = new QLineEdit(pai);
        break;
    }
    if (le && p->EditLinkado()) {
        c.descricao = new QLabel(pai);
        c.descricao->setObjectName(QStringLiteral("lkp") + alias);
        c.descricao->setMinimumWidth(200);
        connect(le, &QLineEdit::textChanged, c.descricao, [this, alias](const QString& t) {
            if (ControleParam* x = ControleDe(alias); x && x->descricao)
                x->descricao->setText(x->param->TextoLinkado(t));
        });
    }
    if (le) {
        if (p->Def().tamanho > 0)
            le->setMaxLength(p->Def().tamanho);
        connect(le, &QLineEdit::textEdited, this, gravar);
        connect(le, &QLineEdit::editingFinished, this, sair);
        c.widget = le;
    }
    c.widget->setObjectName(QStringLiteral("edt") + alias);
    c.widget->setToolTip(p->Hint());
    c.rotulo->setBuddy(c.widget);
    return c;
}

TnFrmPowerParam::ControleParam*  TnFrmPowerParam::ControleDe(const QString& alias)
{
    for (ControleParam& c : m_controles)
        if (c.param->Alias().compare(alias, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const TnFrmPowerParam::ControleParam*  TnFrmPowerParam::ControleDe(const QString& alias) const
{
    return const_cast<TnFrmPowerParam*>(this)->ControleDe(alias);
}

QWidget* TnFrmPowerParam::Controle(const QString& alias) const
{
    const auto* c = ControleDe(alias);
    return c ? c->widget : nullptr;
}

QWidget* TnFrmPowerParam::WidgetDoFoco(Nutilform::TnAlvoFoco alvo, const QString& nome) const
{
    if (alvo == Nutilform::TnAlvoFoco::Parametro)
        return Controle(nome);
    return TnFrmVisual::WidgetDoFoco(alvo, nome);
}

QLabel* TnFrmPowerParam::RotuloErro(const QString& alias) const
{
    const auto* c = ControleDe(alias);
    return c ? c->erro : nullptr;
}

QString TnFrmPowerParam::ErroDoParametro(const QString& alias) const
{
    const auto* c = ControleDe(alias);
    return c && !c->erro->isHidden() ? c->erro->text() : QString();
}

QString TnFrmPowerParam::ValorControle(const ControleParam& c) const
{
    QString valor;
    if (auto* cb = qobject_cast<QComboBox*>(c.widget))
        // nothing chosen: the value stays as it was (a default outside the items)
        valor = cb->currentIndex() < 0 ? c.param->GetAsString() : cb->currentData().toString();
    else if (auto* ck = qobject_cast<QCheckBox*>(c.widget))
        valor = ck->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    else if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget))
        valor = m->toPlainText();
    else if (auto* l = qobject_cast<QListWidget*>(c.widget)) {
        QStringList v;
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->checkState() == Qt::Checked)
                v << l->item(i)->data(Qt::UserRole).toString();
        valor = v.join(QLatin1Char(';'));
    } else if (auto* le = qobject_cast<QLineEdit*>(c.widget))
        valor = c.param->Tipo() == TnTipoParam::SomenteLeitura ? c.param->GetAsString() : le->text();
    return valor;
}

void TnFrmPowerParam::GravarControle(ControleParam& c)
{
    if (m_carregando)
        return;
    const QString valor = ValorControle(c);
    if (valor == c.param->GetAsString())
        return;
    m_carregando = true;
    try {
        c.param->SetValue(valor);
    } catch (const std::exception& e) {
        m_carregando = false;
        TratarErro(e);
        return;
    }
    m_carregando = false;
    c.erro->hide();
    c.widget->setStyleSheet(QString());
    // rules of other parameters may have changed their values or states
    for (ControleParam& x : m_controles)
        if (&x != &c)
            CarregarControle(x);
    AplicarEstados();
}

void TnFrmPowerParam::CarregarControle(ControleParam& c)
{
    const bool antes = m_carregando;
    m_carregando = true;
    const QString v = c.param->GetAsString();
    if (auto* cb = qobject_cast<QComboBox*>(c.widget)) {
        const int i = cb->findData(v);
        cb->setCurrentIndex(i);
    } else if (auto* ck = qobject_cast<QCheckBox*>(c.widget)) {
        ck->setChecked(c.param->GetAsBoolean());
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(c.widget)) {
        if (m->toPlainText() != v)
            m->setPlainText(v);
    } else if (auto* l = qobject_cast<QListWidget*>(c.widget)) {
        const QStringList marcados = v.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(marcados.contains(l->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    } else if (auto* le = qobject_cast<QLineEdit*>(c.widget)) {
        const QString t = c.param->Tipo() == TnTipoParam::SomenteLeitura ? c.param->TextoExibicao() : v;
        if (le->text() != t)
            le->setText(t);
    }
    m_carregando = antes;
}

void TnFrmPowerParam::AplicarEstados()
{
    // font colours the process gives its parameters (host colour numbers 0xBBGGRR)
    const auto* area = Modelo() ? Modelo()->Find<Nutilform::TnPainel>(QStringLiteral("nScrollBoxParam")) : nullptr;
    const QVariantMap cores = area ? area->Layout(QStringLiteral("CoresParametros")).toMap() : QVariantMap();
    for (ControleParam& c : m_controles) {
        m_formParametros->setRowVisible(c.rotulo, c.param->Visivel());
        c.widget->setEnabled(c.param->Habilitado() && !m_executando);
        Nutilui::AplicarEstilo(c.widget, c.param->Estilo());
        Nutilui::AplicarCorFonteQt(c.widget, cores.value(c.param->Alias()));
        QFont f = c.rotulo->font();
        f.setBold(c.param->Requerido());
        c.rotulo->setFont(f);
    }
}

bool TnFrmPowerParam::DigitarParametro(const QString& alias, const QString& valor)
{
    ControleParam*  c = ControleDe(alias);
    if (!c || !c->widget->isEnabled())
        return false;
    if (auto* cb = qobject_cast<QComboBox*>(c->widget)) {
        int i = cb->findText(valor);
        if (i < 0)
            i = cb->findData(valor);
        if (i < 0)
            return false;
        cb->setCurrentIndex(i);
    } else if (auto* ck = qobject_cast<QCheckBox*>(c->widget)) {
        ck->setChecked(valor == QLatin1String("1") || valor.compare(QStringLiteral("Sim"), Qt::CaseInsensitive) == 0);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(c->widget)) {
        m->setPlainText(valor);
    } else if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        const QStringList v = valor.split(QLatin1Char(';'));
        for (int i = 0; i < l->count(); ++i)
            l->item(i)->setCheckState(v.contains(l->item(i)->data(Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
    } else if (auto* le = qobject_cast<QLineEdit*>(c->widget)) {
        le->setText(valor);
    }
    GravarControle(*c);
    return true;
}

void TnFrmPowerParam::AntesAcao()
{
    for (ControleParam& c : m_controles)
        GravarControle(c);
}

void TnFrmPowerParam::MostrarErroParam(const QString& alias, const QString& mensagem)
{
    ControleParam*  c = ControleDe(alias);
    if (!c) {
        nMessageDlg(mensagem, TnTipoDlg::Aviso);
        return;
    }
    c->erro->setText(mensagem);
    c->erro->show();
    c->widget->setStyleSheet(QStringLiteral("border: 1px solid #b00020"));
    c->widget->setFocus();
}

void TnFrmPowerParam::LimparErros()
{
    for (ControleParam& c : m_controles) {
        c.erro->hide();
        c.widget->setStyleSheet(QString());
    }
}

void TnFrmPowerParam::TratarErro(const std::exception& e)
{
    if (const auto* p = dynamic_cast<const EnParam*>(&e)) {
        MostrarErroParam(p->Parametro(), p->Message());
        return;
    }
    TnFrmVisual::TratarErro(e);
}

bool TnFrmPowerParam::Executar()
{
    if (m_executando)
        return false;
    LimparErros();
    // the last result form reads objects the run is about to replace, unless it follows runs
    if (!ResultadoSegueExecucoes())
        delete m_resultado;
    TnFraProgresso* progresso = m_proc->Progresso() ? m_proc->Progresso() : m_proc->CriarProgresso(m_proc);
    progresso->SetCancelado(false);
    m_progresso->SetProgresso(progresso);
    m_progresso->BotaoCancelar()->setEnabled(true);
    m_progresso->show();
    m_executando = true;
    AplicarEstados();
    if (QAction* q = AcaoQt(QStringLiteral("actExecutar")))
        q->setEnabled(false);
    const bool ok = ExecutarAcao(QStringLiteral("actExecutar"));
    m_executando = false;
    m_progresso->hide();
    AplicarEstados();
    AtualizarAcoes();
    const bool temMensagens = m_proc->Tree().Count() > 0 || m_proc->ListaMensagem().Count() > 0;
    m_mensagens->setVisible(temMensagens || m_proc->MsgExibir() || m_proc->MsgTreeExibir());
    if (m_proc->ListaMensagem().Count() > 0 && m_proc->Tree().Count() == 0)
        m_mensagens->setCurrentWidget(m_lista);
    if (!ok)
        return false;
    SetConfirmado(true);
    MostrarResultado();
    return true;
}

void TnFrmPowerParam::ModeloMudou(Nutilform::TnControleForm* controle)
{
    TnFrmVisual::ModeloMudou(controle);
    if (dynamic_cast<Nutilform::TnRotulo*>(controle))
        Nutilui::AtualizarRotulosQt(Modelo(), this);
}

bool TnFrmPowerParam::ResultadoSegueExecucoes() const
{
    auto* modelo = dynamic_cast<TnFrmModelo*>(m_resultado.data());
    return modelo && dynamic_cast<TnFrmPowerParamCxGrid*>(modelo->DM());
}

bool TnFrmPowerParam::GradeDaJanela(TnDM* form) const
{
    auto* f = dynamic_cast<TnFrmPowerParamCxGrid*>(form);
    TnClientDataSet* ds = f ? Nutilform::DataSetDoNome(m_proc, QStringLiteral("dataset")) : nullptr;
    if (!ds || !m_grades->Edita(ds))
        return false;
    if (!f->Form())
        f->CriarForm();
    const std::vector<TnGerentecxGrid*> abas = f->Gerente()->AbasVisiveis();
    return f->ViewPrincipal() && f->ViewPrincipal()->DataSet() == ds && abas.size() == 1 && abas.front() == f->ViewPrincipal();
}

void TnFrmPowerParam::MostrarResultado()
{
    // a result form with a grid manager took the run through the process's action
    if (ResultadoSegueExecucoes()) {
        m_resultado->show();
        m_resultado->raise();
        return;
    }
    // the form of this window's own grid follows the runs through its actions
    if (m_formDaGrade)
        return;
    const QString classe = m_proc->GetFormClass();
    // a form class the process holds as a component draws on this window: no result window
    if (!classe.isEmpty() && m_proc->FindComponent(classe))
        return;
    QWidget* w = classe.isEmpty() ? nullptr : Nutilui::CriarFormPorNome(classe, m_proc, this);
    if (!w && !classe.isEmpty() && Nutilform::ClasseRegistrada(classe)) {
        // a form class: its model rendered over the process's results
        try {
            std::unique_ptr<TnDM> form(Nutilform::CriarDMNovo(classe, m_proc));
            if (form && GradeDaJanela(form.get())) {
                m_formDaGrade = std::move(form);
                return;
            }
            if (form)
                w = new TnFrmModelo(form.release(), this, true);
        } catch (const std::exception& e) {
            TratarErro(e);
            return;
        }
    }
    if (!w && !classe.isEmpty())
        qWarning("Formulário de resultado \"%s\" não registrado: usando a grade padrão.", qUtf8Printable(classe));
    // datasets the form's grids show get no window or tab
    TnClientDataSet* ds = m_grades->Mostra(m_proc->nClientDataSet.get()) ? nullptr : m_proc->nClientDataSet.get();
    const std::vector<TnClientDataSet*> omitidos = m_grades->DataSets();
    size_t conjuntos = 0;
    for (const auto& c : Nutilresultado::Conjuntos(*m_proc))
        conjuntos += m_grades->Mostra(c.ds) ? 0 : 1;
    if (!w && conjuntos > 1)
        w = new TnFrmResultadoAbas(m_proc, windowTitle(), this, omitidos);
    if (!w && ds && ds->Active() && (!classe.isEmpty() || ds->RecordCount() > 0))
        w = new TnFrmResultadoGrid(ds, windowTitle(), this);
    if (!w)
        return;
    w->setWindowFlag(Qt::Window);
    m_resultado = w;
    w->show();
}

void TnFrmPowerParam::reject()
{
    if (m_executando) {
        if (TnFraProgresso* p = m_proc->Progresso())
            p->btnCancelarClick();
        return;
    }
    if (!m_fechando && !PodeFecharModelo())
        return;
    TnFrmVisual::reject();
}

bool TnFrmPowerParam::PodeFecharModelo()
{
    // a row typed in one of the form's grids and not yet posted: the user decides first
    for (TnClientDataSet* ds : m_grades->DataSets()) {
        if (!ds || (ds->State() != dsInsert && ds->State() != dsEdit) || !ds->Modified())
            continue;
        if (nMessageDlg(QStringLiteral("Existem alterações pendentes. Deseja descartá-las e fechar?"), TnTipoDlg::Confirmacao,
                        {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
            != 0)
            return false;
        ds->Cancel();
    }
    try {
        return !Modelo() || Modelo()->Eventos().PodeFechar();
    } catch (const std::exception& e) {
        TratarErro(e);
        return false;
    }
}

void TnFrmPowerParam::closeEvent(QCloseEvent* e)
{
    // the run holds this form and its process: it stops first
    if (m_executando) {
        if (TnFraProgresso* p = m_proc->Progresso())
            p->btnCancelarClick();
        e->ignore();
        return;
    }
    if (!PodeFecharModelo()) {
        e->ignore();
        return;
    }
    m_fechando = true;
    TnFrmVisual::closeEvent(e);
    m_fechando = false;
}
