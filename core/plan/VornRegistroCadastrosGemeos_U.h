// Registration of the registers kept per standard plan and per company (indices, audit rules,
// revenues, history groups of accounts, account definitions), their lines, groups and consultations.
#pragma once

class TnBiblioteca;

void RegistrarCadastrosGemeos(TnBiblioteca& biblioteca);
