// Registration of the company-plan utilities: the account-definition check, the copy of the
// closing configuration to other companies and the accounts related to cost centres.
#pragma once

class TnBiblioteca;

void RegistrarUtilitariosPlano(TnBiblioteca& biblioteca);
