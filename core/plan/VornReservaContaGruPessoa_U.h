// Reservation of the person accounts of a new client/supplier group: every person of the
// person register gets one client and one supplier account number inside the group's ranges,
// in person order; the branches of one company (same first 10 characters of the federal
// registration) share their numbers.
#pragma once

#include <QtGlobal>

class TnDMConexao;
class TnFraProgresso;

// The ranges of a group, as GRUPESSOA holds them.
struct TGruPessoaIntervalos
{
    int grupo = 0;                  // CODIGOGRUPESSOA
    qint64 cliIni = 0, cliFim = 0;  // INTCONTACLIINI..INTCONTACLIFIM
    qint64 forIni = 0, forFim = 0;  // INTCONTAFORINI..INTCONTAFORFIM
};

class TVornReservaContaGruPessoa
{
public:
    // Whether new groups reserve accounts: the system option USAINTEGRACAODOSWIN is present
    // and is not 1.
    static bool ReservaAutomatica(TnDMConexao& con);
    // Writes the reservations (GRUPESSOACONTACTB) in the open transaction and answers how many
    // persons got one. The first person gets the range start plus one; a range that cannot hold
    // every person is refused before anything is written.
    static int Reservar(TnDMConexao& con, const TGruPessoaIntervalos& g, TnFraProgresso* progresso = nullptr);
};
