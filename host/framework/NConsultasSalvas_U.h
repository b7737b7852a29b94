// The users' saved custom queries (table CONSULTAPERSONALIZADA): a title, the action kind that
// runs them, the menu category they show under and their definition; each one becomes a menu
// action when the menu is built. Design: host/docs/consultas-personalizadas.md.
#pragma once

#include "host/framework/NAction_U.h"
#include "host/framework/NConstrutorConsultaPersonalizada_U.h"

#include <optional>
#include <vector>

// A saved query: its caption, the action kind that runs it, its category and its definition.
struct TnConsultaSalva
{
    int codigo = 0;
    QString caption;
    int tipoAcao = 8;
    QString categoria;
    TnDefConsultaPersonalizada definicao;
};

namespace Nconsultasalva {

// The definition as stored: each table by its register class, group, side tag, caption, alias
// and offered columns; the chosen columns; the filters with their values.
QString DefinicaoJson(const TnDefConsultaPersonalizada& def);
// The stored definition back: each table made again from its register class (physical table,
// key, links and columns are the class's; the offered columns only those it still has); an
// alias that is not a plain name or a class that is not there throws Exception.
TnDefConsultaPersonalizada DefinicaoDeJson(const QString& json);

// Saves the query under its caption (a query of the same caption is replaced) in one
// transaction; answers its code.
int Salvar(const TnConsultaSalva& consulta);
// The saved queries by caption (their definitions not read).
std::vector<TnConsultaSalva> Listar();
// The saved query of that code or caption (nothing when there is none).
std::optional<TnConsultaSalva> Ler(int codigo);
std::optional<TnConsultaSalva> Ler(const QString& caption);

// One menu action per saved query whose kind has a class: named "actConsultaPersonalizada" +
// code, under its category, Tag the kind, Classe the kind's class, run by `onExecute`. Without a
// connection or the table nothing is added.
void GerarAcoes(TnActionList& lista, const TnNotifyAction& onExecute = {});
// The session menu's saved-query actions made again (after a save), run as the menu's others.
void AtualizarAcoesMenu();
// The code of the saved query an action opens (0: not one).
int CodigoDaAcao(const TnAction& acao);

} // namespace Nconsultasalva
