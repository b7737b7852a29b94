// Widget realisation of the host dialogs: questions with the caller's captions (the
// chosen caption's index comes back), input, messages, memo and file pickers. The
// desktop program installs it with SetDialogos.
#pragma once

#include "host/framework/NDialogos_U.h"

#include <functional>

class QWidget;
class QDialog;

class TnDialogosQt : public IDialogos
{
public:
    int MessageDlg(const QString& texto, TnTipoDlg tipo, const QStringList& captions, int padrao) override;
    bool InputQuery(const QString& titulo, const QString& prompt, QString& valor) override;
    void ShowMessage(const QString& texto) override;
    void ShowDialogMemo(const QString& titulo, const QString& texto) override;
    QString SelecionarArquivo(const QString& filtro, const QString& extensao, const QString& titulo, bool salvar) override;
    // Qt's own file dialog (not the platform's), with the starting name selected.
    QString EscolherArquivo(const TnEscolhaArquivo& e) override;
    // The consultation grid's dialog over the dataset (TnFrmConGridQt::EscolherLinha).
    int EscolherLinha(const TnEscolhaLinha& e) override;

    // Title of the question boxes (the program's title).
    static void SetTitulo(const QString& titulo);
    static QString Titulo();
    // Called with every dialog just before it runs (tests answer it from here).
    static void SetAoExibir(std::function<void(QDialog*)> fn);
    static void AoExibir(QDialog* d);
};

namespace Nutilui {
// Parent for dialogs: the active modal window, else the active window.
QWidget* JanelaAtiva();
// "Filter=Arquivos texto (*.txt);DefaulExt=txt" or a plain Qt filter, to a Qt filter.
QString FiltroQt(const QString& filtro, const QString& extensao);
// Shows an exception as the host does (EAbort stays silent); EnField/EnParam messages as warnings.
void MostrarErro(const std::exception& e, QWidget* parent = nullptr);
} // namespace Nutilui
