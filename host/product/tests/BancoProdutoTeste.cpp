// Test database of the accounting services.
#include "BancoProdutoTeste.h"

#include "host/core/Excecoes.h"
#include "host/db/Migracoes_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilFCONT_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoConsolidado_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilSPEDContabil_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace ProdutoTeste {

namespace {
// Schema folders of modules whose libraries do not register them yet.
void RegistrarPastasModulos()
{
    // Captures number, name and an optional dialect: "0003_saldo.pg.sql" gives 3, "saldo" and
    // "pg", while "0003_saldo.sql" leaves the dialect empty.
    static const QRegularExpression nomeArquivo(QStringLiteral("^(\\d{4})_(\\w+?)(?:\\.(sqlite|pg))?\\.sql$"));
    const QStringList pastas{"posting", "config", "costcentre", "history", "chart", "entry", "core/plan",
                             "core/processing", "core/queries", "core/statutory", "core/groups",
                             "core/reconciliation", "core/rural", "draft"};
    for (const QString& pasta : pastas) {
        // Keeps a folder from being registered twice, both when its library already did it and
        // when a later test runs SetUp again.
        if (Migracoes::Pastas().contains(pasta))
            continue;
        QDir dir(QStringLiteral(VORN_SOURCE_DIR "/") + pasta + "/schema");
        QList<Migracao> lista;
        for (const QString& arq : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
            const auto m = nomeArquivo.match(arq);
            QFile f(dir.filePath(arq));
            if (!m.hasMatch() || !f.open(QIODevice::ReadOnly))
                continue;
            lista.append({m.captured(1).toInt(), m.captured(2), m.captured(3), QString::fromUtf8(f.readAll())});
        }
        Migracoes::Registrar(pasta, lista);
    }
}
} // namespace

// Runs `f` and returns its error message, or an empty text when nothing is thrown. `campo` is
// written only for an EnField, so a caller reusing the variable should clear it; exceptions of
// other types pass through.
QString ErroDe(const std::function<void()>& f, QString* campo)
{
    try {
        f();
    } catch (const EnField& e) {
        if (campo)
            *campo = e.Campo();
        return e.Message();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}

// Tests write "?" placeholders; they are turned into named parameters because the connection takes
// its values by name.
void Exec(const QString& sql, const QVariantList& params)
{
    QVariantMap nomeados;
    const QString texto = Nutilproduto::ParametrosNomeados(sql, params, nomeados);
    ConexaoHost().ExecuteDirect(texto, nomeados);
}

void BancoProduto::SetUp()
{
    // Must come before the base SetUp, so that the folders are already registered when the fixture
    // prepares the database.
    RegistrarPastasModulos();
    VornTestKit::BancoTesteFixture::SetUp();
    nDMGlobal().Limpar();
    nDMDireitoUsuario()->SetArmazem(std::make_shared<TnArmazemDireitosMemoria>());
    Nutilsessao::SetUsuario(1, QStringLiteral("ADMIN"), true);
    // These shared objects outlive a single test and the tests reuse the same company codes, so
    // what they cached from the previous database has to be dropped.
    ControleCTB().LimparChaveOld();
    ControleOpcaoIFRS().LimparChave();
    ControleSPEDContabil().LimparChaveOld();
    UtilFCONT().LimparChave();
    ControleExercicioSocialCtb().Clear();
    PlanoEspecifico().LimparCfg();
    PlanoConsolidado().LimparCfg();
}

void BancoProduto::TearDown()
{
    // The session and global values are reset before the fixture is taken down, so the next test
    // does not inherit this user.
    Nutilsessao::SetUsuario(0, QString(), false);
    nDMGlobal().Limpar();
    VornTestKit::BancoTesteFixture::TearDown();
}

// Switches from the administrator of SetUp to an ordinary user. The earlier rights are revoked
// first, so the user ends with exactly `direitos`, and an empty list leaves none.
void BancoProduto::Usuario(int usuario, const QStringList& direitos)
{
    Nutilsessao::SetUsuario(usuario, QStringLiteral("USUARIO %1").arg(usuario), false);
    for (const QString& d : nDMDireitoUsuario()->Direitos(usuario))
        nDMDireitoUsuario()->RevogarDireito(usuario, d);
    for (const QString& d : direitos)
        nDMDireitoUsuario()->ConcederDireito(usuario, d);
}

} // namespace ProdutoTeste
