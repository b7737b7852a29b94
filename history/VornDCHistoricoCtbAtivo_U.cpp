// Consultation of active standard entry descriptions.
#include "history/VornDCHistoricoCtbAtivo_U.h"

// Keeps what the parent constructor set and replaces only the menu caption and the select, whose
// condition drops inactive rows in the database.
TVornDCHistoricoCtbAtivo::TVornDCHistoricoCtbAtivo()
{
    Descricao.select = QStringLiteral("select t_t.CODIGOHISTCTB, t_t.DESCRHISTCTB, t_t.CODIGOGRUPOHISTCTB, t_t.STATUS "
                                      "from HISTORICOCTB t_t where t_t.STATUS = 0");
    Descricao.menu.caption = QStringLiteral("Históricos Contábeis Ativos");
}
