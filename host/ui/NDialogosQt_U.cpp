// Host dialogs over QMessageBox, QInputDialog and QFileDialog.
#include "host/ui/NDialogosQt_U.h"

#include "host/core/Excecoes.h"
#include "host/ui/NFrmConGridQt_U.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Runs the host's modal dialogs on Qt widgets and turns their outcome into plain values: a caption
// index, a text or a file path. The title and the display hook live in function-local statics,
// shared by all instances and created on first use. Dialogs built here take JanelaAtiva as parent,
// or the caller's widget for errors, and pass through AoExibir right before exec, so the hook sees
// them complete. File pickers first run their filter through FiltroQt, which accepts the host's
// notations as well as Qt's.
QString& TituloDialogos()
{
    static QString t = QStringLiteral("Vorn");
    return t;
}
std::function<void(QDialog*)>& GanchoExibir()
{
    // Empty until SetAoExibir is called, and AoExibir then does nothing.
    static std::function<void(QDialog*)> fn;
    return fn;
}
QMessageBox::Icon IconeDo(TnTipoDlg tipo)
{
    switch (tipo) {
    case TnTipoDlg::Confirmacao:
    case TnTipoDlg::Pergunta: return QMessageBox::Question;
    case TnTipoDlg::Aviso: return QMessageBox::Warning;
    case TnTipoDlg::Erro: return QMessageBox::Critical;
    case TnTipoDlg::Informacao: break;
    }
    return QMessageBox::Information;
}
} // namespace

void TnDialogosQt::SetTitulo(const QString& titulo) { TituloDialogos() = titulo; }
QString TnDialogosQt::Titulo() { return TituloDialogos(); }
void TnDialogosQt::SetAoExibir(std::function<void(QDialog*)> fn) { GanchoExibir() = std::move(fn); }
void TnDialogosQt::AoExibir(QDialog* d)
{
    if (GanchoExibir())
        GanchoExibir()(d);
}

// Builds one button per caption and answers with the index of the one clicked: with "Sim" and
// "Não", Sim gives 0 and Não or Escape gives 1. If no button of the list was clicked, the last
// index comes back, or -1 when the list is empty. A `padrao` outside the list sets no default
// button.
int TnDialogosQt::MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions, int padrao)
{
    const QStringList lista = captions.isEmpty() ? CaptionsPadrao(tipo) : captions;
    QMessageBox box(IconeDo(tipo), Titulo(), texto, QMessageBox::NoButton, Nutilui::JanelaAtiva());
    std::vector<QAbstractButton*> botoes;
    for (int i = 0; i < lista.size(); ++i) {
        QPushButton* b = box.addButton(lista[i], QMessageBox::ActionRole);
        // The name carries the caption's index, so a hook can find a button without knowing its
        // text.
        b->setObjectName(QStringLiteral("btnDlg%1").arg(i));
        botoes.push_back(b);
        if (i == padrao)
            box.setDefaultButton(b);
    }
    // Escape answers the last caption ("Não", "Cancelar")
    if (!botoes.empty())
        box.setEscapeButton(botoes.back());
    AoExibir(&box);
    box.exec();
    for (size_t i = 0; i < botoes.size(); ++i)
        if (box.clickedButton() == botoes[i])
            return int(i);
    return lista.isEmpty() ? -1 : int(lista.size()) - 1;
}

bool TnDialogosQt::InputQuery(const QString& titulo, const QString& prompt, QString& valor)
{
    QInputDialog dlg(Nutilui::JanelaAtiva());
    dlg.setWindowTitle(titulo);
    dlg.setLabelText(prompt);
    dlg.setTextValue(valor);
    AoExibir(&dlg);
    // On cancel `valor` keeps what the caller passed in.
    if (dlg.exec() != QDialog::Accepted)
        return false;
    valor = dlg.textValue();
    return true;
}

void TnDialogosQt::ShowMessage(const QString& texto) { MessageDlg(texto, TnTipoDlg::Informacao, {QStringLiteral("OK")}, 0); }

void TnDialogosQt::ShowDialogMemo(const QString& titulo, const QString& texto)
{
    QDialog dlg(Nutilui::JanelaAtiva());
    dlg.setWindowTitle(titulo);
    auto* lay = new QVBoxLayout(&dlg);
    auto* memo = new QPlainTextEdit(texto, &dlg);
    memo->setReadOnly(true);
    lay->addWidget(memo);
    auto* bb = new QDialogButtonBox(QDialogButtonBox::Ok, &dlg);
    QObject::connect(bb, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    lay->addWidget(bb);
    dlg.resize(560, 380);
    AoExibir(&dlg);
    dlg.exec();
}

QString TnDialogosQt::SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo, bool salvar)
{
    return EscolherArquivo({titulo, filtro, extensao, QString(), salvar});
}

QString TnDialogosQt::EscolherArquivo(const TnEscolhaArquivo& e)
{
    // Qt's own dialog: the same on every desktop, and open to the tests offscreen
    QFileDialog dlg(Nutilui::JanelaAtiva(), e.titulo);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // `padrao` is either an extension such as "txt", which becomes the default suffix, or a mask
    // such as "*.txt;*.csv", which picks the filter shown first. A mask is kept from FiltroQt,
    // which would put another "*." before it.
    const bool padraoEhMascara = e.padrao.contains(QLatin1Char('*'));
    const QString filtro = Nutilui::FiltroQt(e.filtro, padraoEhMascara ? QString() : e.padrao);
    dlg.setNameFilter(filtro);
    if (padraoEhMascara) {
        // FiltroQt separates the patterns of host pairs with spaces, so "*.txt;*.csv" must become
        // "*.txt *.csv" to match a filter ending in "(*.txt *.csv)". If several match, the last
        // one stays selected.
        const QString mascaras = QString(e.padrao).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        for (const QString& f : filtro.split(QStringLiteral(";;")))
            if (f.endsWith(QLatin1Char('(') + mascaras + QLatin1Char(')')))
                dlg.selectNameFilter(f);
    }
    dlg.setAcceptMode(e.salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dlg.setFileMode(e.salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!e.padrao.isEmpty() && !padraoEhMascara)
        dlg.setDefaultSuffix(e.padrao);
    if (!e.nomeInicial.trimmed().isEmpty())
        dlg.selectFile(e.nomeInicial.trimmed());
    AoExibir(&dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return QString();
    return dlg.selectedFiles().first();
}

int TnDialogosQt::EscolherLinha(const TnEscolhaLinha& e) { return TnFrmConGridQt::EscolherLinha(e, Nutilui::JanelaAtiva()); }

namespace Nutilui {

QWidget* JanelaAtiva()
{
    // A dialog opened from another dialog must belong to that one, so the modal window comes
    // first. Null when the application has no active window.
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// Reduces three notations to Qt's: keyed text, pairs split by bars, and a Qt filter, which passes
// unchanged. "Filter=Texto|*.txt;DefaulExt=txt" first yields "Texto|*.txt" and then "Texto
// (*.txt)". The extension only shapes the result when no filter text is left.
QString FiltroQt(const QString& filtro, const QString& extensao)
{
    QString f = filtro;
    QString ext = extensao;
    if (filtro.contains(QStringLiteral("Filter="), Qt::CaseInsensitive)) {
        f.clear();
        for (const QString& parte : filtro.split(QLatin1Char(';'))) {
            const QString chave = parte.section(QLatin1Char('='), 0, 0).trimmed();
            const QString valor = parte.section(QLatin1Char('='), 1);
            // The caller's extension wins over the one in the text, and the key is matched exactly
            // as spelled here, apart from case.
            if (chave.compare(QStringLiteral("Filter"), Qt::CaseInsensitive) == 0)
                f = valor;
            else if (chave.compare(QStringLiteral("DefaulExt"), Qt::CaseInsensitive) == 0 && ext.isEmpty())
                ext = valor;
        }
    }
    // "Texto|*.txt|Todos|*.*" pairs
    if (f.contains(QLatin1Char('|'))) {
        const QStringList p = f.split(QLatin1Char('|'));
        QStringList saida;
        // A last piece without a partner is dropped.
        for (int i = 0; i + 1 < p.size(); i += 2) {
            // a description that names its patterns ("Texto(*.txt;*.csv)") shows them once
            QString descricao = p[i].trimmed();
            // Cuts only a closing parenthesis group that holds an asterisk: "Texto(*.txt)" becomes
            // "Texto", while "Notas (2)" stays whole.
            const qsizetype abre = descricao.lastIndexOf(QLatin1Char('('));
            if (descricao.endsWith(QLatin1Char(')')) && abre > 0 && descricao.indexOf(QLatin1Char('*'), abre) > 0)
                descricao = descricao.left(abre).trimmed();
            saida << QStringLiteral("%1 (%2)").arg(descricao, QString(p[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
        }
        f = saida.join(QStringLiteral(";;"));
    }
    // With "xml" this gives "Arquivos xml (*.xml)" followed by the entry for all files.
    if (f.isEmpty())
        f = ext.isEmpty() ? QStringLiteral("Todos os arquivos (*)")
                          : QStringLiteral("Arquivos %1 (*.%1);;Todos os arquivos (*)").arg(ext);
    return f;
}

void MostrarErro(const std::exception& e, QWidget* parent)
{
    if (dynamic_cast<const EAbort*>(&e))
        return;
    // The host's own exceptions carry their text as a QString; for others what() is read as UTF-8.
    const auto* ex = dynamic_cast<const Exception*>(&e);
    const QString texto = ex ? ex->Message() : QString::fromUtf8(e.what());
    QMessageBox box(QMessageBox::Warning, TnDialogosQt::Titulo(), texto, QMessageBox::Ok,
                    parent ? parent : JanelaAtiva());
    TnDialogosQt::AoExibir(&box);
    box.exec();
}

} // namespace Nutilui
