// Fixture of the GUI tests: the framework's test plug-in loaded once, a migrated database
// with company 1 active, scripted dialogs that fail on an unexpected question, and a
// temporary folder for ini files.
#pragma once

#include "host/framework/NDialogos_U.h"
#include "host/testkit/BancoTeste.h"
#include "TelaTeste.h"

#include <QString>
#include <memory>

namespace VornTesteUi {

inline const QString kCadastro = QStringLiteral("TTesteDMCliente");
inline const QString kProcesso = QStringLiteral("TTesteDPResumoClientes");

class UiFixture : public VornTestKit::EmpresaTesteFixture
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;
    // Inserts a client row directly.
    void InserirCliente(int codigo, const QString& nome, const QString& limite);
    std::shared_ptr<TnDialogosRoteirizados> m_dialogos;
    std::shared_ptr<IDialogos> m_anteriores;
};

} // namespace VornTesteUi
