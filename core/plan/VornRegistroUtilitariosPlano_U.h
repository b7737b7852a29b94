// Registration of the company-plan utilities: the account-definition check, the copy of the
// closing configuration to other companies, the accounts related to cost centres the deletion
// of the automatic apportionment and its copy from one account to many.
#pragma once

class TnBiblioteca;

void RegistrarUtilitariosPlano(TnBiblioteca& biblioteca);
