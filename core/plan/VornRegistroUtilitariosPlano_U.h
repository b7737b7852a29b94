// Registration of the company-plan utilities: the account-definition check, the copy of the
// closing configuration to other companies, the accounts related to cost centres and the deletion
// of the automatic apportionment.
#pragma once

class TnBiblioteca;

void RegistrarUtilitariosPlano(TnBiblioteca& biblioteca);
