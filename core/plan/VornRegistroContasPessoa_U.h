// Registration of the person-account work of the company plan: the classifications by person
// type, the move of a misnumbered account to its reservation, the descriptions from the persons'
// names and the removal of unused person accounts.
#pragma once

class TnBiblioteca;

void RegistrarContasPessoa(TnBiblioteca& biblioteca);
