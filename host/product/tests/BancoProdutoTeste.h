// Test database of the accounting services: the host's migrated test database with the
// module tables of the posting work (their schema folders, until their libraries embed
// them), a fresh session (user, rights, global values) and the services' caches forgotten.
#pragma once

#include "host/testkit/BancoTeste.h"

#include <QVariantList>

#include <functional>

namespace ProdutoTeste {

// Runs one statement with positional parameters on the host connection.
void Exec(const QString& sql, const QVariantList& params = {});
// The message of the refusal `f` raises (empty when it passes); `campo` gets the field of a
// field refusal.
QString ErroDe(const std::function<void()>& f, QString* campo = nullptr);

class BancoProduto : public VornTestKit::BancoTesteFixture
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Logs `usuario` in (not an administrator) with these rights.
    void Usuario(int usuario, const QStringList& direitos = {});
};

} // namespace ProdutoTeste
