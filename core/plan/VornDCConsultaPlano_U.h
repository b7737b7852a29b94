// Base of the consultation companions of the plan registers (lookups of indices, rules, revenues,
// their lines and groups, history groups and account definitions): the register's description,
// read only, under "\00 Consultas", hidden from the menu and outside rights control, with its
// named orders.
#pragma once

#include "core/plan/VornMembroGemeo_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <utility>
#include <vector>

struct TVornConsultaPlano
{
    TnDescricaoCadastro descricao;     // the register's
    QString cadastro;                  // register class named back
    TVornClasseGemeo classe;           // menu caption and index
    QString categoria;                 // the register's menu category
    std::vector<std::pair<QString, QString>> ordens;   // caption, fields "A;B"
    QString captionOrdem;              // caption of the key order (empty: none)
    QStringList visiveis;              // fields shown (empty: the register's; "*": all)
};

class TVornDCConsultaPlano : public TnDMClientDataSet
{
public:
    explicit TVornDCConsultaPlano(TVornConsultaPlano c);
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    void nClientDataSetAfterOpen(TnClientDataSet* ds) override;

private:
    std::vector<std::pair<QString, QString>> m_ordens;
};
