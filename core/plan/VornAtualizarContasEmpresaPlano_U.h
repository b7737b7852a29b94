// Account step of the update of a company from its standard plan: the standard accounts the
// company lacks are inserted, those it has take the standard's columns, and their languages,
// referential links, group-plan relations, sub-accounts, calculated lines and definitions follow;
// an account without its higher synthetic levels is deactivated for the company instead.
// Class: TVornAtualizarContasEmpresaPlano.
#pragma once

#include "host/data/NDataSetProvider_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NMensagem_U.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class TnDMPowerParam;
class TVornGerarPlanoEspecPlanoAnterior;

// The company being updated and what its run decided for it.
struct TEmpresaPlano
{
    int Codigo = 0;
    QString Nome;
    int Padrao = 0;                    // its standard plan
    qint64 ContaInicial = 0;           // standard range of the standard plan
    qint64 ContaFinal = 0;
    std::array<bool, 7> Segue{};       // follows the standard for DRE, DRA, DOAR, DVA, DFCD, DFCI, DLPA
    bool DescrCompleta = false;        // option 4
    TnNoMensagem No = nmRaiz;          // the company's node
};

namespace VornAtualizarEmpresaPlano {
// The seven statements, in the order of TEmpresaPlano::Segue.
const QStringList& Demonstracoes();
// Opens `ds` on `sql` the first time, then runs it again with the new values. With `chave` the
// rows keep a change log applied by that key; `indice` ("A;B") is the look-up order.
TnClientDataSet* AbrirOuAtualizar(Nutildb::TnResultadoSQL& ds, const QString& sql, const QVariantMap& params,
                                  const QString& chave = QString(), const QString& indice = QString());
// Applies a change log; the errors counted (every row is tried when `semLimite`).
int Aplicar(TnClientDataSet& ds, bool semLimite = false);
// Both null, or equal (numbers by value).
bool MesmoValor(const QVariant& a, const QVariant& b);
} // namespace VornAtualizarEmpresaPlano

class TVornAtualizarContasEmpresaPlano
{
public:
    TVornAtualizarContasEmpresaPlano(TnDMPowerParam& processo, TVornGerarPlanoEspecPlanoAnterior& gerador,
                                     QStringList& contasExcluidas);

    // The whole step for one company, inside its transaction; raises on failure.
    void Executar(const TEmpresaPlano& empresa);

    // After Executar: the account is in the company plan / deactivated for the company.
    bool ContaNoPlano(qint64 conta);
    bool ContaDesativada(qint64 conta) const { return m_desativadas.contains(conta); }

    // Every higher level of the classification is a synthetic, active standard account.
    bool ExisteClassificacaoSuperior(const QString& classificacao) const;
    // Records the company account's data before the update for the change history.
    void GuardarContaAnterior(int empresa, qint64 conta, const QString& classif, const QString& descr, int natureza);
    // Refused rows of the company account datasets, listed under the company node.
    void DoClientDataSetReconcilePE(TnClientDataSet* ds, const EDatabaseError& e, TUpdateKind kind,
                                    TReconcileAction& action);

private:
    // Rows of a dataset by account: the values of `colunas`, read once per company.
    using TLinhas = QHash<qint64, std::vector<QVariantList>>;
    static TLinhas Linhas(TnClientDataSet& ds, const QString& conta, const QStringList& colunas);
    // key columns first (besides company or plan, and account), then the copied ones
    inline static const QStringList kIdioma{QStringLiteral("CODIGOIDIOMA"), QStringLiteral("DESCRCONTA")};
    inline static const QStringList kRefer{QStringLiteral("CODIGOPLANOREFER"), QStringLiteral("CODIGOCONTA")};
    inline static const QStringList kGrupo{QStringLiteral("CODIGOPLANOGRUPOEMP"), QStringLiteral("CODIGOCONTAGRUPOEMP")};
    inline static const QStringList kSub{QStringLiteral("CODIDENTGRUPO"), QStringLiteral("CONTACTBSUB"), QStringLiteral("NATUREZA")};
    inline static const QStringList kCalc{QStringLiteral("CONTACTBCALC"), QStringLiteral("OPERACAO")};

    void AbrirFontes();
    void AbrirDestinos();
    void AtualizarContas();
    // One standard account; false when it was skipped or deactivated.
    bool AtualizarConta();
    void Desativar(qint64 conta, const QString& classif, const QString& descr);
    void AtualizarDescricao(qint64 conta);
    void AtualizarDependentes(qint64 conta);
    void AtualizarCalculadas(qint64 conta);
    void Gravar();
    void GravarHistorico();
    void InformarContasForaDoPadrao();
    void AtualizarDefinicoes();

    TnDMPowerParam& m_processo;
    TVornGerarPlanoEspecPlanoAnterior& m_gerador;
    QStringList& m_contasExcluidas;
    const TEmpresaPlano* m_emp = nullptr;

    // standard side
    Nutildb::TnResultadoSQL m_padrao, m_padraoDescr, m_padraoIdioma, m_padraoRefer, m_padraoGrupo, m_padraoSub,
        m_padraoDef, m_padraoCalc;
    // company side
    Nutildb::TnResultadoSQL m_espec, m_especDescr, m_especIdioma, m_especRefer, m_especGrupo, m_especSub, m_especCalc,
        m_especDef, m_excluidas;
    TLinhas m_idiomaPad, m_referPad, m_grupoPad, m_subPad, m_calcPad, m_idiomaEsp, m_referEsp, m_grupoEsp, m_calcEsp;
    QSet<QString> m_sinteticas;            // synthetic classifications of the active standard accounts
    QSet<QString> m_sinteticasProprias;    // the company's own synthetic classifications (above the range)
    QSet<qint64> m_desativadas;            // standard accounts deactivated for the company
};
