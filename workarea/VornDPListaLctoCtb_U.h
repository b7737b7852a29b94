// The journal entries of one company on one day, narrowed to a branch, batch, user or
// transaction, with their number, debit and credit totals and difference: where the debit/credit
// difference checks send the user to open and correct the entries of an unbalanced day.
#pragma once

#include "host/core/Decimal.h"
#include "host/framework/NDMPowerParamGrid_U.h"
#include "host/framework/Nutilform_U.h"

#include <QJsonObject>

class TnActAbrirCadastro;

class TVornDPListaLctoCtb : public TnDMPowerParamcxGrid
{
public:
    static inline const QString kClasse = QStringLiteral("TVornDPListaLctoCtb");
    // The filter that leaves the entries with one side only.
    static inline const QString kFiltroUmLado = QStringLiteral(" CONTACTBDEB is null  or CONTACTBCRED is null");

    TVornDPListaLctoCtb();
    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // The list runs at once, so that a caller's form opens filled; the instance the menu action
    // opens (no suffix: every caller gives its own) waits for "Atualizar lançamentos".
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarCxGrid(Nutilform::TnGrade* grade) override;
    void Executar() override;

    // The entry register on the current row; its values written back into the row.
    void nActAbrirLctCtbExecute();
    // The filter button ("Filtrar Lcto", down when the form opens): down, only the one-sided
    // entries show.
    void actFiltrarLctos();
    bool FiltroLigado() const { return FFiltro; }
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void KeyDownPersonalizado(Nutilform::TnGrade* grade, int& tecla, int shift) override;

    // Every parameter set to a single space.
    void LimparListaParam();
    // {"Historico": the history text of the description and complement}.
    static QJsonObject PegarHistorico(const QString& descricao, const QString& complemento);

    TnpqPowerParam npqPowerParamTotal;
    TnActAbrirCadastro* nActAbrirLctCtb = nullptr;
    Decimal FTotalDebito, FTotalCredito;

    // The text the run says when the login names no user.
    static QString LoginSemUsuario(const QString& login);

private:
    struct Filtro
    {
        int empresa = 0, estab = 0, lote = 0, usuario = 0;
        qint64 transacao = 0;
        QString login;
        QDate data;
    };
    Filtro LerParametros();
    // The user of the login: by name; else the code a whole number names (the user-difference
    // check hands over its row's user code); 0 when neither.
    static int UsuarioDoLogin(const QString& login);
    void CopiarLinha(TnClientDataSet& origem);
    void nClientDataSetCalcFields();
    bool FFiltro = false;   // the filter button's state
};
