// vorn-cli over the program's plug-ins on a demo database of the test's own (vorn-cli init
// --demo in SetUp): the fixture of the plan tests that drive the program headless. One test per
// binary: a second database of the process would not get the plug-ins' tables again.
#pragma once

#include "app/cli/tests/CliTeste.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

#include <memory>

class CliDemoPlano : public ::testing::Test
{
protected:
    // `pastaIni`: the test's ini folder under the temporary folder.
    explicit CliDemoPlano(const char* pastaIni) : m_pastaIni(QString::fromLatin1(pastaIni)) {}
    void SetUp() override
    {
        m_banco = std::make_unique<VornTestKit::BancoTeste>(false);
        Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QLatin1Char('/') + m_pastaIni);
        qputenv("VORN_ADMIN_PASSWORD", "segredo-de-teste");
        ASSERT_EQ(Cli({"init", "--demo"}).first, 0);
    }
    std::pair<int, QString> Cli(const QStringList& args) const
    {
        return CliTeste::Cli(m_banco->Config(), Nutilpacote::PastaPlugins(), args);
    }
    std::unique_ptr<VornTestKit::BancoTeste> m_banco;

private:
    QString m_pastaIni;
};
