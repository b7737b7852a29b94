// Editors of a register's fields beyond their type: the control kind a field declares (the
// linked edit: the code, its lookup button and the description it names, as one control), a
// button inside the editor that runs the register's handler, and a text shown beside the editor
// that a callback composes from the row. Headless calls answer what the desktop draws.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>

class TField;
class TnClientDataSet;
class TnDMClientDataSet;

namespace Nutilform {

class TnForm;

// Control kinds of the host's field definitions (the numbers registers set).
enum class TnTipoControleCampo { Padrao = 0, EditLinkado = 5 };

// Text beside a field's editor for the row the dataset is on.
using TnTextoCampo = std::function<QString(TnClientDataSet& ds)>;

class TnEditoresCampo
{
public:
    explicit TnEditoresCampo(TnForm* form) : m_form(form) {}

    TnTipoControleCampo TipoControle(const QString& campo) const;
    void SetTipoControle(const QString& campo, TnTipoControleCampo tipo);
    // Fields with the linked edit (upper case).
    QStringList CamposLinkados() const;

    // Button inside the field's editor; `fn` runs when the user presses it.
    void SetBotao(const QString& campo, const QString& hint, std::function<void()> fn);
    bool TemBotao(const QString& campo) const { return m_botoes.contains(campo.toUpper()); }
    QString HintBotao(const QString& campo) const { return m_botoes.value(campo.toUpper()).hint; }
    // The press: runs the handler when the field has a button and its editor is enabled.
    bool ClicarBotao(const QString& campo);

    // Text composed by a callback, in place of the lookup's description.
    void SetOnTexto(const QString& campo, TnTextoCampo fn);
    bool TemTexto(const QString& campo) const { return m_textos.contains(campo.toUpper()); }
    // What the desktop shows beside the editor for the current row: the callback's text, else
    // the description the field's lookup gives for its value; empty without a row.
    QString Texto(const QString& campo) const;
    // The description the field's lookup gives for a value being typed (the linked edit).
    QString TextoDoValor(const QString& campo, const QVariant& valor) const;

private:
    struct Botao { QString hint; std::function<void()> fn; };
    TnDMClientDataSet* Cadastro() const;
    TnForm* m_form;
    QHash<QString, TnTipoControleCampo> m_tipos;
    QHash<QString, Botao> m_botoes;
    QHash<QString, TnTextoCampo> m_textos;
};

// Description a field's lookup gives for `valor` (its result field in the lookup's register,
// found by the lookup key); empty when null, not found or the register is missing.
QString TextoLookup(TnDMClientDataSet* cad, TField* campo, const QVariant& valor);

} // namespace Nutilform
