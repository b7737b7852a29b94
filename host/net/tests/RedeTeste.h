// Fixture of the network tests: a fresh Vorn.ini in the temporary folder, every log line
// of category vorn.http captured, and the check that the test token reached none of them.
#pragma once

#include "host/testkit/ServidorHTTPFalso.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace VornTesteRede {

inline const QString kToken = QStringLiteral("tok-segredo-8842");

class RedeFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes one value of the program ini ("Rede/TempoRequisicao").
    void Configurar(const QString& chave, const QVariant& valor);
    void ConfiarNoCertificadoDoFalso();
    // The message of what `fn` throws (empty when it does not throw).
    static QString ErroDe(const std::function<void()>& fn);

public:
    static QStringList& Linhas();
};

} // namespace VornTesteRede
