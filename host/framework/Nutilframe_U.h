// Field controls of a scroll-box dialog made by the host from the fields' kinds: a field with a
// register lookup gets a link control (the lookup button, narrowed by a filter handler), an
// entry complement the description control (the standard description shown beside what is
// typed), any other field a plain control; and their alignment.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TnFrmDlgScrollBox;

// A labelled control of one field in the dialog's scroll box.
class TnFraCtrlDB
{
public:
    TnFraCtrlDB(TnFrmDlgScrollBox& caixa, const QString& campo);
    virtual ~TnFraCtrlDB() = default;

    QString Campo() const { return m_campo; }
    TnFrmDlgScrollBox& Caixa() const { return m_caixa; }
    // Place in the scroll box (AlinharControlsFraFields): top and the editors' left edge.
    int Topo = 0;
    int Esquerda = 0;
    // The dialog opens with the focus here.
    void Focar();

private:
    TnFrmDlgScrollBox& m_caixa;
    QString m_campo;
};

// Link control: the field's code with the button of its register's lookup. The filter handler
// may narrow the rows the lookup offers (the text it gets is the lookup's own restriction).
class TnFraCtrlDBLink : public TnFraCtrlDB
{
public:
    TnFraCtrlDBLink(TnFrmDlgScrollBox& caixa, const QString& campo, const QString& classe, const QString& campoChave);

    QString Classe() const { return m_classe; }
    QString CampoChave() const { return m_campoChave; }
    std::function<void(TnFraCtrlDBLink& controle, QString& filtro)> OnFiltro;
    // The dataset filter the lookup is opened with.
    QString Filtro();
    // The button: the lookup over Filtro(); the chosen key goes into the field (the row into
    // edit). False when nothing was chosen.
    bool Pesquisar();

private:
    QString m_classe;
    QString m_campoChave;
};

// Description control of an entry complement: what is typed, with the standard description
// shown beside it. The description request handler answers the description of the row's
// standard description.
class TnFraCtrlDBHistorio : public TnFraCtrlDB
{
public:
    using TnFraCtrlDB::TnFraCtrlDB;

    void SetHistorio(const QString& texto);
    QString Historio() const;
    std::function<void(TnFraCtrlDBHistorio& controle, QString& historio)> OnPedirHistorio;
    // Asks the handler and shows its answer (nothing without a handler).
    void PedirHistorio();
};

namespace Nutilframe {

using TnControlsFraFields = std::vector<std::unique_ptr<TnFraCtrlDB>>;

// One control per field of the dialog's dataset, in order, of the kind the field asks for:
// a register lookup (TLookupCadastro) a link control, a complement (COMPLHIST) the description
// control, else a plain one. Unknown fields are skipped.
TnControlsFraFields CriarControlsFraFields(TnFrmDlgScrollBox& caixa, const QStringList& campos);
// One under another, their editors on one left edge past the longest caption.
void AlinharControlsFraFields(TnControlsFraFields& controles);
// The control of a field (nullptr when none).
TnFraCtrlDB* ControleDoCampo(const TnControlsFraFields& controles, const QString& campo);

} // namespace Nutilframe
