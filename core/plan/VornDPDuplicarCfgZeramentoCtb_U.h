// Copy of one company's closing configuration (CFGZERAMENTOCTB, the counterpart account and
// histories of the year-end closing) to other companies, each destination only when it can use
// the counterpart account; a destination's old row is replaced in one transaction.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QString>

class TVornDPDuplicarCfgZeramentoCtb : public TnDMPowerParam
{
public:
    TVornDPDuplicarCfgZeramentoCtb();

    void Executar() override;

private:
    struct TEmpresa
    {
        int codigo = 0;
        QString nome;
    };

    // The origin's code, refused when invalid or without configuration.
    int LerOrigem();
    // The destination companies; false when the user declined the whole list.
    bool LerDestinos(std::vector<TEmpresa>& destinos);
    // Insert of the origin's row under the destination's code, from the engine's column list.
    QString MontarInsertSelect();
    // The counterpart account can be used by the destination; else the refusal under `no`.
    bool ContraPartidaValida(int destino, TnNoMensagem no);
    void Duplicar(const TEmpresa& destino, TnNoMensagem no);

    int FOrigem = 0;
    qint64 FContraPartida = 0;
    QString FInsertSelect;
};
