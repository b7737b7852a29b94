// Group fields of a plan configuration.
#include "core/plan/VornCfgPlanoContasConfiguraFieldsGrupoMascaras_U.h"

#include "host/framework/NDMClientDataSet_U.h"

namespace {
// Turns the nine account groups into rules on the register's field descriptions. Configurar finds
// each group's three fields with Achar, places them in the matrix and attaches default and
// enabling expressions, which are stored as text and not evaluated here. The plan kind held in
// FTipo settles which form name the expressions quote and which enabling rules are attached.
TnCampoCadastro* Achar(TnDescricaoCadastro& d, const QString& nome)
{
    for (TnCampoCadastro& c : d.campos)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// "while the form inserts, `valor`"
QString NoInsert(const QString& form, const QString& valor)
{
    return QStringLiteral("IF( IGUAL ( FORMSTATE(\"%1\") , \"dsInsert\" ) , %2 , \"\" )").arg(form, valor);
}
} // namespace

void TVornCfgPlanoContasConfiguraFieldsGrupoMascaras::Configurar()
{
    const bool padrao = FTipo == TnTipoPlanoConta::ntpcPadrao;
    const QString form = padrao ? QStringLiteral("VornDMCfgPlanoPadrao") : QStringLiteral("VornDMCfgPlanoEspec");
    const QString semPadrao = QStringLiteral("NOT(EXTERNO(\"USAPLANOPADRAO\" , [CODIGOEMPRESA]))");
    TnDescricaoCadastro& d = FClientDataSet.Descricao;
    for (int n = 1; n <= 9; ++n) {
        const QString g = QString::number(n);
        TnCampoCadastro* mascara = Achar(d, QStringLiteral("MASCGRUPO") + g);
        TnCampoCadastro* natureza = Achar(d, QStringLiteral("NATURGRUPO") + g);
        TnCampoCadastro* tipo = Achar(d, QStringLiteral("TIPOGRUPO") + g);
        // A group lacking one of its three fields is left out whole, so its other fields get no
        // rule either.
        if (!mascara || !natureza || !tipo)
            continue;
        // layout: one matrix row per group
        const QString linha = QStringLiteral("Grupo %1").arg(n);
        mascara->Matriz({QStringLiteral("GrupoMascaras"), linha, QStringLiteral("Máscara"), 4});
        natureza->Matriz({QStringLiteral("GrupoMascaras"), linha, QStringLiteral("Natureza"), 4});
        tipo->Matriz({QStringLiteral("GrupoMascaras"), linha, QStringLiteral("Tipo"), 4});
        // defaults of a new configuration
        if (n > 1)
            mascara->RegraValor(NoInsert(form, QStringLiteral("MASCGRUPO1")));
        // Odd groups default to 1 and even ones to -1: group 1 gives "1", group 2 "-1", group 9
        // "1".
        natureza->RegraValor(NoInsert(form, QStringLiteral("\"%1\"").arg(n % 2 ? 1 : -1)));
        // Group 2 gives "2", while group 7 gives "3", as does every group above 2.
        tipo->RegraValor(NoInsert(form, QStringLiteral("\"%1\"").arg(n > 2 ? 3 : n)));
        // enabling
        if (padrao) {
            // A standard plan's mask depends on an external check of plan and group; its nature
            // and kind get no enabling rule.
            mascara->RegraHabilitado(QStringLiteral("EXTERNO(\"HABILITARMASCARAPLANOPADRAO\" , [CODIGOPADRAO,%1])").arg(n));
            continue;
        }
        // Both branches require that the company does not use a standard plan. While inserting
        // that is enough; afterwards the external check for company and group must agree too. The
        // first arg call fills %1 and %2 together, so the group number lands on %3.
        mascara->RegraHabilitado(
            QStringLiteral("OR([AND([%1,NOT(IGUAL ( FORMSTATE(\"%2\") , \"dsInsert\" )),"
                           "EXTERNO(\"HABILITARMASCARAPLANOESPEC\", [CODIGOEMPRESA, %3])]),"
                           "AND([%1,IGUAL ( FORMSTATE(\"%2\") , \"dsInsert\" )])])")
                .arg(semPadrao, form)
                .arg(n));
        natureza->RegraHabilitado(semPadrao);
        tipo->RegraHabilitado(semPadrao);
    }
}
