// Scroll-box dialog: a modal window of a given size with one field control per field of a
// dataset's current row, OK and Cancel. Typing writes into the row (put in edit); the
// caller decides what a cancel undoes. The desktop draws it; headless, a handler installed
// by a test may type and confirm, else the dialog answers "not confirmed".
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TnClientDataSet;

class TnFrmDlgScrollBox
{
public:
    TnFrmDlgScrollBox(TnClientDataSet* ds, const QString& caption, int largura = 700, int altura = 260);

    TnClientDataSet* DataSet() const { return m_ds; }
    QString Caption() const { return m_caption; }
    int Largura() const { return m_largura; }
    int Altura() const { return m_altura; }

    // Field controls, in order; a read-only one shows the value without typing.
    void AddCampo(const QString& campo, bool somenteLeitura = false);
    QStringList Campos() const;
    bool SomenteLeitura(const QString& campo) const;
    void SetSomenteLeitura(const QString& campo, bool v);
    // Text a field's control shows (display text of the current row).
    QString Texto(const QString& campo) const;
    // The user types into a field's control: the row goes into edit and takes the text.
    void Digitar(const QString& campo, const QString& texto);
    // Text shown beside a field's control (a description the caller fills).
    void SetDescricao(const QString& campo, const QString& texto);
    QString Descricao(const QString& campo) const;
    // Button beside a field's control (a lookup): runs `fn` when pressed.
    void SetBotao(const QString& campo, std::function<void()> fn);
    bool TemBotao(const QString& campo) const;
    void PressionarBotao(const QString& campo);

    // The field whose control has the focus when the dialog opens (empty: the first).
    void SetCampoFoco(const QString& campo) { m_campoFoco = campo; }
    QString CampoFoco() const { return m_campoFoco; }
    // After a field was typed or its button pressed (the field's name): the dialog's own
    // controls follow it (a description shown again).
    std::function<void(const QString& campo)> OnCampoAlterado;

    void Confirmar() { m_confirmado = true; }
    void Cancelar() { m_confirmado = false; }
    bool Confirmado() const { return m_confirmado; }

    // Shows the dialog modally through the installed displayer; true when confirmed.
    bool ShowModal();

    using TnExibidor = std::function<bool(TnFrmDlgScrollBox&)>;
    // Desktop front end (or a test handler); answers the previous one.
    static TnExibidor SetExibidor(TnExibidor fn);

private:
    struct Campo
    {
        QString nome;
        bool somenteLeitura = false;
        QString descricao;
        std::function<void()> botao;
    };
    Campo* Achar(const QString& campo);
    const Campo* Achar(const QString& campo) const;
    TnClientDataSet* m_ds;
    QString m_caption;
    int m_largura;
    int m_altura;
    std::vector<Campo> m_campos;
    QString m_campoFoco;
    bool m_confirmado = false;
};
